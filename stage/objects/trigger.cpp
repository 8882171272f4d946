// Triggers: the firing of a character's flows, the per-frame firing marks,
// the key-input condition of a flow and the start of the animations that
// the flows schedule.
#include <algorithm>

#include "base/checked.h"
#include "files/game_data.h"
#include "files/system_data.h"
#include "records/flow_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/flow_list.h"
#include "stage/objects/key_input.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"

namespace {

// The input the key-input conditions read: player 1's.
const cInputRuns* PlayerOneInput(const cStageWorld& world)
{
    const cPlayer* p1 = world.PlayerOne();
    return p1 ? KeyInputOf(world, p1->m_Def.m_cPlayerNo) : nullptr;
}

void ClearCurrent(cStageWorld& world)
{
    world.m_lpCurChara = nullptr;
    world.m_lpCurFlow = nullptr;
    world.m_lpCurCommand = nullptr;
}

}  // namespace

// Sets the world's current character first, so the flow and key-input tests below read this
// character; ClearCurrent undoes it at the end. The loop goes by index because a flow started at
// once may change m_Flows while it runs.
void cChara::FireTrigger(cStageWorld& world, int trigger)
{
    world.m_lpCurChara = this;
    // By index: a flow that runs at once may change the list.
    for (size_t i = 0; i < m_Flows.size(); ++i) {
        cRunningFlow& flow = m_Flows[i];
        if (flow.Trigger() != trigger) continue;
        // With refire off, a flow fires at most once until ResetFlowMarks clears m_bFired. The
        // mark is set before the busy, condition and key tests, so a flow that fails them still
        // counts as fired.
        if (!world.Data().SystemData.m_bFlowRefire) {
            if (flow.m_bFired) continue;
            flow.m_bFired = 1;
        }
        if (flow.m_bRunning || flow.m_bPaused || flow.m_bStopped || flow.m_bStarted) continue;
        const int letter = flow.Letter();
        // An always-trigger flow with a letter waits while its letter is busy or was already
        // started.
        if (trigger == TRIGGER_ALWAYS && letter &&
            (CheckedAt(m_LetterBusy, letter) || CheckedAt(m_LetterStarted, letter)))
            continue;
        if (!world.CheckFlowConditions(flow, this)) continue;
        if (!CheckKeyInputCondition(world, flow)) continue;
        // A computer-side character takes player 1's input for its start direction; others read
        // the input of their own player number.
        const cInputRuns* input = SideOfStored(m_Def.m_cControl) == Side::Computer
                                      ? PlayerOneInput(world)
                                      : KeyInputOf(world, m_Def.m_cPlayerNo);
        flow.m_nInputDirection = GetFirstPressedDirection(input);
        flow.Start(world);
    }
    // Clears the current character, so MatchKeySequence, called later from outside this loop,
    // falls back to its own character.
    ClearCurrent(world);
}

void cChara::ResetFlowMarks()
{
    for (cRunningFlow& flow : m_Flows) {
        flow.m_bFired = 0;
        flow.m_bStarted = 0;
    }
    std::fill(m_LetterStarted.begin(), m_LetterStarted.end(), 0);
}

// Without key steps the condition holds. With the repeat flag set, it holds on every frame the
// sequence matches. Otherwise it holds only on the first frame of a match: the latch stays set
// until a frame without a match clears it.
int cChara::CheckKeyInputCondition(cStageWorld& world, cRunningFlow& flow)
{
    if (flow.m_KeySteps.empty()) return 1;
    const int window = flow.m_lpFlowData ? flow.m_lpFlowData->m_cKeyWindow : 0;
    const int matched = MatchKeySequence(world, flow.m_KeySteps, window);
    if (flow.m_lpFlowData && flow.m_lpFlowData->m_bKeyRepeat) return matched;
    if (!matched) {
        flow.m_bKeyLatch = 0;
        return 0;
    }
    if (flow.m_bKeyLatch) {
        // Still held since the last try: the letter stays blocked this frame.
        const int letter = flow.Letter();
        if (flow.Trigger() == TRIGGER_ALWAYS && letter) {
            CheckedAt(m_LetterBusy, letter) = 1;
            CheckedAt(m_LetterEnded, letter) = 1;
            m_bLetterEnded = 1;
        }
        return 0;
    }
    flow.m_bKeyLatch = 1;
    return 1;
}

// Always reads player 1's input. Left-facing is taken from the current character when one is set,
// else from this one.
int cChara::MatchKeySequence(cStageWorld& world, const std::vector<cKeyCondData*>& steps, int window)
{
    const cInputRuns* input = PlayerOneInput(world);
    if (!input) return 0;
    const cChara* current = world.m_lpCurChara ? world.m_lpCurChara : this;
    return MatchKeySteps(steps, window, *input, current->m_nFacing == Facing::Left,
                         world.Data().SystemData.m_bKeyOverlap != 0);
}

// Gives the index of the first direction whose first run is on. A press of direction 0 and no
// press both give 0.
int cChara::GetFirstPressedDirection(const cInputRuns* input)
{
    if (!input) return 0;
    for (int e = 0; e < static_cast<int>(input->m_DirectionRuns.size()); ++e) {
        const auto& runs = input->m_DirectionRuns[e];
        if (!runs.empty() && runs[0].bOn) return e;
    }
    return 0;
}

// Starts each scheduled overlay whose start pass equals the frame count of a running, unpaused
// flow.
void cChara::RunFlowAnimations(const cGameData& data)
{
    for (const cRunningFlow& flow : m_Flows) {
        if (!flow.m_bRunning || flow.m_bPaused) continue;
        for (const FLOWANIMENTRY& entry : flow.m_AnimSchedule)
            if (entry.nStartPass == flow.m_nFrames) StartFlowOverlay(data, *this, entry, flow.m_nSerial);
    }
}
