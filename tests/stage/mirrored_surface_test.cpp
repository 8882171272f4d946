// The sheet a mirrored character or shot is drawn from.
#include "stage/draw/mirrored_surface.h"

#include <gtest/gtest.h>

#include "gfx/display.h"
#include "tests/support/program_state.h"

TEST(MirroredSurface, TheCopy18EntriesOnIsUsedWhereItExists)
{
    // Forty entries, so the copy at SURFACE_SHOT_MIRROR + 18 = 39 fits.
    DDSURFACEDATA table[40];
    ProgramState state;
    state.Set(Display.lpSurfaceArray, table);
    state.Keep(Display.bDirect3D);
    struct Case {
        bool sheet, copy;
        int mirrored, d3d, want;
    };
    // Under Direct3D the base entry (21) is chosen. Otherwise, when mirrored, the copy is chosen
    // only if it exists. If the base sheet is empty, index 39 is chosen even when the copy is
    // missing.
    const Case cases[] = {
        {true, true, 1, 0, 39},   {true, false, 1, 0, 21}, {true, true, 0, 0, 21},  {false, true, 0, 0, 39},
        {false, false, 0, 0, 39}, {true, true, 1, 1, 21},  {false, true, 0, 1, 21},
    };
    for (const Case& c : cases) {
        table[SURFACE_SHOT_MIRROR].lpDD.reset(c.sheet ? new DDRAWSURFACEDATA{} : nullptr);
        table[SURFACE_SHOT_MIRROR + 18].lpDD.reset(c.copy ? new DDRAWSURFACEDATA{} : nullptr);
        Display.bDirect3D = c.d3d;
        EXPECT_EQ(MirroredSurfaceIndex(SURFACE_SHOT_MIRROR, c.mirrored), c.want)
            << c.sheet << c.copy << c.mirrored << c.d3d;
    }
}
