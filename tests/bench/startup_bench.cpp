// The time from the start of the game's process to its first presented
// frame, step by step, beside the same time of the least Direct3D program
// (start_floor), the two started turn about in the same run so that the
// machine's load weighs on both alike. The game runs in a folder laid out
// from the sample game; its steps are the notes it writes when
// GAME_STARTUP_MARKS names a file. Prints every start's figures as BENCH
// lines, then the medians and how the start compares with the floor and the
// one-second clock measurement of the system report. Run by tools/bench.sh
// (or by hand under the test environment: startup_bench [starts]); not a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/format.h"
#include "system/system_report.h"
#include "tests/bench/bench_clock.h"
#include "tests/support/game_folder.h"
#include "tests/support/game_process.h"
#include "tests/support/test_dir.h"

namespace {

const int DEFAULT_STARTS = 5;
// The window class's background, shown until the first frame is presented.
const COLORREF BACKGROUND = RGB(192, 192, 192);
const char FLOOR_CLASS[] = "StartFloor";
const char MARKS_FILE[] = "startup_marks.txt";

LONGLONG Counter()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double CounterMs(LONGLONG counts)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counts) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The colour of the window's client centre as the screen shows it.
COLORREF CentrePixel(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(window, &centre);
    HDC screen = GetDC(nullptr);
    COLORREF colour = GetPixel(screen, centre.x, centre.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A window of the background's colour over the whole desktop, below every
// window that comes later and never active: until a program's window is on
// the screen, the place where it will be shows the background too, so that
// only a presented frame differs from it.
HWND CreateBackdrop()
{
    WNDCLASSA backdropClass{};
    backdropClass.lpfnWndProc = DefWindowProcA;
    backdropClass.hInstance = GetModuleHandleA(nullptr);
    backdropClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    backdropClass.lpszClassName = "StartupBackdrop";
    RegisterClassA(&backdropClass);
    HWND backdrop = CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "StartupBackdrop", "", WS_POPUP, 0, 0,
                                    GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                    backdropClass.hInstance, nullptr);
    ShowWindow(backdrop, SW_SHOWNOACTIVATE);
    UpdateWindow(backdrop);
    PumpFor(200);
    return backdrop;
}

struct Timing {
    double shown = -1;      // the window shown (the display is up), ms
    double presented = -1;  // the first frame on the screen, ms
    LONGLONG start = 0;     // the counter as the process was asked for
};

// One start of the program (the game when exe is empty) whose main window
// has the class; -1 where it did not get that far. Escape ends it.
Timing TimeOneStart(const std::string& exe, const char* windowClass)
{
    Timing timing;
    GameProcess process;
    timing.start = Counter();
    if (!process.Start(-1, "", exe)) return timing;
    HWND window = WaitForWindow(process.Id(), windowClass);
    const DWORD limit = GetTickCount() + GAME_START_TIMEOUT;
    while (window && !IsWindowVisible(window) && GetTickCount() < limit) {
        Pump();
        Sleep(1);
    }
    if (!window || !IsWindowVisible(window)) return timing;
    timing.shown = CounterMs(Counter() - timing.start);
    while (GetTickCount() < limit) {
        const COLORREF colour = CentrePixel(window);
        if (colour != CLR_INVALID && colour != BACKGROUND) {
            timing.presented = CounterMs(Counter() - timing.start);
            break;
        }
        Pump();
        Sleep(1);
    }
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    process.WaitExit();
    return timing;
}

struct Step {
    std::string name;
    double ms;
};

// The game's steps from its notes: each from the end of the one before, the
// first from the start of the process.
std::vector<Step> ReadSteps(LONGLONG start)
{
    std::vector<Step> steps;
    std::istringstream in(ReadFileText(MARKS_FILE));
    std::string name;
    long long count = 0, frequency = 0, previous = start;
    while (in >> name >> count) {
        if (name == "frequency") {
            frequency = count;
            continue;
        }
        if (frequency <= 0) break;
        steps.push_back({name, static_cast<double>(count - previous) * 1000.0 / static_cast<double>(frequency)});
        previous = count;
    }
    return steps;
}

// The steps of every start of one program, in the order they first came.
struct Profile {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> ms;

    // Takes one start's steps, and prints them as BENCH lines named by the prefix.
    void Take(const std::vector<Step>& steps, const std::string& prefix)
    {
        for (const Step& step : steps) {
            std::printf("BENCH startup_%s%s_ms %.1f\n", prefix.c_str(), step.name.c_str(), step.ms);
            if (!ms.count(step.name)) order.push_back(step.name);
            ms[step.name].push_back(step.ms);
        }
    }

    void Print(const char* title)
    {
        std::printf("  %s:\n", title);
        double sum = 0;
        for (const std::string& name : order) {
            std::printf("    %-22s %8.1f\n", name.c_str(), Median(ms[name]));
            sum += Median(ms[name]);
        }
        std::printf("    %-22s %8.1f\n", "(sum)", sum);
    }
};

std::string GameFolderPath()
{
    char path[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, path);
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    const int starts = argc > 1 ? std::max(1, ParseLeadingInt(argv[1])) : DEFAULT_STARTS;
    ScopedTestDir dir;
    if (!LayOutSampleGame() || !WriteFileText("System.ini", "Direct3D=1\r\nWindowMode=1\r\nShowFps=0\r\nExit\r\n")) {
        std::printf("startup_bench: the sample game could not be laid out\n");
        return 1;
    }
    std::string floorExe = GameExePath();
    floorExe = floorExe.substr(0, floorExe.find_last_of("\\/")) + "\\tests\\start_floor.exe";
    const std::string marks = GameFolderPath() + "\\" + MARKS_FILE;
    HWND backdrop = CreateBackdrop();

    SetEnvironmentVariableA("GAME_STARTUP_MARKS", marks.c_str());
    std::vector<double> floor, shown, presented;
    Profile floorSteps, gameSteps;
    for (int run = 0; run < starts; ++run) {
        const Timing least = TimeOneStart(floorExe, FLOOR_CLASS);
        floorSteps.Take(ReadSteps(least.start), "floor_step_");
        DeleteFileA(marks.c_str());
        const Timing game = TimeOneStart("", GAME_CLASS);
        gameSteps.Take(ReadSteps(game.start), "step_");
        DeleteFileA(marks.c_str());
        if (least.presented < 0 || game.presented < 0) {
            std::printf("startup_bench: start %d of the %s did not reach its first frame\n", run + 1,
                        least.presented < 0 ? "floor" : "game");
            return 1;
        }
        floor.push_back(least.presented);
        shown.push_back(game.shown);
        presented.push_back(game.presented);
        std::printf("BENCH startup_floor_ms %.1f\nBENCH startup_window_ms %.1f\nBENCH startup_first_frame_ms %.1f\n",
                    least.presented, game.shown, game.presented);
    }
    DestroyWindow(backdrop);
    const double clockStart = BenchSeconds();
    GetCpuClockHz();
    const double clock = (BenchSeconds() - clockStart) * 1000;

    std::printf("\nstep by step, median of %d starts (ms), each from the end of the one before:\n", starts);
    floorSteps.Print("the floor");
    gameSteps.Print("the game");
    const double whole = Median(presented), least = Median(floor);
    std::printf("the game's start to its window shown: %6.0f ms\n", Median(shown));
    std::printf("the game's start to its first frame:  %6.0f ms\n", whole);
    std::printf("the floor's start to its first frame: %6.0f ms\n", least);
    std::printf("the system report's clock measurement:%6.0f ms\n", clock);
    std::printf("the game's start over (floor + 1 s):  %6.2f\n", whole / (least + 1000));
    return 0;
}
