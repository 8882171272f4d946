// The program's wiring, run from nothing as WinMain runs it: afterwards no
// seam, link, hook or host that the layers below call is empty, and the
// stage's host answers with the program's own key histories, painter and
// boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_services.h"
#include "app/program_wiring.h"
#include "shell/scene_base.h"
#include "shell/scene_manager.h"
#include "base/machine.h"
#include "system/input.h"
#include "files/game_data.h"
#include "stage/objects/message.h"
#include "stage/objects/picture.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/stage_scene.h"
#include "tests/support/box_capture.h"
#include "tests/support/display_keeper.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"

namespace {

// Each table below names every entry of its seam: a seam that grows an entry
// fails to compile here until the entry has its row.
static_assert(sizeof(SCENELINKS) == 1 * sizeof(void*), "a new entry of the screens' links needs its row");
static_assert(sizeof(MACHINE) == 25 * sizeof(void*), "a new service of the machine needs its row");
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

// Every seam the wiring fills, emptied for the test and put back after it;
// what a stage screen's making and its images' loading write (the database's
// reversed effect lists, the fonts' descriptors), kept.
class ProgramWiring : public ::testing::Test {
protected:
    ProgramWiring()
    {
        m_State.Set(Machine, MACHINE{});
        m_State.Set(SceneManager.m_Links, SCENELINKS{});
        m_State.Keep(GameData.DataBase);
        KeepSurfaceTables(m_State);
    }
    ProgramState m_State;
};

TEST_F(ProgramWiring, LeavesNoSeamLinkOrHostEmpty)
{
    WireProgram();

    ExpectAllSet({
        // The machine.
        Row("Machine.LocalTime", Machine.LocalTime),
        Row("Machine.FileErrorBox", Machine.FileErrorBox),
        Row("Machine.RequestClose", Machine.RequestClose),
        Row("Machine.LeaveProcess", Machine.LeaveProcess),
        Row("Machine.StartThread", Machine.StartThread),
        Row("Machine.Time", Machine.Time),
        Row("Machine.ReadKey", Machine.ReadKey),
        Row("Machine.ReadJoystick", Machine.ReadJoystick),
        Row("Machine.CreateSoundDevice", Machine.CreateSoundDevice),
        Row("Machine.Midi.Open", Machine.Midi.Open),
        Row("Machine.Midi.Property", Machine.Midi.Property),
        Row("Machine.Midi.Out", Machine.Midi.Out),
        Row("Machine.Midi.Restart", Machine.Midi.Restart),
        Row("Machine.Midi.Stop", Machine.Midi.Stop),
        Row("Machine.Midi.Pause", Machine.Midi.Pause),
        Row("Machine.Midi.Close", Machine.Midi.Close),
        Row("Machine.Midi.Reset", Machine.Midi.Reset),
        Row("Machine.Midi.PrepareHeader", Machine.Midi.PrepareHeader),
        Row("Machine.Midi.UnprepareHeader", Machine.Midi.UnprepareHeader),
        Row("Machine.ShowBox", Machine.ShowBox),
        Row("Machine.DriverVersion", Machine.DriverVersion),
        Row("Machine.TextureCaps", Machine.TextureCaps),
        Row("Machine.DeviceState", Machine.DeviceState),
        Row("Machine.SurfaceState", Machine.SurfaceState),
        Row("Machine.CreateSystemSurface", Machine.CreateSystemSurface),
        // What the layers below call upward.
        Row("SceneManager.m_Links.lpCreate", SceneManager.m_Links.lpCreate),
    });
    // The stage-play screen is made with the shell's stage host.
    std::unique_ptr<cScene> made = SceneManager.m_Links.lpCreate(SCENE_STAGE);
    const auto* stage = dynamic_cast<cStageScene*>(made.get());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(&stage->Host(), &ShellStageHost());
}

// The host's answers that a host can give and still leave the stage without
// what it needs: the players' key histories, the painter, the boxes, and
// the world's picture and message graphics that loading the images points
// at the graphics library.
TEST_F(ProgramWiring, TheStageHostAnswersWithTheProgramsOwn)
{
    WireProgram();
    cStageHost& host = ShellStageHost();

    EXPECT_EQ(host.KeyInput(0), &Inputs.Players[0]) << "player 1's key history";
    EXPECT_NE(host.Painter(), nullptr) << "the painter of the play screen";

    BoxCapture boxes;
    host.ErrorBox("a failure");
    host.DataErrorBox("a data mistake", 0);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"エラー|a failure", "エラー|a data mistake"}));

    cStageScene scene{GameData, host};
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

}  // namespace
