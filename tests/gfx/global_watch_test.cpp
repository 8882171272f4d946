// The descriptions of the Windows layers' globals for their watch
// (tests/support/global_watch.h) name every member of each type whose
// members are all public (the others, the main window, the frame hold, a
// font and a thread, whose start is held by a lock of its own, give only
// what they show).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/desktop_parts.h"
#include "tests/support/fingerprint.h"

TEST(GlobalWatch, EachDescriptionOfTheWindowsLayersNamesEveryMember)
{
    const DSSOUND sound;
    const DSSOUNDDEF soundDef;
    const cInput input;
    const cMemDC dc;
    struct CASE {
        const char* name;
        std::string gaps;
    } cases[] = {
        {"SYSTEMINI", LayoutGaps(SystemIni)},
        {"WINDOWREGISTRY", LayoutGaps(WindowRegistry)},
        {"SOUNDEFFECTS", LayoutGaps(SoundEffects)},
        {"DIRECTSOUNDSTATE", LayoutGaps(SoundEffects.Device)},
        {"DSSOUNDDEF", LayoutGaps(soundDef)},
        {"DSSOUND", LayoutGaps(sound)},
        {"INPUTS", LayoutGaps(Inputs)},
        {"cInput", LayoutGaps(input)},
        {"cInputRuns", LayoutGaps(static_cast<const cInputRuns&>(input))},
        {"DISPLAY", LayoutGaps(Display)},
        {"DRAWBATCHES", LayoutGaps(Display.Batches)},
        {"RECTBATCH", LayoutGaps(Display.Batches.RectBatch)},
        {"SPRITEBATCH", LayoutGaps(Display.Batches.SpriteBatch)},
        {"DDSURFACEDATA", LayoutGaps(Display.BackBuffer)},
        {"SURFACETABLES", LayoutGaps(SurfaceTables)},
        {"cSceneManager", LayoutGaps(SceneManager)},
        {"cWindow", LayoutGaps(static_cast<const cWindow&>(MainWindow))},
        {"cMemDC", LayoutGaps(dc)},
        {"GAMETHREADS", LayoutGaps(Threads)},
        {"cBgm", LayoutGaps(Bgm)},
        {"cVox", LayoutGaps(Bgm.m_Vox)},
        {"cMidiPlayer", LayoutGaps(Bgm.m_MidiPlayer)},
    };
    for (const CASE& c : cases) EXPECT_EQ(c.gaps, "") << c.name;
}
