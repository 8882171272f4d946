#pragma once
// The native build's wiring (the native tests, the tools that play stages,
// the fuzzing): what the program's wiring (app/program_wiring.cpp) hands the
// layers below it, as far as the native build has those layers. Every native
// program that runs the stage calls it first.
//
// - the machine (base/machine.h) as far as the native build has one: the
//   save stamp's local time; no file error box, since there is no box, and
//   the report log has the text of every file that could not be read;
// - no close request, there being no main window to send it to; the
//   stage's sounds go to the headless host.
void WireNativeBuild();
