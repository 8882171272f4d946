// The ranking entry of a cleared stage on real threads: the game thread asks
// for the name, the window thread (the test's own) shows the name dialog,
// which the test answers; the result is inserted and saved, and the board runs
// on its own thread until the player leaves it or the window is closed.
#include <gtest/gtest.h>

#include <windows.h>
#include <process.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "app/program_services.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "base/log.h"
#include "shell/main_window.h"
#include "system/main_window_handle.h"
#include "system/resource_ids.h"
#include "shell/scene_manager.h"
#include "system/thread.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/option_data.h"
#include "files/ranking.h"
#include "files/system_data.h"
#include "records/data_record.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/play_data.h"
#include "tests/system/dialog_driver.h"
#include "tests/support/box_capture.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"
#include "tests/support/wait_until.h"

namespace {

const char TEST_CLASS[] = "RankingEntryTest";
const char STAGE_NAME[] = "data\\stg4\\Meadow.stg4_001";

// What reached the window thread: the sounds asked for, the closes posted.
std::mutex Lock;
std::vector<int> Sounds;
bool bServeClose = false;
int nCloses = 0;

std::vector<int> SoundsHeard()
{
    std::lock_guard<std::mutex> hold(Lock);
    return Sounds;
}

LRESULT CALLBACK TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GAME_PLAYSE) {
        std::lock_guard<std::mutex> hold(Lock);
        Sounds.push_back(static_cast<int>(wParam));
        return 0;
    }
    // The game stays the active application: the hidden window's activation
    // changes that the dialog brings about would put the board to sleep.
    if (message == WM_ACTIVATEAPP) return 0;
    if (message == WM_CLOSE && !bServeClose) {
        ++nCloses;
        return 0;
    }
    return MainWindow.WndProc(hWnd, message, wParam, lParam);
}

// The keyboard as the board reads it: Z confirms, V changes the genre. F is
// the last key a frame reads: its reads count the frames whose keys are in.
std::atomic<int> nKeysDown{0};
std::atomic<int> nFramesRead{0};
SHORT WINAPI ReadKey(int key)
{
    const int down = nKeysDown;
    const bool held = (key == 'Z' && (down & 1)) || (key == 'V' && (down & 8));
    if (key == 'F') ++nFramesRead;
    return held ? static_cast<SHORT>(0x8000) : 0;
}

// Waits for the ranking board's first frame (only the board reads keys
// here), and for its thread to be seen known, as it is before it runs;
// false when they never came. The board has set the genre it opens on
// before it.
bool WaitForBoard()
{
    return WaitUntil([] { return nFramesRead > 0 && Threads.thRanking.m_hThread; });
}

// Waits until frames more frames of the board have read the keys as they
// are now, or the board (seen running by WaitForBoard) has ended. The frame
// under way as this starts may have read some keys before the change: it is
// not counted.
bool BoardFrames(int frames)
{
    const int from = nFramesRead;
    return WaitUntil([&] { return nFramesRead > from + frames || !Threads.thRanking.m_hThread; });
}

// The machine's thread start on a busy machine: the thread the game thread
// starts (the board) is made, the window is closed at that moment, and the
// starter gets back only 100 ms later. The board's own handle is kept.
HANDLE hBoard = nullptr;
std::atomic<DWORD> closedAt{0};
uintptr_t StartSlowlyAndClose(unsigned(__stdcall* proc)(void*), void* arg, unsigned flags, unsigned* id)
{
    const uintptr_t made = _beginthreadex(nullptr, 0, proc, arg, flags, id);
    if (!made || !Threads.thGame.IsCurrent()) return made;
    DuplicateHandle(GetCurrentProcess(), reinterpret_cast<HANDLE>(made), GetCurrentProcess(), &hBoard, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    closedAt = GetTickCount();
    PostMessageA(hMainWnd, WM_CLOSE, 0, 0);
    Sleep(100);
    return made;
}

// Holds the keys for two frames of the board, then lets go for two.
// A press that ends the board ends the wait too.
void Press(int keys)
{
    nKeysDown = keys;
    BoardFrames(2);
    nKeysDown = 0;
    BoardFrames(2);
}

// The ranking entry on a game thread; 5 once it has returned (a thread ended
// by force gives 0).
unsigned __stdcall EnterRankingThread(void* scene)
{
    static_cast<cStageScene*>(scene)->EnterRanking();
    return 5;
}

// The same in the frame of the close: once the close has asked the thread
// to quit, before it comes to its queue.
unsigned __stdcall EnterRankingOnceAskedToQuit(void* scene)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (!WaitUntil([&] { return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0; })) return 1;
    return EnterRankingThread(scene);
}

class RankingEntryTest : public ::testing::Test {
protected:
    RankingEntryTest()
    {
        UseMachine(m_State, QuietMachine()).ReadKey = ReadKey;
        m_State.Set(SceneManager.m_nFrameRate, 60);
        // The board's frames are paced on the scene manager's clock.
        m_State.Keep(SceneManager.m_Pacing);
        m_State.Keep(GameData.Options);
        m_State.Keep(GameData.RankingSet);
    }

    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        m_State.Set(RecordContext.nDataVersion, DATA_VERSION);
        for (const char* folder : {"user_data", "user_data\\free"}) CreateDirectoryA(folder, nullptr);
        m_hWnd = CreateGameMainWindow(m_State, TEST_CLASS, TestProc);
        ASSERT_NE(m_hWnd, nullptr);
        m_State.Set(MainWindow.bAppActive, 1);
        Sounds.clear();
        bServeClose = false;
        nCloses = 0;
        nKeysDown = 0;
        nFramesRead = 0;
        m_State.Keep(Inputs.Players).assign(1, cInput());

        // A stage file played with rankings on and the name asked for.
        m_State.Set(SceneManager.m_nGameKind, 3);
        m_State.Set(SceneManager.m_nPlayMode, PLAYMODE_FREE);
        m_State.Set(SceneManager.m_bRankingOn, 1);
        // As the screen takes them at the start of its frame.
        m_Stage.Host().ReadModes(m_Stage.m_Modes);
        GameData.SystemData = cSystemData();
        GameData.SystemData.m_ModeSettings[PLAYMODE_FREE].m_bRanking = 1;
        GameData.SystemData.m_ModeSettings[PLAYMODE_FREE].m_Genres = {1, 0, 1, 0, 0};
        GameData.Options.m_nRankingMode = 0;
        GameData.GameProgress.Reset();
        GameData.GameProgress.SetStageName(STAGE_NAME);
        GameData.GameProgress.m_sPlayerName = "OLD";
        GameData.RankingSet.Reset();
        GameData.RankingSet.m_Rankings[0].Insert("AAA", 900);
        GameData.RankingSet.m_Rankings[0].Insert("BBB", 300);
        GameData.RankingSet.m_Rankings[2].Insert("CCC", 4000);
        // Score 500 takes second place; a clear time of 5000 (lower is better) second too.
        m_Stage.m_RankValue = {500, 0, 5000, 0, 0};
        m_Stage.m_RankPos = {GameData.RankingSet.m_Rankings[0].FindRank(500), -1,
                             GameData.RankingSet.m_Rankings[2].FindRank(5000), -1, -1};
        m_Stage.m_bRankingAllowed = 1;
    }

    void TearDown() override
    {
        nKeysDown = 0;
        Threads.thRanking.Exit();
        Threads.thGame.Exit();
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    }

    // The stage's ranking entry on thGame while this thread serves the window;
    // false when it has not ended within a minute.
    bool EnterFromGameThread()
    {
        if (!Threads.thGame.Start(m_bEnterOnceAskedToQuit ? EnterRankingOnceAskedToQuit : EnterRankingThread, &m_Stage))
            return false;
        // A test that reads the thread's end keeps a handle of its own.
        if (m_hOwnGame)
            DuplicateHandle(GetCurrentProcess(), Threads.thGame.m_hThread, GetCurrentProcess(), m_hOwnGame, 0, FALSE,
                            DUPLICATE_SAME_ACCESS);
        for (DWORD start = GetTickCount();;) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            // A closed window ends the game thread itself (its handle then gone).
            HANDLE game = Threads.thGame.m_hThread;
            if (!game) return true;
            if (WaitForSingleObject(game, 0) != WAIT_TIMEOUT) break;
            if (GetTickCount() - start > 60000) return false;
            Sleep(1);
        }
        Threads.thGame.Wait();
        return true;
    }

    // The entries of a ranking as "name score", places in use only.
    static std::vector<std::string> Places(const cRanking& ranking)
    {
        std::vector<std::string> places;
        for (const cRankingEntry& e : ranking.m_Entries)
            if (e.m_bUsed) places.push_back(e.m_strName + " " + std::to_string(e.m_nScore));
        return places;
    }

    // Made before the stage screen, whose making already writes the game's
    // data; it keeps the settings, the progress and the files read too.
    cPlayDataKeeper m_State;
    cStageScene m_Stage{GameData, ShellStageHost()};
    ScopedTestDir m_Dir;
    HWND m_hWnd = nullptr;
    bool m_bEnterOnceAskedToQuit = false;
    HANDLE* m_hOwnGame = nullptr;
};

// Works the board from a thread of its own once it shows: the genre key,
// then (unless told otherwise) the confirm button.
class BoardPlayer {
public:
    explicit BoardPlayer(bool confirm, HWND closeWindow = nullptr) : m_bConfirm(confirm), m_hClose(closeWindow)
    {
        m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~BoardPlayer()
    {
        WaitForSingleObject(m_hThread, 60000);
        CloseHandle(m_hThread);
    }
    std::atomic<int> nGenreShown{-1}, nGenreStepped{-1};
    std::atomic<bool> bShown{false};

private:
    static DWORD WINAPI Run(void* p)
    {
        auto* self = static_cast<BoardPlayer*>(p);
        if (!WaitForBoard()) return 1;
        self->bShown = true;
        self->nGenreShown = GameData.GameProgress.m_nRankingGenre;
        Press(8);
        self->nGenreStepped = GameData.GameProgress.m_nRankingGenre;
        if (self->m_hClose)
            PostMessageA(self->m_hClose, WM_CLOSE, 0, 0);
        else if (self->m_bConfirm)
            Press(1);
        return 0;
    }
    bool m_bConfirm;
    HWND m_hClose;
    HANDLE m_hThread = nullptr;
};

TEST_F(RankingEntryTest, TheNameAskedOnTheWindowThreadIsRankedSavedAndShownUntilConfirmed)
{
    struct ROW {
        bool bConfirm;       // the dialog's OK; else it is closed
        const char* lpName;  // the name the entry is made with
    };
    const ROW rows[] = {{true, "NEW"}, {false, "OLD"}};
    const DWORD windowThread = GetCurrentThreadId();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lpName);
        GameData.GameProgress.m_sPlayerName = "OLD";
        GameData.GameProgress.m_nRankingGenre = 1;  // a genre the mode does not rank
        m_Stage.m_bRankingEntered = 0;
        GameData.RankingSet.Reset();
        GameData.RankingSet.m_Rankings[0].Insert("AAA", 900);
        GameData.RankingSet.m_Rankings[0].Insert("BBB", 300);
        GameData.RankingSet.m_Rankings[2].Insert("CCC", 4000);
        Sounds.clear();
        nFramesRead = 0;
        std::string shownName;
        {
            DialogWorker dialog(windowThread, [&](HWND box) {
                HWND edit = GetDlgItem(box, IDC_NAME_EDIT);
                shownName = WindowText(edit);
                SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("NEW"));
                // The OK button's own notice: a click (a press and a release
                // under the mouse capture) is lost when another program's
                // window takes the capture between the two, as on a busy
                // test desktop.
                if (row.bConfirm)
                    SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_CONFIRM, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDC_CONFIRM)));
                else
                    PostMessageA(box, WM_CLOSE, 0, 0);
            });
            BoardPlayer board(true);
            ASSERT_TRUE(EnterFromGameThread());
            EXPECT_TRUE(dialog.Found());
            EXPECT_TRUE(board.bShown);
            // The board opens on the next genre the mode ranks; V steps on, round to the first.
            EXPECT_EQ(board.nGenreShown, 2);
            EXPECT_EQ(board.nGenreStepped, 0);
        }
        EXPECT_EQ(shownName, "OLD");
        EXPECT_EQ(GameData.GameProgress.m_sPlayerName, row.lpName);
        // The entry sound, the genre change, the board left.
        EXPECT_EQ(SoundsHeard(), (std::vector<int>{16, 6, 1}));
        const std::string name = row.lpName;
        const std::vector<std::string> scores = {"AAA 900", name + " 500", "BBB 300"};
        const std::vector<std::string> times = {"CCC 4000", name + " 5000"};
        EXPECT_EQ(Places(GameData.RankingSet.m_Rankings[0]), scores);
        EXPECT_EQ(Places(GameData.RankingSet.m_Rankings[2]), times);
        EXPECT_TRUE(Places(GameData.RankingSet.m_Rankings[1]).empty());
        // The file holds what the board showed.
        cRankingSet saved;
        ASSERT_EQ(LoadRankingFile(saved, PLAYMODE_FREE, GameData.GameProgress.m_sStageKey), 1);
        EXPECT_EQ(Places(saved.m_Rankings[0]), scores);
        EXPECT_EQ(Places(saved.m_Rankings[2]), times);
        EXPECT_EQ(m_Stage.m_bRankingEntered, 1);
        EXPECT_EQ(Threads.thRanking.m_hThread, nullptr);
        EXPECT_EQ(nCloses, 0);
    }
}

// The name asked, typed and confirmed many times in a row on the game's own
// threads: it never hangs, the name typed is the one ranked every time, and
// no game thread came to a frame while the dialog was open.
TEST_F(RankingEntryTest, TheNameAskedManyTimesInARowIsNeverLost)
{
    const DWORD windowThread = GetCurrentThreadId();
    const int heldBefore = Threads.FrameHold.HeldFrames();
    for (int entry = 0; entry < 12; ++entry) {
        const std::string typed = "N" + std::to_string(entry);
        SCOPED_TRACE(typed);
        m_Stage.m_bRankingEntered = 0;
        GameData.GameProgress.m_nRankingGenre = 1;
        GameData.RankingSet.Reset();
        GameData.RankingSet.m_Rankings[0].Insert("AAA", 900);
        nFramesRead = 0;
        {
            DialogWorker dialog(windowThread, [&](HWND box) {
                SendMessageA(GetDlgItem(box, IDC_NAME_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
                SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_CONFIRM, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, IDC_CONFIRM)));
            });
            BoardPlayer board(true);
            ASSERT_TRUE(EnterFromGameThread());
            ASSERT_TRUE(dialog.Found());
        }
        EXPECT_EQ(GameData.GameProgress.m_sPlayerName, typed);
        EXPECT_EQ(Places(GameData.RankingSet.m_Rankings[0]), (std::vector<std::string>{"AAA 900", typed + " 500"}));
        EXPECT_EQ(m_Stage.m_bRankingEntered, 1);
    }
    EXPECT_EQ(Threads.FrameHold.HeldFrames(), heldBefore);
}

// The window closed while the board shows: the board ends at once (no
// leaving sound), the entry made before it stays, and nothing waits for ever.
TEST_F(RankingEntryTest, ClosingTheWindowEndsTheBoard)
{
    GameData.Options.m_nRankingMode = 1;  // the fixed name: no dialog
    GameData.Options.m_sRankingName = "FIX";
    bServeClose = true;
    {
        BoardPlayer board(false, m_hWnd);
        ASSERT_TRUE(EnterFromGameThread());
        EXPECT_TRUE(board.bShown);
    }
    EXPECT_EQ(SoundsHeard(), (std::vector<int>{16, 6}));
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_EQ(Threads.thRanking.m_hThread, nullptr);
    cRankingSet saved;
    ASSERT_EQ(LoadRankingFile(saved, PLAYMODE_FREE, GameData.GameProgress.m_sStageKey), 1);
    EXPECT_EQ(Places(saved.m_Rankings[0]), (std::vector<std::string>{"AAA 900", "FIX 500", "BBB 300"}));
}

// The window closed at the moment the board starts, its thread made but its
// starter not yet back: the board is known all the same, ends at once, and
// the program ends within half a second with no thread left.
TEST_F(RankingEntryTest, ClosingTheWindowAsTheBoardStartsEndsEveryThread)
{
    GameData.Options.m_nRankingMode = 1;  // the fixed name: no dialog
    GameData.Options.m_sRankingName = "FIX";
    bServeClose = true;
    hBoard = nullptr;
    OverrideMachine(m_State, &MACHINE::StartThread, StartSlowlyAndClose);
    ASSERT_TRUE(EnterFromGameThread());
    const DWORD took = GetTickCount() - closedAt;
    ASSERT_NE(hBoard, nullptr);
    const bool boardEnded = WaitForSingleObject(hBoard, 0) == WAIT_OBJECT_0;
    // Let go however it went.
    Threads.thRanking.Exit();
    CloseHandle(hBoard);
    EXPECT_TRUE(boardEnded) << "the board runs on after the close";
    RecordProperty("close_ms", static_cast<int>(took));
    EXPECT_LT(took, 500u);
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_EQ(Threads.thGame.m_hThread, nullptr);
    EXPECT_EQ(Threads.thRanking.m_hThread, nullptr);
    // The entry was made before the board; the board was left without its sound.
    EXPECT_EQ(SoundsHeard(), (std::vector<int>{16}));
}

// The window closed while the name is typed: the close answers the game
// thread's request itself (the thread waits for the answer, not inside its
// send), and the program ends within half a second with every thread ended
// on its own. A name entry the close cancelled names nobody: nothing is
// ranked, and no ranking file is written.
TEST_F(RankingEntryTest, ClosingTheWindowWhileTheNameIsTypedEndsPromptly)
{
    bServeClose = true;
    std::atomic<DWORD> closedAt{0};
    HANDLE game = nullptr;
    {
        DialogWorker dialog(GetCurrentThreadId(), [&](HWND box) {
            SendMessageA(GetDlgItem(box, IDC_NAME_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("NEW"));
            closedAt = GetTickCount();
            PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        });
        m_hOwnGame = &game;
        ASSERT_TRUE(EnterFromGameThread());
        const DWORD took = GetTickCount() - closedAt;
        EXPECT_TRUE(dialog.Found());
        RecordProperty("close_ms", static_cast<int>(took));
        EXPECT_LT(took, 500u);
    }
    ASSERT_NE(game, nullptr);
    DWORD code = 2;
    GetExitCodeThread(game, &code);
    CloseHandle(game);
    EXPECT_EQ(code, 5u) << "the game thread was ended by force";
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_EQ(Threads.thGame.m_hThread, nullptr);
    EXPECT_EQ(Threads.thRanking.m_hThread, nullptr);
    EXPECT_EQ(GameData.GameProgress.m_sPlayerName, "OLD");
    EXPECT_EQ(Places(GameData.RankingSet.m_Rankings[0]), (std::vector<std::string>{"AAA 900", "BBB 300"}));
    cRankingSet saved;
    EXPECT_EQ(LoadRankingFile(saved, PLAYMODE_FREE, GameData.GameProgress.m_sStageKey), 0);
}

// The window closed in the frame in which the player confirms a ranked
// clear: the name is asked once the close has begun, answered at once
// without a dialog, and nothing is ranked or saved under the name the
// player did not give.
TEST_F(RankingEntryTest, ACloseInTheFrameOfTheConfirmRanksNothing)
{
    bServeClose = true;
    HANDLE game = nullptr;
    {
        DialogWorker dialog(GetCurrentThreadId(), [](HWND box) {
            SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_CONFIRM, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDC_CONFIRM)));
        });
        m_bEnterOnceAskedToQuit = true;
        m_hOwnGame = &game;
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(EnterFromGameThread());
        dialog.StopLooking();
        EXPECT_FALSE(dialog.Found()) << "the name was asked after the close";
    }
    ASSERT_NE(game, nullptr);
    DWORD code = 2;
    EXPECT_EQ(WaitForSingleObject(game, 60000), WAIT_OBJECT_0);
    GetExitCodeThread(game, &code);
    CloseHandle(game);
    EXPECT_EQ(code, 5u) << "the game thread did not ask for the name at the close";
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_EQ(GameData.GameProgress.m_sPlayerName, "OLD");
    EXPECT_EQ(Places(GameData.RankingSet.m_Rankings[0]), (std::vector<std::string>{"AAA 900", "BBB 300"}));
    EXPECT_EQ(Places(GameData.RankingSet.m_Rankings[2]), (std::vector<std::string>{"CCC 4000"}));
    cRankingSet saved;
    EXPECT_EQ(LoadRankingFile(saved, PLAYMODE_FREE, GameData.GameProgress.m_sStageKey), 0);
    EXPECT_TRUE(SoundsHeard().empty());
}

// A ranking file that cannot be written is explained in a box; the entry and
// the board go on.
TEST_F(RankingEntryTest, AFailedSaveIsReportedAndTheBoardStillShows)
{
    GameData.Options.m_nRankingMode = 3;  // the fixed name, entered by itself
    GameData.Options.m_sRankingName = "FIX";
    // The folder the file goes to is gone.
    ASSERT_TRUE(RemoveDirectoryA("user_data\\free"));
    BoxCapture boxes;
    {
        BoardPlayer board(true);
        ASSERT_TRUE(EnterFromGameThread());
        EXPECT_TRUE(board.bShown);
    }
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("ランキングの保存に失敗しました"), std::string::npos) << boxes.texts[0];
    EXPECT_EQ(Places(GameData.RankingSet.m_Rankings[0]), (std::vector<std::string>{"AAA 900", "FIX 500", "BBB 300"}));
    EXPECT_EQ(SoundsHeard(), (std::vector<int>{16, 6, 1}));
    EXPECT_EQ(m_Stage.m_bRankingEntered, 1);
}

}  // namespace
