/*
 * Sends a file dialog request to the main window and polls every millisecond until the reply
 * arrives, then maps the reply flags to loaded, refused or cancelled.
 */
#include "scenes/file_request.h"

#include "system/main_window_handle.h"
#include "shell/window_requests.h"
#include "shell/main_window.h"

int WaitFileRequest(UINT message, WPARAM wParam)
{
    // Cleared before sending, so a flag left over from an earlier reply cannot end the wait at
    // once.
    MainWindow.Replies.bDialogDone = 0;
    SendGameRequest(message, wParam, 0);
    while (!MainWindow.Replies.bDialogDone) Sleep(1);
    if (MainWindow.Replies.bDialogLoaded) return FILE_REQUEST_LOADED;
    return MainWindow.Replies.bDialogRefused ? FILE_REQUEST_REFUSED : FILE_REQUEST_CANCELLED;
}
