#pragma once
// The program's wiring: everything the layers below the program call upward
// or cannot provide themselves, handed over in one function. WinMain calls it
// first, before any window or thread exists; nothing changes it later but a
// test, which puts a stand-in into one entry for the length of that test.
//
// What it installs (each one is checked by tests/app/program_wiring_test.cpp,
// which runs this very function):
// - the machine's services behind the system layer's seams: the clock
//   (lpTimeSource), the keyboard and joystick reads (lpReadKey,
//   lpReadJoystick), the sound device (lpDirectSoundCreate) and the MIDI
//   stream calls (lpMidiStreamApi);
// - SceneLinks: the screens, which the screen manager makes by id (and then
//   reaches through the screen itself);
// - lpFullScreenMesBox: the way every message box is shown;
// - lpFileErrorBox: the box of a data file that cannot be read;
// - the stage's host (SetProgramStageHost): the Windows shell's.
//
// The seams of the layers that also run without the program (the graphics
// library's tests, the data files natively) hold their own answer from the
// start, a function of this program's code fixed when it is linked, and only
// a test puts a stand-in in its place: lpDDIVersionSource
// (gfx/d3d_backend.h), DisplayLossQuery (gfx/recovery.h), lpGetSaveTime
// (files/game_progress.h).
//
// The objects that live for the whole run are built before WinMain, in one
// order (app/global_objects.cpp, gfx/global_objects.cpp), and install nothing.
void WireProgram();
