#pragma once
// The parts of the Windows layers' globals and of what they hold, for their
// fingerprints (fingerprint.h): every member, each by name, in the order
// the type declares them; a class whose state is partly private gives what
// it shows and names, in its Unshown, each member it keeps to itself. The
// build holds each list to its type (tests/support/layout_check.cpp).
#include <string_view>
#include <type_traits>

#include "gfx/batch.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/surface_tables.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "system/bgm.h"
#include "system/input.h"
#include "system/midi_stream.h"
#include "system/sound.h"
#include "system/system_ini.h"
#include "system/thread.h"
#include "system/window.h"
#include "tests/support/fingerprint.h"

// A locked value by the value it holds (its lock is no part of it).
template <class Walk, class T>
void Parts(Walk& walk, const cLockedValue<T>& v)
{
    walk(v.Load());
}
template <class T>
struct cWalkedByHand<cLockedValue<T>> : std::true_type {};

// The main window: its window's state and its own public members (its
// placement file's path, the threads whose requests it is serving and
// whether it is shutting down are its own).
template <>
struct cDescription<cMainWindow> {
    using V = cMainWindow;
    static constexpr auto Parts = cParts(cBase<cWindow>(), &V::hInst, &V::bFromEditor, &V::bInitialized, &V::bAppActive,
                                         &V::WindowData, &V::Replies);
    static constexpr std::string_view Unshown[] = {"m_sPlacementPath", "m_ServedRequests", "m_bShuttingDown",
                                                   "m_bEditorToldEnd"};
};

// The frame hold's state is its own (its event, whether it holds, and the
// count of frames held since the start, which only grows): nothing is taken.
template <>
struct cDescription<cFrameHold> {
    static constexpr auto Parts = cParts();
    static constexpr std::string_view Unshown[] = {"m_hReleased", "m_bOn", "m_nHeldFrames"};
};

template <>
struct cDescription<cInput> {
    using V = cInput;
    static constexpr auto Parts = cParts(
        cBase<cInputRuns>(), &V::m_wDirection, &V::m_wButtons, &V::m_wRepeatHistory, &V::m_History, &V::m_nHistoryIndex,
        &V::m_nNumpad, &V::m_nRepeatCountX, &V::m_nRepeatCountY, &V::m_nRepeatDelay, &V::m_nRepeatInterval,
        &V::m_bTriggerLatch, &V::m_bExtraTriggerLatch, &V::m_JoyButtonMask, &V::m_bJoyOk, &V::m_nJoyRetry);
};

template <>
struct cDescription<cInputRuns> {
    using V = cInputRuns;
    static constexpr auto Parts = cParts(&V::m_DirectionRuns, &V::m_ButtonRuns);
};

template <>
struct cDescription<cMemDC> {
    using V = cMemDC;
    static constexpr auto Parts =
        cParts(&V::m_hDC, &V::m_hBitmap, &V::m_hOldBitmap, &V::m_nState, &V::m_hFont, &V::m_hOldFont, &V::m_hBrush);
};

// Each key's field, as its row names it (files/system_ini_keys.h, which
// holds SYSTEMINI to its rows, field by field, at compile time).
template <class Walk>
void Parts(Walk& walk, const SYSTEMINI& v)
{
    for (const INIKEY& key : IniKeys) {
        if (key.lpNumber) walk(v.*key.lpNumber);
        if (key.lpText) walk(v.*key.lpText);
    }
}
template <>
struct cWalkedByHand<SYSTEMINI> : std::true_type {};

template <>
struct cDescription<WINDOWREGISTRY> {
    using V = WINDOWREGISTRY;
    static constexpr auto Parts =
        cParts(&V::Windows, &V::Others, &V::bLeftLatch, &V::bRightLatch, &V::hKeyboardHook, &V::bCtrlDown);
};

template <>
struct cDescription<SOUNDEFFECTS> {
    using V = SOUNDEFFECTS;
    static constexpr auto Parts = cParts(&V::Device, &V::SoundDefList, &V::SoundList);
};

template <>
struct cDescription<DIRECTSOUNDSTATE> {
    using V = DIRECTSOUNDSTATE;
    static constexpr auto Parts = cParts(&V::lpDS, &V::lpPrimary, &V::hSoundWnd, &V::lpSounds, &V::lpSoundDefs);
};

template <>
struct cDescription<DSSOUNDDEF> {
    using V = DSSOUNDDEF;
    static constexpr auto Parts = cParts(&V::FileName, &V::nBufferCount, &V::nVolume, &V::nSetting);
};

template <>
struct cDescription<DSSOUND> {
    using V = DSSOUND;
    static constexpr auto Parts = cParts(&V::FileName, &V::Buffers, &V::nBufferCount, &V::nNext);
};

template <>
struct cDescription<INPUTS> {
    using V = INPUTS;
    static constexpr auto Parts = cParts(&V::Players, &V::KeyConfig);
};

template <>
struct cDescription<DISPLAY> {
    using V = DISPLAY;
    static constexpr auto Parts =
        cParts(&V::SurfaceFormat, &V::DisplayFormat, &V::bDirect3D, &V::hDDWnd, &V::nScreenWidth, &V::nScreenHeight,
               &V::nBpp, &V::bWindowMode, &V::bVSync, &V::nRefreshRate, &V::bSetRefreshRate, &V::lpSurfaceArray,
               &V::lpSurfaceParams, &V::nSurfaceCount, &V::bDDInit, &V::bDDCreated, &V::nDesktopBpp,
               &V::bFullScreenBoxes, &V::rcClient, &V::lpDTCon, &V::lpDDCon, &V::lpDirect3D, &V::Device,
               &V::lpDirectDraw, &V::lpDDPalette, &V::lpClipper, &V::DTContext, &V::DDContext, &V::BackBuffer,
               &V::VirBackBuffer, &V::WorkSD, &V::PrimarySD, &V::DDWorkSD, &V::Palette, &V::ShownPalette,
               &V::dwTransmit, &V::RestoreList, &V::Batches, &V::FadeAngles, &V::BlendTable, &V::FontList);
};

// The device that is up, by its address: its owner hands out no other view
// that flushes nothing.
template <class Walk>
void Parts(Walk& walk, const cDirect3DDevice& v)
{
    const void* device = v.Identity();
    walk(device);
}
template <>
struct cWalkedByHand<cDirect3DDevice> : std::true_type {};

template <>
struct cDescription<DRAWBATCHES> {
    using V = DRAWBATCHES;
    static constexpr auto Parts = cParts(&V::RectBatch, &V::SpriteBatch, &V::RunVertices);
};

template <>
struct cDescription<RECTBATCH> {
    using V = RECTBATCH;
    static constexpr auto Parts = cParts(&V::bBatching, &V::Rects);
};

template <>
struct cDescription<SPRITEBATCH> {
    using V = SPRITEBATCH;
    static constexpr auto Parts = cParts(&V::bBatching, &V::Sprites, &V::nCounter, &V::bSort, &V::Order);
};

template <>
struct cDescription<DDSURFACEDATA> {
    using V = DDSURFACEDATA;
    static constexpr auto Parts =
        cParts(&V::lpDT, &V::lpDD, &V::szSurfaceType, &V::nWidth, &V::nHeight, &V::nTexWidth, &V::nTexHeight,
               &V::szFileName, &V::nDDMemory, &V::nMirrorWidth, &V::nMirrorHeight, &V::lpShareSD, &V::bLost);
};

// A font: what it shows (the render target of a sprite it has begun is its
// own, between the sprite's start and end).
template <>
struct cDescription<Font> {
    using V = Font;
    static constexpr auto Parts =
        cParts(&V::m_nId, &V::m_hFont, &V::m_lpD3DXFont, &V::m_lpD3DXSprite, &V::m_strFace, &V::m_nWidth, &V::m_nHeight,
               &V::m_nPitchX, &V::m_nPitchY, &V::m_nColorIndex, &V::m_dwColor, &V::m_bCenterGlyph, &V::Work,
               &V::m_lpWindowSD, &V::m_nFrameThickness, &V::m_nFrameColor, &V::m_lpIconSD, &V::m_bIcon, &V::m_bFast,
               &V::m_lpFastFont_Half, &V::m_lpFastFont_FullAdd);
    static constexpr std::string_view Unshown[] = {"m_lpSpriteTarget"};
};

// A slot table by its slots, in order.
template <class Walk, class T>
void Parts(Walk& walk, const cSurfaceSlotTable<T>& v)
{
    for (const T& item : v) walk(item);
}
template <class T>
struct cWalkedByHand<cSurfaceSlotTable<T>> : std::true_type {};

template <>
struct cDescription<SURFACETABLES> {
    using V = SURFACETABLES;
    static constexpr auto Parts =
        cParts(&V::CharaExcSurfaces, &V::CharaExcSurfacesParam, &V::SwordSurfaces, &V::SwordSurfacesParam,
               &V::EffectSurfaces, &V::EffectSurfacesParam, &V::Off_Scene, &V::Off_SceneParam, &V::PictureSurfaces,
               &V::PictureSurfacesParam, &V::Off_Msg, &V::Off_MsgParam, &V::Surface, &V::Fonts, &V::SpareSurface,
               &V::SurfaceParam, &V::FontParam, &V::SpareSurfaceParam);
};

template <>
struct cDescription<cSceneManager> {
    using V = cSceneManager;
    static constexpr auto Parts = cParts(
        &V::m_lpScenes, &V::m_nCurrentScene, &V::m_nNextScene, &V::m_nPreviousScene, &V::m_nGameKind, &V::m_nPlayMode,
        &V::m_nChallengeSelect, &V::m_bRankingOn, &V::m_nFrameRate, &V::m_nFadeStep, &V::m_nLastMenuBgm,
        &V::m_bBltPresent, &V::m_bDirectPlay, &V::m_bQuit, &V::m_Links, &V::m_Pacing, &V::m_PaletteAnimation);
};

template <>
struct cDescription<cWindow> {
    using V = cWindow;
    static constexpr auto Parts = cParts(
        &V::m_nUserValue, &V::m_hWnd, &V::m_hInstance, &V::m_wResourceId, &V::m_hOwner, &V::m_lpProc, &V::m_lpRegistry,
        &V::m_lpSelf, &V::m_MemDC, &V::m_nViewX, &V::m_nViewY, &V::m_nViewWidth, &V::m_nViewHeight, &V::m_nMouseX,
        &V::m_nMouseY, &V::m_bLeftHeld, &V::m_bRightHeld, &V::m_bLeftPressed, &V::m_bRightPressed, &V::m_bLeftReleased,
        &V::m_bRightReleased, &V::m_nMouseScreenX, &V::m_nMouseScreenY, &V::m_nRequestWidth, &V::m_nRequestHeight,
        &V::m_nMinWidth, &V::m_nMinHeight, &V::m_nMaxWidth, &V::m_nMaxHeight, &V::m_rcClient, &V::m_nWindowX,
        &V::m_nWindowY, &V::m_nWindowWidth, &V::m_nWindowHeight, &V::m_dwStyle, &V::m_bHasMenu, &V::m_nMarginLeft,
        &V::m_nMarginRight, &V::m_nMarginTop, &V::m_nMarginBottom, &V::m_nPosX, &V::m_nPosY, &V::m_bInCommand,
        &V::m_bTraceMessages, &V::m_strName, &V::m_nPlaceX, &V::m_nPlaceY, &V::m_bCreated);
};

template <>
struct cDescription<GAMETHREADS> {
    using V = GAMETHREADS;
    static constexpr auto Parts = cParts(&V::thGame, &V::thPause, &V::thRanking, &V::thLoadStage, &V::FrameHold);
};

// A thread: what it shows (the lock its start and shut take is its own).
template <>
struct cDescription<cThread> {
    using V = cThread;
    static constexpr auto Parts = cParts(&V::m_nThreadId, &V::m_hThread, &V::m_nStarterId, &V::m_bShut);
    static constexpr std::string_view Unshown[] = {"m_StartLock"};
};

template <>
struct cDescription<cBgm> {
    using V = cBgm;
    static constexpr auto Parts =
        cParts(&V::m_bInitialized, &V::m_Vox, &V::m_lpOggNames, &V::m_MidiPlayer, &V::m_lpMidiNames, &V::m_nCurrent,
               &V::m_Kinds, &V::m_Backends, &V::m_OggNameTable, &V::m_MidiNameTable);
};

template <>
struct cDescription<cVox> {
    using V = cVox;
    static constexpr auto Parts =
        cParts(&V::m_Players, &V::m_nChannels, &V::m_nPlaying, &V::m_hModule, &V::m_lpCreateVox);
};

template <>
struct cDescription<cMidiPlayer> {
    using V = cMidiPlayer;
    static constexpr auto Parts = cParts(&V::m_Streams);
};
