#pragma once
// Reading "System.ini" over the defaults of the game's option list. The keys,
// their positions, defaults and fields are in files/system_ini_keys.h.
#include <string>
#include <vector>

#include "files/system_ini_keys.h"

class cIniOption;

// One "System.ini" key as the game defines it: its name and its default, an
// int for the number keys, a text for "FreeStage".
struct INIOPTION {
    std::string strKey;
    int nValue = 0;
    std::string strValue;
};

// Threads: read at start-up by the window thread before the game thread
// exists; read-only afterwards, by every thread.
extern SYSTEMINI SystemIni;

// A game's option list (its system settings' m_IniOptions) as the reader takes it.
std::vector<INIOPTION> IniOptionsOf(const std::vector<cIniOption>& options);

// The option list of a new game, as its system settings make it (IniKeys).
const std::vector<INIOPTION>& DefaultIniOptions();

// Each key's field from the default of its position in the list (0 where the
// list is shorter, or where the key takes no default of the game's), the text
// key's from its text when that fits.
void SetSystemIniDefaults(SYSTEMINI& ini, const std::vector<INIOPTION>& options);

// Reads the file over ini, changing only the keys it meets. 1 when the file was
// read to its end marker (a line "Exit" or a NUL byte), 0 when it cannot be
// opened or ends without the marker; the caller then restores the defaults.
int ReadSystemIni(const char* path, SYSTEMINI& ini, const std::vector<INIOPTION>& options);
