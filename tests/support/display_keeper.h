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
    state.Keep(Display.SurfaceFormat);
    state.Keep(Display.DisplayFormat);
    state.Keep(Display.bDirect3D);
    state.Keep(Display.hDDWnd);
    state.Keep(Display.nScreenWidth);
    state.Keep(Display.nScreenHeight);
    state.Keep(Display.nBpp);
    state.Keep(Display.bWindowMode);
    state.Keep(Display.bVSync);
    state.Keep(Display.nRefreshRate);
    state.Keep(Display.bSetRefreshRate);
    state.Keep(Display.lpSurfaceArray);
    state.Keep(Display.lpSurfaceParams);
    state.Keep(Display.nSurfaceCount);
    state.Keep(Display.bDDInit);
    state.Keep(Display.bDDCreated);
    state.Keep(Display.nDesktopBpp);
    state.Keep(Display.bFullScreenBoxes);
    state.OnRestore([client = Display.rcClient.Load()] { Display.rcClient.Store(client); });
    KeepSurfaceRecord(state, Display.BackBuffer);
    KeepSurfaceRecord(state, Display.VirBackBuffer);
    KeepSurfaceRecord(state, Display.WorkSD);
    KeepSurfaceRecord(state, Display.PrimarySD);
    KeepSurfaceRecord(state, Display.DDWorkSD);
    state.Keep(Display.Palette);
    state.Keep(Display.ShownPalette);
    state.Keep(Display.dwTransmit);
    state.Keep(Display.RestoreList);
    state.Keep(Display.Batches);
    state.Keep(Display.FadeAngles);
    state.Keep(Display.BlendTable);
    state.Keep(Display.FontList);
}

// A font a test makes (a table's font, which the game's start-up would
// make): its values kept, and what it made (its back-end font, its caches,
// its work surface) released when the keeper goes, while the display is
// still up, before its values come back.
inline void KeepFont(ProgramState& state, Font& font)
{
    for (int* value :
         {&font.m_nId, &font.m_nWidth, &font.m_nHeight, &font.m_nPitchX, &font.m_nPitchY, &font.m_nColorIndex,
          &font.m_bCenterGlyph, &font.m_nFrameThickness, &font.m_nFrameColor, &font.m_bIcon, &font.m_bFast})
        state.Keep(*value);
    state.Keep(font.m_strFace);
    state.Keep(font.m_dwColor);
    KeepSurfaceRecord(state, font.Work);
    state.Keep(font.m_lpWindowSD);
    state.Keep(font.m_lpIconSD);
    state.OnRestore([&font] { font.Release(); });
}

// The surface tables' records and descriptors, and the fonts (the game's
// start-up fills them; its close releases the surfaces and the fonts and
// leaves their values).
inline void KeepSurfaceTables(ProgramState& state)
{
    state.Keep(SurfaceTables.CharaExcSurfacesParam);
    state.Keep(SurfaceTables.SwordSurfacesParam);
    state.Keep(SurfaceTables.EffectSurfacesParam);
    state.Keep(SurfaceTables.Off_SceneParam);
    state.Keep(SurfaceTables.PictureSurfacesParam);
    state.Keep(SurfaceTables.Off_MsgParam);
    for (DDSURFACEDATA& sd : SurfaceTables.Surface) KeepSurfaceRecord(state, sd);
    for (DDSURFACEDATA& sd : SurfaceTables.SpareSurface) KeepSurfaceRecord(state, sd);
    for (Font& font : SurfaceTables.Fonts) KeepFont(state, font);
    state.Keep(SurfaceTables.SurfaceParam);
    state.Keep(SurfaceTables.FontParam);
    state.Keep(SurfaceTables.SpareSurfaceParam);
}
