#pragma once
#include <windows.h>

#include <atomic>

// The main window, to which the game thread sends its requests (sounds,
// tunes, dialogs) and where the Windows machine posts the close request
// (base/close_request.h). Written by the window thread (set at start-up,
// cleared at WM_DESTROY); read by every thread, so it is atomic.
extern std::atomic<HWND> hMainWnd;

// Sends a request (system/game_messages.h) to the main window and returns
// its result once the window thread has served it; a dialog's request
// (shell/window_requests.h) returns as the dialog opens, and its sender
// waits for the done flag.
LRESULT SendGameRequest(UINT message, WPARAM wParam, LPARAM lParam);
