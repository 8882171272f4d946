#pragma once
// The parts of the Windows layers' globals and of what they hold, for their
// fingerprints (fingerprint.h): every member, each by name, in the order
// the type declares them; a class whose state is partly private gives what
// it shows. tests/gfx/global_watch_test.cpp holds the lists of the records
// with nothing private to their types.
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

template <class Walk, class T>
void Parts(Walk& walk, const cLockedValue<T>& v)
{
    walk(v.Load());
}

// The main window: its window's state and its own public members (its
// placement file's path and its count of requests served are its own).
template <class Walk>
void Parts(Walk& walk, const cMainWindow& v)
{
    walk(static_cast<const cWindow&>(v), v.hInst, v.bFromEditor, v.bInitialized, v.bAppActive, v.WindowData, v.Replies);
}

// The frame hold's state is its own (its event, whether it holds, and the
// count of frames held since the start, which only grows): nothing is taken.
template <class Walk>
void Parts(Walk& walk, const cFrameHold&)
{
    walk();
}

template <class Walk>
void Parts(Walk& walk, const cInput& v)
{
    walk(static_cast<const cInputRuns&>(v), v.m_wDirection, v.m_wButtons, v.m_wRepeatHistory, v.m_History,
         v.m_nHistoryIndex, v.m_nNumpad, v.m_nRepeatCountX, v.m_nRepeatCountY, v.m_nRepeatDelay, v.m_nRepeatInterval,
         v.m_bTriggerLatch, v.m_bExtraTriggerLatch, v.m_JoyButtonMask, v.m_bJoyOk, v.m_nJoyRetry);
}

template <class Walk>
void Parts(Walk& walk, const cInputRuns& v)
{
    walk(v.m_DirectionRuns, v.m_ButtonRuns);
}

template <class Walk>
void Parts(Walk& walk, const cMemDC& v)
{
    walk(v.m_hDC, v.m_hBitmap, v.m_hOldBitmap, v.m_nState, v.m_hFont, v.m_hOldFont, v.m_hBrush);
}

// Each key's field, as its row names it (files/system_ini_keys.h, which
// holds SYSTEMINI to its rows).
template <class Walk>
void Parts(Walk& walk, const SYSTEMINI& v)
{
    for (const INIKEY& key : IniKeys) {
        if (key.lpNumber) walk(v.*key.lpNumber);
        if (key.lpText) walk(v.*key.lpText);
    }
}

template <class Walk>
void Parts(Walk& walk, const WINDOWREGISTRY& v)
{
    walk(v.Windows, v.Others, v.bLeftLatch, v.bRightLatch, v.hKeyboardHook, v.bCtrlDown);
}

template <class Walk>
void Parts(Walk& walk, const SOUNDEFFECTS& v)
{
    walk(v.Device, v.SoundDefList, v.SoundList);
}

template <class Walk>
void Parts(Walk& walk, const DIRECTSOUNDSTATE& v)
{
    walk(v.lpDS, v.lpPrimary, v.hSoundWnd, v.lpSounds, v.lpSoundDefs);
}

template <class Walk>
void Parts(Walk& walk, const DSSOUNDDEF& v)
{
    walk(v.FileName, v.nBufferCount, v.nVolume, v.nSetting);
}

template <class Walk>
void Parts(Walk& walk, const DSSOUND& v)
{
    walk(v.FileName, v.Buffers, v.nBufferCount, v.nNext);
}

template <class Walk>
void Parts(Walk& walk, const INPUTS& v)
{
    walk(v.Players, v.KeyConfig);
}

template <class Walk>
void Parts(Walk& walk, const DISPLAY& v)
{
    walk(v.SurfaceFormat, v.DisplayFormat, v.bDirect3D, v.hDDWnd, v.nScreenWidth, v.nScreenHeight, v.nBpp,
         v.bWindowMode, v.bVSync, v.nRefreshRate, v.bSetRefreshRate, v.lpSurfaceArray, v.lpSurfaceParams,
         v.nSurfaceCount, v.bDDInit, v.bDDCreated, v.nDesktopBpp, v.bFullScreenBoxes, v.rcClient, v.lpDTCon, v.lpDDCon,
         v.lpDirect3D, v.Device, v.lpDirectDraw, v.lpDDPalette, v.lpClipper, v.DTContext, v.DDContext, v.BackBuffer,
         v.VirBackBuffer, v.WorkSD, v.PrimarySD, v.DDWorkSD, v.Palette, v.ShownPalette, v.dwTransmit, v.RestoreList,
         v.Batches, v.FadeAngles, v.BlendTable, v.FontList);
}

// The device that is up, by its address: its owner hands out no other view
// that flushes nothing.
template <class Walk>
void Parts(Walk& walk, const cDirect3DDevice& v)
{
    const void* device = v.Identity();
    walk(device);
}

template <class Walk>
void Parts(Walk& walk, const DRAWBATCHES& v)
{
    walk(v.RectBatch, v.SpriteBatch, v.RunVertices);
}

template <class Walk>
void Parts(Walk& walk, const RECTBATCH& v)
{
    walk(v.bBatching, v.Rects);
}

template <class Walk>
void Parts(Walk& walk, const SPRITEBATCH& v)
{
    walk(v.bBatching, v.Sprites, v.nCounter, v.bSort, v.Order);
}

template <class Walk>
void Parts(Walk& walk, const DDSURFACEDATA& v)
{
    walk(v.lpDT, v.lpDD, v.szSurfaceType, v.nWidth, v.nHeight, v.nTexWidth, v.nTexHeight, v.szFileName, v.nDDMemory,
         v.nMirrorWidth, v.nMirrorHeight, v.lpShareSD, v.bLost);
}

template <class Walk>
void Parts(Walk& walk, const Font& v)
{
    walk(v.m_nId, v.m_hFont, v.m_lpD3DXFont, v.m_lpD3DXSprite, v.m_strFace, v.m_nWidth, v.m_nHeight, v.m_nPitchX,
         v.m_nPitchY, v.m_nColorIndex, v.m_dwColor, v.m_bCenterGlyph, v.Work, v.m_lpWindowSD, v.m_nFrameThickness,
         v.m_nFrameColor, v.m_lpIconSD, v.m_bIcon, v.m_bFast, v.m_lpFastFont_Half, v.m_lpFastFont_FullAdd);
}

// A slot table by its slots, in order.
template <class Walk, class T>
void Parts(Walk& walk, const cSurfaceSlotTable<T>& v)
{
    for (const T& item : v) walk(item);
}

template <class Walk>
void Parts(Walk& walk, const SURFACETABLES& v)
{
    walk(v.CharaExcSurfaces, v.CharaExcSurfacesParam, v.SwordSurfaces, v.SwordSurfacesParam, v.EffectSurfaces,
         v.EffectSurfacesParam, v.Off_Scene, v.Off_SceneParam, v.PictureSurfaces, v.PictureSurfacesParam, v.Off_Msg,
         v.Off_MsgParam, v.Surface, v.Fonts, v.SpareSurface, v.SurfaceParam, v.FontParam, v.SpareSurfaceParam);
}

template <class Walk>
void Parts(Walk& walk, const cSceneManager& v)
{
    walk(v.m_lpScenes, v.m_nCurrentScene, v.m_nNextScene, v.m_nPreviousScene, v.m_nGameKind, v.m_nPlayMode,
         v.m_nChallengeSelect, v.m_bRankingOn, v.m_nFrameRate, v.m_nFadeStep, v.m_nLastMenuBgm, v.m_bBltPresent,
         v.m_bDirectPlay, v.m_Links, v.m_Pacing, v.m_PaletteAnimation);
}

template <class Walk>
void Parts(Walk& walk, const cWindow& v)
{
    walk(v.m_nUserValue, v.m_hWnd, v.m_hInstance, v.m_wResourceId, v.m_hOwner, v.m_lpProc, v.m_lpRegistry, v.m_lpSelf,
         v.m_MemDC, v.m_nViewX, v.m_nViewY, v.m_nViewWidth, v.m_nViewHeight, v.m_nMouseX, v.m_nMouseY, v.m_bLeftHeld,
         v.m_bRightHeld, v.m_bLeftPressed, v.m_bRightPressed, v.m_bLeftReleased, v.m_bRightReleased, v.m_nMouseScreenX,
         v.m_nMouseScreenY, v.m_nRequestWidth, v.m_nRequestHeight, v.m_nMinWidth, v.m_nMinHeight, v.m_nMaxWidth,
         v.m_nMaxHeight, v.m_rcClient, v.m_nWindowX, v.m_nWindowY, v.m_nWindowWidth, v.m_nWindowHeight, v.m_dwStyle,
         v.m_bHasMenu, v.m_nMarginLeft, v.m_nMarginRight, v.m_nMarginTop, v.m_nMarginBottom, v.m_nPosX, v.m_nPosY,
         v.m_bInCommand, v.m_bTraceMessages, v.m_strName, v.m_nPlaceX, v.m_nPlaceY, v.m_bCreated);
}

template <class Walk>
void Parts(Walk& walk, const GAMETHREADS& v)
{
    walk(v.thGame, v.thPause, v.thRanking, v.thLoadStage, v.FrameHold);
}

template <class Walk>
void Parts(Walk& walk, const cThread& v)
{
    walk(v.m_nThreadId, v.m_hThread, v.m_nStarterId, v.m_bShut, v.m_nInRequest);
}

template <class Walk>
void Parts(Walk& walk, const cBgm& v)
{
    walk(v.m_bInitialized, v.m_Vox, v.m_lpOggNames, v.m_MidiPlayer, v.m_lpMidiNames, v.m_nCurrent, v.m_Kinds,
         v.m_Backends, v.m_OggNameTable, v.m_MidiNameTable);
}

template <class Walk>
void Parts(Walk& walk, const cVox& v)
{
    walk(v.m_Players, v.m_nChannels, v.m_nPlaying, v.m_hModule, v.m_lpCreateVox);
}

template <class Walk>
void Parts(Walk& walk, const cMidiPlayer& v)
{
    walk(v.m_Streams);
}
