#include "stage/objects/stage_host.h"

#include <cstdlib>

#include "base/close_request.h"
#include "base/log.h"
#include "stage/objects/play_screen_painter.h"

namespace {

// The program's own host, handed over by its wiring before any other thread
// starts, or a test's for the play it runs. Set on the game thread between
// plays; read by the thread that runs the stage (the game thread, or a
// sub-loop while the game thread waits for it).
cStageHost* lpProgramHost = nullptr;

}  // namespace

int cHeadlessStageHost::CountEvery(int mode, unsigned n)
{
    if (mode == 0) {
        m_nEveryCounter = 0;
        return 0;
    }
    if (mode == 2) return m_nEveryCounter == 0 ? 1 : 0;
    if (++m_nEveryCounter >= n) {
        m_nEveryCounter = 0;
        return 1;
    }
    return 0;
}

void cHeadlessStageHost::DataErrorBox(const char* text, int debugOnly)
{
    if (debugOnly && !IsTraceLogEnabled()) return;
    ReportLog("%s", text);
}

void cHeadlessStageHost::RequestClose() { PostCloseToMainWindow(); }

cStageHost& StageHost()
{
    if (!lpProgramHost) {
        ReportLog("%s", "err the stage runs without a host: the program was started without its wiring");
        std::abort();
    }
    return *lpProgramHost;
}

cPlayScreenPainter* ScreenPainter() { return StageHost().Painter(); }

cStageHost* SetProgramStageHost(cStageHost* host)
{
    cStageHost* before = lpProgramHost;
    lpProgramHost = host;
    return before;
}

cStageHost* ProgramStageHost() { return lpProgramHost; }

cStageHost& HeadlessStageHost()
{
    // Its every-n counter is the headless run's; the game thread calls it.
    static cHeadlessStageHost headless;
    return headless;
}
