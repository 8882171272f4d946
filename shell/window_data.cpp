/*
 * Feeds the window placement's clamp this desktop's sizes, read from the Windows system metrics.
 */
#include "shell/window_data.h"

#include <windows.h>

#include "shell/main_window.h"

const char WINDOW_DATA_PATH[] = "user_data\\Window.dat";

void cWindowData::Clamp()
{
    // The full-screen metrics cover the primary monitor's client area only, while the
    // virtual-screen metrics span every monitor.
    ClampTo(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
            GetSystemMetrics(SM_CYVIRTUALSCREEN));
}
