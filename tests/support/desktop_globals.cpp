// The fingerprints of the Windows layers' globals (global_watch.h).
#include "system/main_window_handle.h"
#include "system/system_ini.h"
#include "tests/support/desktop_parts.h"
#include "tests/support/global_watch.h"

void WatchDesktopGlobals(cGlobalWatch& watch)
{
    watch.Watch("hMainWnd", hMainWnd);
    watch.Watch("SystemIni", SystemIni);
    // Described (desktop_parts.h) but not watched yet: SoundEffects,
    // WindowRegistry, Inputs, Display, SurfaceTables, SceneManager,
    // MainWindow, Threads and Bgm. Tests of the graphics, the shell, the
    // screens and the sample leave them changed today (the display above
    // all, which many tests bring up and take down without a keeper); each
    // joins the watch once its tests keep it, as do the data layers' globals
    // in these programs (test_main.cpp).
}
