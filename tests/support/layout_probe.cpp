// The described types (cDescription<T>, tests/support/fingerprint.h) and
// the classes whose own members are listed (cOwnMembers<T>, own_members.h),
// for their members as the compiler lays them out in this form: compiled
// with full debug information, read by tools/layout_members.py, which
// makes the checks that layout_check.cpp compiles.
#include "tests/support/data_parts.h"
#include "tests/support/own_members.h"
#ifdef _WIN32
#include "tests/support/desktop_parts.h"
#endif
