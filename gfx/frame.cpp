/*
 * Draws a rectangle outline as four palette-colour fills within one rectangle batch, and draws a
 * picture copied opaque to the target with such an outline placed around it.
 */
#include "gfx/frame.h"

#include "gfx/batch.h"
#include "gfx/blit.h"
#include "gfx/fill.h"

void DDDrawFrame(DDSURFACEDATA* target, int x, int y, int width, int height, int thickness, int paletteIndex)
{
    DDBeginRectBatch();
    DDFillRectPal(target, x, y, width, thickness, paletteIndex);
    // Bottom edge: for y=10, height=50 and thickness=2 it starts at row 58 and covers rows 58 and
    // 59, the last two of the rectangle.
    DDFillRectPal(target, x, y + height - thickness, width, thickness, paletteIndex);
    DDFillRectPal(target, x, y, thickness, height, paletteIndex);
    DDFillRectPal(target, x + width - thickness, y, thickness, height, paletteIndex);
    DDEndRectBatch();
}

void DDBltFrame(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int thickness,
                int paletteIndex)
{
    DDBlt(target, x, y, width, height, source, 0, 0, 0);
    // The outline grows by thickness on each side, so its inner edge meets the picture: x=100 and
    // thickness=3 give a frame from 97 with width+6.
    DDDrawFrame(target, x - thickness, y - thickness, width + 2 * thickness, height + 2 * thickness, thickness,
                paletteIndex);
}
