#pragma once
// The game thread's requests, served on the window thread (app/game_messages.h
// for the messages). The senders of the name entry and of the three file
// dialogs clear the matching done flag, send, then poll it with 1 ms sleeps,
// and read the result flag afterwards; the window thread sets the result
// first and the done flag last. Their send returns as the dialog opens (the
// window thread replies at once), so a close in the dialog finds no thread
// waiting for the window thread's return: it sets the done flag itself.
#include <windows.h>

#include <atomic>

// The main window's replies (MainWindow.Replies, shell/main_window.h).
// Written by the window thread, polled by the sender (the game thread or a
// thread it waits on); atomic for that reason.
struct WINDOWREPLIES {
    std::atomic<int> bNameEntryDone{0};  // the name entry has finished
    // 1: the window was closed before a name was given, and the name sent
    // was left as it was; 0: the dialog was answered (OK or its own cancel).
    std::atomic<int> bNameEntryClosed{0};
    std::atomic<int> bDialogDone{0};     // a stage, replay or save dialog request has finished
    std::atomic<int> bDialogLoaded{0};   // 1: a file was chosen and its load or save succeeded
    std::atomic<int> bDialogRefused{0};  // 1: a file was chosen but could not be loaded or saved
};

// True for a request of the game threads (WM_GAME_NAMEENTRY ...
// WM_GAME_MUSICSWITCH, WM_GAME_RESTORE).
bool IsGameRequest(UINT message);
// True for the requests that open a dialog (the name entry, the stage and
// replay files): their senders wait for the done flag, not for the send.
bool IsDialogRequest(UINT message);
// Serves one request (WM_GAME_NAMEENTRY ... WM_GAME_MUSICSWITCH, WM_GAME_RESTORE) for the main
// window hWnd; false for a message that is no request.
bool ServeGameRequest(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// After a request failed with an exception, or instead of one that arrives
// once the shut-down has begun: its sender is let go (done flag set, nothing
// loaded, nothing refused: a dialog's request reads as cancelled).
void ReleaseGameRequest(UINT message);
