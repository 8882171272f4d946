#pragma once
// What stage objects read of parts of the running stage that are not theirs.
#include <vector>

#include "records/block_data.h"

class cStageWorld;

// The block map of the running stage: (height + 20) rows of the horizontal
// axis's pitch, cell (column, row) at column + (row << shift). Built by the
// stage set-up.
extern std::vector<cBlockData> BlockMap;

// The block at a cell of the map laid out by the world's view axes, or null
// for a cell off the map (which holds nothing).
cBlockData* BlockMapCell(const cStageWorld& world, int column, int row);
