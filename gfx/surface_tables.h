#pragma once
// The game's fixed surfaces and fonts: the 71 surfaces the screens draw from
// by index, the links between duplicate records, the three fonts and their
// digit strips, and the surface containers that the screens and the stage
// fill while they run. All of them are built before WinMain, the descriptor
// tables holding the game's fixed rows, and live for the whole run
// (SurfaceTables, gfx/global_objects.cpp); the display and the screens fill
// and empty them.
#include <span>
#include <list>

#include "gfx/font.h"
#include "gfx/surface_record.h"

constexpr int SURFACE_COUNT = 71;

// The slots of the fixed surfaces (SURFACETABLES::Surface), as the table of
// gfx/surface_tables.cpp fills them. A sheet's mirrored copy, where the table
// keeps one, is the slot after it.
enum SurfaceSlot {
    SURFACE_PALETTE = 0,       // the palette's picture
    SURFACE_DEBUG = 1,         // the first surface loaded, before any screen's
    SURFACE_BLOCK = 2,         // the block chips
    SURFACE_BLOCK_SYSTEM = 3,  // the block chips in system memory
    SURFACE_SHOT = 20,         // the shot sheet, and its mirror after it
    SURFACE_SHOT_MIRROR = 21,
    SURFACE_CHARACTER_SYSTEM = 22,  // eight character sheets, each with its mirror
    SURFACE_ITEM_MINI = 42,         // the items' small icons
    SURFACE_MARK = 43,              // the marks, with a system-memory copy after it
    SURFACE_MARK_SYSTEM = 44,
    SURFACE_WINDOW = 45,         // the window frames
    SURFACE_STATUS_WINDOW = 46,  // the stage's status bar
    SURFACE_TITLE = 47,
    SURFACE_GAMEMODE = 48,
    SURFACE_ACCESSORY = 49,  // cursors, gauges and the screens' small pieces
    SURFACE_SYMBOL = 50,     // the fonts' icons
    SURFACE_WORDS = 51,      // the words and the large digits
    SURFACE_MAP_CHIP = 52,   // the world map's chips, events and background
    SURFACE_MAP_EVENT = 53,
    SURFACE_MAP_BACK = 54,
    SURFACE_BACKGROUND = 55,  // the stage's eight background layers
    SURFACE_SHOT_TILES = 63,  // the shot sheet laid out in tiles, and its mirror
    SURFACE_SHOT_TILES_MIRROR = 64,
    SURFACE_SIGHT_MASK = 65,  // the player's limited sight: the mask and its window
    SURFACE_SIGHT_WINDOW = 66,
    SURFACE_WORK = 67,  // the screens' work surface, with a system-memory copy
    SURFACE_WORK_SYSTEM = 68,
    SURFACE_LARGE_WORK_SYSTEM = 70,  // the Direct3D effects' work surface
};
// The slot `offset` after `first` in a group of slots (the background
// layers, a sheet and its mirror, the character sheets).
constexpr SurfaceSlot SlotAfter(SurfaceSlot first, int offset) { return static_cast<SurfaceSlot>(first + offset); }

// The fixed surfaces, or their descriptors, one for each slot, reached by
// the slot: a bare number does not index them. The display's own functions,
// which take the whole table and slot numbers (DDInit, DDLoadSurfaces), get
// it by data().
template <class T>
class cSurfaceSlotTable {
public:
    T& operator[](SurfaceSlot slot) { return m_Items[slot]; }
    const T& operator[](SurfaceSlot slot) const { return m_Items[slot]; }
    T* data() { return m_Items; }
    T* begin() { return m_Items; }
    T* end() { return m_Items + SURFACE_COUNT; }
    const T* begin() const { return m_Items; }
    const T* end() const { return m_Items + SURFACE_COUNT; }

private:
    T m_Items[SURFACE_COUNT];
};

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
    cSurfaceSlotTable<DDSURFACEDATA> Surface;
    Font Fonts[FONT_COUNT];
    // The digit strips of the three fonts (100 x 10, 160 x 16, 320 x 32).
    DDSURFACEDATA SpareSurface[FONT_COUNT];

    cSurfaceSlotTable<DDSURFACEPARAM> SurfaceParam;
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
// Loads the fixed surfaces of the slots given (DDLoadSurfaces), or releases
// them.
bool LoadSurfaceSlots(std::span<const SurfaceSlot> slots);
void ReleaseSurfaceSlots(std::span<const SurfaceSlot> slots);
