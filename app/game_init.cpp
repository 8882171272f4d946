/*
 * Brings the game up in a fixed order and takes it down again. InitGame reads the data folders,
 * database and system settings, then System.ini, the launch choice and the command line; it works
 * out a colour depth and window mode, then starts the graphics back end, palette, fonts, input,
 * options, sound and music, world map and common palette, and last a direct-play stage if one was
 * named. Any failing step returns false at once, so each later step can rely on the earlier ones
 * having worked. ChooseDisplay and CheckDisplayDepth only decide, from the keys and a DISPLAYFACTS
 * snapshot, and touch no device. STARTUPHOLDS carries the timer period and icon that UnInitGame
 * gives back along with the rest.
 */
#include "app/game_init.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstring>

#include "app/startup_marks.h"
#include "shell/start_kind.h"
#include "system/bgm.h"
#include "base/checked.h"
#include "base/format.h"
#include "shell/game_start.h"
#include "shell/load_stage.h"
#include "system/folder_platform.h"
#include "system/input.h"
#include "system/launch_dialog.h"
#include "base/log.h"
#include "system/log_box.h"
#include "shell/main_window.h"
#include "system/main_window_handle.h"
#include "system/message_box.h"
#include "shell/palette_animation.h"
#include "shell/palette_startup.h"
#include "system/paths.h"
#include "shell/scene_manager.h"
#include "system/sound.h"
#include "system/system_report.h"
#include "shell/window_data.h"
#include "files/data_path.h"
#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_data.h"
#include "files/option_data.h"
#include "files/system_data.h"
#include "files/system_defaults.h"
#include "files/world_map.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/display_report.h"
#include "gfx/font.h"
#include "gfx/glyph_cache.h"
#include "gfx/palette.h"
#include "gfx/palette_table.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "gfx/transparent_colour.h"
#include "records/data_record.h"
#include "records/record_context.h"

namespace {

const char SYSTEM_INI_PATH[] = "System.ini";
const char STAGE_EXTENSION[] = "stg4";
const int TITLE_MUSIC_CHANNELS = 1;

// StartDisplay stores this in the Direct3D context's texture-error text.
const char TEXTURE_ERROR_TEXT[] =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
    "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";

// A step that ends start-up with no box of its own. The line goes to the
// report log as well as the trace log: tracing is off in a normal run, and a
// program that vanished without a word would leave the player nothing to go on.
bool FailQuietly(const char* line)
{
    ReportLogAndTraceText(line);
    return false;
}

// The icon of the program's own file, on the window's caption and task bar.
void SetProgramIcon(STARTUPHOLDS& holds)
{
    // Zero-filled so the buffer starts out terminated.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(MainWindow.hInst, path, MAX_PATH);
    HICON icon = ExtractIconA(MainWindow.hInst, path, 0);
    // 0: the file has no icon; 1: it is no program file.
    if (!icon || icon == reinterpret_cast<HICON>(1)) return;
    // Kept in holds because an icon from ExtractIconA belongs to the caller, and UnInitGame
    // destroys it.
    holds.hProgramIcon = icon;
    SendMessageA(hMainWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageA(hMainWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

// ChooseDisplay gives a window this depth when Bpp is 0, and CheckDisplayDepth refuses a window
// whose depth differs from it.
int DesktopBpp()
{
    HDC dc = GetDC(MainWindow.m_hWnd);
    const int bpp = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(MainWindow.m_hWnd, dc);
    return bpp;
}

// The main window joins the window framework, takes the game's title and
// its icon.
void PrepareMainWindow(STARTUPHOLDS& holds)
{
    // Only Direct3D with WindowMode 2 gets a resizable frame; ShowMainWindow restores the stored
    // client size only in that same case.
    if (SystemIni.Direct3D && SystemIni.WindowMode == 2) MainWindow.AddStyle(WS_THICKFRAME);
    InitCommonControls();
    // hMainWnd is taken from the initialised window; StartDisplay, ShowMainWindow and DS_Init are
    // all given this handle.
    MainWindow.Initialise(0, nullptr, &WindowRegistry, WndProc);
    hMainWnd = MainWindow.m_hWnd;
    SetWindowTextA(hMainWnd, GameData.SystemData.m_strTitle.c_str());
    SetProgramIcon(holds);
}

bool StartDisplay(const DISPLAYCHOICE& choice, int showMode)
{
    // An 8-bit display turns video stretching off, in the settings held in memory only.
    if (choice.nBpp == 8) SystemIni.DD_VideoStretch = 0;
    // ChooseDisplay has already reduced a VSync of 2 or more; any non-zero value counts as on
    // here.
    const int vsync = SystemIni.VSync != 0;
    // The lambda reads SystemIni.Direct3D each time it is called, so the retry after that key is
    // cleared asks for DirectDraw with every other argument unchanged.
    auto init = [&] {
        return DDInit(SystemIni.Direct3D, hMainWnd, 640, 480, choice.nBpp, vsync, choice.bWindowed, 1, 60, vsync,
                      SurfaceTables.Surface.data(), SurfaceTables.SurfaceParam.data(), SURFACE_COUNT, 0);
    };
    bool up = init();
    // Only a failed Direct3D start gets a second try; a failed DirectDraw start ends start-up.
    if (!up && SystemIni.Direct3D) {
        // DirectDraw takes over in the same window mode; "System.ini" stays as it is.
        DDUnInit();
        SystemIni.Direct3D = 0;
        ShowWindow(hMainWnd, choice.bWindowed ? showMode : SW_MAXIMIZE);
        up = init();
    }
    if (!up) return FailQuietly("DDInit失敗");
    // Only a Direct3D context gets the texture-error text and linked shared surfaces.
    if (Display.lpDTCon) {
        Display.lpDTCon->strTextureError = TEXTURE_ERROR_TEXT;
        LinkShareSurfaces();
    }
    return true;
}

// The stored placement of the window (window mode), then the window shown.
void ShowMainWindow(const DISPLAYCHOICE& choice, int showMode)
{
    // With no stored placement, LoadFile is false and the window keeps its default position and
    // showMode.
    if (choice.bWindowed && MainWindow.WindowData.LoadFile(WINDOW_DATA_PATH)) {
        MainWindow.MoveTo(MainWindow.WindowData.m_nX, MainWindow.WindowData.m_nY);
        if (SystemIni.Direct3D && SystemIni.WindowMode == 2)
            MainWindow.SetClientSize(MainWindow.WindowData.m_nWidth, MainWindow.WindowData.m_nHeight);
        // A window saved maximised comes back maximised, whatever showMode asked for.
        if (MainWindow.WindowData.m_bMaximized) showMode = SW_SHOWMAXIMIZED;
    }
    // DirectDraw full screen always shows maximised; a Direct3D display or any window keeps
    // showMode.
    ShowWindow(hMainWnd, SystemIni.Direct3D || choice.bWindowed ? showMode : SW_SHOWMAXIMIZED);
}

bool SetPaletteAndTransparentColour()
{
    // With neither a Direct3D context nor a DirectDraw palette there is nothing to load, and
    // start-up goes on.
    if (!Display.lpDTCon && !Display.lpDDPalette) return true;
    const char* paletteImage = SurfaceTables.SurfaceParam[SURFACE_PALETTE].szFileName;
    if (!DDLoadPaletteFromFile(Display.Palette, paletteImage, Display.bWindowMode))
        return FailQuietly("DDLoadPaletteFromFile失敗");
    // ShownPalette starts equal to Palette; the stage host's fades are given both of them.
    std::memcpy(Display.ShownPalette, Display.Palette, sizeof(Display.ShownPalette));
    const BYTE* rgb = GameData.SystemData.m_TransparentColor;
    // Without full colour, or on a 16-bit display, the transparent colour comes from the palette
    // image. With full colour at 16 bits, the settings' RGB also becomes the 16-bit key of
    // whichever contexts exist.
    if (!GameData.SystemData.m_bFullColor || Display.nBpp == 16) {
        if (!DDSetTransmit(paletteImage)) return FailQuietly("DDSetTransmit失敗");
        if (GameData.SystemData.m_bFullColor) {
            RGBTRIPLE key{};
            key.rgbtRed = rgb[0];
            key.rgbtGreen = rgb[1];
            key.rgbtBlue = rgb[2];
            if (Display.lpDTCon) Display.lpDTCon->rgbKey_16 = key;
            if (Display.lpDDCon) Display.lpDDCon->rgbKey_16 = key;
        }
    } else {
        // Full colour above 16 bits: the key is the settings' colour, taken as red, green, blue.
        DDSetTransmit(rgb[0], rgb[1], rgb[2]);
    }
    return true;
}

// DirectDraw full screen flips in step with the monitor unless vertical sync
// is off or the monitor is slower than the game.
void ChoosePresentMode()
{
    // With Direct3D, m_bBltPresent is left as it is.
    if (Display.lpDTCon) return;
    // A DirectDraw window always presents by blit.
    if (Display.bWindowMode) {
        SceneManager.m_bBltPresent = 1;
        return;
    }
    DWORD frequency = 0;
    // Without a DirectDraw object the frequency stays 0, so blit is chosen. A 50 Hz monitor
    // against the 60 frames InitGame sets also blits.
    if (Display.lpDirectDraw) Display.lpDirectDraw->GetMonitorFrequency(&frequency);
    SceneManager.m_bBltPresent = SystemIni.VSync == 0 || static_cast<int>(frequency) < SceneManager.m_nFrameRate;
}

bool CreateGameFonts()
{
    // A face number out of range falls back to face 0; for example, -1 gives 0.
    const int face = GameData.SystemData.m_nFontFace >= 0 && GameData.SystemData.m_nFontFace < FONT_FACES
                         ? GameData.SystemData.m_nFontFace
                         : 0;
    for (FONTPARAM& param : SurfaceTables.FontParam) {
        CopyText(param.szFace, FontFaceNames[face]);
        // nFast 2 takes the font-cache key of the running back end.
        if (param.nFast == 2) param.nFast = Display.lpDTCon ? SystemIni.D3D_FontCache : SystemIni.DD_FontCache;
    }
    if (!CreateFonts(SurfaceTables.Fonts, SurfaceTables.FontParam, FONT_COUNT)) return false;
    // Only font 1 takes the centred-glyph and icon-letter switches.
    SurfaceTables.Fonts[1].m_bCenterGlyph = GameData.SystemData.m_bCenterGlyphs;
    SurfaceTables.Fonts[1].m_bIcon = GameData.SystemData.m_bIconLetters;
    // The number surfaces are built from the fonts just created, which is why CreateFonts must
    // succeed first.
    return CreateNumberSurfaces(SurfaceTables.SpareSurface, SurfaceTables.SpareSurfaceParam, FONT_COUNT,
                                SurfaceTables.Fonts, SurfaceTables.FontParam) != 0;
}

// The stage named for direct play, started at once; a name that does not
// exist was reported and the game starts at the title.
bool StartDirectPlay()
{
    // If no stage is named, or FindFreeStage reported it missing and emptied the key, start-up
    // still succeeds and the game opens at the title.
    if (!FindFreeStage(SystemIni)) return true;
    // Raised before the start, and left raised even if StartStageFile fails.
    SceneManager.m_bDirectPlay = 1;
    if (!StartStageFile(SystemIni.FreeStage.c_str(), 0, 1)) return false;
    SceneManager.m_nPlayMode = PLAYMODE_FREE;
    SceneManager.m_bRankingOn = 1;
    SceneManager.m_nGameKind = START_STAGE_FILE;
    SceneManager.m_nCurrentScene = SCENE_STAGE;
    // The first scene is stage play, with the title recorded as the previous scene.
    SceneManager.m_nPreviousScene = SCENE_TITLE;
    return true;
}

}  // namespace

bool LoadGameData()
{
    cWin32FolderPlatform folders(MainWindow.m_hWnd);
    if (!CreateDefaultData(folders)) {
        ReportLogBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
        return false;
    }
    CreateWorkFolders(folders);
    StartupMark("data_folders");

    // The frame tables are built from the database at once, and the system data is read only after
    // them.
    if (!GameData.DataBase.LoadAll()) {
        ReportLogBox("データベースの読み込みに失敗…");
        return false;
    }
    GameData.DataBase.CopyReversedEffectLists();
    BuildAnimeFrameTable(GameData.FrameTables.AnimeFrameTable);
    BuildEffectFrameTable(GameData.FrameTables.EffectFrameTable);
    StartupMark("database");

    // The same path names the file in the failure box.
    const char* systemPath = DataPath[DATAPATH_SYSTEM];
    if (!GameData.SystemData.LoadFile(systemPath)) {
        ReportLogBox("%s の読み込みに失敗…", systemPath);
        return false;
    }
    // Every definition read from here on (the common palette, the stages)
    // keeps its editor-only flows in a test play from the editor and where
    // the settings say so.
    RecordContext.bFromEditor = MainWindow.bFromEditor;
    RecordContext.nKeepFlaggedFlows = GameData.SystemData.m_bKeepFlaggedFlows;
    // The colours that move once a drawn frame: the 8-bit rotation and the
    // step of the Direct3D cycle are the game's own settings.
    SceneManager.m_PaletteAnimation.Settings = {GameData.SystemData.m_bPaletteCycle,
                                                GameData.SystemData.m_nColorCycleStep};
    StartupMark("system_data");
    return true;
}

void LoadSystemIni(SYSTEMINI& ini, const std::vector<INIOPTION>& options)
{
    // Defaults come first, so keys missing from the file keep them. After a failed read they are
    // set again, undoing whatever part of the file was read.
    SetSystemIniDefaults(ini, options);
    if (!ReadSystemIni(SYSTEM_INI_PATH, ini, options)) {
        ReportLogBox("System.ini の読み込みに失敗しました！");
        SetSystemIniDefaults(ini, options);
    }
}

void TakeCommandLine(SYSTEMINI& ini, const char* commandLine)
{
    // A null or empty command line leaves FreeStage as System.ini set it.
    if (commandLine && *commandLine) ini.FreeStage = commandLine;
}

int FindFreeStage(SYSTEMINI& ini)
{
    // Nothing asked for, so nothing is reported.
    if (ini.FreeStage.empty()) return 0;
    // A name longer than the key can hold is no file the game can open: it is
    // reported like a missing one instead of being cut to some other name.
    // The newest revision wins; without one, a file of exactly the name given
    // is played as it is.
    if (ini.FreeStage.size() <= FREESTAGE_MAX_LENGTH) {
        std::string found;
        // The found path replaces the name only when a numbered file exists; otherwise the name is
        // checked as given.
        if (FindNumberedFile(found, ini.FreeStage, STAGE_EXTENSION)) ini.FreeStage = found;
        if (GetFileAttributesA(ini.FreeStage.c_str()) != INVALID_FILE_ATTRIBUTES) return 1;
    }
    // Reached both for a name that is too long and for a missing file. With the key emptied, a
    // later call returns 0 without a report.
    ReportLogAndTrace("「%s」の読み込みに失敗しました！", ini.FreeStage.c_str());
    ini.FreeStage.clear();
    return 0;
}

void StartSoundAndMusic()
{
    // Music starts only when the options have it on, so GameData.Options must already be loaded,
    // as InitGame does just before. Sound effects are prepared either way.
    if (GameData.Options.m_bBgm)
        Bgm.Init(TITLE_MUSIC_CHANNELS, Bgm.m_OggNameTable, Bgm.m_MidiNameTable, BGM_ENTRY_COUNT);
    StartupMark("music");

    SOUNDNAMES names;
    // System sounds come first, then the database's sounds by file name.
    names.SystemSounds.assign(GameData.SystemData.m_SoundFiles.begin(), GameData.SystemData.m_SoundFiles.end());
    for (const cSoundData& sound : GameData.DataBase.m_Sound) names.UserSounds.push_back(sound.m_sFile);
    BuildSoundLists(names, SoundEffects.SoundDefList, SoundEffects.SoundList);

    if (!DS_Init(hMainWnd, 22050, 8, 1)) {
        ReportLogAndTraceText("DS_Init失敗！");
        // The lists stay built, but no sound is loaded.
        return;
    }
    // A volume outside 0 to OPTION_VOLUME_STEPS - 1 uses step 0, which keeps the SoundVolumeTable
    // index in range.
    const int step = GameData.Options.m_nVolume >= 0 && GameData.Options.m_nVolume < OPTION_VOLUME_STEPS
                         ? GameData.Options.m_nVolume
                         : 0;
    DS_LoadSounds(SoundEffects.SoundList, SoundEffects.SoundDefList, SoundVolumeTable[step]);
    StartupMark("sounds");
}

DISPLAYCHOICE ChooseDisplay(SYSTEMINI& ini, const DISPLAYFACTS& facts)
{
    DISPLAYCHOICE choice;
    // Direct3D windows whenever WindowMode is non-zero and caps VSync at 1. A DirectDraw window
    // forces VSync off. DirectDraw full screen turns a VSync of 2 or more into 0 on Windows 6.0 or
    // later, and 1 before that.
    if (ini.Direct3D) {
        choice.bWindowed = ini.WindowMode != 0;
        if (ini.VSync >= 2) ini.VSync = 1;
    } else if (ini.WindowMode) {
        ini.VSync = 0;
        choice.bWindowed = 1;
    } else {
        choice.bWindowed = 0;
        if (ini.VSync >= 2) ini.VSync = facts.bVistaOrLater ? 0 : 1;
    }
    // Bpp 0 asks for a choice. A window takes the desktop depth. Direct3D full screen gets 16 for
    // nD3DFullBpp 1, else 32. DirectDraw full screen gets 16 for nDDFullBpp 1, 8 for 2 without
    // full colour, else 32: nDDFullBpp 2 with bFullColor 1 gives 32.
    if (ini.Bpp == 0) {
        if (choice.bWindowed) {
            ini.Bpp = facts.nDesktopBpp;
        } else if (ini.Direct3D) {
            ini.Bpp = facts.nD3DFullBpp == 1 ? 16 : 32;
        } else if (facts.nDDFullBpp == 1) {
            ini.Bpp = 16;
        } else {
            ini.Bpp = facts.nDDFullBpp == 2 && !facts.bFullColor ? 8 : 32;
        }
    }
    // Because the chosen depth was written back into ini.Bpp, later readers of the key see it.
    choice.nBpp = ini.Bpp;
    return choice;
}

const char* CheckDisplayDepth(const SYSTEMINI& ini, const DISPLAYCHOICE& choice, const DISPLAYFACTS& facts)
{
    const int bpp = choice.nBpp;
    // 8 bits is allowed only for DirectDraw full screen without full colour.
    bool allowed = bpp == 16 || bpp == 32 || (!ini.Direct3D && bpp == 8 && !choice.bWindowed && !facts.bFullColor);
    // A window must match the desktop, so Bpp 16 on a 32-bit desktop is refused.
    if (choice.bWindowed && bpp != facts.nDesktopBpp) allowed = false;
    if (allowed) return nullptr;
    // A window whose 16- or 32-bit depth differs from the desktop gets the window-specific text;
    // every other refusal gets the general one.
    if (choice.bWindowed && (bpp == 16 || bpp == 32))
        return "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
    return "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
}

bool InitGame(STARTUPHOLDS& holds, const char* commandLine, int showMode)
{
    // Recorded in holds at once, so UnInitGame ends the period even if the very next step fails.
    timeBeginPeriod(1);
    holds.bTimerPeriodSet = true;
    RecordContext.nDataVersion = DATA_VERSION;
    RecordContext.bStripCR = 1;

    if (!LoadGameData()) return false;

    // System.ini is read after LoadGameData because its option list comes from the system data.
    LoadSystemIni(SystemIni, IniOptionsOf(GameData.SystemData.m_IniOptions));
    // Cancelling the launch dialog ends start-up.
    if (!ChooseLaunchMode(SystemIni, MainWindow, GameData.SystemData.m_strTitle)) return false;
    // Taken after the file and the launch dialog, so a command-line stage overrides FreeStage.
    TakeCommandLine(SystemIni, commandLine);

    // Defaults before any screen: 60 frames, fade step 10, and key repeat 18 and 6 for each
    // player.
    SceneManager.m_nFrameRate = 60;
    SceneManager.m_nFadeStep = 10;
    for (int i = 0; i < static_cast<int>(Inputs.Players.size()); ++i) CheckedAt(Inputs.Players, i).SetRepeat(18, 6);

    DISPLAYFACTS facts;
    facts.nDesktopBpp = DesktopBpp();
    facts.bVistaOrLater = IsWindowsVersionAtLeast(6, 0);
    facts.nD3DFullBpp = GameData.SystemData.m_nD3DFullBpp;
    facts.nDDFullBpp = GameData.SystemData.m_nDDFullBpp;
    facts.bFullColor = GameData.SystemData.m_bFullColor;
    const DISPLAYCHOICE choice = ChooseDisplay(SystemIni, facts);
    // A refused depth ends start-up with its box before the window is prepared or any device
    // starts.
    if (const char* refusal = CheckDisplayDepth(SystemIni, choice, facts)) {
        ErrorBoxF("%s", refusal);
        return false;
    }

    StartupMark("settings");
    // StartDisplay needs hMainWnd, so the window is prepared first; it is shown only once the
    // device is up.
    PrepareMainWindow(holds);
    if (!StartDisplay(choice, showMode)) return false;
    StartupMark("display_device");
    ShowMainWindow(choice, showMode);
    ReportDisplayInfo(1);
    StartupMark("display_report");
    TraceLogF("display started");

    if (!SetPaletteAndTransparentColour()) return false;
    ChoosePresentMode();
    StartupMark("palette");

    // Only the debug surface is loaded at this point.
    const SurfaceSlot firstSurfaces[] = {SURFACE_DEBUG};
    if (!LoadSurfaceSlots(firstSurfaces)) return false;
    StartupMark("first_surface");
    if (!CreateGameFonts()) return false;
    StartupMark("fonts");

    for (cInput& input : Inputs.Players) input.InitJoyButtons();
    // A key configuration that cannot be loaded falls back to the default.
    if (!LoadKeyConfig(DataPath[DATAPATH_KEYCONFIG], Inputs.KeyConfig)) SetDefaultKeyConfig(Inputs.KeyConfig);

    // A missing file keeps the defaults.
    GameData.Options.LoadFile(DataPath[DATAPATH_OPTION]);
    // Needs the options read just above: on an 8 bits display their palette number picks the
    // palette to load.
    if (Display.nBpp == 8 && !LoadHbtPalette(GameData.Options.m_nPalette)) return false;
    StartupMark("input_options");

    StartSoundAndMusic();

    if (!GameData.WorldMap.LoadFile(DataPath[DATAPATH_WORLDMAP])) {
        ReportLogBox("%s のロードに失敗！", DataPath[DATAPATH_WORLDMAP]);
        return false;
    }
    StartupMark("world_map");
    if (!LoadCommonPalette(DataPath[DATAPATH_COMMON_PALETTE])) return false;
    StartupMark("common_palette");

    // The last step, whose result is InitGame's result.
    return StartDirectPlay();
}

void UnInitGame(STARTUPHOLDS& holds)
{
    // Font-cache counts are logged only while a display context exists.
    if (Display.lpDTCon || Display.lpDDCon) {
        if (SurfaceTables.Fonts[0].m_lpFastFont_FullAdd)
            ReportLog("Font10 : %d", SurfaceTables.Fonts[0].m_lpFastFont_FullAdd->m_nCount);
        if (SurfaceTables.Fonts[1].m_lpFastFont_FullAdd)
            ReportLog("Font16 : %d", SurfaceTables.Fonts[1].m_lpFastFont_FullAdd->m_nCount);
    }
    // Ends only a period that InitGame began; clearing the flag keeps a second call from ending it
    // twice.
    if (holds.bTimerPeriodSet) timeEndPeriod(1);
    holds.bTimerPeriodSet = false;
    // Sound, music and scenes go first; fonts and number surfaces are released while the display
    // is still open, before DDUnInit.
    DS_Release();
    Bgm.Release();
    SceneManager.DeleteAllScenes();
    for (Font& font : SurfaceTables.Fonts) font.Release();
    for (DDSURFACEDATA& digits : SurfaceTables.SpareSurface) DDReleaseSurface(&digits);
    DDUnInit();
    UnhookKeyboard();
    // The handle is cleared after DestroyIcon, so a repeated call does nothing.
    if (holds.hProgramIcon) DestroyIcon(holds.hProgramIcon);
    holds.hProgramIcon = nullptr;
}
