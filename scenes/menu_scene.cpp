/*
 * Helpers the menu screens call from their state handlers: player 1's input is set up at the top
 * of each frame, tune requests are filtered through the manager's record of the last one, palette
 * fades step by the manager's fade step, and the manager is handed over to the next scene. The
 * screen surface table is one shared list, so each screen builds its surface there and frees
 * whatever the previous screen left.
 */
#include "scenes/menu_scene.h"

#include <windows.h>

#include <string>

#include "base/checked.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "system/main_window_handle.h"
#include "shell/scene_manager.h"
#include "files/game_data.h"
#include "files/system_data.h"
#include "gfx/display.h"
#include "gfx/fade.h"
#include "gfx/fill.h"
#include "gfx/palette_table.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "scenes/menu_cursor.h"

cInput& PrepareMenuInput(bool rankingButtons)
{
    cInput& input = CheckedAt(Inputs.Players, 0);
    input.ApplyRepeat();
    input.Trigger(MENU_CONFIRM | MENU_CANCEL);
    if (rankingButtons) input.Trigger(MENU_RANKING_SWITCH | MENU_RANKING_GENRE, input.m_bExtraTriggerLatch);
    return input;
}

void RequestMenuBgm(int slot)
{
    const int tune = CheckedAt(GameData.SystemData.m_MenuBgm, slot);
    // Tune 0 never counts as already playing; if slot 1 holds tune 7 and is asked for twice in a
    // row, only the first request is sent.
    if (tune != 0 && tune == SceneManager.m_nLastMenuBgm) return;
    SceneManager.m_nLastMenuBgm = tune;
    SendGameRequest(WM_GAME_BGM, static_cast<WPARAM>(slot), 0);
}

bool MenuFadeIn()
{
    return DDFadeIn(Display.ShownPalette, 0, 255, 0, 0, 0, SceneManager.m_nFadeStep, Display.Palette, false);
}

bool MenuFadeOut()
{
    return DDFadeOut(Display.ShownPalette, 0, 255, 0, 0, 0, SceneManager.m_nFadeStep, Display.Palette, false);
}

void FinishMenuFadeOut(int ownId, cMenuCursor& cursor)
{
    DDFillPal(&Display.BackBuffer, MENU_EMPTY_COLOUR);
    cursor.Reset();
    // The leaving screen's id is stored before the switch, so it is still there once the next
    // screen is current.
    SceneManager.m_nPreviousScene = ownId;
    SceneManager.m_nCurrentScene = SceneManager.m_nNextScene;
}

bool IsPaletteDisplay() { return !Display.bDirect3D && Display.nBpp == 8; }

void ReleaseScreenSurfaces()
{
    DDReleaseSurfaceVector(SurfaceTables.Off_Scene);
    SurfaceTables.Off_Scene.clear();
    SurfaceTables.Off_SceneParam.clear();
}

DDSURFACEDATA* NewScreenSurface(int width, int height, int colorKey)
{
    ReleaseScreenSurfaces();
    if (!DDAddSurface(SurfaceTables.Off_Scene, SurfaceTables.Off_SceneParam, width, height, colorKey, 0,
                      DTMEMORYTYPE_VIDEO_RT, 0))
        return nullptr;
    // The pointer points into the vector, so it stays valid only until the next release or
    // replacement.
    return &SurfaceTables.Off_Scene.back();
}

void DrawMenuTexts(int x, int y, int firstText, int count, int cursor)
{
    if (count <= 0) return;
    const std::string text = GameData.SystemData.MenuWindowText(firstText, count, cursor);
    // The width counts 16-pixel columns: a text width of 10 plus a cursor column gives 176 pixels,
    // and three texts give 48 pixels of height.
    SurfaceTables.Fonts[1].DrawTextWindow(&Display.BackBuffer, x, y,
                                          (GameData.SystemData.MenuTextWidth(firstText, count) + (cursor ? 1 : 0)) * 16,
                                          count * 16, text.c_str(), 0);
}
