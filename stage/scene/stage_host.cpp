#include "stage/scene/stage_host.h"

#include "app/base/close_request.h"
#include "app/base/log.h"

namespace {

// The program's own host, handed over before WinMain (the Windows shell's),
// before any other thread starts, or a test's for the play it runs; null:
// the headless base. Set on the game thread between plays; read by the
// thread that runs the stage (the game thread, or a sub-loop while the game
// thread waits for it).
cStageHost* lpProgramHost = nullptr;

} // namespace

int cStageHost::CountEvery(int mode, unsigned n)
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

void cStageHost::DataErrorBox(const char* text, int debugOnly)
{
    if (debugOnly && !IsTraceLogEnabled()) return;
    ReportLog("%s", text);
}

void cStageHost::RequestClose()
{
    PostCloseToMainWindow();
}

cStageHost& StageHost()
{
    // Its every-n counter is the headless run's; the game thread calls it.
    static cStageHost headless;
    return lpProgramHost ? *lpProgramHost : headless;
}

cStageHost* SetProgramStageHost(cStageHost* host)
{
    cStageHost* before = lpProgramHost;
    lpProgramHost = host;
    return before;
}
