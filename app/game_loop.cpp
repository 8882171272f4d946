/*
 * Runs the game thread. GameLoop drains its message queue, idles while the application is inactive
 * and otherwise steps one scene-manager frame, until WM_QUIT or a frame that reports the end.
 * StartGameThread starts that thread and hands it its first message.
 */
#include "app/game_loop.h"

#include <windows.h>

#include "base/close_request.h"
#include "base/log.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "app/startup_marks.h"

unsigned __stdcall GameLoop(void*)
{
    MSG msg;
    for (;;) {
        // The queue is drained before every frame; nothing sent here is
        // dispatched (the start hand-shake's WM_APP included).
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                TraceLog("GameLoop WM_QUIT!");
                return 1;
            }
            continue;
        }
        if (!MainWindow.bAppActive) {
            Sleep(1);
            continue;
        }
        // A false frame ends the game: the main window is asked to close and the thread returns.
        if (!SceneManager.Frame()) {
            PostCloseToMainWindow();
            return 1;
        }
        StartupMarksWrite();
    }
}

bool StartGameThread(cThread::PROC procedure)
{
    if (!Threads.thGame.Start(procedure, nullptr)) {
        ReportLogAndTrace("ゲームスレッドを開始できません！");
        return false;
    }
    if (!Threads.thGame.PostStartMessage(false)) {
        ReportLogAndTrace("ゲームスレッドが開始直後に終了しました！");
        // The ended thread is waited for before false is returned.
        Threads.thGame.Wait();
        return false;
    }
    return true;
}
