// The table of an item's command list (stage/objects/command_tables.h): the
// change of flows, and the flow commands that take their definition, each
// through an adapter that says whether the list goes on; one row for each
// kind, each naming its kind (base/kind_table.h).
#include "base/kind_table.h"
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
// Every message after the first of one item waits for the one before.
PlayOutcome ItemMessage(cStageWorld& w, cChara* c, const cCommandData* d)
{
    CmdMessage(w, c, d, w.m_bItemAfterMessage);
    w.m_bItemAfterMessage = 1;
    return OUTCOME_NONE;
}

// The item kind whose body, a flow command's, takes its command as that
// flow kind.
template <class Body>
struct ItemBodyKind;
template <int KIND>
struct ItemBodyKind<int (*)(cStageWorld&, cChara*, cFlowCommand<KIND>)> {
    static constexpr int VALUE = KIND - ITEMCMD_TO_FLOWCMD;
};

// A flow command's body run as an item command: the list goes on. Its row
// stands in the item kind's place of its body's kind, or the table does not
// build.
template <auto BODY>
PlayOutcome Shared(cStageWorld& w, cChara* c, const cCommandData* d)
{
    BODY(w, c, d);
    return OUTCOME_NONE;
}
template <auto BODY>
constexpr KINDROW<ItemCmdExec> SHARED_ROW = {ItemBodyKind<decltype(BODY)>::VALUE, Shared<BODY>};

}  // namespace

constexpr std::array<ItemCmdExec, ITEMCMD_COUNT> ItemCmdExecTable = KindTable<ItemCmdExec, ITEMCMD_COUNT>({
    {ITEMCMD_NONE, ItemNothing},
    {ITEMCMD_CHANGE_FLOW, ItemChangeFlow},
    {ITEMCMD_FIRST_SHARED, ItemStageClear},  // FLOWCMD_STAGE_CLEAR
    SHARED_ROW<CmdGameWait>,
    {FLOWCMD_MESSAGE - int{ITEMCMD_TO_FLOWCMD}, ItemMessage},
    SHARED_ROW<CmdWarp>,
    SHARED_ROW<CmdSetTarget>,
    SHARED_ROW<CmdStatusOp>,
    SHARED_ROW<CmdStatusOp2>,
    SHARED_ROW<CmdGetItem>,
    SHARED_ROW<CmdChangeGraphic>,
    SHARED_ROW<CmdChangeAnimSet>,
    SHARED_ROW<CmdPlayAnim>,
    SHARED_ROW<CmdPlayEffect>,
    SHARED_ROW<CmdCharaEffect>,
    SHARED_ROW<CmdScreenEffect>,
    SHARED_ROW<CmdShowPicture>,
    SHARED_ROW<CmdScreenColor>,
    SHARED_ROW<CmdChangeBg>,
    SHARED_ROW<CmdPlaySe>,
    SHARED_ROW<CmdPlayBgm>,
    SHARED_ROW<CmdRunCode>,
});
