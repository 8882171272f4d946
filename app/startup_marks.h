#pragma once
// Where the time of a start goes, for the start-up benchmark alone. When the
// environment names a file in GAME_STARTUP_MARKS (read once, as the process
// starts), each step of start-up notes the performance counter as it ends, and
// the first presented frame writes the notes to that file, one "step count"
// line each after the counter's frequency. Without it nothing is noted and
// nothing is written: the game, its logs and its pictures are the same either
// way. Steps are noted by the window thread during start-up and then by the
// game thread, which starts after it; never by two threads at once.

// Reads the environment; the first note ("process": the process and its
// libraries loaded) is taken here.
void StartupMarksInit();
// Notes the end of a step (a name without blanks).
void StartupMark(const char* step);
// Notes the first frame on the screen ("first_frame": the first screen made
// and drawn) and writes the notes; later calls do nothing.
void StartupMarksWrite();
