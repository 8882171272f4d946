// The player's hit-box display.
#include "base/checked.h"
#include "files/system_data.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/frame.h"
#include "stage/draw/player_draw.h"
#include "stage/objects/player.h"

// For each box display whose mode is not 0, it places the box at the player's drawn corner plus
// the tracked box's offset. It then draws it filled (mode 1) or as a one-pixel frame (mode 2) and
// advances the counter.
void DrawPlayerBoxes(const cSystemData& settings, DDSURFACEDATA* target, cPlayer& player)
{
    for (int i = 0; i < static_cast<int>(player.m_BoxDisplay.size()); ++i) {
        BOXDISPLAY& d = CheckedAt(player.m_BoxDisplay, i);
        if (d.nMode == 0) continue;
        d.nX = player.m_nScreenLeft + player.m_nDrawOffX;
        d.nY = player.m_nScreenTop + player.m_nDrawOffY;
        // A box number outside 1 to 3 keeps the display at the player's corner with no offset.
        const HITBOX* box = d.nBox == 1   ? &player.m_HitBox
                            : d.nBox == 2 ? &player.m_ItemBox
                            : d.nBox == 3 ? &player.m_ShotBox
                                          : nullptr;
        if (box) {
            d.nX += box->nOffX;
            d.nY += box->nOffY;
        }
        // At 8 bits with the palette cycling, the palette itself moves the shades.
        int colour = Display.nBpp == 8 && settings.m_bPaletteCycle ? d.nColor : d.nColor + (d.nCounter >> 3);
        if (d.nMode == 1)
            DDFillRectPal(target, d.nX, d.nY, d.nW, d.nH, colour);
        else if (d.nMode == 2)
            DDDrawFrame(target, d.nX, d.nY, d.nW, d.nH, 1, colour);
        // The counter runs 0 to 31, so counter >> 3 steps the colour by 0 to 3, one shade per 8
        // frames: a counter of 20 draws colour + 2.
        if (++d.nCounter >= 32) d.nCounter = 0;
    }
}
