// The end of a cleared stage: totals and extra lives, linked areas, where a
// clear leads by the way the game was started, the ranking entry, the
// replay keys and the frame of a wait.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/data_path.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/option_data.h"
#include "files/ranking.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "stage/scene/replay_keys.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/play_data.h"
#include "tests/stage/stage_harness.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"

namespace {

// What the stage end asked of the shell during a test.
struct EndCalls {
    std::vector<int> sounds;
    std::vector<std::vector<int>> waits;  // m_Wait at each pause loop
    std::vector<size_t> messagesDuringWait;
    std::vector<std::string> looked, loaded, boxes;
    int names = 0, boards = 0;
    std::vector<int> saves;
    bool f1 = false, f2 = false;
    bool quitDuringWait = false;
    bool loadSucceeds = true;
    std::vector<std::string> existing;  // stage names that have a file
};
EndCalls* lpCalls = nullptr;

class StageEndTest : public ::testing::Test {
protected:
    StageEndTest()
    {
        m_State.Keep(GameData.Options);
        m_State.Keep(GameData.WorldMap);
        m_State.Keep(GameData.RankingSet);
        m_State.Set(RecordContext.nDataVersion, DATA_VERSION);
        lpCalls = &m_Calls;
#ifdef _WIN32
        // The user folders the saves go to (a plain name with backslashes elsewhere).
        for (const char* folder : {"user_data", "user_data\\challenge", "user_data\\free"})
            CreateDirectoryA(folder, nullptr);
#endif
        cHarnessHost& host = m_Scene.Host();
        host.onPlaySE = [](int n) { lpCalls->sounds.push_back(n); };
        host.onRunPauseLoop = [](cStageWorld& scene, int handshake) {
            lpCalls->waits.push_back(std::vector<int>(scene.m_Wait, scene.m_Wait + 5));
            lpCalls->messagesDuringWait.push_back(scene.m_MessageList.size());
            if (lpCalls->quitDuringWait) scene.m_bQuit = 1;
        };
        Modes().bRankingOn = 1;
        host.onFindStageFile = [](std::string& path, const std::string& name) {
            lpCalls->looked.push_back(name);
            for (const std::string& e : lpCalls->existing)
                if (e == name) {
                    path = name + "_003";
                    return 1;
                }
            return 0;
        };
        host.onLoadStage = [](const std::string& path) {
            lpCalls->loaded.push_back(path);
            return lpCalls->loadSucceeds ? 1 : 0;
        };
        host.onEnterName = [](std::string& name) {
            ++lpCalls->names;
            name = "NEW";
        };
        host.onRunRankingLoop = [](cStageWorld&) { ++lpCalls->boards; };
        host.onKeyDown = [](int key) -> int {
            return key == STAGEKEY_SAVE_REPLAY ? lpCalls->f1 : key == STAGEKEY_SAVE_LAST_REPLAY ? lpCalls->f2 : 0;
        };
        host.onSaveReplay = [](int which) { lpCalls->saves.push_back(which); };
        host.onErrorBox = [](const char* text) { lpCalls->boxes.push_back(text); };

        GameData.SystemData = cSystemData();
        GameData.Options = cOptionData();
        GameData.WorldMap = cWorldMap();
        GameData.StageData = cStageData();
        GameData.GameProgress = cGameProgress();
        GameData.SystemData.m_bExtraLifeByScore = 1;
        GameData.SystemData.m_nExtraLifeScore = 1000;
        Scene().m_Player.emplace_back().m_nRef = 7;
        m_State.Keep(GameData.Replay).Clear();
        m_State.Keep(GameData.LastReplay).Clear();
    }
    ~StageEndTest() override { lpCalls = nullptr; }

    cStageScene& Scene() { return m_Scene.Scene(); }
    // How the play was started, as the scene took it from the shell.
    STAGEMODES& Modes() { return Scene().m_Modes; }

    ScopedTestDir m_Dir;
    EndCalls m_Calls;
    // What a play writes (the end plays on into the next stage's set-up and
    // reads back the saves it wrote), kept before the screen is made.
    cPlayDataKeeper m_State;
    HarnessScene m_Scene;
};

TEST_F(StageEndTest, TotalsAddTheStageAndGiveExtraLivesForScore)
{
    struct Row {
        int total, score, lives, every, byScore;
        int livesAfter, displays;
    } rows[] = {
        {1900, 1200, 5, 1000, 1, 7, 2},    // 1900 -> 3100 passes 2000 and 3000
        {1900, 1200, 98, 1000, 1, 99, 2},  // the second life is held at 99
        {1900, 1200, INFINITE_LIVES, 1000, 1, INFINITE_LIVES, 0},
        {1900, 1200, 5, 0, 1, 5, 0},     // no interval
        {1900, 1200, 5, 1000, 0, 5, 0},  // switched off
        {2000, 999, 5, 1000, 1, 5, 0},   // stays below the next thousand
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.total * 100 + row.lives);
        m_Calls = EndCalls{};
        GameData.GameProgress.m_nTotalScore = row.total;
        GameData.GameProgress.m_nScore = row.score;
        GameData.GameProgress.m_nLives = row.lives;
        GameData.SystemData.m_nExtraLifeScore = row.every;
        GameData.SystemData.m_bExtraLifeByScore = row.byScore;
        Scene().AddStageTotals();
        EXPECT_EQ(GameData.GameProgress.m_nTotalScore, row.total + row.score);
        EXPECT_EQ(GameData.GameProgress.m_nLives, row.livesAfter);
        ASSERT_EQ(m_Calls.waits.size(), static_cast<size_t>(row.displays));
        for (const auto& wait : m_Calls.waits) EXPECT_EQ(wait, (std::vector<int>{4, 0, 0, 30, 0}));
        // Each display shows its own pop-up, which is gone afterwards.
        for (size_t shown : m_Calls.messagesDuringWait) EXPECT_EQ(shown, 1u);
        EXPECT_TRUE(Scene().m_MessageList.empty());
        EXPECT_EQ(m_Calls.sounds, std::vector<int>(row.displays, 15));
    }
}

TEST_F(StageEndTest, TotalsOfTimeClearTimeAndPoints)
{
    Scene().m_nTime = 40;
    Scene().m_nPlayTime = 1234;
    Scene().m_Player[P1].m_nHp = 9;
    Scene().m_Player[P1].m_nSp = 3;
    Scene().AddStageTotals();
    Scene().m_bTimerOff = 1;
    Scene().AddStageTotals();
    EXPECT_EQ(GameData.GameProgress.m_nTotalTimeLeft, 40);  // the untimed stage adds no time
    EXPECT_EQ(GameData.GameProgress.m_nTotalClearTime, 2468);
    EXPECT_EQ(GameData.GameProgress.m_nTotalHp, 18);
    EXPECT_EQ(GameData.GameProgress.m_nTotalSp, 6);
}

TEST_F(StageEndTest, AClosedWindowEndsTheExtraLives)
{
    GameData.GameProgress.m_nTotalScore = 0;
    GameData.GameProgress.m_nScore = 5000;
    GameData.GameProgress.m_nLives = 1;
    m_Calls.quitDuringWait = true;
    Scene().AddStageTotals();
    EXPECT_EQ(m_Calls.waits.size(), 1u);
    EXPECT_EQ(GameData.GameProgress.m_nLives, 2);
    // Already set before the first: no display at all, so no loop to hang on.
    m_Calls = EndCalls{};
    GameData.GameProgress.m_nScore = 5000;
    Scene().AddStageTotals();
    EXPECT_TRUE(m_Calls.waits.empty());
    EXPECT_EQ(GameData.GameProgress.m_nLives, 2);
}

TEST_F(StageEndTest, LinkedStageNamesFollowTheFirstArea)
{
    GameData.GameProgress.SetStageName("data\\stg4\\c05-1.stg4_000");
    ASSERT_EQ(GameData.GameProgress.m_sStageKey, "data\\stg4\\c05.");
    ASSERT_EQ(GameData.GameProgress.m_bLinked, 1);
    Scene().m_nNextLinkedStage = 2;
    m_Calls.existing = {"data\\stg4\\c05-2.stg4"};
    std::string name = "old";
    EXPECT_TRUE(Scene().GetLinkedStageName(name, 2));
    EXPECT_EQ(name, "data\\stg4\\c05-2.stg4_003");
    EXPECT_FALSE(Scene().IsLastLinkedStage(2));
    EXPECT_FALSE(Scene().GetLinkedStageName(name, 3));
    EXPECT_EQ(name, "");
    EXPECT_TRUE(Scene().IsLastLinkedStage(3));
    EXPECT_EQ(m_Calls.looked.back(), "data\\stg4\\c05-3.stg4");
    // No next area asked for, or a stage out of any chain: nothing is looked for.
    m_Calls.looked.clear();
    Scene().m_nNextLinkedStage = 0;
    EXPECT_TRUE(Scene().IsLastLinkedStage(2));
    Scene().m_nNextLinkedStage = 2;
    GameData.GameProgress.SetStageName("data\\stg4\\single.stg4_000");
    EXPECT_TRUE(Scene().IsLastLinkedStage(2));
    EXPECT_TRUE(m_Calls.looked.empty());
}

TEST_F(StageEndTest, ClearLeadsByTheWayTheGameStarted)
{
    GameData.WorldMap.m_Points.resize(1);
    GameData.WorldMap.m_Points[0].m_Stages.resize(3);
    GameData.WorldMap.m_Points[0].m_Stages[0].m_nOnClear = WORLD_CLEAR_NOTHING;
    GameData.WorldMap.m_Points[0].m_Stages[1].m_nOnClear = WORLD_CLEAR_NEXT_LAP;
    GameData.WorldMap.m_Points[0].m_Stages[2].m_nOnClear = WORLD_CLEAR_TITLE;
    struct Row {
        const char* what;
        int startKind;
        const char* stage;
        int mapEntry, nextArea;
        bool fileThere, loads;
        int next, area, cleared, lap;
    } rows[] = {
        {"story, back to the map", 0, "s3.stg4_000", 0, 0, false, true, 1, 1, 1, 0},
        {"story, next lap", 1, "s3.stg4_000", 1, 0, false, true, 1, 1, 0, 1},
        {"story, to the title", 0, "s3.stg4_000", 2, 0, false, true, 0, 1, 1, 0},
        {"story, next area", 0, "s3-1.stg4_000", 0, 2, true, true, 4, 2, 0, 0},
        {"story, next area missing", 0, "s3-1.stg4_000", 0, 2, false, true, 1, 1, 1, 0},
        {"story, next area refused", 0, "s3-1.stg4_000", 0, 2, true, false, 1, 1, 1, 0},
        {"stage file again", 3, "s3.stg4_000", 0, 0, false, true, 4, 1, 0, 0},
        {"stage file, next area", 3, "s3-1.stg4_000", 0, 2, true, true, 4, 2, 0, 0},
        {"stage file, last area", 3, "s3-1.stg4_000", 0, 2, false, true, 0, 1, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        m_Calls = EndCalls{};
        Modes().nStartKind = row.startKind;
        m_Calls.loadSucceeds = row.loads;
        if (row.fileThere) m_Calls.existing = {"s3-2.stg4"};
        GameData.GameProgress.Reset();
        GameData.GameProgress.SetStageName(row.stage);
        GameData.GameProgress.m_nStageNo = 3;
        GameData.GameProgress.m_nArea = 1;
        GameData.GameProgress.m_nLap = 0;
        GameData.GameProgress.m_nTotalScore = 700;
        GameData.GameProgress.m_nMapStageRef =
            GameData.WorldMap.StageRef(&GameData.WorldMap.m_Points[0].m_Stages[row.mapEntry]);
        Scene().m_nNextLinkedStage = row.nextArea;
        GameData.Replay.RecordFrame(1, 0);
        GameData.LastReplay.RecordFrame(1, 0);
        EXPECT_EQ(Scene().StageClearProcess(), row.next);
        EXPECT_EQ(GameData.GameProgress.m_nArea, row.area);
        EXPECT_EQ(GameData.GameProgress.m_ClearFlags[3], row.cleared);
        EXPECT_EQ(GameData.GameProgress.m_nLap, row.lap);
        // A new area is a new play: neither recording can be saved from it.
        const bool newArea = row.next == 4 && row.nextArea;
        EXPECT_EQ(GameData.Replay.m_DirValues.empty(), newArea);
        EXPECT_EQ(GameData.LastReplay.m_DirValues.empty(), newArea);
        if (row.startKind <= 1 && row.next != 4) {
            EXPECT_EQ(GameData.GameProgress.GetBestValue("s3."), 700);
        }
        GameData.Replay.Clear();
        GameData.LastReplay.Clear();
    }
}

TEST_F(StageEndTest, ChallengeClearKeepsTheBestAndOpensTheNext)
{
    Modes().nStartKind = 2;
    GameData.SystemData.m_nChallengeCount = 4;
    GameData.GameProgress.m_ChallengeRecords.resize(4);
    GameData.GameProgress.m_ChallengeRecords[3].m_nSecond = 100;
    GameData.GameProgress.m_nBestTotal = 100;
    GameData.GameProgress.m_nStageNo = 4;
    GameData.GameProgress.m_nChallengeOpen = 4;
    GameData.GameProgress.m_nTotalScore = 250;
    EXPECT_EQ(Scene().StageClearProcess(), 3);
    EXPECT_EQ(GameData.GameProgress.m_ChallengeRecords[3].m_nFirst, 1);
    EXPECT_EQ(GameData.GameProgress.m_ChallengeRecords[3].m_nSecond, 250);
    EXPECT_EQ(GameData.GameProgress.m_nBestTotal, 250);
    EXPECT_EQ(GameData.GameProgress.m_nChallengeOpen, 4);  // no challenge after the last
    EXPECT_TRUE(m_Calls.boxes.empty());
    cGameProgress saved;
    EXPECT_EQ(saved.LoadChallenge(GameData.SystemData), 1);
    EXPECT_EQ(saved.m_nBestTotal, 250);
    // A lower score leaves the best alone.
    GameData.GameProgress.m_nTotalScore = 90;
    Scene().StageClearProcess();
    EXPECT_EQ(GameData.GameProgress.m_ChallengeRecords[3].m_nSecond, 250);

    // A game of 150 challenges: the 120th opens the 121st, and the file
    // keeps all of them.
    GameData.SystemData.m_nChallengeCount = 150;
    GameData.GameProgress.m_ChallengeRecords.resize(150);
    GameData.GameProgress.m_nStageNo = 120;
    GameData.GameProgress.m_nChallengeOpen = 120;
    EXPECT_EQ(Scene().StageClearProcess(), 3);
    EXPECT_EQ(GameData.GameProgress.m_ChallengeRecords[119].m_nFirst, 1);
    EXPECT_EQ(GameData.GameProgress.m_nChallengeOpen, 121);
    ASSERT_EQ(saved.LoadChallenge(GameData.SystemData), 1);
    EXPECT_EQ(saved.m_nChallengeOpen, 121);
    ASSERT_EQ(saved.m_ChallengeRecords.size(), 150u);
    EXPECT_EQ(saved.m_ChallengeRecords[119].m_nFirst, 1);
}

TEST_F(StageEndTest, ReplayClearPlaysAgainFromTheStageStart)
{
    Modes().nStartKind = 4;
    GameData.GameProgress.m_nLives = 3;
    GameData.GameProgress.m_nTotalScore = 10;
    GameData.GameProgress.SaveStageStart();
    GameData.GameProgress.m_nLives = 1;
    GameData.GameProgress.m_nTotalScore = 900;
    EXPECT_EQ(Scene().StageClearProcess(), 4);
    EXPECT_EQ(GameData.GameProgress.m_nLives, 3);
    EXPECT_EQ(GameData.GameProgress.m_nTotalScore, 10);
}

TEST_F(StageEndTest, RankingIsEnteredOnceAndSaved)
{
    Modes().nPlayMode = 2;
    GameData.GameProgress.SetStageName("data\\stg4\\s3.stg4_000");
    GameData.GameProgress.m_sPlayerName = "OLD";
    GameData.RankingSet.Reset();
    Scene().m_bRankingAllowed = 1;
    Scene().m_RankPos = {0, -1, 0, -1, -1};
    Scene().m_RankValue = {500, 7, 1200, 0, 0};
    GameData.Options.m_nRankingMode = 0;
    Scene().EnterRanking();
    Scene().EnterRanking();
    EXPECT_EQ(m_Calls.names, 1);
    EXPECT_EQ(m_Calls.boards, 1);
    EXPECT_EQ(m_Calls.sounds, std::vector<int>{16});
    EXPECT_EQ(GameData.GameProgress.m_sPlayerName, "NEW");
    EXPECT_EQ(GameData.RankingSet.m_Rankings[0].m_Entries[0].m_strName, "NEW");
    EXPECT_EQ(GameData.RankingSet.m_Rankings[0].m_Entries[0].m_nScore, 500);
    EXPECT_EQ(GameData.RankingSet.m_Rankings[1].m_Entries[0].m_bUsed, 0);
    EXPECT_EQ(GameData.RankingSet.m_Rankings[2].m_Entries[0].m_nScore, 1200);
    cRankingSet saved;
    EXPECT_EQ(LoadRankingFile(saved, 2, GameData.GameProgress.m_sStageKey), 1);
    EXPECT_EQ(saved.m_Rankings[2].m_Entries[0].m_strName, "NEW");
    EXPECT_TRUE(m_Calls.boxes.empty());
    GameData.RankingSet.Reset();
}

TEST_F(StageEndTest, RankingWithTheFixedNameOrNotAtAll)
{
    Modes().nPlayMode = 2;
    GameData.GameProgress.SetStageName("s3.stg4_000");
    GameData.RankingSet.Reset();
    Scene().m_RankPos = {0, -1, -1, -1, -1};
    Scene().m_RankValue = {500, 0, 0, 0, 0};
    GameData.Options.m_nRankingMode = 3;
    GameData.Options.m_sRankingName = "FIX";
    // Not allowed, or the mode does not rank: nothing happens.
    Scene().EnterRanking();
    Scene().m_bRankingAllowed = 1;
    Modes().bRankingOn = 0;
    Scene().EnterRanking();
    EXPECT_EQ(m_Calls.boards, 0);
    Modes().bRankingOn = 1;
    Scene().EnterRanking();
    EXPECT_EQ(m_Calls.names, 0);
    EXPECT_EQ(m_Calls.boards, 1);
    EXPECT_EQ(GameData.RankingSet.m_Rankings[0].m_Entries[0].m_strName, "FIX");
    GameData.RankingSet.Reset();
}

// A save that fails is explained in a box; a replay's clear ranks on the
// board only, its play mode keeping no ranking file: no save, no box.
TEST_F(StageEndTest, AFailedRankingSaveIsReportedAReplayHasNoneToFail)
{
    // A folder in the place of the stage-file play's ranking file.
    ASSERT_TRUE(std::filesystem::create_directories("user_data\\free\\s3.rkg"));
    const std::pair<int, size_t> rows[] = {{PLAYMODE_FREE, 1}, {PLAYMODE_REPLAY, 0}};
    for (const auto& [mode, boxes] : rows) {
        SCOPED_TRACE(mode);
        m_Calls = EndCalls{};
        Modes().nPlayMode = mode;
        GameData.GameProgress.SetStageName("s3.stg4_000");
        GameData.RankingSet.Reset();
        Scene().m_bRankingAllowed = 1;
        Scene().m_bRankingEntered = 0;
        Scene().m_RankPos = {0, -1, -1, -1, -1};
        Scene().m_RankValue = {500, 0, 0, 0, 0};
        GameData.Options.m_nRankingMode = 1;
        Scene().EnterRanking();
        EXPECT_EQ(m_Calls.boxes.size(), boxes);
        EXPECT_EQ(m_Calls.boards, 1);  // the board shows the entry either way
        EXPECT_EQ(GameData.RankingSet.m_Rankings[0].m_Entries[0].m_nScore, 500);
        EXPECT_EQ(Scene().m_bRankingEntered, 1);
    }
    GameData.RankingSet.Reset();
}

// A challenge's progress or a ranking kept before and since made read-only
// by the player: the clear's save leaves it byte for byte, with no other file
// beside it, and the box says the save failed, as for a folder that cannot be
// written. Left writable, the same save replaces it.
TEST_F(StageEndTest, AReadOnlyChallengeOrRankingFileStaysAndTheBoxSaysSo)
{
    enum Kind { CHALLENGE, RANKING };
    struct Row {
        Kind kind;
        bool readOnly;
    };
    const Row rows[] = {{CHALLENGE, true}, {CHALLENGE, false}, {RANKING, true}, {RANKING, false}};
    // Clears challenge 1, or enters a score in the stage file's ranking.
    auto clear = [&](Kind kind, int score) {
        if (kind == CHALLENGE) {
            GameData.GameProgress.m_nTotalScore = score;
            Scene().StageClearProcess();
            return;
        }
        Modes().nPlayMode = 2;
        Scene().m_bRankingEntered = 0;
        Scene().m_RankValue = {score, 0, 0, 0, 0};
        Scene().EnterRanking();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.kind == CHALLENGE ? "challenge" : "ranking") + (row.readOnly ? " read-only" : ""));
        ScopedTestDir folder;
#ifdef _WIN32
        for (const char* name : {"user_data", "user_data\\challenge", "user_data\\free"})
            CreateDirectoryA(name, nullptr);
#endif
        m_Calls = EndCalls{};
        Modes().nStartKind = 2;
        GameData.SystemData.m_nChallengeCount = 1;
        GameData.GameProgress = cGameProgress();
        GameData.GameProgress.m_ChallengeRecords.resize(1);
        GameData.GameProgress.m_nStageNo = 1;
        GameData.GameProgress.SetStageName("s3.stg4_000");
        GameData.RankingSet.Reset();
        GameData.Options.m_nRankingMode = 1;
        GameData.Options.m_sRankingName = "FIX";
        Scene().m_bRankingAllowed = 1;
        Scene().m_RankPos = {0, -1, -1, -1, -1};
        std::string path = DataPath[DATAPATH_CHALLENGE_PROGRESS];
        if (row.kind == RANKING) {
            ASSERT_TRUE(GetRankingFilePath(2, GameData.GameProgress.m_sStageKey, path));
        }
        const char* box =
            row.kind == CHALLENGE ? "チャレンジの進行状況の保存に失敗しました！" : "ランキングの保存に失敗しました！";

        clear(row.kind, 100);
        ASSERT_TRUE(m_Calls.boxes.empty());
        ASSERT_TRUE(FileExists(path));
        if (row.readOnly) {
            ASSERT_TRUE(MakeReadOnly(path));
        }
        auto before = FolderBytes(".");
        before.erase("Report_Game.txt");

        clear(row.kind, 400);
        auto after = FolderBytes(".");
        after.erase("Report_Game.txt");
        EXPECT_EQ(after.size(), before.size());  // nothing left beside it
        EXPECT_EQ(after[path] == before[path], row.readOnly);
        EXPECT_EQ(m_Calls.boxes, row.readOnly ? std::vector<std::string>{box} : std::vector<std::string>{});
        if (row.kind == CHALLENGE) {
            cGameProgress saved;
            ASSERT_EQ(saved.LoadChallenge(GameData.SystemData), 1);
            EXPECT_EQ(saved.m_nBestTotal, row.readOnly ? 100 : 400);
        } else {
            cRankingSet saved;
            ASSERT_EQ(LoadRankingFile(saved, 2, GameData.GameProgress.m_sStageKey), 1);
            EXPECT_EQ(saved.m_Rankings[0].m_Entries[0].m_nScore, row.readOnly ? 100 : 400);
        }
    }
    GameData.RankingSet.Reset();
}

TEST_F(StageEndTest, ReplayKeysSaveARecordingAndRefuseAnEmptyOne)
{
    GameData.SystemData.m_bReplay = 1;
    m_Calls.f2 = true;  // nothing recorded before this play
    int refusals = 0;
    for (int frame = 0; frame < 130; ++frame) {
        EXPECT_EQ(CheckReplayKeys(Scene()), 0);
        refusals += static_cast<int>(m_Calls.sounds.size());
        m_Calls.sounds.clear();
    }
    EXPECT_EQ(refusals, 3);  // frames 0, 60 and 120 of the hold
    EXPECT_TRUE(m_Calls.saves.empty());

    GameData.Replay.RecordFrame(0, 0);
    m_Calls.f1 = true;  // F1 wins over F2
    EXPECT_EQ(CheckReplayKeys(Scene()), 1);
    EXPECT_EQ(m_Calls.saves, std::vector<int>{0});
    EXPECT_EQ(m_Calls.sounds, std::vector<int>{1});

    // Played back, or not recording: the keys do nothing.
    m_Calls = EndCalls{};
    m_Calls.f1 = true;
    Modes().nStartKind = 4;
    EXPECT_EQ(CheckReplayKeys(Scene()), 0);
    Modes().nStartKind = 0;
    GameData.SystemData.m_bReplay = 0;
    EXPECT_EQ(CheckReplayKeys(Scene()), 0);
    EXPECT_TRUE(m_Calls.saves.empty());
    EXPECT_TRUE(m_Calls.sounds.empty());
}

// Frames of a wait until it ends: how many were drawn, given the confirm
// button's state per frame (the last state repeats).
int FramesDrawn(cStageScene& scene, std::vector<int> confirm, int heldBefore, int limit = 200)
{
    int before = heldBefore, drawn = 0;
    for (int frame = 0; frame < limit; ++frame) {
        const int now = confirm[std::min<size_t>(frame, confirm.size() - 1)];
        if (scene.StepWait(now, before)) return drawn;
        before = now;
        ++drawn;
    }
    return -1;
}

TEST_F(StageEndTest, AWaitFrame)
{
    cStageScene& scene = Scene();
    for (int n : {0, 1, 30}) {
        SetModeTimer(scene, 0, 0, n, 0);
        EXPECT_EQ(FramesDrawn(scene, {1}, 0), n) << n;
    }
    EXPECT_TRUE(m_Calls.sounds.empty());
    EXPECT_EQ(scene.m_bHoldButtons, 0);

    // A message's button counts after 10 frames, and only when pressed anew.
    SetModeTimer(scene, 1, 1, 0, 0);
    EXPECT_EQ(FramesDrawn(scene, {1}, 1), -1);  // held from before, never let go
    SetModeTimer(scene, 1, 1, 0, 0);
    std::vector<int> letGoAndPressed(12, 1);
    letGoAndPressed.insert(letGoAndPressed.end(), {0, 1});
    EXPECT_EQ(FramesDrawn(scene, letGoAndPressed, 1), 13);
    EXPECT_EQ(m_Calls.sounds, std::vector<int>{12});
    EXPECT_EQ(scene.m_bHoldButtons, 1);
    // Without the delay the first frame may end it, but not with a held button.
    SetModeTimer(scene, 3, 1, 0, 0);
    EXPECT_EQ(FramesDrawn(scene, {1}, 0), 0);
    SetModeTimer(scene, 3, 1, 0, 0);
    EXPECT_EQ(FramesDrawn(scene, {1, 1, 0, 0, 1}, 1), 4);
    EXPECT_EQ(m_Calls.sounds, (std::vector<int>{12, 1, 1}));
}

}  // namespace
