#pragma once
// What the program hands the layers below it, each made in its own file of
// app/ and handed over in one place, the program's wiring
// (app/program_wiring.cpp).
#include <windows.h>

class cStageHost;

// The program's message boxes: over a full-screen display they go through
// its dialog mode, otherwise they are plain boxes (app/message_box_route.cpp).
int RoutedMessageBox(const char* text, const char* caption, UINT type);
// The Windows shell's stage host (app/stage_scene_run.cpp).
cStageHost& ShellStageHost();
