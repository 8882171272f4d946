/*
 * Sets up and plays stage effects from the effect database, either placed by a command at a given
 * position and size or centred on the overlap of two hit boxes with a random scatter. Both set-ups
 * reset the animation and rebuild it from the entry's frame table. Advance then steps it once a
 * frame.
 */
#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_data.h"
#include "stage/objects/effect.h"
#include "stage/objects/stage_world.h"

namespace {

const cEffectData& EffectEntry(const cGameData& data, int entry) { return CheckedAt(data.DataBase.m_Effect, entry); }

}  // namespace

int EffectLengthFrames(const cGameData& data, int entry)
{
    // Summed in long long so that a long animation is clamped to the int range rather than
    // overflowing; each frame time counts six frames, so times 5 and 10 give 90.
    long long frames = 0;
    for (const cEffectFrameData& f : EffectEntry(data, entry).m_Frames)
        frames += static_cast<long long>(f.m_nFrameTime) * 6;
    if (frames < 0) return 0;
    return frames > 2147483647 ? 2147483647 : static_cast<int>(frames);
}

void cEffect::SetFromCommand(const cGameData& game, int16_t entry, double x, double y, int width, int height,
                             int waited)
{
    m_sEffect = entry;
    m_dX = x;
    m_dY = y;
    m_nWidth = width;
    m_nHeight = height;
    m_bWaited = waited;
    m_Anime.Clear();
    const cEffectData& data = EffectEntry(game, entry);
    // Only the widths decide: a changed height alone is drawn unscaled.
    m_bStretch = width != data.m_nCellWidth;
    BuildFrames(game, entry);
}

void cEffect::SetFromHit(cStageWorld& world, int16_t entry, const HITRECT& a, const HITRECT& b, signed char factor)
{
    m_Anime.Clear();
    m_sEffect = entry;
    m_bWaited = 0;
    const cEffectData& data = EffectEntry(world.Data(), entry);
    int m = 1;
    m_bStretch = 0;
    m_nWidth = data.m_nCellWidth;
    m_nHeight = data.m_nCellHeight;
    if (data.m_bScaleBySize) {
        m = factor;
        if (factor > 1) {
            m_bStretch = 1;
            m_nWidth = factor * data.m_nCellWidth;
            m_nHeight = factor * data.m_nCellHeight;
        }
    }
    double l = 0, t = 0, r = 0, btm = 0;
    if (a.Overlaps(b)) {
        l = std::max(a.left, b.left);
        t = std::max(a.top, b.top);
        r = std::min(a.right, b.right);
        btm = std::min(a.bottom, b.bottom);
    }
    // With an overlap from 10 to 29 and a width of 16, the effect starts at 10 + 10 - 8 = 12.
    // Without an overlap, all four edges are 0 and the effect is centred on the origin.
    m_dX = l + (static_cast<int>(r - l + 1) >> 1) - (m_nWidth >> 1);
    m_dY = t + (static_cast<int>(btm - t + 1) >> 1) - (m_nHeight >> 1);
    // Two draws always, x first (8m + 1 is never 0): a factor of 0 scatters by nothing.
    m_dX += world.m_Random.Draw() % (8 * m + 1) - 4 * m;
    // With a factor of 2, each offset is Draw() % 17 - 8.
    m_dY += world.m_Random.Draw() % (8 * m + 1) - 4 * m;
    BuildFrames(world.Data(), entry);
}

int cEffect::BuildFrames(const cGameData& data, int16_t entry)
{
    std::vector<cAnimeSeq::Sequence> sequences(1);
    for (const ANIMESEQENTRY& e : CheckedAt(data.FrameTables.EffectFrameTable, entry))
        sequences[0].push_back({e.nFrame, e.nDuration, static_cast<unsigned char>(e.nLock)});
    m_Anime.Assign(std::move(sequences));
    return m_Anime.Set(0, 1);
}

int cEffect::Advance(const cGameData& data, int frozen)
{
    // An entry without frames ends at once, before the animation is ticked.
    if (EffectEntry(data, m_sEffect).m_Frames.empty()) return -1;
    // A frozen screen holds the current frame, except for an effect the game waits for.
    if (m_bWaited || !frozen) {
        int f = m_Anime.Tick();
        return f == ANIMESEQ_END ? -1 : f;
    }
    return m_Anime.Frame();
}
