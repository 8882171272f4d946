#pragma once
// The error box of a game data file that cannot be read. The data files have
// no window of their own: the box is the machine's (Machine.FileErrorBox,
// base/machine.h). The text always goes to the report log as well, so a run
// without the shell (the native build) still says which file failed.
#include "base/format.h"

// Formats the text, writes it to the report log and shows it through the
// machine's file error box when it has one.
void FileErrorBox(const char* format, ...) GAME_PRINTF(1, 2);
