#pragma once
// The chip sources' surfaces and the chip icons, from the fixed surface table
// and the stage's extra character images.
#include "gfx/surface_tables.h"
#include "stage/objects/chip_source.h"

struct cGameData;

// The surfaces and the pixel of a chip (LocateChip), the extra images' records
// read from the data's database.
CHIPSRC FindChipSource(const cGameData& data, int use, int kind, int chip, int offset, const cStageObject* obj,
                       int frame);

// The character drawing's surfaces for the display in use (the back end and
// the stretched video, both fixed once the display is set up): the mark
// sheet, the stretch work surface and the effect work surface.
SurfaceSlot MarkSheetSurface();
SurfaceSlot StretchWorkSurface();
SurfaceSlot EffectWorkSurface();

// One chip drawn as a 16 x 16 icon at (x, y).
void DrawChipIcon(const cGameData& data, DDSURFACEDATA* target, int x, int y, int kind, int chip, int frame);
