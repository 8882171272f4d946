#pragma once
// A window object's own values (its sizes, placement, mouse record, what it
// was set up with), kept for a test that sets up, creates and destroys the
// window, and put back when the keeper goes. Its memory contexts are not
// kept: what a window's end leaves of them, the window's end released.
#include "system/window.h"
#include "tests/support/program_state.h"

inline void KeepWindow(ProgramState& state, cWindow& w)
{
    state.Keep(w.m_nUserValue);
    state.Keep(w.m_hWnd);
    state.Keep(w.m_hInstance);
    state.Keep(w.m_wResourceId);
    state.Keep(w.m_hOwner);
    state.Keep(w.m_lpProc);
    state.Keep(w.m_lpRegistry);
    state.Keep(w.m_lpSelf);
    for (int* value :
         {&w.m_nViewX,         &w.m_nViewY,         &w.m_nViewWidth,     &w.m_nViewHeight,   &w.m_nMouseX,
          &w.m_nMouseY,        &w.m_bLeftHeld,      &w.m_bRightHeld,     &w.m_bLeftPressed,  &w.m_bRightPressed,
          &w.m_bLeftReleased,  &w.m_bRightReleased, &w.m_nMouseScreenX,  &w.m_nMouseScreenY, &w.m_nRequestWidth,
          &w.m_nRequestHeight, &w.m_nMinWidth,      &w.m_nMinHeight,     &w.m_nMaxWidth,     &w.m_nMaxHeight,
          &w.m_nWindowX,       &w.m_nWindowY,       &w.m_nWindowWidth,   &w.m_nWindowHeight, &w.m_bHasMenu,
          &w.m_nMarginLeft,    &w.m_nMarginRight,   &w.m_nMarginTop,     &w.m_nMarginBottom, &w.m_nPosX,
          &w.m_nPosY,          &w.m_bInCommand,     &w.m_bTraceMessages, &w.m_nPlaceX,       &w.m_nPlaceY,
          &w.m_bCreated})
        state.Keep(*value);
    state.Keep(w.m_rcClient);
    state.Keep(w.m_dwStyle);
    state.Keep(w.m_strName);
}
