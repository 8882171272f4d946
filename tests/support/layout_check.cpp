// Each description of the fingerprints, and each list of a class's own
// members (own_members.h), names every member of its type as this form's
// compiler laid the type out (tools/layout_members.py made the checks from
// the debug information of layout_probe.cpp): compiled in every form the
// program is built in, the 32-bit one among them, it stops the build at a
// member that a list leaves out.
#include "tests/support/data_parts.h"
#include "tests/support/own_members.h"
#ifdef _WIN32
#include "tests/support/desktop_parts.h"
#endif
// Made by the build, beside it (build/layout/).
#include <layout_members.h>
