#pragma once
// Message boxes that also work over a full-screen display.
#include <windows.h>
#include "base/format.h"

// Every box is shown by the machine (Machine.ShowBox, base/machine.h); before
// the machine is wired, a plain MessageBoxA.
int MesBox(const char* text, const char* caption, UINT type);
// Caption "エラー", MB_OK.
int ErrorBox(const char* text);
int ErrorBoxF(const char* format, ...) GAME_PRINTF(1, 2);
// As ErrorBoxF, only while the trace log is enabled.
int DebugBoxF(const char* format, ...) GAME_PRINTF(1, 2);
// "メモリが不足しています！", then WM_CLOSE to the main window.
void OutOfMemoryExit();
