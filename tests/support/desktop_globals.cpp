// The fingerprints of the Windows layers' globals (global_watch.h).
#include "gfx/display.h"
#include "gfx/surface_tables.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "system/bgm.h"
#include "system/input.h"
#include "system/main_window_handle.h"
#include "system/sound.h"
#include "system/system_ini.h"
#include "system/thread.h"
#include "system/window.h"
#include "tests/support/desktop_parts.h"
#include "tests/support/global_watch.h"

// Registers each Windows-layer global with the watch, under a string that repeats its variable's
// name. A global that is not listed here is not watched, whatever its description in
// desktop_parts.h says.
void WatchDesktopGlobals(cGlobalWatch& watch)
{
    // The window handle comes first, and the music global is listed last.
    watch.Watch("hMainWnd", hMainWnd);
    watch.Watch("SystemIni", SystemIni);
    watch.Watch("SoundEffects", SoundEffects);
    watch.Watch("WindowRegistry", WindowRegistry);
    watch.Watch("Inputs", Inputs);
    watch.Watch("Display", Display);
    watch.Watch("SurfaceTables", SurfaceTables);
    watch.Watch("SceneManager", SceneManager);
    watch.Watch("MainWindow", MainWindow);
    watch.Watch("Threads", Threads);
    watch.Watch("Bgm", Bgm);
}
