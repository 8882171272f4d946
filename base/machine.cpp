/*
 * The single machine table, zero-initialised so every entry starts empty.
 */
#include "base/machine.h"

MACHINE Machine{};
