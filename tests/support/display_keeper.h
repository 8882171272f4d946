#pragma once
// The display's state that outlives its take-down, kept for a test that
// brings a display up (directly or through the program's start-up) and puts
// back when the keeper goes: the settings it was brought up with, what the
// surface records it released still say, the batches' last contents, the
// palettes and tables. What must be gone once the display is down (the
// devices, the contexts, what a surface record owns) is not kept: a test that
// leaves those behind has left the display up, and the watch says so.
#include "gfx/display.h"
#include "gfx/surface_tables.h"
#include "tests/support/program_state.h"

// A surface record's own values, which its release leaves as they were.
inline void KeepSurfaceRecord(ProgramState& state, DDSURFACEDATA& sd)
{
    state.Keep(sd.szSurfaceType);
    state.Keep(sd.nWidth);
    state.Keep(sd.nHeight);
    state.Keep(sd.nTexWidth);
    state.Keep(sd.nTexHeight);
    state.Keep(sd.szFileName);
    state.Keep(sd.nDDMemory);
    state.Keep(sd.nMirrorWidth);
    state.Keep(sd.nMirrorHeight);
    state.Keep(sd.lpShareSD);
    state.Keep(sd.bLost);
}

inline void KeepDisplay(ProgramState& state)
{
    DISPLAY& d = Display;
    state.Keep(d.SurfaceFormat);
    state.Keep(d.DisplayFormat);
    state.Keep(d.bDirect3D);
    state.Keep(d.hDDWnd);
    state.Keep(d.nScreenWidth);
    state.Keep(d.nScreenHeight);
    state.Keep(d.nBpp);
    state.Keep(d.bWindowMode);
    state.Keep(d.bVSync);
    state.Keep(d.nRefreshRate);
    state.Keep(d.bSetRefreshRate);
    state.Keep(d.lpSurfaceArray);
    state.Keep(d.lpSurfaceParams);
    state.Keep(d.nSurfaceCount);
    state.Keep(d.bDDInit);
    state.Keep(d.bDDCreated);
    state.Keep(d.nDesktopBpp);
    state.Keep(d.bFullScreenBoxes);
    state.OnRestore([client = d.rcClient.Load()] { Display.rcClient.Store(client); });
    for (DDSURFACEDATA* sd : {&d.BackBuffer, &d.VirBackBuffer, &d.WorkSD, &d.PrimarySD, &d.DDWorkSD})
        KeepSurfaceRecord(state, *sd);
    state.Keep(d.Palette);
    state.Keep(d.ShownPalette);
    state.Keep(d.dwTransmit);
    state.Keep(d.RestoreList);
    state.Keep(d.Batches);
    state.Keep(d.FadeAngles);
    state.Keep(d.BlendTable);
    state.Keep(d.FontList);
}

// The surface tables' records and descriptors (the game's start-up fills
// them; its close releases the surfaces and leaves their values).
inline void KeepSurfaceTables(ProgramState& state)
{
    SURFACETABLES& t = SurfaceTables;
    state.Keep(t.CharaExcSurfacesParam);
    state.Keep(t.SwordSurfacesParam);
    state.Keep(t.EffectSurfacesParam);
    state.Keep(t.Off_SceneParam);
    state.Keep(t.PictureSurfacesParam);
    state.Keep(t.Off_MsgParam);
    for (DDSURFACEDATA& sd : t.Surface) KeepSurfaceRecord(state, sd);
    for (DDSURFACEDATA& sd : t.SpareSurface) KeepSurfaceRecord(state, sd);
    state.Keep(t.SurfaceParam);
    state.Keep(t.FontParam);
    state.Keep(t.SpareSurfaceParam);
}
