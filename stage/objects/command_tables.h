#pragma once
// The tables the characters run their commands through, by kind: a flow's
// commands (set up when the flow list is built, run on each pass) and an
// item's command list. The flows and the item lists are the characters' own
// (this folder); the commands act on the whole stage, its hits and its block
// map, so they sit above them (stage/script/), where these tables are filled
// in: stage/script/flow_commands.cpp and item_commands.cpp.
#include "records/command_labels.h"
#include "stage/objects/play_outcome.h"

class cChara;
class cCommandData;
class cRunningCommand;
struct cGameData;
class cStageWorld;

// A flow's command runs with the character and its running command.
using FlowCmdExec = void (*)(cStageWorld& world, cChara* chara, cRunningCommand* command);
// Set-up of a command when its character's flow list is built.
using FlowCmdInit = void (*)(const cGameData& data, cRunningCommand* command, cChara* chara, int facing);
// Runs one item command on a character: none goes on with the list, a clear
// stops it.
using ItemCmdExec = PlayOutcome (*)(cStageWorld& world, cChara* chara, const cCommandData* command);

extern const FlowCmdExec FlowCmdExecTable[FLOWCMD_COUNT];
// Null for a kind that needs no set-up.
extern const FlowCmdInit FlowCmdInitTable[FLOWCMD_COUNT];
extern const ItemCmdExec ItemCmdExecTable[ITEMCMD_COUNT];
