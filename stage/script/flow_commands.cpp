// The dispatch tables of the flow commands (stage/objects/command_tables.h),
// one row for each kind, each naming its kind (base/kind_table.h). Kinds 17
// to 36 take the command definition as their own kind (an item's command
// list runs them too); their rows are adapters from the running command.
#include "stage/script/flow_commands.h"

#include "base/kind_table.h"
#include "stage/objects/command_tables.h"
#include "stage/objects/running_command.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/stage_world.h"

void EmptyHandler(cStageWorld&, cChara*, cRunningCommand*) {}

namespace {

int AfterKeyMessage(const cStageWorld& world) { return world.m_lpCurFlow ? world.m_lpCurFlow->m_bAfterKeyMessage : 0; }

void ExecStageClear(cStageWorld& w, cChara* c, cRunningCommand* r)
{
    w.m_nStageRequest = CmdStageClear(w, c, r->m_lpCommandData);
}
void ExecMessage(cStageWorld& w, cChara* c, cRunningCommand* r)
{
    CmdMessage(w, c, r->m_lpCommandData, AfterKeyMessage(w));
}

// The kind a body of kinds 17 on takes its command as.
template <class Body>
struct BodyKind;
template <int KIND, class Result>
struct BodyKind<Result (*)(cStageWorld&, cChara*, cFlowCommand<KIND>)> {
    static constexpr int VALUE = KIND;
};

// The row of a kind whose body takes the command definition as that kind:
// the row stands in its body's own kind's place, or the table does not build.
template <auto BODY>
void RunBody(cStageWorld& w, cChara* c, cRunningCommand* r)
{
    BODY(w, c, cFlowCommand<BodyKind<decltype(BODY)>::VALUE>(r->m_lpCommandData));
}
template <auto BODY>
constexpr KINDROW<FlowCmdExec> BODY_ROW = {BodyKind<decltype(BODY)>::VALUE, RunBody<BODY>};

}  // namespace

constexpr std::array<FlowCmdExec, FLOWCMD_COUNT> FlowCmdExecTable = KindTable<FlowCmdExec, FLOWCMD_COUNT>({
    {FLOWCMD_NONE, EmptyHandler},
    {FLOWCMD_WAIT, EmptyHandler},  // only its length counts
    {FLOWCMD_LINEAR_MOVE, CmdLinearMove},
    {FLOWCMD_GROUND_TURN_MOVE, CmdGroundTurnMove},
    {FLOWCMD_CIRCLE_MOVE, CmdCircleMove},
    {FLOWCMD_CHARGE_MOVE, CmdChargeMove},
    {FLOWCMD_HOMING_MOVE, CmdHomingMove},
    {FLOWCMD_AVOID_OFFSCREEN_MOVE, CmdAvoidOffscreenMove},
    {FLOWCMD_CANCEL_MOVE, CmdCancelMove},
    {FLOWCMD_TURN, CmdTurn},
    {FLOWCMD_JUMP, CmdJump},
    {FLOWCMD_SHOT, CmdShot},
    {FLOWCMD_SWORD, CmdSword},
    {FLOWCMD_SUMMON_BLOCK, CmdSummonBlock},
    {FLOWCMD_SUMMON_CHARA, CmdSummonChara},
    {FLOWCMD_SUMMON_ITEM, CmdSummonItem},
    {FLOWCMD_FLOW_CONTROL, CmdFlowControl},
    {FLOWCMD_STAGE_CLEAR, ExecStageClear},
    BODY_ROW<CmdGameWait>,
    {FLOWCMD_MESSAGE, ExecMessage},
    BODY_ROW<CmdWarp>,
    BODY_ROW<CmdSetTarget>,
    BODY_ROW<CmdStatusOp>,
    BODY_ROW<CmdStatusOp2>,
    BODY_ROW<CmdGetItem>,
    BODY_ROW<CmdChangeGraphic>,
    BODY_ROW<CmdChangeAnimSet>,
    BODY_ROW<CmdPlayAnim>,
    BODY_ROW<CmdPlayEffect>,
    BODY_ROW<CmdCharaEffect>,
    BODY_ROW<CmdScreenEffect>,
    BODY_ROW<CmdShowPicture>,
    BODY_ROW<CmdScreenColor>,
    BODY_ROW<CmdChangeBg>,
    BODY_ROW<CmdPlaySe>,
    BODY_ROW<CmdPlayBgm>,
    BODY_ROW<CmdRunCode>,
});

constexpr std::array<FlowCmdInit, FLOWCMD_COUNT> FlowCmdInitTable = KindTable<FlowCmdInit, FLOWCMD_COUNT>({
    {FLOWCMD_NONE, nullptr},
    {FLOWCMD_WAIT, nullptr},
    {FLOWCMD_LINEAR_MOVE, InitLinearMove},
    {FLOWCMD_GROUND_TURN_MOVE, InitMoveTiming},
    {FLOWCMD_CIRCLE_MOVE, InitCircleMove},
    {FLOWCMD_CHARGE_MOVE, InitChargeMove},
    {FLOWCMD_HOMING_MOVE, InitHomingMove},
    {FLOWCMD_AVOID_OFFSCREEN_MOVE, InitMoveTiming},
    {FLOWCMD_CANCEL_MOVE, nullptr},
    {FLOWCMD_TURN, nullptr},
    {FLOWCMD_JUMP, InitJump},
    {FLOWCMD_SHOT, nullptr},
    {FLOWCMD_SWORD, nullptr},
    {FLOWCMD_SUMMON_BLOCK, nullptr},
    {FLOWCMD_SUMMON_CHARA, nullptr},
    {FLOWCMD_SUMMON_ITEM, nullptr},
    {FLOWCMD_FLOW_CONTROL, nullptr},
    {FLOWCMD_STAGE_CLEAR, nullptr},
    {FLOWCMD_GAME_WAIT, nullptr},
    {FLOWCMD_MESSAGE, nullptr},
    {FLOWCMD_WARP, nullptr},
    {FLOWCMD_SET_TARGET, nullptr},
    {FLOWCMD_STATUS_OP, nullptr},
    {FLOWCMD_STATUS_OP2, nullptr},
    {FLOWCMD_GET_ITEM, nullptr},
    {FLOWCMD_CHANGE_GRAPHIC, nullptr},
    {FLOWCMD_CHANGE_ANIMSET, nullptr},
    {FLOWCMD_PLAY_ANIM, nullptr},
    {FLOWCMD_PLAY_EFFECT, nullptr},
    {FLOWCMD_CHARA_EFFECT, nullptr},
    {FLOWCMD_SCREEN_EFFECT, nullptr},
    {FLOWCMD_SHOW_PICTURE, nullptr},
    {FLOWCMD_SCREEN_COLOR, nullptr},
    {FLOWCMD_CHANGE_BG, nullptr},
    {FLOWCMD_PLAY_SE, nullptr},
    {FLOWCMD_PLAY_BGM, nullptr},
    {FLOWCMD_RUN_CODE, nullptr},
});
