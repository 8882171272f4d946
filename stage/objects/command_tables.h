#pragma once
// The tables the characters run their commands through, by kind: a flow's
// commands (set up when the flow list is built, run on each pass) and an
// item's command list. The flows and the item lists are the characters' own
// (this folder); the commands act on the whole stage, its hits and its block
// map, so they sit above them (stage/script/), where these tables are filled
// in: stage/script/flow_commands.cpp and item_commands.cpp.
#include <array>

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

// One row for each kind, checked whole where they are filled in: a kind
// added without its row does not build.
extern const std::array<FlowCmdExec, FLOWCMD_COUNT> FlowCmdExecTable;
// Null for a kind that needs no set-up.
extern const std::array<FlowCmdInit, FLOWCMD_COUNT> FlowCmdInitTable;
extern const std::array<ItemCmdExec, ITEMCMD_COUNT> ItemCmdExecTable;
