#include "system/main_window_handle.h"

std::atomic<HWND> hMainWnd{nullptr};
