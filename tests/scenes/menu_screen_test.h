#pragma once
// The fixture of the menu screens' tests: a Direct3D display in the test
// window, the data version as start-up sets it, and player 1's input with the
// menus' key repeat; the display goes down afterwards, and the program state
// the test changed (m_State) comes back.
#include "system/input.h"
#include "shell/scene.h"
#include "shell/window_requests.h"
#include "gfx/display.h"
#include "records/data_record.h"
#include "tests/gfx/gfx_support.h"
#include "tests/support/program_state.h"

class MenuScreenTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_TRUE(Up(1));
        m_State.Set(RecordContext.nDataVersion, DATA_VERSION);
        m_State.Keep(Inputs).assign(1, cInput());
        Inputs[0].SetRepeat(18, 6);
        // The stand-in window threads of the tests answer requests here.
        m_State.Keep(WindowReplies.bNameEntryDone);
        m_State.Keep(WindowReplies.bDialogDone);
        m_State.Keep(WindowReplies.bDialogLoaded);
        m_State.Keep(WindowReplies.bDialogRefused);
    }
    void TearDown() override
    {
        DDUnInit();
        DisplayTest::TearDown();
    }
    // One frame with the direction and button words held, then one with
    // everything released.
    void Press(cScene& screen, int direction, int buttons)
    {
        Hold(direction, buttons);
        screen.Run();
        Hold(0, 0);
        screen.Run();
    }
    // Player 1's direction and button words from now on.
    void Hold(int direction, int buttons)
    {
        m_State.Set(Inputs[0].m_wDirection, static_cast<int16_t>(direction));
        m_State.Set(Inputs[0].m_wButtons, static_cast<int16_t>(buttons));
    }

    ProgramState m_State;
};
