/*
 * Runs the game thread's frames. Frame waits for its turn, restores lost DirectDraw surfaces,
 * polls player 1, ensures the current screen exists and steps it, then draws the queued work and
 * measures it. It can also draw the frame-rate text before presenting. PrepareScene deletes every
 * other screen before it creates the current one, so after it only the current screen's object can
 * exist. Present sends a restore request to the window thread when presenting fails.
 */
#include "shell/scene_manager.h"

#include <new>

#include "base/checked.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "base/log.h"
#include "system/main_window_handle.h"
#include "system/message_box.h"
#include "system/system_ini.h"
#include "system/thread.h"
#include "system/timing.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "gfx/bitmap_copy.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/frame_present.h"
#include "gfx/recovery.h"
#include "gfx/surface_tables.h"

cSceneManager SceneManager;

namespace {

void DrawFps(int fps)
{
    // ShowFps 2 draws with font 0 at (549, 469). Any other non-zero value draws with font 1 at
    // (495, 463).
    if (SystemIni.ShowFps == 2)
        SurfaceTables.Fonts[0].DrawTextF(&Display.BackBuffer, 549, 469, "FPS%2d(%2d)", fps,
                                         SceneManager.m_Pacing.FpsAverage());
    else
        SurfaceTables.Fonts[1].DrawTextWindowF(&Display.BackBuffer, 495, 463, 0, 0, "FPS%2d(%2d)", fps,
                                               SceneManager.m_Pacing.FpsAverage());
}

template <class Container>
bool RestoreAll(Container& surfaces)
{
    // Restoring stops at the first failure; the surfaces after it stay lost and Frame returns 0.
    for (DDSURFACEDATA& record : surfaces)
        if (!cSceneManager::RestoreOneSurface(&record)) return false;
    return true;
}

void DeleteScene(cSceneManager& manager, int id) { manager.m_lpScenes[id].reset(); }

// A stage that runs faster than the display's refresh must not wait for it.
bool FastStagePlays(const cSceneManager& manager)
{
    // The stage screen exists only while it is current. A stage at 120 frames a second presents
    // unsynced; 60 or less stays synced.
    return manager.GetScene(SCENE_STAGE) && GameData.StageData.m_nFrameRate > 60;
}

}  // namespace

void WaitNextFrame()
{
    // The frame hold is passed before pacing, so the window thread can stop frames before the wait
    // for the next one.
    Threads.FrameHold.Pass();
    DDPaceFrameStart(static_cast<unsigned>(SceneManager.m_nFrameRate), SceneManager.m_Pacing);
}

cScene* cSceneManager::GetScene(int id) const { return id >= 0 && id < SCENE_COUNT ? m_lpScenes[id].get() : nullptr; }

void cSceneManager::DeleteAllScenes()
{
    static const int order[] = {SCENE_TITLE,     SCENE_WORLDMAP, SCENE_WORLDMAP_MENU,
                                SCENE_CHALLENGE, SCENE_OPTION,   SCENE_STAGE};
    for (int id : order) DeleteScene(*this, id);
}

void cSceneManager::PrepareScene(int id)
{
    static const int order[] = {SCENE_TITLE,     SCENE_WORLDMAP_MENU, SCENE_WORLDMAP,
                                SCENE_CHALLENGE, SCENE_STAGE,         SCENE_OPTION};
    for (int other : order)
        if (other != id) DeleteScene(*this, other);
    // An out-of-range id, or a screen that already exists, creates nothing. A screen that stays
    // current therefore keeps its object and its state from frame to frame.
    if (id < 0 || id >= SCENE_COUNT || m_lpScenes[id]) return;
    try {
        // With no create entry, or a null result, the slot stays empty and Frame steps no screen.
        if (m_Links.lpCreate) m_lpScenes[id] = m_Links.lpCreate(id);
    } catch (const std::bad_alloc&) {
        OutOfMemoryExit();
        return;
    }
}

int cSceneManager::Frame()
{
    WaitNextFrame();
    m_Pacing.StartStopwatch();
    // Surfaces are restored before input and the step, so the screen draws onto restored surfaces.
    // An unrestorable surface ends the frame before any step.
    if (!RestoreSurfaces()) return 0;
    UpdateInput(Inputs.Players);
    PrepareScene(m_nCurrentScene);
    if (cScene* scene = GetScene(m_nCurrentScene)) scene->Run();
    // The work time holds the drawing of what the step queued.
    DDDrawFrameStep();
    // The frame rate and the work time are measured after the queued drawing, so the work time
    // includes that drawing.
    const int fps = m_Pacing.CountFps(1);
    const unsigned work = m_Pacing.ReadStopwatch(1);
    // The stage screen receives the frame rate every frame it exists, whether or not the text is
    // shown.
    if (cScene* stage = GetScene(SCENE_STAGE)) stage->TakeFps(fps);
    if (SystemIni.ShowFps) {
        // The work time feeds the average only while the text is shown.
        m_Pacing.RecordWorkTime(work);
        DrawFps(fps);
    }
    Present();
    return 1;
}

void cSceneManager::Present()
{
    PRESENTMODE mode;
    mode.bUnsynced = FastStagePlays(*this);
    mode.bBlit = m_bBltPresent != 0;
    // A lost device is restored by the window thread before this thread goes on.
    if (!DDPresent(static_cast<unsigned>(m_nFrameRate), m_Pacing, mode)) SendGameRequest(WM_GAME_RESTORE, 0, 0);
}

bool cSceneManager::RestoreOneSurface(DDSURFACEDATA* record) { return DDRestoreLostSurface(record, DDLOST_OWNED); }

int cSceneManager::RestoreSurfaces()
{
    // Only a DirectDraw primary surface reports a loss: nothing to do under
    // Direct3D, whose device the window thread restores, nor without a display.
    if (!DDSurfaceLost(&Display.PrimarySD)) return 1;
    // The display's own surfaces come back first, then each table in turn, and the whole pass
    // stops at the first table that fails.
    DDRestore();
    if (!RestoreAll(SurfaceTables.CharaExcSurfaces) || !RestoreAll(SurfaceTables.EffectSurfaces) ||
        !RestoreAll(SurfaceTables.SwordSurfaces) || !RestoreAll(SurfaceTables.PictureSurfaces) ||
        !RestoreAll(SurfaceTables.Off_Scene) || !RestoreAll(SurfaceTables.Off_Msg))
        return 0;
    for (int i = 0; i < FONT_COUNT; ++i) {
        if (!DDSurfaceLost(&SurfaceTables.SpareSurface[i])) continue;
        SurfaceTables.SpareSurface[i].lpDD->lpSurface->Restore();
        // A spare surface that was lost is restored, then its number picture is redrawn from the
        // matching font.
        MakeNumberSurface(&SurfaceTables.SpareSurface[i], &SurfaceTables.Fonts[i]);
    }
    // Reached only after every restore has succeeded; the trace records Off_Msg[0]'s lost flag.
    if (!SurfaceTables.Off_Msg.empty())
        TraceLogF("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d",
                  CheckedListAt(SurfaceTables.Off_Msg, 0).bLost);
    return 1;
}

void cSceneManager::UpdateInput(std::vector<cInput>& inputs)
{
    // Only player 1 is polled. The configured-key path is used while the key configuration is in
    // use.
    cInput& player = CheckedAt(inputs, 0);
    if (Inputs.KeyConfig.bInUse)
        player.PollConfigured(Inputs.KeyConfig, 1, 60);
    else
        player.Poll(Inputs.KeyConfig, 0, 3, 60);
}
