// The status commands on variables, characters and the system: clamps,
// percentages, defeat of another character, unlimited lives and the state
// options; the hero's sight changed by its flows.
#include <gtest/gtest.h>

#include <vector>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "records/command_data.h"
#include "records/flow_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/play_links.h"
#include "stage/objects/player.h"
#include "stage/objects/random.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/status_access.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/flow_commands.h"
#include "stage/script/status_ops.h"
#include "tests/stage/recording_painter.h"
#include "tests/stage/stage_harness.h"

namespace {

cCommandData Op(std::vector<int32_t> params)
{
    cCommandData def;
    def.m_cKind = FLOWCMD_STATUS_OP;
    params.resize(18, 0);
    def.m_Params = params;
    return def;
}

// Parameters: target kind, scope, index, subject, status, operation, source, constant.
cCommandData VarOp(int scope, int index, int op, int value) { return Op({1, scope, index, 0, 0, op, 0, value}); }
cCommandData CharaOp(int subject, int status, int op, int value)
{
    return Op({0, 0, 0, subject, status, op, 0, value});
}

class StatusCommands : public ::testing::Test {
protected:
    StatusCommands() : harness(HarnessStage{})
    {
        GameData.GameProgress.m_CommonVars.assign(256, 0);
        GameData.GameProgress.m_nLives = 3;
        self.m_Def.m_nMaxHp = 100;
        self.m_nHp = 100;
        other.m_Def.m_nMaxHp = 50;
        other.m_nHp = 50;
        other.m_nSide = Side::Computer;
        self.m_lpTarget = &other;
    }
    StageHarness harness;
    cChara self, other;
};

TEST_F(StatusCommands, VariablesClampAndIgnoreMissingIndexes)
{
    GameData.GameProgress.m_CommonVars[7] = 999998;
    cCommandData add = VarOp(0, 7, 1, 5);
    CmdStatusOp(harness.Scene(), &self, &add);
    EXPECT_EQ(GameData.GameProgress.m_CommonVars[7], 999999);
    harness.Scene().m_StageVars[2] = 500000;
    cCommandData mul = VarOp(1, 2, 3, 3);
    CmdStatusOp(harness.Scene(), &self, &mul);
    EXPECT_EQ(harness.Scene().m_StageVars[2], 999999);
    cCommandData lost = VarOp(1, 256, 0, 5);
    CmdStatusOp(harness.Scene(), &self, &lost);  // no stage variable 256: nothing written
    cCommandData percent = VarOp(1, 2, 1, 10);
    percent.m_Params[14] = 1;  // 10 % of the present value
    harness.Scene().m_StageVars[2] = 200;
    CmdStatusOp(harness.Scene(), &self, &percent);
    EXPECT_EQ(harness.Scene().m_StageVars[2], 220);
}

TEST_F(StatusCommands, RandomOperandsInEitherOrderDrawOnce)
{
    for (auto bounds : {std::pair{9, 3}, std::pair{4, 3}, std::pair{3, 3}}) {
        cCommandData set = VarOp(0, 1, 0, 0);
        set.m_Params[6] = 1;
        set.m_Params[8] = bounds.first;
        set.m_Params[9] = bounds.second;
        harness.Scene().m_Random.Seed(11);
        CmdStatusOp(harness.Scene(), &self, &set);
        int next = harness.Scene().m_Random.Draw();
        cGameRandom fresh;
        fresh.Seed(11);
        fresh.Draw();
        EXPECT_EQ(fresh.Draw(), next);
        int v = GameData.GameProgress.m_CommonVars[1];
        EXPECT_GE(v, std::min(bounds.first, bounds.second));
        EXPECT_LE(v, std::max(bounds.first, bounds.second));
    }
}

TEST_F(StatusCommands, CharacterStatusesAndTheirSideEffects)
{
    // The target's HP to 0 (forced, with its gauge): another character down.
    cCommandData kill = CharaOp(1, 1, 0, 0);
    kill.m_Params[16] = 1;
    CmdStatusOp(harness.Scene(), &self, &kill);
    EXPECT_EQ(other.m_nHp, 0);
    EXPECT_EQ(harness.Scene().m_bStatusChanged, 1);

    // HP as a percentage of the maximum; the maximum lowered below HP.
    self.m_nHp = 10;
    cCommandData half = CharaOp(0, 1, 0, 50);
    half.m_Params[15] = 1;
    CmdStatusOp(harness.Scene(), &self, &half);
    EXPECT_EQ(self.m_nHp, 50);
    cCommandData lower = CharaOp(0, 3, 0, 30);
    CmdStatusOp(harness.Scene(), &self, &lower);
    EXPECT_EQ(self.m_Def.m_nMaxHp, 30);
    EXPECT_EQ(self.m_nHp, 30);

    // Byte statuses at their width, clamped; invincible characters can be spared.
    cCommandData impact = CharaOp(0, 10, 1, 30);
    CmdStatusOp(harness.Scene(), &self, &impact);
    EXPECT_EQ(self.m_Def.m_cImpact, 20);
    other.m_Def.m_cInvincible = 1;
    cCommandData spare = CharaOp(1, 11, 0, 9);
    spare.m_Params[17] = 1;
    CmdStatusOp(harness.Scene(), &self, &spare);
    EXPECT_EQ(other.m_Def.m_nDefence, 0);
    // The stopping ease brings the friction step along.
    cCommandData stop = CharaOp(0, 13, 0, 100);
    CmdStatusOp(harness.Scene(), &self, &stop);
    EXPECT_DOUBLE_EQ(self.m_dFriction, 100 * 0.01 / GameData.StageData.m_dSubStepsSquared);
    // No target: nothing.
    self.m_lpTarget = nullptr;
    cCommandData none = CharaOp(1, 11, 0, 9);
    CmdStatusOp(harness.Scene(), &self, &none);
}

TEST_F(StatusCommands, SystemStatuses)
{
    GameData.GameProgress.m_nLives = INFINITE_LIVES;
    cCommandData lives = CharaOp(2, 4, 2, 1);
    CmdStatusOp(harness.Scene(), &self, &lives);
    EXPECT_EQ(GameData.GameProgress.m_nLives, INFINITE_LIVES);
    GameData.GameProgress.m_nLives = 3;
    cCommandData more = CharaOp(2, 4, 1, 500);
    CmdStatusOp(harness.Scene(), &self, &more);
    EXPECT_EQ(GameData.GameProgress.m_nLives, 99);

    harness.Scene().m_ScrollX.m_bAutoScroll = 1;
    cCommandData speed = CharaOp(2, 1, 0, 900);
    CmdStatusOp(harness.Scene(), &self, &speed);
    EXPECT_EQ(GameData.StageData.m_nAutoScrollSpeedX, 480);
    EXPECT_DOUBLE_EQ(harness.Scene().m_ScrollX.m_dAutoSpeed, 48.0 / GameData.StageData.m_dSpeedScale);
}

TEST_F(StatusCommands, StateOptions)
{
    auto op2 = [](int subject, int state, int value) {
        cCommandData def;
        def.m_cKind = FLOWCMD_STATUS_OP2;
        def.m_Params = {subject, state, value};
        return def;
    };
    // "消滅": the computer's side vanishes, the player's side is brought down.
    cCommandData vanish = op2(1, 0, 0);
    CmdStatusOp2(harness.Scene(), &self, &vanish);
    EXPECT_EQ(other.m_bVanish, 1);
    EXPECT_EQ(other.m_nHp, 50);
    EXPECT_EQ(harness.Scene().m_bStatusChanged, 1);
    cCommandData down = op2(0, 0, 0);
    CmdStatusOp2(harness.Scene(), &self, &down);
    EXPECT_EQ(self.m_nHp, 0);

    // Size factors outside 1..10 are held at the nearest.
    PlaceObject(harness.Scene(), other, 800, 500, 20, 28, 1);
    other.m_Def.m_cSize = 1;
    cCommandData grow = op2(1, 5, 3);
    CmdStatusOp2(harness.Scene(), &self, &grow);
    EXPECT_EQ(other.m_Def.m_cSize, 3);
    EXPECT_EQ(other.m_nHitW, 60);
    cCommandData shrink = op2(1, 5, 0);
    CmdStatusOp2(harness.Scene(), &self, &shrink);
    EXPECT_EQ(other.m_Def.m_cSize, 1);
    EXPECT_EQ(other.m_nHitW, 20);

    cCommandData sync = op2(0, 6, 1);
    CmdStatusOp2(harness.Scene(), &self, &sync);
    EXPECT_EQ(self.m_bScrollSync, 1);
    EXPECT_EQ(self.m_Def.m_bAutoScrollSync, 1);

    GameData.StageData.m_nAutoScrollSpeedY = 10;
    cCommandData scroll = op2(2, 1, 1);
    CmdStatusOp2(harness.Scene(), &self, &scroll);
    EXPECT_EQ(GameData.StageData.m_bAutoScrollY, 1);
    EXPECT_EQ(harness.Scene().m_ScrollY.m_bAutoScroll, 1);
    EXPECT_DOUBLE_EQ(harness.Scene().m_ScrollY.m_dAutoSpeed, 1.0 / GameData.StageData.m_dSpeedScale);
}

// The hero's sight changed by its flows, by a status command and by the code
// command alike: each change has the play screen's painter make the sight
// mask anew at the new size at once, not at the next stage's start. A
// computer-side character has no sight to change.
TEST(StatusCommandsInFlows, ChangingTheHerosSightRemakesItsMask)
{
    FlowHarness h;
    RecordingPainter painter;
    h.Host().onPainter = [&painter] { return &painter; };
    cPlayer& hero = h.Scene().m_Player[P1];
    cCommandData code = FlowCommand(FLOWCMD_RUN_CODE, 0);
    code.m_sText = "my.sight = 3";
    cFlowData flow;
    flow.m_cTrigger = TRIGGER_NONE;
    flow.m_Commands = {CharaOp(SUBJECT_SELF, CSTATUS_SIGHT, STATUSOP_SET, 5),
                       CharaOp(SUBJECT_SELF, CSTATUS_SIGHT, STATUSOP_ADD, 2), code};
    hero.m_Def.m_Flows = {flow};
    hero.InsertFlows(GameData, hero.m_Def.m_Flows, Facing::Left, 0, 0);
    h.Add(hero);
    cChara foe;
    foe.m_nSide = Side::Computer;
    foe.m_Def.m_Flows = {flow};
    foe.m_Def.m_Flows[0].m_Commands.resize(2);
    foe.InsertFlows(GameData, foe.m_Def.m_Flows, Facing::Left, 0, 0);
    h.Add(foe);
    FlowHarness::StartFlow(h.Scene(), hero, 0);
    FlowHarness::StartFlow(h.Scene(), foe, 0);
    for (int frame = 0; frame < 4; ++frame) h.Frame();
    EXPECT_EQ(hero.m_nSightDots, 48);
    EXPECT_EQ(painter.Log, (std::vector<std::string>{"work surfaces 80", "work surfaces 112", "work surfaces 48"}));
    EXPECT_EQ(foe.m_Def.m_cSightRange, 0);
    EXPECT_EQ(foe.m_nSightDots, 0);
}

}  // namespace
