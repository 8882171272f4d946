#pragma once
// The log operations that reach the user interface.
#include <windows.h>
#include "base/log.h"

// As ReportLogAndTrace, then shows the text in an error box.
int ReportLogBox(const char* format, ...) GAME_PRINTF(1, 2);
