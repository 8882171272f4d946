// The table of an item's command list (stage/objects/command_tables.h): the
// change of flows, and the flow commands that take their definition, each
// through an adapter that says whether the list goes on.
#include "records/command_data.h"
#include "stage/objects/command_tables.h"
#include "stage/objects/flow_list.h"
#include "stage/objects/stage_world.h"
#include "stage/script/flow_commands.h"

namespace {

PlayOutcome ItemNothing(cStageWorld&, cChara*, const cCommandData*) { return OUTCOME_NONE; }
PlayOutcome ItemChangeFlow(cStageWorld& w, cChara* c, const cCommandData* d)
{
    ChangeFlowCommand(w, c, d, 0);
    return OUTCOME_NONE;
}
// The stage is cleared: the rest of the list does not run.
PlayOutcome ItemStageClear(cStageWorld& w, cChara* c, const cCommandData* d) { return CmdStageClear(w, c, d); }
// A flow command's body run as an item command: the list goes on.
template <int (*Body)(cStageWorld&, cChara*, const cCommandData*)>
PlayOutcome Shared(cStageWorld& w, cChara* c, const cCommandData* d)
{
    Body(w, c, d);
    return OUTCOME_NONE;
}
// Every message after the first of one item waits for the one before.
PlayOutcome ItemMessage(cStageWorld& w, cChara* c, const cCommandData* d)
{
    CmdMessage(w, c, d, w.m_bItemAfterMessage);
    w.m_bItemAfterMessage = 1;
    return OUTCOME_NONE;
}

}  // namespace

const ItemCmdExec ItemCmdExecTable[ITEMCMD_COUNT] = {
    ItemNothing,
    ItemChangeFlow,
    ItemStageClear,
    Shared<CmdGameWait>,
    ItemMessage,
    Shared<CmdWarp>,
    Shared<CmdSetTarget>,
    Shared<CmdStatusOp>,
    Shared<CmdStatusOp2>,
    Shared<CmdGetItem>,
    Shared<CmdChangeGraphic>,
    Shared<CmdChangeAnimSet>,
    Shared<CmdPlayAnim>,
    Shared<CmdPlayEffect>,
    Shared<CmdCharaEffect>,
    Shared<CmdScreenEffect>,
    Shared<CmdShowPicture>,
    Shared<CmdScreenColor>,
    Shared<CmdChangeBg>,
    Shared<CmdPlaySe>,
    Shared<CmdPlayBgm>,
    Shared<CmdRunCode>,
};
