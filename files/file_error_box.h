#pragma once
// The error box of a game data file that cannot be read. The data files have
// no window of their own: the program's wiring points lpFileErrorBox at its
// error box (caption "エラー", an OK button; it returns when the box is
// closed). The text always goes to the report log as well, so a run without
// the shell (the native build) still says which file failed.
#include "base/format.h"

// Set by the program's wiring before any thread starts (a test sets its own
// first); read by every thread that reports a file.
extern int (*lpFileErrorBox)(const char* text);

// Formats the text, writes it to the report log and shows it through
// lpFileErrorBox when one is set.
void FileErrorBox(const char* format, ...) GAME_PRINTF(1, 2);
