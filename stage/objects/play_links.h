#pragma once
// What stage objects read of parts of the running stage that are not theirs.
#include "records/block_data.h"

class cStageWorld;

// The block at a cell of the world's block map, laid out by the world's view
// axes, or null for a cell off the map (which holds nothing). An empty cell
// gives the record all empty cells share (stage/objects/block_map.h): play
// reads it and latches conditions through it, but writes into a cell only
// through OwnBlockMapCell.
cBlockData* BlockMapCell(cStageWorld& world, int column, int row);
const cBlockData* BlockMapCell(const cStageWorld& world, int column, int row);
// The cell's own record, to change it; null for a cell off the map.
cBlockData* OwnBlockMapCell(cStageWorld& world, int column, int row);
// The index of a cell in the world's block map, or -1 for a cell off the map.
long long BlockMapIndex(const cStageWorld& world, int column, int row);
