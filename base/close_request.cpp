/*
 * Forwards to the machine's close hook, and does nothing when none is wired.
 */
#include "base/close_request.h"

#include "base/machine.h"

void PostCloseToMainWindow()
{
    if (Machine.RequestClose) Machine.RequestClose();
}
