#pragma once
// Machines for the tests (base/machine.h). A test changes the machine only
// through a keeper (tests/support/program_state.h), whole or one entry at a
// time, and the machine the program wired comes back however the test ends.
#include <utility>

#include "base/machine.h"
#include "tests/support/program_state.h"

#ifdef _WIN32
// Nobody at the keyboard: no key is ever down.
inline SHORT WINAPI NoKeys(int) { return 0; }
// No joystick plugged in.
inline MMRESULT WINAPI NoJoystick(UINT, JOYINFOEX*) { return JOYERR_UNPLUGGED; }

// The machine the program wired, with nobody at it: no key down and no
// joystick, so that nothing a person does at the test machine reaches the
// test. Its clock, devices, boxes and display are the real ones.
inline MACHINE QuietMachine()
{
    MACHINE machine = Machine;
    machine.ReadKey = NoKeys;
    machine.ReadJoystick = NoJoystick;
    return machine;
}
#endif

// Puts the machine in whole for the keeper's length.
inline MACHINE& UseMachine(ProgramState& state, const MACHINE& machine) { return state.Set(Machine, machine); }

// Gives one entry of the machine (Machine.*entry) the value for the keeper's
// length; the rest of the machine stays as it is.
template <class Entry, class Value>
Entry& OverrideMachine(ProgramState& state, Entry MACHINE::*entry, Value&& value)
{
    return state.Set(Machine.*entry, std::forward<Value>(value));
}
