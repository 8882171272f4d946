// What the record layer and the stage need of the shell, for the native
// build: the close request has no window to go to.
#include "base/close_request.h"

void PostCloseToMainWindow() {}
