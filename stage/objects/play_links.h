#pragma once
// What stage objects read of parts of the running stage that are not theirs.
#include "records/block_data.h"

class cStageWorld;

// The block at a cell of the world's block map, laid out by the world's view
// axes, or null for a cell off the map (which holds nothing).
cBlockData* BlockMapCell(cStageWorld& world, int column, int row);
const cBlockData* BlockMapCell(const cStageWorld& world, int column, int row);
