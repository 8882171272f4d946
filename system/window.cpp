/*
 * Implements the window layer: a keyboard hook that finds the active dialog through a window
 * property and posts its keys to it, the show and disable walks over the registry, the release of
 * the memory-DC holders, and cWindow's geometry and message routing. Geometry flows one way: a
 * style and client rectangle go into ComputeMetrics, which derives margins, outer size and view;
 * SetClientSize, MoveTo, the style changes and WM_SIZE all run it again. DefProc records the
 * handle and the mouse on each message before it picks a case.
 */
#include "system/window.h"

#include <imm.h>

#include "base/log.h"
#include "system/main_window_handle.h"
#include "system/message_box.h"

namespace {

// The property under which cHook::Set stores its object; the hook procedure reads it back from the
// active window.
const char HOOK_PROPERTY[] = "cHook";

bool IsHookedKey(WPARAM key)
{
    switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE: return true;
    default: return key >= VK_F1 && key <= VK_F8;
    }
}

LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Negative codes must go straight on; an HC_NOREMOVE message stays in the queue and comes
    // again, so acting on it would post the key twice.
    if (code < 0 || code == HC_NOREMOVE) return CallNextHookEx(WindowRegistry.hKeyboardHook, code, wParam, lParam);
    HWND active = GetActiveWindow();
    cHook* hook = active ? static_cast<cHook*>(GetPropA(active, HOOK_PROPERTY)) : nullptr;
    // The hook object must name the active window itself; otherwise nothing is posted.
    if (!hook || hook->m_hWnd != active) return CallNextHookEx(WindowRegistry.hKeyboardHook, code, wParam, lParam);
    // While Ctrl is down, a hook set with blockWhileCtrl posts nothing.
    auto blocked = [&] { return hook->m_bBlockWhileCtrl && WindowRegistry.bCtrlDown; };

    // Bit 31 of lParam is set for a key being released. Ctrl's state is cleared before the check,
    // so the Ctrl key-up itself is posted.
    if (lParam & 0x80000000) {
        if (wParam == VK_CONTROL) WindowRegistry.bCtrlDown = 0;
        if (!blocked()) PostMessageA(active, WM_KEYUP, wParam, lParam);
        return CallNextHookEx(WindowRegistry.hKeyboardHook, code, wParam, lParam);
    }

    // Every path returns CallNextHookEx's result: the hook never swallows a key, and its posts are
    // copies for the dialog.
    bool postKeyDown = true;
    HIMC context = ImmGetContext(active);
    // With no input context nothing counts as composing, and every key, Tab included, is posted as
    // WM_KEYDOWN.
    if (!context) {
        DebugBoxF("Err ImmGetContext");
    } else {
        // Keys that belong to an unconverted composition are the input method's alone.
        bool composing = ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0) > 0;
        // Enter is posted only when no composition is pending; Tab is never posted.
        if (wParam == VK_RETURN) {
            postKeyDown = !composing;
        } else if (wParam == VK_TAB) {
            postKeyDown = false;
        } else if (IsHookedKey(wParam) && !composing) {
            PostMessageA(active, WM_HOOKED_KEY, wParam, lParam);
            postKeyDown = false;
        }
        ImmReleaseContext(active, context);
    }
    // Ctrl is recorded as down before the check, so on a blocking hook the Ctrl key-down itself is
    // not posted.
    if (wParam == VK_CONTROL) WindowRegistry.bCtrlDown = 1;
    if (postKeyDown && !blocked()) PostMessageA(active, WM_KEYDOWN, wParam, lParam);
    return CallNextHookEx(WindowRegistry.hKeyboardHook, code, wParam, lParam);
}

}  // namespace

void ShowAllWindows(int show)
{
    // Registered windows first, then the Others handles, skipping null entries.
    for (cWindow* window : WindowRegistry.Windows) ShowWindow(window->m_hWnd, show ? SW_SHOW : SW_HIDE);
    for (HWND hWnd : WindowRegistry.Others)
        if (hWnd) ShowWindow(hWnd, show ? SW_SHOW : SW_HIDE);
}

void EnableAllWindows(int enable)
{
    for (cWindow* window : WindowRegistry.Windows) {
        // Through cWindow's style methods, so each window's stored style and metrics follow; the
        // Others get their style written directly.
        if (enable)
            window->RemoveStyle(WS_DISABLED);
        else
            window->AddStyle(WS_DISABLED);
    }
    for (HWND hWnd : WindowRegistry.Others) {
        if (!hWnd) continue;
        LONG style = GetWindowLongA(hWnd, GWL_STYLE);
        style = enable ? (style & ~WS_DISABLED) : (style | WS_DISABLED);
        SetWindowLongA(hWnd, GWL_STYLE, style);
    }
}

void cMemDC::Release()
{
    DeleteFont();
    DeleteDCs();
    if (m_hBrush) DeleteObject(m_hBrush);
    m_hBrush = nullptr;
}

void cMemDC::DeleteFont()
{
    if (!m_hFont) return;
    // The DC's original font goes back in first, since a font still selected into a DC should not
    // be deleted.
    if (m_hDC[0] && m_hOldFont) SelectObject(m_hDC[0], m_hOldFont);
    DeleteObject(m_hFont);
    m_hFont = nullptr;
    m_hOldFont = nullptr;
}

void cMemDC::DeleteDCs()
{
    // Per slot: old bitmap restored, DC deleted, then bitmap deleted, so the bitmap is no longer
    // selected when it goes. Cleared slots make a second call do nothing.
    for (int i = 0; i < 2; ++i) {
        if (m_hDC[i]) {
            if (m_hOldBitmap[i]) SelectObject(m_hDC[i], m_hOldBitmap[i]);
            DeleteDC(m_hDC[i]);
        }
        if (m_hBitmap[i]) DeleteObject(m_hBitmap[i]);
        m_hDC[i] = nullptr;
        m_hBitmap[i] = nullptr;
        m_hOldBitmap[i] = nullptr;
        m_nState[i] = 0;
    }
}

cWindow::cWindow() { ResetState(); }

cWindow::~cWindow()
{
    for (cMemDC& holder : m_MemDC) holder.Release();
}

void cWindow::ResetState()
{
    m_hWnd = nullptr;
    m_nViewX = m_nViewY = m_nViewWidth = m_nViewHeight = 0;
    m_nRequestWidth = m_nRequestHeight = 0;
    m_rcClient = RECT{};
    m_nWindowX = m_nWindowY = m_nWindowWidth = m_nWindowHeight = 0;
    m_nMarginLeft = m_nMarginRight = m_nMarginTop = m_nMarginBottom = 0;
    m_nPosX = m_nPosY = 0;
    m_bInCommand = 0;
    m_bCreated = 0;
    m_nPlaceX = m_nPlaceY = WINDOW_UNPLACED;
}

void cWindow::Initialise(WORD resourceId, HWND owner, WINDOWREGISTRY* registry, PROC proc)
{
    m_wResourceId = resourceId;
    m_hOwner = owner;
    m_lpRegistry = registry;
    m_lpProc = proc;
    // The instance comes from the main window if there is one, else from this window's handle,
    // else from the executable module.
    HWND main = hMainWnd;
    if (!main) main = m_hWnd;
    m_hInstance =
        main ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main, GWLP_HINSTANCE)) : GetModuleHandleA(nullptr);
}

void cWindow::Setup(int clientWidth, int clientHeight, int minWidth, int minHeight, int maxWidth, int maxHeight,
                    DWORD style)
{
    m_nMinWidth = minWidth;
    m_nMinHeight = minHeight;
    m_nMaxWidth = maxWidth;
    m_nMaxHeight = maxHeight;
    m_dwStyle = style;
    m_rcClient = RECT{0, 0, clientWidth, clientHeight};
    m_nRequestWidth = clientWidth;
    m_nRequestHeight = clientHeight;
    ComputeMetrics();
}

// Margins and view are reset and rebuilt each time; the view is always the whole client at (0, 0).
// With caption 23 and frame 4, a 640 by 480 client under WS_CAPTION|WS_THICKFRAME gives a 648 by
// 511 window.
void cWindow::ComputeMetrics()
{
    m_nWindowX = m_nWindowY = 0;
    m_nMarginLeft = m_nMarginRight = m_nMarginTop = m_nMarginBottom = 0;
    if (m_dwStyle & WS_CAPTION) m_nMarginTop += GetSystemMetrics(SM_CYCAPTION);
    // A thick frame takes precedence: a dialog frame is counted only without one.
    if (m_dwStyle & WS_THICKFRAME) {
        m_nMarginLeft += GetSystemMetrics(SM_CXFRAME);
        m_nMarginRight += GetSystemMetrics(SM_CXFRAME);
        m_nMarginTop += GetSystemMetrics(SM_CYFRAME);
        m_nMarginBottom += GetSystemMetrics(SM_CYFRAME);
    } else if (m_dwStyle & WS_DLGFRAME) {
        m_nMarginLeft += GetSystemMetrics(SM_CXDLGFRAME);
        m_nMarginRight += GetSystemMetrics(SM_CXDLGFRAME);
        m_nMarginTop += GetSystemMetrics(SM_CYDLGFRAME);
        m_nMarginBottom += GetSystemMetrics(SM_CYDLGFRAME);
    }
    if (m_bHasMenu) m_nMarginTop += GetSystemMetrics(SM_CYMENU);
    const int clientWidth = m_rcClient.right - m_rcClient.left;
    const int clientHeight = m_rcClient.bottom - m_rcClient.top;
    m_nWindowWidth = clientWidth + m_nMarginLeft + m_nMarginRight;
    m_nWindowHeight = clientHeight + m_nMarginTop + m_nMarginBottom;
    m_nViewX = m_nViewY = 0;
    m_nViewWidth = clientWidth;
    m_nViewHeight = clientHeight;
}

void cWindow::SetClientSize(int width, int height)
{
    m_rcClient = RECT{0, 0, width, height};
    // SetWindowPos takes the outer size, so the current margins are added; the client rectangle is
    // stored first so the ComputeMetrics after it agrees.
    SetWindowPos(m_hWnd, nullptr, 0, 0, width + m_nMarginLeft + m_nMarginRight, height + m_nMarginTop + m_nMarginBottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ComputeMetrics();
}

void cWindow::MoveTo(int x, int y)
{
    // Keeps the outer size; m_nPosX and m_nPosY feed the mouse's screen position.
    SetWindowPos(m_hWnd, nullptr, x, y, m_nWindowWidth, m_nWindowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_nPosX = x;
    m_nPosY = y;
    ComputeMetrics();
}

POINT cWindow::GetWindowPos() const
{
    RECT rect{};
    GetWindowRect(m_hWnd, &rect);
    return POINT{rect.left, rect.top};
}

void cWindow::AddStyle(DWORD bits)
{
    // Starts from the live style, so bits set outside this object are kept.
    m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) | bits;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
    RefreshMetrics();
}

void cWindow::RemoveStyle(DWORD bits)
{
    m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) & ~bits;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(m_dwStyle));
    RefreshMetrics();
}

void cWindow::RefreshMetrics()
{
    m_dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
    GetClientRect(m_hWnd, &m_rcClient);
    ComputeMetrics();
}

void cWindow::Place()
{
    // Nothing moves until both coordinates of a placement are stored.
    if (m_nPlaceX == WINDOW_UNPLACED || m_nPlaceY == WINDOW_UNPLACED) return;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int x = m_nPlaceX, y = m_nPlaceY;
    // Negative goes to 0; reaching the work area's right edge moves it back: work right 1920,
    // width 648, x 1500 gives 1272. The clamped value is stored.
    if (x < 0)
        x = 0;
    else if (x + m_nWindowWidth >= work.right)
        x = work.right - m_nWindowWidth;
    if (y < 0)
        y = 0;
    else if (y + m_nWindowHeight >= work.bottom)
        y = work.bottom - m_nWindowHeight;
    m_nPlaceX = x;
    m_nPlaceY = y;
    MoveTo(x, y);
}

void cWindow::CenterOnDesktop()
{
    RECT desktop{}, window{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(m_hWnd, &window);
    // (desktop width minus window width) / 2: 1920 and 648 give x 636.
    MoveTo((desktop.right + window.left - window.right) / 2, (desktop.bottom + window.top - window.bottom) / 2);
}

void cWindow::SetText(const char* text) { SetWindowTextA(m_hWnd, text); }

int cWindow::GetCursorPos(int anywhere, int mask)
{
    POINT point{};
    if (!::GetCursorPos(&point)) TraceLog("GetCursorPos失敗！");
    ScreenToClient(m_hWnd, &point);
    point.x -= m_nViewX;
    point.y -= m_nViewY;
    // Outside the view with anywhere 0, the record and buttons are left as they were.
    if (!anywhere && (point.x < 0 || point.x >= m_nViewWidth || point.y < 0 || point.y >= m_nViewHeight)) return 0;
    m_nMouseX = point.x;
    m_nMouseY = point.y;
    // Built from the stored window position plus the top margin and view origin, not from the
    // cursor's screen point.
    m_nMouseScreenX = m_nPosX + point.x;
    m_nMouseScreenY = m_nPosY + point.y + m_nMarginTop + m_nViewY;
    UpdateMouseButtons(mask);
    return 1;
}

void cWindow::UpdateMouseButtons(int mask)
{
    // The old held states are taken before bit 1 refreshes them; without bit 1 a release can never
    // be reported.
    const int wasLeft = m_bLeftHeld, wasRight = m_bRightHeld;
    if (mask & 1) {
        m_bLeftHeld = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0;
        m_bRightHeld = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) ? 1 : 0;
    }
    if (mask & 2) {
        // Measured against the shared latches, not this window's last state: once one window
        // reports a press, the next update anywhere reports none until the button is let go.
        m_bLeftPressed = m_bLeftHeld && !WindowRegistry.bLeftLatch;
        m_bRightPressed = m_bRightHeld && !WindowRegistry.bRightLatch;
        WindowRegistry.bLeftLatch = m_bLeftHeld;
        WindowRegistry.bRightLatch = m_bRightHeld;
    }
    if (mask & 4) {
        m_bLeftReleased = wasLeft && !m_bLeftHeld;
        m_bRightReleased = wasRight && !m_bRightHeld;
    }
}

int cWindow::DefProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_hWnd = hWnd;
    if (message == WM_COMMAND) {
        // A command that arrives while the previous one is still being served
        // (a nested message loop inside OnCommand) is dropped.
        if (m_bInCommand) return 0;
        m_bInCommand = 1;
    }
    if (m_bTraceMessages && message != WM_GETTEXT) {
        TraceLogF("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strName.c_str(), GetMessageName(message).c_str(),
                  static_cast<unsigned>(wParam), HIWORD(wParam), LOWORD(wParam), static_cast<int>(lParam),
                  HIWORD(lParam), LOWORD(lParam));
    }
    // Every message refreshes the whole mouse record (held, pressed, released), but only while the
    // cursor is inside the view.
    GetCursorPos(0, 7);
    switch (message) {
    case WM_DESTROY: m_hWnd = nullptr; return 1;
    case WM_MOVE: {
        RECT rect{};
        GetWindowRect(hWnd, &rect);
        // From the outer rectangle, not WM_MOVE's lParam, which gives the client area's origin.
        m_nPosX = rect.left;
        m_nPosY = rect.top;
        return 1;
    }
    case WM_SIZE: RefreshMetrics(); return 1;
    case WM_ACTIVATEAPP: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hWnd, &paint);
        EndPaint(hWnd, &paint);
        return 1;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // The stored limits are client sizes; the margins make them outer tracking sizes.
        info->ptMinTrackSize.x = m_nMinWidth + m_nMarginLeft + m_nMarginRight;
        info->ptMinTrackSize.y = m_nMinHeight + m_nMarginTop + m_nMarginBottom;
        info->ptMaxTrackSize.x = m_nMaxWidth + m_nMarginLeft + m_nMarginRight;
        info->ptMaxTrackSize.y = m_nMaxHeight + m_nMarginTop + m_nMarginBottom;
        return 1;
    }
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        // Cleared only once OnCommand returns, so the next command is served.
        m_bInCommand = 0;
        return 1;
    // Mouse buttons and moves are taken: the mouse record above is all a
    // window keeps of them.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return 1;
    default: return 0;
    }
}

int cHook::Set(HWND hWnd, int blockWhileCtrl)
{
    m_hWnd = hWnd;
    m_bBlockWhileCtrl = blockWhileCtrl;
    // The window keeps a plain pointer to this object, so Detach must come before the object is
    // destroyed.
    SetPropA(hWnd, HOOK_PROPERTY, this);
    // One hook per thread, installed by the first Set and shared by every dialog; later calls only
    // attach the property.
    if (!WindowRegistry.hKeyboardHook)
        WindowRegistry.hKeyboardHook = SetWindowsHookExA(WH_KEYBOARD, KeyboardHookProc, nullptr, GetCurrentThreadId());
    return WindowRegistry.hKeyboardHook ? 1 : 0;
}

void cHook::Detach(HWND hWnd) { RemovePropA(hWnd, HOOK_PROPERTY); }

void UnhookKeyboard()
{
    if (!WindowRegistry.hKeyboardHook) return;
    UnhookWindowsHookEx(WindowRegistry.hKeyboardHook);
    // Cleared so that a later Set installs the hook afresh.
    WindowRegistry.hKeyboardHook = nullptr;
}
