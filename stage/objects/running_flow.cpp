// Running flows and commands: start, step, end and stop of a flow, one pass
// of a command, the move timing of the movement commands, and the per-frame
// flow loop of a character.
#include "stage/objects/running_flow.h"

#include <climits>
#include <cmath>

#include "base/checked.h"
#include "base/log.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/flow_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/command_tables.h"
#include "stage/objects/stage_boxes.h"
#include "stage/objects/stage_world.h"

namespace {

// NaN, the only value unequal to itself, gives 0; values at or past the int limits saturate, the
// rest truncate toward zero, so a length like 1e12 passes becomes INT_MAX.
int ClampToInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// -- running command --

void cRunningCommand::Reset()
{
    // The counter starts at the full length and Run counts it down before testing, so a length of
    // 3 returns 0, 0, then 1.
    m_nCounter = m_nLength;
    m_bDone = 0;
    m_nPass = 0;
    m_bBegun = 0;
    m_dAngleX = 0;
    m_dAngleY = 0;
}

int cRunningCommand::Run(cStageWorld& world)
{
    world.m_lpCurCommand = this;
    if (cChara* chara = world.m_lpCurChara) chara->ExecCommand(world, this);
    // A length of 0 drops to −1 here, which is set back to 0, so the command finishes on its first
    // pass.
    if (--m_nCounter <= 0) {
        m_nCounter = 0;
        return 1;
    }
    return 0;
}

void cRunningCommand::DeriveMoveTiming(const cSystemData& settings, const cCommandData& def, int16_t instance)
{
    const cEdMove* e = def.m_pMove.get();
    if (!e) return;
    // Example: step 2, instance 3, base 5 gives 11; a unit other than 1 multiplies it to 176.
    double distance = static_cast<double>(e->m_sDistanceStep) * instance + e->m_sDistance;
    if (e->m_cDistanceUnit != 1) distance *= 16;
    if (e->m_cTiming == 1) {
        // A length of 0 runs once: the whole distance in that one pass.
        m_dSpeed = m_nLength != 0 ? distance / m_nLength : distance;
    } else if (e->m_cTiming == 2) {
        // Without speed the movement takes no time.
        int length = m_dSpeed != 0 ? ClampToInt(std::trunc(distance / m_dSpeed)) : 0;
        // With timing 2 the length is trunc(distance / speed), e.g. 176 / 3 gives 58; a negative
        // result is made positive unless the setting keeps it, and INT_MIN, which cannot be
        // negated, becomes INT_MAX.
        if (length < 0 && !settings.m_bKeepNegativeTime) length = length == INT_MIN ? INT_MAX : -length;
        m_nLength = length;
    }
}

// -- running flow --

int cRunningFlow::Trigger() const { return m_lpFlowData ? m_lpFlowData->m_cTrigger : static_cast<int>(TRIGGER_NONE); }

int cRunningFlow::Letter() const
{
    int letter = m_lpFlowData ? m_lpFlowData->m_cFlag : 0;
    // Anything outside 1..26, including a flow with no definition, counts as no letter, so the
    // per-letter tables are not touched for it.
    return letter >= 1 && letter <= 26 ? letter : 0;
}

bool cRunningFlow::IsKeyWaitMessage(const cRunningCommand& command) const
{
    const cCommandData* def = command.m_lpCommandData;
    if (!def || def->m_cKind != FLOWCMD_MESSAGE) return false;
    const cFlowCommand<FLOWCMD_MESSAGE> message = def;
    // A message that neither erases itself nor has a time mode counts as one that waits for a key;
    // Step uses this to set m_bAfterKeyMessage.
    return message.Param(MSGPARAM_ERASE) == 0 && message.Param(MSGPARAM_TIME_MODE) == 0;
}

void cRunningFlow::MarkLetterEnded(cChara* chara) const
{
    int letter = Letter();
    if (!letter || !chara) return;
    // Both the letter's slot and the summary flag are set, so TidyFlows at the end of the frame
    // can clear the letter's busy mark.
    CheckedAt(chara->m_LetterEnded, letter) = 1;
    chara->m_bLetterEnded = 1;
}

void cRunningFlow::Start(cStageWorld& world)
{
    m_bRunning = 1;
    m_nCurrent = 0;
    m_nFrames = 0;
    m_bAfterKeyMessage = 0;
    // Clearing every done flag and the current index makes the next Step begin again at the first
    // command.
    for (cRunningCommand& c : m_Commands) c.m_bDone = 0;
    m_bStarted = 1;
    cChara* chara = world.m_lpCurChara;
    int letter = Letter();
    if (Trigger() == TRIGGER_ALWAYS && letter && chara) {
        CheckedAt(chara->m_LetterBusy, letter) = 1;
        CheckedAt(chara->m_LetterStarted, letter) = 1;
    }
    if (m_Commands.empty() || Trigger() != TRIGGER_BEFORE_STAGE_START) return;
    // A flow-control command of the flow that starts the flow again would
    // start it without end: the commands already running carry on instead.
    if (m_bRunningAtOnce) return;
    m_bRunningAtOnce = 1;

    // Before the stage starts only the no-wait commands of the flow-control,
    // game and display kinds run, all at once.
    world.m_lpCurFlow = this;
    m_bBreak = 0;
    for (size_t i = 0; i < m_Commands.size(); ++i) {
        cRunningCommand& c = m_Commands[i];
        const cCommandData* def = c.m_lpCommandData;
        // Commands without a definition, of a kind below flow-control, or that wait are skipped; a
        // break stops the loop before the command is marked done.
        if (!def || def->m_cKind < FLOWCMD_FLOW_CONTROL || !def->m_bNoWait) continue;
        if (!c.Run(world)) TraceLogF("使用時間0なので、ここにくることはあり得ないはず！");
        if (m_bBreak) break;
        c.m_bDone = 1;
    }
    m_bRunningAtOnce = 0;
    // The flow ends at once, which zeroes its counters and records its letter as ended.
    End(chara);
}

void cRunningFlow::End(cChara* chara)
{
    // A flow that is not running is left alone, so its letter is reported ended only once a run;
    // zeroed counters make each command reset before its next pass.
    if (!m_bRunning) return;
    m_bRunning = 0;
    for (cRunningCommand& c : m_Commands) c.m_nCounter = 0;
    MarkLetterEnded(chara);
}

void cRunningFlow::Stop(cChara* chara)
{
    // The stopped flag is set even on an idle flow; m_bRunning stays as it is, and StepFlows skips
    // the flow from now on.
    m_bStopped = 1;
    if (!m_bRunning) return;
    for (cRunningCommand& c : m_Commands) c.m_nCounter = 0;
    MarkLetterEnded(chara);
}

// Runs the commands up to m_nCurrent: a no-wait command lets the next one start in the same pass,
// while a waiting command that finishes moves m_nCurrent on and ends the pass. Example with A
// (waiting, length 2) then B: pass 1 runs A, pass 2 finishes A, pass 3 starts B.
int cRunningFlow::Step(cStageWorld& world)
{
    world.m_lpCurFlow = this;
    m_bBreak = 0;
    const int last = static_cast<int>(m_Commands.size()) - 1;
    for (int i = 0; i <= m_nCurrent && i <= last; ++i) {
        cRunningCommand& c = m_Commands[i];
        if (c.m_bDone) continue;
        const bool noWait = c.m_lpCommandData && c.m_lpCommandData->m_bNoWait;
        // A counter of 0 means the command has not started in this run, or was zeroed by End or
        // Stop, so it is reset before its first pass.
        if (c.m_nCounter == 0) {
            c.Reset();
            if (!noWait && !IsKeyWaitMessage(c)) m_bAfterKeyMessage = 0;
        }
        if (noWait) {
            if (c.Run(world)) {
                c.m_bDone = 1;
                if (i == last) return 1;
            }
            if (i == m_nCurrent) m_nCurrent = i + 1;
            if (m_bBreak) return 0;
        } else {
            if (!c.Run(world)) {
                if (m_bBreak) return 0;
                continue;
            }
            c.m_bDone = 1;
            if (IsKeyWaitMessage(c)) m_bAfterKeyMessage = 1;
            if (i == last) return 1;
            ++m_nCurrent;
            break;
        }
    }
    // Reached without an early return: the flow has finished only if its last command is done,
    // e.g. a no-wait last command that finished in an earlier pass.
    if (last >= 0 && m_Commands[last].m_bDone) return 1;
    ++m_nFrames;
    return 0;
}

// -- the flow loop of a character --

void cChara::ExecCommand(cStageWorld& world, cRunningCommand* command)
{
    const cCommandData* def = command ? command->m_lpCommandData : nullptr;
    if (!def) return;
    // A kind outside the table (a damaged or newer record) does nothing.
    int kind = def->m_cKind;
    if (kind < 0 || kind >= FLOWCMD_COUNT) {
        ReportKindOutsideTable("FlowCmdExecTable", kind);
        return;
    }
    FlowCmdExecTable[kind](world, this, command);
}

// Returns 1 as soon as the character vanishes, or, when it is not dying, its HP is 0 or less after
// a flow not triggered by death; while dying only death-triggered flows run.
int cChara::StepFlows(cStageWorld& world, int dying)
{
    world.m_lpCurChara = this;
    for (size_t i = 0; i < m_Flows.size(); ++i) {
        cRunningFlow& flow = m_Flows[i];
        if (!flow.m_bRunning) continue;
        if (flow.m_Commands.empty()) {
            flow.End(this);
            continue;
        }
        if (flow.m_bPaused || flow.m_bStopped) continue;
        const int trigger = flow.Trigger();
        if (dying && trigger != TRIGGER_DIED) continue;
        // The flow is ended through the checked access, since a command of the flow may have
        // changed the flow list.
        if (flow.Step(world)) CheckedAt(m_Flows, static_cast<int>(i)).End(this);
        if (m_bVanish || (!dying && trigger != TRIGGER_DIED && m_nHp <= 0)) {
            // The rest waits; no pointer is left on a character that may go.
            world.m_lpCurChara = nullptr;
            world.m_lpCurFlow = nullptr;
            world.m_lpCurCommand = nullptr;
            return 1;
        }
    }
    return 0;
}

void cChara::TidyFlows(cStageWorld& world)
{
    world.m_lpCurChara = nullptr;
    world.m_lpCurFlow = nullptr;
    world.m_lpCurCommand = nullptr;
    if (m_bFlowDeleted) {
        // The index only moves on when nothing is removed, since a removal shifts the later flows
        // down by one.
        for (size_t i = 0; i < m_Flows.size();) {
            if (m_Flows[i].m_bDeleteRequest)
                RemoveFlow(static_cast<int>(i));  // its m_nIndex
            else
                ++i;
        }
        m_bFlowDeleted = 0;
    }
    if (m_bLetterEnded) {
        for (size_t letter = 0; letter < m_LetterEnded.size(); ++letter) {
            if (!m_LetterEnded[letter]) continue;
            CheckedAt(m_LetterBusy, static_cast<int>(letter)) = 0;
            m_LetterEnded[letter] = 0;
        }
        m_bLetterEnded = 0;
    }
}
