#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "system/game_messages.h"
#include "system/input.h"
#include "system/main_window_handle.h"
#include "system/resource_ids.h"
#include "system/thread.h"
#include "shell/scene_manager.h"
#include "shell/main_window.h"
#include "shell/window_requests.h"
#include "files/game_data.h"
#include "files/option_data.h"
#include "files/system_data.h"
#include "gfx/display.h"
#include "records/data_record.h"
#include "scenes/menu_cursor.h"
#include "scenes/option_scene.h"
#include "tests/gfx/gfx_support.h"
#include "tests/scenes/menu_scene_test.h"
#include "tests/system/dialog_driver.h"

namespace {

class OptionTest : public MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        if (HasFatalFailure()) return;
        m_State.Set(SceneManager.m_nFadeStep, 90);  // a fade in one step
        m_State.Keep(GameData.Options);
        m_State.Keep(GameData.SystemData);
    }
};

// Editing wraps at both ends of each range; cancel puts the value back.
TEST_F(OptionTest, ValuesWrapAndCancelRestores)
{
    struct Row {
        int kind, start;
        std::vector<int> moves;
        int finish;  // button that ends the edit
        int want;
    };
    const Row table[] = {
        {0, 23, {INPUT_UP}, 1, 0},
        {0, 0, {INPUT_DOWN}, 1, 23},
        {0, 5, {INPUT_UP | INPUT_DOWN}, 1, 5},  // both in one frame: up, then down
        {1, 1, {INPUT_UP}, 1, 0},
        {2, 10, {INPUT_UP}, 1, 0},
        {2, 5, {INPUT_UP, INPUT_UP}, 2, 5},
        {3, 3, {INPUT_UP}, 1, 0},
        {3, 0, {INPUT_DOWN, INPUT_DOWN}, 1, 2},
    };
    for (const Row& t : table) {
        SCOPED_TRACE(testing::Message() << "kind " << t.kind << " from " << t.start);
        GameData.Options = cOptionData();
        int32_t* fields[] = {&GameData.Options.m_nPalette, &GameData.Options.m_bBgm, &GameData.Options.m_nVolume,
                             &GameData.Options.m_nRankingMode};
        *fields[t.kind] = t.start;
        cOptionScene scene;
        scene.Init();
        scene.m_nState = cOptionScene::STATE_MENU;
        Press(scene, 0, 0);
        for (int k = 0; k < t.kind; ++k) Press(scene, INPUT_DOWN, 0);
        Press(scene, 0, 1);
        ASSERT_EQ(scene.m_nSubState, 2);
        EXPECT_EQ(scene.m_Cursor.m_Levels.size(), 2u);
        for (int move : t.moves) Press(scene, move, 0);
        Press(scene, 0, t.finish);
        EXPECT_EQ(scene.m_nSubState, 1);
        EXPECT_EQ(scene.m_Cursor.m_Levels.size(), 1u);
        EXPECT_EQ(scene.m_Cursor.m_lpCurrent->nRow, t.kind);
        EXPECT_EQ(*fields[t.kind], t.want);
    }
}

// Leaving the screen, by cancel or by the back item, writes the options
// file; a new run reads the values back.
TEST_F(OptionTest, OptionsAreWrittenWheneverTheScreenIsLeft)
{
    CreateDirectoryA("user_data", nullptr);
    for (int viaBack : {0, 1}) {
        SCOPED_TRACE(viaBack);
        DeleteFileA("user_data\\Option.dat");
        GameData.Options = cOptionData();
        GameData.Options.m_nVolume = 3 + viaBack;
        GameData.Options.m_sRankingName = "zq";
        m_State.Set(SceneManager.m_nCurrentScene, SCENE_OPTION);
        cOptionScene scene;
        scene.Init();
        scene.m_nState = cOptionScene::STATE_MENU;
        Press(scene, 0, 0);
        if (viaBack) {
            Press(scene, INPUT_UP, 0);  // round to the last row: back
            Press(scene, 0, 1);
        } else {
            Press(scene, 0, 2);
        }
        EXPECT_EQ(scene.m_nState, cOptionScene::STATE_FADEOUT);
        EXPECT_EQ(SceneManager.m_nNextScene, SCENE_TITLE);
        for (int k = 0; k < 5 && SceneManager.m_nCurrentScene != SCENE_TITLE; ++k) scene.Run();
        EXPECT_EQ(SceneManager.m_nCurrentScene, SCENE_TITLE);
        EXPECT_EQ(SceneManager.m_nPreviousScene, SCENE_OPTION);
        cOptionData read;
        ASSERT_TRUE(read.LoadFile("user_data\\Option.dat"));
        EXPECT_EQ(read.m_nVolume, 3 + viaBack);
        EXPECT_EQ(read.m_sRankingName, "zq");
        EXPECT_EQ(read.m_bBgm, 1);
    }
}

// An options file the player made read-only: leaving the screen leaves it
// byte for byte with nothing beside it, and the report log has the line a
// folder that cannot be written gives; the options stay in force. Left
// writable, the file takes the new values.
TEST_F(OptionTest, AReadOnlyOptionsFileIsKeptAndTheFailureReported)
{
    CreateDirectoryA("user_data", nullptr);
    const char* path = "user_data\\Option.dat";
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        if (FileExists(path)) {
            ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL) && DeleteFileA(path));
        }
        cOptionData kept;
        kept.m_nVolume = 2;
        ASSERT_EQ(SaveOptions(kept, path), 1);
        if (readOnly) {
            ASSERT_TRUE(MakeReadOnly(path));
        }
        const auto before = FolderBytes("user_data");

        GameData.Options = cOptionData();
        GameData.Options.m_nVolume = 7;
        m_State.Set(SceneManager.m_nCurrentScene, SCENE_OPTION);
        cOptionScene scene;
        scene.Init();
        scene.m_nState = cOptionScene::STATE_MENU;
        Press(scene, 0, 0);
        Press(scene, 0, 2);
        for (int k = 0; k < 5 && SceneManager.m_nCurrentScene != SCENE_TITLE; ++k) scene.Run();
        EXPECT_EQ(SceneManager.m_nCurrentScene, SCENE_TITLE);
        const auto after = FolderBytes("user_data");
        EXPECT_EQ(after.size(), before.size());  // nothing left beside it
        EXPECT_EQ(after == before, readOnly);
        cOptionData read;
        ASSERT_TRUE(read.LoadFile(path));
        EXPECT_EQ(read.m_nVolume, readOnly ? 2 : 7);
        EXPECT_EQ(GameData.Options.m_nVolume, 7);
        EXPECT_EQ(Has(ReportText(), "user_data\\Option.dat の保存に失敗…"), readOnly) << ReportText();
    }
}

// Stands in for the main window while the name row is chosen: the name
// entry is counted and reported done at once.
class NameEntryWindow {
public:
    NameEntryWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "OptionTestNameEntry";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        m_State.Set(hMainWnd, m_hWnd);
        Entries = 0;
    }
    ~NameEntryWindow()
    {
        m_State.Restore();
        DestroyWindow(m_hWnd);
    }
    static inline int Entries = 0;
    // The text the last request named for the player to edit.
    static inline const std::string* lpName = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_GAME_NAMEENTRY) return DefWindowProcA(hWnd, message, wParam, lParam);
        ++Entries;
        lpName = reinterpret_cast<const std::string*>(lParam);
        MainWindow.Replies.bNameEntryDone = 1;
        return 0;
    }
    HWND m_hWnd = nullptr;
    ProgramState m_State;
};

// A new project's options screen: each row, chosen, does what its label
// says. A value row opens its own value for editing (one step up changes
// that option and no other), the name row asks for the name, the back row
// leaves for the title.
TEST_F(OptionTest, EachRowOfANewProjectDoesWhatItsLabelSays)
{
    enum Act { PALETTE, MUSIC, VOLUME, RANKING_MODE, NAME, BACK };
    struct Label {
        const char* text;
        Act act;
    };
    const Label labels[] = {
        {"パレット", PALETTE},      {"BGM", MUSIC},  {"SE", VOLUME}, {"ランキング登録", RANKING_MODE},
        {"ランキング登録名", NAME}, {"もどる", BACK}};
    GameData.SystemData = cSystemData();
    NameEntryWindow window;
    ASSERT_EQ(GameData.SystemData.m_OptionMenu.size(), 6u);
    for (int row = 0; row < 6; ++row) {
        const std::string& text = GameData.SystemData.m_OptionMenu[row].m_strText;
        SCOPED_TRACE(testing::Message() << "row " << row << " " << text);
        const Label* label = nullptr;
        for (const Label& l : labels)
            if (text == l.text) label = &l;
        ASSERT_NE(label, nullptr) << "a label no row is made for";
        GameData.Options = cOptionData();
        const cOptionData before = GameData.Options;
        const int entries = NameEntryWindow::Entries;
        m_State.Set(SceneManager.m_nNextScene, SCENE_OPTION);
        cOptionScene scene;
        scene.Init();
        scene.m_nState = cOptionScene::STATE_MENU;
        Press(scene, 0, 0);
        for (int k = 0; k < row; ++k) Press(scene, INPUT_DOWN, 0);
        Press(scene, 0, 1);
        if (scene.m_nSubState == 2) Press(scene, INPUT_UP, 1);
        const int changed[] = {GameData.Options.m_nPalette != before.m_nPalette,
                               GameData.Options.m_bBgm != before.m_bBgm, GameData.Options.m_nVolume != before.m_nVolume,
                               GameData.Options.m_nRankingMode != before.m_nRankingMode};
        for (int act = PALETTE; act <= RANKING_MODE; ++act) EXPECT_EQ(changed[act], act == label->act) << act;
        EXPECT_EQ(NameEntryWindow::Entries - entries, label->act == NAME ? 1 : 0);
        if (label->act == NAME) {
            // The options' registered name is the one edited.
            EXPECT_EQ(NameEntryWindow::lpName, &GameData.Options.m_sRankingName);
        }
        EXPECT_EQ(scene.m_nState == cOptionScene::STATE_FADEOUT && SceneManager.m_nNextScene == SCENE_TITLE,
                  label->act == BACK);
    }
}

// The game's main window for the name entry: the sounds asked for and the
// closes are let go, everything else is the window procedure's.
int nCloses = 0;
LRESULT CALLBACK NameEntryProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GAME_PLAYSE || message == WM_ACTIVATEAPP) return 0;
    if (message == WM_CLOSE) {
        ++nCloses;
        return 0;
    }
    return MainWindow.WndProc(hWnd, message, wParam, lParam);
}

// The name row chosen, a name typed and confirmed, many times in a row, the
// screen running on a game thread and the dialog on the window thread (the
// test's own), as the stage's ranking entry is tested: it never hangs, the
// name typed is the options' name every time, and no game thread came to a
// frame while the dialog was open.
TEST_F(OptionTest, TheNameTypedManyTimesInARowIsNeverLost)
{
    GameData.SystemData = cSystemData();
    GameData.Options = cOptionData();
    nCloses = 0;
    ASSERT_NE(CreateGameMainWindow(m_State, "OptionNameEntryTest", NameEntryProc), nullptr);
    cOptionScene scene;
    scene.Init();
    scene.m_nState = cOptionScene::STATE_MENU;
    Press(scene, 0, 0);
    for (int k = 0; k < 4; ++k) Press(scene, INPUT_DOWN, 0);  // the name row, the fifth
    const DWORD windowThread = GetCurrentThreadId();
    const int heldBefore = Threads.FrameHold.HeldFrames();
    for (int entry = 0; entry < 12; ++entry) {
        const std::string typed = "o" + std::to_string(entry);
        SCOPED_TRACE(typed);
        DialogWorker dialog(windowThread, [&](HWND box) {
            SendMessageA(GetDlgItem(box, IDC_NAME_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
            SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_CONFIRM, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDC_CONFIRM)));
        });
        std::atomic<bool> chosen{false};
        std::thread game([&] {
            Press(scene, 0, 1);
            chosen = true;
        });
        for (DWORD start = GetTickCount(); !chosen && GetTickCount() - start < 60000; Sleep(1)) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        ASSERT_TRUE(chosen) << "the name entry hangs";
        game.join();
        ASSERT_TRUE(dialog.Found());
        EXPECT_EQ(GameData.Options.m_sRankingName, typed);
        EXPECT_EQ(scene.m_nSubState, 1);
    }
    EXPECT_EQ(Threads.FrameHold.HeldFrames(), heldBefore);
    EXPECT_EQ(nCloses, 0);
}

}  // namespace
