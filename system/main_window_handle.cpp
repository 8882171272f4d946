/*
 * Defines the shared main window handle and the blocking request send.
 */
#include "system/main_window_handle.h"

std::atomic<HWND> hMainWnd{nullptr};

LRESULT SendGameRequest(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(hMainWnd, message, wParam, lParam);
}
