#include "stage/objects/stage_host.h"

#include "base/close_request.h"
#include "base/log.h"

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
