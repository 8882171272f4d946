/*
 * Draws a window of save-slot rows, each with a bottom separator, the slot's 1-based number and,
 * for a slot that exists, its save time.
 */
#include "scenes/save_slot_drawing.h"

#include "base/format.h"
#include "gfx/fill.h"
#include "gfx/font.h"

namespace {

constexpr int kWidth = 320;
constexpr int kSeparatorColour = 240;

// The save time of an existing slot ("----/--/-- --:--" for an unreadable
// one) at (x, y).
void DrawSaveTime(Font& font, DDSURFACEDATA* target, const cSaveSlotData& slot, int x, int y)
{
    // An empty slot shows its number only.
    if (!slot.m_bExists) return;
    if (slot.m_bDamaged) {
        font.DrawText(target, x, y, "----/--/-- --:--\n", 0);
        return;
    }
    font.DrawTextF(target, x, y, "%04d/%02d/%02d %02d:%02d\n", slot.m_Time.wYear, slot.m_Time.wMonth, slot.m_Time.wDay,
                   slot.m_Time.wHour, slot.m_Time.wMinute);
}

}  // namespace

void DrawSaveSlots(Font& font, DDSURFACEDATA* target, int x, int y, const std::vector<cSaveSlotData>& list, int first,
                   int rows)
{
    font.DrawWindow(target, x, y, kWidth, rows * SAVE_SLOT_ROW);
    for (int k = 0; k < rows; ++k) {
        int slot = first + k;
        int top = y + SAVE_SLOT_ROW * k;
        // The separator is drawn before the range check, so the row past the list keeps its line;
        // row 0 at y 160 gets it at y 175.
        if (k != rows - 1) DDFillRectPal(target, x, top + SAVE_SLOT_ROW - 1, kWidth, 1, kSeparatorColour);
        if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return;
        font.DrawTextF(target, x + 16, top, "%d", slot + 1);
        DrawSaveTime(font, target, list[slot], x + 64, top);
    }
}
