#include "stage/objects/stage_host.h"

#include "base/close_request.h"
#include "base/log.h"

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

cStageHost& HeadlessStageHost()
{
    // Its every-n counter is the headless run's; the game thread calls it.
    static cHeadlessStageHost headless;
    return headless;
}
