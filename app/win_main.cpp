#include <windows.h>

#include <string>

#include "app/game_init.h"
#include "app/game_loop.h"
#include "app/program_wiring.h"
#include "app/startup_marks.h"
#include "base/log.h"
#include "system/log_box.h"
#include "shell/main_window.h"
#include "system/message_box.h"
#include "system/paths.h"
#include "system/system_report.h"
#include "system/thread.h"
#include "system/version.h"
#include "gfx/display_preparation.h"

namespace {

// The mutex that marks a running copy of the game.
const char INSTANCE_MUTEX[] = "ゲーム";
const char DOUBLE_START_CAPTION[] = "二重起動";
const int EDITOR_SHOW_MODE = 5;
const int ICON_RESOURCE = 101;

void ReleaseInstance(HANDLE mutex)
{
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

// Takes the single-instance mutex. When another copy runs, the player chooses
// between leaving it alone (false: this start ends) and ending it.
bool TakeSingleInstance(HANDLE& mutex)
{
    mutex = CreateMutexA(nullptr, FALSE, INSTANCE_MUTEX);
    if (GetLastError() != ERROR_ALREADY_EXISTS) return true;
    int answer = MessageBoxA(
        nullptr,
        "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nRunning this program now. Restart?",
        DOUBLE_START_CAPTION, MB_YESNO);
    if (answer == IDNO) {
        ReleaseInstance(mutex);
        return false;
    }
    // The other copy may not have its window yet, or may just have closed it:
    // then there is nothing to end.
    HWND other = FindWindowA(MAIN_WINDOW_CLASS, nullptr);
    if (!other) return true;
    DWORD processId = 0;
    GetWindowThreadProcessId(other, &processId);
    HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
    if (!process) {
        MessageBoxA(nullptr, "プログラムの終了に失敗しました。", DOUBLE_START_CAPTION, MB_OK);
        ReleaseInstance(mutex);
        return false;
    }
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 500);
    CloseHandle(process);
    return true;
}

bool RegisterMainWindowClass()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = MainWindow.hInst;
    windowClass.hIcon = LoadIconA(MainWindow.hInst, MAKEINTRESOURCEA(ICON_RESOURCE));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    return RegisterClassExA(&windowClass) != 0;
}

// The display's preparation, which never outlives WinMain, however it returns.
class cDisplayPreparation {
public:
    cDisplayPreparation() { StartPreparingDisplay(); }
    ~cDisplayPreparation() { FinishPreparingDisplay(); }
    cDisplayPreparation(const cDisplayPreparation&) = delete;
    cDisplayPreparation& operator=(const cDisplayPreparation&) = delete;
};

// The end of a start that failed after the window existed.
int FailStart(STARTUPHOLDS& holds, HANDLE mutex)
{
    UnInitGame(holds);
    if (MainWindow.bFromEditor) MainWindow.NotifyEditorEnd(0);
    ReleaseInstance(mutex);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    StartupMarksInit();
    WireProgram();
    TraceLogInit(0, "EC_Game.txt");
    std::string reportPath = "Report_Game.txt";
    ToAbsolutePath(reportPath);
    if (!CreateReportLog(reportPath.c_str())) return 0;
    ReportLog("App : ver %s", APP_VERSION_TEXT);
    // The system report holds this thread for a second (it measures the
    // processor's clock); the display's slow preliminaries go on meanwhile.
    const cDisplayPreparation preparation;
    ReportSystemInfo();
    StartupMark("system_report");

    MainWindow.bFromEditor = nCmdShow == EDITOR_SHOW_MODE;

    HANDLE mutex = nullptr;
    if (!TakeSingleInstance(mutex)) return 0;

    MainWindow.hInst = hInstance;
    if (!RegisterMainWindowClass()) {
        ReleaseInstance(mutex);
        return 0;
    }

    MainWindow.Setup(MAIN_CLIENT_WIDTH, MAIN_CLIENT_HEIGHT, 100, 100, MAIN_CLIENT_WIDTH, MAIN_CLIENT_HEIGHT,
                     MAIN_WINDOW_STYLE);
    HWND hWnd = CreateWindowExA(0, MAIN_WINDOW_CLASS, "", MAIN_WINDOW_STYLE, 100, 100, MainWindow.m_nWindowWidth,
                                MainWindow.m_nWindowHeight, nullptr, nullptr, MainWindow.hInst, nullptr);
    if (!hWnd) {
        ErrorBox("ウインドウが生成出来ません！");
        ReleaseInstance(mutex);
        return 0;
    }
    MainWindow.m_hWnd = hWnd;
    MainWindow.CenterOnDesktop();

    if (MainWindow.bFromEditor) MainWindow.NotifyEditorStart();
    StartupMark("window");

    STARTUPHOLDS holds;
    if (!InitGame(holds, lpCmdLine, nCmdShow)) return FailStart(holds, mutex);
    MainWindow.bInitialized = 1;
    StartupMark("direct_play");
    TraceLogF("game started");

    if (!StartGameThread()) return FailStart(holds, mutex);
    TraceLogF("game thread started");

    MSG msg{};
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            Sleep(1);
        } else {
            // Everything this thread serves comes as a message (the game
            // thread's requests are sent): it waits for the next one rather
            // than waking every millisecond to look.
            WaitMessage();
        }
    }

    UnInitGame(holds);
    TraceLogF("game ended");
    ReleaseInstance(mutex);
    TraceLogF("single instance released");
    return static_cast<int>(msg.wParam);
}
