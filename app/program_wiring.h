#pragma once
// The program's wiring: everything the layers below the program call upward
// or cannot provide themselves, handed over in one function. WinMain calls it
// first, before any window or thread exists; nothing changes it later but a
// test, which puts a stand-in into one entry for the length of that test.
//
// What it installs (each one is checked by tests/app/program_wiring_test.cpp,
// which runs this very function):
// - Machine: the Windows machine (app/windows_machine.cpp), every service
//   the layers ask of the computer (base/machine.h): the clock, keys and
//   joysticks, the sound and MIDI devices, the message boxes and the file
//   error box, the save stamp's local time, the display driver's version,
//   the texture capabilities and the display's losses;
// - SceneManager.m_Links: the screens, which the screen manager makes by id
//   (and then reaches through the screen itself), the stage-play screen with
//   the Windows shell's stage host.
//
// The objects that live for the whole run are built before WinMain, in one
// order (app/global_objects.cpp, gfx/global_objects.cpp), and install nothing.
void WireProgram();
