// The drawing of effects of the effect database from their images.
#include "base/checked.h"
#include "system/system_ini.h"
#include "files/database.h"
#include "files/game_data.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/surface_tables.h"
#include "stage/draw/effect_draw.h"
#include "stage/objects/effect.h"
#include "stage/objects/stage_world.h"

// The effect is drawn at its world position less the scroll, and frame f's cell lies f cells to
// the right along the sheet's top row.
void DrawEffectFrame(const cStageWorld& world, DDSURFACEDATA* target, const cEffect& effect, int f)
{
    // The effect's record supplies the cell size that the stretched copy reads from the sheet.
    const cEffectData& data = CheckedAt(world.Data().DataBase.m_Effect, effect.m_sEffect);
    const int px = static_cast<int>(effect.m_dX - world.m_ScrollX.m_dPos);
    const int py = static_cast<int>(effect.m_dY - world.m_ScrollY.m_dPos);
    // Entry e's images are 2e - 2 (video memory) and 2e - 1 (system memory).
    const int first = 2 * effect.m_sEffect - 2;
    // An entry below 1 or without both images draws nothing: entry 3 uses images 4 and 5, so it
    // needs at least six surfaces.
    if (first < 0 || first + 1 >= static_cast<int>(SurfaceTables.EffectSurfaces.size())) return;
    if (effect.m_bStretch) {
        // The video-memory image is stretched only under DirectDraw with video stretching on and a
        // display above 8 bits; every other case stretches from the system-memory image.
        const bool videoStretch = !Display.bDirect3D && SystemIni.DD_VideoStretch && Display.nBpp != 8;
        DDSURFACEDATA* source = &SurfaceTables.EffectSurfaces[videoStretch ? first : first + 1];
        DDBltStretch(target, px, py, effect.m_nWidth, effect.m_nHeight, source, f * data.m_nCellWidth, 0,
                     data.m_nCellWidth, data.m_nCellHeight, 1);
    } else {
        // The unstretched copy always reads the video-memory image, and its source x steps by the
        // effect's own width, not by the record's cell width.
        DDBlt(target, px, py, effect.m_nWidth, effect.m_nHeight, &SurfaceTables.EffectSurfaces[first],
              f * effect.m_nWidth, 0, 1);
    }
}
