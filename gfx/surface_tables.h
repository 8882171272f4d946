#pragma once
// The game's fixed surfaces and fonts: the 71 surfaces the screens draw from
// by index, the links between duplicate records, the three fonts and their
// digit strips, and the surface containers that the screens and the stage
// fill while they run. All of them are built before WinMain, the descriptor
// tables holding the game's fixed rows, and live for the whole run
// (SurfaceTables, gfx/global_objects.cpp); the display and the screens fill
// and empty them.
#include <list>

#include "gfx/font.h"
#include "gfx/surface_record.h"

constexpr int SURFACE_COUNT = 71;
constexpr int FONT_COUNT = 3;  // 0 small, 1 middle, 2 large

// Threads (all members): drawn with by the thread that runs the frame (the
// game thread, or the pause or ranking thread while the game thread waits for
// it); changed by the window thread only at start-up, in a restore the
// drawing thread waits for (WM_GAME_RESTORE) and at shut-down.
struct SURFACETABLES {
    // The descriptor tables filled with the game's fixed rows.
    SURFACETABLES();

    // The stage's and the screens' own surfaces, each with its descriptors
    // element for element: character-dedicated pictures, sword pictures,
    // effect pictures, the screens' extra work surfaces; the picture command's
    // and the messages' surfaces as lists.
    DDSurfaceVector CharaExcSurfaces;
    DDSurfaceParamVector CharaExcSurfacesParam;
    DDSurfaceVector SwordSurfaces;
    DDSurfaceParamVector SwordSurfacesParam;
    DDSurfaceVector EffectSurfaces;
    DDSurfaceParamVector EffectSurfacesParam;
    DDSurfaceVector Off_Scene;
    DDSurfaceParamVector Off_SceneParam;
    std::list<DDSURFACEDATA> PictureSurfaces;
    std::list<DDSURFACEPARAM> PictureSurfacesParam;
    std::list<DDSURFACEDATA> Off_Msg;
    std::list<DDSURFACEPARAM> Off_MsgParam;

    // Zero-filled records; the display and the fonts are created into them by
    // start-up and released by the shut-down, so their exit-time destructors
    // find nothing left to release.
    DDSURFACEDATA Surface[SURFACE_COUNT];
    Font Fonts[FONT_COUNT];
    // The digit strips of the three fonts (100 x 10, 160 x 16, 320 x 32).
    DDSURFACEDATA SpareSurface[FONT_COUNT];

    DDSURFACEPARAM SurfaceParam[SURFACE_COUNT];
    FONTPARAM FontParam[FONT_COUNT];
    DDSURFACEPARAM SpareSurfaceParam[FONT_COUNT];
};
extern SURFACETABLES SurfaceTables;

// Fill the descriptor tables with the game's fixed rows (again, for a test
// that changed them).
void InitSurfaceParams(SURFACETABLES& tables = SurfaceTables);
void InitFontParams(SURFACETABLES& tables = SurfaceTables);
void InitSpareSurfaceParams(SURFACETABLES& tables = SurfaceTables);
// Points every duplicate record of Surface at the record whose texture it
// draws from. Once the display exists, before the first surfaces are loaded.
void LinkShareSurfaces();
