/*
 * Breaks a picture into pieces and hands each piece to DDBlt or DDBltStretch, so clipping,
 * transparency and the back-end choice stay with the blit core. The effects that draw several
 * pieces hold a cEffectBatch for the rest of the call, so all their pieces collect in one sprite
 * batch that is ended when the function returns. DDDrawNumber opens no batch. DDBltTurnOver draws
 * a single stretched piece, and TurnOverPicture turns its phase into an inset and a source.
 */
#include "gfx/blit_effects.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "gfx/batch.h"
#include "gfx/blit.h"

namespace {

// Opens the sprite batch for the pieces of one effect and ends it afterwards.
class cEffectBatch {
public:
    // The destructor ends the batch on every return after construction. Copying is deleted so that
    // no second object ends the same batch.
    cEffectBatch() { DDBeginSpriteBatch(0); }
    ~cEffectBatch() { DDEndSpriteBatch(); }
    cEffectBatch(const cEffectBatch&) = delete;
    cEffectBatch& operator=(const cEffectBatch&) = delete;
};

}  // namespace

void DDDrawNumber(DDSURFACEDATA* target, int x, int y, int cellWidth, int cellHeight, DDSURFACEDATA* digits, int sx,
                  int sy, int mode, int value, int cells, int centre)
{
    // Callers count scores, lives and times; a negative value has no digits to show.
    if (value < 0) return;
    // Ten slots hold any non-negative int, since 2147483647 has ten digits. Digits go in least
    // significant first, and the do-while stores one digit even for 0.
    int buffer[10];
    int count = 0;
    do {
        buffer[count++] = value % 10;
        value /= 10;
    } while (value > 0);
    // Example: cells 5, two digits and cellWidth 8 give an offset of 24, or 12 when centred. When
    // count reaches cells there is no offset.
    if (count < cells) {
        int offset = cellWidth * (cells - count);
        if (centre) offset /= 2;
        x += offset;
    }
    // Walking backwards draws the most significant digit first, at the left.
    for (int k = count - 1; k >= 0; --k) {
        DDBlt(target, x, y, cellWidth, cellHeight, digits, sx + cellWidth * buffer[k], sy, mode);
        x += cellWidth;
    }
}

namespace {

// The shift of wave strip k: the first strip is already one angle step in.
int WaveShift(int k, int cycles, double amplitude, int phase, int strip, int span)
{
    // Example: cycles 1, phase 0, strip 4, span 16. Strip k=1 gives 90 degrees and the full
    // amplitude, k=2 gives 180 degrees and 0 after truncation, and k=3 gives minus the amplitude.
    const double degrees = cycles * (phase + k * strip * 360.0 / span);
    return static_cast<int>(amplitude * std::sin(degrees * RADIANS_PER_DEGREE));
}

}  // namespace

void DDBltWave(DDSURFACEDATA* target, int x, int y, int width, int height, int cycles, double amplitude, int phase,
               int strip, DDSURFACEDATA* source, int sx, int sy, int mode, int vertical)
{
    const int span = vertical ? width : height;
    // Returns before any batch is opened; a strip of 0 would never advance the loop.
    if (strip <= 0) return;
    cEffectBatch batch;
    int k = 1;
    // The last strip takes what remains: span 10 with strip 4 gives strips of 4, 4 and 2.
    for (int offset = 0; offset < span; offset += strip, ++k) {
        const int thickness = std::min(strip, span - offset);
        const int shift = WaveShift(k, cycles, amplitude, phase, strip, span);
        if (vertical)
            DDBlt(target, x + offset, y + shift, thickness, height, source, sx + offset, sy, mode);
        else
            DDBlt(target, x + shift, y + offset, width, thickness, source, sx, sy + offset, mode);
    }
}

void DDBltStripe(DDSURFACEDATA* target, int x, int y, int width, int height, int stripe, int shift,
                 DDSURFACEDATA* source, int sx, int sy, int mode, int vertical)
{
    // Stripe 0 would divide by zero below, so it becomes one blit outside any batch.
    if (stripe == 0) {
        DDBlt(target, x, y, width, height, source, sx, sy, mode);
        return;
    }
    cEffectBatch batch;
    // Whole stripes only: height 10 with stripe 3 draws three stripes and leaves the last row out.
    const int count = (vertical ? width : height) / stripe;
    for (int i = 0; i < count; ++i) {
        const int offset = i * stripe;
        const int move = i % 2 == 0 ? shift : -shift;
        if (vertical)
            DDBlt(target, x + offset, y + move, stripe, height, source, sx + offset, sy, mode);
        else
            DDBlt(target, x + move, y + offset, width, stripe, source, sx, sy + offset, mode);
    }
}

namespace {

// The turn at phase: the picture is drawn nInset pixels in from both edges
// of the span, from source 1 or 2.
struct TURNPICTURE {
    int nInset;
    int nSource;
};

TURNPICTURE TurnOverPicture(int span, int phase)
{
    // Example, span 10 so u is 5. Phases 0 to 4 narrow source 1 to inset 4, phases 5 to 9 widen
    // source 2, and 10 to 14 narrow it again. Phase 15 returns to source 1 at inset 4, so the side
    // changes only at the narrowest picture.
    const int u = span >> 1;
    const int within = phase % u;
    const int inset = (phase / u) % 2 == 0 ? within : u - within - 1;
    return {inset, ((phase + u) / span) % 2 != 0 ? 2 : 1};
}

}  // namespace

void DDBltTurnOver(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source1, int sx1, int sy1,
                   DDSURFACEDATA* source2, int sx2, int sy2, int sourceWidth, int sourceHeight, int mode, int phase,
                   int direction)
{
    if (direction != 0 && direction != 1) return;
    // The half span divides the phase: a card less than two pixels across
    // has no turn to show.
    const int span = direction == 0 ? width : height;
    // Below 2 pixels u would be 0, and phase % u would divide by zero.
    if (span < 2) return;
    const TURNPICTURE turn = TurnOverPicture(span, phase);
    DDSURFACEDATA* source = turn.nSource == 2 ? source2 : source1;
    const int sx = turn.nSource == 2 ? sx2 : sx1;
    const int sy = turn.nSource == 2 ? sy2 : sy1;
    // The largest inset is u - 1, so an even span still draws 2 pixels across.
    const int v = turn.nInset;
    if (direction == 0)
        DDBltStretch(target, x + v, y, width - 2 * v, height, source, sx, sy, sourceWidth, sourceHeight, mode);
    else
        DDBltStretch(target, x, y + v, width, height - 2 * v, source, sx, sy, sourceWidth, sourceHeight, mode);
}

void DDBltQuarter(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                  int gap, int mode)
{
    // Example: width 64, height 48, gap 4. Each quarter is 32 x 24, the top-left one drawn at (x -
    // 4, y - 4) and the bottom-right one at (x + 36, y + 28).
    const int hw = width >> 1, hh = height >> 1;
    cEffectBatch batch;
    DDBlt(target, x - gap, y - gap, hw, hh, source, sx, sy, mode);
    DDBlt(target, x + hw + gap, y - gap, hw, hh, source, sx + hw, sy, mode);
    DDBlt(target, x - gap, y + hh + gap, hw, hh, source, sx, sy + hh, mode);
    DDBlt(target, x + hw + gap, y + hh + gap, hw, hh, source, sx + hw, sy + hh, mode);
}
