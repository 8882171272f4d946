// Start-up as the player meets it: the game started in a folder laid out from
// the sample game, one copy at a time.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/foreground_turn.h"
#include "tests/support/game_folder.h"
#include "tests/support/game_process.h"
#include "tests/support/test_dir.h"

namespace {

// The caption CloseErrorBox looks for, together with the standard dialog class "#32770", to tell
// the game's error box apart from its other dialogs.
const char ERROR_CAPTION[] = "エラー";
// A windowed Direct3D display; SetUp writes it after the layout so that this is the System.ini the
// game reads, and the depth test overwrites it for each of its rows.
const char WINDOW_INI[] = "Direct3D=1\r\nWindowMode=1\r\nExit\r\n";

// Each test starts from a fresh folder laid out from the sample game and from the turn to bring
// the game to the front; a failing SetUp step stops the test before any game starts.
class StartupOnDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_turn.Have()) << "no turn to start the game";
        // A copy already running would hold the mutex, and the tests below check that it is gone
        // once their own game has exited, so they could not tell the two apart.
        ASSERT_FALSE(MutexExists()) << "another copy of the game is running";
        ASSERT_TRUE(LayOutSampleGame());
        ASSERT_TRUE(WriteFileText("System.ini", WINDOW_INI));
    }

    // Waits for the error box, checks its text and closes it.
    static void CloseErrorBox(GameProcess& game, const std::string& text)
    {
        // Matched by the game's process id as well as class and caption, so a box of another
        // program with the same caption is not taken.
        HWND box = WaitForWindow(game.Id(), "#32770", ERROR_CAPTION);
        ASSERT_TRUE(box) << text;
        EXPECT_EQ(BoxText(box), text);
        ClickBoxButton(box, IDOK);
        // Pumps every 20 ms until the box is destroyed or GAME_EXIT_TIMEOUT passes, so a second
        // box or the exit is only waited for once this one is gone. DWORD subtraction keeps the
        // elapsed time right across a wrap of GetTickCount. A timeout ends quietly and leaves the
        // next check to fail.
        const DWORD start = GetTickCount();
        while (IsWindow(box) && GetTickCount() - start < GAME_EXIT_TIMEOUT) PumpFor(20);
    }

    // Escape on the shown window ends the game with 0.
    static void EndWithEscape(GameProcess& game)
    {
        HWND window = game.ShownWindow();
        ASSERT_TRUE(window);
        // Posted, not sent, so the test never blocks on the game's message loop; WaitExit then
        // reads the exit code.
        PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(game.WaitExit(), 0);
    }

    ForegroundTurn m_turn;
    ScopedTestDir m_dir;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(StartupOnDesktop, ReachesTheTitleInTheGamesWindowWithTheReportInOrder)
{
    // Read from the same data file the game loads; the window caption must equal it exactly.
    const std::string title = StoredGameTitle("data\\System.dat");
    ASSERT_FALSE(title.empty());
    GameProcess game;
    ASSERT_TRUE(game.Start());
    HWND window = game.ShownWindow();
    ASSERT_TRUE(window);
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof(caption));
    EXPECT_EQ(caption, title);

    // The title screen runs: the game is still there a while later.
    PumpFor(1500);
    EXPECT_TRUE(game.Running());
    const std::string report = ReadFileText("Report_Game.txt");
    // Where the next line must be found, at or after. Each found line moves it, so the lines must
    // appear in the listed order: if "\r\nOS : " is found at 20, the search for "\r\nCPU : "
    // starts at 20.
    size_t at = 0;
    // The DirectX diagnostics are read while the system report measures the
    // clock; their lines still come after the display's own.
    for (const char* line :
         {"App : ver 708\r\n", "\r\nOS : ", "\r\nCPU : ", "\r\nDevice HAL-", "\r\nMode : Window\r\n",
          "\r\nBpp : 32\r\n", "\r\nTextureMem : ", "\r\n---デバイス0\r\n", "\r\nDDI : ", "\r\nTextureMaxSize : "}) {
        // A missing line leaves the position unchanged, so it fails on its own and the lines after
        // it are still checked in order.
        size_t found = report.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " in order in\n" << report;
        if (found != std::string::npos) at = found;
    }
    // rfind from position 0 matches only at the very start: the report must begin with the version
    // line.
    EXPECT_EQ(report.rfind("App : ver 708\r\n", 0), 0u);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(game.WaitExit(), 0);
}

TEST_F(StartupOnDesktop, BenchmarkAskingForMarksGetsEveryStepInOrderUpToTheFirstFrame)
{
    const std::string marks = m_dir.Path() + "\\marks.txt";
    // Set only around Start and cleared before the assert, so a failed start does not leave the
    // variable to later tests in this process.
    ASSERT_TRUE(SetEnvironmentVariableA("GAME_STARTUP_MARKS", marks.c_str()));
    GameProcess game;
    const bool started = game.Start();
    SetEnvironmentVariableA("GAME_STARTUP_MARKS", nullptr);
    ASSERT_TRUE(started);
    HWND window = game.ShownWindow();
    ASSERT_TRUE(window);
    // Written once the first frame is on the screen.
    for (DWORD start = GetTickCount(); !FileExists(marks) && GetTickCount() - start < GAME_START_TIMEOUT;) PumpFor(20);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(game.WaitExit(), 0);

    std::istringstream in(ReadFileText(marks));
    std::string step;
    // previous starts at 0 and is not set from the frequency line, so each step's count is checked
    // against the one before it: 100 then 250 passes, 250 then 100 fails naming the second step.
    long long count = 0, previous = 0;
    ASSERT_TRUE(in >> step >> count);
    EXPECT_EQ(step, "frequency");
    std::vector<std::string> steps;
    while (in >> step >> count) {
        EXPECT_GE(count, previous) << step;
        previous = count;
        steps.push_back(step);
    }
    // Exactly these steps in this order; a step missing, added or swapped fails the comparison.
    const std::vector<std::string> expected = {"process",        "system_report", "window",        "data_folders",
                                               "database",       "system_data",   "settings",      "display_device",
                                               "display_report", "palette",       "first_surface", "fonts",
                                               "input_options",  "music",         "sounds",        "world_map",
                                               "common_palette", "direct_play",   "first_frame"};
    EXPECT_EQ(steps, expected);
}

TEST_F(StartupOnDesktop, DepthTheWindowCannotShowEndsWithTheBox)
{
    struct Row {
        const char* ini;
        const char* box;
    };
    const Row rows[] = {
        {"Direct3D=1\r\nWindowMode=1\r\nBpp=16\r\nExit\r\n",
         "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"},
        {"Direct3D=1\r\nWindowMode=1\r\nBpp=8\r\nExit\r\n",
         "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！"},
    };
    // Each row starts its own game on the ini it has just written; the game must close with 0
    // after the box and release its mutex.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ini);
        ASSERT_TRUE(WriteFileText("System.ini", row.ini));
        GameProcess game;
        ASSERT_TRUE(game.Start());
        HWND window = game.MainWindow();
        ASSERT_TRUE(window);
        CloseErrorBox(game, row.box);
        EXPECT_EQ(game.WaitExit(), 0);
        EXPECT_FALSE(MutexExists());
    }
}

TEST_F(StartupOnDesktop, MissingDataFolderIsMadeFromTheDefaultOnlyWithConsent)
{
    // The error_code overload does not throw; any error stops the test before the game starts
    // without data.
    std::error_code error;
    std::filesystem::remove_all("data", error);
    ASSERT_FALSE(error);
    {
        GameProcess game;
        ASSERT_TRUE(game.Start());
        HWND question = WaitForWindow(game.Id(), "#32770", "デフォルトデータ作成の確認");
        ASSERT_TRUE(question);
        // Refusing the copy of the default data must end the game with the error box, exit code 0,
        // no data folder and the same text in the report.
        ClickBoxButton(question, IDNO);
        CloseErrorBox(game, "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
        EXPECT_EQ(game.WaitExit(), 0);
        EXPECT_FALSE(FileExists("data"));
        EXPECT_TRUE(Contains(ReadFileText("Report_Game.txt"), "「data」フォルダの作成に失敗…\r\n「default」"));
    }
    GameProcess game;
    ASSERT_TRUE(game.Start());
    HWND question = WaitForWindow(game.Id(), "#32770", "デフォルトデータ作成の確認");
    ASSERT_TRUE(question);
    // Accepting makes the data folder from the default; the files are checked only after the game
    // has exited.
    ClickBoxButton(question, IDYES);
    EndWithEscape(game);
    EXPECT_TRUE(FileExists("data\\System.dat"));
    EXPECT_TRUE(FileExists("data\\database\\Effect.dat"));
    EXPECT_TRUE(FileExists("user_data\\rpl4"));
}

TEST_F(StartupOnDesktop, MissingDatabaseFileIsNamedAndTheEditorHearsZero)
{
    ASSERT_TRUE(DeleteFileA("data\\database\\Effect.dat"));
    StandInEditor editor;
    ASSERT_TRUE(editor.Exists());
    GameProcess game;
    ASSERT_TRUE(game.Start(SW_SHOW));  // 5: a test play of the editor
    HWND window = game.MainWindow();
    ASSERT_TRUE(window);
    CloseErrorBox(game, "data\\database\\Effect.dat のロードに失敗！");
    CloseErrorBox(game, "データベースの読み込みに失敗…");
    EXPECT_EQ(game.WaitExit(), 0);
    EXPECT_FALSE(IsWindow(window));
    // Exactly two notices in order: kind 1 with value 1, then kind 0 with value 0.
    const auto& notices = StandInEditor::notices;
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, 1u);
    EXPECT_EQ(notices[0].value, 1);
    EXPECT_EQ(notices[1].kind, 0u);
    EXPECT_EQ(notices[1].value, 0);
}

TEST_F(StartupOnDesktop, MusicWithoutItsPlayerLibraryIsToldAndTheGameGoesOn)
{
    // A copy of the program with no "Vox.dll" beside it or anywhere it looks.
    const std::string exe = m_dir.Path() + "\\Game.exe";
    // A copy of the program in the test folder, away from the library; FALSE lets it overwrite a
    // copy already there.
    ASSERT_TRUE(CopyFileA(GameExePath().c_str(), exe.c_str(), FALSE));
    GameProcess game;
    ASSERT_TRUE(game.Start(-1, "", exe));
    // The box comes first; only after it is closed is the shown window looked for, and the game
    // must still be running a second later.
    CloseErrorBox(game, "oggの初期化に失敗！");
    HWND window = game.ShownWindow();
    ASSERT_TRUE(window);
    PumpFor(1000);
    EXPECT_TRUE(game.Running());
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(game.WaitExit(), 0);
}

TEST_F(StartupOnDesktop, StageNamedOnTheCommandLineThatDoesNotExistIsReported)
{
    GameProcess game;
    ASSERT_TRUE(game.Start(-1, "nosuch"));
    EndWithEscape(game);
    EXPECT_TRUE(Contains(ReadFileText("Report_Game.txt"), "「nosuch」の読み込みに失敗しました！\r\n"));
}

TEST_F(StartupOnDesktop, PaletteImageMissingEndsWithAReportLine)
{
    // With the palette image gone the game must exit by itself with 0, with no key pressed and no
    // box to close.
    ASSERT_TRUE(DeleteFileA("bmp\\plt\\Palette.bmp"));
    GameProcess game;
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.WaitExit(), 0);
    EXPECT_TRUE(Contains(ReadFileText("Report_Game.txt"), "DDLoadPaletteFromFile失敗\r\n"));
}
