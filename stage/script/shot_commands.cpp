// The shot, sword and summon commands, which act once on their first pass
// and then hold the flow for their length, and the flow-control command,
// which acts on every pass it runs.
#include "base/checked.h"
#include "base/log.h"
#include "files/database.h"
#include "records/command_data.h"
#include "records/flow_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/command_sound.h"
#include "stage/objects/running_command.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_world.h"
#include "stage/script/flow_commands.h"
#include "stage/script/shot_fire.h"

namespace {

// Counts the pass; true on the first, after the command's sound.
bool FirstPass(const cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    // The post-increment means only the call that finds the count at 0 goes on, so each of these
    // commands acts once however long it holds the flow. The count keeps rising on later passes.
    // The sound plays only when the command has command data.
    if (command->m_nPass++ != 0) return false;
    if (const cCommandData* def = command->m_lpCommandData) PlayCommandSound(world, *chara, *def);
    return true;
}

// Null when the command has no command data or that data has no shot record. Every caller then
// does nothing beyond the pass count and sound.
const cEdShot* ShotRecord(cRunningCommand* command)
{
    const cCommandData* def = command->m_lpCommandData;
    return def ? def->m_pShot.get() : nullptr;
}

// The operation and target codes are the values of the flow-control parameters, so their order
// here is their meaning.
enum { FLOWOP_START, FLOWOP_END, FLOWOP_PAUSE, FLOWOP_RESUME, FLOWOP_DELETE, FLOWOP_STOP };
enum { FLOWTARGET_THIS, FLOWTARGET_OTHERS, FLOWTARGET_BY_ID };

// By id, a flow with no flow data, or an id of 0, never matches. A flow-control command with id 0
// therefore reaches no flow.
bool IsTarget(const cRunningFlow& flow, const cRunningFlow* current, int target, int id)
{
    switch (target) {
    case FLOWTARGET_THIS: return &flow == current;
    case FLOWTARGET_OTHERS: return &flow != current;
    case FLOWTARGET_BY_ID: {
        int flowId = flow.m_lpFlowData ? flow.m_lpFlowData->m_cFlowId : 0;
        return flowId != 0 && flowId == id;
    }
    default: return false;
    }
}

// Every operation except resume sets m_bBreak on the affected flow. Start and end remove the
// character's overlays keyed by the flow's serial after ending it, and start then starts it
// afresh. Delete only marks the character and the flow. An unknown code changes nothing.
void ApplyFlowOp(cStageWorld& world, cChara* chara, cRunningFlow& flow, int op)
{
    switch (op) {
    case FLOWOP_START:
        flow.End(chara);
        chara->RemoveOverlaysByKey(flow.m_nSerial);
        flow.Start(world);
        flow.m_bBreak = 1;
        break;
    case FLOWOP_END:
        flow.End(chara);
        chara->RemoveOverlaysByKey(flow.m_nSerial);
        flow.m_bBreak = 1;
        break;
    case FLOWOP_PAUSE:
        flow.Pause();
        chara->StopOverlaysByKey(flow.m_nSerial);
        flow.m_bBreak = 1;
        break;
    case FLOWOP_RESUME:
        flow.Resume();
        chara->ResumeOverlaysByKey(flow.m_nSerial);
        break;
    case FLOWOP_DELETE:
        chara->m_bFlowDeleted = 1;
        flow.m_bDeleteRequest = 1;
        flow.m_bBreak = 1;
        break;
    case FLOWOP_STOP:
        flow.Stop(chara);
        chara->RemoveOverlaysByKey(flow.m_nSerial);
        flow.m_bBreak = 1;
        break;
    default: break;
    }
}

}  // namespace

// The shots go into the world's shot list.
void CmdShot(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    if (!FirstPass(world, chara, command)) return;
    const cEdShot* record = ShotRecord(command);
    if (record) FireShot(world, &world.m_ShotList, chara, command, *record);
}

void CmdSummonBlock(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    if (!FirstPass(world, chara, command)) return;
    if (const cEdShot* record = ShotRecord(command)) SummonBlock(world, chara, command, *record);
}

void CmdSummonChara(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    if (!FirstPass(world, chara, command)) return;
    if (const cEdShot* record = ShotRecord(command)) SummonChara(world, chara, command, *record);
}

void CmdSummonItem(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    if (!FirstPass(world, chara, command)) return;
    if (const cEdShot* record = ShotRecord(command)) SummonItem(world, chara, command, *record);
}

// The sword takes its size from the first part of the sword type chosen by the record's motion. A
// motion with no sword type, or no record, adds nothing.
void CmdSword(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    if (!FirstPass(world, chara, command)) return;
    const cEdShot* record = ShotRecord(command);
    if (!record) return;
    const cSwordTypeData* sword = ShotSwordType(world, record->m_cMotion);
    if (!sword) return;
    SHOTPLACE place;
    place.m_nWidth = sword->m_Parts[0].m_nWidth;
    place.m_nHeight = sword->m_Parts[0].m_nHeight;
    place.m_cSize = record->m_cSize;
    cShot* shot = AddShot(world, world.m_ShotList, FLOWCMD_SWORD, chara, *record, place);
    // A sword aims at nobody.
    if (shot) shot->m_lpTarget = nullptr;
}

// Unlike the commands above, this one acts on every pass. The current flow is read once before the
// loop, so the "this" and "others" targets stay fixed even if an operation changes flows during
// it. Each of the character's flows is tested in list order.
void CmdFlowControl(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    const cFlowCommand<FLOWCMD_FLOW_CONTROL> def = command->m_lpCommandData;
    int op = def.Param(FLOWCTLPARAM_OP), target = def.Param(FLOWCTLPARAM_TARGET), id = def.Param(FLOWCTLPARAM_ID);
    const cRunningFlow* current = world.m_lpCurFlow;
    for (cRunningFlow& flow : chara->m_Flows)
        if (IsTarget(flow, current, target, id)) ApplyFlowOp(world, chara, flow, op);
}
