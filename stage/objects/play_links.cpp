/*
 * Looks up cells of the world's block map, whose rows are laid out by the X axis's shift,
 * returning -1 or null for a cell off the map.
 */
#include "stage/objects/play_links.h"

#include "stage/scene/stage_world.h"

long long BlockMapIndex(const cStageWorld& world, int column, int row)
{
    const cScrollAxis& x = world.m_ScrollX;
    if (column < 0 || row < 0 || column >= x.m_nPitch || row >= world.m_ScrollY.m_nPitch) return -1;
    // The shift is held to 0..30 so the shift below stays defined.
    if (x.m_nShift < 0 || x.m_nShift > 30) return -1;
    // With shift 8, column 3 row 2 gives 3 + 512 = 515. The index must also fall inside the map.
    long long index = column + (static_cast<long long>(row) << x.m_nShift);
    return index < static_cast<long long>(world.m_BlockMap.Size()) ? index : -1;
}

cBlockData* BlockMapCell(cStageWorld& world, int column, int row)
{
    long long index = BlockMapIndex(world, column, row);
    return index < 0 ? nullptr : &world.m_BlockMap[static_cast<size_t>(index)];
}

const cBlockData* BlockMapCell(const cStageWorld& world, int column, int row)
{
    long long index = BlockMapIndex(world, column, row);
    return index < 0 ? nullptr : &world.m_BlockMap[static_cast<size_t>(index)];
}

cBlockData* OwnBlockMapCell(cStageWorld& world, int column, int row)
{
    long long index = BlockMapIndex(world, column, row);
    // Own yields the cell's own record to change, unlike the plain index of the two functions
    // above.
    return index < 0 ? nullptr : &world.m_BlockMap.Own(static_cast<size_t>(index));
}
