// A shot's chip or a sword's part, drawn at its screen rectangle.
#include "base/checked.h"
#include "system/system_ini.h"
#include "files/database.h"
#include "files/game_data.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/surface_tables.h"
#include "stage/draw/mirrored_surface.h"
#include "stage/draw/shot_draw.h"
#include "stage/objects/shot.h"

// Nothing for a hidden shot. A chip is cut from the shot sheet, or from its mirrored sheet when
// the shot faces right; a sword part is cut from the sword surfaces, four per sword type.
void DrawShot(const cGameData& data, DDSURFACEDATA* target, const cShot& shot, int f)
{
    if (shot.m_EdShot.m_bHidden) return;
    // The stretched video of DirectDraw is off on an 8-bit display.
    const bool videoStretch = !Display.bDirect3D && SystemIni.DD_VideoStretch && Display.nBpp != 8;
    const int size = shot.m_EdShot.m_cSize;
    const int x = shot.m_nScreenLeft, y = shot.m_nScreenTop;
    if (shot.m_bChip) {
        const int g = shot.m_nGraphic;
        // Each 30 graphics take two more 16-pixel columns and f steps along them: graphic 65 in
        // frame 1 gives sx = (1 + 4) * 16 = 80 and sy = 5 * 16 = 80.
        const int sx = (f + 2 * (g / 30)) * 16, sy = g % 30 * 16;
        const SurfaceSlot sheet = shot.m_nFacing == Facing::Right ? SURFACE_SHOT_MIRROR : SURFACE_SHOT;
        // Below size 2 the chip is copied at 16 by 16; otherwise it is stretched to the drawn
        // size, from the sheet's variant 1 unless video stretch is on.
        if (size < 2)
            DDBlt(target, x, y, 16, 16, &SurfaceTables.Surface[MirroredSurfaceIndex(sheet, 0)], sx, sy, 1);
        else
            DDBltStretch(target, x, y, shot.m_nDrawW, shot.m_nDrawH,
                         &SurfaceTables.Surface[MirroredSurfaceIndex(sheet, videoStretch ? 0 : 1)], sx, sy, 16, 16, 1);
        return;
    }
    const cSwordTypeData& type = CheckedAt(data.DataBase.m_SwordType, shot.m_EdShot.m_cMotion);
    // A sword type with no parts draws nothing.
    if (type.m_Parts.empty()) return;
    const cSwordPartData& part = CheckedAt(type.m_Parts, shot.m_nSwordPart);
    const int facing = StoredFacing(shot.m_nFacing);
    // The sword surfaces are loaded four per type, files A, B, A, B; the stored facing offsets
    // into them, and +2 takes the second pair, made with the other memory flag, for a stretch
    // without video stretch.
    const int first = 4 * shot.m_EdShot.m_cMotion + facing;
    const int entry = size < 2 || videoStretch ? first : first + 2;
    // A motion past the loaded sword types draws nothing.
    if (entry < 0 || entry >= static_cast<int>(SurfaceTables.SwordSurfaces.size())) return;
    if (size < 2)
        DDBlt(target, x, y, shot.m_nDrawW, shot.m_nDrawH, &SurfaceTables.SwordSurfaces[static_cast<size_t>(entry)],
              part.m_nSrcX, part.m_nSrcY, 1);
    else
        DDBltStretch(target, x, y, shot.m_nDrawW, shot.m_nDrawH,
                     &SurfaceTables.SwordSurfaces[static_cast<size_t>(entry)], part.m_nSrcX, part.m_nSrcY,
                     shot.m_nBaseDrawW, shot.m_nBaseDrawH, 1);
}
