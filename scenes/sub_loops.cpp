// The two sub-loops that hold the game still while the screen goes on: the
// pause loop of the waits (messages, game waits, effects, pictures, the
// extra-life display) and the ranking board after a ranked clear. Each runs
// on its own thread with its own message queue, pacing, input and present,
// while the game thread that started it waits; they redraw the play screen
// frozen and run no game logic.
#include "scenes/sub_loops.h"

#include <windows.h>

#include <vector>

#include "base/checked.h"
#include "base/close_request.h"
#include "base/log.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "system/input.h"
#include "system/thread.h"
#include "system/timing.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking.h"
#include "files/system_data.h"
#include "gfx/display.h"
#include "gfx/surface_tables.h"
#include "stage/draw/ranking_draw.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/replay_keys.h"
#include "stage/scene/stage_scene.h"

namespace {

constexpr int BOARD_X = 184;
constexpr int BOARD_Y = 64;

// The sub-loops, each run on its own thread with the scene as its argument.
// PauseLoop serves m_Wait: 0 when the quit flag was already set on entry,
// else 1. RankingLoop shows the ranking board until the confirm button; 1.
int PauseLoop(cStageScene* scene);
int RankingLoop(cStageScene* scene);

unsigned __stdcall PauseLoopThread(void* scene)
{
    return static_cast<unsigned>(PauseLoop(static_cast<cStageScene*>(scene)));
}

unsigned __stdcall RankingLoopThread(void* scene)
{
    return static_cast<unsigned>(RankingLoop(static_cast<cStageScene*>(scene)));
}

// The window was closed: the scene's own flag (set while the game thread
// waits for a loop), or the close itself, which came whether or not a loop
// ran yet. A loop ends on it at its next turn, one started after the close
// at its first.
bool Closed(const cStageScene& scene) { return scene.m_bQuit || SceneManager.m_bQuit; }

// Takes one message of this thread's queue: 1 when there was one, with
// quit set for WM_QUIT; every other message is dropped (the start message
// among them).
int TakeMessage(bool& quit)
{
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return 0;
    quit = msg.message == WM_QUIT;
    return 1;
}

// The start of a frame: the window thread's hold, the pacing where the back
// end paces here, and, under DirectDraw, the lost surfaces.
void BeginFrame()
{
    WaitNextFrame();
    if (!SceneManager.RestoreSurfaces()) PostCloseToMainWindow();
}

void DrawFrozenPlayScreen(cStageScene& scene) { scene.DrawPlayScreen(1, 1, 0, 1); }

void DrawBoard(const cStageScene& scene, int mode)
{
    RANKINGVIEW view;
    FillRankingView(GameData.SystemData, view, mode);
    const int genre = GameData.GameProgress.m_nRankingGenre;
    const int highlight =
        genre >= 0 && static_cast<size_t>(genre) < scene.m_RankPos.size() ? scene.m_RankPos[genre] : -1;
    DrawRankingBoard(view, &Display.BackBuffer, GameData.RankingSet, BOARD_X, BOARD_Y, genre, highlight);
}

// Starts a sub-loop on thread, posts its start message when asked and waits
// for its end. The posting gives up once the thread has ended, so a loop
// that returned at once (the window closed before it began) never holds the
// game thread. A loop the window's close ended closes the window again.
void RunSubLoop(cThread& thread, cThread::PROC proc, cStageScene& scene, int handshake)
{
    // The stage itself lets go as a close during a loop makes it.
    if (SceneManager.m_bQuit) scene.WindowClosed();
    if (!thread.Start(proc, &scene)) {
        // At the shut-down the object starts no more threads: nothing to report.
        if (!thread.m_bShut) ReportLog("%s", "err a sub-loop thread could not be started; the wait is skipped");
        return;
    }
    if (handshake) thread.PostStartMessage(true);
    thread.Wait();
    // A close that ended the loop ended only the loop, and the game thread
    // may run no further frame (none runs while another program is in
    // front): the close is asked for again now, from here.
    if (Closed(scene)) PostCloseToMainWindow();
}

int PauseLoop(cStageScene* scene)
{
    if (!scene || Closed(*scene)) return 0;
    // A copy of the inputs of its own: the game's histories are untouched.
    std::vector<cInput> inputs = Inputs.Players;
    if (inputs.empty()) inputs.resize(1);
    cInput& player = inputs[0];
    player.ClearHistory();
    player.ResetRunLengths();
    player.ClearDirection();
    player.ClearButtons();
    // A confirm button already down as the wait starts (the press that
    // ended the last wait) must be let go before it counts.
    SceneManager.UpdateInput(inputs);
    int confirmBefore = player.m_wButtons & MENU_CONFIRM;
    player.ClearButtons();
    player.ClearDirection();

    for (;;) {
        bool quit = false;
        if (TakeMessage(quit)) {
            if (quit) break;
            continue;
        }
        if (Closed(*scene)) break;
        if (!MainWindow.bAppActive) {
            Sleep(1);
            continue;
        }
        BeginFrame();
        SceneManager.UpdateInput(inputs);
        player.RecordHistory();
        const int confirmNow = player.m_wButtons & MENU_CONFIRM;
        player.Trigger(0);
        if (CheckReplayKeys(*scene)) {
            confirmBefore = confirmNow;
            continue;
        }
        if (scene->StepWait(confirmNow, confirmBefore)) break;
        confirmBefore = confirmNow;
        DrawFrozenPlayScreen(*scene);
        SceneManager.Present();
    }
    return 1;
}

int RankingLoop(cStageScene* scene)
{
    const int mode = scene->m_Modes.nPlayMode;
    GameData.GameProgress.StepRankingGenre(GameData.SystemData, mode, 0);
    cInput& player = CheckedAt(Inputs.Players, 0);
    // A button held as the board opens (the confirm that entered the
    // ranking) must be let go before it counts.
    player.m_bTriggerLatch = 1;
    for (;;) {
        bool quit = false;
        if (TakeMessage(quit)) {
            if (quit) return 1;
            continue;
        }
        if (scene && Closed(*scene)) return 1;
        if (!MainWindow.bAppActive) {
            Sleep(1);
            continue;
        }
        BeginFrame();
        SceneManager.UpdateInput(Inputs.Players);
        player.Trigger(0);
        player.ApplyRepeat();
        if (player.m_wButtons & MENU_CONFIRM) break;
        if ((player.m_wButtons & MENU_RANKING_GENRE) && GameData.SystemData.CountModeGenres(mode) > 1) {
            if (scene) scene->Host().PlaySE(SE_RANKING_VIEW);
            GameData.GameProgress.StepRankingGenre(GameData.SystemData, mode, 1);
        }
        if (scene) {
            DrawFrozenPlayScreen(*scene);
            DrawBoard(*scene, mode);
        }
        SceneManager.Present();
    }
    if (scene) scene->Host().PlaySE(SE_CONFIRM);
    return 1;
}

}  // namespace

void StartPauseLoop(cStageScene& scene, int handshake)
{
    RunSubLoop(Threads.thPause, PauseLoopThread, scene, handshake);
}

void StartRankingLoop(cStageScene& scene) { RunSubLoop(Threads.thRanking, RankingLoopThread, scene, 1); }
