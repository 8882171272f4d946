/*
 * Steps the running stage's screen effect once per drawn frame. RunScreenEffect takes the run's
 * own entry or the database entry numbered m_sEffect and calls the handler for its kind; each
 * handler has the painter draw from the run as it stands and then, unless frozen, advances the
 * run's work values and progress. Handlers share state only through the run (m_nWork1, m_nWork2,
 * m_dWork, m_dValue). An ended effect is cleared and the painter's virtual back buffer ended.
 */
#include "stage/scene/screen_effect.h"

#include "base/checked.h"
#include "base/kind_table.h"
#include "base/log.h"
#include "files/database.h"
#include "files/game_data.h"
#include "stage/objects/effect.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/stage_boxes.h"
#include "stage/scene/stage_scene.h"

// Applied to parameter 0, so 0 or a negative value divides as 1: 0 gives 1, 5 gives 5.
int ScrEffectDivisor(int value) { return value < 1 ? 1 : value; }

namespace {

// With no painter nothing is drawn, but the handlers still step the run.
void Paint(const SCRFXFRAME& f, ScrEffectType kind)
{
    if (f.lpPainter) f.lpPainter->ScreenEffect(f.Scene, kind, f.Entry, f.Run);
}

// The progress of kinds 1, 2, 3 and 8 runs from 0 to the run time, the
// others' from parameter 1 to parameter 2.
int StepOverTime(const SCRFXFRAME& f) { return f.Run.StepScr(f.Scene, 0, f.Entry.m_Param[0], f.Run.m_dStep); }

int StepOverRange(const SCRFXFRAME& f)
{
    return f.Run.StepScr(f.Scene, f.Entry.m_Param[1], f.Entry.m_Param[2], f.Run.m_dStep);
}

// Swings m_dWork between -p[1] and p[1], m_nWork1 holding the direction (1 going down). With
// p[0]=10, p[1]=6, p[2]=5 the step is 5*6*4/(10*6) = 2: 2, 4, 6, then 4, 2, 0, -2, -4, -6 and up
// again.
void Shake(const cEffectKindData& entry, cEffectRun& run)
{
    const int* p = entry.m_Param;
    const double step = static_cast<double>(p[2]) * p[1] * 4 / (ScrEffectDivisor(p[0]) * 6);
    if (run.m_nWork1) {
        run.m_dWork -= step;
        if (run.m_dWork <= -p[1]) {
            run.m_dWork = -p[1];
            run.m_nWork1 = 0;
        }
    } else {
        run.m_dWork += step;
        if (run.m_dWork >= p[1]) {
            run.m_dWork = p[1];
            run.m_nWork1 = 1;
        }
    }
}

// Kind 0 keeps the run alive until another screen effect replaces it.
int ScrEffectNone(const SCRFXFRAME& f)
{
    Paint(f, SCREFFECT_NONE);
    return 0;
}

// The picture at the place computed in the previous frame.
int ScrEffectMove(const SCRFXFRAME& f)
{
    Paint(f, SCREFFECT_MOVE);
    if (f.bFrozen) return 0;
    const int* p = f.Entry.m_Param;
    const double time = ScrEffectDivisor(p[0]);
    // Linear from (p[1], p[2]) to (p[3], p[4]) by m_dValue before StepOverTime runs: p[1]=0,
    // p[3]=100, p[0]=10 and m_dValue 5 give m_nWork1 = 50.
    f.Run.m_nWork1 = static_cast<int>((p[3] - p[1]) / time * f.Run.m_dValue + p[1]);
    f.Run.m_nWork2 = static_cast<int>((p[4] - p[2]) / time * f.Run.m_dValue + p[2]);
    return StepOverTime(f);
}

int ScrEffectShake(const SCRFXFRAME& f, ScrEffectType kind)
{
    Paint(f, kind);
    if (f.bFrozen) return 0;
    Shake(f.Entry, f.Run);
    return StepOverTime(f);
}

int ScrEffectShakeH(const SCRFXFRAME& f) { return ScrEffectShake(f, SCREFFECT_SHAKE_H); }
int ScrEffectShakeV(const SCRFXFRAME& f) { return ScrEffectShake(f, SCREFFECT_SHAKE_V); }

// Kinds whose only state is the progress.
int ScrEffectOverRange(const SCRFXFRAME& f, ScrEffectType kind)
{
    Paint(f, kind);
    return f.bFrozen ? 0 : StepOverRange(f);
}

int ScrEffectSplitH(const SCRFXFRAME& f) { return ScrEffectOverRange(f, SCREFFECT_SPLIT_H); }
int ScrEffectSplitV(const SCRFXFRAME& f) { return ScrEffectOverRange(f, SCREFFECT_SPLIT_V); }
int ScrEffectRotate(const SCRFXFRAME& f) { return ScrEffectOverRange(f, SCREFFECT_ROTATE); }
int ScrEffectCircle(const SCRFXFRAME& f) { return ScrEffectOverRange(f, SCREFFECT_CIRCLE); }
int ScrEffectZoom(const SCRFXFRAME& f) { return ScrEffectOverRange(f, SCREFFECT_ZOOM); }
int ScrEffectLens(const SCRFXFRAME& f) { return ScrEffectOverRange(f, SCREFFECT_LENS); }
int ScrEffectMosaic(const SCRFXFRAME& f) { return ScrEffectOverRange(f, SCREFFECT_MOSAIC); }

int ScrEffectWave(const SCRFXFRAME& f, ScrEffectType kind)
{
    Paint(f, kind);
    if (f.bFrozen) return 0;
    // The wave's phase counts 0 to 359, one a frame, and wraps from 359 to 0.
    if (++f.Run.m_nWork1 >= 360) f.Run.m_nWork1 = 0;
    return StepOverRange(f);
}

int ScrEffectWaveH(const SCRFXFRAME& f) { return ScrEffectWave(f, SCREFFECT_WAVE_H); }
int ScrEffectWaveV(const SCRFXFRAME& f) { return ScrEffectWave(f, SCREFFECT_WAVE_V); }

// The blink turns before the frame is drawn, so that an interval of n
// frames hides the objects for n frames and shows them for n.
int ScrEffectBlink(const SCRFXFRAME& f)
{
    // With Param[1]=3, m_nWork1 goes 0, 1, 2 over three frames and on the fourth resets and flips
    // m_nWork2; frozen frames do not count, and 0 or less flips it every frame.
    if (f.Run.m_nWork1 >= f.Entry.m_Param[1]) {
        f.Run.m_nWork1 = 0;
        f.Run.m_nWork2 = !f.Run.m_nWork2;
    }
    Paint(f, SCREFFECT_BLINK);
    if (f.bFrozen) return 0;
    ++f.Run.m_nWork1;
    return StepOverTime(f);
}

}  // namespace

constexpr std::array<SCRFXHANDLER, SCREFFECT_KINDS> ScrEffectHandlerTable = KindTable<SCRFXHANDLER, SCREFFECT_KINDS>({
    {SCREFFECT_NONE, ScrEffectNone},
    {SCREFFECT_MOVE, ScrEffectMove},
    {SCREFFECT_SHAKE_H, ScrEffectShakeH},
    {SCREFFECT_SHAKE_V, ScrEffectShakeV},
    {SCREFFECT_SPLIT_H, ScrEffectSplitH},
    {SCREFFECT_SPLIT_V, ScrEffectSplitV},
    {SCREFFECT_WAVE_H, ScrEffectWaveH},
    {SCREFFECT_WAVE_V, ScrEffectWaveV},
    {SCREFFECT_BLINK, ScrEffectBlink},
    {SCREFFECT_ROTATE, ScrEffectRotate},
    {SCREFFECT_CIRCLE, ScrEffectCircle},
    {SCREFFECT_ZOOM, ScrEffectZoom},
    {SCREFFECT_LENS, ScrEffectLens},
    {SCREFFECT_MOSAIC, ScrEffectMosaic},
});

// With m_sEffect 0 nothing is drawn or stepped. The entry is the run's m_lpData when set, else the
// database entry at index m_sEffect.
void RunScreenEffect(cStageScene& scene, int frozen)
{
    cEffectRun& run = scene.m_ScrEffect;
    if (run.m_sEffect == 0) return;
    const cEffectKindData& entry =
        run.m_lpData ? *run.m_lpData : CheckedAt(scene.Data().DataBase.m_ScrEffect, run.m_sEffect);
    cPlayScreenPainter* painter = scene.Host().Painter();
    const int kind = entry.m_nKind;
    int ended;
    if (kind < 0 || kind >= SCREFFECT_KINDS) {
        // Nothing draws it, and nothing would ever end it.
        ReportKindOutsideTable("ScrEffectHandlerTable", kind);
        ended = 1;
    } else {
        ended = ScrEffectHandlerTable[kind](SCRFXFRAME{scene, painter, entry, run, frozen});
    }
    if (!ended) return;
    // A cleared m_sEffect stops later frames here and tells DrawPlayScreen's BeginFrame that no
    // effect runs.
    run.m_sEffect = 0;
    if (painter) painter->EndVirtualBackBuffer();
}
