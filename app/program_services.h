#pragma once
// What the program hands the layers below it, each made in its own file of
// app/ and handed over in one place, the program's wiring
// (app/program_wiring.cpp).
#include <windows.h>

#include "app/shell_stage_host.h"
#include "base/machine.h"

// The program's message boxes: over a full-screen display they go through
// its dialog mode, otherwise they are plain boxes (app/message_box_route.cpp).
int RoutedMessageBox(const char* text, const char* caption, UINT type);
// The machine the program runs on, each service by the system's own call
// (app/windows_machine.cpp).
MACHINE WindowsMachine();
