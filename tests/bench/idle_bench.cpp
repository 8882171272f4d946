// The game left idle, beside its floor: the sample game started as a player
// starts it and left on its title, on the world map and paused in a stage,
// each turn about with the least Direct3D program (start_floor: a cleared
// 640x480 frame presented sixty times a second). Each program, once it has
// settled, is announced on the output with an IDLE line
//   IDLE <what> <its program's file name> <seconds>
// and left alone for that many seconds, in which tools/bench.sh reads the
// processor time the program's process, the Wine server and the X server
// take (a Windows program cannot see the other two). Then it is closed, so
// that only one of them runs while it is measured. Run by tools/bench.sh
// under its own display and Wine server: idle_bench [rounds] [seconds];
// not a test.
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
const char WINDOW_INI[] = "Direct3D=1\r\nWindowMode=1\r\nShowFps=0\r\nExit\r\n";
// The keys from the title: New Game (its first item) leads to the world map,
// whose cursor stands on the first stage; Space pauses the stage.
const char TO_WORLD_MAP[] = "Z.";
const char TO_STAGE[] = "Z";
const char STAGE_BACKGROUND[] = "bmp\\back\\Hills.bmp";

void Announce(const char* what, const char* program, int seconds)
{
    std::printf("IDLE %s %s %d\n", what, program, seconds);
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(seconds) * 1000 + 500);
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

// The game brought to the place and left there; false when it did not get there.
bool MeasureGame(const char* place, int seconds)
{
    SampleGameRun run;
    if (!run.Start()) return false;
    const std::string name = place;
    const std::vector<COLORREF> title = run.Still();
    if (name != "title" && !run.Press(TO_WORLD_MAP)) return false;
    if (name == "paused") {
        if (!run.Press(TO_STAGE) || !run.WaitStagePicture(STAGE_BACKGROUND, title, 60000) || !run.Press(" "))
            return false;
    }
    PumpFor(SETTLE_MS);
    Announce(place, "Game.exe", seconds);
    run.Quit();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int rounds = argc > 1 ? std::max(1, ParseLeadingInt(argv[1])) : DEFAULT_ROUNDS;
    const int seconds = argc > 2 ? std::max(1, ParseLeadingInt(argv[2])) : DEFAULT_SECONDS;
    ScopedTestDir dir;
    if (!LayOutSampleGame() || !WriteFileText("System.ini", WINDOW_INI) || !WriteValidUserFiles()) {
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
