#pragma once
// The executors of the 37 command kinds of a flow and their set-up functions,
// dispatched by kind through FlowCmdExecTable and FlowCmdInitTable
// (stage/objects/command_tables.h, filled in by flow_commands.cpp here).
#include "records/command_data.h"
#include "stage/objects/play_outcome.h"

class cChara;
class cRunningCommand;
struct cGameData;
class cStageWorld;

// The shared empty function (kinds 0 and 1: only the wait's length counts).
void EmptyHandler(cStageWorld& world, cChara* chara, cRunningCommand* command);

// Movement commands (kinds 2..10).
void CmdLinearMove(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdGroundTurnMove(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdCircleMove(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdChargeMove(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdHomingMove(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdAvoidOffscreenMove(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdCancelMove(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdTurn(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdJump(cStageWorld& world, cChara* chara, cRunningCommand* command);
void InitLinearMove(const cGameData& data, cRunningCommand* command, cChara* chara, int facing);
void InitMoveTiming(const cGameData& data, cRunningCommand* command, cChara* chara, int facing);
void InitCircleMove(const cGameData& data, cRunningCommand* command, cChara* chara, int facing);
void InitChargeMove(const cGameData& data, cRunningCommand* command, cChara* chara, int facing);
void InitHomingMove(const cGameData& data, cRunningCommand* command, cChara* chara, int facing);
void InitJump(const cGameData& data, cRunningCommand* command, cChara* chara, int facing);

// Shot, sword, summon and flow-control commands (kinds 11..16).
void CmdShot(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdSword(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdSummonBlock(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdSummonChara(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdSummonItem(cStageWorld& world, cChara* chara, cRunningCommand* command);
void CmdFlowControl(cStageWorld& world, cChara* chara, cRunningCommand* command);

// Kinds 17..36 take the command definition, so that an item's command list
// can run them on the player too; the table reaches them through one-line
// adapters. Each takes it as its own kind (cFlowCommand), whose parameter
// names alone it reads. Each returns 0, but the stage clear, which returns the stage
// request OUTCOME_CLEAR. The message command also gets the flow's (or the item
// list's) after-key-message flag.
PlayOutcome CmdStageClear(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_STAGE_CLEAR> def);
int CmdGameWait(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_GAME_WAIT> def);
int CmdMessage(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_MESSAGE> def, int afterKeyMessage);
int CmdWarp(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_WARP> def);
int CmdSetTarget(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_SET_TARGET> def);
int CmdStatusOp(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_STATUS_OP> def);
int CmdStatusOp2(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_STATUS_OP2> def);
int CmdGetItem(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_GET_ITEM> def);
int CmdChangeGraphic(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_CHANGE_GRAPHIC> def);
int CmdChangeAnimSet(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_CHANGE_ANIMSET> def);
int CmdPlayAnim(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_PLAY_ANIM> def);
int CmdPlayEffect(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_PLAY_EFFECT> def);
int CmdCharaEffect(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_CHARA_EFFECT> def);
int CmdScreenEffect(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_SCREEN_EFFECT> def);
int CmdShowPicture(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_SHOW_PICTURE> def);
int CmdScreenColor(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_SCREEN_COLOR> def);
int CmdChangeBg(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_CHANGE_BG> def);
int CmdPlaySe(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_PLAY_SE> def);
int CmdPlayBgm(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_PLAY_BGM> def);
int CmdRunCode(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_RUN_CODE> def);
