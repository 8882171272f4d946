#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/game_init.h"
#include "app/game_loop.h"
#include "base/log.h"
#include "shell/load_stage.h"
#include "shell/main_window.h"
#include "shell/palette_animation.h"
#include "shell/palette_startup.h"
#include "shell/scene_manager.h"
#include "files/data_path.h"
#include "files/database.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/command_labels.h"
#include "records/palette_data.h"
#include "tests/app/game_start_keeper.h"
#include "tests/support/game_folder.h"
#include "tests/support/message_sink.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"

namespace {

const char MISSING_LINE_END[] = "」の読み込みに失敗しました！";

// A flow of one wait command: flow id, and whether it serves the editor only.
cFlowData WaitFlow(int id, int editorOnly)
{
    cFlowData flow;
    flow.m_cFlowId = static_cast<uint8_t>(id);
    flow.m_bEditorOnly = static_cast<uint8_t>(editorOnly);
    flow.m_Commands.resize(1);
    flow.m_Commands[0].m_cKind = FLOWCMD_WAIT;
    flow.m_Commands[0].m_sTime = 10;
    return flow;
}

// Lays out the sample game with its system settings changed by change.
template <typename Change>
void LayOutSampleGameWith(Change change)
{
    ASSERT_TRUE(LayOutSampleGame());
    auto settings = std::make_unique<cSystemData>();
    ASSERT_TRUE(settings->LoadFile("data\\System.dat"));
    change(*settings);
    ASSERT_EQ(settings->SaveFile("data\\System.dat"), 1);
}

}  // namespace

TEST(DirectPlay, CommandLineNamesTheStageAndOverridesFreeStage)
{
    SYSTEMINI ini;
    ini.FreeStage = "from_ini.stg4";
    TakeCommandLine(ini, "");
    EXPECT_EQ(ini.FreeStage, "from_ini.stg4");
    TakeCommandLine(ini, nullptr);
    EXPECT_EQ(ini.FreeStage, "from_ini.stg4");
    TakeCommandLine(ini, "data\\stg4\\one.stg4");
    EXPECT_EQ(ini.FreeStage, "data\\stg4\\one.stg4");
}

TEST(DirectPlay, NamedStageIsTheNewestRevisionOrReportedMissing)
{
    ScopedTestDir dir;
    ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
    CreateDirectoryA("stg", nullptr);
    ASSERT_TRUE(WriteFileText("stg\\one.stg4_001", "x"));
    ASSERT_TRUE(WriteFileText("stg\\one.stg4_012", "x"));

    SYSTEMINI ini;
    EXPECT_EQ(FindFreeStage(ini), 0);  // none named: nothing to report
    ini.FreeStage = "stg\\one.stg4";
    EXPECT_EQ(FindFreeStage(ini), 1);
    EXPECT_EQ(ini.FreeStage, "stg\\one.stg4_012");
    ini.FreeStage = "stg\\one.dat";  // the extension is the stage's own
    EXPECT_EQ(FindFreeStage(ini), 1);
    EXPECT_EQ(ini.FreeStage, "stg\\one.stg4_012");
    // No revision of the name: a file of exactly that name is played.
    ASSERT_TRUE(WriteFileText("stg\\plain.stg4", "x"));
    ini.FreeStage = "stg\\plain.stg4";
    EXPECT_EQ(FindFreeStage(ini), 1);
    EXPECT_EQ(ini.FreeStage, "stg\\plain.stg4");
    EXPECT_EQ(ReadFileText("Report_Game.txt"), "");

    struct Missing {
        const char* why;
        std::string name;
    };
    const Missing missing[] = {
        {"no such file", "stg\\two.stg4"},
        // A name longer than the key holds: as if no such file existed, even
        // when its first 259 characters would name one.
        {"260 characters", "stg\\one.stg4" + std::string(248, ' ')},
        {"1000 characters", std::string(1000, 'a')},
    };
    for (const Missing& m : missing) {
        ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
        ini.FreeStage = m.name;
        EXPECT_EQ(FindFreeStage(ini), 0) << m.why;
        EXPECT_EQ(ini.FreeStage, "") << m.why;
        EXPECT_EQ(ReadFileText("Report_Game.txt"), "「" + m.name + MISSING_LINE_END + "\r\n") << m.why;
    }
}

TEST(GameThread, StartsTakesTheHandshakeAndEndsOnQuit)
{
    ASSERT_TRUE(StartGameThread());
    HANDLE thread = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), Threads.thGame.m_hThread, GetCurrentProcess(), &thread, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    Threads.thGame.Exit();
    EXPECT_EQ(Threads.thGame.m_hThread, nullptr);
    // 1: the loop left on WM_QUIT; a thread ended by force would give 0.
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 1u);
    CloseHandle(thread);
}

TEST(GameData, EditorOnlyFlowsStayOnlyWhereTheSettingsOrTheEditorKeepThem)
{
    struct Row {
        const char* what;
        int keep, fromEditor;
        std::vector<int> ids;  // of the palette character's flows once start-up read them
    };
    const Row rows[] = {
        {"a normal run", 0, 0, {2}},
        {"the settings keep them", 1, 0, {1, 2, 3}},
        {"any non-zero setting keeps them", 7, 0, {1, 2, 3}},
        {"a test play from the editor", 0, 1, {1, 2, 3}},
        {"both", 1, 1, {1, 2, 3}},
    };
    ProgramState state;
    KeepLoadedGame(state);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScopedTestDir dir;
        ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
        ASSERT_NO_FATAL_FAILURE(
            LayOutSampleGameWith([&](cSystemData& settings) { settings.m_bKeepFlaggedFlows = row.keep; }));
        state.Set(RecordContext.nDataVersion, DATA_VERSION);
        // Row 1 of the common palette's characters: flows 1 and 3 serve the
        // editor only.
        {
            cPaletteData palette;
            palette.m_Charas.resize(2);
            palette.m_Charas[1].m_Flows = {WaitFlow(1, 1), WaitFlow(2, 0), WaitFlow(3, 1)};
            ASSERT_EQ(palette.SaveFile("data\\CommonPalette.cplt4"), 1);
        }
        // What the previous row left has no say.
        state.Set(RecordContext, cRecordContext());
        state.Set(MainWindow.bFromEditor, row.fromEditor);

        ASSERT_TRUE(LoadGameData());
        ASSERT_TRUE(LoadCommonPalette());
        ASSERT_GE(GameData.CommonPalette.m_Charas.size(), 2u);
        std::vector<int> ids;
        for (const cFlowData& flow : GameData.CommonPalette.m_Charas[1].m_Flows) ids.push_back(flow.m_cFlowId);
        EXPECT_EQ(ids, row.ids);
        EXPECT_EQ(ReadFileText("Report_Game.txt"), "");
    }
}

// The palette animation runs on the game's settings: the step of the Direct3D
// colour cycle and the 8-bit rotation switch come from its system settings
// (a step left at nothing would draw every animated colour black).
TEST(GameData, TheColourCycleTakesItsStepAndRotationFromTheSystemSettings)
{
    struct Row {
        int step, rotation;
    };
    const Row rows[] = {{16, 1}, {40, 0}};
    ProgramState state;
    KeepLoadedGame(state);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        ScopedTestDir dir;
        ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
        ASSERT_NO_FATAL_FAILURE(LayOutSampleGameWith([&](cSystemData& settings) {
            settings.m_nColorCycleStep = row.step;
            settings.m_bPaletteCycle = row.rotation;
        }));
        SceneManager.m_PaletteAnimation = PALETTEANIMATION{};
        ASSERT_TRUE(LoadGameData());
        EXPECT_EQ(SceneManager.m_PaletteAnimation.Settings.nColorCycleStep, row.step);
        EXPECT_EQ(SceneManager.m_PaletteAnimation.Settings.bPaletteRotation, row.rotation);
    }
}

// A newer editor writes its version at the head of every file; files that
// hold no more than our layout knows are read as ours, and the game starts
// from them and plays their stages.
TEST(GameData, FilesOfANewerDataVersionInOurLayoutStartTheGame)
{
    ProgramState state;
    KeepLoadedGame(state);
    ScopedTestDir dir;
    ScopedMainWindow window;
    ASSERT_TRUE(CreateReportLog("Report_Game.txt"));
    ASSERT_TRUE(LayOutSampleGame());
    int raised = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("data")) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        std::vector<unsigned char> bytes = ReadFileBytes(path);
        if (bytes.size() < 4 || bytes[0] != 0xC4 || bytes[1] != 0x02 || bytes[2] || bytes[3]) continue;
        bytes[0] = 0xC5;                      // 709
        bytes[3] = raised % 2 ? 0x01 : 0x00;  // and 16,777,925 every other file
        ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
        ++raised;
    }
    // The settings, the world map, the palette, the database lists and the stages.
    ASSERT_GE(raised, 10);
    RecordContext = cRecordContext();
    ASSERT_TRUE(LoadGameData());
    EXPECT_EQ(GameData.WorldMap.LoadFile(DataPath[DATAPATH_WORLDMAP]), 1);
    ASSERT_TRUE(LoadCommonPalette());
    EXPECT_EQ(LoadStage("data\\stg4\\Meadow.stg4", true, &GameData.PlayStageData), 1);
    EXPECT_GT(GameData.StageData.m_PlacedCharas.size(), 1u);
    EXPECT_EQ(ReadFileText("Report_Game.txt"), "");
}
