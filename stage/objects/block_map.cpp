/*
 * Keeps one record index per cell into a deque whose record 0 is the shared empty cell, so a cell
 * only gets its own record through Own.
 */
#include "stage/objects/block_map.h"

#include <new>

namespace {

cBlockData EmptyCell()
{
    cBlockData empty;
    empty.m_sGraphic = 0;
    empty.m_cCollision = BLOCK_PASSABLE;
    empty.m_bProtected = 0;
    empty.m_Conditions.clear();
    return empty;
}

}  // namespace

cBlockMap::cBlockMap() : m_Records(1, EmptyCell()) {}

void cBlockMap::Assign(size_t cells)
{
    Clear();
    // An index per cell: the map never holds more records than that counts.
    if (cells >= UINT32_MAX) throw std::bad_alloc();
    m_Cells.assign(cells, 0);
}

void cBlockMap::Clear()
{
    std::vector<uint32_t>().swap(m_Cells);
    m_Records.resize(1);
}

cBlockData& cBlockMap::Own(size_t i)
{
    uint32_t& record = m_Cells[i];
    if (record == 0) {
        // The new record starts as a copy of the empty one; push_back on a deque leaves older
        // records where they are.
        m_Records.push_back(m_Records.front());
        record = static_cast<uint32_t>(m_Records.size() - 1);
    }
    return m_Records[record];
}
