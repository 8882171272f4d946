/*
 * Runs the options screen through three states: fade-in, the menu and fade-out. Init lists the
 * items the system data marks visible and draws the whole page once onto a 640x480 screen surface.
 * Each frame copies that page to the back buffer and draws the cursor over it. Inside the menu,
 * sub-state 0 resets the cursor, 1 (Choose) picks a row and 2 (Edit) steps one integer option
 * through m_lpEditValue between m_nMin and m_nMax. The page is redrawn only when a value changes,
 * the name is entered or the surface was lost.
 */
#include "scenes/option_scene.h"

#include <windows.h>

#include <algorithm>

#include "base/checked.h"
#include "base/close_request.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "system/main_window_handle.h"
#include "shell/palette_animation.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "base/sjis.h"
#include "system/sound.h"
#include "shell/window_requests.h"
#include "files/data_path.h"
#include "files/game_data.h"
#include "files/option_data.h"
#include "files/system_data.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "scenes/menu_cursor.h"
#include "scenes/menu_scene.h"

namespace {

const SurfaceSlot kOptionSurfaces[] = {SURFACE_ACCESSORY, SURFACE_WINDOW};

constexpr int kCursorX = 48, kTop = 96, kTextX = 64, kValueX = 208, kValueCursorX = 192;

}  // namespace

// The table is indexed by the STATE_ constants, so its order must stay fade-in, menu, fade-out.
cOptionScene::cOptionScene() : cMenuScene({&cOptionScene::FadeIn, &cOptionScene::Menu, &cOptionScene::FadeOut}) {}

cOptionScene::~cOptionScene()
{
    ReleaseSurfaceSlots(kOptionSurfaces);
    ReleaseScreenSurfaces();
}

void cOptionScene::Init()
{
    RequestMenuBgm(3);
    // A failed load asks for the window to close, but Init goes on.
    if (!LoadSurfaceSlots(kOptionSurfaces)) PostCloseToMainWindow();
    m_Cursor.Reset();
    m_nVisibleCount = 0;
    // The count is bounded by both OPTION_ITEMS and the data's length, so m_VisibleItems cannot
    // overflow and a short list is not read past its end.
    const int items = std::min<int>(OPTION_ITEMS, static_cast<int>(GameData.SystemData.m_OptionMenu.size()));
    for (int kind = 0; kind < items; ++kind)
        if (GameData.SystemData.m_OptionMenu[kind].m_bVisible) m_VisibleItems[m_nVisibleCount++] = kind;
    // With nothing visible, the palette row alone is listed, so the cursor always has one row to
    // sit on.
    if (m_nVisibleCount == 0) {
        m_VisibleItems[0] = ITEM_PALETTE;
        m_nVisibleCount = 1;
    }
    m_lpScreen = NewScreenSurface(640, 480, 0);
    if (!m_lpScreen)
        PostCloseToMainWindow();
    else
        DrawSurface();
    m_nSubState = 0;
}

void cOptionScene::DrawSurface()
{
    if (!m_lpScreen) return;
    DDSURFACEDATA* s = m_lpScreen;
    SurfaceTables.Fonts[2].DrawWindow(s, 1, 1, 638, 478);
    const char* heading = CheckedAt(GameData.SystemData.m_TitleMenu, 5).m_strText.c_str();
    // The heading is centred on x 320 at 16 pixels a counted character: a six-character heading
    // starts at x 224.
    SurfaceTables.Fonts[2].DrawTextF(s, 320 - 16 * CountDisplayChars(heading), 32, "%s", heading);
    for (int row = 0; row < m_nVisibleCount; ++row) {
        const int kind = m_VisibleItems[row];
        const int y = kTop + MENU_ROW * row;
        SurfaceTables.Fonts[1].DrawText(s, kTextX, y,
                                        CheckedAt(GameData.SystemData.m_OptionMenu, kind).m_strText.c_str(), 0);
        switch (kind) {
        case ITEM_PALETTE: SurfaceTables.Fonts[1].DrawTextF(s, kValueX, y, "%d", GameData.Options.m_nPalette); break;
        case ITEM_MUSIC:
            SurfaceTables.Fonts[1].DrawText(s, kValueX, y, GameData.Options.m_bBgm ? "ON" : "OFF", 0);
            break;
        case ITEM_VOLUME: SurfaceTables.Fonts[1].DrawTextF(s, kValueX, y, "%d", GameData.Options.m_nVolume); break;
        case ITEM_RANKING_MODE:
            SurfaceTables.Fonts[1].DrawText(
                s, kValueX, y,
                CheckedAt(GameData.SystemData.m_RankingModeNames, GameData.Options.m_nRankingMode).c_str(), 0);
            break;
        case ITEM_NAME:
            SurfaceTables.Fonts[1].DrawText(s, kValueX, y, GameData.Options.m_sRankingName.c_str(), 0);
            break;
        default: break;
        }
    }
}

void cOptionScene::DrawScreen()
{
    if (m_lpScreen) {
        if (m_lpScreen->bLost) {
            DrawSurface();
            m_lpScreen->bLost = 0;
        }
        DDBlt(&Display.BackBuffer, 0, 0, 640, 480, m_lpScreen, 0, 0, 0);
    }
    CyclePalette();
}

void cOptionScene::FadeIn()
{
    if (IsPaletteDisplay()) DrawSurface();
    DrawScreen();
    if (MenuFadeIn()) m_nState = STATE_MENU;
}

void cOptionScene::FadeOut()
{
    if (!MenuFadeOut()) return;
    // Order matters: the music switch and the options file come first, then FinishMenuFadeOut,
    // which makes the next screen current.
    ApplyTitleBgm();
    // A failed write has been reported; the options stay in force this run.
    SaveOptions(GameData.Options, DataPath[DATAPATH_OPTION]);
    FinishMenuFadeOut(SCENE_OPTION, m_Cursor);
}

void cOptionScene::ApplyTitleBgm() { SendGameRequest(WM_GAME_MUSICSWITCH, GameData.Options.m_bBgm ? 1 : 0, 0); }

void cOptionScene::Menu()
{
    if (m_nSubState == 0) {
        *m_Cursor.m_lpCurrent = MENUCURSOR{};
        m_nSubState = 1;
    }
    if (m_nSubState == 1)
        Choose();
    else
        Edit();
}

void cOptionScene::Choose()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    m_Cursor.MoveGrid(input.m_wDirection, kCursorX, kTop, 0, MENU_ROW, 1, m_nVisibleCount);
    DS_PlayCursorSE(input, 2, SE_CURSOR);
    if (input.m_wButtons & MENU_CONFIRM) {
        PlaySE(SE_CONFIRM);
        // The row indexes m_VisibleItems, not the kinds: with Music hidden, row 1 is Volume (kind
        // 2).
        m_nEditItem = m_VisibleItems[m_Cursor.m_lpCurrent->nRow];  // in range after the move
        // Both arrays are indexed by item kind, so their order must match ITEM_PALETTE to
        // ITEM_RANKING_MODE; the check below keeps the index within their four entries.
        int32_t* fields[] = {&GameData.Options.m_nPalette, &GameData.Options.m_bBgm, &GameData.Options.m_nVolume,
                             &GameData.Options.m_nRankingMode};
        const int maxima[] = {OPTION_PALETTES - 1, 1, OPTION_VOLUME_STEPS - 1, RANKING_ENTRY_MODES - 1};
        if (m_nEditItem <= ITEM_RANKING_MODE) {
            m_lpEditValue = fields[m_nEditItem];
            m_nMin = 0;
            m_nMax = maxima[m_nEditItem];
            m_nSavedValue = *m_lpEditValue;
            // The pushed level belongs to the value; Edit takes the row's y from the parent level.
            m_Cursor.Push(0);
            m_nSubState = 2;
        } else if (m_nEditItem == ITEM_NAME) {
            MainWindow.Replies.bNameEntryDone = 0;
            SendGameRequest(WM_GAME_NAMEENTRY, 0, reinterpret_cast<LPARAM>(&GameData.Options.m_sRankingName));
            while (!MainWindow.Replies.bNameEntryDone) Sleep(1);
            DrawSurface();
        } else {
            SceneManager.m_nNextScene = SCENE_TITLE;
            m_nSubState = 0;
            m_nState = STATE_FADEOUT;
        }
        return;
    }
    // Cancel leaves just as Back does; values already confirmed stay and are written by FadeOut.
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        SceneManager.m_nNextScene = SCENE_TITLE;
        m_nSubState = 0;
        m_nState = STATE_FADEOUT;
        return;
    }
    DrawScreen();
    DDBlt(&Display.BackBuffer, m_Cursor.m_lpCurrent->nX, m_Cursor.m_lpCurrent->nY, 16, 16,
          &SurfaceTables.Surface[SURFACE_ACCESSORY], 64, 0, 1);
}

void cOptionScene::ApplyChange()
{
    if (m_nEditItem == ITEM_PALETTE) {
        LoadHbtPalette(GameData.Options.m_nPalette);
    } else if (m_nEditItem == ITEM_VOLUME) {
        // The stored volume is clamped before it indexes SoundVolumeTable, then set on every
        // buffer of every sound.
        const int volume = SoundVolumeTable[std::clamp(GameData.Options.m_nVolume, 0, OPTION_VOLUME_STEPS - 1)];
        for (DSSOUND& sound : SoundEffects.SoundList)
            for (int k = 0; k < static_cast<int>(sound.Buffers.size()); ++k) DS_SetVolume(sound, k, volume, 0);
    }
}

void cOptionScene::Edit()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    int& value = *m_lpEditValue;
    // One step past either end wraps to the other: the music switch (0 to 1) at 1, stepped up,
    // becomes 0.
    auto wrap = [&] {
        if (value > m_nMax)
            value = m_nMin;
        else if (value < m_nMin)
            value = m_nMax;
    };
    // Up and down together cancel out, even across a wrap, but the change is still applied and the
    // page redrawn.
    if (input.m_wDirection & (INPUT_UP | INPUT_DOWN)) {
        if (input.m_wDirection & INPUT_UP) {
            ++value;
            wrap();
        }
        if (input.m_wDirection & INPUT_DOWN) {
            --value;
            wrap();
        }
        // ApplyChange acts only on palette and volume; the music switch is applied in FadeOut.
        ApplyChange();
        DrawSurface();
    }
    DS_PlayCursorSE(input, 2, SE_CURSOR);
    if (input.m_wButtons & MENU_CONFIRM) {
        PlaySE(SE_CONFIRM);
        m_Cursor.Pop(1);
        m_nSubState = 1;
        return;
    }
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        // Cancel restores the value held on entry and applies it again, undoing a previewed
        // palette or volume.
        value = m_nSavedValue;
        ApplyChange();
        m_Cursor.Pop(1);
        m_nSubState = 1;
        DrawSurface();
        return;
    }
    DrawScreen();
    // The edited row's y comes from the level Choose pushed from, or kTop when there is none.
    const int y = m_Cursor.m_lpParent ? m_Cursor.m_lpParent->nY : kTop;
    // The row gets two marks: the 80,0 sprite in the cursor column and the 64,0 arrow left of the
    // value.
    DDBlt(&Display.BackBuffer, kCursorX, y, 16, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], 80, 0, 1);
    DDBlt(&Display.BackBuffer, kValueCursorX, y, 16, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], 64, 0, 1);
}
