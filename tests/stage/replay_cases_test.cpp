// The replay files of tests/replays, each played without a window through
// the real stage-play screen as its case file says, and held to what it
// showed when it was recorded: its running digest every 50 frames and its
// end (tests/stage/replay_cases.h). Every replay file in the folder is a
// case; a new one needs only its case file beside it, its start lines
// written by hand and the rest by the record mode.
//
// Record mode, after a deliberate change of play or to add a case:
//   REPLAYS_RECORD=1 build-host/tests/host/records_host_tests --gtest_filter='ReplayFolder.*'
// saves the sample game's recorded plays below as the game saves them (F1:
// the play under way; F2: the play before it), then writes the lines below
// "---" of every case file in the folder from this build's plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/format.h"
#include "shell/scene_base.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "system/input_bits.h"
#include "stage/objects/play_links.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/play_digest.h"
#include "tests/stage/play_snapshot.h"
#include "tests/stage/replay_cases.h"
#include "tests/stage/sample_plays.h"
#include "tests/support/test_dir.h"

#ifdef _WIN32
#include "stage/draw/play_screen_draw.h"
#endif

namespace {

const char EXTENSION[] = ".rpl4_708";

// The folder in the source tree, as this build names it.
std::string Folder()
{
#ifdef _WIN32
    std::string path = std::string("Z:") + REPLAYS_DIR;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path + "\\";
#else
    return std::string(REPLAYS_DIR) + "/";
#endif
}

bool Recording()
{
    const char* v = std::getenv("REPLAYS_RECORD");
    return v && *v && std::strcmp(v, "0") != 0;
}

// The names of the replay files in the folder, without the extension.
std::vector<std::string> ReplayNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > sizeof EXTENSION - 1 &&
            file.compare(file.size() - (sizeof EXTENSION - 1), std::string::npos, EXTENSION) == 0)
            names.push_back(file.substr(0, file.size() - (sizeof EXTENSION - 1)));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// -- the plays recorded into the folder --

// Walks into the meadow's first foe without jumping: a death.
const char MEADOW_DEATH[] = "R400";

struct RECORDING {
    const char* sStage;
    const char* sScript;
    int nPlayMode;     // the mode the recorded play was started in
    int nStartLives;   // lives a new game gives
    int nSaved;        // 0 the play under way when it ended (F1), 1 the one before (F2)
    int nExtraFrames;  // frames of play after the script, as SampleGame::Play takes them
    // The cases that play it: the file name and its start lines.
    std::vector<std::pair<const char*, const char*>> Cases;
};

// A chain of stage files played through: its first area's play is saved as
// F1 saves it in the clear (the clear then reads the next area and clears
// both replays), and the next area, played on, as F1 saves it at its end.
struct CHAIN {
    RECORDING First;
    const char* sNextScript;
    std::vector<std::pair<const char*, const char*>> NextCases;
};

std::vector<RECORDING> Recordings()
{
    return {
        {SAMPLE_PLAYS[0].sStage,
         SAMPLE_PLAYS[0].sInput,
         PLAYMODE_FREE,
         5,
         0,
         600,
         {{"meadow_clear_played_back", "start replay"},
          {"meadow_clear_ranked_with_pauses", "start stagefile\npause 100\npause 400"}}},
        {SAMPLE_PLAYS[1].sStage,
         SAMPLE_PLAYS[1].sInput,
         PLAYMODE_STORY,
         5,
         0,
         600,
         {{"caves_story_clear", "start story"}}},
        {SAMPLE_PLAYS[2].sStage,
         SAMPLE_PLAYS[2].sInput,
         PLAYMODE_STORY,
         5,
         0,
         600,
         {{"castle_story_clear_ends_at_the_title", "start story"}}},
        {SAMPLE_PLAYS[3].sStage,
         SAMPLE_PLAYS[3].sInput,
         PLAYMODE_CHALLENGE,
         5,
         0,
         600,
         {{"c01_challenge_clear_ranked", "start challenge"}}},
        {SAMPLE_PLAYS[4].sStage,
         SAMPLE_PLAYS[4].sInput,
         PLAYMODE_CHALLENGE,
         5,
         0,
         600,
         {{"c02_challenge_played_back", "start replay"}}},
        {SAMPLE_PLAYS[0].sStage, MEADOW_DEATH, PLAYMODE_STORY, 1, 0, 600, {{"meadow_story_game_over", "start story"}}},
        {SAMPLE_PLAYS[0].sStage,
         MEADOW_DEATH,
         PLAYMODE_STORY,
         3,
         1,
         0,
         {{"meadow_story_retry", "start story"}, {"meadow_death_played_back", "start replay"}}},
    };
}

std::vector<CHAIN> Chains()
{
    return {
        {{SAMPLE_PLAYS[5].sStage,
          SAMPLE_PLAYS[5].sInput,
          PLAYMODE_CHALLENGE,
          5,
          0,
          600,
          {{"c03_challenge_through_both_areas", "start challenge\nlinked c03_second_area_played_back.rpl4_708"}}},
         SAMPLE_PLAYS[6].sInput,
         {{"c03_second_area_played_back", "start replay"}}},
    };
}

// The progress and the modes as the screen that starts a play in the mode
// leaves them, for the stage just loaded.
STAGEMODES StartAs(int playMode, int startLives)
{
    GameData.GameProgress.Reset();
    GameData.GameProgress.m_ChallengeRecords.assign(std::max(0, GameData.SystemData.m_nChallengeCount), cIntPairData());
    GameData.GameProgress.SetStageName(GameData.StageData.m_sPath.c_str());
    GameData.GameProgress.m_nArea = 1;
    GameData.GameProgress.m_nStartLives = startLives;
    GameData.GameProgress.m_nLives = startLives - 1;
    STAGEMODES modes = StageFileModes();
    if (playMode == PLAYMODE_STORY) {
        modes = StoryModes();
        GameData.GameProgress.m_nMapX = GameData.WorldMap.m_nStartX;
        GameData.GameProgress.m_nMapY = GameData.WorldMap.m_nStartY;
        // The stage's clear number, every stage before it cleared, then its
        // entry in force, as the map's confirm finds it.
        auto entries = [&](const std::function<void(const cWorldMapStage&)>& each) {
            for (const cWorldMapPoint& point : GameData.WorldMap.m_Points)
                for (const cWorldMapStage& e : point.m_Stages)
                    if (GameData.StageData.m_sPath.find(e.m_sStageFile.substr(e.m_sStageFile.rfind('\\') + 1)) !=
                        std::string::npos)
                        each(e);
        };
        entries([](const cWorldMapStage& e) {
            for (int before = 1; before < e.m_nClearNo; ++before) GameData.GameProgress.m_ClearFlags[before] = 1;
        });
        entries([](const cWorldMapStage& e) {
            if (!e.IsInForce(GameData.GameProgress.m_ClearFlags, GameData.GameProgress.m_CommonVars,
                             GameData.GameProgress.m_nBestTotal))
                return;
            GameData.GameProgress.m_nStageNo = e.m_nClearNo;
            GameData.GameProgress.m_nMapStageRef = GameData.WorldMap.StageRef(&e);
        });
    } else if (playMode == PLAYMODE_CHALLENGE) {
        modes.nPlayMode = PLAYMODE_CHALLENGE;
        modes.nStartKind = 2;
        modes.nPreviousScene = SCENE_CHALLENGE;
        // "cNN-1": challenge NN.
        GameData.GameProgress.m_nStageNo =
            ParseLeadingInt(GameData.StageData.m_sPath.c_str() + GameData.StageData.m_sPath.rfind('\\') + 2);
        GameData.GameProgress.m_bLinked = 1;
    }
    modes.bRankingOn = GameData.SystemData.m_ModeSettings[modes.nPlayMode].m_bRanking;
    return modes;
}

// Saves the play under each of the cases' names, with their start lines.
void SaveCases(cReplay replay, cGameProgress progress, const std::vector<std::pair<const char*, const char*>>& cases)
{
    ASSERT_FALSE(replay.m_DirValues.empty());
    for (const auto& [name, setup] : cases) {
        const std::string path = Folder() + name + EXTENSION;
        ASSERT_TRUE(SaveReplayFile(replay, path, GameData.StageData, GameData.PlayStageData, progress)) << path;
        REPLAYCASE c;
        ReadReplayCase(Folder() + name + ".txt", c);
        c.Setup.clear();
        for (const char* line = setup; *line;) {
            const char* stop = std::strchr(line, '\n');
            c.Setup.emplace_back(line, stop ? stop : line + std::strlen(line));
            line = stop ? stop + 1 : line + std::strlen(line);
        }
        ASSERT_TRUE(WriteReplayCase(Folder() + name + ".txt", c));
    }
}

// Records the play and saves it under each of its cases' names.
void Record(const RECORDING& r)
{
    SampleGame game;
    ASSERT_TRUE(game.Load(r.sStage));
    const STAGEMODES modes = StartAs(r.nPlayMode, r.nStartLives);
    GameData.SystemData.m_bReplay = 1;
    game.Play(r.sScript, modes, r.nExtraFrames);
    SaveCases(r.nSaved ? GameData.LastReplay : GameData.Replay,
              r.nSaved ? GameData.LastReplayProgress : GameData.ReplayProgress, r.Cases);
}

void RecordChain(const CHAIN& chain)
{
    const RECORDING& r = chain.First;
    SampleGame game;
    ASSERT_TRUE(game.Load(r.sStage));
    const STAGEMODES modes = StartAs(r.nPlayMode, r.nStartLives);
    GameData.SystemData.m_bReplay = 1;
    cReplay atClear;
    cGameProgress progressAtClear;
    cStageData stageAtClear, playAtClear;
    game.m_lpAfterFrame = [&](cStageScene& scene, int) {
        if (scene.m_nState != STAGE_CLEAR || !atClear.m_DirValues.empty()) return;
        atClear = GameData.Replay;
        progressAtClear = GameData.ReplayProgress;
        stageAtClear = GameData.StageData;
        playAtClear = GameData.PlayStageData;
    };
    const SamplePlayReport first = game.Play(r.sScript, modes, r.nExtraFrames);
    game.m_lpAfterFrame = nullptr;
    // The clear read the next area and handed over to the play again.
    ASSERT_EQ(first.HandOvers, std::vector<int>{SCENE_STAGE});
    const cStageData nextStage = GameData.StageData, nextPlay = GameData.PlayStageData;
    GameData.StageData = stageAtClear;
    GameData.PlayStageData = playAtClear;
    SaveCases(atClear, progressAtClear, r.Cases);
    GameData.StageData = nextStage;
    GameData.PlayStageData = nextPlay;
    STAGEMODES next = modes;
    next.nPreviousScene = SCENE_STAGE;
    game.Play(chain.sNextScript, next, r.nExtraFrames);
    SaveCases(GameData.Replay, GameData.ReplayProgress, chain.NextCases);
}

// The meadow with its blocks by chance (AddBlocksByChance), played as a
// player would play it: into the first foe, so that the death sets the
// stage up again, then the meadow's clear with the pause menu held for a
// while at its frame 100 and every wait (the sign's message) held for a
// while. GameData.Replay then holds the play after the retry up to the
// clear, where F1 saves it. afterPlayFrame, when given, runs after every
// frame of play after the retry.
const char BY_CHANCE_CASE[] = "meadow_by_chance_after_a_retry_a_pause_and_a_wait";
constexpr int BY_CHANCE_PAUSE_AT = 100, BY_CHANCE_MENU_FRAMES = 37, BY_CHANCE_WAIT_FRAMES = 53;

void PlayByChance(SampleGame& game, const std::function<void(cStageScene&)>& afterPlayFrame)
{
    ASSERT_TRUE(game.Load(SAMPLE_PLAYS[0].sStage));
    AddBlocksByChance(GameData.StageData);
    const STAGEMODES modes = StartAs(PLAYMODE_STORY, 3);
    GameData.SystemData.m_bReplay = 1;
    SampleShell& shell = game.Shell();
    game.Host().Modes = modes;
    shell.nWaitFrames = BY_CHANCE_WAIT_FRAMES;
    auto scene = std::make_unique<cStageScene>(GameData, game.Host());
    const std::vector<std::pair<uint16_t, uint16_t>> clear = ExpandPlayScript(SAMPLE_PLAYS[0].sInput);
    bool retried = false, paused = false;
    size_t next = 0;
    int menu = 0, waiting = 0;
    for (int frame = 0; frame < 20000 && shell.HandOvers.empty() && scene->m_nState != STAGE_CLEAR; ++frame) {
        const int state = scene->m_nState;
        shell.wDirection = shell.wButtons = 0;
        shell.bPause = 0;
        if (state == STAGE_PLAY && !retried) {
            shell.wDirection = INPUT_RIGHT;
        } else if (state == STAGE_PLAY && next == BY_CHANCE_PAUSE_AT && !paused) {
            shell.bPause = 1;
            paused = true;
        } else if (state == STAGE_PLAY) {
            if (next < clear.size()) std::tie(shell.wDirection, shell.wButtons) = clear[next++];
        } else if (state != STAGE_PAUSEMENU || ++menu >= BY_CHANCE_MENU_FRAMES) {
            shell.wButtons = waiting++ % 2 == 0 ? MENU_CONFIRM : 0;
        }
        scene->Run();
        if (state == STAGE_PLAY && retried && !shell.bPause && afterPlayFrame) afterPlayFrame(*scene);
        // The death's end leaves the play for the retry, which sets the stage up again.
        if (state == STAGE_PLAY && scene->m_nState == STAGE_RETRY) retried = true;
    }
    ASSERT_EQ(scene->m_nState, STAGE_CLEAR);
    ASSERT_TRUE(retried && paused);
    ASSERT_FALSE(shell.Messages.empty()) << "no wait was held";
}

void RecordByChance()
{
    SampleGame game;
    PlayByChance(game, nullptr);
    if (!::testing::Test::HasFatalFailure())
        SaveCases(GameData.Replay, GameData.ReplayProgress, {{BY_CHANCE_CASE, "start replay"}});
}

// The meadow scrolling by itself with a message before each of the hero's
// shots (AddMessageBeforeEachShot), recorded as the player's live play of
// the stage file and saved as F1 saves it at its end; played back with
// every message drawn for none of its frames, as the headless stage and a
// wait closed at once draw it, or for all of them.
const char SCROLLING_CASE[] = "meadow_scrolling_fires_after_a_message";
const char SCROLLING_CASE_HELD[] = "meadow_scrolling_fires_after_a_message_drawn";
const char SCROLLING_SCRIPT[] = "R1 F2 .20 F2 .30 R20 F2 .10 F2 .40 F2 .20 R30 F2 .30";

// A play of the meadow as arranged, recorded as the player's live play of
// the stage file.
void PlayScrollingMeadow(SampleGame& game, const std::function<void(cStageData&)>& arrange, const char* script,
                         SamplePlayReport& played)
{
    ASSERT_TRUE(game.Load(SAMPLE_PLAYS[0].sStage));
    arrange(GameData.StageData);
    // The replay file takes the stage's settings from the play's copy.
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    const STAGEMODES modes = StartAs(PLAYMODE_FREE, 5);
    GameData.SystemData.m_bReplay = 1;
    played = game.Play(script, modes, 60);
}

void RecordScrolling()
{
    SampleGame game;
    SamplePlayReport played;
    PlayScrollingMeadow(
        game, [](cStageData& stage) { AddMessageBeforeEachShot(stage); }, SCROLLING_SCRIPT, played);
    ASSERT_GE(played.Messages.size(), 5u);
    SaveCases(GameData.Replay, GameData.ReplayProgress,
              {{SCROLLING_CASE, "start replay"}, {SCROLLING_CASE_HELD, "start replay\nwait 30"}});
}

// The scrolling meadow whose hero's spark clears it on a hit, fired after a
// message shown for no time (AddShotThatClearsOnAHit): recorded as the
// scrolling case is, to the clear the spark brings. The game plays it back
// too (tests/app/replay_whole_game_test.cpp): it draws no frame of such a
// message, so only the stage's own placing of the hero before the wait
// starts the spark where the recording did.
const char SHOT_THAT_CLEARS_CASE[] = "meadow_scrolling_clears_with_a_shot_after_a_message_of_no_time";

void RecordShotThatClears()
{
    SampleGame game;
    SamplePlayReport played;
    PlayScrollingMeadow(game, AddShotThatClearsOnAHit, SHOT_THAT_CLEARS_SCRIPT, played);
    ASSERT_TRUE(played.bCleared);
    ASSERT_EQ(played.Messages.size(), 1u);
    SaveCases(GameData.Replay, GameData.ReplayProgress, {{SHOT_THAT_CLEARS_CASE, "start replay"}});
}

// Off unless REPLAYS_RECORD is set: records the plays, then writes every
// case's lines from this build's play.
TEST(ReplayFolder, RecordMode)
{
    if (!Recording()) GTEST_SKIP() << "REPLAYS_RECORD is not set";
    // The files the recorded plays write land in a folder of their own.
    ScopedTestDir played;
    for (const RECORDING& r : Recordings()) {
        SCOPED_TRACE(r.Cases.front().first);
        Record(r);
    }
    for (const CHAIN& chain : Chains()) {
        SCOPED_TRACE(chain.First.Cases.front().first);
        RecordChain(chain);
    }
    {
        SCOPED_TRACE(BY_CHANCE_CASE);
        RecordByChance();
    }
    {
        SCOPED_TRACE(SCROLLING_CASE);
        RecordScrolling();
    }
    {
        SCOPED_TRACE(SHOT_THAT_CLEARS_CASE);
        RecordShotThatClears();
    }
    for (const std::string& name : ReplayNames()) {
        SCOPED_TRACE(name);
        REPLAYCASE c;
        ASSERT_TRUE(ReadReplayCase(Folder() + name + ".txt", c));
        ScopedTestDir dir;
        c.Expected = PlayReplayCase(Folder() + name + EXTENSION, c.Setup);
        ASSERT_TRUE(WriteReplayCase(Folder() + name + ".txt", c));
    }
}

// The folder holds the cases: a glob that finds nothing is a fault.
TEST(ReplayFolder, HoldsReplaysEachWithItsCaseFile)
{
    const std::vector<std::string> names = ReplayNames();
    EXPECT_GE(names.size(), 8u) << Folder();
    for (const std::string& name : names) {
        REPLAYCASE c;
        EXPECT_TRUE(ReadReplayCase(Folder() + name + ".txt", c)) << name;
        EXPECT_FALSE(c.Expected.empty()) << name << " has never been recorded";
    }
}

// A play saved as the game saves it (F1 at its end) and played back by the
// title's replay item: every frame of the playback is the frame the live
// play showed, and the end of the recording starts the stage over.
TEST(ReplayFolder, AFileSavedAfterAPlayPlaysBackAsThePlayWentFrameByFrame)
{
    ScopedTestDir dir;
    std::vector<std::string> live, replayed;
    {
        SampleGame game;
        ASSERT_TRUE(game.Load(SAMPLE_PLAYS[3].sStage));
        const STAGEMODES modes = StartAs(PLAYMODE_CHALLENGE, 5);
        game.m_lpAfterFrame = [&](cStageScene& scene, int) { live.push_back(PlaySnapshot(scene)); };
        const SamplePlayReport r = game.Play(SAMPLE_PLAYS[3].sInput, modes);
        ASSERT_TRUE(r.bCleared);
        ASSERT_TRUE(SaveReplayFile(GameData.Replay, "played.rpl4_708", GameData.StageData, GameData.PlayStageData,
                                   GameData.ReplayProgress));
    }
    const std::vector<std::string> shown = PlayReplayCase(
        "played.rpl4_708", {"start replay"}, [&](cStageScene& scene, int) { replayed.push_back(PlaySnapshot(scene)); });
    ASSERT_GE(live.size(), 400u);
    ASSERT_EQ(replayed.size(), live.size());
    for (size_t f = 0; f < live.size(); ++f) ASSERT_EQ(replayed[f], live[f]) << "play frame " << f;
    // Played back, the clear hands over to the same stage, which plays it again.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "end handover 4"), shown.end());
}

// What a frame of play leaves for the next: the generator, the frame, the
// view, the stage variables, every object with its place on the screen,
// and whether each block by chance has latched and shows. (The lives and
// the score are left out: a play started afresh counts them from another
// start than one after a retry.)
std::string PlayState(cStageScene& scene)
{
    cPlayDigest d;
    d.Add(scene.m_Random.State());
    d.Add(scene.m_nFrame);
    d.Add(scene.m_ScrollX.m_dPos);
    d.Add(scene.m_ScrollY.m_dPos);
    for (int v : scene.m_StageVars) d.Add(v);
    for (cPlayer& p : scene.m_Player) d.AddChara(p);
    for (cNpc& c : scene.m_CharaList) d.AddChara(c, cPlayDigest::Taking(c));
    for (const cItem& i : scene.m_ItemList) d.AddObject(i);
    for (const cShot& shot : scene.m_ShotList) d.AddObject(shot);
    std::string line = std::to_string(d.Value());
    for (int column : {BY_CHANCE_LATCHED, BY_CHANCE_FLICKERING}) {
        const cBlockData* b =
            BlockMapCell(scene, column + scene.m_ScrollX.m_nMargin, BY_CHANCE_ROW + scene.m_ScrollY.m_nMargin);
        line += column == BY_CHANCE_LATCHED ? " latched " : " flickering ";
        line += b ? std::to_string(b->m_bCondHeld) + std::to_string(b->m_bCondShown) : "none";
    }
    return line;
}

// The meadow with its blocks by chance, played through a retry, a pause and
// a wait and saved, then played again: played back (after its fade-in and
// the replay banner), with the pause menu held for 1 frame or 500, every
// wait held for 1 frame or 500, or played live from the stage's start with
// its banners on and off. The blocks in view are tested by the frames of
// play alone, so every frame of play after the retry is the frame the
// recorded play showed, the blocks' random draws and latches among it.
TEST(ReplayFolder, APlayIsTheSameFrameByFrameHoweverLongItWasHeldStill)
{
    ScopedTestDir dir;
    std::vector<std::string> live;
    {
        SampleGame game;
        PlayByChance(game, [&](cStageScene& scene) { live.push_back(PlayState(scene)); });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(SaveReplayFile(GameData.Replay, "by_chance.rpl4_708", GameData.StageData, GameData.PlayStageData,
                                   GameData.ReplayProgress));
    }
    const std::string saved = std::filesystem::absolute("by_chance.rpl4_708").string();
    ASSERT_GE(live.size(), 400u);
    // The play tested the blocks as it went: the one that stays appeared,
    // the other showed in some frames and not in others.
    EXPECT_NE(live.back().find("latched 11"), std::string::npos) << live.back();
    const auto frames = [&](const char* text) {
        return std::count_if(live.begin(), live.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // (Its first draw that held set its flag for good; the flag does not latch it.)
    EXPECT_GT(frames("flickering 11"), 50);
    EXPECT_GT(frames("flickering 10"), 50);

    const struct {
        const char* sName;
        std::vector<std::string> Setup;
    } rows[] = {
        {"played back", {"start replay"}},
        {"played back, the menu held 1 frame", {"start replay", "pause 50"}},
        {"played back, the menu held 500 frames", {"start replay", "pause 50 500", "pause 300 77"}},
        {"played back, every wait held 1 frame", {"start replay", "wait 1"}},
        {"played back, every wait held 500 frames", {"start replay", "wait 500"}},
        {"live, with the stage's banners", {"start story"}},
        {"live, without banners", {"start story", "banners off"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sName);
        std::vector<std::string> again;
        ScopedTestDir played;
        PlayReplayCase(saved, row.Setup, [&](cStageScene& scene, int) {
            if (again.size() < live.size()) again.push_back(PlayState(scene));
        });
        ASSERT_EQ(again.size(), live.size());
        for (size_t f = 0; f < live.size(); ++f) ASSERT_EQ(again[f], live[f]) << "play frame " << f;
    }
}

// The scrolling case's two plays, its messages drawn for none of their
// frames and for every one, were recorded as one: the wait brought the
// objects' places on the screen up to date before the shot read the hero's,
// however many frames it drew.
TEST(ReplayFolder, AShotAfterAMessagePlaysAlikeHoweverManyFramesTheMessageDrew)
{
    REPLAYCASE none, drawn;
    ASSERT_TRUE(ReadReplayCase(Folder() + SCROLLING_CASE + ".txt", none));
    ASSERT_TRUE(ReadReplayCase(Folder() + SCROLLING_CASE_HELD + ".txt", drawn));
    EXPECT_NE(none.Setup, drawn.Setup);
    EXPECT_EQ(none.Expected, drawn.Expected);
}

class ReplayCase : public ::testing::TestWithParam<std::string> {};

// The lines the play shows against those recorded: the first line that
// differs (a digest line says within which 50 frames).
void ExpectRecordedLines(const std::string& name, cPlayScreenPainter* painter)
{
    REPLAYCASE c;
    ASSERT_TRUE(ReadReplayCase(Folder() + name + ".txt", c)) << "no case file beside the replay";
    ScopedTestDir dir;
    const std::vector<std::string> shown = PlayReplayCase(Folder() + name + EXTENSION, c.Setup, nullptr, painter);
    for (size_t i = 0; i < std::max(shown.size(), c.Expected.size()); ++i) {
        const std::string want = i < c.Expected.size() ? c.Expected[i] : "(nothing)";
        const std::string got = i < shown.size() ? shown[i] : "(nothing)";
        ASSERT_EQ(got, want) << "line " << i + 1 << " below ---";
    }
}

TEST_P(ReplayCase, PlaysAsRecordedFrameByFrameAndEndsAsRecorded) { ExpectRecordedLines(GetParam(), nullptr); }

#ifdef _WIN32
// The game's own painter draws every frame (it has no display here, so
// nothing reaches a screen, but it walks everything it would draw): the
// play is the one the headless stage recorded, to its end.
TEST_P(ReplayCase, PlaysAsRecordedWithTheGamesPainter)
{
    const std::unique_ptr<cPlayScreenPainter> painter = MakeGfxPainter();
    ExpectRecordedLines(GetParam(), painter.get());
}
#endif

std::string CaseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Folder, ReplayCase, ::testing::ValuesIn(ReplayNames()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayCase);

}  // namespace
