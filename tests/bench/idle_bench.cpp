// The game left idle, beside its floor: the sample game started as a player
// starts it and left on its title, on the world map and paused in a stage,
// each turn about with the least Direct3D program (start_floor: a cleared
// 640x480 frame presented sixty times a second). Each program, once it has
// settled, is announced on the output with an IDLE line
//   IDLE <what> <its program's file name> <seconds>
// and left alone while tools/bench.sh reads the processor time the
// program's process, the Wine server and the X server take over that many
// seconds (a Windows program cannot see the other two); the script then
// makes the file named by the third argument. Then the program is closed,
// so that only one of them runs while it is measured. The fourth argument,
// "ddraw", starts the game on DirectDraw (the floor stays Direct3D's). Run
// by tools/bench.sh under its own display and Wine server (which reads the
// processor time, or the memory, of what is announced):
// idle_bench rounds seconds file [d3d|ddraw]; not a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/format.h"
#include "tests/app/sample_game_run.h"
#include "tests/support/game_folder.h"
#include "tests/support/game_process.h"
#include "tests/support/test_dir.h"

namespace {

const int DEFAULT_ROUNDS = 3;
const int DEFAULT_SECONDS = 8;
// The time a program is left before it is measured: the music started,
// the fades and the first frames' uploads over.
const DWORD SETTLE_MS = 2000;
const char FLOOR_CLASS[] = "StartFloor";
const char WINDOW_INI_D3D[] = "Direct3D=1\r\nWindowMode=1\r\nShowFps=0\r\nExit\r\n";
const char WINDOW_INI_DDRAW[] = "Direct3D=0\r\nWindowMode=1\r\nShowFps=0\r\nExit\r\n";
// The keys from the title: New Game (its first item) leads to the world map.
// The stage is played from the command line, and Space pauses it.
const char TO_WORLD_MAP[] = "Z.";
const char STAGE[] = "data\\stg4\\Meadow.stg4";
// How long the measuring script may take before the program is closed anyway.
const DWORD MEASURE_LIMIT_MS = 300000;
// The pause key is not read while the stage fades in and shows its banners:
// it is pressed until the picture changes (the pause menu shows) and then
// holds still, at most this many times, a second apart.
const int PAUSE_TRIES = 10;
const DWORD PAUSE_LOOK_MS = 1200;
// Two looks at a paused stage agree in all but this share of their pixels.
const double STILL_SHARE = 0.999;
std::string DoneFile;

void Announce(const char* what, const char* program, int seconds)
{
    std::printf("IDLE %s %s %d\n", what, program, seconds);
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    while (GetFileAttributesA(DoneFile.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetTickCount() - start < static_cast<DWORD>(seconds) * 1000 + MEASURE_LIMIT_MS)
        Sleep(50);
    DeleteFileA(DoneFile.c_str());
}

bool MeasureFloor(const std::string& exe, int seconds)
{
    GameProcess floor;
    if (!floor.Start(-1, "", exe)) return false;
    HWND window = WaitForWindow(floor.Id(), FLOOR_CLASS);
    if (!window) return false;
    PumpFor(SETTLE_MS);
    Announce("floor", "start_floor.exe", seconds);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    floor.WaitExit();
    return true;
}

// Space pressed until the stage is paused: the picture changed by the press
// and holding still after it. False when the pause never took.
bool PauseStage(SampleGameRun& run)
{
    for (int attempt = 0; attempt < PAUSE_TRIES && run.Running(); ++attempt) {
        const std::vector<COLORREF> before = ClientPixels(run.Window());
        run.Hold(' ', 300);
        PumpFor(PAUSE_LOOK_MS);
        const std::vector<COLORREF> first = ClientPixels(run.Window());
        PumpFor(PAUSE_LOOK_MS);
        const std::vector<COLORREF> second = ClientPixels(run.Window());
        if (ShareAlike(first, second) >= STILL_SHARE && ShareAlike(before, first) < STILL_SHARE) return true;
        // Pressed during the banners, or it paused and a second press went
        // on with play: look again a second later.
        PumpFor(PAUSE_LOOK_MS);
    }
    return false;
}

// The game brought to the place and left there; false when it did not get there.
bool MeasureGame(const char* place, int seconds)
{
    SampleGameRun run;
    const std::string name = place;
    if (name == "paused") {
        // A stage in play never holds still; what counts is that it runs.
        run.Start(STAGE);
        if (!run.Running() || !run.Window() || !PauseStage(run)) return false;
    } else {
        if (!run.Start()) return false;
        if (name == "map" && !run.Press(TO_WORLD_MAP)) return false;
    }
    PumpFor(SETTLE_MS);
    Announce(place, "Game.exe", seconds);
    run.Quit();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int rounds = argc > 1 ? std::max(1, ParseLeadingInt(argv[1])) : DEFAULT_ROUNDS;
    const int seconds = argc > 2 ? std::max(1, ParseLeadingInt(argv[2])) : DEFAULT_SECONDS;
    DoneFile = argc > 3 ? argv[3] : "idle_done";
    const bool ddraw = argc > 4 && std::string(argv[4]) == "ddraw";
    ScopedTestDir dir;
    if (!LayOutSampleGame() || !WriteFileText("System.ini", ddraw ? WINDOW_INI_DDRAW : WINDOW_INI_D3D) ||
        !WriteValidUserFiles()) {
        std::printf("idle_bench: the sample game could not be laid out\n");
        return 1;
    }
    std::string floorExe = GameExePath();
    floorExe = floorExe.substr(0, floorExe.find_last_of("\\/")) + "\\tests\\start_floor.exe";
    for (int round = 0; round < rounds; ++round) {
        for (const char* place : {"title", "map", "paused"}) {
            if (!MeasureGame(place, seconds)) {
                std::printf("idle_bench: the game did not reach the %s\n", place);
                return 1;
            }
            if (!MeasureFloor(floorExe, seconds)) {
                std::printf("idle_bench: the floor did not start\n");
                return 1;
            }
        }
    }
    return 0;
}
