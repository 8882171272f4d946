/*
 * Builds a windowless stage-play screen for tests and the helpers that put objects into it and
 * step them. The StageHarness constructor first records the globals it will change in a
 * ProgramState, which puts them back when the harness goes. It then writes the stage settings into
 * GameData, lays out both scroll axes and a block map padded by a ten-cell margin, and prepares
 * the effect tables. Run, StepShots and FlowHarness::Frame repeat GameData.StageData.m_nSubSteps
 * sub-steps per frame. FlowHarness stacks a HarnessScene on its own StageHarness, borrowing that
 * screen and host.
 */
#include "tests/stage/stage_harness.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/command_labels.h"
#include "records/condition_data.h"
#include "records/flow_data.h"
#include "records/flow_labels.h"
#include "stage/objects/chara.h"
#include "stage/objects/effect.h"
#include "stage/objects/key_input.h"
#include "stage/objects/npc.h"
#include "stage/objects/play_links.h"
#include "stage/objects/riding.h"
#include "stage/objects/player.h"
#include "stage/objects/running_command.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_object.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/evaluator.h"

namespace {

// Cells of padding on every side of the stage proper; StageHarness::CellPixel in the header writes
// the same 10, so the two must change together.
constexpr int MARGIN = 10;

// The smallest power of two above n, and its log2.
int PitchAbove(int n, int& shift)
{
    shift = 0;
    while ((1 << shift) <= n) ++shift;
    return 1 << shift;
}

// Rebuilds the axis from a blank value; pitch and shift stay zero here and the constructor sets
// them afterwards.
void SetAxis(cScrollAxis& axis, int index, int cells, int viewSize, int objectLimit)
{
    axis = cScrollAxis{};
    axis.m_nAxis = index;
    axis.m_nViewSize = viewSize;
    axis.m_nMargin = MARGIN;
    // The stage proper starts after the margin: 10 * 32 = 320 pixels.
    axis.m_nBase = MARGIN * 32;
    // For 40 cells this is (40 + 10) * 32 = 1600; the clamp turns a negative sum into 0.
    axis.m_nDefaultUpper = std::max(0, (cells + MARGIN) * 32);
    axis.m_nLower = axis.m_nBase;
    axis.m_nUpper = axis.m_nDefaultUpper;
    // Both axes store their limit in m_nScrollLimitX, the object extent plus one 640-pixel screen
    // width.
    axis.m_nScrollLimitX = objectLimit + 640;
    axis.m_nLimitCells = cells + 2 * MARGIN;
}

// A default block with only its collision kind set, narrowed to int8_t.
cBlockData BlockOfKind(int collision)
{
    cBlockData block;
    block.m_cCollision = static_cast<int8_t>(collision);
    return block;
}

// The harness's own block map: every cell empty but those the picture marks.
void BuildHarnessBlockMap(cBlockMap& map, const HarnessStage& stage, const cScrollAxis& x, const cScrollAxis& y)
{
    // One slot per cell of the padded map, x pitch times y pitch; only the cells marked below get
    // a record of their own through Own.
    map.Assign(static_cast<size_t>(x.m_nPitch) * y.m_nPitch);
    for (int row = 0; row < static_cast<int>(stage.Blocks.size()); ++row)
        for (int column = 0; column < static_cast<int>(stage.Blocks[row].size()); ++column) {
            char c = stage.Blocks[row][column];
            // Only '#' and '!' place a block; any other character, and any cell past a short row,
            // stays empty.
            if (c != '#' && c != '!') continue;
            // The row stride is 1 << shift, the x pitch. For column 0, row 0 and shift 6, this is
            // 10 + (10 << 6) = 650. Columns wider than the stage are not clipped and run into the
            // next row's margin.
            size_t index = (column + MARGIN) + (static_cast<size_t>(row + MARGIN) << x.m_nShift);
            map.Own(index) = BlockOfKind(c == '#' ? BLOCK_SOLID : BLOCK_DEADLY);
        }
}

}  // namespace

StageHarness::StageHarness(const HarnessStage& stage)
{
    // Each global is kept before its first write, so the ProgramState restores it. m_State is
    // declared before the scene, so it is destroyed after the scene.
    m_State.Keep(GameData.StageData);
    m_State.Keep(GameData.DataBase);
    m_State.Keep(GameData.FrameTables.EffectFrameTable);
    // The play counts into the progress (score, lives, common variables).
    m_State.Keep(GameData.GameProgress);
    m_lpScene = std::make_unique<cStageScene>(GameData, m_Host);
    m_lpScene->m_CharaLayers.assign(8, {});
    m_lpScene->m_ShotLayers.assign(8, {});
    m_lpScene->m_StageVars.assign(256, 0);
    m_lpScene->m_ActiveGroups.assign(60, 0);
    // Clears whatever an earlier test left before the test's own settings are written.
    GameData.StageData.Reset();
    GameData.StageData.m_nWidth = stage.nWidth;
    GameData.StageData.m_nHeight = stage.nHeight;
    GameData.StageData.m_dGravity = stage.dGravity;
    GameData.StageData.m_nObjectLimitX = stage.nObjectLimitX;
    GameData.StageData.m_nObjectLimitY = stage.nObjectLimitY;
    GameData.StageData.SetHitCheckLevel(stage.nHitCheckLevel);

    cScrollAxis& x = m_lpScene->m_ScrollX;
    cScrollAxis& y = m_lpScene->m_ScrollY;
    SetAxis(x, 0, stage.nWidth, 640, stage.nObjectLimitX);
    SetAxis(y, 1, stage.nHeight, 480, stage.nObjectLimitY);
    // The strict "above" leaves room for both margins: width 40 gives 59, so the pitch is 64 with
    // shift 6. Width 13 gives 32, so the pitch is 64.
    x.m_nPitch = PitchAbove(stage.nWidth + 19, x.m_nShift);
    // Rows need no power-of-two stride, so the y pitch is exact: height 30 gives 50.
    y.m_nPitch = stage.nHeight + 2 * MARGIN;
    // The view opens at the top-left of the stage proper, 320 pixels in on each axis.
    SetView(x.m_nBase, y.m_nBase);
    // Must follow the pitch and shift assignments, which the map's size and indexing read.
    BuildHarnessBlockMap(m_lpScene->m_BlockMap, stage, x, y);
    PrepareEffectTables(*m_lpScene);
}

void PrepareEffectTables(cStageWorld& world)
{
    // As start-up leaves them: every database list holds at least its entry
    // 0, and the effect runs and frames are built from the lists.
    if (GameData.DataBase.m_Effect.empty()) GameData.DataBase.m_Effect.resize(1);
    if (GameData.DataBase.m_CharaEffect.empty()) GameData.DataBase.m_CharaEffect.resize(1);
    if (GameData.DataBase.m_ScrEffect.empty()) GameData.DataBase.m_ScrEffect.resize(1);
    // Runs only while either template list is still empty, so templates built earlier, for example
    // by SetEffectEntries, are kept.
    if (world.m_CharaEffectTemplates.empty() || world.m_ScrEffectTemplates.empty()) {
        GameData.DataBase.CopyReversedEffectLists();
        world.BuildEffectTemplates();
    }
    if (GameData.FrameTables.EffectFrameTable.empty()) BuildEffectFrameTable(GameData.FrameTables.EffectFrameTable);
}

void SetEffectEntries(cStageWorld& world, int charaKind, const std::array<int, 5>& chara, int scrKind,
                      const std::array<int, 5>& scr)
{
    // Resizing to 2 drops any entries past 1 and keeps entry 0, or default-constructs it when the
    // list was empty.
    GameData.DataBase.m_CharaEffect.resize(2);
    GameData.DataBase.m_CharaEffect[1].m_nKind = charaKind;
    std::copy(chara.begin(), chara.end(), GameData.DataBase.m_CharaEffect[1].m_Param);
    GameData.DataBase.m_ScrEffect.resize(2);
    GameData.DataBase.m_ScrEffect[1].m_nKind = scrKind;
    std::copy(scr.begin(), scr.end(), GameData.DataBase.m_ScrEffect[1].m_Param);
    // Rebuilds the templates so the world sees the new entry 1 at once.
    world.BuildEffectTemplates();
}

StageHarness::~StageHarness()
{
    // Shots leave the characters they aim at before these go.
    m_lpScene.reset();
}

cScrollAxis& StageHarness::AxisX() { return m_lpScene->m_ScrollX; }
cScrollAxis& StageHarness::AxisY() { return m_lpScene->m_ScrollY; }

void StageHarness::SetView(double x, double y)
{
    m_lpScene->m_ScrollX.m_dPos = x;
    m_lpScene->m_ScrollY.m_dPos = y;
}

// Records each frame's state after its last sub-step. CharaSubStep's result is ignored, so a dead
// player keeps being stepped. Zero or negative frames give an empty vector.
std::vector<FrameState> StageHarness::Run(cChara& chara, int frames)
{
    std::vector<FrameState> states;
    for (int f = 0; f < frames; ++f) {
        for (int s = 1; s <= GameData.StageData.m_nSubSteps; ++s) CharaSubStep(Scene(), chara, s);
        states.push_back({chara.m_dLeft, chara.m_dTop, chara.m_dVx, chara.m_dVy});
    }
    return states;
}

int StageHarness::StepShots(int frames)
{
    cStageScene& scene = Scene();
    for (int f = 0; f < frames; ++f)
        for (int s = 1; s <= GameData.StageData.m_nSubSteps; ++s) {
            // Sets the sub-step number before the condition refresh and the shot step, which both
            // run within it.
            scene.m_nSubStep = s;
            scene.UpdateShotConditions();
            scene.StepShots(s);
        }
    return static_cast<int>(scene.m_ShotList.size());
}

cRunningFlow& StageHarness::GiveCommand(cStageWorld& world, cChara& chara, const cRunningCommand& command)
{
    cRunningFlow& flow = chara.m_Flows.emplace_back();
    // The flow's index is its position among the character's flows.
    flow.m_nIndex = static_cast<int>(chara.m_Flows.size()) - 1;
    flow.m_Commands.assign(1, command);
    // The current character is set only while Start runs, then cleared.
    world.m_lpCurChara = &chara;
    flow.Start(world);
    world.m_lpCurChara = nullptr;
    return flow;
}

void PlaceObject(cStageWorld& world, cStageObject& object, double left, double top, int w, int h, int motionMode)
{
    // Centres the hit box across the 32-pixel cell and sits it on the cell's bottom. With w = 20
    // and h = 28, the offsets are 6 and 4.
    object.Setup(1, Side::Player, 0, 0, 0, nullptr, 0, (32 - w) / 2, 32 - h, w, h, 32, 32, Facing::Left, motionMode, 0);
    object.SetPosition(left, top);
    // Comes after SetPosition so the screen position matches the new place in the world's view.
    object.UpdateScreenPos(world);
}

// m_Host is declared before m_Scene, so the host exists when the owned scene takes it.
HarnessScene::HarnessScene() : m_Scene(std::make_unique<cStageScene>(GameData, m_Host)) { Empty(); }

// m_Scene stays null here, so Scene() and Host() fall through to the harness's screen and host.
HarnessScene::HarnessScene(StageHarness& stage) : m_lpStage(&stage.Scene()), m_lpStageHost(&stage.Host())
{
    // The characters move in the harness's own screen, its view axes and
    // block map.
    Empty();
}

// When borrowing, this empties the harness's own screen.
void HarnessScene::Empty()
{
    cStageScene& scene = Scene();
    scene.m_Player.clear();
    scene.m_CharaList.clear();
    scene.m_ItemList.clear();
}

cCharaData HarnessCharaDef(int side, int maxHp)
{
    cCharaData def;
    def.m_cControl = static_cast<int8_t>(side);
    def.m_nMaxHp = maxHp;
    def.m_nMaxSp = 0;
    def.m_cFlying = 0;
    def.m_cSize = 1;
    def.m_sStop = 0;
    return def;
}

int CharaSubStep(cStageScene& scene, cChara& c, int subStep)
{
    scene.m_nSubStep = subStep;
    // Anything that is not a cPlayer must be a cNpc; otherwise the reference dynamic_cast below
    // throws std::bad_cast.
    auto* player = dynamic_cast<cPlayer*>(&c);
    if (player)
        cStageScene::BeginPlayerSubStep(*player);
    else
        cStageScene::BeginCharaSubStep(c);
    // The always-flows fire after the sub-step's start and before the flow loop, and the move
    // comes last.
    c.FireTrigger(scene, TRIGGER_ALWAYS);
    c.RunFlows(scene, 0);
    if (player) return scene.MovePlayer(*player) ? 1 : 0;
    return scene.MoveCharacter(dynamic_cast<cNpc&>(c));
}

cNpc& HarnessNpc(cStageWorld& world, const cCharaData& def, double left, double top)
{
    std::list<cNpc>& charas = world.m_CharaList;
    cNpc& npc = charas.emplace_back();
    // The serial passed is the list size after adding, so the first character gets 1 and the next
    // gets 2.
    npc.Setup(world, static_cast<int>(charas.size()), def, nullptr, left, top, 0);
    npc.SetPosition(left, top);
    return npc;
}

cNpc& HarnessBlockChara(cStageWorld& world, double left, double top)
{
    cCharaData def = HarnessCharaDef(1, 10);
    def.m_bFullCellBoxes = 1;
    cNpc& block = HarnessNpc(world, def, left, top);
    block.m_bActive = 1;
    return block;
}

bool HarnessBoard(cStageWorld& world, cChara& rider, cNpc& carrier)
{
    const bool boarded = LandOnBlockChara(world, rider, carrier, rider.m_dTop);
    // Runs after the landing, so triggers fired by the boarding itself do not count as a later
    // step's.
    carrier.ResetFlowMarks();
    return boarded;
}

// -- flows --

namespace {

HarnessStage StageOfLevel(int hitCheckLevel)
{
    HarnessStage stage;
    stage.nHitCheckLevel = hitCheckLevel;
    return stage;
}

// One command's progress at a moment: its counter and done flag.
struct CommandMark {
    int counter, done;
};

std::vector<std::vector<CommandMark>> MarksOf(const cChara& chara)
{
    std::vector<std::vector<CommandMark>> marks;
    for (const cRunningFlow& flow : chara.m_Flows) {
        marks.emplace_back();
        for (const cRunningCommand& c : flow.m_Commands) marks.back().push_back({c.m_nCounter, c.m_bDone});
    }
    return marks;
}

}  // namespace

// m_Scene borrows m_Stage, so m_Stage must be declared, and built, first.
FlowHarness::FlowHarness(int hitCheckLevel) : m_Stage(StageOfLevel(hitCheckLevel)), m_Scene(m_Stage)
{
    for (int32_t* flag : {&GameData.SystemData.m_bFlowRefire, &GameData.SystemData.m_bKeyOverlap,
                          &GameData.SystemData.m_bKeepNegativeTime})
        m_State.Keep(*flag);
    Scene().m_StageVars.assign(STAGE_VAR_COUNT, 0);
    m_Scene.Host().onKeyInput = cHarnessHost::KeyHistories({&m_Input});
    std::vector<cPlayer>& players = Scene().m_Player;
    // Replaces any players with one default player 1 that reads m_Input.
    players.assign(1, cPlayer{});
    players[P1].m_Def.m_cControl = CHARA_PLAYER;
    players[P1].m_Def.m_cPlayerNo = 0;
}

void FlowHarness::Frame(int directionBits, int buttonBits)
{
    // Incremented first, so the first frame is numbered 1.
    ++m_nFrame;
    m_Input.AddRunFrame(directionBits, buttonBits);
    // Firing marks are reset once per frame, not once per sub-step.
    for (cChara* chara : m_Charas) chara->ResetFlowMarks();
    for (int s = 1; s <= GameData.StageData.m_nSubSteps; ++s) {
        Scene().m_nSubStep = s;
        for (size_t n = 0; n < m_Charas.size(); ++n) {
            cChara& chara = *m_Charas[n];
            chara.FireTrigger(Scene(), TRIGGER_ALWAYS);
            auto before = MarksOf(chara);
            int stopped = chara.StepFlowPass(Scene(), 0);
            auto after = MarksOf(chara);
            // Only flows and commands present both before and after the pass are compared, so ones
            // added or removed during the pass are never logged.
            for (size_t f = 0; f < before.size() && f < after.size(); ++f)
                for (size_t c = 0; c < before[f].size() && c < after[f].size(); ++c) {
                    bool finished = !before[f][c].done && after[f][c].done;
                    // A command is logged when its done flag turns on or its counter moves.
                    if (finished || before[f][c].counter != after[f][c].counter)
                        m_Ran.push_back({m_nFrame, s, static_cast<int>(n), static_cast<int>(f), static_cast<int>(c),
                                         finished ? 1 : 0});
                }
            // A nonzero result from the pass skips the tidy for this character in this sub-step.
            if (!stopped) chara.TidyFlows(Scene());
        }
    }
}

void FlowHarness::StartFlow(cStageWorld& world, cChara& chara, int flow)
{
    world.m_lpCurChara = &chara;
    // at() throws std::out_of_range for a flow index outside the character's flows.
    chara.m_Flows.at(flow).Start(world);
    world.m_lpCurChara = nullptr;
    // Clears every current pointer the flow start may have set, not just the character.
    world.m_lpCurFlow = nullptr;
    world.m_lpCurCommand = nullptr;
}

cCommandData FlowCommand(int kind, int tenths, bool noWait)
{
    cCommandData c;
    c.m_cKind = static_cast<int8_t>(kind);
    // Tenths are narrowed to int16_t, so values past 32767 wrap.
    c.m_sTime = static_cast<int16_t>(tenths);
    c.m_bNoWait = noWait ? 1 : 0;
    return c;
}

cFlowData Flow(int trigger, std::vector<cCommandData> commands, int letter)
{
    cFlowData f;
    f.m_cTrigger = static_cast<int8_t>(trigger);
    // The letter is stored in the flow's flag byte.
    f.m_cFlag = static_cast<uint8_t>(letter);
    f.m_Commands = std::move(commands);
    return f;
}

cCommandData SetStageVar(int index, int value)
{
    cCommandData c = FlowCommand(FLOWCMD_STATUS_OP, 0, true);
    // A variable, of the stage, [index], set from a constant.
    c.m_Params = {1, 1, index, 0, 0, 0, 0, value};
    // Pads the parameters to 18 with zeros after the eight given values.
    c.m_Params.resize(18, 0);
    return c;
}

cConditionData StageVarIs(int index, int value, int op)
{
    cConditionData c;
    c.m_cKind = CONDITION_STAGE_VAR;
    c.m_sIndex = static_cast<int16_t>(index);
    c.m_nValue = value;
    c.m_cOperator = static_cast<int8_t>(op);
    return c;
}
