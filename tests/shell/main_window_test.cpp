// The main window procedure on the window thread (the test's own thread) with
// a real game thread sending the requests: every request's round trip with its
// flags, the shut-down in its order, the placement record.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <process.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "system/game_messages.h"
#include "base/log.h"
#include "shell/main_window.h"
#include "shell/replay_services.h"
#include "system/main_window_handle.h"
#include "system/resource_ids.h"
#include "shell/scene_manager.h"
#include "system/sound.h"
#include "system/system_ini.h"
#include "system/thread.h"
#include "shell/window_data.h"
#include "shell/window_requests.h"
#include "files/database.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "gfx/display.h"
#include "gfx/frame_present.h"
#include "gfx/fill.h"
#include "gfx/frame_settle.h"
#include "gfx/recovery.h"
#include "app/game_loop.h"
#include "shell/load_stage.h"
#include "stage/objects/message.h"
#include "gfx/scene.h"
#include "records/data_file.h"
#include "records/data_record.h"
#include "stage/scene/stage_scene.h"
#include "tests/system/dialog_driver.h"
#include "tests/support/box_capture.h"
#include "tests/support/display_keeper.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"
#include "records/record_context.h"
#include "tests/support/wait_until.h"

namespace {

const char TEST_CLASS[] = "GameMainWindowTest";

// WM_CLOSE is counted instead of served unless a test lets it through.
int nClosesPosted = 0;
bool bServeClose = false;
// A WM_CLOSE has come, served or not; and how many have.
std::atomic<bool> bCloseSeen{false};
std::atomic<int> nClosesSeen{0};

LRESULT CALLBACK TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        bCloseSeen = true;
        ++nClosesSeen;
    }
    if (message == WM_CLOSE && !bServeClose) {
        ++nClosesPosted;
        return 0;
    }
    return MainWindow.WndProc(hWnd, message, wParam, lParam);
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A stage with a hero, tagged by its width.
void WriteStage(const char* path, int width)
{
    cStageData stage;
    stage.m_nWidth = width;
    stage.m_PlacedCharas.resize(1);
    stage.m_PlacedCharas[0].m_cControl = CHARA_PLAYER;
    ASSERT_EQ(stage.SaveFile(path), 1) << path;
}

// Types the name into a file dialog's name box and chooses it, or cancels
// the dialog for a null name.
void ChooseInFileDialog(HWND dialog, const char* name)
{
    if (!name) {
        ClickButton(dialog, IDCANCEL);
        return;
    }
    HWND box = GetDlgItem(dialog, cmb13);
    if (!box) box = GetDlgItem(dialog, edt1);
    SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
    ClickButton(dialog, IDOK);
}

// A worker thread that only waits for its WM_QUIT.
unsigned __stdcall WaitForQuit(void*)
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {}
    return 7;
}

// A request as the screens send it from a game thread: the done flag
// cleared, sent, polled with 1 ms sleeps.
struct GAMEREQUEST {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    std::atomic<int>* lpDone;
};

unsigned __stdcall SendAsTheScreensDo(void* p)
{
    const GAMEREQUEST& request = *static_cast<GAMEREQUEST*>(p);
    if (request.lpDone) *request.lpDone = 0;
    SendGameRequest(request.nMessage, request.wParam, request.lParam);
    while (request.lpDone && !*request.lpDone) Sleep(1);
    return 0;
}

// The game's main window at (100, 100), hidden, its dialogs taking their
// templates from Game.exe.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        TraceLogInit(1, "trace.txt");
        m_State.Keep(RecordContext);                            // the files the requests read register their lists
        m_State.Set(RecordContext.nDataVersion, DATA_VERSION);  // as start-up sets it
        m_hWnd = CreateGameMainWindow(m_State, TEST_CLASS, TestProc);
        ASSERT_NE(m_hWnd, nullptr);
        // What the requests read and write of the game.
        for (cStageData* stage : {&GameData.StageData, &GameData.PlayStageData}) m_State.Keep(*stage);
        for (cGameProgress* progress : {&GameData.GameProgress, &GameData.ReplayProgress, &GameData.LastReplayProgress})
            m_State.Keep(*progress);
        for (cReplay* replay : {&GameData.Replay, &GameData.LastReplay}) m_State.Keep(*replay);
        for (std::vector<int32_t>* list : {&GameData.SystemData.m_DefaultLives, &GameData.SystemData.m_InfiniteLives,
                                           &GameData.SystemData.m_MenuBgm})
            m_State.Keep(*list);
        m_State.Keep(GameData.SystemData.m_MenuBgmLoop);
        // Its tunes; a stage screen made builds its effect runs from its
        // effect lists.
        m_State.Keep(GameData.DataBase);
        // A game thread's frames pace themselves.
        m_State.Keep(SceneManager.m_Pacing);
        m_State.Keep(RecordReading.nFileVersion);  // the version of the last file a test reads back
        nClosesPosted = 0;
        bServeClose = false;
    }
    void TearDown() override
    {
        Threads.thGame.Exit();
        Threads.thPause.Exit();
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
        SceneManager.DeleteAllScenes();
        TraceLogInit(0, "");
    }
    // Serves the window's messages until done() holds; false after a minute.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        for (DWORD start = GetTickCount(); !done();) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (GetTickCount() - start > 60000) return false;
            Sleep(1);
        }
        return true;
    }
    // Sends the request from thGame as the screens do: the done flag
    // cleared, sent, polled with 1 ms sleeps. Returns once the game thread has
    // ended (false if it did not within a minute).
    bool SendFromGameThread(UINT message, WPARAM wParam, LPARAM lParam, std::atomic<int>* done)
    {
        m_request = {message, wParam, lParam, done};
        if (!Threads.thGame.Start(SendAsTheScreensDo, &m_request)) return false;
        const bool ended = PumpUntil([] { return WaitForSingleObject(Threads.thGame.m_hThread, 0) != WAIT_TIMEOUT; });
        if (ended) Threads.thGame.Wait();
        return ended;
    }
    // Serves what is waiting in the queue now.
    static void PumpPending()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    std::string Trace() const { return ReadFileText("trace.txt"); }
    // Direct3D up on the window at 640 x 480, the window's client size; what
    // the display leaves behind is put back after the test.
    bool UpDisplay()
    {
        KeepDisplay(m_State);
        return DDInit(1, m_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, m_Surfaces, m_SurfaceParams, 0, 0);
    }

    using REQUEST = GAMEREQUEST;

    ScopedTestDir m_dir;
    HWND m_hWnd = nullptr;
    ProgramState m_State;
    REQUEST m_request{};
    DDSURFACEDATA m_Surfaces[1];
    DDSURFACEPARAM m_SurfaceParams[1];
};

// The client rectangle is 640 x 480 and the window at (100, 100): the
// placement as the record stores it.
const char NEVER_MOVED_WINDOW_DAT[] = "c4020000 05000000 64000000 64000000 80020000 e0010000 00000000 00000000";

}  // namespace

// The save dialog proposes a name for the stage in play; the replay chosen
// (this play's or the one before) is written under the name typed, and a
// cancelled dialog writes nothing.
TEST_F(MainWindowTest, SaveReplayRoundTrips)
{
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    GameData.GameProgress.SetStageName("data\\stg4\\s.stg4_708");
    GameData.Replay.Clear();
    GameData.Replay.m_nSeed = 11;
    GameData.LastReplay.Clear();
    GameData.LastReplay.m_nSeed = 22;
    struct ROW {
        const char* lpTyped;  // null: the dialog is cancelled
        WPARAM wWhich;
        int nSeed;  // of the replay written, 0 for none
    };
    const ROW rows[] = {
        {nullptr, 0, 0},
        {"now.rpl4_708", 0, 11},
        {"before.rpl4_708", 3, 22},
    };
    const DWORD windowThread = GetCurrentThreadId();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lpTyped ? row.lpTyped : "cancelled");
        std::string proposed;
        DialogWorker worker(windowThread, [&](HWND dialog) {
            HWND box = GetDlgItem(dialog, cmb13);
            proposed = WindowText(box ? box : GetDlgItem(dialog, edt1));
            ChooseInFileDialog(dialog, row.lpTyped);
        });
        m_State.Set(MainWindow.Replies.bDialogLoaded, -1);
        ASSERT_TRUE(SendFromGameThread(WM_GAME_SAVEREPLAY, row.wWhich, 0, &MainWindow.Replies.bDialogDone));
        EXPECT_TRUE(worker.Found());
        EXPECT_TRUE(Has(proposed, "s_00")) << proposed;
        EXPECT_EQ(MainWindow.Replies.bDialogDone.load(), 1);
        EXPECT_EQ(MainWindow.Replies.bDialogLoaded.load(), row.nSeed ? 1 : 0);
        if (row.nSeed) {
            cReplay read;
            cStageData stage, play;
            cGameProgress progress;
            ASSERT_EQ(LoadReplayFile(read, std::string("user_data\\rpl4\\") + row.lpTyped, stage, play, progress,
                                     GameData.WorldMap, GameData.SystemData),
                      1);
            EXPECT_EQ(read.m_nSeed, row.nSeed);
        }
    }
    EXPECT_EQ(FolderBytes("user_data\\rpl4").size(), 2u);
    EXPECT_EQ(nClosesPosted, 0);
    EXPECT_TRUE(IsWindow(m_hWnd));
}

// A stage or replay chosen in its dialog is read for play; one that cannot
// be is refused with a box, and the game goes on as it was.
TEST_F(MainWindowTest, OpenDialogRequestsRoundTrip)
{
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    WriteStage("data\\stg4\\a.stg4_708", 33);
    WriteFileText("data\\stg4\\bad.stg4_708", "x");
    GameData.StageData = cStageData();
    GameData.StageData.m_nWidth = 44;
    GameData.StageData.m_PlacedCharas.resize(1);
    GameData.StageData.m_PlacedCharas[0].m_cControl = CHARA_PLAYER;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    GameData.Replay.Clear();
    ASSERT_EQ(SaveReplayForPlay("user_data\\rpl4\\b.rpl4_708", 0), 1);
    WriteFileText("user_data\\rpl4\\bad.rpl4_708", "x");
    // Stage-file play starts with the free mode's three lives.
    GameData.SystemData.m_DefaultLives.assign(PLAYMODE_COUNT, 3);
    GameData.SystemData.m_InfiniteLives.assign(PLAYMODE_COUNT, 0);
    struct ROW {
        UINT nMessage;
        const char* lpChosen;  // null: the dialog is cancelled
        int nLoaded, nRefused;
        int nWidth;  // of the stage in play afterwards
    };
    const ROW rows[] = {
        {WM_GAME_LOADSTAGE, nullptr, 0, 0, 1},        {WM_GAME_LOADSTAGE, "a.stg4_708", 1, 0, 33},
        {WM_GAME_LOADSTAGE, "bad.stg4_708", 0, 1, 1}, {WM_GAME_LOADREPLAY, nullptr, 0, 0, 1},
        {WM_GAME_LOADREPLAY, "b.rpl4_708", 1, 0, 44}, {WM_GAME_LOADREPLAY, "bad.rpl4_708", 0, 1, 1},
    };
    const DWORD windowThread = GetCurrentThreadId();
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.nMessage) + (row.lpChosen ? row.lpChosen : " cancelled"));
        BoxCapture boxes;
        GameData.StageData.m_nWidth = 1;
        GameData.StageData.m_sPath.clear();
        GameData.GameProgress.m_nLives = 0;
        nClosesPosted = 0;
        m_State.Set(MainWindow.Replies.bDialogLoaded, -1);
        m_State.Set(MainWindow.Replies.bDialogRefused, -1);
        DialogWorker worker(windowThread, [&](HWND dialog) { ChooseInFileDialog(dialog, row.lpChosen); });
        ASSERT_TRUE(SendFromGameThread(row.nMessage, 0, 0, &MainWindow.Replies.bDialogDone));
        EXPECT_TRUE(worker.Found());
        EXPECT_EQ(MainWindow.Replies.bDialogDone.load(), 1);
        EXPECT_EQ(MainWindow.Replies.bDialogLoaded.load(), row.nLoaded);
        EXPECT_EQ(MainWindow.Replies.bDialogRefused.load(), row.nRefused);
        EXPECT_EQ(GameData.StageData.m_nWidth, row.nWidth);
        EXPECT_EQ(boxes.texts.size(), row.nRefused ? 1u : 0u);
        if (row.nLoaded) {
            std::string path = GameData.StageData.m_sPath;
            CharLowerBuffA(path.data(), static_cast<DWORD>(path.size()));
            EXPECT_TRUE(Has(path, row.lpChosen)) << path;
        }
        if (row.nLoaded && row.nMessage == WM_GAME_LOADSTAGE) {
            EXPECT_EQ(GameData.GameProgress.m_nLives, 2);  // not a direct play
        }
        EXPECT_EQ(nClosesPosted, 0);
    }
}

namespace {

struct FINDOWNED {
    HWND hOwner, hFound;
};

BOOL CALLBACK FindOwnedDialog(HWND hWnd, LPARAM lParam)
{
    auto& find = *reinterpret_cast<FINDOWNED*>(lParam);
    char name[32] = {};
    GetClassNameA(hWnd, name, sizeof(name));
    if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(hWnd) || GetWindow(hWnd, GW_OWNER) != find.hOwner)
        return TRUE;
    find.hFound = hWnd;
    return FALSE;
}

// The visible dialog of thread that owner owns (a message box over a file
// dialog); null when none shows within a minute.
HWND WaitForOwnedDialog(DWORD thread, HWND owner)
{
    FINDOWNED find{owner, nullptr};
    for (DWORD start = GetTickCount(); !find.hFound && GetTickCount() - start < 60000; Sleep(10))
        EnumThreadWindows(thread, FindOwnedDialog, reinterpret_cast<LPARAM>(&find));
    return find.hFound;
}

BOOL CALLBACK FindListView(HWND hWnd, LPARAM lParam)
{
    char name[32] = {};
    GetClassNameA(hWnd, name, sizeof(name));
    if (std::strcmp(name, "SysListView32") != 0) return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// The names a file dialog's list shows, once it shows any (at most ten
// seconds), read from its list view.
std::vector<std::string> ListedNames(HWND dialog)
{
    HWND list = nullptr;
    EnumChildWindows(dialog, FindListView, reinterpret_cast<LPARAM>(&list));
    std::vector<std::string> names;
    if (!list) return names;
    const DWORD start = GetTickCount();
    while (SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 0 && GetTickCount() - start < 10000) Sleep(10);
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[MAX_PATH] = {};
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        names.push_back(text);
    }
    return names;
}

}  // namespace

// A replay the player made read-only, chosen in the save dialog and its
// overwrite question answered yes: the file stays byte for byte with nothing
// beside it, and the box says the save failed; the request ends as not saved.
TEST_F(MainWindowTest, AReadOnlyReplayIsKeptThoughTheOverwriteQuestionIsAnsweredYes)
{
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    const char* path = "user_data\\rpl4\\kept.rpl4_708";
    const std::vector<unsigned char> kept = HexBytes("c4020000 01000000");
    ASSERT_TRUE(WriteFileBytes(path, kept));
    ASSERT_TRUE(MakeReadOnly(path));
    GameData.Replay.Clear();
    GameData.Replay.RecordFrame(2, 1);
    BoxCapture boxes;
    std::atomic<bool> asked{false};
    const DWORD windowThread = GetCurrentThreadId();
    DialogWorker worker(windowThread, [&](HWND dialog) {
        HWND box = GetDlgItem(dialog, cmb13);
        if (!box) box = GetDlgItem(dialog, edt1);
        SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept.rpl4_708"));
        // Posted: the question is asked inside the click's handling.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        HWND question = WaitForOwnedDialog(windowThread, dialog);
        if (!question) return;
        asked = true;
        PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    });
    m_State.Set(MainWindow.Replies.bDialogLoaded, -1);
    ASSERT_TRUE(SendFromGameThread(WM_GAME_SAVEREPLAY, 0, 0, &MainWindow.Replies.bDialogDone));
    EXPECT_TRUE(worker.Found());
    EXPECT_TRUE(asked);
    EXPECT_EQ(MainWindow.Replies.bDialogLoaded.load(), 0);
    EXPECT_EQ(MainWindow.Replies.bDialogRefused.load(), 1);
    EXPECT_EQ(FolderBytes("user_data\\rpl4"),
              (std::map<std::string, std::vector<unsigned char>>{{"kept.rpl4_708", kept}}));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(Has(boxes.texts[0], "kept.rpl4_708 の保存に失敗しました！")) << boxes.texts[0];
}

// The temporary file of a replay save that never ended (a killed game leaves
// it so) lies beside a replay: the Replay dialog lists the replay alone.
TEST_F(MainWindowTest, TheReplayDialogDoesNotListASaveThatNeverEnded)
{
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    ASSERT_TRUE(WriteFileText("user_data\\rpl4\\c01_01.rpl4_708", "x"));
    std::unique_ptr<cDataWriter> unfinished =
        DataFileOpenWrite("user_data\\rpl4\\c01_02.rpl4_708", RecordContext.nDataVersion);
    ASSERT_TRUE(unfinished);
    ASSERT_EQ(FolderBytes("user_data\\rpl4").size(), 2u);
    std::vector<std::string> listed;
    DialogWorker worker(GetCurrentThreadId(), [&](HWND dialog) {
        listed = ListedNames(dialog);
        ClickButton(dialog, IDCANCEL);
    });
    ASSERT_TRUE(SendFromGameThread(WM_GAME_LOADREPLAY, 0, 0, &MainWindow.Replies.bDialogDone));
    EXPECT_TRUE(worker.Found());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(Has(listed[0], "c01_01")) << listed[0];
    EXPECT_EQ(MainWindow.Replies.bDialogLoaded.load(), 0);
}

// A game thread that runs frames as the loops do, counting them, until it is
// asked to quit.
unsigned __stdcall RunFrames(void* count)
{
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) return 0;
        WaitNextFrame();
        SceneManager.Present();
        ++*static_cast<std::atomic<int>*>(count);
    }
}

// The name entry edits the text it was sent, and no game thread runs a frame
// while the dialog is open: the sender waits in its send, and a thread that
// runs on (none does in the game: the others wait for the sender) is held
// at the start of its next frame, where it holds nothing, and counted.
TEST_F(MainWindowTest, NameEntryHoldsTheGameThreadsFramesAndEditsTheNameItWasSent)
{
    m_State.Set(SceneManager.m_nFrameRate, 60);
    std::string stageName = "aaa", optionsName = "old";
    struct ROW {
        std::string* lpSent;
        const char* lpTyped;
        const char* lpStageName;
        const char* lpOptionsName;
        bool bFramesRun;  // a second game thread runs frames meanwhile
    };
    const ROW rows[] = {
        {&optionsName, "opt", "aaa", "opt", false},  // the options screen asked
        {&stageName, "stg", "stg", "opt", false},    // a finished stage asked
        {&stageName, "run", "run", "opt", true},
    };
    const DWORD windowThread = GetCurrentThreadId();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.lpTyped);
        std::atomic<int> frames{0};
        if (row.bFramesRun) {
            ASSERT_TRUE(Threads.thPause.Start(RunFrames, &frames));
            ASSERT_TRUE(PumpUntil([&] { return frames > 0; }));
        }
        const int heldBefore = Threads.FrameHold.HeldFrames();
        int framesInDialog = -1;
        DialogWorker worker(windowThread, [&](HWND dialog) {
            // The frame under way as the dialog opened may end; none begins.
            Sleep(100);
            const int from = frames;
            Sleep(300);
            framesInDialog = frames - from;
            SendMessageA(GetDlgItem(dialog, IDC_NAME_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(row.lpTyped));
            ClickButton(dialog, IDC_CONFIRM);
        });
        ASSERT_TRUE(SendFromGameThread(WM_GAME_NAMEENTRY, 0, reinterpret_cast<LPARAM>(row.lpSent),
                                       &MainWindow.Replies.bNameEntryDone));
        EXPECT_TRUE(worker.Found());
        EXPECT_EQ(framesInDialog, 0);
        EXPECT_EQ(Threads.FrameHold.HeldFrames() - heldBefore, row.bFramesRun ? 1 : 0);
        EXPECT_EQ(MainWindow.Replies.bNameEntryDone.load(), 1);
        EXPECT_EQ(stageName, row.lpStageName);
        EXPECT_EQ(optionsName, row.lpOptionsName);
        if (row.bFramesRun) {
            // Let go with the dialog closed.
            const int after = frames;
            EXPECT_TRUE(PumpUntil([&] { return frames > after + 2; }));
            Threads.thPause.Exit();
        }
    }
}

TEST_F(MainWindowTest, SoundMusicAndRestoreRequestsAreServedOnTheWindowThread)
{
    m_State.Set(SoundEffects.SoundList, std::vector<DSSOUND>(3));
    // The music is off: the tunes are looked up but none plays. A game of
    // ten tunes whose last menu slot names one past them.
    GameData.DataBase.m_Bgm.assign(10, cBgmData());
    GameData.SystemData.m_MenuBgm = {2, 0, 0, 12};
    struct ROW {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
        int nStageTune;  // the progress's stage tune afterwards (-1 untouched)
        int nCloses;
    };
    const ROW rows[] = {
        {WM_GAME_PLAYSE, 2, 0, -1, 0},
        // Not a sound: reported, and the program ends.
        {WM_GAME_PLAYSE, 7, 0, -1, 1},
        {WM_GAME_PLAYSE, static_cast<WPARAM>(-1), 0, -1, 1},
        {WM_GAME_BGM, 0, 0, -1, 0},
        // A menu slot naming no tune of the game: reported, and the program ends.
        {WM_GAME_BGM, 3, 0, -1, 1},
        {WM_GAME_BGM, 4, 9, 9, 0},
        {WM_GAME_BGM, 5, 9, -1, 0},
        {WM_GAME_RESTORE, 0, 0, -1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.nMessage) + " " + std::to_string(static_cast<int>(row.wParam)));
        GameData.GameProgress.m_nBgm = -1;
        nClosesPosted = 0;
        ASSERT_TRUE(SendFromGameThread(row.nMessage, row.wParam, row.lParam, nullptr));
        EXPECT_EQ(GameData.GameProgress.m_nBgm, row.nStageTune);
        PumpPending();
        EXPECT_EQ(nClosesPosted, row.nCloses);
    }
    const std::string report = ReadFileText("Report_Game.txt");
    EXPECT_TRUE(Has(report, "err V[7] ( 3 , ")) << report;
    EXPECT_TRUE(Has(report, "err V[-1] ( 3 , ")) << report;
    EXPECT_TRUE(Has(report, "err V[12] ( 10 , ")) << report;
}

namespace {

HRESULT DeviceNotReset() { return D3DERR_DEVICENOTRESET; }

// The device's own back buffer, read whole through its lock: its size, and
// every pixel (X8R8G8B8) row by row.
struct BACKBUFFERREAD {
    UINT nWidth = 0, nHeight = 0;
    std::vector<uint32_t> Pixels;
};
BACKBUFFERREAD ReadDeviceBackBuffer()
{
    BACKBUFFERREAD read;
    DDEndScene();
    IDirect3DSurface9* surface = nullptr;
    if (FAILED(Display.Device.Use()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface))) return read;
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    D3DLOCKED_RECT lock{};
    if (SUCCEEDED(surface->LockRect(&lock, nullptr, D3DLOCK_READONLY))) {
        read.nWidth = desc.Width;
        read.nHeight = desc.Height;
        for (UINT y = 0; y < desc.Height; ++y) {
            const uint32_t* row =
                reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(lock.pBits) + y * lock.Pitch);
            for (UINT x = 0; x < desc.Width; ++x) read.Pixels.push_back(row[x] & 0xFFFFFF);
        }
        surface->UnlockRect();
    }
    surface->Release();
    return read;
}

}  // namespace

// A Direct3D device lost in a window whose size the player has changed
// (made larger as by maximising, or smaller): the window thread's recovery
// makes the 640 x 480 back buffer again that the game draws, so the next
// frame is presented whole, stretched over the window, and not drawn into a
// corner of a back buffer of the window's size.
TEST_F(MainWindowTest, DeviceResetAfterTheWindowWasResizedKeepsTheWholePicture)
{
    ASSERT_TRUE(UpDisplay());
    const SIZE sizes[] = {{1000, 750}, {320, 240}};
    size_t recoveries = 0;
    for (const SIZE& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        MainWindow.SetClientSize(size.cx, size.cy);
        RECT client{};
        GetClientRect(m_hWnd, &client);
        ASSERT_EQ(client.right, size.cx);
        ASSERT_EQ(client.bottom, size.cy);

        {
            // The device reads as lost for this one restore.
            ProgramState lost;
            OverrideMachine(lost, &MACHINE::DeviceState, DeviceNotReset);
            ASSERT_TRUE(SendFromGameThread(WM_GAME_RESTORE, 0, 0, nullptr));
        }
        // Recovered each time.
        const std::string trace = Trace();
        size_t outs = 0;
        for (size_t at = trace.find("Restore Out"); at != std::string::npos; at = trace.find("Restore Out", at + 1))
            ++outs;
        EXPECT_EQ(outs, ++recoveries) << trace;

        // The frame: grey, with a red square in its bottom right corner; as
        // presented (the present discards what the back buffer held).
        DDFill(&Display.BackBuffer, 0xFF808080);
        DDFillRect(&Display.BackBuffer, 600, 440, 40, 40, 0xFFFF0000);
        const BACKBUFFERREAD read = ReadDeviceBackBuffer();
        cFramePacing unpaced;
        EXPECT_EQ(DDPresent(0, unpaced), 1);
        EXPECT_EQ(read.nWidth, 640u);
        EXPECT_EQ(read.nHeight, 480u);
        int wrong = 0;
        for (size_t i = 0; i < read.Pixels.size(); ++i) {
            const UINT x = static_cast<UINT>(i % read.nWidth), y = static_cast<UINT>(i / read.nWidth);
            const uint32_t drawn = x >= 600 && x < 640 && y >= 440 && y < 480 ? 0xFF0000u : 0x808080u;
            wrong += read.Pixels[i] != drawn;
        }
        EXPECT_EQ(wrong, 0);
    }
    MainWindow.SetClientSize(640, 480);
    DDUnInit();
}

TEST_F(MainWindowTest, CloseSavesThePlacementEndsTheThreadsInOrderAndDestroysTheWindow)
{
    CreateDirectoryA("user_data", nullptr);
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    ASSERT_EQ(window.left, 100);
    ASSERT_EQ(window.top, 100);
    m_State.Set(SystemIni.WindowMode, 1);
    m_State.Set(MainWindow.bInitialized, 1);
    bServeClose = true;
    ASSERT_EQ(Threads.thGame.Start(WaitForQuit, nullptr), 1);
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_hWnd); }));
    EXPECT_EQ(Threads.thGame.m_hThread, nullptr);
    EXPECT_EQ(hMainWnd, nullptr);
    EXPECT_EQ(ReadFileBytes("user_data\\Window.dat"), HexBytes(NEVER_MOVED_WINDOW_DAT));
    const std::string trace = Trace();
    const size_t closed = trace.find("WM_CLOSE 成功！"), paused = trace.find("thPause.Exit()"),
                 game = trace.find("thGame.Exit()"), destroyed = trace.find("WM_DESTROY");
    ASSERT_NE(destroyed, std::string::npos) << trace;
    EXPECT_LT(closed, paused);
    EXPECT_LT(paused, game);
    EXPECT_LT(game, destroyed);
}

namespace {

// A presenting thread's view of the client rectangle while the window moves.
struct PRESENTSEEN {
    RECT Places[2];
    std::atomic<int> bDone{0};
    std::atomic<int> nReads{0};
    std::atomic<int> nElsewhere{0};
};

unsigned __stdcall PresentWhileMoving(void* p)
{
    PRESENTSEEN& seen = *static_cast<PRESENTSEEN*>(p);
    while (!seen.bDone) {
        const RECT r = Display.rcClient.Load();
        if (!EqualRect(&r, &seen.Places[0]) && !EqualRect(&r, &seen.Places[1])) ++seen.nElsewhere;
        ++seen.nReads;
    }
    return 0;
}

}  // namespace

TEST_F(MainWindowTest, AFramePresentedWhileTheWindowMovesGoesToTheOldPlaceOrTheNew)
{
    // The two places, worked out from the window's own rectangles.
    PRESENTSEEN seen;
    const POINT at[2] = {{100, 100}, {260, 180}};
    for (int i = 0; i < 2; ++i) {
        SetWindowPos(m_hWnd, nullptr, at[i].x, at[i].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(m_hWnd, &client);
        MapWindowPoints(m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        seen.Places[i] = client;
        ASSERT_EQ(client.right - client.left, 640);
        ASSERT_GE(client.left, at[i].x);
    }
    RECT now = Display.rcClient.Load();
    ASSERT_TRUE(EqualRect(&now, &seen.Places[1]));
    ASSERT_EQ(Threads.thGame.Start(PresentWhileMoving, &seen), 1);
    for (int i = 0; i < 2000 || seen.nReads < 1000; ++i) {
        const POINT& to = at[i % 2];
        SetWindowPos(m_hWnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (i > 100000) break;
    }
    seen.bDone = 1;
    Threads.thGame.Wait();
    EXPECT_GT(seen.nReads, 0);
    EXPECT_EQ(seen.nElsewhere, 0);
}

// A frame the same as the one on screen is not presented again, but a window
// asked to paint itself (uncovered, or its picture lost) gets the frame at the
// next present all the same. Read off the screen, so one at a time
// (*OnDesktop).
class MainWindowOnDesktop : public MainWindowTest {};

TEST_F(MainWindowOnDesktop, APaintRequestPresentsTheNextFrameThoughItIsTheOneShown)
{
    ASSERT_TRUE(UpDisplay());
    ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    cFramePacing pacing;
    auto frame = [&] {
        DDFill(&Display.BackBuffer, 0xFF3060C0);
        return DDPresent(60, pacing);
    };
    auto onScreen = [&] {
        POINT at{320, 240};
        ClientToScreen(m_hWnd, &at);
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, at.x, at.y);
        ReleaseDC(nullptr, screen);
        return c;
    };
    // Wine hands the present to a thread of its own: it shows a moment later.
    auto shows = [&](COLORREF colour) {
        for (DWORD start = GetTickCount(); onScreen() != colour && GetTickCount() - start < 2000;) Sleep(20);
        return onScreen() == colour;
    };
    // The window's picture lost, as a window laid over it would leave it.
    auto paintGrey = [&] {
        HDC dc = GetDC(m_hWnd);
        RECT client{0, 0, 640, 480};
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        GdiFlush();
        ReleaseDC(m_hWnd, dc);
        return shows(RGB(192, 192, 192));
    };
    const COLORREF blue = RGB(0x30, 0x60, 0xC0);
    // The frame drawn as the display came up, the first queued whole, and
    // the repeats that find its picture holds (two readings of each buffer
    // of a chain of two at most) are presented.
    for (int k = 0; k < 2 + 4 * kReadEvery; ++k) ASSERT_EQ(frame(), 1);
    ASSERT_TRUE(shows(blue));
    ASSERT_TRUE(paintGrey());
    for (int k = 0; k < 3; ++k) ASSERT_EQ(frame(), 1);
    Sleep(300);
    ASSERT_EQ(onScreen(), RGB(192, 192, 192)) << "the same frame was presented again";
    // Painting asked of the window, then the same frame once more.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(frame(), 1);
    EXPECT_TRUE(shows(blue));
    ShowWindow(m_hWnd, SW_HIDE);
    DDUnInit();
}

// The confirm key that asked for the name entry may still wait in the
// window's queue as the dialog opens: the game thread reads the keyboard's
// state, and its request is served before the keys queued here. The key is
// the game's: the dialog opens on the name it was sent, nothing typed into
// it. Pressed in the window in front, so one at a time (*OnDesktop).
TEST_F(MainWindowOnDesktop, AKeyPressedBeforeTheNameEntryOpensIsNotTypedIntoIt)
{
    ShowWindow(m_hWnd, SW_SHOW);
    SetForegroundWindow(m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == m_hWnd && GetFocus() == m_hWnd; }));
    PumpPending();
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = 'Z';
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
    ASSERT_TRUE(WaitUntil([] { return (HIWORD(GetQueueStatus(QS_KEY)) & QS_KEY) != 0; }, 10000));
    std::string name = "ace";
    DialogWorker worker(GetCurrentThreadId(), [&](HWND dialog) {
        // The dialog's loop has taken whatever was queued by then.
        Sleep(300);
        ClickButton(dialog, IDC_CONFIRM);
    });
    // The request waits to be served before the window thread looks at its
    // queue again, as it does when the game thread comes first.
    m_request = {WM_GAME_NAMEENTRY, 0, reinterpret_cast<LPARAM>(&name), &MainWindow.Replies.bNameEntryDone};
    ASSERT_TRUE(Threads.thGame.Start(SendAsTheScreensDo, &m_request));
    ASSERT_TRUE(WaitUntil([] { return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0; }, 10000));
    ASSERT_TRUE(PumpUntil([] { return WaitForSingleObject(Threads.thGame.m_hThread, 0) != WAIT_TIMEOUT; }));
    Threads.thGame.Wait();
    EXPECT_TRUE(worker.Found());
    EXPECT_EQ(name, "ace");
    ShowWindow(m_hWnd, SW_HIDE);
}

TEST_F(MainWindowTest, PlacementIsKeptOnlyInWindowModeAndNotWhenMinimised)
{
    CreateDirectoryA("user_data", nullptr);
    const std::vector<unsigned char> previous = HexBytes("c4020000 05000000 01000000");
    struct ROW {
        int nWindowMode;
        bool bMinimised;
        bool bReadOnly;  // the player made the file read-only
        bool bSaved;
    };
    const ROW rows[] = {
        {1, false, false, true}, {2, false, false, true}, {0, false, false, false},
        {1, true, false, false}, {1, false, true, false},
    };
    m_State.Set(MainWindow.bInitialized, 1);
    bServeClose = true;
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.nWindowMode) + (row.bMinimised ? " minimised" : "") +
                     (row.bReadOnly ? " read-only" : ""));
        SetFileAttributesA("user_data\\Window.dat", FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(WriteFileBytes("user_data\\Window.dat", previous));
        if (row.bReadOnly) {
            ASSERT_TRUE(MakeReadOnly("user_data\\Window.dat"));
        }
        m_State.Set(SystemIni.WindowMode, row.nWindowMode);
        ShowWindow(m_hWnd, row.bMinimised ? SW_SHOWMINNOACTIVE : SW_HIDE);
        // The pause loop "runs", so the window stays for the next row.
        {
            ProgramState paused;
            paused.Set(Threads.thPause.m_hThread, GetCurrentThread());
            paused.Set(Threads.thPause.m_nThreadId, 0u);
            SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
        }
        const std::vector<unsigned char> bytes = ReadFileBytes("user_data\\Window.dat");
        EXPECT_EQ(bytes != previous, row.bSaved);
        EXPECT_EQ(FolderBytes("user_data").size(), 1u);  // nothing left beside it
    }
    ShowWindow(m_hWnd, SW_HIDE);
}

TEST_F(MainWindowTest, CloseWhilePausedOnlyEndsThePauseLoop)
{
    // The stage screen the pause loop holds, which the window reaches
    // through the screen manager (the fixture deletes it).
    SceneManager.PrepareScene(SCENE_STAGE);
    auto* stage = static_cast<cStageScene*>(SceneManager.GetScene(SCENE_STAGE));
    ASSERT_NE(stage, nullptr);
    bServeClose = true;
    ASSERT_EQ(Threads.thPause.Start(WaitForQuit, nullptr), 1);
    ASSERT_TRUE(Threads.thPause.PostStartMessage(true));
    SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(stage->m_bQuit, 1);
    EXPECT_TRUE(IsWindow(m_hWnd));
    ASSERT_EQ(WaitForSingleObject(Threads.thPause.m_hThread, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(Threads.thPause.m_hThread, &code);
    EXPECT_EQ(code, 7u);  // it ended by its own WM_QUIT
    EXPECT_TRUE(Has(Trace(), "WM_CLOSE thPause.m_hThread"));
    EXPECT_FALSE(Has(Trace(), "WM_CLOSE 成功！"));
    Threads.thPause.Wait();
    // A replay's save asked for meanwhile (F1 read in the loop's last frame)
    // opens no dialog after the close: it is answered cancelled.
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    GameData.Replay.Clear();
    GameData.Replay.RecordFrame(2, 1);
    m_State.Set(MainWindow.Replies.bDialogLoaded, -1);
    {
        DialogWorker worker(GetCurrentThreadId(), [](HWND dialog) { ChooseInFileDialog(dialog, "late.rpl4_708"); });
        ASSERT_TRUE(SendFromGameThread(WM_GAME_SAVEREPLAY, 0, 0, &MainWindow.Replies.bDialogDone));
        worker.StopLooking();
        EXPECT_FALSE(worker.Found()) << "a dialog opened after the close";
    }
    EXPECT_EQ(MainWindow.Replies.bDialogLoaded.load(), 0);
    EXPECT_TRUE(FolderBytes("user_data\\rpl4").empty());
    // The game thread's second WM_CLOSE then ends the program.
    SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_hWnd));
}

namespace {

// The keyboard of a wait: F1 is down for one reading, then up.
std::atomic<int> bF1Once{0};
SHORT WINAPI ReadF1Once(int key) { return key == VK_F1 && bF1Once.exchange(0) ? static_cast<SHORT>(0x8000) : 0; }

// The stage's game thread as play holds it for a message (the world's wait,
// run through the program's stage host on thPause), then the game's own
// loop; the stage scene is the argument.
unsigned __stdcall WaitThenRunTheGameLoop(void* stage)
{
    static_cast<cStageScene*>(stage)->RunWait(1);
    return GameLoop(nullptr);
}

// The same wait, after which the thread only waits for its WM_QUIT.
unsigned __stdcall WaitThenWaitForQuit(void* stage)
{
    static_cast<cStageScene*>(stage)->RunWait(1);
    return WaitForQuit(nullptr);
}

}  // namespace

// The window closed from outside while a message holds the game and another
// program's window is in front: WM_CLOSE posted to the game's window, as a
// taskbar's close posts it, the game not the active application. The close
// ends the wait first, and the game thread, which runs no frame while the
// game is inactive, asks for the close again itself: the game ends then, not
// once it is next activated.
TEST_F(MainWindowTest, ACloseFromOutsideWhileAMessageWaitsEndsTheInactiveGame)
{
    SceneManager.PrepareScene(SCENE_STAGE);
    auto* stage = static_cast<cStageScene*>(SceneManager.GetScene(SCENE_STAGE));
    ASSERT_NE(stage, nullptr);
    m_State.Set(MainWindow.bAppActive, 0);
    SetModeTimer(*stage, 1, 1, 0, 0);  // a message that waits for the confirm button
    bServeClose = true;
    nClosesSeen = 0;
    ASSERT_EQ(Threads.thGame.Start(WaitThenRunTheGameLoop, stage), 1);
    HANDLE game = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), Threads.thGame.m_hThread, GetCurrentProcess(), &game, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    ASSERT_TRUE(WaitUntil([] { return Threads.thPause.m_hThread.load() != nullptr; }));
    const DWORD closedAt = GetTickCount();
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    PumpUntil([&] { return !IsWindow(m_hWnd) || GetTickCount() - closedAt > 10000; });
    const DWORD took = GetTickCount() - closedAt;
    EXPECT_FALSE(IsWindow(m_hWnd)) << "the inactive game runs on after the close; its trace:\n" << Trace();
    RecordProperty("close_ms", static_cast<int>(took));
    EXPECT_EQ(MainWindow.bAppActive.load(), 0);
    // The pause loop was ended first; the second close was the game's own.
    EXPECT_TRUE(Has(Trace(), "WM_CLOSE thPause.m_hThread"));
    EXPECT_EQ(nClosesSeen.load(), 2);
    // Both threads ended on their own quit message.
    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(game, 10000), WAIT_OBJECT_0);
    GetExitCodeThread(game, &code);
    CloseHandle(game);
    EXPECT_EQ(code, 1u);
    EXPECT_TRUE(Has(Trace(), "GameLoop WM_QUIT!"));
}

// A replay's save dialog opened from a wait (F1 during a message) is open
// as the window is closed: the dialog closes with the window and nothing is
// written, as at every other moment, and every thread ends on its own.
TEST_F(MainWindowTest, ACloseWhileAWaitsSaveDialogIsOpenClosesItAndWritesNothing)
{
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    GameData.GameProgress.SetStageName("data\\stg4\\s.stg4_708");
    GameData.Replay.Clear();
    GameData.Replay.RecordFrame(2, 1);
    m_State.Set(GameData.SystemData.m_bReplay, 1);
    m_State.Set(MainWindow.bAppActive, 1);
    m_State.Set(SceneManager.m_nFrameRate, 60);
    m_State.Set(SoundEffects.SoundList, std::vector<DSSOUND>(4));  // the confirm sound among them
    OverrideMachine(m_State, &MACHINE::ReadKey, ReadF1Once);
    SceneManager.PrepareScene(SCENE_STAGE);
    auto* stage = static_cast<cStageScene*>(SceneManager.GetScene(SCENE_STAGE));
    ASSERT_NE(stage, nullptr);
    SetModeTimer(*stage, 1, 1, 0, 0);
    bServeClose = true;
    std::atomic<bool> stillOpen{false};
    DialogWorker worker(GetCurrentThreadId(), [&](HWND dialog) {
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        if (WaitUntil([&] { return !IsWindow(dialog); }, 3000)) return;
        // Still open after the close: the player saves.
        stillOpen = true;
        ChooseInFileDialog(dialog, "kept.rpl4_708");
    });
    bF1Once = 1;
    ASSERT_EQ(Threads.thGame.Start(WaitThenWaitForQuit, stage), 1);
    HANDLE game = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), Threads.thGame.m_hThread, GetCurrentProcess(), &game, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    const DWORD start = GetTickCount();
    PumpUntil([&] { return !IsWindow(m_hWnd) || GetTickCount() - start > 20000; });
    EXPECT_TRUE(worker.Found());
    EXPECT_FALSE(stillOpen) << "the save dialog stayed open after the close";
    EXPECT_FALSE(IsWindow(m_hWnd));
    // (The trace log, named relative, follows the dialog's folder.)
    for (const auto& [name, bytes] : FolderBytes("user_data\\rpl4"))
        EXPECT_FALSE(Has(name, ".rpl4")) << name << " was written";
    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(game, 10000), WAIT_OBJECT_0);
    GetExitCodeThread(game, &code);
    CloseHandle(game);
    EXPECT_EQ(code, 7u);  // its own WM_QUIT, not the force
    EXPECT_EQ(Threads.thPause.m_hThread, nullptr);
}

TEST_F(MainWindowTest, CloseWhileTheGameThreadWaitsInsideARequest)
{
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    m_State.Set(SystemIni.WindowMode, 1);
    m_State.Set(MainWindow.bInitialized, 1);
    bServeClose = true;
    // The main window is closed while the save dialog is open, its current
    // directory the dialog's folder: the placement still goes to the game's.
    DialogWorker worker(GetCurrentThreadId(), [&](HWND) {
        char current[MAX_PATH] = {};
        for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(10)) {
            GetCurrentDirectoryA(MAX_PATH, current);
            if (Has(current, "rpl4")) break;
        }
        SendMessageA(m_hWnd, WM_CLOSE, 0, 0);
    });
    m_request = {WM_GAME_SAVEREPLAY, 0, 0, &MainWindow.Replies.bDialogDone};
    ASSERT_TRUE(Threads.thGame.Start(SendAsTheScreensDo, &m_request));
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_hWnd); }));
    EXPECT_TRUE(worker.Found());
    EXPECT_EQ(Threads.thGame.m_hThread, nullptr);
    EXPECT_EQ(MainWindow.Replies.bDialogDone.load(), 1);
    EXPECT_EQ(ReadFileBytes("user_data\\Window.dat"), HexBytes(NEVER_MOVED_WINDOW_DAT));
}

namespace {

// The stage's reader held back by the machine's thread start, as a large
// stage on a slow disk holds it: the next thread started waits, before its
// procedure runs, until the test lets it go, and says when it has run to
// its end.
std::atomic<bool> bHoldNextThread{false}, bReaderHeld{false}, bReaderDone{false};
HANDLE hLetReaderGo = nullptr;

struct HELDSTART {
    unsigned(__stdcall* lpProc)(void*);
    void* lpArg;
};

unsigned __stdcall HeldReader(void* p)
{
    const HELDSTART start = *static_cast<HELDSTART*>(p);
    delete static_cast<HELDSTART*>(p);
    bReaderHeld = true;
    WaitForSingleObject(hLetReaderGo, 60000);
    const unsigned result = start.lpProc(start.lpArg);
    bReaderDone = true;
    return result;
}

uintptr_t StartHeldThread(unsigned(__stdcall* proc)(void*), void* arg, unsigned flags, unsigned* id)
{
    if (!bHoldNextThread.exchange(false)) return _beginthreadex(nullptr, 0, proc, arg, flags, id);
    return _beginthreadex(nullptr, 0, HeldReader, new HELDSTART{proc, arg}, flags, id);
}

}  // namespace

// The window closed while the stage file chosen from the title is read,
// slowly: the reader is given its time and runs to its end, though the
// game thread, whose request is being served, gets only the short wait;
// the program then ends without a hang, the stage in play and the file
// left as they were.
TEST_F(MainWindowTest, CloseWhileAStageLoadsSlowlyLetsTheReaderFinish)
{
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    WriteStage("data\\stg4\\a.stg4_708", 33);
    const std::vector<unsigned char> file = ReadFileBytes("data\\stg4\\a.stg4_708");
    GameData.SystemData.m_DefaultLives.assign(PLAYMODE_COUNT, 3);
    GameData.SystemData.m_InfiniteLives.assign(PLAYMODE_COUNT, 0);
    GameData.StageData = cStageData();
    GameData.StageData.m_nWidth = 44;
    OverrideMachine(m_State, &MACHINE::StartThread, StartHeldThread);
    bReaderHeld = bReaderDone = bCloseSeen = false;
    hLetReaderGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_State.OnRestore([] {
        SetEvent(hLetReaderGo);
        Threads.thLoadStage.Exit();
        CloseHandle(hLetReaderGo);
    });
    bServeClose = true;
    std::atomic<DWORD> closedAt{0};
    DialogWorker worker(GetCurrentThreadId(), [&](HWND dialog) {
        ChooseInFileDialog(dialog, "a.stg4_708");
        if (!WaitUntil([] { return bReaderHeld.load(); })) return;
        closedAt = GetTickCount();
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        WaitUntil([] { return bCloseSeen.load(); });
        // Longer than a thread blocked in the request is given.
        Sleep(1000);
        SetEvent(hLetReaderGo);
    });
    m_request = {WM_GAME_LOADSTAGE, 0, 0, &MainWindow.Replies.bDialogDone};
    ASSERT_TRUE(Threads.thGame.Start(SendAsTheScreensDo, &m_request));
    bHoldNextThread = true;
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(m_hWnd); }));
    RecordProperty("close_ms", static_cast<int>(GetTickCount() - closedAt));
    EXPECT_TRUE(worker.Found());
    EXPECT_TRUE(bReaderHeld);
    EXPECT_TRUE(bReaderDone) << "the reader was ended before it had read the stage";
    EXPECT_EQ(Threads.thLoadStage.m_hThread, nullptr);
    EXPECT_EQ(Threads.thGame.m_hThread, nullptr);
    // Read whole but not taken up, the program ending: the stage in play is
    // the one before, whole, and the file is as it was.
    EXPECT_EQ(GameData.StageData.m_nWidth, 44);
    EXPECT_EQ(GameData.StageData.m_PlacedCharas.size(), 0u);
    EXPECT_EQ(ReadFileBytes("data\\stg4\\a.stg4_708"), file);
}

namespace {

// A game thread in the frame of the close: it sends its request once the
// close has asked it to quit, before it comes to its queue.
unsigned __stdcall SendOnceAskedToQuit(void* p)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (!WaitUntil([&] { return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0; })) return 1;
    return SendAsTheScreensDo(p);
}

}  // namespace

// A request that comes once the shut-down has begun is answered cancelled
// without a dialog: nothing opens after the close.
TEST_F(MainWindowTest, ARequestSentInTheFrameOfTheCloseIsAnsweredCancelled)
{
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    WriteStage("data\\stg4\\a.stg4_708", 33);
    std::string name = "OLD";
    struct ROW {
        UINT nMessage;
        LPARAM lParam;
        std::atomic<int>* lpDone;
    };
    const ROW rows[] = {
        {WM_GAME_NAMEENTRY, reinterpret_cast<LPARAM>(&name), &MainWindow.Replies.bNameEntryDone},
        {WM_GAME_LOADSTAGE, 0, &MainWindow.Replies.bDialogDone},
        {WM_GAME_LOADREPLAY, 0, &MainWindow.Replies.bDialogDone},
        {WM_GAME_SAVEREPLAY, 0, &MainWindow.Replies.bDialogDone},
    };
    bServeClose = true;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nMessage);
        ProgramState window;
        HWND hWnd = CreateGameMainWindow(window, TEST_CLASS, TestProc);
        ASSERT_NE(hWnd, nullptr);
        window.Set(MainWindow.Replies.bDialogLoaded, -1);
        window.Set(MainWindow.Replies.bDialogRefused, -1);
        DialogWorker worker(GetCurrentThreadId(), [](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); });
        m_request = {row.nMessage, 0, row.lParam, row.lpDone};
        ASSERT_TRUE(Threads.thGame.Start(SendOnceAskedToQuit, &m_request));
        HANDLE game = nullptr;
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), Threads.thGame.m_hThread, GetCurrentProcess(), &game, 0, FALSE,
                                    DUPLICATE_SAME_ACCESS));
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hWnd); }));
        worker.StopLooking();
        DWORD code = 2;
        EXPECT_EQ(WaitForSingleObject(game, 60000), WAIT_OBJECT_0);
        GetExitCodeThread(game, &code);
        CloseHandle(game);
        EXPECT_EQ(code, 0u) << "the game thread did not send its request at the close";
        EXPECT_FALSE(worker.Found()) << "a dialog opened after the close";
        EXPECT_EQ(row.lpDone->load(), 1);
        EXPECT_EQ(MainWindow.Replies.bDialogLoaded.load(), row.nMessage == WM_GAME_NAMEENTRY ? -1 : 0);
        EXPECT_EQ(MainWindow.Replies.bDialogRefused.load(), row.nMessage == WM_GAME_NAMEENTRY ? -1 : 0);
        EXPECT_EQ(name, "OLD");
    }
}

namespace {

// A game thread in the frame of the close that loads a stage (a world-map
// stage, a challenge, the next area) once the close has asked it to quit;
// the load's result is its exit code.
unsigned __stdcall LoadOnceAskedToQuit(void*)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (!WaitUntil([&] { return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0; })) return 9;
    return static_cast<unsigned>(LoadStage("data\\stg4\\a.stg4_708", false, &GameData.PlayStageData));
}

// The machine's leave at a thread the shut-down could not end, counted.
std::atomic<int> nLeft{0};
void CountLeave() { ++nLeft; }

// A game thread in a frame longer than the shut-down gives it (a stage's
// pictures on a slow disk): it comes to its queue once let go.
HANDLE hLetGo = nullptr;
unsigned __stdcall LongFrame(void*)
{
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // its queue, which the close posts to
    WaitForSingleObject(hLetGo, 60000);
    return WaitForQuit(nullptr);
}

// A duplicate of the running thread's handle, for its end and exit code.
HANDLE OwnHandle(const cThread& thread)
{
    HANDLE own = nullptr;
    DuplicateHandle(GetCurrentProcess(), thread.m_hThread, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS);
    return own;
}

}  // namespace

// A stage loaded in the frame of the close: the close has shut the stage's
// reader before the game thread was told to quit, and the load fails with
// no box of its own (a caller's box follows none either).
TEST_F(MainWindowTest, AStageLoadInTheFrameOfTheCloseShowsNoBox)
{
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    WriteStage("data\\stg4\\a.stg4_708", 33);
    BoxCapture boxes;
    bServeClose = true;
    ASSERT_TRUE(Threads.thGame.Start(LoadOnceAskedToQuit, nullptr));
    HANDLE game = OwnHandle(Threads.thGame);
    ASSERT_NE(game, nullptr);
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(m_hWnd); }));
    DWORD code = 2;
    EXPECT_EQ(WaitForSingleObject(game, 60000), WAIT_OBJECT_0);
    GetExitCodeThread(game, &code);
    CloseHandle(game);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0];
}

// A game thread still in its frame when the shut-down's time for it is up
// is not ended by force where it stands (it may hold the heap's or a log's
// lock, which the exit would then wait on for ever): the program leaves at
// once instead, and the thread, let go, comes to its own quit message.
TEST_F(MainWindowTest, AThreadThatOutlastsTheCloseIsLeftAndNotEndedByForce)
{
    nLeft = 0;
    OverrideMachine(m_State, &MACHINE::LeaveProcess, CountLeave);
    hLetGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_State.OnRestore([] {
        SetEvent(hLetGo);
        Threads.thGame.Wait();
        CloseHandle(hLetGo);
    });
    bServeClose = true;
    ASSERT_TRUE(Threads.thGame.Start(LongFrame, nullptr));
    HANDLE game = OwnHandle(Threads.thGame);
    ASSERT_NE(game, nullptr);
    const DWORD closedAt = GetTickCount();
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(m_hWnd); }));
    EXPECT_GE(GetTickCount() - closedAt, 5000u);  // given its time first
    EXPECT_EQ(nLeft.load(), 1);
    EXPECT_EQ(WaitForSingleObject(game, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the thread was ended by force";
    SetEvent(hLetGo);
    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(game, 60000), WAIT_OBJECT_0);
    GetExitCodeThread(game, &code);
    CloseHandle(game);
    EXPECT_EQ(code, 7u);
}

// A stage file chosen in a game whose system settings have no lives table:
// the failed look-up throws inside the request, which is reported, lets the
// waiting game thread go and closes the program.
TEST_F(MainWindowTest, ExceptionInARequestIsReportedReleasesTheSenderAndCloses)
{
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    WriteStage("data\\stg4\\a.stg4_708", 33);
    GameData.SystemData.m_DefaultLives.clear();
    GameData.SystemData.m_InfiniteLives.clear();
    m_State.Set(MainWindow.Replies.bDialogLoaded, -1);
    DialogWorker worker(GetCurrentThreadId(), [](HWND dialog) { ChooseInFileDialog(dialog, "a.stg4_708"); });
    ASSERT_TRUE(SendFromGameThread(WM_GAME_LOADSTAGE, 0, 0, &MainWindow.Replies.bDialogDone));
    EXPECT_TRUE(worker.Found());
    EXPECT_EQ(MainWindow.Replies.bDialogDone.load(), 1);
    EXPECT_EQ(MainWindow.Replies.bDialogLoaded.load(), 0);
    PumpPending();
    EXPECT_GE(nClosesPosted, 1);
    EXPECT_TRUE(Has(ReadFileText("Report_Game.txt"), "invalid vector<T> subscript"));
}

// A stored size that the whole desktop holds comes back, a window stretched
// over every monitor among them; a damaged one (none, negative, more than
// all the monitors hold together) gives way to the game's own 640 x 480. The
// position stays inside the full-screen area.
TEST(WindowData, StoredPlacementIsKeptOnTheDesktop)
{
    ScopedTestDir dir;
    ProgramState state;
    state.Keep(RecordReading.nFileVersion);  // the version of the placement read
    const int fullWidth = GetSystemMetrics(SM_CXFULLSCREEN), fullHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    const int desktopWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN), desktopHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    struct ROW {
        int nX, nY, nWidth, nHeight;
        int nExpectX, nExpectY, nExpectWidth, nExpectHeight;
    };
    const ROW rows[] = {
        {10, 20, 800, 600, 10, 20, 800, 600},
        {-50, -1, 640, 480, 0, 0, 640, 480},
        {fullWidth + 1, fullHeight + 500, 100, 100, fullWidth, fullHeight, 100, 100},
        {0, 0, 1, 0, 0, 0, 1, 480},
        {0, 0, desktopWidth + 1, -480, 0, 0, 640, 480},
        {0, 0, desktopWidth, desktopHeight, 0, 0, desktopWidth, desktopHeight},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.nX) + "," + std::to_string(row.nY) + " " + std::to_string(row.nWidth) + "x" +
                     std::to_string(row.nHeight));
        std::vector<unsigned char> bytes = HexBytes("c4020000 05000000");
        for (int value : {row.nX, row.nY, row.nWidth, row.nHeight, 1, 0})
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(value >> shift));
        ASSERT_TRUE(WriteFileBytes("Window.dat", bytes));
        cWindowData data;
        ASSERT_EQ(data.LoadFile("Window.dat"), 1);
        EXPECT_EQ(data.m_nX, row.nExpectX);
        EXPECT_EQ(data.m_nY, row.nExpectY);
        EXPECT_EQ(data.m_nWidth, row.nExpectWidth);
        EXPECT_EQ(data.m_nHeight, row.nExpectHeight);
        EXPECT_EQ(data.m_bMaximized, 1);
    }

    // Two monitors of 1920 x 1080 side by side, and one alone.
    const struct {
        int nDesktopWidth, nWidth, nHeight, nExpectWidth, nExpectHeight;
    } desktops[] = {
        {3840, 3000, 1000, 3000, 1000}, {3840, 3840, 1080, 3840, 1080}, {3840, 3841, 1081, 640, 480},
        {1920, 3000, 1000, 640, 1000},  {1920, 1920, 1080, 1920, 1080},
    };
    for (const auto& d : desktops) {
        SCOPED_TRACE(testing::Message() << d.nWidth << "x" << d.nHeight << " on " << d.nDesktopWidth);
        cWindowData data;
        data.Set(0, 0, d.nWidth, d.nHeight, 0);
        data.ClampTo(1920, 1050, d.nDesktopWidth, 1080);
        EXPECT_EQ(data.m_nWidth, d.nExpectWidth);
        EXPECT_EQ(data.m_nHeight, d.nExpectHeight);
    }
}
