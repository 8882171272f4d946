#pragma once
// "System.ini": the player's machine settings (back end, window mode, colour
// depth, vertical sync, glyph caches, video stretching, the frame-rate display,
// a stage to play at once and the English switch), and its keys as a new
// game's system settings define them.
//
// Each key is written once, here: its position in the option list (the
// enumerator), its name, its default and the field of SYSTEMINI it sets (a row
// of IniKeys). The system settings of a new game (cSystemData::SetDefault) make
// their option list from the rows, and the reader (system/system_ini.h) sets
// each key's field and default through its row, so the game and its tests read
// the same keys. A position without its row, a row without its field and a
// field without its row do not compile.
#include <cstddef>
#include <string>

// The longest stage name "FreeStage" (and the command line) can hold.
constexpr size_t FREESTAGE_MAX_LENGTH = 259;

struct SYSTEMINI {
    int Direct3D = 0;    // 0 DirectDraw, 1 Direct3D, 2 or more: ask with the launch dialog
    int WindowMode = 0;  // 0 full screen, 1 window, 2 resizable window (Direct3D)
    int Bpp = 0;         // 0 automatic, else 8, 16 or 32
    int VSync = 0;       // 0 off, 1 on, 2 or more automatic
    int D3D_FontCache = 0;
    int DD_FontCache = 0;
    int DD_VideoStretch = 0;
    int ShowFps = 0;  // 0 off, 2 plain small text, other: text window
    int English = 0;
    std::string FreeStage;  // stage file to play at once; at most FREESTAGE_MAX_LENGTH bytes
};

// Positions of the keys in the option list (the stored order of a game's
// "System.dat").
enum {
    INI_DIRECT3D,
    INI_WINDOWMODE,
    INI_BPP,
    INI_VSYNC,
    INI_D3D_FONTCACHE,
    INI_DD_FONTCACHE,
    INI_DD_VIDEOSTRETCH,
    INI_SHOWFPS,
    INI_FREESTAGE,
    INI_ENGLISH,
    INI_OPTION_COUNT
};

// One key: a number key sets its int field (lpNumber), the text key its text
// field (lpText: a stage name, kept when it is 2 to FREESTAGE_MAX_LENGTH
// bytes). The default is a new game's; a game's own list may give another,
// which the player's machine starts with unless bGameDefault is false (the
// field then starts at 0 whatever the game's list says).
struct INIKEY {
    const char* szKey = nullptr;
    int SYSTEMINI::*lpNumber = nullptr;
    int nDefault = 0;
    std::string SYSTEMINI::*lpText = nullptr;
    const char* szDefault = "";
    bool bGameDefault = true;
};

inline constexpr INIKEY IniKeys[INI_OPTION_COUNT] = {
    {"Direct3D", &SYSTEMINI::Direct3D, 2},
    {"WindowMode", &SYSTEMINI::WindowMode, 0},
    {"Bpp", &SYSTEMINI::Bpp, 0},
    {"VSync", &SYSTEMINI::VSync, 2},
    {"D3D_FontCache", &SYSTEMINI::D3D_FontCache, 0},
    {"DD_FontCache", &SYSTEMINI::DD_FontCache, 1},
    {"DD_VideoStretch", &SYSTEMINI::DD_VideoStretch, 0},
    {"ShowFps", &SYSTEMINI::ShowFps, 1},
    {"FreeStage", nullptr, 0, &SYSTEMINI::FreeStage, ""},
    // The game's English default is not offered to the player's machine.
    {"English", &SYSTEMINI::English, 0, nullptr, "", false},
};

// Every position has its row, every row one field, and SYSTEMINI no field
// that a row does not set.
struct cAnyIniField {
    template <class T>
    operator T() const;
};
template <class T, class... FIELDS>
constexpr int IniFieldCount()
{
    if constexpr (requires { T{FIELDS{}..., cAnyIniField{}}; })
        return IniFieldCount<T, FIELDS..., cAnyIniField>();
    else
        return static_cast<int>(sizeof...(FIELDS));
}
constexpr bool IniKeysWhole()
{
    for (const INIKEY& key : IniKeys) {
        if (!key.szKey || !key.szKey[0] || (key.lpNumber == nullptr) == (key.lpText == nullptr)) return false;
    }
    for (int a = 0; a < INI_OPTION_COUNT; ++a) {
        for (int b = 0; b < a; ++b) {
            if (IniKeys[a].lpNumber && IniKeys[a].lpNumber == IniKeys[b].lpNumber) return false;
            if (IniKeys[a].lpText && IniKeys[a].lpText == IniKeys[b].lpText) return false;
        }
    }
    return true;
}
static_assert(IniKeysWhole(), "each System.ini key needs its row in IniKeys: a name and one field of its own");
static_assert(IniFieldCount<SYSTEMINI>() == INI_OPTION_COUNT,
              "each field of SYSTEMINI needs its key: a position and a row in IniKeys");
