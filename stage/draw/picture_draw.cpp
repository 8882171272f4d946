// The pictures' surfaces and drawing through the graphics library.
#include <iterator>

#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "stage/draw/display_memory_draw.h"
#include "stage/draw/picture_draw.h"
#include "stage/objects/picture.h"
#include "stage/objects/stage_world.h"

namespace {

// Inserts a surface and its parameter record at position index in both lists, so every later
// picture moves up one place; returns 1 with the image's size, or 0 after undoing both insertions.
int Load(const char* file, int index, int scaled, int* width, int* height)
{
    const int ddMemory = StageSurfaceInSystemMemory(scaled);
    auto surface = SurfaceTables.PictureSurfaces.emplace(std::next(SurfaceTables.PictureSurfaces.begin(), index));
    auto param =
        SurfaceTables.PictureSurfacesParam.emplace(std::next(SurfaceTables.PictureSurfacesParam.begin(), index));
    // The parameter record repeats the creation arguments, and the two lists stay matched index
    // for index.
    param->Set(file, 1, ddMemory, 0, 0, 0, 0, 0, 0, 0, 0);
    const int result = DDCreateSurfaceFromFile(&*surface, file, 1, Display.nBpp, ddMemory, 0, 0, 0, 0, 0, 0);
    // A failed creation or an image of zero width counts as a failure: the surface is released and
    // both entries are erased, so the lists keep their earlier length and order.
    if (!DDCheckSurfaceResult(result) || surface->nWidth <= 0) {
        DDReleaseSurface(&*surface);
        SurfaceTables.PictureSurfaces.erase(surface);
        SurfaceTables.PictureSurfacesParam.erase(param);
        return 0;
    }
    *width = surface->nWidth;
    *height = surface->nHeight;
    return 1;
}

// Removes picture index from both lists, and every later picture moves down one place; an index
// out of range changes nothing.
void Remove(int index)
{
    if (index < 0 || index >= static_cast<int>(SurfaceTables.PictureSurfaces.size())) return;
    auto surface = std::next(SurfaceTables.PictureSurfaces.begin(), index);
    DDReleaseSurface(&*surface);
    SurfaceTables.PictureSurfaces.erase(surface);
    // The parameter entry is erased only when the list holds one at that index.
    if (index < static_cast<int>(SurfaceTables.PictureSurfacesParam.size()))
        SurfaceTables.PictureSurfacesParam.erase(std::next(SurfaceTables.PictureSurfacesParam.begin(), index));
}

}  // namespace

// The world loads and removes picture surfaces through these two hooks, so its picture indices
// must match the positions in SurfaceTables.PictureSurfaces.
void UsePictureGraphics(cStageWorld& world) { world.m_PictureGfx = {Load, Remove}; }

void PaintPicture(const cStageWorld& world, DDSURFACEDATA* target, cPicture& picture, DDSURFACEDATA* surface)
{
    int x, y;
    picture.Place(world, &x, &y);
    // A scaled picture squeezes its whole image into the picture's size; otherwise the image's
    // top-left m_nWidth by m_nHeight pixels are copied unscaled.
    if (picture.m_bScaled)
        DDBltStretch(target, x, y, picture.m_nWidth, picture.m_nHeight, surface, 0, 0, surface->nWidth,
                     surface->nHeight, 1);
    else
        DDBlt(target, x, y, picture.m_nWidth, picture.m_nHeight, surface, 0, 0, 1);
}
