#pragma once
// The main window and the process-wide values the window thread keeps.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "shell/window_data.h"
#include "shell/window_requests.h"
#include "system/client_size.h"
#include "system/thread.h"
#include "system/window.h"

// The registered class, also the single-instance mark another start looks for.
#define MAIN_WINDOW_CLASS "Orvane4"
// The kit's editor window that hears when a test play starts and ends.
#define EDITOR_WINDOW_CLASS "Orvane4_Editor"
#define EDITOR_WINDOW_TITLE "Orvane4"

constexpr DWORD MAIN_WINDOW_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class cMainWindow : public cWindow {
public:
    int WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    int DefProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnCreate(WPARAM wParam, LPARAM lParam) {}

    // WM_COPYDATA to the editor's window (none found: nothing happens):
    // dwData 1 with the int 1 once the window exists, dwData 0 at the end with
    // 1 for a normal end or 0 for a failed start-up. Only for editor test plays.
    // The end is told once a run: a start-up that fails after the window was
    // closed (a close while the stage named for the test play loads) leaves
    // the editor with the close's normal end.
    void NotifyEditorStart();
    void NotifyEditorEnd(int result);
    // The shut-down has begun: a request served from now on is answered
    // without being served, and one whose dialog was open at the close
    // writes nothing. Window thread only.
    bool ShuttingDown() const { return m_bShuttingDown; }

    // Written by the window thread at start-up before the game thread exists;
    // read by every thread after.
    HINSTANCE hInst = nullptr;
    int bFromEditor = 0;    // started by the editor for a test play (show mode 5)
    BYTE bInitialized = 0;  // start-up has succeeded
    // wParam of the last WM_ACTIVATEAPP; 0 idles both threads. Written by the
    // window thread, read by the game thread.
    std::atomic<int> bAppActive{0};
    // The window's placement kept between runs. The window thread's: read at
    // start-up, written at WM_CLOSE.
    cWindowData WindowData;
    // The answers to the game thread's requests (shell/window_requests.h).
    WINDOWREPLIES Replies;

private:
    int HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // WM_CLOSE: the placement saved (window mode), then either the pause loop
    // ended alone (the game thread asks for the close again once it has),
    // or the music stopped, the threads ended and the window destroyed.
    void Close(HWND hWnd);
    void EndThreadsAndDestroy(HWND hWnd);
    // A thread that did not end in the time the shut-down gives it may hold
    // the heap's, a stdio file's or a log's lock: the process ends at once,
    // through none of the steps that take them.
    void LeaveAtOnce();

    // The placement file, named from the folder the window was made in: a
    // file dialog open at WM_CLOSE has the current directory in its own folder.
    std::string m_sPlacementPath;
    // The requests this procedure is serving, the innermost last: a close
    // that comes in a dialog of one lets its sender go. Window thread only.
    std::vector<UINT> m_ServedRequests;
    // The shut-down has begun (WM_CLOSE with no pause loop to end first):
    // requests are answered without being served. Window thread only; a new
    // window (WM_CREATE) starts without.
    bool m_bShuttingDown = false;
    // The editor has been told of the end. Window thread only; a new window
    // (WM_CREATE) starts without.
    bool m_bEditorToldEnd = false;
};

// The window thread's.
extern cMainWindow MainWindow;
// rcClient, the client rectangle in screen coordinates, is the display's (gfx/display.h).

// The procedure of the registered class: every message goes to MainWindow.
LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
