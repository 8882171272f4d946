/*
 * Implements the menu cursor stack. Reset, Push and Pop change m_Levels and then call Refresh,
 * because growing the vector can move its elements and leave the pointers stale. MoveGrid and
 * MoveList change only the top level's indices and drawing place.
 */
#include "scenes/menu_cursor.h"

#include "base/checked.h"
#include "system/input.h"

cMenuCursor::cMenuCursor() { Reset(); }

void cMenuCursor::Refresh()
{
    int top = static_cast<int>(m_Levels.size()) - 1;
    m_lpCurrent = &CheckedAt(m_Levels, top);
    m_lpParent = top > 0 ? &CheckedAt(m_Levels, top - 1) : nullptr;
}

void cMenuCursor::Reset()
{
    m_Levels.assign(1, MENUCURSOR{});
    Refresh();
}

void cMenuCursor::Push(int mode)
{
    MENUCURSOR level;
    if (mode == 1) level = *m_lpCurrent;
    m_Levels.push_back(level);
    Refresh();
}

void cMenuCursor::Pop(int mode)
{
    if (m_Levels.size() <= 1) return;
    // Copied before pop_back, because the element is destroyed by it.
    MENUCURSOR closed = m_Levels.back();
    m_Levels.pop_back();
    // Refresh comes first, so m_lpCurrent already points at the uncovered level when the mode is
    // applied.
    Refresh();
    if (mode == 0)
        *m_lpCurrent = MENUCURSOR{};
    else if (mode == 2)
        *m_lpCurrent = closed;
}

namespace {

// Past the end comes round to the start, before the start to the end.
void Wrap(int32_t& index, int count)
{
    // With a count of 0 an index of -1 stays -1, so only a positive count keeps the index in
    // range.
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
}

}  // namespace

void cMenuCursor::MoveGrid(int direction, int originX, int originY, int stepX, int stepY, int columns, int rows)
{
    if (columns < 0 || rows < 0) return;
    MENUCURSOR& c = *m_lpCurrent;
    if (direction & INPUT_LEFT)
        --c.nColumn;
    else if (direction & INPUT_RIGHT)
        ++c.nColumn;
    if (direction & INPUT_UP)
        --c.nRow;
    else if (direction & INPUT_DOWN)
        ++c.nRow;
    // Rows and columns wrap separately, so right from the last of 4 columns returns to column 0 on
    // the same row.
    Wrap(c.nRow, rows);
    Wrap(c.nColumn, columns);
    c.nX = originX + stepX * c.nColumn;
    c.nY = originY + stepY * c.nRow;
}

void cMenuCursor::MoveList(int direction, int vertical, int& offset, int base, int step, int fixed, int rows, int count,
                           int paging)
{
    MENUCURSOR& c = *m_lpCurrent;
    int32_t& index = vertical ? c.nRow : c.nColumn;
    if (direction & INPUT_UP) {
        // Scrolls up by one when leaving the top visible row: index 3 with offset 3 becomes index
        // 2 with offset 2.
        if (index - offset < 1) --offset;
        --index;
    } else if (direction & INPUT_DOWN) {
        // Scrolls down by one when leaving the last visible row: with 10 rows, index 9 with offset
        // 0 becomes index 10 with offset 1.
        if (index - offset >= rows - 1) ++offset;
        ++index;
    }
    // The greatest offset that still fills every visible row. It is negative when the list is
    // shorter than the rows.
    const int last = count - rows;
    if (paging) {
        if (direction & INPUT_RIGHT) {
            if (offset == last) {
                index = count - 1;
            } else {
                // Pages by rows - 1, so the old last row becomes the new first. With 10 rows and
                // offset 0 the offset goes to 9 and the index moves with it, before the clamps
                // below.
                offset += rows - 1;
                index += rows - 1;
            }
        } else if (direction & INPUT_LEFT) {
            if (offset == 0) {
                index = 0;
            } else {
                offset -= rows - 1;
                index -= rows - 1;
            }
        }
    }
    // The index is clamped to 0..count - 1, then the offset to 0..max(last, 0), each on its own.
    // With a count of 0 the index ends at 0.
    if (index > count - 1) index = count - 1;
    if (index < 0) index = 0;
    if (offset < 0)
        offset = 0;
    else if (offset > (last < 0 ? 0 : last))
        offset = last < 0 ? 0 : last;
    // Base 160, step 32, index 7 and offset 5 give 224.
    const int along = base + step * (index - offset);
    if (vertical) {
        c.nY = along;
        c.nX = fixed;
    } else {
        c.nX = along;
        c.nY = fixed;
    }
}
