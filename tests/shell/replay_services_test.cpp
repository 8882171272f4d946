// Replay files on the window thread's side: the suggested name of a new
// replay, and a replay read for playback or refused with nothing changed.
#include "shell/replay_services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "records/data_record.h"
#include "records/record_context.h"
#include "tests/support/box_capture.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"

namespace {

// Paths that InExisting reports as already on disk. Each case of the name test refills the set,
// and the test empties it at the end so no other test sees these names.
std::set<std::string> Existing;
bool InExisting(const std::string& path) { return Existing.count(path) != 0; }

// The taken names use two digits that each run from 0 to 8, so i / 9 gives the first digit and i %
// 9 the second: with 9 taken the next free name is 10, and with 80 taken it is 88. With 81 taken,
// every name from 00 to 88 exists and 88 is still returned. The taken paths carry the
// user_data\rpl4 folder, but the result is the bare file name. A key with its own folder and
// extension gives the same name as "stage.", and an empty key gives an empty name.
TEST(ReplayNameTest, FirstFreeNumberWithDigitsZeroToEight)
{
    auto taken = [](int count) {
        std::set<std::string> names;
        for (int i = 0; i < count; ++i)
            names.insert("user_data\\rpl4\\stage_" + std::to_string(i / 9) + std::to_string(i % 9) + ".rpl4_708");
        return names;
    };
    struct Case {
        const char* key;
        int taken;
        const char* want;
    };
    const Case cases[] = {
        {"stage.", 0, "stage_00.rpl4_708"},
        {"stage.", 1, "stage_01.rpl4_708"},
        {"stage.", 9, "stage_10.rpl4_708"},
        {"stage.", 80, "stage_88.rpl4_708"},
        {"stage.", 81, "stage_88.rpl4_708"},
        {"data\\stg4\\stage.stg4_003", 0, "stage_00.rpl4_708"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatText("%s with %d taken", c.key, c.taken));
        Existing = taken(c.taken);
        EXPECT_EQ(SuggestReplayFileName(c.key, InExisting), c.want);
    }
    Existing.clear();
}

// A save or load can write the record context, both stage records, both progress records, the
// replay and the last file version. All of them are handed to m_State before any test changes
// them, and the data version is set to DATA_VERSION.
struct ReplayServicesTest : ::testing::Test {
    void SetUp() override
    {
        m_State.Keep(RecordContext);
        m_State.Set(RecordContext.nDataVersion, DATA_VERSION);
        for (cStageData* stage : {&GameData.StageData, &GameData.PlayStageData}) m_State.Keep(*stage);
        for (cGameProgress* progress : {&GameData.GameProgress, &GameData.ReplayProgress}) m_State.Keep(*progress);
        m_State.Keep(GameData.Replay);
        m_State.Keep(RecordReading.nFileVersion);  // the version of the last file read
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    }
    ProgramState m_State;
    ScopedTestDir dir;
    BoxCapture capture;
};

TEST_F(ReplayServicesTest, ASavedPlayIsReadBackForPlaybackAndAStageWithoutHeroIsRefused)
{
    // One round saves a stage whose single placed character is player-controlled, the other a
    // computer-controlled one. The saved width 41, seed 777 and common value 9 differ from what
    // the game switches to before loading: width 5, a cleared replay with seed 0, and value 1. So
    // a successful load shows the saved three, and a refused one leaves the later three and shows
    // exactly one box.
    for (bool hero : {true, false}) {
        SCOPED_TRACE(hero ? "with hero" : "without hero");
        GameData.StageData = cStageData();
        GameData.StageData.m_nWidth = 41;
        GameData.StageData.m_PlacedCharas.resize(1);
        GameData.StageData.m_PlacedCharas[0].m_cControl = hero ? CHARA_PLAYER : CHARA_COMPUTER;
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        GameData.Replay.Clear();
        GameData.Replay.m_nSeed = 777;
        GameData.Replay.RecordFrame(2, 1);
        GameData.ReplayProgress.m_CommonVars[4] = 9;
        ASSERT_EQ(SaveReplayForPlay("play.rpl4_708", 0), 1);

        // The game moves on to something else before the replay is chosen.
        GameData.StageData = cStageData();
        GameData.StageData.m_nWidth = 5;
        GameData.Replay.Clear();
        GameData.GameProgress.m_CommonVars[4] = 1;
        capture.texts.clear();
        EXPECT_EQ(LoadReplayForPlay("play.rpl4_708"), hero ? 1 : 0);
        EXPECT_EQ(GameData.StageData.m_nWidth, hero ? 41 : 5);
        EXPECT_EQ(GameData.Replay.m_nSeed, hero ? 777 : 0);
        EXPECT_EQ(GameData.GameProgress.m_CommonVars[4], hero ? 9 : 1);
        EXPECT_EQ(capture.texts.size(), hero ? 0u : 1u);
        if (hero) {
            // A loaded stage takes the replay file's path as its own.
            EXPECT_EQ(GameData.StageData.m_sPath, "play.rpl4_708");
        }
    }
    // A file that is not there: a box, nothing changed.
    capture.texts.clear();
    // The width 5 left by the refused round is still there after trying to load a file that does
    // not exist.
    EXPECT_EQ(LoadReplayForPlay("missing.rpl4_708"), 0);
    EXPECT_EQ(capture.texts.size(), 1u);
    EXPECT_EQ(GameData.StageData.m_nWidth, 5);
}

TEST_F(ReplayServicesTest, AReplayThatCannotBeWrittenIsExplainedAndTheRecordingKept)
{
    GameData.Replay.Clear();
    GameData.Replay.RecordFrame(2, 1);
    // Both values of the second argument fail the same way. There is one box whose text holds the
    // full path, the frame from RecordFrame(2, 1) is still in m_DirValues, and no folder named
    // no_folder has been made.
    for (int previous : {0, 1}) {
        SCOPED_TRACE(previous);
        capture.texts.clear();
        EXPECT_EQ(SaveReplayForPlay("no_folder\\play.rpl4_708", previous), 0);
        ASSERT_EQ(capture.texts.size(), 1u);
        EXPECT_NE(capture.texts[0].find("no_folder\\play.rpl4_708"), std::string::npos) << capture.texts[0];
    }
    EXPECT_EQ(GameData.Replay.m_DirValues, std::vector<int16_t>{2});
    EXPECT_EQ(GetFileAttributesA("no_folder"), INVALID_FILE_ATTRIBUTES);
}

// A replay the player made read-only (one they want to keep), saved over:
// the file stays byte for byte with nothing beside it, and the box says the
// save failed, as for a folder that cannot be written. Left writable, the
// save replaces it.
TEST_F(ReplayServicesTest, AReadOnlyReplayIsKeptAndTheBoxSaysSo)
{
    CreateDirectoryA("rpl4", nullptr);
    const char* path = "rpl4\\play.rpl4_708";
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        // The read-only round follows the writable one, so the file from that round is deleted
        // first. Its attribute is set back to normal before DeleteFileA, which cannot remove a
        // read-only file.
        if (FileExists(path)) {
            ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL) && DeleteFileA(path));
        }
        GameData.Replay.Clear();
        GameData.Replay.m_nSeed = 1;
        ASSERT_EQ(SaveReplayForPlay(path, 0), 1);
        if (readOnly) {
            ASSERT_TRUE(MakeReadOnly(path));
        }
        const auto before = FolderBytes("rpl4");

        capture.texts.clear();
        GameData.Replay.m_nSeed = 2;
        // Seed 1 was saved and seed 2 is saved over it. Equal folder bytes mean the old file
        // stayed. Reading the file back with LoadReplayFile into fresh objects gives seed 1 when
        // it was kept and 2 when it was replaced.
        EXPECT_EQ(SaveReplayForPlay(path, 0), readOnly ? 0 : 1);
        const auto after = FolderBytes("rpl4");
        EXPECT_EQ(after.size(), before.size());  // nothing left beside it
        EXPECT_EQ(after == before, readOnly);
        EXPECT_EQ(capture.texts,
                  readOnly
                      ? std::vector<std::string>{"エラー|リプレイファイル rpl4\\play.rpl4_708 の保存に失敗しました！"}
                      : std::vector<std::string>{});
        cReplay read;
        cStageData stage, play;
        cGameProgress progress;
        ASSERT_EQ(LoadReplayFile(read, path, stage, play, progress, GameData.WorldMap, GameData.SystemData), 1);
        EXPECT_EQ(read.m_nSeed, readOnly ? 1 : 2);
    }
}

}  // namespace
