// The stage-play screen stepped frame by frame through its real states and
// play step, on stages built in memory and on the sample game's stages, with
// the shell's part scripted by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/command_labels.h"
#include "records/condition_data.h"
#include "records/flow_data.h"
#include "records/flow_labels.h"
#include "records/move_data.h"
#include "records/palette_data.h"
#include "records/shot_data.h"
#include "stage/objects/key_input.h"
#include "stage/objects/item.h"
#include "stage/objects/command_tables.h"
#include "stage/objects/npc.h"
#include "stage/objects/player.h"
#include "stage/objects/chara_effects.h"
#include "stage/objects/effect.h"
#include "stage/objects/flow_list.h"
#include "stage/objects/play_links.h"
#include "stage/objects/random.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/status_access.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/shot_fire.h"
#include "stage/script/status_ops.h"
#include "tests/stage/crowd_stage.h"
#include "tests/stage/harness_host.h"
#include "tests/stage/play_data.h"
#include "tests/stage/play_digest.h"
#include "tests/stage/play_snapshot.h"
#include "tests/stage/recording_painter.h"
#include "tests/stage/stage_harness.h"
#include "tests/support/test_dir.h"
#include "tools/sample/definitions.h"
#include "tools/sample/stages.h"
#ifdef _WIN32
#include "files/game_data.h"
#include "gfx/display.h"
#include "gfx/surface_tables.h"
#include "tests/support/box_capture.h"
#include "tests/support/message_sink.h"
#endif

namespace {

// What the scripted shell was given and was asked for.
struct SCRIPT {
    uint16_t wDirection = 0, wButtons = 0;
    int bSpace = 0;
    int bF1 = 0;
    int bImagesFail = 0;
    std::vector<int> Sounds;
    std::vector<int> HandOvers;          // next scene of each hand-over
    std::vector<std::string> Restarts;   // stage files started afresh
    std::vector<int> RestartDirectPlay;  // the direct-play flag of each
    int bRestartFails = 0;
    std::vector<std::pair<uint16_t, uint16_t>> Written;
    std::vector<int> ReplaysSaved;  // the buffer of each replay saved
};
SCRIPT* lpScript = nullptr;

void ScriptShell(cHarnessHost& shell)
{
    shell.onReadInput = [](uint16_t& d, uint16_t& b) {
        d = lpScript->wDirection;
        b = lpScript->wButtons;
    };
    shell.onWriteInput = [](uint16_t d, uint16_t b, int) {
        lpScript->wDirection = d;
        lpScript->wButtons = b;
        lpScript->Written.push_back({d, b});
    };
    shell.onKeyDown = [](int key) {
        return key == STAGEKEY_PAUSE ? lpScript->bSpace : key == STAGEKEY_SAVE_REPLAY ? lpScript->bF1 : 0;
    };
    shell.onSaveReplay = [](int which) { lpScript->ReplaysSaved.push_back(which); };
    shell.onLoadImages = [](int) { return lpScript->bImagesFail ? 0 : 1; };
    shell.onHandOver = [](int nextScene) { lpScript->HandOvers.push_back(nextScene); };
    shell.onStartStageFile = [](const char* path, int directPlay) {
        lpScript->Restarts.push_back(path);
        lpScript->RestartDirectPlay.push_back(directPlay);
        return lpScript->bRestartFails ? 0 : 1;
    };
    shell.onPlaySE = [](int n) { lpScript->Sounds.push_back(n); };
    shell.onNewSeed = cHarnessHost::FixedSeed(12345u);
}

cCharaData Placed(int control, int column, int row)
{
    cCharaData c;
    c.m_cControl = static_cast<int8_t>(control);
    c.m_sCellX = static_cast<int16_t>(column);
    c.m_sCellY = static_cast<int16_t>(row);
    c.m_nMaxHp = 5;
    c.m_nItemLink = -1;
    return c;
}

// The screen, the shell and the globals a play writes, put back at the end.
class StagePlay : public ::testing::Test {
protected:
    StagePlay()
    {
        KeepPlayData(m_State);
        m_State.Keep(GameData.FrameTables);  // a stage's set-up builds them
        lpScript = &m_Script;
        ScriptShell(m_Host);
        m_Host.Modes.nPlayMode = 2;
        m_Host.Modes.nStartKind = 3;
        GameData.CommonPalette.m_Blocks.assign(2, cBlockData());
        GameData.CommonPalette.m_Blocks[0].m_cCollision = BLOCK_PASSABLE;
        GameData.StageData.Reset();
        GameData.StageData.m_nWidth = 20;
        GameData.StageData.m_nHeight = 15;
        GameData.StageData.m_nObjectLimitX = GameData.StageData.m_nObjectLimitY = 2000;
        GameData.StageData.m_nHitCheckLevel = 1;
        GameData.StageData.m_PlacedCharas = {Placed(CHARA_PLAYER, 3, 5)};
        GameData.StageData.m_PlacedCharas[0].m_cFlying = 1;
        GameData.StageData.m_PlacedItems.clear();
        GameData.StageData.m_PlacedBlocks.clear();
        GameData.StageData.m_bStageBanner = GameData.StageData.m_bStartBanner = 0;
        GameData.StageData.m_bTimeLimit = 0;
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        GameData.GameProgress.m_nLives = GameData.GameProgress.m_nStartLives = 3;
        GameData.SystemData.m_bReplay = 1;
        NewScene();
        PrepareEffectTables(*m_Scene);
    }
    ~StagePlay() override
    {
        m_Scene.reset();
        lpScript = nullptr;
    }

    cStageScene& Scene() { return *m_Scene; }
    // A screen of its own, before its Init.
    void NewScene()
    {
        m_Scene = std::make_unique<cStageScene>(GameData, m_Host);
        m_Scene->m_Modes.nNextScene = SCENE_STAGE;
    }
    // Frames of the screen; the states each frame ended in.
    std::vector<int> Frames(int n)
    {
        std::vector<int> states;
        for (int i = 0; i < n; ++i) {
            Scene().Run();
            states.push_back(Scene().m_nState);
        }
        return states;
    }
    // Runs the screen until it plays (at most 400 frames).
    void StartPlaying()
    {
        for (int i = 0; i < 400 && Scene().m_nState != STAGE_PLAY; ++i) Scene().Run();
        ASSERT_EQ(Scene().m_nState, STAGE_PLAY);
        ASSERT_EQ(Scene().m_bHalted, 0);
    }
    // Player 1's keys as the shell records them from the script's, which
    // the flows read; from the next play on.
    void RecordScriptKeys()
    {
        m_Host.onKeyInput = cHarnessHost::KeyHistories({&m_Keys});
        m_Host.onRecordInput = [this] { m_Keys.AddRunFrame(m_Script.wDirection, m_Script.wButtons); };
    }
    int Count(int sound) const
    {
        return static_cast<int>(std::count(m_Script.Sounds.begin(), m_Script.Sounds.end(), sound));
    }
    // The stage with the hero and this one computer character, set up
    // afresh and run until it plays.
    void PlayWithOne(const cCharaData& chara)
    {
        GameData.StageData.m_PlacedCharas.resize(1);
        GameData.StageData.m_PlacedCharas.push_back(chara);
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        Scene().m_nState = -1;
        StartPlaying();
    }

    SCRIPT m_Script;
    cInputRuns m_Keys;
    // The scripted shell; its modes are the shell's hand-over values.
    cHarnessHost m_Host;
    // The game's data a play writes, put back when the test ends.
    ProgramState m_State;

private:
    std::unique_ptr<cStageScene> m_Scene;
};

// -- states --

TEST_F(StagePlay, FadeInGoesToPlayAfterTheBannersThatTheStageShows)
{
    struct {
        int stageBanner, startBanner, startKind, readyFrames;
    } cases[] = {
        {0, 0, 3, 1},    // no banner: one frame of Ready
        {1, 0, 3, 80},   // the stage banner shows 79 frames
        {1, 1, 3, 159},  // then the start banner 79 more
        {1, 1, 4, 80},   // replay playback: only the replay banner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readyFrames);
        GameData.StageData.m_bStageBanner = c.stageBanner;
        GameData.StageData.m_bStartBanner = c.startBanner;
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        m_Host.Modes.nStartKind = c.startKind;
        if (c.startKind == 4) GameData.Replay.RecordFrame(0, 0);
        Scene().m_nState = -1;
        // The first frame fades in; Ready runs readyFrames frames.
        std::vector<int> states = Frames(c.readyFrames + 1);
        EXPECT_EQ(states.front(), STAGE_READY);
        EXPECT_EQ(states[static_cast<size_t>(c.readyFrames) - 1], STAGE_READY);
        EXPECT_EQ(states.back(), STAGE_PLAY);
    }
}

TEST_F(StagePlay, ThePauseKeyOpensTheMenuAndCancelResumesWithTheButtonsHeld)
{
    StartPlaying();
    m_Script.bSpace = 1;
    Frames(1);
    EXPECT_EQ(Scene().m_nState, STAGE_PAUSEMENU);
    EXPECT_EQ(Scene().m_nSavedState, STAGE_PLAY);
    EXPECT_EQ(Count(4), 1);
    m_Script.bSpace = 0;
    Frames(1);
    EXPECT_EQ(Scene().m_nCursor, 1);
    m_Script.wButtons = 2;
    Frames(1);
    EXPECT_EQ(Scene().m_nState, STAGE_PLAY);
    EXPECT_EQ(Scene().m_bHoldButtons, 1);
    // The cancel button still held reads as released until it is let go.
    const int frames = Scene().m_nFrame;
    Frames(1);
    EXPECT_EQ(Scene().m_nFrame, frames + 1);
    EXPECT_EQ(m_Script.wButtons, 0);
    m_Script.wButtons = 0;
    Frames(1);
    EXPECT_EQ(Scene().m_bHoldButtons, 0);
}

// The frame that reaches the goal is not drawn: the clear's first frame
// places the objects where the play left them. A pause pressed on that
// frame holds the screen still, placing nothing, and shows a walking
// character where the clear would have shown it, not where the frame
// before the goal did.
TEST_F(StagePlay, APauseOnTheClearsFirstFrameShowsTheObjectsWhereThePlayLeftThem)
{
    GameData.StageData.m_bAutoClearEnd = 0;
    cCommandData clear = FlowCommand(FLOWCMD_STAGE_CLEAR, 0);
    clear.m_Params = {2};  // no next area
    GameData.StageData.m_PlacedCharas[0].m_Flows = {Flow(TRIGGER_ALWAYS, {FlowCommand(FLOWCMD_WAIT, 5), clear})};
    // A block character: it moves before the hero's flows ask for the clear.
    cCharaData walker = Placed(CHARA_COMPUTER, 8, 5);
    walker.m_cFlying = 1;
    walker.m_cRange = RANGE_EVERYWHERE;
    walker.m_bFullCellBoxes = 1;
    cCommandData walk = FlowCommand(FLOWCMD_LINEAR_MOVE, 100);
    NewEdMove(walk.m_pMove);
    walk.m_pMove->m_cDirection = 3;  // right
    walk.m_pMove->m_sSpeed = 30;
    walker.m_Flows = {Flow(TRIGGER_ALWAYS, {walk})};
    int shown[2] = {};
    for (int pause : {0, 1}) {
        SCOPED_TRACE(pause ? "paused" : "not paused");
        m_Script.bSpace = 0;
        PlayWithOne(walker);
        ASSERT_EQ(Scene().m_CharaList.size(), 1u);
        const cNpc& npc = Scene().m_CharaList.front();
        int before = npc.m_nScreenLeft;
        for (int f = 0; f < 100 && Scene().m_nState == STAGE_PLAY; ++f) {
            before = npc.m_nScreenLeft;
            Frames(1);
        }
        ASSERT_EQ(Scene().m_nState, STAGE_CLEAR);
        m_Script.bSpace = pause;
        Frames(1);
        EXPECT_EQ(Scene().m_nState, pause ? STAGE_PAUSEMENU : STAGE_CLEAR);
        shown[pause] = npc.m_nScreenLeft;
        // It walked on 3 pixels in the frame that reached the goal.
        EXPECT_EQ(shown[pause], before + 3);
    }
    EXPECT_EQ(shown[1], shown[0]);
    m_Script.bSpace = 0;
}

// F1 saves the play's replay so far in every state that waits on the
// player (play, the pause menu, the clear, the retry prompt, game over),
// once a frame; the frame it is served in goes no further.
TEST_F(StagePlay, TheReplayKeySavesInEveryStateThatWaitsOnThePlayer)
{
    GameData.StageData.m_bAutoClearEnd = 0;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    Frames(3);
    for (int state : {STAGE_PLAY, STAGE_PAUSEMENU, STAGE_CLEAR, STAGE_RETRY, STAGE_GAMEOVER}) {
        SCOPED_TRACE(state);
        m_Script.ReplaysSaved.clear();
        m_Script.Sounds.clear();
        Scene().m_nState = state;
        Scene().m_nSubState = 0;
        Scene().m_nSavedState = STAGE_PLAY;
        m_Script.bF1 = 1;
        Frames(1);
        m_Script.bF1 = 0;
        EXPECT_EQ(m_Script.ReplaysSaved, std::vector<int>{0});
        EXPECT_EQ(m_Script.Sounds, std::vector<int>{1});
        EXPECT_EQ(Scene().m_nState, state);
    }
}

// A stage that cannot be set up never plays: the screen only fills and
// waits for a button, then leaves for the title (direct play: the program closes).
TEST_F(StagePlay, AFailedSetUpHaltsUntilThePlayerLeaves)
{
    for (int cause : {0, 1}) {
        SCOPED_TRACE(cause);
        m_Script = SCRIPT();
        if (cause == 0)
            m_Script.bImagesFail = 1;
        else
            GameData.StageData.m_PlacedCharas.clear();
        Scene().m_nState = -1;
        std::vector<int> states = Frames(5);
        EXPECT_EQ(Scene().m_bHalted, 1);
        EXPECT_EQ(states, std::vector<int>(5, STAGE_FADEIN));
        EXPECT_EQ(Scene().m_nFrame, 0);
        EXPECT_TRUE(m_Script.HandOvers.empty());
        m_Script.wButtons = 1;
        Frames(1);
        EXPECT_EQ(m_Script.HandOvers, std::vector<int>{SCENE_TITLE});
        EXPECT_EQ(Scene().m_nState, -1);
        GameData.StageData.m_PlacedCharas = {Placed(CHARA_PLAYER, 3, 5)};
    }
    m_Host.Modes.bDirectPlay = 1;
    m_Script = SCRIPT();
    m_Script.bImagesFail = 1;
    Frames(2);
    m_Script.wButtons = 1;
    Frames(3);
    EXPECT_TRUE(m_Script.HandOvers.empty());
}

// A quit request is served before any state runs, so a fade-out that would
// hand the screen over does not.
TEST_F(StagePlay, AQuitRequestStopsEveryState)
{
    StartPlaying();
    Scene().m_nState = STAGE_FADEOUT;
    Scene().m_bQuit = 1;
    Frames(3);
    EXPECT_EQ(Scene().m_nState, STAGE_FADEOUT);
    EXPECT_TRUE(m_Script.HandOvers.empty());
    Scene().m_bQuit = 0;
    Frames(1);
    EXPECT_EQ(m_Script.HandOvers, std::vector<int>{SCENE_STAGE});
}

// A single stage file is read afresh at the fade-out whatever comes next; a
// file that cannot be read closes the program only when it was to be played
// again.
TEST_F(StagePlay, TheFadeOutRestartsASingleStageFileForEveryNextScreen)
{
    struct Case {
        const char* what;
        int next, startKind, linked, directPlay, fails;
        bool restarts;
        int closes;
    };
    const Case cases[] = {
        {"again", SCENE_STAGE, 3, 0, 0, 0, true, 0},
        {"to the title", SCENE_TITLE, 3, 0, 0, 0, true, 0},
        {"to the world map", SCENE_WORLDMAP, 3, 0, 0, 0, true, 0},
        {"again in direct play", SCENE_STAGE, 3, 0, 1, 0, true, 0},
        {"a linked chain goes on from what it loaded", SCENE_STAGE, 3, 1, 0, 0, false, 0},
        {"a story stage", SCENE_STAGE, 0, 0, 0, 0, false, 0},
        {"a replay", SCENE_TITLE, 4, 0, 0, 0, false, 0},
        {"unreadable, to be played again", SCENE_STAGE, 3, 0, 0, 1, true, 1},
        {"unreadable, on the way to the title", SCENE_TITLE, 3, 0, 0, 1, true, 0},
    };
    GameData.StageData.m_sPath = "data/stg4/a.stg4_000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        ScopedMainWindow window;
#endif
        m_Script.Restarts.clear();
        m_Script.RestartDirectPlay.clear();
        m_Script.bRestartFails = c.fails;
        Scene().m_Modes.nNextScene = c.next;
        m_Host.Modes.nStartKind = c.startKind;
        m_Host.Modes.bDirectPlay = c.directPlay;
        GameData.GameProgress.m_bLinked = c.linked;
        Scene().m_nState = STAGE_FADEOUT;
        Frames(1);
        EXPECT_EQ(Scene().m_nState, -1);
        if (c.restarts) {
            EXPECT_EQ(m_Script.Restarts, std::vector<std::string>{"data/stg4/a.stg4_000"});
            EXPECT_EQ(m_Script.RestartDirectPlay, std::vector<int>{c.directPlay});
        } else {
            EXPECT_TRUE(m_Script.Restarts.empty());
        }
        EXPECT_EQ(m_Script.HandOvers.back(), c.next);
#ifdef _WIN32
        EXPECT_EQ(window.sink.CountPosted(WM_CLOSE), c.closes);
#endif
    }
}

#ifdef _WIN32
// The set-up makes the sight mask's work surfaces with the game's own
// painter when the hero's sight is narrowed (a sight shape other than 0);
// when they cannot be made (here there is no display to make them on) the
// game ends as it does when memory runs out: its box, then the close
// request. A hero who sees the whole screen needs none, and plays.
TEST_F(StagePlay, AWorkSurfaceThatCannotBeMadeEndsTheGameWithTheMemoryBox)
{
    ASSERT_FALSE(Display.lpDirectDraw || Display.Device);
    for (int shape : {0, 1}) {
        SCOPED_TRACE(shape);
        ScopedMainWindow window;
        BoxCapture boxes;
        GameData.StageData.m_PlacedCharas[0].m_cSightShape = static_cast<int8_t>(shape);
        GameData.StageData.m_PlacedCharas[0].m_cSightRange = 4;
        m_Host.onPainter = [] { return BuildStageHost().Painter(); };
        ASSERT_NE(m_Host.Painter(), nullptr);
        EXPECT_TRUE(Scene().SetStage(false, true));
        m_Host.onPainter = nullptr;
        if (shape) {
            EXPECT_EQ(boxes.texts, std::vector<std::string>{"エラー|メモリが不足しています！"});
            EXPECT_EQ(window.sink.CountPosted(WM_CLOSE), 1);
            // The mask's record holds nothing of the surface that was not made.
            const DDSURFACEDATA& mask = SurfaceTables.Surface[SURFACE_SIGHT_MASK];
            EXPECT_FALSE(mask.lpDD || mask.lpDT);
        } else {
            EXPECT_TRUE(boxes.texts.empty());
            EXPECT_EQ(window.sink.CountPosted(WM_CLOSE), 0);
        }
    }
}
#endif

// A stage saved with its background layers scrolled: every start and every
// restart shows each layer from its own origin (offsets 0), whatever the
// stage file holds or the play before moved them to.
TEST_F(StagePlay, BackgroundsStartFromTheirOriginAtEveryStartAndRestart)
{
    GameData.StageData.m_Backgrounds.assign(2, cBackgroundData());
    for (cBackgroundData& b : GameData.StageData.m_Backgrounds) {
        b.m_dAutoOffsetX = 37;
        b.m_dAutoOffsetY = -5;
    }
    cBackgroundData& scrolling = GameData.StageData.m_Backgrounds[0];
    scrolling.m_bAutoScrollX = scrolling.m_bAutoScrollY = 1;
    scrolling.m_dRateX = scrolling.m_dRateY = 1;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    auto offsets = [] {
        std::vector<double> v;
        for (const cBackgroundData& b : GameData.StageData.m_Backgrounds) {
            v.push_back(b.m_dAutoOffsetX);
            v.push_back(b.m_dAutoOffsetY);
        }
        return v;
    };
    // The first frame sets the stage up and draws it: the scrolling layer has
    // moved by its rate once.
    Scene().m_nState = -1;
    Frames(1);
    EXPECT_EQ(offsets(), (std::vector<double>{-1, -1, 0, 0}));
    StartPlaying();
    Frames(10);
    EXPECT_LT(offsets()[0], -10);
    GameData.GameProgress.m_nLives = 3;
    Scene().EndPlayerDeath();
    ASSERT_EQ(Scene().m_nState, STAGE_READY);
    EXPECT_EQ(offsets(), (std::vector<double>(4, 0)));
}

TEST_F(StagePlay, DeathsTakeLivesUntilGameOverAndNeverInDirectPlay)
{
    StartPlaying();
    GameData.GameProgress.m_nLives = 1;
    Scene().EndPlayerDeath();
    EXPECT_EQ(Scene().m_nState, STAGE_READY);
    EXPECT_EQ(GameData.GameProgress.m_nLives, 0);
    Scene().EndPlayerDeath();
    EXPECT_EQ(Scene().m_nState, STAGE_GAMEOVER);
    GameData.GameProgress.m_nLives = 0;
    Scene().m_Modes.bDirectPlay = 1;
    Scene().EndPlayerDeath();
    EXPECT_EQ(Scene().m_nState, STAGE_READY);
}

// The text at the foot of the playing screen: the direct-play text in direct
// play (also when the editor started it), the test-play text in a test play
// from the editor, none in a play from the title.
TEST_F(StagePlay, TheFootTextNamesADirectPlayOrATestPlay)
{
    RecordingPainter painter;
    m_Host.onPainter = [&] { return &painter; };
    GameData.SystemData.m_TextList.assign(27, "");
    StartPlaying();
    const struct {
        int directPlay, testPlay;
        std::vector<std::string> shown;
    } rows[] = {
        {0, 0, {}},
        {1, 0, {"system text 26"}},
        {0, 1, {"system text 25"}},
        {1, 1, {"system text 26"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.directPlay << row.testPlay);
        m_Host.Modes.bDirectPlay = row.directPlay;
        m_Host.Modes.bTestPlay = row.testPlay;
        painter.Log.clear();
        Frames(1);
        ASSERT_EQ(Scene().m_nState, STAGE_PLAY);
        std::vector<std::string> shown;
        for (const std::string& entry : painter.Log)
            if (entry.rfind("system text", 0) == 0) shown.push_back(entry);
        EXPECT_EQ(shown, row.shown);
    }
    // A system text list without those texts shows none.
    GameData.SystemData.m_TextList.assign(26, "");
    painter.Log.clear();
    Frames(1);
    EXPECT_EQ(painter.Count("system text 25") + painter.Count("system text 26"), 0);
    m_Host.onPainter = nullptr;
}

// -- the play step --

TEST_F(StagePlay, TimeUpKillsThePlayerOnce)
{
    GameData.StageData.m_bTimeLimit = 1;
    GameData.StageData.m_nTimeLimit = 2;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    EXPECT_EQ(Scene().m_nTime, 2);
    Frames(119);
    EXPECT_EQ(Scene().m_nTime, 1);
    EXPECT_EQ(Scene().m_Player[P1].m_bDead, 0);
    Frames(1);
    EXPECT_EQ(Scene().m_nTime, 0);
    EXPECT_EQ(Scene().m_Player[P1].m_bDead, 1);
    // The time stays up while the player dies: it is not killed again.
    for (int i = 0; i < 200 && Scene().m_Player[P1].m_bDead && Scene().m_nState == STAGE_PLAY; ++i) Frames(1);
    EXPECT_EQ(Count(8), 1);
}

TEST_F(StagePlay, AnyStoredTimeCountsDownWithoutWrapping)
{
    // The count-down keeps the time within 0 to 999: a time at or below 0
    // is up at the first count (the player dies once), one above 999 is 999.
    struct Case {
        int limit;
        int after;
        bool dead;
    };
    const Case cases[] = {{INT_MIN, 0, true}, {-5, 0, true}, {INT_MAX, 999, false}, {1000, 999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time limit " << c.limit);
        GameData.StageData.m_bTimeLimit = 1;
        GameData.StageData.m_nTimeLimit = c.limit;
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        NewScene();
        StartPlaying();
        Frames(60);
        EXPECT_EQ(Scene().m_nTime, c.after);
        EXPECT_EQ(Scene().m_Player[P1].m_bDead, c.dead ? 1 : 0);
    }
}

TEST_F(StagePlay, OutOfRangeRemovalRunsOnlyInTheFirstSubStep)
{
    GameData.StageData.m_nWidth = 60;
    GameData.StageData.m_ScreenEdges[0].m_bRight = 1;
    GameData.StageData.m_ScreenEdges[2].m_bRight = 1;
    GameData.StageData.m_PlacedCharas.push_back(Placed(CHARA_COMPUTER, 5, 5));
    GameData.StageData.m_PlacedCharas.back().m_cFlying = 1;
    GameData.StageData.m_PlacedCharas.back().m_cRange = RANGE_EVERYWHERE;
    cItemData item;
    item.m_sCellX = 5;
    item.m_sCellY = 5;
    GameData.StageData.m_PlacedItems = {item};
    GameData.StageData.m_nHitCheckLevel = 4;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    ASSERT_EQ(Scene().m_CharaList.size(), 1u);
    ASSERT_EQ(Scene().m_ItemList.size(), 1u);
    // Cell 45, right of the view: out of a range with no margin.
    const double right = StageHarness::CellPixel(45);
    for (int subStep : {2, 1}) {
        SCOPED_TRACE(subStep);
        Scene().m_CharaList.front().SetPosition(right, Scene().m_CharaList.front().m_dTop);
        Scene().m_ItemList.front().SetPosition(right, Scene().m_ItemList.front().m_dTop);
        EXPECT_FALSE(Scene().RunSubStep(subStep));
        EXPECT_EQ(Scene().m_CharaList.size(), subStep == 1 ? 0u : 1u);
        EXPECT_EQ(Scene().m_ItemList.size(), subStep == 1 ? 0u : 1u);
    }
}

// A character whose life runs out is gone in the sub-step in which its count
// falls below 0, before anything acts; an unlimited one stays.
TEST_F(StagePlay, ALifeCountdownRemovesTheCharacterBeforeItActs)
{
    for (int i = 0; i < 3; ++i) {
        GameData.StageData.m_PlacedCharas.push_back(Placed(CHARA_COMPUTER, 6 + i, 5));
        GameData.StageData.m_PlacedCharas.back().m_cFlying = 1;
    }
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    ASSERT_EQ(Scene().m_CharaList.size(), 3u);
    auto it = Scene().m_CharaList.begin();
    (it++)->m_nLife = 0;
    (it++)->m_nLife = 1;
    it->m_nLife = INT_MAX;
    const double top = Scene().m_CharaList.front().m_dTop;
    Scene().RunSubStep(1);
    ASSERT_EQ(Scene().m_CharaList.size(), 2u);
    EXPECT_EQ(Scene().m_CharaList.front().m_nLife, 0);
    EXPECT_EQ(Scene().m_CharaList.front().m_dTop, top);
    Scene().RunSubStep(2);
    ASSERT_EQ(Scene().m_CharaList.size(), 1u);
    EXPECT_EQ(Scene().m_CharaList.front().m_nLife, INT_MAX);
}

// A character beaten by another's body dies with a long death effect; later
// a third character's flow brings a fourth down, and the defeats check that
// follows finds the first still dying. It is not defeated again (no second
// score, no second run of its death flow): without kept defeated characters
// it is removed then, its death cut short; with them it is left to finish
// dying, and only the new defeat sounds.
TEST_F(StagePlay, ACharacterAlreadyDyingIsNotDefeatedAgainByTheDefeatsCheck)
{
    m_State.Keep(GameData.DataBase);
    SetEffectEntries(Scene(), CHARAEFFECT_BLINK, {100, 1, 0, 0, 0}, 0, {});
    auto flying = [](int column, int layer) {
        cCharaData c = Placed(CHARA_COMPUTER, column, 5);
        c.m_cFlying = 1;
        c.m_cPass = static_cast<int8_t>(layer);
        c.m_cRange = RANGE_EVERYWHERE;
        c.m_nMaxHp = 1;
        return c;
    };
    cCharaData dying = flying(10, 2);
    dying.m_nScore = 100;
    dying.m_sDeathEffect = 1;
    cCommandData counted = SetStageVar(5, 1);
    counted.m_Params[5] = STATUSOP_ADD;
    dying.m_Flows = {Flow(TRIGGER_DIED, {counted})};
    cCharaData bumper = flying(10, 3);
    bumper.m_nPower = 1;
    cCharaData victim = flying(14, 4);
    victim.m_nScore = 1000;
    victim.m_sDeathEffect = 1;
    cCharaData killer = flying(16, 5);
    cCommandData aim = FlowCommand(FLOWCMD_SET_TARGET, 0, true);
    aim.m_Params = {3, 4, 0};  // the first character of hit layer 4
    cCommandData bringDown = FlowCommand(FLOWCMD_STATUS_OP, 0, true);
    bringDown.m_Params = {0, 0, 0, SUBJECT_TARGET, CSTATUS_HP, STATUSOP_SET, SOURCE_CONSTANT, 0};
    bringDown.m_Params.resize(18, 0);
    killer.m_Flows = {
        Flow(TRIGGER_ALWAYS, {FlowCommand(FLOWCMD_WAIT, 3), aim, bringDown, FlowCommand(FLOWCMD_WAIT, 1000)})};
    GameData.StageData.m_PlacedCharas.insert(GameData.StageData.m_PlacedCharas.end(), {dying, bumper, victim, killer});
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep ? "defeated characters kept" : "defeated characters removed");
        m_State.Keep(GameData.SystemData.m_bKeepDefeatedChara) = keep;
        GameData.GameProgress.m_nScore = 0;
        Scene().m_nState = -1;
        StartPlaying();
        m_Script.Sounds.clear();
        auto find = [&](int score) -> const cNpc* {
            for (const cNpc& c : Scene().m_CharaList)
                if (c.m_Def.m_nScore == score) return &c;
            return nullptr;
        };
        Frames(5);
        const cNpc* first = find(100);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->m_bDead, 1);
        EXPECT_LE(first->m_nHp, 0);
        ASSERT_NE(find(1000), nullptr);
        Frames(25);
        ASSERT_EQ(Scene().m_nState, STAGE_PLAY);
        EXPECT_EQ(GameData.GameProgress.m_nScore, 1100);
        EXPECT_EQ(Scene().m_StageVars[5], 1);
        if (keep) {
            ASSERT_NE(find(100), nullptr);
            EXPECT_EQ(find(100)->m_bDead, 1);
            ASSERT_NE(find(1000), nullptr);
            EXPECT_EQ(find(1000)->m_bDead, 1);
        } else {
            EXPECT_EQ(find(100), nullptr);
            EXPECT_EQ(find(1000), nullptr);
        }
        EXPECT_EQ(Scene().m_CharaList.size(), keep ? 4u : 2u);
        // Sound 9 for the first at its defeat by the body hit; with kept
        // characters once more for the second.
        EXPECT_EQ(Count(9), keep ? 2 : 1);
    }
}

// A floor of solid cells on one row, from column first to column last.
void PlaceFloor(int row, int first, int last);

// -- conditions in play --

// A door whose condition is a stage variable: while the variable says no,
// the door is neither drawn nor solid, and the hero walks through where it
// would stand; once it says yes, the door stops him.
TEST_F(StagePlay, ADoorBlockStopsTheHeroOnlyWhileItsConditionsHold)
{
    const int doorColumn = 8;
    cCharaData& hero = GameData.StageData.m_PlacedCharas[0];
    hero.m_cFlying = 0;
    hero.m_sCellX = 3;
    hero.m_sCellY = 10;
    cCommandData walk = FlowCommand(FLOWCMD_LINEAR_MOVE, 100);
    NewEdMove(walk.m_pMove);
    walk.m_pMove->m_cDirection = 3;  // right
    walk.m_pMove->m_sSpeed = 30;
    hero.m_Flows = {Flow(TRIGGER_ALWAYS, {walk})};
    PlaceFloor(11, 0, 19);
    cBlockData door;
    door.m_sGraphic = 1;
    door.m_cCollision = BLOCK_SOLID;
    door.m_sCellX = doorColumn;
    door.m_sCellY = 10;
    door.m_Conditions = {StageVarIs(0, 1)};
    GameData.StageData.m_PlacedBlocks.push_back(door);
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    for (int open : {1, 0}) {
        SCOPED_TRACE(open ? "the door is not there" : "the door is shut");
        Scene().m_nState = -1;
        StartPlaying();
        Scene().m_StageVars[0] = open ? 0 : 1;
        Frames(120);
        const cPlayer& p = Scene().m_Player[P1];
        ASSERT_EQ(p.m_bDead, 0);
        if (open) {
            EXPECT_GT(p.m_dLeft, StageHarness::CellPixel(doorColumn + 1));
        } else {
            EXPECT_EQ(static_cast<int>(p.m_dRight), StageHarness::CellPixel(doorColumn) - 1);
        }
        EXPECT_LT(p.m_dBottom, StageHarness::CellPixel(11));  // on the floor, not fallen
    }
}

// A block summoned onto a cell that holds a block weighs that block's
// conditions before its protection, protected or not: a condition that
// draws a random number draws one, so the play's random sequence is one
// draw on from a summon onto an empty cell (two for a protected block, which
// stays in view and is tested again as the frame shows it). The unprotected block gives way
// to the summoned one; the protected one stays.
TEST_F(StagePlay, ABlockSummonWeighsTheConditionsOfTheBlockItMeetsProtectedOrNot)
{
    cBlockData summoned;
    summoned.m_sGraphic = 9;
    summoned.m_cCollision = BLOCK_SOLID;
    GameData.CommonPalette.m_Blocks[1] = summoned;
    cCommandData summon = FlowCommand(FLOWCMD_SUMMON_BLOCK, 0, true);
    summon.m_Params.resize(static_cast<size_t>(aCommandLabel[FLOWCMD_SUMMON_BLOCK].nParams));
    NewEdShot(summon.m_pShot);
    summon.m_pShot->m_cCount = 1;
    summon.m_pShot->m_sPaletteIndex = 1;
    summon.m_pShot->m_sOffsetX = -96;
    cCharaData summoner = Placed(CHARA_COMPUTER, 8, 5);
    summoner.m_cFlying = 1;
    summoner.m_cRange = RANGE_EVERYWHERE;
    summoner.m_Flows = {Flow(TRIGGER_ALWAYS, {summon, FlowCommand(FLOWCMD_WAIT, 1000)})};
    GameData.StageData.m_PlacedCharas.push_back(summoner);
    // Plays until the summon; the random generator's state then, and the
    // cell it changed (of the stage proper).
    struct Summoned {
        unsigned state;
        int column, row;
        int graphic;
    };
    auto play = [&](const std::vector<cBlockData>& blocks, int column, int row) {
        GameData.StageData.m_PlacedBlocks = blocks;
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        Scene().m_nState = -1;
        StartPlaying();
        Frames(1);
        Summoned s{Scene().m_Random.State(), -1, -1, -1};
        for (int r = 0; r < GameData.StageData.m_nHeight && s.column < 0; ++r)
            for (int c = 0; c < GameData.StageData.m_nWidth; ++c)
                if (BlockMapCell(Scene(), c + 10, r + 10)->m_sGraphic == 9) {
                    s.column = c;
                    s.row = r;
                }
        if (column >= 0) s.graphic = BlockMapCell(Scene(), column + 10, row + 10)->m_sGraphic;
        return s;
    };
    const Summoned empty = play({}, -1, -1);
    ASSERT_GE(empty.column, 0);
    cGameRandom oneDrawOn;
    oneDrawOn.Seed(empty.state);
    oneDrawOn.Draw();
    // The protected block stays in view: the frame of play then tests it as
    // it shows it, one draw more.
    cGameRandom twoDrawsOn = oneDrawOn;
    twoDrawsOn.Draw();

    cBlockData met;
    met.m_sGraphic = 4;
    met.m_sCellX = static_cast<int16_t>(empty.column);
    met.m_sCellY = static_cast<int16_t>(empty.row);
    cConditionData draws;
    draws.m_cKind = CONDITION_STATUS;
    draws.m_cSubject = SUBJECT_SYSTEM;
    draws.m_cStatus = SSTATUS_SCORE;
    draws.m_cRightSource = SOURCE_RANDOM;  // a draw from 0 to 0: the score 0 equals it
    met.m_Conditions = {draws};
    for (int protectedBlock : {0, 1}) {
        SCOPED_TRACE(protectedBlock ? "protected" : "not protected");
        met.m_bProtected = static_cast<int8_t>(protectedBlock);
        const Summoned s = play({met}, empty.column, empty.row);
        EXPECT_EQ(s.state, protectedBlock ? twoDrawsOn.State() : oneDrawOn.State());
        EXPECT_EQ(s.graphic, protectedBlock ? 4 : 9);
    }
}

// A block summoned onto a computer character is solid for it when it is of
// kind 1, or of kind 2 (which kills the player's side and stops the
// computer's): the character gets its squeeze grace, and a summon that
// gives way to characters leaves the cell as it was.
TEST_F(StagePlay, ABlockSummonedOntoAComputerCharacterGivesWayWhenSolidForIt)
{
    // A summoner places the block in front of itself once it plays; the cell
    // it changed (of the stage proper) and the squeeze grace of a second
    // character standing there.
    struct Summoned {
        int column = -1, row = -1;
        bool grace = false;
    };
    auto play = [&](int kind, int cancel, const std::vector<cCharaData>& others) {
        cBlockData summoned;
        summoned.m_sGraphic = 9;
        summoned.m_cCollision = static_cast<int8_t>(kind);
        GameData.CommonPalette.m_Blocks[1] = summoned;
        cCommandData summon = FlowCommand(FLOWCMD_SUMMON_BLOCK, 0);
        summon.m_Params.resize(static_cast<size_t>(aCommandLabel[FLOWCMD_SUMMON_BLOCK].nParams));
        NewEdShot(summon.m_pShot);
        summon.m_pShot->m_cCount = 1;
        summon.m_pShot->m_sPaletteIndex = 1;
        summon.m_pShot->m_bCancelOnChara = static_cast<int8_t>(cancel);
        cCharaData summoner = Placed(CHARA_COMPUTER, 8, 5);
        summoner.m_cFlying = 1;
        summoner.m_cRange = RANGE_EVERYWHERE;
        summoner.m_Flows = {Flow(TRIGGER_ALWAYS, {summon, FlowCommand(FLOWCMD_WAIT, 1000)})};
        GameData.StageData.m_PlacedCharas.resize(1);
        GameData.StageData.m_PlacedCharas.push_back(summoner);
        for (const cCharaData& c : others) GameData.StageData.m_PlacedCharas.push_back(c);
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        Scene().m_nState = -1;
        StartPlaying();
        Frames(1);
        Summoned s;
        for (int r = 0; r < GameData.StageData.m_nHeight && s.column < 0; ++r)
            for (int c = 0; c < GameData.StageData.m_nWidth; ++c)
                if (BlockMapCell(Scene(), c + 10, r + 10)->m_sGraphic == 9) {
                    s.column = c;
                    s.row = r;
                }
        for (const cNpc& npc : Scene().m_CharaList)
            if (npc.m_Def.m_Flows.empty() || npc.m_Def.m_Flows[0].m_Commands.empty()) s.grace = npc.m_nSqueezeGrace > 0;
        return s;
    };
    const Summoned free = play(BLOCK_PASSABLE, 1, {});
    ASSERT_GE(free.column, 0);
    cCharaData standing = Placed(CHARA_COMPUTER, free.column, free.row);
    standing.m_cFlying = 1;
    standing.m_cRange = RANGE_EVERYWHERE;
    standing.m_Flows.clear();
    const struct {
        int kind, cancel;
        bool placed;
        bool grace;
    } rows[] = {
        {BLOCK_PASSABLE, 1, true, false}, {BLOCK_SOLID, 0, true, true},   {BLOCK_SOLID, 1, false, true},
        {BLOCK_DEADLY, 0, true, true},    {BLOCK_DEADLY, 1, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << ", giving way " << row.cancel);
        const Summoned s = play(row.kind, row.cancel, {standing});
        EXPECT_EQ(s.column >= 0, row.placed);
        EXPECT_EQ(s.grace, row.grace);
    }
}

// A character whose conditions hold takes part in the stage before it
// appears: its before-start flows run, and another character's body hits
// it; only the play step's own moves and flows wait until it appears. A
// character whose conditions fail takes part in nothing.
TEST_F(StagePlay, ACharacterWhoseConditionsHoldTakesPartBeforeItAppears)
{
    GameData.StageData.m_nWidth = 60;
    GameData.StageData.m_nObjectLimitX = 4000;
    GameData.StageData.m_bOnScreenOnly = 0;  // hits off screen too
    // Far right of the first view, all on the same cell.
    cCharaData unseen = Placed(CHARA_COMPUTER, 50, 5);
    unseen.m_cFlying = 1;
    unseen.m_cPass = 2;
    unseen.m_nMaxHp = 1;
    unseen.m_nScore = 100;
    unseen.m_Flows = {Flow(TRIGGER_BEFORE_STAGE_START, {SetStageVar(1, 7)}), Flow(TRIGGER_ALWAYS, {SetStageVar(2, 1)})};
    cCharaData hidden = Placed(CHARA_COMPUTER, 50, 5);
    hidden.m_cFlying = 1;
    hidden.m_cPass = 2;
    hidden.m_Conditions = {StageVarIs(3, 1)};
    hidden.m_Flows = {Flow(TRIGGER_BEFORE_STAGE_START, {SetStageVar(4, 1)})};
    cCharaData bumper = Placed(CHARA_COMPUTER, 50, 5);
    bumper.m_cFlying = 1;
    bumper.m_cPass = 3;
    bumper.m_cRange = RANGE_EVERYWHERE;
    bumper.m_nPower = 1;
    GameData.StageData.m_PlacedCharas.insert(GameData.StageData.m_PlacedCharas.end(), {unseen, hidden, bumper});
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    GameData.GameProgress.m_nScore = 0;
    StartPlaying();
    EXPECT_EQ(Scene().m_StageVars[1], 7);
    EXPECT_EQ(Scene().m_StageVars[4], 0);
    ASSERT_EQ(Scene().m_CharaList.size(), 3u);
    Frames(3);
    // The bumper's body beat the unseen one, which was never stepped; the
    // hidden one was not hit.
    EXPECT_EQ(GameData.GameProgress.m_nScore, 100);
    EXPECT_EQ(Scene().m_StageVars[2], 0);
    int hiddenLeft = 0;
    for (const cNpc& c : Scene().m_CharaList) {
        if (c.m_Def.m_Conditions.empty()) continue;
        ++hiddenLeft;
        EXPECT_EQ(c.m_bDead, 0);
        EXPECT_EQ(c.m_nHp, c.m_Def.m_nMaxHp);
    }
    EXPECT_EQ(hiddenLeft, 1);
}

// The out-of-range removal takes a character that has left the view and
// so no longer appears: an auto-scrolling view leaves a standing one behind.
TEST_F(StagePlay, ACharacterLeftBehindByTheViewIsRemovedByTheScreenEdge)
{
    GameData.StageData.m_nWidth = 60;
    GameData.StageData.m_bAutoScrollX = 1;
    GameData.StageData.m_nAutoScrollSpeedX = 100;  // 10 pixels a frame
    GameData.StageData.m_ScreenEdges[0].m_bLeft = 1;
    GameData.StageData.m_PlacedCharas.push_back(Placed(CHARA_COMPUTER, 12, 5));
    GameData.StageData.m_PlacedCharas.back().m_cFlying = 1;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    ASSERT_EQ(Scene().m_CharaList.size(), 1u);
    const double right = Scene().m_CharaList.front().m_dRight;
    // In view at the start of a frame, it stays.
    for (int f = 0; f < 200 && Scene().m_ScrollX.m_dPos <= right; ++f) {
        ASSERT_EQ(Scene().m_CharaList.size(), 1u) << "in view at " << Scene().m_ScrollX.m_dPos;
        Frames(1);
    }
    ASSERT_GT(Scene().m_ScrollX.m_dPos, right);
    Frames(1);
    EXPECT_EQ(Scene().m_nState, STAGE_PLAY);
    EXPECT_TRUE(Scene().m_CharaList.empty());
}

// -- items in play --

// A take-any-number item on the hero's cell whose commands add 1 to common
// variable 1, and then run the extra commands.
cItemData CountingItem(std::vector<cCommandData> extra = {})
{
    cCommandData count;
    count.m_bItemCommand = 1;
    count.m_cKind = ITEMCMD_COUNT - 1;
    count.m_sText = "C1 = C1 + 1";
    cItemData item;
    item.m_cTakeKind = ITEM_TAKE_ALWAYS;
    item.m_sGraphic = 5;
    item.m_bPopUp = 0;
    item.m_sCellX = 3;
    item.m_sCellY = 5;
    item.m_Commands = {count};
    item.m_Commands.insert(item.m_Commands.end(), extra.begin(), extra.end());
    return item;
}

// An item removed while the hero touches it, by its lifetime or by the screen
// edge, ends the contact: the hero's touched list holds no item that has
// gone, and an item made in its place (perhaps where the freed one stood in
// memory) is taken at its first contact.
TEST_F(StagePlay, AnItemRemovedWhileTouchedLeavesNoContactBehind)
{
    GameData.StageData.m_nWidth = 60;
    GameData.StageData.m_ScreenEdges[2].m_bRight = 1;
    const cItemData item = CountingItem();
    GameData.StageData.m_PlacedItems = {item};
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    const cPlayer& hero = Scene().m_Player[P1];
    Frames(3);
    ASSERT_EQ(GameData.GameProgress.m_CommonVars[1], 1);  // once a contact
    ASSERT_EQ(hero.m_TouchedItems.size(), 1u);

    const struct {
        const char* name;
        void (*remove)(cItem&);
    } removals[] = {
        {"lifetime", [](cItem& i) { i.m_nLife = 0; }},
        {"screen edge", [](cItem& i) { i.SetPosition(StageHarness::CellPixel(45), i.m_dTop); }},
    };
    int taken = 1;
    for (const auto& r : removals) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Scene().m_ItemList.size(), 1u);
        r.remove(Scene().m_ItemList.front());
        Frames(1);
        EXPECT_TRUE(Scene().m_ItemList.empty());
        EXPECT_TRUE(hero.m_TouchedItems.empty());
        Scene().SpawnStageItems(Scene().m_ItemList, 3, 5, Scene().m_nNextItemSerial, item);
        Frames(2);
        EXPECT_EQ(GameData.GameProgress.m_CommonVars[1], ++taken);
        EXPECT_EQ(hero.m_TouchedItems.size(), 1u);
    }
}

// An item command of a kind the table does not hold does nothing, the
// commands after it run, and the report log names the kind once however
// often the item is taken.
TEST_F(StagePlay, AnItemCommandOfAnUnknownKindIsReportedOnce)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    cCommandData unknown;
    unknown.m_bItemCommand = 1;
    unknown.m_cKind = 97;
    cCommandData after = unknown;
    after.m_cKind = ITEMCMD_COUNT - 1;
    after.m_sText = "C2 = C2 + 1";
    GameData.StageData.m_PlacedItems = {CountingItem({unknown, after})};
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    cPlayer& hero = Scene().m_Player[P1];
    for (int contact = 0; contact < 3; ++contact) {
        Frames(2);
        hero.SetPosition(hero.m_dLeft + 96, hero.m_dTop);  // off the item, and back
        Frames(1);
        hero.SetPosition(hero.m_dLeft - 96, hero.m_dTop);
    }
    EXPECT_EQ(GameData.GameProgress.m_CommonVars[1], 3);
    EXPECT_EQ(GameData.GameProgress.m_CommonVars[2], 3);
    const std::string log = ReadFileText("Report_Game.txt");
    EXPECT_EQ(CountOccurrences(log, "ItemCmdExecTable has no kind 97:"), 1) << log;
}

// -- stored facings and sides --

// A character's stored facing and side are read by one rule wherever play
// reads them: any facing but 0 is the right, any side but 0 the computer's.
// A placement of each, with a flow whose move is mirrored for the right
// (30 degrees, 330 facing right) and an always-flow that reads the keys:
// the placement, its flows and the same flow given later by the item
// command "フローの変更" (the hero takes the item; a computer character is
// given the command as that item gives it) agree, and a computer character
// reads player 1's keys whatever its own input number.
TEST_F(StagePlay, AStoredFacingOrSideReadsAlikeWhereverPlayReadsIt)
{
    RecordScriptKeys();
    cCommandData move = FlowCommand(FLOWCMD_LINEAR_MOVE, 10);
    NewEdMove(move.m_pMove);
    move.m_pMove->m_sAngle = 30;
    move.m_pMove->m_bMirrorAngle = 1;
    const cFlowData moving = Flow(TRIGGER_NONE, {move});
    cCommandData change;
    change.m_bItemCommand = 1;
    change.m_cKind = ITEMCMD_CHANGE_FLOW;
    change.m_Params = {0, 0};  // added at the end
    change.m_Flows = {moving};
    for (int side : {0, 1, 2}) {
        for (int facing : {0, 1, 2, 255}) {
            SCOPED_TRACE(testing::Message() << "side " << side << ", facing " << facing);
            cCharaData def = Placed(side, side == 0 ? 3 : 8, 5);
            def.m_cFacing = static_cast<int8_t>(facing);
            def.m_cFlying = 1;
            def.m_cRange = RANGE_EVERYWHERE;
            def.m_cPlayerNo = static_cast<int8_t>(side == 0 ? 0 : 1);  // a computer character's: no one plays it
            def.m_Flows = {moving, Flow(TRIGGER_ALWAYS, {FlowCommand(FLOWCMD_WAIT, 1000)})};
            GameData.StageData.m_PlacedCharas = {side == 0 ? def : Placed(CHARA_PLAYER, 3, 5)};
            GameData.StageData.m_PlacedCharas[0].m_cFlying = 1;
            if (side != 0) GameData.StageData.m_PlacedCharas.push_back(def);
            GameData.StageData.m_PlacedItems.clear();
            if (side == 0) GameData.StageData.m_PlacedItems = {CountingItem({change})};
            CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
            lpScript->wDirection = 1;  // player 1 holds the left
            Scene().m_nState = -1;
            StartPlaying();
            Frames(3);
            ASSERT_EQ(Scene().m_CharaList.size(), side == 0 ? 0u : 1u);
            cChara& chara = side == 0 ? static_cast<cChara&>(Scene().m_Player[P1]) : Scene().m_CharaList.front();
            if (side != 0) ChangeFlowCommand(Scene(), &chara, &change, 0);
            EXPECT_EQ(chara.m_nSide, side ? Side::Computer : Side::Player);
            EXPECT_EQ(chara.m_nFacing, facing ? Facing::Right : Facing::Left);
            ASSERT_EQ(chara.m_Flows.size(), 3u);
            EXPECT_EQ(chara.m_Flows[0].m_Commands.at(0).m_nAngle, facing ? 330 : 30);  // placed
            EXPECT_EQ(chara.m_Flows[2].m_Commands.at(0).m_nAngle, facing ? 330 : 30);  // given later
            EXPECT_EQ(chara.m_Flows[1].m_nInputDirection, 1);
        }
    }
}

// A summon brings a character of the computer's side only: a stored side of
// 0 summons nothing, any other one summons.
TEST_F(StagePlay, ASummonBringsACharacterOfAnyStoredSideButThePlayers)
{
    cCommandData summon = FlowCommand(FLOWCMD_SUMMON_CHARA, 0, true);
    summon.m_Params.resize(static_cast<size_t>(aCommandLabel[FLOWCMD_SUMMON_CHARA].nParams));
    NewEdShot(summon.m_pShot);
    summon.m_pShot->m_cCount = 1;
    summon.m_pShot->m_cPalette = 1;  // the stage's
    summon.m_pShot->m_sPaletteIndex = 0;
    summon.m_pShot->m_sOffsetX = 64;
    GameData.StageData.m_PlacedCharas[0].m_Flows = {Flow(TRIGGER_ALWAYS, {summon, FlowCommand(FLOWCMD_WAIT, 1000)})};
    for (int side : {0, 1, 2, 255}) {
        SCOPED_TRACE(side);
        cCharaData summoned = Placed(side, 0, 0);
        summoned.m_cFlying = 1;
        summoned.m_cRange = RANGE_EVERYWHERE;
        GameData.StageData.m_Charas = {summoned};
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        Scene().m_nState = -1;
        StartPlaying();
        Frames(1);
        ASSERT_EQ(Scene().m_CharaList.size(), side ? 1u : 0u);
        for (const cNpc& summoned : Scene().m_CharaList) EXPECT_EQ(summoned.m_nSide, Side::Computer);
    }
}

// -- shots in play --

// The hero's flow fires a shot aimed by the held keys in every frame: the
// way the keys point, forward (the hero faces right) with none held, and
// nothing at all when they make no one direction, as left and right
// together.
TEST_F(StagePlay, AShotAimedByTheInputFiresNothingForKeysThatMakeNoDirection)
{
    RecordScriptKeys();
    cCommandData shot = FlowCommand(FLOWCMD_SHOT, 0);
    NewEdShot(shot.m_pShot);
    shot.m_pShot->m_cArrangement = SHOTARRANGE_STRAIGHT_A;
    shot.m_pShot->m_cDirection = SHOTDIR_INPUT;
    shot.m_pShot->m_cCount = 1;
    shot.m_pShot->m_sSpeed = 20;
    cCharaData& hero = GameData.StageData.m_PlacedCharas[0];
    hero.m_cFacing = 1;
    hero.m_Flows = {Flow(TRIGGER_ALWAYS, {shot})};
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    const struct {
        const char* name;
        uint16_t keys;  // left 1, right 2, up 4, down 8
        int input;      // the flow's input direction
        size_t shots;
        double vx, vy;  // of the shot, pixels a frame
    } rows[] = {
        {"none held", 0, 0, 1, 2, 0},      {"left", 1, 1, 1, -2, 0},      {"up", 4, 3, 1, 0, -2},
        {"left and right", 3, 9, 0, 0, 0}, {"every key", 15, 9, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        lpScript->wDirection = r.keys;
        const size_t before = Scene().m_ShotList.size();
        Frames(1);
        EXPECT_EQ(Scene().m_Player[P1].m_Flows.at(0).m_nInputDirection, r.input);
        ASSERT_EQ(Scene().m_ShotList.size(), before + r.shots);
        if (r.shots) {
            EXPECT_NEAR(Scene().m_ShotList.back().m_dOwnVX, r.vx, 1e-9);
            EXPECT_NEAR(Scene().m_ShotList.back().m_dOwnVY, r.vy, 1e-9);
        }
    }
}

#ifdef _WIN32
// A hit layer outside the eight, or an input number without an input
// record, is never passed over in silence: the checked access reports it in
// the report log and asks the program to close, while the play goes on.
// The shots are the hero's, fired in every frame; the input records are the
// shell's.
TEST_F(StagePlay, BadLayersAndInputNumbersAreReportedAndCloseTheGame)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    m_Host.onKeyInput = [](int input) { return BuildStageHost().KeyInput(input); };
    auto shot = [](int layer, int motion, std::initializer_list<int16_t> motionParams) {
        cCommandData c = FlowCommand(FLOWCMD_SHOT, 0);
        NewEdShot(c.m_pShot);
        c.m_pShot->m_cArrangement = SHOTARRANGE_STRAIGHT_A;
        c.m_pShot->m_cCount = 1;
        c.m_pShot->m_sSpeed = 20;
        c.m_pShot->m_cLayer = static_cast<int8_t>(layer);
        c.m_pShot->m_bOwnerLayer = 0;
        c.m_pShot->m_cMotion = static_cast<int8_t>(motion);
        int i = 0;
        for (int16_t p : motionParams) c.m_pShot->m_sMotionParam[i++] = p;
        return c;
    };
    cCommandData target = FlowCommand(FLOWCMD_SET_TARGET, 0);
    target.m_Params = {2, 9, 0};  // the nearest of hit layer 9
    const struct {
        const char* what;
        cCommandData command;
        int input;           // the hero's input number
        const char* report;  // the start of the checked access's line
    } rows[] = {
        {"a shot of hit layer 9", shot(9, SHOTMOTION_STRAIGHT, {}), 0, "err V[9] ( 8 , "},
        {"a shot aiming at the nearest of layer 9", shot(1, SHOTMOTION_AIM_NEAREST, {0, 9, 0}), 0, "err V[9] ( 8 , "},
        {"a shot homing on the nearest of layer -1", shot(1, SHOTMOTION_HOME_NEAREST, {0, 10, -1}), 0,
         "err V[-1] ( 8 , "},
        {"a target chosen among layer 9", target, 0, "err V[9] ( 8 , "},
        {"a hero of input number 1", FlowCommand(FLOWCMD_WAIT, 0), 1, "err V[1] ( 1 , "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ScopedMainWindow window;
        const int before = CountOccurrences(ReadFileText("Report_Game.txt"), row.report);
        cCharaData& hero = GameData.StageData.m_PlacedCharas[0];
        hero.m_cPlayerNo = static_cast<int8_t>(row.input);
        hero.m_Flows = {Flow(TRIGGER_ALWAYS, {row.command})};
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        Scene().m_nState = -1;
        StartPlaying();
        Frames(3);
        EXPECT_GT(CountOccurrences(ReadFileText("Report_Game.txt"), row.report), before);
        EXPECT_GE(window.sink.CountPosted(WM_CLOSE), 1);
        EXPECT_EQ(Scene().m_nState, STAGE_PLAY);
    }
}
#endif

#ifdef _WIN32
// A placed block whose cell lies outside the whole block map (before its
// first cell or past its last) is the checked access's fault when the stage
// starts: the report names the block's cell and the map's size, the game is
// asked to close, and the block is left out; the blocks around it stand and
// the stage plays on. The stage is 20 by 15 cells: a pitch of 64, 35 rows,
// 2240 cells.
TEST_F(StagePlay, ABlockOutsideTheWholeMapIsReportedWithItsCellAndClosesTheGame)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    const struct {
        int column, row;
        const char* report;  // the start of the checked access's line; "" none
    } rows[] = {
        {-10, -10, ""},                      // the map's first cell
        {53, 24, ""},                        // its last
        {-11, -10, "err V[-1] ( 2240 , "},   // one before the first
        {54, 24, "err V[2240] ( 2240 , "},   // one past the last
        {0, -11, "err V[-54] ( 2240 , "},    // a row above the map
        {5, 300, "err V[19855] ( 2240 , "},  // far below it
        {-32768, -32768, "err V[-2129270] ( 2240 , "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.column << ", " << row.row);
        ScopedMainWindow window;
        const size_t before = ReadFileText("Report_Game.txt").size();
        GameData.StageData.m_PlacedBlocks.clear();
        PlaceFloor(11, 4, 5);
        cBlockData block = GameData.StageData.m_PlacedBlocks[0];
        block.m_sGraphic = 5;
        block.m_sCellX = static_cast<int16_t>(row.column);
        block.m_sCellY = static_cast<int16_t>(row.row);
        GameData.StageData.m_PlacedBlocks.insert(GameData.StageData.m_PlacedBlocks.begin() + 1, block);
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        Scene().m_nState = -1;
        StartPlaying();
        const std::string added = ReadFileText("Report_Game.txt").substr(before);
        EXPECT_EQ(BlockMapCell(Scene(), 14, 21)->m_sGraphic, 1);
        EXPECT_EQ(BlockMapCell(Scene(), 15, 21)->m_sGraphic, 1);
        if (*row.report) {
            EXPECT_EQ(CountOccurrences(added, row.report), 1) << added;
            EXPECT_EQ(CountOccurrences(added, "err "), 1) << added;
            EXPECT_EQ(window.sink.CountPosted(WM_CLOSE), 1);
            EXPECT_EQ(Scene().m_BlockMap.OwnRecords(), 2u);
        } else {
            EXPECT_EQ(CountOccurrences(added, "err "), 0) << added;
            EXPECT_EQ(window.sink.CountPosted(WM_CLOSE), 0);
            EXPECT_EQ(BlockMapCell(Scene(), row.column + 10, row.row + 10)->m_sGraphic, 5);
        }
    }
}
#endif

#ifdef _WIN32
// A story stage cleared by its flow marks its clear number's flag. A clear
// number without a flag (a world-map entry's that lies outside the flags)
// is the checked access's report and closes the game: such an entry could
// never count as cleared, and one the walker cannot pass would start again
// after every win.
TEST_F(StagePlay, AStoryClearWithoutAClearFlagIsReportedAndClosesTheGame)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    m_Host.Modes.nPlayMode = 0;
    m_Host.Modes.nStartKind = 0;
    GameData.StageData.m_bAutoClearEnd = 1;
    cCommandData clear = FlowCommand(FLOWCMD_STAGE_CLEAR, 0);
    clear.m_Params = {2};  // no next area
    GameData.StageData.m_PlacedCharas[0].m_Flows = {Flow(TRIGGER_ALWAYS, {clear})};
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    const struct {
        int clearNumber;
        const char* report;  // "" none
    } rows[] = {{3, ""}, {999, ""}, {1000, "err V[1000] ( 1000 , 4 )"}, {-1, "err V[-1] ( 1000 , 4 )"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.clearNumber);
        ScopedMainWindow window;
        GameData.GameProgress.m_ClearFlags.assign(1000, 0);
        GameData.GameProgress.m_ClearFlags[0] = 1;
        GameData.GameProgress.m_nStageNo = row.clearNumber;
        m_Script.HandOvers.clear();
        Scene().m_nState = -1;
        StartPlaying();
        for (int f = 0; f < 600 && m_Script.HandOvers.empty(); ++f) Frames(1);
        EXPECT_EQ(m_Script.HandOvers, std::vector<int>{SCENE_WORLDMAP});
        const std::string log = ReadFileText("Report_Game.txt");
        if (*row.report) {
            EXPECT_EQ(CountOccurrences(log, row.report), 1) << log;
            EXPECT_EQ(window.sink.CountPosted(WM_CLOSE), 1);
            // Only the flag that always stands is set.
            EXPECT_EQ(
                std::count(GameData.GameProgress.m_ClearFlags.begin(), GameData.GameProgress.m_ClearFlags.end(), 1), 1);
        } else {
            EXPECT_EQ(GameData.GameProgress.m_ClearFlags.at(static_cast<size_t>(row.clearNumber)), 1);
            EXPECT_EQ(window.sink.CountPosted(WM_CLOSE), 0);
        }
    }
}
#endif

// -- moves and jumps in play --

// A floor of solid cells on one row, from column first to column last.
void PlaceFloor(int row, int first, int last)
{
    for (int column = first; column <= last; ++column) {
        cBlockData floor;
        floor.m_sGraphic = 1;
        floor.m_cCollision = BLOCK_SOLID;
        floor.m_sCellX = static_cast<int16_t>(column);
        floor.m_sCellY = static_cast<int16_t>(row);
        GameData.StageData.m_PlacedBlocks.push_back(floor);
    }
}

// The stage's one computer character, at cell (8, 10) and running the flow
// wherever it is, above a floor on row 11 from column 6 to 10.
void PlaceJumper(const cFlowData& flow)
{
    cCharaData jumper = Placed(CHARA_COMPUTER, 8, 10);
    jumper.m_cRange = RANGE_EVERYWHERE;
    jumper.m_Flows = {flow};
    GameData.StageData.m_PlacedCharas.resize(1);
    GameData.StageData.m_PlacedCharas.push_back(jumper);
    GameData.StageData.m_PlacedBlocks.clear();
    PlaceFloor(11, 6, 10);
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
}

// A computer-side character's jump command starts its jump once, however
// many passes the floor test takes to see the character leave the ground:
// it rises the height of the command (its start speed rises that height
// with gravity added before each sub-step's move) and plays its sound once.
TEST_F(StagePlay, AComputerCharactersJumpStartsOnceAndRisesItsHeight)
{
    struct JumpRow {
        int level;       // hit-check level: sub-steps a frame
        int halfBlocks;  // the command's height
    };
    // Heights whose start speed stays under the speed limit of 6 pixels a sub-step.
    const JumpRow rows[] = {{1, 2}, {2, 4}, {4, 4}};
    m_Host.onPlayUserSE = [](int n) { lpScript->Sounds.push_back(1000 + n); };
    for (const JumpRow& row : rows) {
        SCOPED_TRACE(row.level);
        GameData.StageData.m_nHitCheckLevel = row.level;
        cCommandData jump = FlowCommand(FLOWCMD_JUMP, 0);
        jump.m_Params = {0, 0, row.halfBlocks};
        jump.m_sSound = 7;
        jump.m_bSoundOnScreen = 0;
        cFlowData flow;
        // Half a second to land from the placement, the jump, then a long
        // wait: one jump, from the ground, in the run.
        flow.m_Commands = {FlowCommand(FLOWCMD_WAIT, 5), jump, FlowCommand(FLOWCMD_WAIT, 100)};
        PlaceJumper(flow);
        m_Script.Sounds.clear();
        Scene().m_nState = -1;
        StartPlaying();
        ASSERT_EQ(Scene().m_CharaList.size(), 1u);
        const cNpc& npc = Scene().m_CharaList.front();
        // The top while it stands before the jump, the highest top during it.
        double standing = 0, highest = 0;
        bool stood = false, jumped = false, landed = false;
        for (int f = 0; f < 300 && !landed; ++f) {
            Frames(1);
            if (!jumped && npc.m_bJumping) {
                jumped = true;
                highest = npc.m_dTop;
            } else if (jumped) {
                highest = std::min(highest, npc.m_dTop);
                landed = !npc.m_bJumping;
            } else if (!npc.m_bInAir) {
                standing = npc.m_dTop;
                stood = true;
            }
        }
        ASSERT_TRUE(stood && landed);
        // Read once a frame, the highest top may miss the apex by what the
        // sub-steps around it rise: a fraction of a pixel.
        EXPECT_NEAR(standing - highest, row.halfBlocks * 16, 0.5);
        EXPECT_EQ(Count(1007), 1);
    }
}

// The jump command's sound is heard wherever the jumper is: the command's
// on-screen byte gates the shot, sword and summon sounds, not the jump's. A
// computer character far to the right of the view is heard, as the hero
// (whom the view always holds) is.
TEST_F(StagePlay, AJumpIsHeardWhereverTheJumperIs)
{
    m_Host.onPlayUserSE = [](int n) { lpScript->Sounds.push_back(1000 + n); };
    cCommandData jump = FlowCommand(FLOWCMD_JUMP, 0);
    jump.m_Params = {0, 0, 2};  // key mode 0: the hero's key counts as held
    jump.m_sSound = 7;
    jump.m_bSoundOnScreen = 1;
    cFlowData flow;
    flow.m_Commands = {FlowCommand(FLOWCMD_WAIT, 5), jump, FlowCommand(FLOWCMD_WAIT, 100)};
    for (bool hero : {false, true}) {
        SCOPED_TRACE(hero ? "the hero" : "a computer character off screen");
        GameData.StageData.m_nWidth = 80;
        PlaceJumper(hero ? cFlowData() : flow);
        cCharaData& jumper = GameData.StageData.m_PlacedCharas[hero ? 0 : 1];
        jumper.m_sCellX = 60;
        jumper.m_sCellY = 10;
        jumper.m_cFlying = 0;
        if (hero) jumper.m_Flows = {flow};
        PlaceFloor(11, 58, 62);
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        m_Script.Sounds.clear();
        Scene().m_nState = -1;
        StartPlaying();
        const cChara& chara = hero ? static_cast<const cChara&>(Scene().m_Player[P1]) : Scene().m_CharaList.front();
        bool jumped = false;
        for (int f = 0; f < 60 && !jumped; ++f) {
            Frames(1);
            jumped = chara.m_bJumping != 0;
        }
        ASSERT_TRUE(jumped);
        EXPECT_EQ(chara.m_bOnScreen, hero ? 1 : 0);
        EXPECT_EQ(Count(1007), 1);
    }
}

// A stage gravity so slight that a jump would reach its apex only after more
// sub-steps than an int counts: the jump's time base and length stop at
// their largest values, at the start and again at a restart, and the play
// goes on (the jumper, which such a gravity never brings down onto the
// floor, stays where it was placed).
TEST_F(StagePlay, AJumpUnderAlmostNoGravityKeepsItsCountsAtTheirLargest)
{
    const struct {
        int level;
        double gravity;
    } rows[] = {{10, 2e-15}, {10, 1e-15}, {10, 1e-20}, {10, 1e-300}, {10, 1e-320}, {1, 1e-20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << " gravity " << row.gravity);
        GameData.StageData.m_nHitCheckLevel = row.level;
        GameData.StageData.m_dGravity = row.gravity;
        cCommandData jump = FlowCommand(FLOWCMD_JUMP, 0);
        jump.m_Params = {0, 0, 4};
        cFlowData flow;
        flow.m_Commands = {jump, FlowCommand(FLOWCMD_WAIT, 100)};
        PlaceJumper(flow);
        Scene().m_nState = -1;
        StartPlaying();
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start ? "restart" : "start");
            ASSERT_EQ(Scene().m_CharaList.size(), 1u);
            const cNpc& npc = Scene().m_CharaList.front();
            const cRunningCommand& command = npc.m_Flows.at(0).m_Commands.at(0);
            EXPECT_EQ(command.m_nLength, INT_MAX);
            EXPECT_EQ(command.m_lpCommandData->m_sTime, INT16_MAX);
            const double top = npc.m_dTop;
            Frames(30);
            EXPECT_NEAR(npc.m_dTop, top, 0.001);
            if (start) break;
            GameData.GameProgress.m_nLives = 3;
            Scene().EndPlayerDeath();
            ASSERT_EQ(Scene().m_nState, STAGE_READY);
            StartPlaying();
        }
    }
}

// A straight move to a point 100 pixels away at 5 pixels a pass, which ends
// on arrival, takes 20 passes from a character placed on a cell: its centre
// is the centre of its drawn picture, on the cell's centre, and it ends on
// the point.
TEST_F(StagePlay, AStraightMoveToAPointEndsOnThePoint)
{
    struct MoveRow {
        const char* name;
        int coordKind;         // 0 from the placement point, 1 from the character, 2 a stage point
        int offsetX, offsetY;  // pixels
    };
    const int column = 8, row = 5;
    const MoveRow rows[] = {
        {"from the placement point", 0, 100, 0},
        {"from the character", 1, 100, 0},
        // Stage points count from the first cell's centre.
        {"a stage point", 2, column * 32 + 100, row * 32},
    };
    for (const MoveRow& m : rows) {
        SCOPED_TRACE(m.name);
        cCharaData mover = Placed(CHARA_COMPUTER, column, row);
        mover.m_cFlying = 1;
        mover.m_cRange = RANGE_EVERYWHERE;
        cCommandData move = FlowCommand(FLOWCMD_LINEAR_MOVE, 100);
        NewEdMove(move.m_pMove);
        move.m_pMove->m_cMode = 1;
        move.m_pMove->m_cCoordKind = static_cast<uint8_t>(m.coordKind);
        move.m_pMove->m_sTargetDotX = static_cast<int16_t>(m.offsetX);
        move.m_pMove->m_sTargetDotY = static_cast<int16_t>(m.offsetY);
        move.m_pMove->m_bArrivalCheck = 1;
        move.m_pMove->m_sSpeed = 50;  // tenths of a pixel a frame: 5 a pass at one sub-step
        cFlowData flow;
        flow.m_Commands = {move, FlowCommand(FLOWCMD_WAIT, 100)};
        mover.m_Flows = {flow};
        PlayWithOne(mover);
        ASSERT_EQ(Scene().m_CharaList.size(), 1u);
        const cNpc& npc = Scene().m_CharaList.front();
        // Placed half a pixel right of the cell's edge, its picture on the cell.
        const double start = StageHarness::CellPixel(column) + 0.5;
        int moving = 0;
        double last = npc.m_dLeft - npc.m_nDrawOffX;
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            const double now = npc.m_dLeft - npc.m_nDrawOffX;
            if (now != last) ++moving;
            last = now;
        }
        EXPECT_EQ(moving, 20);
        EXPECT_NEAR(last, start + 100, 1e-9);
    }
}

// A group placed with a negative time step: the first member circles for a
// tenth (6 passes of 15 degrees, a quarter circle of radius 16), the second
// for -1 tenth, -6 passes. That one runs its one pass and turns back by its
// share of the arc, -15 degrees, not its whole quarter forward. Each pass
// moves by -16 x (pi / 180) x speed x cos(angle) on x, and the same with the
// phase of 270 on y, the angle from 0 in steps of the speed.
TEST_F(StagePlay, ACircleOfNegativeTimeTurnsBackByItsShareOfTheArc)
{
    cCharaData group = Placed(CHARA_COMPUTER, 8, 5);
    group.m_cFlying = 1;
    group.m_cRange = RANGE_EVERYWHERE;
    group.m_cExtraCopies = 1;
    group.m_sOffsetXStep = 96;
    cCommandData circle = FlowCommand(FLOWCMD_CIRCLE_MOVE, 1);
    circle.m_sTimeStep = -2;
    NewEdMove(circle.m_pMove);
    circle.m_pMove->m_sRadius = 1;  // half blocks
    circle.m_pMove->m_sAngle = 0;
    circle.m_pMove->m_sDistance = 90;
    circle.m_pMove->m_cTiming = 0;  // the time given
    cFlowData flow;
    flow.m_Commands = {circle, FlowCommand(FLOWCMD_WAIT, 100)};
    group.m_Flows = {flow};
    PlayWithOne(group);
    ASSERT_EQ(Scene().m_CharaList.size(), 2u);
    std::vector<std::pair<double, double>> placed;
    for (const cNpc& npc : Scene().m_CharaList) placed.emplace_back(npc.m_dLeft, npc.m_dTop);
    Frames(10);
    const struct {
        double dx, dy;
    } moved[] = {{-18.00290531506772, -13.814115110281326}, {4.1887902047863905, 0}};
    size_t i = 0;
    for (const cNpc& npc : Scene().m_CharaList) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(npc.m_dLeft - placed[i].first, moved[i].dx, 1e-6);
        EXPECT_NEAR(npc.m_dTop - placed[i].second, moved[i].dy, 1e-6);
        ++i;
    }
}

// A warp to screen coordinates holds the character's drawn screen position;
// every movement command after it in the same pass lets go of it, also one
// that then does nothing (a ground turn while flying, a circle of radius 0,
// a straight move without its movement record). A wait keeps it held.
TEST_F(StagePlay, EveryMovementLetsGoOfAScreenPositionHeldByAWarp)
{
    struct Row {
        const char* name;
        int kind;
        bool record;
        int held;
    };
    const Row rows[] = {
        {"a wait", FLOWCMD_WAIT, false, 1},
        {"straight", FLOWCMD_LINEAR_MOVE, true, 0},
        {"straight without its record", FLOWCMD_LINEAR_MOVE, false, 0},
        {"ground turn, flying", FLOWCMD_GROUND_TURN_MOVE, true, 0},
        {"circle of radius 0", FLOWCMD_CIRCLE_MOVE, true, 0},
        {"charge", FLOWCMD_CHARGE_MOVE, true, 0},
        {"homing", FLOWCMD_HOMING_MOVE, true, 0},
        {"keeping on screen", FLOWCMD_AVOID_OFFSCREEN_MOVE, true, 0},
    };
    cCommandData warp = FlowCommand(FLOWCMD_WARP, 0, true);
    NewEdMove(warp.m_pMove);
    warp.m_pMove->m_cMode = 2;
    warp.m_pMove->m_cCoordKind = 2;  // screen coordinates
    warp.m_pMove->m_sTargetX = 12;
    warp.m_pMove->m_sTargetY = 6;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cCharaData mover = Placed(CHARA_COMPUTER, 8, 5);
        mover.m_cFlying = 1;
        mover.m_cRange = RANGE_EVERYWHERE;
        cCommandData move = FlowCommand(row.kind, 100);
        if (row.record) NewEdMove(move.m_pMove);
        mover.m_Flows = {Flow(TRIGGER_ALWAYS, {warp, move})};
        PlayWithOne(mover);
        ASSERT_EQ(Scene().m_CharaList.size(), 1u);
        const cNpc& npc = Scene().m_CharaList.front();
        Frames(1);
        EXPECT_EQ(npc.m_bHoldScreenX, row.held);
        EXPECT_EQ(npc.m_bHoldScreenY, row.held);
    }
}

// A computer character walking to and fro with the ground turning move, and
// a block character; each has one flow of one long movement command.
struct GroundTurnRig {
    cCharaData walker, block;
};

GroundTurnRig WalkerAndBlock(int walkerColumn, int walkerSpeed, int blockColumn, int blockSpeed)
{
    GroundTurnRig rig;
    rig.walker = Placed(CHARA_COMPUTER, walkerColumn, 10);
    rig.walker.m_cRange = RANGE_EVERYWHERE;
    rig.walker.m_cFacing = 1;
    cCommandData walk = FlowCommand(FLOWCMD_GROUND_TURN_MOVE, 1000);
    NewEdMove(walk.m_pMove);
    walk.m_pMove->m_sSpeed = static_cast<int16_t>(walkerSpeed * 10);
    rig.walker.m_Flows.resize(1);
    rig.walker.m_Flows[0].m_Commands = {walk};
    rig.block = Placed(CHARA_COMPUTER, blockColumn, 10);
    rig.block.m_cRange = RANGE_EVERYWHERE;
    rig.block.m_bFullCellBoxes = 1;
    rig.block.m_cFlying = 1;
    cCommandData slide = FlowCommand(FLOWCMD_LINEAR_MOVE, 1000);
    NewEdMove(slide.m_pMove);
    slide.m_pMove->m_cDirection = 2;  // left
    slide.m_pMove->m_sSpeed = static_cast<int16_t>(blockSpeed * 10);
    rig.block.m_Flows.resize(1);
    rig.block.m_Flows[0].m_Commands = {slide};
    return rig;
}

// A ground turner walking at 3 pixels a pass into a block character: the hit
// pass stops it against the block character's left side (its left at the
// block character's left - 16 - 0.5, its hit box being 16 wide), and in its
// next pass it turns round and walks back, stepping at once out of the block
// character by as far as that one has moved on into it (a block character
// sliding left at 2 a pass has moved 2 pixels on: it reaches 1.5 pixels in).
// The stop is answered by that one turn: a stop left standing would turn it
// round every pass from then on, pinning it where it was stopped.
TEST_F(StagePlay, AGroundTurnerStoppedByABlockCharacterStepsOutOfItAndTurnsOnceNotEveryPass)
{
    struct Row {
        int blockSpeed;
        double stopped, turned;  // its left in the pass it is stopped and in the next
    };
    const Row rows[] = {{0, 592, 589}, {2, 550, 545.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.blockSpeed);
        GroundTurnRig rig = WalkerAndBlock(5, 3, 9, row.blockSpeed);
        GameData.StageData.m_PlacedCharas.resize(1);
        GameData.StageData.m_PlacedCharas.push_back(rig.walker);
        GameData.StageData.m_PlacedCharas.push_back(rig.block);
        GameData.StageData.m_PlacedBlocks.clear();
        PlaceFloor(11, 1, 18);
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        Scene().m_nState = -1;
        StartPlaying();
        ASSERT_EQ(Scene().m_CharaList.size(), 2u);
        const cNpc& walker = Scene().m_CharaList.front().m_Def.m_bFullCellBoxes ? Scene().m_CharaList.back()
                                                                                : Scene().m_CharaList.front();
        int f = 0;
        while (f < 100 && !walker.m_bStoppedByChara) {
            Frames(1);
            ++f;
        }
        ASSERT_LT(f, 100);
        EXPECT_DOUBLE_EQ(walker.m_dLeft, row.stopped);
        EXPECT_EQ(walker.m_nFacing, Facing::Right);
        Frames(1);
        EXPECT_DOUBLE_EQ(walker.m_dLeft, row.turned);
        EXPECT_EQ(walker.m_nFacing, Facing::Left);
        Frames(10);
        EXPECT_DOUBLE_EQ(walker.m_dLeft, row.turned - 30);
        EXPECT_EQ(walker.m_nFacing, Facing::Left);
    }
}

// A tint whose start and end are the same holds its colour for good: the
// hero's flow starts one on the hero, and it is on long after its run time.
// The same entry as the hero's death effect would then never end, and the
// game, which waits for the death effect before it goes on, would stand
// still: that one run ends after its run time (1 second), and the death is
// over a second after it (the frame rate's frames).
TEST_F(StagePlay, ATintHoldingItsColourHoldsForGoodButAsTheHerosDeathEffectEndsSoPlayGoesOn)
{
    m_State.Keep(GameData.DataBase);
    SetEffectEntries(Scene(), CHARAEFFECT_COLOR, {10, 2, 2, 16, 0}, 0, {});
    cCommandData tint = FlowCommand(FLOWCMD_CHARA_EFFECT, 0);
    tint.m_Params = {1, EFFECTRUN_NORMAL, 0};
    cFlowData flow;
    flow.m_Commands = {tint, FlowCommand(FLOWCMD_WAIT, 1000)};
    cCharaData& hero = GameData.StageData.m_PlacedCharas[0];
    hero.m_Flows = {flow};
    hero.m_sDeathEffect = 1;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    StartPlaying();
    cPlayer& p = Scene().m_Player[P1];
    Frames(300);
    EXPECT_EQ(p.m_CharaEffect.m_sEffect, 1);
    EXPECT_DOUBLE_EQ(p.m_CharaEffect.m_dValue, 2);

    p.m_nHp = 0;
    int frames = 0;
    while (frames < 1000 && Scene().m_nState == STAGE_PLAY) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Scene().m_nState, STAGE_READY);
    // The frame of the death ends at the death (it is not drawn); the
    // effect runs in the next 60, the dead frames are counted in 61 more.
    EXPECT_EQ(frames, 1 + 60 + 61);
}

// -- replays and repeatability --

// The input of frame f of a scripted play: walking, turning, jumping, firing.
void ScriptInput(int f)
{
    lpScript->wDirection = static_cast<uint16_t>((f / 40) % 3 == 0 ? 2 : (f / 40) % 3 == 1 ? 1 : 0);
    lpScript->wButtons = static_cast<uint16_t>((f % 25) < 5 ? 1 : (f % 31) < 3 ? 2 : 0);
}

TEST_F(StagePlay, TheSameInputAndSeedGiveTheSameStateEveryFrameAndTheReplayRepeatsIt)
{
    UseSampleDatabaseCounts();
    GameData.CommonPalette = MakeCommonPalette();
    std::vector<cStageFile> stages = MakeStages(GameData.CommonPalette);
    ASSERT_FALSE(stages.empty());
    GameData.StageData = stages.front().Stage;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    const int frames = 300;
    auto play = [&](int startKind) {
        std::vector<std::string> shots;
        m_Host.Modes.nStartKind = startKind;
        Scene().m_nState = -1;
        StartPlaying();
        for (int f = 0; f < frames; ++f) {
            ScriptInput(f);
            if (startKind == 4) m_Script.wDirection = m_Script.wButtons = 0;
            Scene().Run();
            if (Scene().m_nState != STAGE_PLAY) break;
            shots.push_back(PlaySnapshot(Scene()));
        }
        return shots;
    };
    const std::vector<std::string> first = play(3);
    const cReplay recorded = GameData.Replay;
    const std::vector<std::string> second = play(3);
    // The scripted run may end in a death; it must last long enough to show.
    ASSERT_GE(first.size(), static_cast<size_t>(50));
    EXPECT_EQ(first, second);
    // Played back from the recording: the same frames, whatever is pressed now.
    GameData.Replay = recorded;
    GameData.Replay.Rewind();
    const std::vector<std::string> replayed = play(4);
    EXPECT_EQ(replayed, first);
}

// When a played-back replay runs out, the stage starts again from its start.
TEST_F(StagePlay, TheEndOfAPlayedBackReplayRestartsTheStage)
{
    m_Host.Modes.nStartKind = 4;
    GameData.Replay.Clear();
    for (int i = 0; i < 5; ++i) GameData.Replay.RecordFrame(2, 0);
    GameData.Replay.m_nSeed = 99;
    StartPlaying();
    EXPECT_EQ(Scene().m_nRandomSeed, 99);
    Frames(5);
    EXPECT_EQ(Scene().m_nState, STAGE_PLAY);
    EXPECT_EQ(Scene().m_nFrame, 5);
    Frames(1);
    EXPECT_EQ(Scene().m_nState, STAGE_READY);
    EXPECT_EQ(Scene().m_nFrame, 0);
    EXPECT_EQ(Scene().m_nRandomSeed, 99);
    EXPECT_EQ(m_Script.Written.back(), std::make_pair(uint16_t{2}, uint16_t{0}));
}

// -- digests of whole plays --

// The play of a stage from its first playing frame, with the scripted input,
// digested every frame; the running digest is kept every 50 frames, so a
// difference is found within 50 frames of where it starts.
struct DIGESTCASE {
    const char* sName;
    int nFrames;
    std::vector<uint64_t> Expected;
};

// Player 1's key history, which the characters' key conditions read, fed
// with the scripted words.
cInputRuns* lpDigestKeys = nullptr;

// The input of frame f of a digested play: mostly walking right, now and
// then back, jumping and firing.
void DigestInput(int f)
{
    lpScript->wDirection = static_cast<uint16_t>(f % 100 < 70 ? 2 : f % 100 < 85 ? 1 : 0);
    lpScript->wButtons = static_cast<uint16_t>((f % 25) < 6 ? 1 : (f % 13) < 2 ? 2 : 0);
}

// Set PLAY_DIGESTS_PRINT to print the digests of this build instead of
// comparing them, after a deliberate change of play's results.
TEST_F(StagePlay, PlaysOfFixedStagesAndInputKeepTheirDigestsFrameByFrame)
{
    cInputRuns keys;
    lpDigestKeys = &keys;
    m_Host.onKeyInput = cHarnessHost::KeyHistories({&keys});
    m_Host.onRecordInput = [] { lpDigestKeys->AddRunFrame(lpScript->wDirection, lpScript->wButtons); };
    struct Restore {
        ~Restore() { lpDigestKeys = nullptr; }
    } restore;
    const DIGESTCASE cases[] = {
        {"Meadow.stg4_001",
         300,
         {
             0xDF60019DB64933FAull,
             0x8417F440CEA0DB58ull,
             0x0340DBB74116CF99ull,
             0x3E5BDD07D4CE47CDull,
             0x7B7168FCC268F451ull,
             0x76683069EAD7E941ull,
         }},
        {"c01-1.stg4_000",
         300,
         {
             0x0A82F25C2D7F2A72ull,
             0x299798CCACB81026ull,
             0xC243E6BCCC09322Aull,
             0x15E954E7317C95EEull,
             0x8CB5E8CBC1E0EC12ull,
             0x690A00A774362D87ull,
         }},
        {"crowd",
         100,
         {
             0x1A07981732967E06ull,
             0x04FA842F7751BCD5ull,
         }},
    };
    const bool print = std::getenv("PLAY_DIGESTS_PRINT") != nullptr;
    UseSampleDatabaseCounts();
    const cPaletteData samplePalette = MakeCommonPalette();
    const std::vector<cStageFile> stages = MakeStages(samplePalette);
    for (const DIGESTCASE& c : cases) {
        SCOPED_TRACE(c.sName);
        const bool crowd = std::strcmp(c.sName, "crowd") == 0;
        if (crowd) {
            SetUpCrowdStage();
        } else {
            auto stage = std::find_if(stages.begin(), stages.end(),
                                      [&](const cStageFile& f) { return f.sPath.find(c.sName) != std::string::npos; });
            ASSERT_NE(stage, stages.end());
            GameData.CommonPalette = samplePalette;
            GameData.StageData = stage->Stage;
            CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        }
        GameData.GameProgress.m_nLives = GameData.GameProgress.m_nStartLives = 3;
        GameData.GameProgress.m_nScore = 0;
        keys.ResetRunLengths();
        Scene().m_nState = -1;
        StartPlaying();
        if (crowd) {
            ASSERT_EQ(PlaceCrowdShots(Scene()), 200);
        }
        cPlayDigest digest;
        std::vector<uint64_t> kept;
        for (int f = 0; f < c.nFrames; ++f) {
            DigestInput(f);
            Scene().Run();
            digest.AddFrame(Scene());
            if ((f + 1) % 50 == 0) kept.push_back(digest.Value());
        }
        if (print) {
            std::printf("        {\"%s\", %d, {", c.sName, c.nFrames);
            for (uint64_t d : kept) std::printf("0x%016llXull, ", static_cast<unsigned long long>(d));
            std::printf("}},\n");
            continue;
        }
        ASSERT_EQ(kept.size(), c.Expected.size());
        for (size_t k = 0; k < kept.size(); ++k)
            ASSERT_EQ(kept[k], c.Expected[k]) << "first difference within frames " << k * 50 << " to " << (k + 1) * 50;
    }
}

}  // namespace
