/*
 * Fills the descriptor tables of the 71 fixed surfaces, the three fonts and their digit strips,
 * and links each duplicate surface record to the record it draws from. The SURFACETABLES
 * constructor runs the three Init functions, so the tables hold their rows before anything loads.
 * LinkShareSurfaces then sets lpShareSD in the live records, and LoadSurfaceSlots and
 * ReleaseSurfaceSlots hand chosen slots to the display by number.
 */
#include "gfx/surface_tables.h"

#include <cstdio>
#include <vector>

#include "base/format.h"
#include "gfx/surface.h"

namespace {

// Values for the ddMemory argument, matching nDDMemory's 0 for video and 1 for system memory.
enum { VIDEO = 0, SYSTEM = 1 };

// One row of the fixed table; the pixel-copy flag is 0 in every row.
void Row(SURFACETABLES& tables, int index, const char* file, int colorKey, int ddMemory, int share, int optional,
         int mirrorWidth = 0, int memoryType = DTMEMORYTYPE_VIDEO_RT, int width = 0, int height = 0)
{
    // The table's rows are where the slots get their numbers.
    tables.SurfaceParam[static_cast<SurfaceSlot>(index)].Set(file, colorKey, ddMemory, memoryType, share, 0, optional,
                                                             mirrorWidth, 0, width, height);
}

// A sheet's plain record and its mirror record (always a duplicate).
void SheetPair(SURFACETABLES& tables, int index, const char* file, int ddMemory, int share, int optional,
               int mirrorWidth)
{
    // The plain sheet always uses the colour key and is a duplicate only when share is set.
    Row(tables, index, file, 1, ddMemory, share, optional);
    // The mirror row is always a duplicate with a mirror cell width and a zero mirror height, so
    // ShareLinks needs an entry for it.
    Row(tables, index + 1, file, 1, ddMemory, 1, optional, mirrorWidth);
}

// Each character and shot sheet is a plain record, a mirror record and a
// system-memory pair of both; all four draw from the plain record's texture
// under Direct3D. Pairs (duplicate, shared record).
const int ShareLinks[][2] = {
    {3, 2},   {5, 4},   {7, 6},   {9, 8},   {11, 10}, {13, 12}, {15, 14}, {17, 16}, {19, 18}, {21, 20}, {22, 4},
    {23, 4},  {24, 6},  {25, 6},  {26, 8},  {27, 8},  {28, 10}, {29, 10}, {30, 12}, {31, 12}, {32, 14}, {33, 14},
    {34, 16}, {35, 16}, {36, 18}, {37, 18}, {38, 20}, {39, 20}, {41, 40}, {44, 43}, {68, 67},
};

// Gives every font the same face, colours, frame and icon surfaces; only height, pitch and the
// fast flag differ. The same pitch is used for both axes.
void SetFont(FONTPARAM& param, int height, int pitch, int fast)
{
    CopyText(param.szFace, "ＭＳ ゴシック");
    param.nWidth = 0;
    param.nHeight = height;
    param.nPitchX = param.nPitchY = pitch;
    param.nColor = 241;
    param.nWindowSurface = 45;  // "bmp\Window.bmp"
    param.nFrameThickness = 1;
    param.nFrameColor = 240;
    param.nIconSurface = 50;  // "bmp\Symbol.bmp"
    param.nFast = fast;       // 2: the back end's System.ini key decides
}

}  // namespace

void InitSurfaceParams(SURFACETABLES& tables)
{
    // Large enough for "bmp\Character8.bmp" and the background names; snprintf cuts anything
    // longer.
    char name[64];
    Row(tables, 0, "bmp\\plt\\Palette.bmp", 0, SYSTEM, 0, 0);
    Row(tables, 1, "bmp\\Debug.bmp", 1, VIDEO, 0, 0);
    Row(tables, 2, "bmp\\Block.bmp", 1, VIDEO, 0, 0);
    Row(tables, 3, "bmp\\Block.bmp", 1, SYSTEM, 1, 0);
    SheetPair(tables, 4, "bmp\\Character1.bmp", VIDEO, 0, 0, 32);
    SheetPair(tables, 20, "bmp\\Shot.bmp", VIDEO, 0, 0, 16);
    SheetPair(tables, 22, "bmp\\Character1.bmp", SYSTEM, 1, 0, 32);
    SheetPair(tables, 38, "bmp\\Shot.bmp", SYSTEM, 1, 0, 16);
    // Each pass fills four slots. For n = 2 these are video 6 and 7 and system 24 and 25; for n =
    // 8 they are 18, 19, 36 and 37, ending just before the shot pairs at 20 and 38.
    for (int n = 2; n <= 8; ++n) {
        std::snprintf(name, sizeof name, "bmp\\Character%d.bmp", n);
        // Sheets 2 to 8 are optional, so a missing file does not stop a load of several surfaces.
        SheetPair(tables, 2 * n + 2, name, VIDEO, 0, 1, 32);
        SheetPair(tables, 2 * n + 20, name, SYSTEM, 1, 1, 32);
    }
    Row(tables, 40, "bmp\\Item.bmp", 1, VIDEO, 0, 0);
    Row(tables, 41, "bmp\\Item.bmp", 1, SYSTEM, 1, 0);
    Row(tables, 42, "bmp\\Item_Mini.bmp", 1, VIDEO, 0, 0);
    Row(tables, 43, "bmp\\Mark.bmp", 1, VIDEO, 0, 0);
    Row(tables, 44, "bmp\\Mark.bmp", 1, SYSTEM, 1, 0);
    Row(tables, 45, "bmp\\Window.bmp", 0, VIDEO, 0, 0);
    Row(tables, 46, "bmp\\StatusWindow.bmp", 1, VIDEO, 0, 0);
    Row(tables, 47, "bmp\\Title.bmp", 0, VIDEO, 0, 0);
    Row(tables, 48, "bmp\\GameMode.bmp", 1, VIDEO, 0, 1);
    Row(tables, 49, "bmp\\Accessory.bmp", 1, VIDEO, 0, 0);
    Row(tables, 50, "bmp\\Symbol.bmp", 1, VIDEO, 0, 0);
    Row(tables, 51, "bmp\\Word.bmp", 1, VIDEO, 0, 0);
    Row(tables, 52, "bmp\\WorldMapChip.bmp", 1, VIDEO, 0, 0);
    Row(tables, 53, "bmp\\WorldEvent.bmp", 1, SYSTEM, 0, 0);
    Row(tables, 54, "bmp\\WorldBack.bmp", 0, SYSTEM, 0, 1);
    // The stage's background layers; the stage names their images itself.
    for (int n = 1; n <= 8; ++n) {
        std::snprintf(name, sizeof name, "背景その%d.bmp", n);
        // Slots 55 to 62, all optional.
        Row(tables, 54 + n, name, 1, VIDEO, 0, 1);
    }
    // "E" rows are blank surfaces sized by the last two arguments instead of by a file.
    Row(tables, 63, "E", 1, SYSTEM, 0, 0, 0, DTMEMORYTYPE_VIDEO_RT, 256, 960);
    Row(tables, 64, "E", 1, SYSTEM, 0, 0, 0, DTMEMORYTYPE_VIDEO_RT, 256, 960);
    Row(tables, 65, "E", 1, SYSTEM, 0, 0, 0, DTMEMORYTYPE_VIDEO_RT, 640, 480);
    Row(tables, 66, "E", 0, SYSTEM, 0, 0, 0, DTMEMORYTYPE_VIDEO_RT, 640, 480);
    Row(tables, 67, "E", 1, VIDEO, 0, 0, 0, DTMEMORYTYPE_VIDEO_RT, 640, 480);
    Row(tables, 68, "E", 1, SYSTEM, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 640, 480);
    // Handled as a video render target, like slots 63 to 68.
    Row(tables, 69, "E", 1, VIDEO, 0, 0, 0, DTMEMORYTYPE_VIDEO_NORT, 1024, 1024);
    Row(tables, 70, "E", 1, SYSTEM, 0, 0, 0, DTMEMORYTYPE_SYSTEM, 1024, 1024);
}

void InitFontParams(SURFACETABLES& tables)
{
    SetFont(tables.FontParam[0], 9, 10, 2);
    SetFont(tables.FontParam[1], 16, 16, 2);
    // The large font never builds glyph caches, whatever System.ini says.
    SetFont(tables.FontParam[2], 30, 32, 0);
}

void InitSpareSurfaceParams(SURFACETABLES& tables)
{
    // Every digit strip starts with no image, a colour key and zero size.
    for (DDSURFACEPARAM& param : tables.SpareSurfaceParam) param.Set("", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

SURFACETABLES::SURFACETABLES()
{
    // Surface descriptors, then fonts, then spares; none of the three reads another's table.
    InitSurfaceParams(*this);
    InitFontParams(*this);
    InitSpareSurfaceParams(*this);
}

void LinkShareSurfaces()
{
    // Stores the addresses of elements of the fixed array, which never moves, so the links stay
    // valid for the whole run.
    for (const auto& link : ShareLinks)
        SurfaceTables.Surface[static_cast<SurfaceSlot>(link[0])].lpShareSD =
            &SurfaceTables.Surface[static_cast<SurfaceSlot>(link[1])];
}

bool LoadSurfaceSlots(std::span<const SurfaceSlot> slots)
{
    // DDLoadSurfaces takes plain slot numbers, so the slots are copied into an int array.
    const std::vector<int> numbers(slots.begin(), slots.end());
    return DDLoadSurfaces(SurfaceTables.Surface.data(), numbers.data(), static_cast<int>(numbers.size()));
}

void ReleaseSurfaceSlots(std::span<const SurfaceSlot> slots)
{
    for (SurfaceSlot slot : slots) DDReleaseSurface(&SurfaceTables.Surface[slot]);
}
