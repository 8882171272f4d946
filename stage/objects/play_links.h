#pragma once
// What stage objects read of parts of the running stage that are not theirs.
// The play scene owns the view axes and will point these at its own; until
// it does, they point at two idle axes (all limits 0). The no-scroll-carry
// switch is the system settings' and is mirrored here by whoever loads them.
#include "records/block_data.h"
#include "stage/objects/scroll_axis.h"

class cStageWorld;

extern cScrollAxis* lpScrollX;
extern cScrollAxis* lpScrollY;
// Non-zero: an aimed speed gains the view's auto-scroll instead of losing it.
extern int bNoScrollCarry;

// The block at a cell of the world's block map, or null for a cell off the
// map (which holds nothing).
cBlockData* BlockMapCell(cStageWorld& world, int column, int row);
