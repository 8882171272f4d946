#include "stage/objects/play_links.h"

#include "stage/scene/stage_world.h"

namespace {
cScrollAxis IdleAxisX;
cScrollAxis IdleAxisY;
}

cScrollAxis* lpScrollX = &IdleAxisX;
cScrollAxis* lpScrollY = &IdleAxisY;
int bNoScrollCarry = 0;

cBlockData* BlockMapCell(cStageWorld& world, int column, int row)
{
    if (column < 0 || row < 0 || column >= lpScrollX->m_nPitch || row >= lpScrollY->m_nPitch) return nullptr;
    if (lpScrollX->m_nShift < 0 || lpScrollX->m_nShift > 30) return nullptr;
    long long index = column + (static_cast<long long>(row) << lpScrollX->m_nShift);
    if (index >= static_cast<long long>(world.m_BlockMap.size())) return nullptr;
    return &world.m_BlockMap[static_cast<size_t>(index)];
}
