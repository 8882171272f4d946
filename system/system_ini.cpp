#include "system/system_ini.h"

#include <cstdio>

#include "base/format.h"
#include "files/system_data.h"
#include "files/system_sub_records.h"

SYSTEMINI SystemIni;

namespace {

// The reader keeps at most this much of a key or a value; the rest of an
// over-long text is read and dropped, so it can neither overflow nor match.
constexpr size_t INI_TEXT_LIMIT = 2047;
constexpr int INI_MAX_ROUNDS = 10000;

void ApplyIniValue(SYSTEMINI& ini, const std::vector<INIOPTION>& options, const std::string& key,
                   const std::string& value)
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].strKey != key) continue;
        // A key past the positions the game knows sets nothing.
        if (i >= static_cast<size_t>(INI_OPTION_COUNT)) return;
        const INIKEY& row = IniKeys[i];
        if (row.lpText) {
            // A one-letter name is no stage file, and a name that does not fit stays out.
            if (value.size() >= 2 && value.size() <= FREESTAGE_MAX_LENGTH) ini.*row.lpText = value;
        } else {
            ini.*row.lpNumber = ParseLeadingInt(value.c_str());
        }
        return;  // the first key of that name decides
    }
}

}  // namespace

std::vector<INIOPTION> IniOptionsOf(const std::vector<cIniOption>& options)
{
    std::vector<INIOPTION> out;
    for (const cIniOption& option : options) out.push_back({option.m_strKey, option.m_nValue, option.m_strValue});
    return out;
}

const std::vector<INIOPTION>& DefaultIniOptions()
{
    // A new game's system settings are made with their defaults.
    static const std::vector<INIOPTION> options = IniOptionsOf(cSystemData().m_IniOptions);
    return options;
}

void SetSystemIniDefaults(SYSTEMINI& ini, const std::vector<INIOPTION>& options)
{
    for (int position = 0; position < INI_OPTION_COUNT; ++position) {
        const INIKEY& row = IniKeys[position];
        const INIOPTION* option = position < static_cast<int>(options.size()) ? &options[position] : nullptr;
        if (row.lpText) {
            std::string& text = ini.*row.lpText;
            text.clear();
            if (option && option->strValue.size() <= FREESTAGE_MAX_LENGTH) text = option->strValue;
        } else {
            ini.*row.lpNumber = option && row.bGameDefault ? option->nValue : 0;
        }
    }
}

int ReadSystemIni(const char* path, SYSTEMINI& ini, const std::vector<INIOPTION>& options)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    int result = 1;
    std::string key, value;
    for (int round = 0; round < INI_MAX_ROUNDS; ++round) {
        // Key: blanks, tabs and carriage returns are left out wherever they stand.
        key.clear();
        bool assignment = false;
        for (;;) {
            int c = std::fgetc(file);
            if (c == EOF) {
                // The end marker must come first. A last line "Exit" without
                // its line feed still counts as the marker: an editor that
                // leaves the last line end out must not cost the player every
                // setting of the file (a failed read puts them all back to
                // their defaults, with an error box).
                result = key == "Exit" ? 1 : 0;
                std::fclose(file);
                return result;
            }
            if (c == '=') {
                assignment = true;
                break;
            }
            if (c == '\r' || c == ' ' || c == '\t') continue;
            if (c == '\0') {
                std::fclose(file);
                return 1;
            }
            if (c == '\n') break;
            if (key.size() < INI_TEXT_LIMIT) key += static_cast<char>(c);
        }
        if (!assignment) {
            if (key == "Exit") break;
            continue;  // a line without "=" says nothing
        }
        // Value: ends at a blank, tab, "/", line feed or NUL, which is used up;
        // a carriage return before the line feed stays part of it.
        value.clear();
        for (;;) {
            int c = std::fgetc(file);
            if (c == EOF || c == ' ' || c == '\t' || c == '/' || c == '\n' || c == '\0') break;
            if (value.size() < INI_TEXT_LIMIT) value += static_cast<char>(c);
        }
        ApplyIniValue(ini, options, key, value);
    }
    std::fclose(file);
    return result;
}
