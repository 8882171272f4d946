#pragma once
// Message boxes caught instead of shown while the object lives, each as
// "caption|text"; the way boxes were shown before comes back after.
#include <windows.h>

#include <string>
#include <vector>

#include "system/message_box.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"

struct BoxCapture {
    static inline std::vector<std::string> texts;
    static int Show(const char* text, const char* caption, UINT)
    {
        texts.push_back(std::string(caption) + "|" + text);
        return IDOK;
    }
    BoxCapture()
    {
        texts.clear();
        OverrideMachine(m_State, &MACHINE::ShowBox, Show);
    }
    BoxCapture(const BoxCapture&) = delete;
    BoxCapture& operator=(const BoxCapture&) = delete;

private:
    ProgramState m_State;
};
