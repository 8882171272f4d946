/*
 * Resets the machine to its empty state, then sets only its local-time call.
 */
#include "tools/native_wiring.h"

#include "base/machine.h"
#include "files/game_progress.h"

void WireNativeBuild()
{
    Machine = MACHINE{};
    Machine.LocalTime = LibraryLocalTime;
}
