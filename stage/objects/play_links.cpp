#include "stage/objects/play_links.h"

#include "stage/scene/stage_world.h"

std::vector<cBlockData> BlockMap;

cBlockData* BlockMapCell(const cStageWorld& world, int column, int row)
{
    const cScrollAxis& x = world.m_ScrollX;
    if (column < 0 || row < 0 || column >= x.m_nPitch || row >= world.m_ScrollY.m_nPitch) return nullptr;
    if (x.m_nShift < 0 || x.m_nShift > 30) return nullptr;
    long long index = column + (static_cast<long long>(row) << x.m_nShift);
    if (index >= static_cast<long long>(BlockMap.size())) return nullptr;
    return &BlockMap[static_cast<size_t>(index)];
}
