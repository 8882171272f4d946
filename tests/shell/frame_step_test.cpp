// The scene manager's frame on a real display: the frame-rate text in its two
// forms and its work figure, and the DirectDraw recovery at the start of a
// frame.
#include <gtest/gtest.h>

#include "base/machine.h"

#include "system/input.h"
#include "shell/scene_manager.h"
#include "system/system_ini.h"
#include "system/timing.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/recovery.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "tests/gfx/font_support.h"
#include "tests/support/display_keeper.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"

namespace {

HRESULT EverySurfaceLost(IDirectDrawSurface7*) { return DDERR_SURFACELOST; }

// A screen whose step queues a heavy picture: many small half-transparent
// copies, in a colour new with every frame so that no frame repeats the one
// on screen, or (still) the same picture every frame over an opaque
// background. Their cost is in drawing them one by one, not in their pixels,
// which the device may fill after the present has begun.
class HeavyScene : public cScene {
public:
    explicit HeavyScene(DDSURFACEDATA* picture, bool still = false) : m_lpPicture(picture), m_bStill(still) {}
    void Run() override
    {
        if (!m_bStill) ++m_nFrame;
        if (m_bStill) DDFill(&Display.BackBuffer, 0xFF000000);
        const BLENDPAIR blend = {0x80000000u | (m_nFrame * 0x010305u & 0xFFFFFFu), D3DTOP_MODULATE};
        for (int copy = 0; copy < kCopies; ++copy)
            DDBltBlend(&Display.BackBuffer, copy % 80 * 8, copy / 80 % 60 * 8, 8, 8, m_lpPicture, 0, 0, 0, blend);
    }
    static constexpr int kCopies = 10000;

private:
    DDSURFACEDATA* m_lpPicture;
    bool m_bStill;
    DWORD m_nFrame = 0;
};

class FrameStepTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // The screens' surfaces and fonts a test makes go down with the
        // display, before the lists and the fonts' values are put back.
        m_State.Set(SurfaceTables.CharaExcSurfaces, DDSurfaceVector());
        m_State.Keep(SurfaceTables.CharaExcSurfacesParam);
        m_State.Set(SurfaceTables.Off_Scene, DDSurfaceVector());
        m_State.Keep(SurfaceTables.Off_SceneParam);
        m_State.OnRestore([] {
            DDReleaseSurfaceVector(SurfaceTables.CharaExcSurfaces);
            DDReleaseSurfaceVector(SurfaceTables.Off_Scene);
        });
        for (Font& font : SurfaceTables.Fonts) KeepFont(m_State, font);
        UseMachine(m_State, QuietMachine());
        // A frame polls the first player's input; the title's screen a frame
        // makes starts its palette animation.
        m_State.Keep(Inputs.Players);
        m_State.Keep(SceneManager.m_PaletteAnimation);
        m_State.Set(SceneManager.m_Pacing, cFramePacing{});
        m_State.Set(SceneManager.m_nFrameRate, 0);
        m_State.Set(SceneManager.m_nCurrentScene, SCENE_COUNT);  // no screen draws over what is checked
    }
    void TearDown() override
    {
        // The display goes down with its own answers about losses.
        m_State.Restore();
        FontTest::TearDown();
    }

    // Direct3D with a font, the frame-rate text off, and the title's screen
    // a heavy picture of many blended copies.
    void UpWithHeavyScene()
    {
        ASSERT_TRUE(UpWithText(1));
        MakeFont(SurfaceTables.Fonts[0], 9, 10, 0);
        ASSERT_TRUE(DDAddSurface(SurfaceTables.Off_Scene, SurfaceTables.Off_SceneParam, 8, 8, 0, 0, 0, 0));
        DDFill(&SurfaceTables.Off_Scene[0], 0xFF406080);
        m_State.Set(SystemIni.ShowFps, 0);
        m_State.Set(SceneManager.m_lpScenes[SCENE_TITLE], std::make_unique<HeavyScene>(&SurfaceTables.Off_Scene[0]));
        m_State.Set(SceneManager.m_nCurrentScene, SCENE_TITLE);
    }

    ProgramState m_State;
};

}  // namespace

TEST_F(FrameStepTest, FrameRateTextInEitherForm)
{
    ASSERT_TRUE(UpWithText(0));
    MakeFont(SurfaceTables.Fonts[0], 9, 10, 0);
    MakeFont(SurfaceTables.Fonts[1], 16, 16, 0);
    // "FPS 0( 0)": nine characters. ShowFps 2: small plain text from (549, 469);
    // any other value: the second font's text window from (495, 463).
    struct ROW {
        int nShowFps;
        bool bInkLeftOf549, bInkAbove469, bInkBelow469;
    };
    const ROW rows[] = {{0, false, false, false}, {2, false, false, true}, {1, true, true, true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nShowFps);
        ClearBackBuffer();
        m_State.Set(SystemIni.ShowFps, row.nShowFps);
        ASSERT_EQ(SceneManager.Frame(), 1);
        EXPECT_EQ(CountInk(&Display.BackBuffer, 495, 463, 54, 17) > 0, row.bInkLeftOf549);
        EXPECT_EQ(CountInk(&Display.BackBuffer, 549, 463, 91, 6) > 0, row.bInkAbove469);
        EXPECT_EQ(CountInk(&Display.BackBuffer, 549, 469, 91, 11) > 0, row.bInkBelow469);
        // Nothing else of the picture is touched.
        EXPECT_EQ(CountInk(&Display.BackBuffer, 0, 0, 640, 463), 0);
    }
}

TEST_F(FrameStepTest, DirectDrawFrameRestoresTheScreensSurfacesOrEndsTheGame)
{
    WriteNoiseBmp("chara.bmp", 16, 16, 3, 5, 1);
    ASSERT_TRUE(UpWithText(0));
    MakeFont(SurfaceTables.Fonts[0], 9, 10, 0);
    SurfaceTables.CharaExcSurfaces.emplace_back();
    SurfaceTables.CharaExcSurfacesParam.emplace_back();
    ASSERT_EQ(DDCreateSurfaceFromFile(&SurfaceTables.CharaExcSurfaces.back(), "chara.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0),
              0);
    ASSERT_TRUE(DDAddSurface(SurfaceTables.Off_Scene, SurfaceTables.Off_SceneParam, 16, 16, 0, 0, 0, 0));
    const std::vector<uint32_t> image = ReadPixels(&SurfaceTables.CharaExcSurfaces[0], 0, 0, 16, 16);

    // Nothing lost: nothing happens.
    DDFill(&SurfaceTables.CharaExcSurfaces[0], 0x123456);
    ASSERT_EQ(SceneManager.Frame(), 1);
    EXPECT_EQ(SurfaceTables.Off_Scene[0].bLost, 0);
    EXPECT_NE(ReadPixels(&SurfaceTables.CharaExcSurfaces[0], 0, 0, 16, 16), image);

    // Everything lost: the picture is reloaded, the blank surface flagged so
    // that its owner draws it again.
    OverrideMachine(m_State, &MACHINE::SurfaceState, EverySurfaceLost);
    ASSERT_EQ(SceneManager.Frame(), 1);
    EXPECT_EQ(ReadPixels(&SurfaceTables.CharaExcSurfaces[0], 0, 0, 16, 16), image);
    EXPECT_EQ(SurfaceTables.Off_Scene[0].bLost, 1);

    // A picture that cannot be loaded again ends the game.
    ASSERT_TRUE(DeleteFileA("chara.bmp"));
    EXPECT_EQ(SceneManager.Frame(), 0);
}

TEST_F(FrameStepTest, Direct3DFramePresents)
{
    ASSERT_TRUE(UpWithText(1));
    m_State.Set(SceneManager.m_nCurrentScene, SCENE_TITLE);
    for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(SceneManager.Frame(), 1);
    EXPECT_NE(SceneManager.GetScene(SCENE_TITLE), nullptr);
    SceneManager.DeleteAllScenes();
}

// The frame-rate text's work figure holds the drawing of what the frame's step
// queued, not only the queueing: a frame whose drawing is most of its time
// shows the bulk of that time as work (a third of it at least, for a margin
// on a busy machine; without the drawing it would be a few per cent).
TEST_F(FrameStepTest, Direct3DWorkFigureHoldsTheDrawingOfTheStep)
{
    ASSERT_NO_FATAL_FAILURE(UpWithHeavyScene());
    // The first present of the device: from the next frame on, draws wait in the queue.
    ASSERT_EQ(SceneManager.Frame(), 1);
    m_State.Set(SystemIni.ShowFps, 2);
    const DWORD start = Machine.Time();
    for (int frame = 0; frame < 16; ++frame) ASSERT_EQ(SceneManager.Frame(), 1);
    const DWORD perFrame = (Machine.Time() - start) / 16;
    ASSERT_GE(perFrame, 20u) << "the picture is too light to measure";
    EXPECT_GE(SceneManager.m_Pacing.FpsAverage() * 3, perFrame);
}

// A still picture with the frame-rate text on: the screen shows what the step
// queued already, but the text after it may change with any frame (its
// average every 16 frames), and a frame whose text changed is drawn whole.
// That drawing is the step's, inside its work figure, not in the present
// after the figure was read: the average is not the near nothing of frames
// left undrawn (0 or 1 ms). The drawing is measured a moment before the
// figure, not beside it, and a busy moment in between can make the two
// differ by more than the margin above: an eighth of it at least (on eight
// cores running ten test programs, a figure of 35 ms against 110 ms once).
TEST_F(FrameStepTest, Direct3DWorkFigureHoldsTheDrawingOfAStillFrameWhoseTextChanges)
{
    ASSERT_NO_FATAL_FAILURE(UpWithHeavyScene());
    ASSERT_EQ(SceneManager.Frame(), 1);
    // What drawing the picture takes: the lighter of two runs of eight
    // frames, so that a moment of a busy machine in one of them is not taken
    // for drawing.
    DWORD drawing = 0;
    for (int run = 0; run < 2; ++run) {
        const DWORD start = Machine.Time();
        for (int frame = 0; frame < 8; ++frame) ASSERT_EQ(SceneManager.Frame(), 1);
        const DWORD perFrame = (Machine.Time() - start) / 8;
        if (run == 0 || perFrame < drawing) drawing = perFrame;
    }
    ASSERT_GE(drawing, 20u) << "the picture is too light to measure";

    SceneManager.m_lpScenes[SCENE_TITLE] = std::make_unique<HeavyScene>(&SurfaceTables.Off_Scene[0], true);
    m_State.Set(SystemIni.ShowFps, 2);
    for (int frame = 0; frame < 3 * 16; ++frame) ASSERT_EQ(SceneManager.Frame(), 1);
    EXPECT_GE(SceneManager.m_Pacing.FpsAverage() * 8, drawing);
}
