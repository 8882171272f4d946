#include "system/main_window_handle.h"

#include "system/thread.h"

std::atomic<HWND> hMainWnd{nullptr};

LRESULT SendGameRequest(UINT message, WPARAM wParam, LPARAM lParam)
{
    cThread* sender = CurrentGameThread();
    if (sender) ++sender->m_nInRequest;
    const LRESULT result = SendMessageA(hMainWnd, message, wParam, lParam);
    if (sender) --sender->m_nInRequest;
    return result;
}
