// What the drawing of a character decides and advances: the frame shown
// (base animation or an overlay), its character effect's run, the end of a
// dead character's drawing, the gauges' animation, and the overlays the
// play-animation command starts. The pixels are the painter's.
#include <climits>

#include "base/checked.h"
#include "base/log.h"
#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_effects.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_boxes.h"
#include "stage/objects/stage_world.h"

const cEffectKindData& CharaEffectEntry(const cGameData& data, const cEffectRun& run)
{
    return run.m_lpData ? *run.m_lpData : CheckedAt(data.DataBase.m_CharaEffect, run.m_sEffect);
}

CharaEffectType CharaEffectKind(const cGameData& data, const cEffectRun& run)
{
    if (run.m_sEffect == 0) return CHARAEFFECT_NONE;
    const int kind = CharaEffectEntry(data, run).m_nKind;
    if (kind >= 0 && kind < CHARAEFFECT_KINDS) return static_cast<CharaEffectType>(kind);
    // A kind the table has no handler for draws plain and never ends.
    ReportKindOutsideTable("CharaEffectDrawTable", kind);
    return CHARAEFFECT_NONE;
}

int StepCharaEffect(const cStageWorld& world, cEffectRun& run, int hold, int mustEnd)
{
    switch (CharaEffectKind(world.Data(), run)) {
    case CHARAEFFECT_NONE:
    case CHARAEFFECT_KINDS: return 0;
    case CHARAEFFECT_WAVE_H:
    case CHARAEFFECT_WAVE_V:
        if (!hold && ++run.m_nWork1 >= 360) run.m_nWork1 = 0;
        break;
    case CHARAEFFECT_BLINK:
    case CHARAEFFECT_TRANSLUCENT:
        // Work 1 counts the frames since the last toggle, work 2 is the
        // visibility flag.
        if (run.m_nWork1 >= CharaEffectEntry(world.Data(), run).m_Param[1]) {
            run.m_nWork2 = !run.m_nWork2;
            run.m_nWork1 = 0;
        }
        if (!hold) ++run.m_nWork1;
        break;
    // Only the run's value moves.
    case CHARAEFFECT_BURST:
    case CHARAEFFECT_SPLIT_H:
    case CHARAEFFECT_SPLIT_V:
    case CHARAEFFECT_ROTATE_A:
    case CHARAEFFECT_ROTATE_B:
    case CHARAEFFECT_ROTATE_DEPTH:
    case CHARAEFFECT_CIRCLE:
    case CHARAEFFECT_ZOOM:
    case CHARAEFFECT_LENS:
    case CHARAEFFECT_COLOR:
    case CHARAEFFECT_MOSAIC:
    case CHARAEFFECT_BLUR: break;
    }
    return hold ? 0 : run.StepChara(world, mustEnd);
}

int cChara::CurrentFrame(int hold)
{
    if (!hold) {
        m_Anime.Tick();
        for (auto it = m_Overlays.begin(); it != m_Overlays.end();) {
            if (it->bStopped) {
                ++it;
                continue;
            }
            if (it->Anime.Tick() == ANIMESEQ_END) {
                it = m_Overlays.erase(it);
                continue;
            }
            --it->nFrames;
            ++it;
        }
    }
    if (m_Overlays.empty()) return m_Anime.Frame();
    const OVERLAYANIM* best = nullptr;
    int bestValue = INT_MAX;
    bool latched = false;
    for (const OVERLAYANIM& o : m_Overlays) {
        if (o.bStopped) continue;
        const int value = o.nFrames;
        if (latched) {
            if (value <= 0 && bestValue <= 0 && value > bestValue) {
                best = &o;
                bestValue = value;
            }
        } else if (o.bTimed) {
            if (value <= 0 && bestValue <= 0) {
                best = &o;
                bestValue = value;
                latched = true;
            } else if (value < bestValue) {
                best = &o;
                bestValue = value;
            }
        } else if (!best) {
            best = &o;
            bestValue = INT_MAX;
        }
    }
    return best ? best->Anime.Frame() : m_Anime.Frame();
}

void cChara::RunCharaEffect(const cStageWorld& world, int hold)
{
    if (StepCharaEffect(world, m_CharaEffect, hold)) m_CharaEffect.m_sEffect = 0;
}

void cChara::Draw(const cStageWorld& world, cPlayScreenPainter* painter, int hold)
{
    const int frame = CurrentFrame(hold);
    if (!m_Def.m_bTransparent && painter) painter->Chara(world, *this, frame, 1);
    RunCharaEffect(world, hold);
}

int cChara::DrawDead(const cStageWorld& world, cPlayScreenPainter* painter, int hold)
{
    // An effect that draws plain never ends: it counts as none here, so that
    // the character still leaves. The death effect draws the chip alone: the
    // mark goes with the living character.
    const bool effect = CharaEffectKind(world.Data(), m_CharaEffect) != CHARAEFFECT_NONE;
    if (m_nSide != Side::Player) {
        if (!effect) return 1;
        if (painter) painter->Chara(world, *this, 0, 0);
        if (StepCharaEffect(world, m_CharaEffect, hold)) {
            m_CharaEffect.m_sEffect = 0;
            return 1;
        }
        return 0;
    }
    if (effect) {
        // The game waits for the end of a player-side death effect: one
        // that would hold its value for good ends after its run time.
        if (painter) painter->Chara(world, *this, 0, 0);
        if (StepCharaEffect(world, m_CharaEffect, hold, 1)) m_CharaEffect.m_sEffect = 0;
        return 0;
    }
    m_CharaEffect.m_sEffect = 0;
    if (!hold) ++m_nDeadFrames;
    const int rate = world.Data().StageData.m_nFrameRate > 0 ? world.Data().StageData.m_nFrameRate : 60;
    return m_nDeadFrames > rate;
}

void StepGauge(GAUGEANIM& g)
{
    if (--g.nFrames < 60)
        g.dLength = 0;
    else
        g.dLength -= g.dStep;
}

void cChara::DrawGauges(const cStageWorld& world, cPlayScreenPainter* painter)
{
    if (m_bDead) return;
    GAUGEANIM* gauges[2] = {&m_HpGauge, &m_SpGauge};
    for (int sp = 0; sp < 2; ++sp) {
        if (gauges[sp]->nFrames <= 0) continue;
        if (painter) painter->Gauge(world, *this, sp);
        StepGauge(*gauges[sp]);
    }
}

void cPlayer::Draw(const cStageWorld& world, cPlayScreenPainter* painter, int hold)
{
    cChara::Draw(world, painter, hold);
    if (painter) painter->PlayerBoxes(world, *this);
}

void StartCharaOverlay(const cGameData& data, cChara* chara, int sequence, int flowSerial)
{
    if (data.FrameTables.AnimeFrameTable.empty()) return;
    cAnimeSeq::Sequence steps;
    for (const ANIMESEQENTRY& step : CheckedAt(data.FrameTables.AnimeFrameTable, sequence))
        steps.push_back({step.nFrame, step.nDuration, static_cast<unsigned char>(step.nLock)});
    OVERLAYANIM overlay;
    overlay.nKey = flowSerial;
    overlay.Anime.AddSequence(std::move(steps));
    overlay.Anime.Set(0, 1);
    chara->m_Overlays.push_front(std::move(overlay));
}
