#include "shell/main_window.h"

#include <exception>

#include "system/bgm.h"
#include "base/log.h"
#include "base/machine.h"
#include "system/main_window_handle.h"
#include "shell/scene_manager.h"
#include "system/paths.h"
#include "system/system_ini.h"
#include "system/thread.h"
#include "shell/window_data.h"
#include "shell/window_requests.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/draw_queue.h"

namespace {

void SendEditorNotice(HWND from, ULONG_PTR kind, int value)
{
    HWND editor = FindWindowA(EDITOR_WINDOW_CLASS, EDITOR_WINDOW_TITLE);
    if (!editor) return;
    COPYDATASTRUCT data{kind, sizeof(value), &value};
    SendMessageA(editor, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data));
}

}  // namespace

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MainWindow.WndProc(hWnd, message, wParam, lParam);
}

void cMainWindow::NotifyEditorStart() { SendEditorNotice(m_hWnd, 1, 1); }

void cMainWindow::NotifyEditorEnd(int result)
{
    if (m_bEditorToldEnd) return;
    m_bEditorToldEnd = true;
    SendEditorNotice(m_hWnd, 0, result);
}

int cMainWindow::DefProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    int result = cWindow::DefProc(hWnd, message, wParam, lParam);
    if (message == WM_CREATE) OnCreate(wParam, lParam);
    return result;
}

namespace {

// DirectDraw: the primary surface shows the back buffer again.
void PaintFromBackBuffer(HWND hWnd)
{
    PAINTSTRUCT paint;
    BeginPaint(hWnd, &paint);
    // The game thread may be drawing meanwhile; a torn picture is repainted
    // by its next present.
    if (MainWindow.bInitialized && Display.PrimarySD.lpDD && Display.PrimarySD.lpDD->lpSurface &&
        Display.BackBuffer.lpDD) {
        RECT client = Display.rcClient.Load();
        Display.PrimarySD.lpDD->lpSurface->Blt(&client, Display.BackBuffer.lpDD->lpSurface, nullptr, DDBLT_WAIT,
                                               nullptr);
    }
    EndPaint(hWnd, &paint);
}

void RealizePalette()
{
    if (Display.lpDTCon || !Display.PrimarySD.lpDD || !Display.PrimarySD.lpDD->lpSurface || !Display.lpDDPalette)
        return;
    Display.PrimarySD.lpDD->lpSurface->SetPalette(Display.lpDDPalette);
}

// Keeps the placement for the next run, unless the window is minimised.
void SavePlacement(HWND hWnd, const std::string& path)
{
    if (!SystemIni.WindowMode || !MainWindow.bInitialized || IsIconic(hWnd)) return;
    RECT window{}, client{};
    GetWindowRect(hWnd, &window);
    GetClientRect(hWnd, &client);
    MainWindow.WindowData.Set(window.left, window.top, client.right - client.left, client.bottom - client.top,
                              IsZoomed(hWnd) ? 1 : 0);
    MainWindow.WindowData.SaveFile(path);
}

// The keys already pressed as a dialog opens were pressed in the game's
// window, which reads them from the keyboard's state each frame: a request
// sent from the game thread is served before the keys still queued here,
// and the dialog's own loop would take them as typed into it (the confirm
// key that asked for the name entry typed into the name). They go to the
// window they were pressed in first, as they would have without the dialog.
void HandleKeysAlreadyPressed()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_CHAR, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

void cMainWindow::Close(HWND hWnd)
{
    SavePlacement(hWnd, m_sPlacementPath);
    // Every loop the close must end ends on it, also one that has not
    // started yet.
    SceneManager.m_bQuit = 1;
    // The pause loop ends first; the game thread closes again once it has.
    // A close in a dialog the loop asked for (a replay's save) closes the
    // dialog with the rest, as at every other moment.
    if (Threads.thPause.m_hThread && m_ServedRequests.empty()) {
        TraceLog("WM_CLOSE thPause.m_hThread");
        if (cScene* stage = SceneManager.GetScene(SCENE_STAGE)) stage->WindowClosed();
        PostThreadMessageA(Threads.thPause.m_nThreadId, WM_QUIT, 0, 0);
        return;
    }
    TraceLog("WM_CLOSE 成功！");
    Bgm.Stop();
    EndThreadsAndDestroy(hWnd);
}

void cMainWindow::EndThreadsAndDestroy(HWND hWnd)
{
    // From here on a request is answered without being served.
    m_bShuttingDown = true;
    // A window closed while the name entry is open: a thread waiting at the
    // frame hold must come to its quit message.
    Threads.FrameHold.Release();
    // Closed in a dialog of a request: its sender, waiting for the answer,
    // has it now (cancelled) and comes to its quit message as any thread.
    for (UINT request : m_ServedRequests) ReleaseGameRequest(request);
    // Each thread is asked to quit and given its time, the stage's reader
    // above all; none is ended by force where it stands.
    for (cThread* thread : {&Threads.thLoadStage, &Threads.thPause, &Threads.thRanking})
        if (!thread->Shut()) LeaveAtOnce();
    TraceLog("thPause.Exit()");
    if (!Threads.thGame.Shut()) LeaveAtOnce();
    TraceLog("thGame.Exit()");
    DestroyWindow(hWnd);
}

void cMainWindow::LeaveAtOnce()
{
    // No log line, no save, no editor notice: each may wait for ever on a
    // lock the thread holds.
    if (Machine.LeaveProcess) Machine.LeaveProcess();
}

int cMainWindow::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_hWnd = hWnd;
    GetCursorPos(0, 7);
    // Nothing thrown may end the process past the shut-down: it is reported,
    // a waiting game thread is let go, and the program closes in order.
    try {
        return HandleMessage(hWnd, message, wParam, lParam);
    } catch (const std::exception& e) {
        ReportLog("%s", e.what());
    } catch (...) {
        ReportLog("%s", "unknown exception");
    }
    ReleaseGameRequest(message);
    if (message == WM_CLOSE)
        EndThreadsAndDestroy(hWnd);
    else
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
    return 0;
}

int cMainWindow::HandleMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsGameRequest(message)) {
        // Once a close has begun nothing is served: the dialogs are answered
        // cancelled (none opens after the close, also while the pause loop
        // is still ending), and no sound or tune starts.
        if (m_bShuttingDown || SceneManager.m_bQuit) {
            ReleaseGameRequest(message);
            return 0;
        }
        // A dialog pumps the window's messages, so a close can come in the
        // middle of it: its sender is let go from the send at once and waits
        // for the done flag instead, which the close sets (cancelled) if the
        // dialog has not answered by then. The sender is then never a thread
        // that waits for this procedure to return, and the close ends it as
        // any other.
        if (IsDialogRequest(message)) {
            ReplyMessage(0);
            HandleKeysAlreadyPressed();
        }
        struct Served {
            std::vector<UINT>& list;
            explicit Served(std::vector<UINT>& served, UINT request) : list(served) { list.push_back(request); }
            ~Served() { list.pop_back(); }
            Served(const Served&) = delete;
            Served& operator=(const Served&) = delete;
        };
        const Served served(m_ServedRequests, message);
        ServeGameRequest(hWnd, message, wParam, lParam);
        return 0;
    }
    switch (message) {
    case WM_CREATE:
        m_bCreated = 1;
        m_bShuttingDown = false;
        m_bEditorToldEnd = false;
        m_sPlacementPath = WINDOW_DATA_PATH;
        ToAbsolutePath(m_sPlacementPath);
        return 0;
    case WM_DESTROY:
        TraceLog("WM_DESTROY");
        m_hWnd = nullptr;
        hMainWnd = nullptr;
        // The end notice goes out once the handles are cleared, so the
        // editor hears it from no window (a null wParam).
        if (MainWindow.bFromEditor) NotifyEditorEnd(1);
        PostQuitMessage(0);
        return 0;
    case WM_MOVE: {
        // Worked out aside and stored whole: a frame presented meanwhile
        // goes to the old place or the new one, never to the desktop's corner.
        RECT client{};
        GetClientRect(hWnd, &client);
        POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
        ClientToScreen(hWnd, &topLeft);
        ClientToScreen(hWnd, &bottomRight);
        Display.rcClient.Store(RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
        return 0;
    }
    case WM_SIZE: RefreshMetrics(); return 0;
    case WM_PAINT:
        if (Display.lpDTCon) {
            // The next frame is presented even when it is the one shown.
            if (cDrawQueue* queue = DTDrawQueue()) queue->Repaint();
            break;
        }
        PaintFromBackBuffer(hWnd);
        return 0;
    case WM_CLOSE: Close(hWnd); return 0;
    case WM_ACTIVATEAPP: MainWindow.bAppActive = static_cast<int>(wParam); return 0;
    case WM_GETMINMAXINFO:
        if (Display.lpDTCon) break;
        cWindow::DefProc(hWnd, message, wParam, lParam);
        return 0;
    case WM_PALETTECHANGED:
        if (reinterpret_cast<HWND>(wParam) == hWnd) return 0;
        RealizePalette();
        return 0;
    case WM_QUERYNEWPALETTE: RealizePalette(); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: return 0;
    default: break;
    }
    return static_cast<int>(DefWindowProcA(hWnd, message, wParam, lParam));
}
