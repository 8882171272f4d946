/*
 * Tests the background music object cBgm inside a fresh test folder: with and without Vox.dll
 * beside the game, choosing Ogg or MIDI by a file's extension, switching between the two players,
 * serving tune requests, and releasing and re-initialising the library. The fixture catches
 * message boxes through a ShowBox override, writes report and trace logs that tests read back, and
 * hands cBgm its own copies of the default name tables. A MessageSink stands in for the main
 * window, so each test can check that nothing posted WM_CLOSE to it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "system/bgm.h"
#include "base/log.h"
#include "system/message_box.h"
#include "tests/system/fake_midi_device.h"
#include "tests/system/midi_songs.h"
#include "tests/support/build_tree.h"
#include "tests/support/message_sink.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"

using namespace midisongs;

namespace {

// Global because RecordBox replaces a plain function and has nowhere else to put them; SetUp
// empties it for each test.
std::vector<std::string> Boxes;

// Answers every box with IDOK, as if the player had clicked it, and keeps its text for the test to
// compare.
int RecordBox(const char* text, const char*, UINT)
{
    Boxes.push_back(text);
    return IDOK;
}

// A game folder with the logs, the boxes caught, fresh name tables, and
// (unless asked otherwise) "Vox.dll" beside the game as the game has it.
class BgmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("report.txt"), 1);
        TraceLogInit(1, "trace.txt");
        Boxes.clear();
        // Done through m_State, so TearDown's Restore puts the real ShowBox back.
        OverrideMachine(m_State, &MACHINE::ShowBox, RecordBox);
        // These are copies, so SetFile changes the fixture's tables and never the defaults, and
        // each test starts from the same names.
        memcpy(m_Ogg, DefaultBgmOggNames, sizeof(m_Ogg));
        memcpy(m_Midi, DefaultBgmMidiNames, sizeof(m_Midi));
        CreateDirectoryA("bgm", nullptr);
    }
    void TearDown() override
    {
        // The music is released while the box override and the logs are still in place; only then
        // is the program state put back and tracing stopped.
        m_Bgm.Release();
        m_State.Restore();
        TraceLogInit(0, "");
    }
    bool InitWithLibrary()
    {
        // The library is copied first, and Init runs only if the copy succeeded.
        return CopyFromBuildTree("Vox.dll", "Vox.dll") && m_Bgm.Init(1, m_Ogg, m_Midi, BGM_ENTRY_COUNT) == 1;
    }
    // at(0) throws, instead of reading past an empty list, when Init made no player.
    VOXPLAYER* Player() { return m_Bgm.m_Vox.m_Players.at(0); }
    int VoxStatus() { return Player()->lpOps->GetStatus(Player()); }
    // Waits (30 s at most) until the player has fallen silent.
    bool WaitUntilSilent()
    {
        const DWORD start = GetTickCount();
        while (VoxStatus() == VOX_STATUS_PLAYING) {
            // Unsigned subtraction stays right when GetTickCount wraps.
            if (GetTickCount() - start >= 30000) return false;
            Sleep(10);
        }
        return true;
    }

    // Declared first, so the test folder is current before the window, the tables and cBgm exist,
    // and it goes last; m_State, declared last, is destroyed first.
    ScopedTestDir m_Dir;
    ScopedMainWindow m_Window;
    char m_Ogg[BGM_ENTRY_COUNT][BGM_OGG_NAME_SIZE];
    char m_Midi[BGM_ENTRY_COUNT][BGM_MIDI_NAME_SIZE];
    cBgm m_Bgm;
    ProgramState m_State;
};

}  // namespace

TEST_F(BgmTest, WithoutThePlayerLibraryTheMusicStaysOffAndNothingCrashes)
{
    // No Vox.dll was copied into the test folder, so Init fails.
    EXPECT_EQ(m_Bgm.Init(1, m_Ogg, m_Midi, BGM_ENTRY_COUNT), 0);
    EXPECT_EQ(Boxes, std::vector<std::string>{"oggの初期化に失敗！"});
    EXPECT_NE(ReadFileText("trace.txt").find("m_Vox.Init失敗！"), std::string::npos);
    EXPECT_EQ(m_Bgm.m_bInitialized, 0);
    // Every request returns at once, as with the music switched off.
    EXPECT_EQ(m_Bgm.SetFile(0, "bgm\\Title.ogg"), 1);
    EXPECT_EQ(m_Bgm.Play(0, 0, 1, 0, 1), 1);
    m_Bgm.Stop();
    ServeBgmRequest(m_Bgm, 4, 1, 1, {"", "bgm\\Stage.ogg"});
    m_Bgm.Release();
    // The failure did not ask the main window, here the sink, to close.
    EXPECT_EQ(m_Window.sink.CountPosted(WM_CLOSE), 0);
}

TEST_F(BgmTest, FileNamesChooseThePlayerByExtension)
{
    ASSERT_TRUE(InitWithLibrary());
    // That is 4 + 251 + 4 = 259 characters, and 4 + 255 + 4 = 263 for the MIDI name. The cases
    // expect both to fit, while 260 (with the added 'x') and the 265-character .mid are refused.
    const std::string ogg259 = "bgm\\" + std::string(251, 'o') + ".ogg";
    const std::string mid263 = "bgm\\" + std::string(255, 'm') + ".MID";
    const struct {
        int entry;
        std::string file;
        int result, kind;
        std::string ogg, midi;
    } cases[] = {
        {4, "bgm\\Boss.MID", 1, cBgm::KIND_MIDI, "bgm\\Stage.ogg", "bgm\\Boss.mid"},
        {0, "bgm\\Field.OGG", 1, cBgm::KIND_OGG, "bgm\\Field.OGG", "bgm\\Title.mid"},
        {1, "wave\\jump.wav", 0, cBgm::KIND_ANY, "wave\\jump.wav", "wave\\jump.wav"},
        {2, "bgm\\NoExtension", 0, cBgm::KIND_ANY, "", ""},
        {3, ogg259, 1, cBgm::KIND_OGG, ogg259, "bgm\\Option.mid"},
        {3, mid263, 1, cBgm::KIND_MIDI, ogg259, mid263.substr(0, mid263.size() - 3) + "mid"},
        // Too long for the tables: refused whole, the entry left empty.
        {3, ogg259 + "x", 0, cBgm::KIND_ANY, "", ""},
        {4, "bgm\\" + std::string(257, 'm') + ".mid", 0, cBgm::KIND_ANY, "", ""},
    };
    // The cases run in order on shared tables: the second entry-3 case keeps ogg259 from the case
    // before and writes only the MIDI table, lower-casing the extension to .mid.
    for (const auto& c : cases) {
        EXPECT_EQ(m_Bgm.SetFile(c.entry, c.file.c_str()), c.result) << c.file;
        EXPECT_EQ(m_Bgm.m_Kinds[c.entry], c.kind) << c.file;
        EXPECT_EQ(std::string(m_Ogg[c.entry]), c.ogg) << c.file;
        EXPECT_EQ(std::string(m_Midi[c.entry]), c.midi) << c.file;
    }
    std::string report = ReadFileText("report.txt");
    EXPECT_NE(report.find("BGM bgm\\" + std::string(251, 'o') + ".oggx ファイル名が長すぎます"), std::string::npos);
    EXPECT_NE(report.find("BGM bgm\\" + std::string(257, 'm') + ".mid ファイル名が長すぎます"), std::string::npos);
}

TEST_F(BgmTest, AChangeOfTuneStopsTheOtherPlayer)
{
    ASSERT_TRUE(CopyFromBuildTree("fixtures\\tune.ogg", "bgm\\Title.ogg"));
    WriteFileBytes("bgm\\Stage.mid", TwoTrackSong());
    // Made before the player is initialised; the test later reads its counts of Restart and Stop
    // calls.
    FakeMidiDevice device;
    ASSERT_TRUE(InitWithLibrary());

    // Entry 0 still has both default names: Ogg is tried first.
    EXPECT_EQ(m_Bgm.Play(0, 0, 1, 0, 1), 1);
    EXPECT_EQ(m_Bgm.m_Backends[0], cBgm::BACKEND_OGG);
    EXPECT_EQ(VoxStatus(), VOX_STATUS_PLAYING);

    // The stage's MIDI tune stops the Ogg player.
    ASSERT_EQ(m_Bgm.SetFile(4, "bgm\\Stage.mid"), 1);
    EXPECT_EQ(m_Bgm.Play(0, 4, 1, 0, 1), 1);
    EXPECT_EQ(m_Bgm.m_Backends[0], cBgm::BACKEND_MIDI);
    EXPECT_EQ(m_Bgm.m_nCurrent, 4);
    EXPECT_EQ(VoxStatus(), VOX_STATUS_STOPPED);
    EXPECT_EQ(device.CountCalls("Restart"), 1);
    ASSERT_NE(m_Bgm.m_MidiPlayer.m_Streams[0], nullptr);

    // Asked again without force: nothing changes.
    EXPECT_EQ(m_Bgm.Play(0, 4, 1, 0, 0), 1);
    EXPECT_EQ(device.CountCalls("Restart"), 1);

    // Back to Ogg, played once: the MIDI stream is stopped and rewound, and
    // the tune falls silent after one pass.
    ASSERT_EQ(m_Bgm.SetFile(1, "bgm\\Title.ogg"), 1);
    EXPECT_EQ(m_Bgm.Play(0, 1, 0, 0, 1), 1);
    EXPECT_EQ(m_Bgm.m_Backends[0], cBgm::BACKEND_OGG);
    EXPECT_EQ(device.CountCalls("Stop"), 1);
    EXPECT_EQ(m_Bgm.m_MidiPlayer.m_Streams[0]->State(), cMidiStream::STOPPED);
    ASSERT_TRUE(WaitUntilSilent());
    // A position equal to the length shows the Ogg tune played to its end rather than being cut
    // off.
    EXPECT_EQ(Player()->lpOps->GetPosition(Player()), Player()->lpOps->GetLength(Player()));

    // A tune that neither player takes stops both and forgets the entry.
    ASSERT_EQ(m_Bgm.SetFile(2, "bgm\\Missing.wav"), 0);
    EXPECT_EQ(m_Bgm.Play(0, 2, 1, 0, 1), 0);
    EXPECT_EQ(m_Bgm.m_Backends[0], cBgm::BACKEND_NONE);
    EXPECT_EQ(m_Bgm.m_nCurrent, -1);
    EXPECT_NE(VoxStatus(), VOX_STATUS_PLAYING);
    EXPECT_EQ(m_Window.sink.CountPosted(WM_CLOSE), 0);
}

TEST_F(BgmTest, RequestsNameAndPlayOrStopTheTune)
{
    ASSERT_TRUE(CopyFromBuildTree("fixtures\\tune.ogg", "bgm\\Tune.ogg"));
    ASSERT_TRUE(InitWithLibrary());
    const std::vector<std::string> tunes = {"bgm\\Zero.ogg", "bgm\\Tune.ogg"};

    // Entry 2 with tune 1 writes tunes[1] into that entry's Ogg name and plays it.
    ServeBgmRequest(m_Bgm, 2, 1, 1, tunes);
    EXPECT_EQ(std::string(m_Ogg[2]), "bgm\\Tune.ogg");
    EXPECT_EQ(VoxStatus(), VOX_STATUS_PLAYING);
    EXPECT_EQ(m_Bgm.m_nCurrent, 2);

    // Tune 0 of a screen stops the music and leaves the screen's name.
    ServeBgmRequest(m_Bgm, 2, 0, 1, tunes);
    EXPECT_EQ(VoxStatus(), VOX_STATUS_STOPPED);
    EXPECT_EQ(std::string(m_Ogg[2]), "bgm\\Tune.ogg");

    // The stage's tune 0 stops the music and names database entry 0's file.
    ServeBgmRequest(m_Bgm, 4, 1, 1, tunes);
    EXPECT_EQ(VoxStatus(), VOX_STATUS_PLAYING);
    ServeBgmRequest(m_Bgm, 4, 0, 1, tunes);
    EXPECT_EQ(VoxStatus(), VOX_STATUS_STOPPED);
    EXPECT_EQ(std::string(m_Ogg[4]), "bgm\\Zero.ogg");

    ServeBgmRequest(m_Bgm, 5, 1, 1, tunes);  // no such entry: nothing
    EXPECT_EQ(VoxStatus(), VOX_STATUS_STOPPED);
    EXPECT_EQ(m_Window.sink.CountPosted(WM_CLOSE), 0);
}

TEST_F(BgmTest, ReleaseUnloadsTheLibraryAndInitBringsItBack)
{
    ASSERT_TRUE(InitWithLibrary());
    // GetModuleHandleA finds Vox.dll only while the process has it loaded, so the null after
    // Release shows it was unloaded.
    EXPECT_NE(GetModuleHandleA("Vox.dll"), nullptr);
    EXPECT_EQ(m_Bgm.m_Vox.m_Players.size(), 1u);
    m_Bgm.Release();
    EXPECT_EQ(m_Bgm.m_bInitialized, 0);
    EXPECT_TRUE(m_Bgm.m_Vox.m_Players.empty());
    EXPECT_EQ(GetModuleHandleA("Vox.dll"), nullptr);
    // The options screen turns the music on again.
    EXPECT_EQ(m_Bgm.Init(1, m_Ogg, m_Midi, BGM_ENTRY_COUNT), 1);
    EXPECT_EQ(m_Bgm.m_Vox.m_Players.size(), 1u);
    // No box was shown: the second Init succeeded like the first.
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(BgmTest, MusicSwitchUsesTheObjectsOwnTablesWhichKeepTheirNamesAcrossOffAndOn)
{
    // Only the library is copied: the object's own name tables already hold the default names
    // without any Init.
    ASSERT_TRUE(CopyFromBuildTree("Vox.dll", "Vox.dll"));
    EXPECT_EQ(std::string(m_Bgm.m_OggNameTable[0]), "bgm\\Title.ogg");
    EXPECT_EQ(std::string(m_Bgm.m_MidiNameTable[4]), "bgm\\Stage.mid");
    EXPECT_EQ(ApplyMusicSwitch(m_Bgm, 1), 1);
    EXPECT_EQ(ApplyMusicSwitch(m_Bgm, 1), 0);  // already on: nothing changes
    EXPECT_EQ(m_Bgm.SetFile(4, "bgm\\Boss.mid"), 1);
    EXPECT_EQ(ApplyMusicSwitch(m_Bgm, 0), 1);
    EXPECT_EQ(m_Bgm.m_bInitialized, 0);
    EXPECT_EQ(ApplyMusicSwitch(m_Bgm, 1), 1);
    // After the music is switched back on, the MIDI names point at the object's own table, so the
    // Boss.mid set while the music was on outlives the switch off and on.
    EXPECT_EQ(m_Bgm.m_lpMidiNames, m_Bgm.m_MidiNameTable);
    EXPECT_EQ(std::string(m_Bgm.m_MidiNameTable[4]), "bgm\\Boss.mid");
    EXPECT_EQ(std::string(m_Bgm.m_OggNameTable[4]), "bgm\\Stage.ogg");
}
