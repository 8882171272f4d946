/*
 * Drives the 8-bit palette and the Direct3D colour cycle. LoadHbtPalette reads a colour set's
 * blend table and the palette image into Display.Palette, arranges entries 16..207, copies the
 * result into ShownPalette and hands entries 0..254 to the DirectDraw palette. CyclePalette either
 * advances nine ping-pong values into CycleColors under Direct3D, or, every sixth call in 8-bit
 * DirectDraw, rotates the band 208..239 of ShownPalette in place. StepPingPong is the step both
 * the cycle and its callers share.
 */
#include "shell/palette_animation.h"

#include <algorithm>
#include <string>

#include "base/format.h"
#include "base/log.h"
#include "system/message_box.h"
#include "gfx/blend_table.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/palette.h"
#include "gfx/palette_table.h"
#include "shell/scene_manager.h"

namespace {

// The palette image of the first fixed surface.
constexpr const char* kPaletteImage = "bmp\\plt\\Palette.bmp";

// The colour groups that the colour sets arrange.
constexpr int kGroupFirst = 16, kGroupLast = 207, kGroupSize = 16, kGroupCount = 12;
// The rotating band of the 8-bit cycle: eight groups of four.
constexpr int kBandFirst = 208, kBandGroups = 8, kBandGroupSize = 4;
// The band moves once every six calls to CyclePalette, not once per frame.
constexpr int kCallsPerRotation = 6;

// Palette work applies only when DirectDraw is up without Direct3D, at 8 bits per pixel.
bool PaletteMode() { return !Display.lpDTCon && Display.lpDDCon && Display.nBpp == 8; }

DWORD Argb(int r, int g, int b)
{
    // Packs an opaque 0xAARRGGBB colour with the alpha set to FF.
    return 0xFF000000u | static_cast<DWORD>(r) << 16 | static_cast<DWORD>(g) << 8 | static_cast<DWORD>(b);
}

// The colour of entry n (1..9) for value v, and its blend mode.
CYCLECOLOR CycleColorOf(int n, int v)
{
    // For example, entry 7 with v = 200 gives red 200, green 0 and blue 50.
    switch (n) {
    case 1: return {Argb(v, v, v), 7};
    case 2: return {Argb(v, v, v), 10};
    case 3: return {Argb(v, 0, 0), 7};
    case 4: return {Argb(0, v, 0), 7};
    case 5: return {Argb(0, 0, v), 7};
    case 6: return {Argb(v, v, 0), 7};
    case 7: return {Argb(v, 0, v >> 2), 7};
    case 8: return {Argb(v >> 2, 0, v), 7};
    default: {
        static const int kSelected[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
        // Entry 9's hue comes from CycleSelector, which CyclePalette advances each time that
        // entry's value turns at the minimum.
        const int* on = kSelected[SceneManager.m_PaletteAnimation.CycleSelector & 3];
        return {Argb(on[0] * v, on[1] * v, on[2] * v), 7};
    }
    }
}

}  // namespace

int StepPingPong(int* value, int* direction, int step, int minimum, int maximum)
{
    // Rising: value 250 with step 10 and maximum 255 gives 260, which is not below 255, so the
    // value stays 250 and only the direction flips.
    if (*direction == 0) {
        const int next = *value + step;
        if (next < maximum)
            *value = next;
        else
            *direction = 1;
        return 0;
    }
    // Falling: value 5 with step 10 and minimum 0 gives -5, so the value stays 5, the direction
    // becomes rising and the call returns 1.
    const int next = *value - step;
    if (next > minimum) {
        *value = next;
        return 0;
    }
    *direction = 0;
    return 1;
}

int LoadHbtPalette(int number)
{
    // Other modes report success, so callers go on without a palette.
    if (!PaletteMode()) return 1;
    // Only these sets exist; a larger number would copy groups from past the
    // end of the palette.
    if (number < 0 || number > kLastHbtPalette) {
        ReportLog("パレット番号 %d は範囲外です (0～%d)", number, kLastHbtPalette);
        return 0;
    }
    // For example, set 7 reads "bmp\hbt\hbt07.dat".
    const std::string name = FormatText("bmp\\hbt\\hbt%02d.dat", number);
    if (!DDLoadBlendTable(Display.BlendTable, name.c_str())) {
        ErrorBoxF("%s の読み込みに失敗！", name.c_str());
        return 0;
    }
    if (!DDLoadPaletteFromFile(Display.Palette, kPaletteImage, Display.bWindowMode)) {
        TraceLog("DDLoadPaletteFromFile失敗");
        return 0;
    }
    if (number < kGroupCount) {
        // Sets 0..11 rotate entries 16..207 by number × 16 entries: set 3 rotates by 48.
        DDRotatePalette(Display.Palette, kGroupFirst, kGroupLast, number * kGroupSize, 1, Display.Palette);
    } else {
        // Sets 12..23 take one 16-entry group and repeat it in all twelve slots. Set 12 starts at
        // entry 16, the first group; set 23 starts at entry 192, the last group.
        const int from = (number - (kGroupCount - 1)) * kGroupSize;
        for (int group = 0; group < kGroupCount; ++group)
            std::copy(Display.Palette + from, Display.Palette + from + kGroupSize,
                      Display.Palette + kGroupFirst + group * kGroupSize);
    }
    // ShownPalette is written only after every load has succeeded, so a failure leaves what is
    // shown untouched.
    std::copy(Display.Palette, Display.Palette + 256, Display.ShownPalette);
    // The last entry stays as the display has it.
    if (Display.lpDDPalette) Display.lpDDPalette->SetEntries(0, 0, 255, Display.ShownPalette);
    return 1;
}

void CyclePalette()
{
    PALETTEANIMATION& animation = SceneManager.m_PaletteAnimation;
    if (Display.lpDTCon) {
        const int step = animation.Settings.nColorCycleStep;
        for (int i = 0; i < 9; ++i) {
            // Each colour is built from the value before that value steps, so CycleColors trails
            // CycleValue by one step.
            animation.CycleColors[i + 1] = CycleColorOf(i + 1, animation.CycleValue[i]);
            const int turned = StepPingPong(&animation.CycleValue[i], &animation.CycleDirection[i], step, 0, 255);
            if (i == 8 && turned) animation.CycleSelector = (animation.CycleSelector + 1) % 4;
        }
        return;
    }
    // The rotation needs both the setting and 8-bit DirectDraw. A call that does neither does not
    // count toward the six.
    if (!animation.Settings.bPaletteRotation || !PaletteMode()) return;
    if (++animation.RotationCalls < kCallsPerRotation) return;
    animation.RotationCalls = 0;
    for (int group = 0; group < kBandGroups; ++group) {
        // The groups are 208..211, 212..215, and so on up to 236..239. Each one rotates by one
        // entry inside itself.
        const int first = kBandFirst + group * kBandGroupSize;
        DDRotatePalette(Display.ShownPalette, first, first + kBandGroupSize - 1, 1, 1, Display.ShownPalette);
    }
    if (Display.lpDDPalette)
        Display.lpDDPalette->SetEntries(0, kBandFirst, kBandGroups * kBandGroupSize, Display.ShownPalette + kBandFirst);
}
