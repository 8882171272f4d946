#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/checked.h"
#include "base/log.h"
#include "files/database.h"
#include "files/game_data.h"
#include "records/effect_vocabulary.h"
#include "records/record_list.h"
#include "stage/objects/effect.h"
#include "stage/objects/stage_world.h"

namespace {

// The run time in frames of a pass; a time below one tenth counts as one
// tenth, so that every pass has an end.
int PassFrames(const cEffectKindData* data)
{
    int time = data ? data->m_Param[0] : 1;
    return (time < 1 ? 1 : time) * 6;
}

double StepOver(int from, int to, const cEffectKindData& data)
{
    return std::abs(static_cast<double>(to) - from) / PassFrames(&data);
}

}  // namespace

void cEffectRun::InitCharaTemplate(cEffectKindData& data, int entry, int reversed)
{
    m_sEffect = static_cast<int16_t>(entry);
    m_lpData = &data;
    // A kind outside the list (no case here) is set up no further, as none.
    const auto kind = static_cast<CharaEffectType>(data.m_nKind);
    switch (kind) {
    case CHARAEFFECT_NONE:
    case CHARAEFFECT_KINDS: return;
    // A time to count, not a range to pass.
    case CHARAEFFECT_BLINK:
    case CHARAEFFECT_TRANSLUCENT:
        m_nStart = 0;
        m_nEnd = PassFrames(&data) / 6;
        m_dValue = 0;
        m_dStep = 1.0 / 6;
        m_nWork1 = m_nWork2 = 0;
        return;
    // From parameter 1 to parameter 2 over the run time.
    case CHARAEFFECT_BURST:
    case CHARAEFFECT_SPLIT_H:
    case CHARAEFFECT_SPLIT_V:
    case CHARAEFFECT_WAVE_H:
    case CHARAEFFECT_WAVE_V:
    case CHARAEFFECT_ROTATE_A:
    case CHARAEFFECT_ROTATE_B:
    case CHARAEFFECT_ROTATE_DEPTH:
    case CHARAEFFECT_CIRCLE:
    case CHARAEFFECT_ZOOM:
    case CHARAEFFECT_LENS:
    case CHARAEFFECT_COLOR:
    case CHARAEFFECT_MOSAIC:
    case CHARAEFFECT_BLUR:
        if (reversed) std::swap(data.m_Param[1], data.m_Param[2]);
        m_nStart = data.m_Param[1];
        m_nEnd = data.m_Param[2];
        m_dValue = m_nStart;
        m_dStep = StepOver(m_nStart, m_nEnd, data);
        if (kind == CHARAEFFECT_WAVE_H || kind == CHARAEFFECT_WAVE_V) m_nWork1 = 0;
        return;
    }
}

void cEffectRun::InitScrTemplate(cEffectKindData& data, int entry, int reversed)
{
    m_sEffect = static_cast<int16_t>(entry);
    m_lpData = &data;
    int32_t* p = data.m_Param;
    // A kind outside the list (no case here) is set up no further, as none.
    const auto kind = static_cast<ScrEffectType>(data.m_nKind);
    switch (kind) {
    case SCREFFECT_NONE:
    case SCREFFECT_KINDS: break;
    case SCREFFECT_MOVE:
        if (reversed) {
            std::swap(p[1], p[3]);
            std::swap(p[2], p[4]);
        }
        m_dValue = 0;
        m_dStep = 1.0 / 6;
        m_nWork1 = p[1];
        m_nWork2 = p[2];
        break;
    case SCREFFECT_SHAKE_H:
    case SCREFFECT_SHAKE_V:
        m_dValue = 0;
        m_dWork = 0;
        m_dStep = 1.0 / 6;
        m_nWork1 = 0;
        break;
    case SCREFFECT_BLINK:
        m_dValue = 0;
        m_dStep = 1.0 / 6;
        m_nWork1 = m_nWork2 = 0;
        break;
    // From parameter 1 to parameter 2 over the run time.
    case SCREFFECT_SPLIT_H:
    case SCREFFECT_SPLIT_V:
    case SCREFFECT_WAVE_H:
    case SCREFFECT_WAVE_V:
    case SCREFFECT_ROTATE:
    case SCREFFECT_CIRCLE:
    case SCREFFECT_ZOOM:
    case SCREFFECT_LENS:
    case SCREFFECT_MOSAIC:
        if (reversed) std::swap(p[1], p[2]);
        m_dValue = p[1];
        m_dStep = StepOver(p[1], p[2], data);
        if (kind == SCREFFECT_WAVE_H || kind == SCREFFECT_WAVE_V) m_nWork1 = 0;
        break;
    }
}

void cEffectRun::CopyTemplate(const cEffectRun& source)
{
    m_lpData = source.m_lpData;
    m_nStart = source.m_nStart;
    m_nEnd = source.m_nEnd;
    m_dValue = source.m_dValue;
    m_dWork = source.m_dWork;
    m_dStep = source.m_dStep;
    m_nWork1 = source.m_nWork1;
    m_nWork2 = source.m_nWork2;
}

void cEffectRun::StartChara(const cStageWorld& world, int16_t entry, int mode, int loop)
{
    CopyTemplate(mode == EFFECTRUN_REVERSED ? CheckedAt(world.m_CharaEffectTemplatesRev, entry)
                                            : CheckedAt(world.m_CharaEffectTemplates, entry));
    m_bReversed = mode == EFFECTRUN_REVERSED;
    m_sEffect = entry;
    m_nMode = mode;
    m_bLoop = loop;
    m_nCount = 0;
}

void cEffectRun::StartScr(const cStageWorld& world, int16_t entry, int mode, int loop)
{
    CopyTemplate(mode == EFFECTRUN_REVERSED ? CheckedAt(world.m_ScrEffectTemplatesRev, entry)
                                            : CheckedAt(world.m_ScrEffectTemplates, entry));
    m_bReversed = mode == EFFECTRUN_REVERSED;
    m_sEffect = entry;
    m_nMode = mode;
    m_bLoop = loop;
    m_nCount = 0;
}

void cEffectRun::RestartChara(const cStageWorld& world)
{
    if (m_nMode == EFFECTRUN_BACK_AND_FORTH) m_bReversed = !m_bReversed;
    CopyTemplate(m_bReversed ? CheckedAt(world.m_CharaEffectTemplatesRev, m_sEffect)
                             : CheckedAt(world.m_CharaEffectTemplates, m_sEffect));
    m_nCount = 0;
}

void cEffectRun::RestartScr(const cStageWorld& world)
{
    if (m_nMode == EFFECTRUN_BACK_AND_FORTH) m_bReversed = !m_bReversed;
    CopyTemplate(m_bReversed ? CheckedAt(world.m_ScrEffectTemplatesRev, m_sEffect)
                             : CheckedAt(world.m_ScrEffectTemplates, m_sEffect));
    m_nCount = 0;
}

// A pass is over when its value passes the end. A step of 0 (equal start
// and end) never gets there: the effect holds its value until something
// replaces it, unless the run must end, when its run time ends the pass. A
// step that is not a number, which no record gives, ends it after the run
// time as well.
int cEffectRun::PassOver(int reachedEnd, double step, int mustEnd)
{
    ++m_nCount;
    if (reachedEnd) return 1;
    if (step != 0 && std::isfinite(step)) return 0;
    if (step == 0 && !mustEnd) return 0;
    return m_nCount >= PassFrames(m_lpData);
}

int cEffectRun::StepChara(const cStageWorld& world, int mustEnd)
{
    bool down = m_nEnd < m_nStart;
    if (std::isfinite(m_dStep)) m_dValue += down ? -m_dStep : m_dStep;
    bool reached = down ? !(m_dValue >= m_nEnd) : !(m_dValue <= m_nEnd);
    if (!PassOver(reached, m_dStep, mustEnd)) return 0;
    if (m_bLoop || (m_nMode == EFFECTRUN_BACK_AND_FORTH && !m_bReversed)) {
        RestartChara(world);
        return 0;
    }
    return 1;
}

int cEffectRun::StepScr(const cStageWorld& world, int start, int end, double step)
{
    bool down = start > end;
    if (std::isfinite(step)) m_dValue += down ? -step : step;
    // Compared truncated: the pass runs until the whole part passes the end.
    bool reached;
    if (!std::isfinite(m_dValue) || std::fabs(m_dValue) >= 2147483647.0)
        reached = true;
    else
        reached = down ? !(static_cast<int>(m_dValue) >= end) : !(static_cast<int>(m_dValue) <= end);
    if (!PassOver(reached, step, 0)) return 0;
    if (m_bLoop || (m_nMode == EFFECTRUN_BACK_AND_FORTH && !m_bReversed)) {
        RestartScr(world);
        return 0;
    }
    return 1;
}

namespace {

// The reversed copy is taken afresh from the list, so that its start and end
// are exchanged exactly once however often the runs are built.
template <class T>
void BuildRuns(std::vector<T>& list, std::vector<T>& copy, std::vector<cEffectRun>& normal,
               std::vector<cEffectRun>& reversed, void (cEffectRun::*init)(cEffectKindData&, int, int))
{
    AssignRecords(copy, list);
    normal.assign(list.size(), cEffectRun());
    reversed.assign(list.size(), cEffectRun());
    for (size_t i = 0; i < list.size(); ++i) {
        (normal[i].*init)(list[i], static_cast<int>(i), 0);
        (reversed[i].*init)(copy[i], static_cast<int>(i), 1);
    }
}

}  // namespace

void BuildCharaEffectTemplates(cDataBase& database, std::vector<cEffectRun>& normal, std::vector<cEffectRun>& reversed)
{
    BuildRuns(database.m_CharaEffect, database.m_CharaEffectRev, normal, reversed, &cEffectRun::InitCharaTemplate);
}

void BuildScrEffectTemplates(cDataBase& database, std::vector<cEffectRun>& normal, std::vector<cEffectRun>& reversed)
{
    BuildRuns(database.m_ScrEffect, database.m_ScrEffectRev, normal, reversed, &cEffectRun::InitScrTemplate);
}

void cStageWorld::BuildEffectTemplates()
{
    BuildCharaEffectTemplates(Data().DataBase, m_CharaEffectTemplates, m_CharaEffectTemplatesRev);
    BuildScrEffectTemplates(Data().DataBase, m_ScrEffectTemplates, m_ScrEffectTemplatesRev);
}
