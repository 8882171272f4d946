#pragma once
// Which fixed surface draws a character or shot sheet. Under DirectDraw the
// fixed table keeps a left-right mirrored copy of each such sheet 18 entries
// after it; Direct3D mirrors while it draws.
#include "gfx/surface_tables.h"

SurfaceSlot MirroredSurfaceIndex(SurfaceSlot surface, int mirrored);
