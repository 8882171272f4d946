#pragma once
// The running stage's block map: one block record a cell, in one flat run of
// cells (the world lays it out, stage/scene/stage_world.h).
//
// Cells share what they do not change. A fresh map is one empty record that
// every cell refers to; a cell gets a record of its own only when something
// is put into it (a placed block at the set-up, a block summon in play), so
// the map costs a few bytes a cell and a record per block, not a whole
// record (some 400 bytes in the game) for every empty cell.
//
// Promises:
// - The empty record is the cell that holds nothing: no chip, passable, not
//   protected, no conditions. Play never changes it through the cells that
//   share it: a cell without conditions latches nothing, and whatever writes
//   into a cell asks for its own record first (Own).
// - A cell's own record keeps its address while the map lives, however many
//   cells get their own records after it (play keeps pointers to the blocks
//   characters stand on). Assign and Clear end every record.
// - The records of two cells are the same record only while both are empty.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "records/block_data.h"

class cBlockMap {
public:
    cBlockMap();

    // cells cells, each the empty cell; std::bad_alloc when that cannot be
    // had (the map is then empty).
    void Assign(size_t cells);
    // No cells, no records of their own.
    void Clear();
    size_t Size() const { return m_Cells.size(); }
    bool Empty() const { return m_Cells.empty(); }

    // The record of cell i (i < Size()): its own, or the empty record while
    // it has none. Play reads blocks through it and latches their conditions.
    const cBlockData& operator[](size_t i) const { return m_Records[m_Cells[i]]; }
    cBlockData& operator[](size_t i) { return m_Records[m_Cells[i]]; }
    // Cell i's own record, made from the empty one the first time: what
    // changes a cell writes there.
    cBlockData& Own(size_t i);
    // The cells with a record of their own.
    size_t OwnRecords() const { return m_Records.size() - 1; }

private:
    // Per cell, the index of its record in m_Records; 0 the empty record.
    std::vector<uint32_t> m_Cells;
    // The empty record first, then the cells' own records, each at a fixed
    // address.
    std::deque<cBlockData> m_Records;
};
