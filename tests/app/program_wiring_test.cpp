// The program's wiring, run from nothing as WinMain runs it: afterwards no
// seam, link, hook or host that the layers below call is empty, and the
// stage's host answers with the program's own key histories, painter and
// boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_services.h"
#include "app/program_wiring.h"
#include "shell/scene.h"
#include "system/input.h"
#include "system/message_box.h"
#include "system/midi_stream.h"
#include "system/sound.h"
#include "system/timing.h"
#include "files/file_error_box.h"
#include "files/game_progress.h"
#include "gfx/d3d_backend.h"
#include "gfx/recovery.h"
#include "stage/objects/message.h"
#include "stage/objects/picture.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/stage_scene.h"
#include "tests/support/box_capture.h"
#include "tests/support/program_state.h"

namespace {

// Each table below names every entry of its seam: a seam that grows an entry
// fails to compile here until the entry has its row.
static_assert(sizeof(SCENELINKS) == 1 * sizeof(void*), "a new entry of SceneLinks needs its row");
static_assert(sizeof(MIDISTREAMAPI) == 10 * sizeof(void*), "a new MIDI call needs its row");
static_assert(sizeof(DISPLAYLOSSQUERY) == 2 * sizeof(void*), "a new display query needs its row");
static_assert(sizeof(MESSAGEGFX) == 6 * sizeof(void*), "a new message graphics entry needs its row");
static_assert(sizeof(PICTUREGFX) == 2 * sizeof(void*), "a new picture graphics entry needs its row");

struct Entry {
    const char* lpName;
    bool bSet;
};

template <class F>
Entry Row(const char* name, F* pointer)
{
    return {name, pointer != nullptr};
}

void ExpectAllSet(const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) EXPECT_TRUE(e.bSet) << e.lpName << " is left empty";
}

// Every seam the wiring fills, emptied for the test and put back after it.
class ProgramWiring : public ::testing::Test {
protected:
    ProgramWiring()
    {
        m_State.Set(lpTimeSource, nullptr);
        m_State.Set(lpReadKey, nullptr);
        m_State.Set(lpReadJoystick, nullptr);
        m_State.Set(lpDirectSoundCreate, nullptr);
        m_State.Set(lpMidiStreamApi, nullptr);
        m_State.Set(SceneLinks, SCENELINKS{});
        m_State.Set(lpFullScreenMesBox, nullptr);
        m_State.Set(lpFileErrorBox, nullptr);
        m_State.OnRestore([host = ProgramStageHost()] { SetProgramStageHost(host); });
        SetProgramStageHost(nullptr);
    }
    ProgramState m_State;
};

TEST_F(ProgramWiring, LeavesNoSeamLinkOrHostEmpty)
{
    ASSERT_EQ(ProgramStageHost(), nullptr);
    WireProgram();

    ExpectAllSet({
        // The machine's services behind the system layer.
        Row("lpTimeSource", lpTimeSource),
        Row("lpReadKey", lpReadKey),
        Row("lpReadJoystick", lpReadJoystick),
        Row("lpDirectSoundCreate", lpDirectSoundCreate),
        Row("lpMidiStreamApi", lpMidiStreamApi),
    });
    ASSERT_NE(lpMidiStreamApi, nullptr);
    ExpectAllSet({
        Row("lpMidiStreamApi->Open", lpMidiStreamApi->Open),
        Row("lpMidiStreamApi->Property", lpMidiStreamApi->Property),
        Row("lpMidiStreamApi->Out", lpMidiStreamApi->Out),
        Row("lpMidiStreamApi->Restart", lpMidiStreamApi->Restart),
        Row("lpMidiStreamApi->Stop", lpMidiStreamApi->Stop),
        Row("lpMidiStreamApi->Pause", lpMidiStreamApi->Pause),
        Row("lpMidiStreamApi->Close", lpMidiStreamApi->Close),
        Row("lpMidiStreamApi->Reset", lpMidiStreamApi->Reset),
        Row("lpMidiStreamApi->PrepareHeader", lpMidiStreamApi->PrepareHeader),
        Row("lpMidiStreamApi->UnprepareHeader", lpMidiStreamApi->UnprepareHeader),
        // What the layers below call upward.
        Row("SceneLinks.lpCreate", SceneLinks.lpCreate),
        Row("lpFullScreenMesBox", lpFullScreenMesBox),
        Row("lpFileErrorBox", lpFileErrorBox),
        Row("the stage's host", ProgramStageHost()),
        // The answers the graphics library and the data files hold from the
        // start.
        Row("lpDDIVersionSource", lpDDIVersionSource),
        Row("DisplayLossQuery.lpDeviceState", DisplayLossQuery.lpDeviceState),
        Row("DisplayLossQuery.lpSurfaceState", DisplayLossQuery.lpSurfaceState),
        Row("lpGetSaveTime", lpGetSaveTime),
    });
    EXPECT_EQ(ProgramStageHost(), &ShellStageHost());
}

// The host's answers that a host can give and still leave the stage without
// what it needs: the players' key histories, the painter, the boxes, and
// the world's picture and message graphics that loading the images points
// at the graphics library.
TEST_F(ProgramWiring, TheStageHostAnswersWithTheProgramsOwn)
{
    WireProgram();
    ASSERT_NE(ProgramStageHost(), nullptr);
    cStageHost& host = *ProgramStageHost();

    EXPECT_EQ(host.KeyInput(0), &Inputs[0]) << "player 1's key history";
    EXPECT_NE(host.Painter(), nullptr) << "the painter of the play screen";

    BoxCapture boxes;
    host.ErrorBox("a failure");
    host.DataErrorBox("a data mistake", 0);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"エラー|a failure", "エラー|a data mistake"}));

    cStageScene scene;
    host.LoadImages(scene, 0);
    ExpectAllSet({
        Row("m_PictureGfx.lpLoad", scene.m_PictureGfx.lpLoad),
        Row("m_PictureGfx.lpRemove", scene.m_PictureGfx.lpRemove),
        Row("m_MessageGfx.lpPitchExtent", scene.m_MessageGfx.lpPitchExtent),
        Row("m_MessageGfx.lpLineWidth", scene.m_MessageGfx.lpLineWidth),
        Row("m_MessageGfx.lpLineHeight", scene.m_MessageGfx.lpLineHeight),
        Row("m_MessageGfx.lpCreateSurface", scene.m_MessageGfx.lpCreateSurface),
        Row("m_MessageGfx.lpReleaseSurface", scene.m_MessageGfx.lpReleaseSurface),
        Row("m_MessageGfx.lpRender", scene.m_MessageGfx.lpRender),
    });
}

} // namespace
