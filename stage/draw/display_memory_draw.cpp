/*
 * Picks system or video memory for stage surfaces from the display back end, the settings and the
 * free video memory.
 */
#include "system/system_ini.h"
#include "gfx/display.h"
#include "gfx/display_report.h"
#include "stage/draw/display_memory_draw.h"

int StageSurfaceInSystemMemory(int stretched)
{
    if (Display.bDirect3D) return 0;
    if (stretched && !SystemIni.DD_VideoStretch) return 1;
    int total = 0, free = 0;
    GetVideoMemoryMB(&total, &free);
    // The share is a whole percent: 12 MB free of 64 gives 18, so system memory; a total of 0
    // picks video memory.
    return total > 0 && free * 100 / total < 20;
}
