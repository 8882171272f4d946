/*
 * Defines the options record. The constructor registers the five stored fields and sets their
 * defaults. Load reads through LoadOrKeep and clamps the index fields. SaveOptions writes the file
 * and logs a failure.
 */
#include "files/option_data.h"

#include <algorithm>
#include "base/log.h"
#include "files/load_or_keep.h"

cOptionData::cOptionData()
{
    RegisterFields(DATA_VERSION);
    Clear();
    // Set after Clear, so these are the values a new object holds.
    m_bBgm = 1;
    m_nVolume = 7;
    m_sRankingName = "aaa";
}

void cOptionData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nPalette);
    RegisterInt(&m_bBgm);
    RegisterInt(&m_nVolume);
    RegisterInt(&m_nRankingMode);
    RegisterString(&m_sRankingName);
}

bool cOptionData::Load(cDataReader& in)
{
    return LoadOrKeep(*this, [&](cOptionData& loaded) {
        if (!loaded.cDataRecord::Load(in)) return false;
        // A bad value is clamped, not refused: palette 30 becomes 23, and volume -2 becomes 0.
        loaded.m_nPalette = std::clamp(loaded.m_nPalette, 0, OPTION_PALETTES - 1);
        loaded.m_nVolume = std::clamp(loaded.m_nVolume, 0, OPTION_VOLUME_STEPS - 1);
        loaded.m_nRankingMode = std::clamp(loaded.m_nRankingMode, 0, RANKING_ENTRY_MODES - 1);
        return true;
    });
}

int SaveOptions(cOptionData& options, const std::string& path)
{
    if (options.SaveFile(path)) return 1;
    ReportLog("%s の保存に失敗…", path.c_str());
    return 0;
}
