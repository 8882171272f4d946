#pragma once
// The message boxes that the running stage's code raises for mistakes in a
// game's data (a bad expression, a missing bracket), shown by the stage's
// host (cStageHost::DataErrorBox): the shell's error boxes on Windows, the
// report log headless; a test's host may record them, debug boxes included,
// whatever the trace setting. Mistakes that need no box (a kind no table
// of handlers holds) get a report-log line.
#include "base/format.h"

class cStageWorld;

// An error box (caption "エラー"), by the world's host.
void StageErrorBox(const cStageWorld& world, const char* format, ...) GAME_PRINTF(2, 3);
// An error box shown only while the trace log is enabled.
void StageDebugBox(const cStageWorld& world, const char* format, ...) GAME_PRINTF(2, 3);

// Notes in the report log, once for each table and kind, that a record names
// a kind a table of handlers does not hold (nothing is then done for it).
// Game thread only.
void ReportKindOutsideTable(const char* table, int kind);
