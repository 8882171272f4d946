/*
 * Reports a bad checked index to both logs, then asks the program to close.
 */
#include "base/checked.h"

#include "base/close_request.h"
#include "base/log.h"

void ReportBadIndex(char kind, int index, int count, int elementSize)
{
    ReportLogAndTrace("err %c[%d] ( %d , %d )", kind, index, count, elementSize);
    PostCloseToMainWindow();
}
