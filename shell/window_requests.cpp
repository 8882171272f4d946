#include "shell/window_requests.h"

#include <new>
#include <string>
#include <vector>

#include "system/bgm.h"
#include "base/checked.h"
#include "shell/file_dialog.h"
#include "shell/game_start.h"
#include "system/game_messages.h"
#include "shell/main_window.h"
#include "system/message_box.h"
#include "shell/name_dialog.h"
#include "shell/replay_services.h"
#include "shell/scene_manager.h"
#include "system/sound.h"
#include "system/system_ini.h"
#include "system/thread.h"
#include "gfx/dialog_mode.h"
#include "gfx/recovery.h"
#include "files/database.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/system_data.h"

namespace {

// The sender names the text it edits: the options screen the registered
// name, a finished stage its ranking entry's name. The picture stays frozen
// under the dialog because no game thread runs a frame while it is open:
// - the sender (the game thread, from the options screen or the stage's
//   ranking entry) waits for the done flag, its send answered as the dialog
//   opened, and it sends with no lock of its own held;
// - the other game threads are then not running or wait for the sender:
//   thPause and thRanking are started by the game thread and waited for
//   (cThread::Wait) before it goes on, so neither runs while it sends;
//   thLoadStage runs only while the game thread or this thread waits for
//   the stage to load, and no name is asked meanwhile.
// None of them is stopped where it stands: the frame hold stops a thread
// only at the start of a frame, where it holds nothing, so that a game
// thread that one day runs on while the dialog is open finishes its frame
// and waits there instead of holding a lock this thread needs (the heap's,
// a log's, the display's). HeldFrames counts such frames.
// The name is edited aside and handed over with the answer: a close in the
// dialog has answered the sender already (nothing named), and the sender's
// text is then left as it was.
void ServeNameEntry(LPARAM lParam)
{
    Threads.FrameHold.Hold();
    DDSetDialogBoxMode(1);
    std::string* name = reinterpret_cast<std::string*>(lParam);
    std::string edited = name ? *name : std::string();
    try {
        RunNameEntry(MainWindow, name ? &edited : nullptr);
    } catch (const std::bad_alloc&) {
        OutOfMemoryExit();
    }
    DDSetDialogBoxMode(0);
    Threads.FrameHold.Release();
    if (MainWindow.ShuttingDown()) return;
    if (name) *name = edited;
    MainWindow.Replies.bNameEntryClosed = 0;
    MainWindow.Replies.bNameEntryDone = 1;
}

// The open dialog of a stage or replay request; true with path filled when a
// file was chosen.
bool ChooseFile(HWND hWnd, char (&path)[FILE_DIALOG_PATH_SIZE], const char* folder, const char* englishTitle,
                const char* title, const char* filter)
{
    DDSetDialogBoxMode(1);
    const int chosen = OpenFileDialog(hWnd, path, sizeof path, folder, SystemIni.English ? englishTitle : title, filter,
                                      nullptr, 0, nullptr);
    DDSetDialogBoxMode(0);
    return chosen != 0;
}

// The result of a file request: loaded only when the file was loaded or
// saved. A file that cannot be used is refused (the loader or saver said why)
// and the game goes on as it was, its sender staying where it is. A request
// the close has answered (cancelled) keeps that answer.
void FinishFileRequest(int succeeded)
{
    if (MainWindow.ShuttingDown()) return;
    MainWindow.Replies.bDialogLoaded = succeeded ? 1 : 0;
    MainWindow.Replies.bDialogRefused = succeeded ? 0 : 1;
    MainWindow.Replies.bDialogDone = 1;
}

void CancelFileRequest()
{
    MainWindow.Replies.bDialogLoaded = 0;
    MainWindow.Replies.bDialogRefused = 0;
    MainWindow.Replies.bDialogDone = 1;
}

// The patterns list the files by their extensions ("name.stg4_708"), the
// form in which the game and the editor name them.
void ServeLoadStage(HWND hWnd)
{
    char path[FILE_DIALOG_PATH_SIZE] = {};
    if (!ChooseFile(hWnd, path, "data\\stg4\\", "Load stage file", "ステージファイルの読み込み",
                    "StageFile ( *.stg4_*;*.rpl4_* )\0*.stg4_*;*.rpl4_*\0\0") ||
        MainWindow.ShuttingDown())
        return CancelFileRequest();
    FinishFileRequest(StartStageFile(path, 0, 0));
}

void ServeLoadReplay(HWND hWnd)
{
    char path[FILE_DIALOG_PATH_SIZE] = {};
    if (!ChooseFile(hWnd, path, "user_data\\rpl4", "Load replay file", "リプレイファイルの読み込み",
                    "ReplayFile ( *.rpl4_* )\0*.rpl4_*\0\0") ||
        MainWindow.ShuttingDown())
        return CancelFileRequest();
    FinishFileRequest(LoadReplayForPlay(path));
}

void ServeSaveReplay(HWND hWnd, WPARAM which)
{
    char path[FILE_DIALOG_PATH_SIZE] = {};
    // The dialog closed with the window writes nothing.
    if (!AskReplayFileName(hWnd, path) || MainWindow.ShuttingDown()) return CancelFileRequest();
    FinishFileRequest(SaveReplayForPlay(path, which != 0 ? 1 : 0));
}

void ServePlaySE(WPARAM wParam)
{
    const int number = static_cast<int>(wParam);
    // A bad number is reported and closes the program, and plays nothing:
    // the checked access hands out an empty sound in its place.
    if (SoundEffects.SoundList.empty())
        ReportBadIndex('V', number, 0, static_cast<int>(sizeof(DSSOUND)));
    else
        DS_Play(CheckedAt(SoundEffects.SoundList, number), 0);
}

// The system settings' tune of a menu music slot and its loop argument.
void MenuTune(int slot, int& tune, int& loop)
{
    const bool known = slot >= 0 && static_cast<size_t>(slot) < GameData.SystemData.m_MenuBgm.size();
    tune = known ? GameData.SystemData.m_MenuBgm[slot] : 0;
    loop = known && static_cast<size_t>(slot) < GameData.SystemData.m_MenuBgmLoop.size()
               ? GameData.SystemData.m_MenuBgmLoop[slot]
               : 0;
}

// The music database's file names, entry 0 included.
std::vector<std::string> TuneNames()
{
    std::vector<std::string> names;
    names.reserve(GameData.DataBase.m_Bgm.size());
    for (const cBgmData& tune : GameData.DataBase.m_Bgm) names.push_back(tune.m_sFile);
    return names;
}

// Entries 0 to 3 play a menu slot's tune; entry 4 stores the stage's tune
// in the progress and plays it with the loop switch stored beside it.
void ServeBgm(WPARAM wParam, LPARAM lParam)
{
    const int entry = static_cast<int>(wParam);
    if (wParam > 4) return;
    int tune = 0, loop = 0;
    if (entry == 4) {
        tune = static_cast<int>(lParam);
        GameData.GameProgress.m_nBgm = tune;
        loop = GameData.GameProgress.m_bBgmLoop;
    } else {
        MenuTune(entry, tune, loop);
    }
    ServeBgmRequest(Bgm, entry, tune, loop, TuneNames());
}

}  // namespace

bool IsGameRequest(UINT message)
{
    switch (message) {
    case WM_GAME_NAMEENTRY:
    case WM_GAME_LOADSTAGE:
    case WM_GAME_LOADREPLAY:
    case WM_GAME_SAVEREPLAY:
    case WM_GAME_PLAYSE:
    case WM_GAME_BGM:
    case WM_GAME_MUSICSWITCH:
    case WM_GAME_RESTORE: return true;
    default: return false;
    }
}

bool IsDialogRequest(UINT message)
{
    return message == WM_GAME_NAMEENTRY || message == WM_GAME_LOADSTAGE || message == WM_GAME_LOADREPLAY ||
           message == WM_GAME_SAVEREPLAY;
}

bool ServeGameRequest(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GAME_NAMEENTRY: ServeNameEntry(lParam); return true;
    case WM_GAME_LOADSTAGE: ServeLoadStage(hWnd); return true;
    case WM_GAME_LOADREPLAY: ServeLoadReplay(hWnd); return true;
    case WM_GAME_SAVEREPLAY: ServeSaveReplay(hWnd, wParam); return true;
    case WM_GAME_PLAYSE: ServePlaySE(wParam); return true;
    case WM_GAME_BGM: ServeBgm(wParam, lParam); return true;
    case WM_GAME_MUSICSWITCH:
        // The game thread waits in the send, so the request number is safe
        // to clear from here.
        if (ApplyMusicSwitch(Bgm, wParam != 0 ? 1 : 0)) SceneManager.m_nLastMenuBgm = 0;
        return true;
    case WM_GAME_RESTORE: DDRestoreSurface(); return true;
    default: return false;
    }
}

void ReleaseGameRequest(UINT message)
{
    if (message == WM_GAME_NAMEENTRY) {
        Threads.FrameHold.Release();
        MainWindow.Replies.bNameEntryClosed = 1;
        MainWindow.Replies.bNameEntryDone = 1;
    } else if (message == WM_GAME_LOADSTAGE || message == WM_GAME_LOADREPLAY || message == WM_GAME_SAVEREPLAY) {
        CancelFileRequest();
    }
}
