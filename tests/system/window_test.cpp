/*
 * Tests the window framework on real windows: cWindow's outer size and margins for each style,
 * centring and placing within the work area, message names, DefProc's routing of commands, track
 * sizes and destruction, and cHook's keyboard hook. Each framework window is made from a plain
 * registered class at the size cWindow::Setup computes, and the window is handed to the object
 * through m_hWnd. The hook test types real keys through the system's input queue and counts the
 * messages that reach the window, so it needs the foreground.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/main_window.h"
#include "system/window.h"
#include "tests/support/foreground_turn.h"

namespace {

const char TEST_CLASS[] = "WindowTestClass";

LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

void RegisterTestClass()
{
    // A failed registration leaves this false, so the next call tries again.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = TEST_CLASS;
    registered = RegisterClassA(&windowClass) != 0;
}

// A framework window set up as the game sets up its main window, then created.
HWND CreateFrameworkWindow(cWindow& window, int width, int height, DWORD style)
{
    RegisterTestClass();
    window.Setup(width, height, 100, 100, 640, 480, style);
    HWND hWnd = CreateWindowExA(0, TEST_CLASS, "", style, 100, 100, window.m_nWindowWidth, window.m_nWindowHeight,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The window is not made by cWindow, so the handle is given to it here before any method that
    // acts on the window is called.
    window.m_hWnd = hWnd;
    return hWnd;
}

}  // namespace

TEST(WindowFramework, OuterSizeGivesTheRequestedClientArea)
{
    struct Row {
        const char* name;
        DWORD style;
        int left, top;  // expected margins
    };
    // The expected margins: the dialog frame on each side and the caption above it for the main
    // style, the sizing frame once WS_THICKFRAME is added, and none for a bare popup.
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int dlgX = GetSystemMetrics(SM_CXDLGFRAME), dlgY = GetSystemMetrics(SM_CYDLGFRAME);
    const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    const Row rows[] = {
        {"main window", MAIN_WINDOW_STYLE, dlgX, caption + dlgY},
        {"resizable main window", MAIN_WINDOW_STYLE | WS_THICKFRAME, frameX, caption + frameY},
        {"bare popup", WS_POPUP, 0, 0},
    };
    for (const Row& row : rows) {
        cWindow window;
        HWND hWnd = CreateFrameworkWindow(window, 640, 480, row.style);
        ASSERT_TRUE(hWnd) << row.name;
        EXPECT_EQ(window.m_nMarginLeft, row.left) << row.name;
        EXPECT_EQ(window.m_nMarginRight, row.left) << row.name;
        EXPECT_EQ(window.m_nMarginTop, row.top) << row.name;
        // For example, were the dialog frame 3 px, the outer width would be 646 for a client width
        // of 640.
        EXPECT_EQ(window.m_nWindowWidth, 640 + 2 * row.left) << row.name;
        RECT client{};
        GetClientRect(hWnd, &client);
        EXPECT_EQ(client.right, 640) << row.name;
        EXPECT_EQ(client.bottom, 480) << row.name;

        // SetClientSize resizes the live window, so the client area is read back from the system,
        // and it updates m_nViewWidth as well.
        window.SetClientSize(320, 200);
        GetClientRect(hWnd, &client);
        EXPECT_EQ(client.right, 320) << row.name;
        EXPECT_EQ(client.bottom, 200) << row.name;
        EXPECT_EQ(window.m_nViewWidth, 320) << row.name;
        DestroyWindow(hWnd);
    }
}

TEST(WindowFramework, CentresOnTheDesktopAndPlacesInsideTheWorkArea)
{
    cWindow window;
    HWND hWnd = CreateFrameworkWindow(window, 300, 200, WS_POPUP);
    ASSERT_TRUE(hWnd);
    RECT desktop{}, rect{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    window.CenterOnDesktop();
    GetWindowRect(hWnd, &rect);
    // On a desktop 1920 px wide, the left edge is (1920 - 300) / 2 = 810.
    EXPECT_EQ(rect.left, (desktop.right - 300) / 2);
    EXPECT_EQ(rect.top, (desktop.bottom - 200) / 2);
    EXPECT_EQ(window.m_nPosX, rect.left);

    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Row {
        int storedX, storedY;
        bool moves;
        int x, y;
    };
    // WINDOW_UNPLACED on either axis leaves the window where it is; otherwise the stored point is
    // brought inside the work area: x = -5 becomes 0 and y = 9000 becomes work.bottom - 200, and
    // the adjusted x is written back to m_nPlaceX.
    const Row rows[] = {
        {WINDOW_UNPLACED, 50, false, 0, 0},
        {50, WINDOW_UNPLACED, false, 0, 0},
        {-5, 9000, true, 0, static_cast<int>(work.bottom) - 200},
        {9000, -1, true, static_cast<int>(work.right) - 300, 0},
        {10, 20, true, 10, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "stored " << row.storedX << "," << row.storedY);
        // Moving first to 123,45 tells a row that leaves the window alone apart from one that
        // places it.
        window.MoveTo(123, 45);
        window.m_nPlaceX = row.storedX;
        window.m_nPlaceY = row.storedY;
        window.Place();
        POINT pos = window.GetWindowPos();
        if (row.moves) {
            EXPECT_EQ(pos.x, row.x) << row.storedX << "," << row.storedY;
            EXPECT_EQ(pos.y, row.y) << row.storedX << "," << row.storedY;
            EXPECT_EQ(window.m_nPlaceX, row.x);
        } else {
            EXPECT_EQ(pos.x, 123);
            EXPECT_EQ(pos.y, 45);
        }
    }
    DestroyWindow(hWnd);
}

TEST(WindowFramework, MessageNames)
{
    // Where several names share a value the table expects one of them, as WM_KEYFIRST for 0x0100;
    // a value with no name comes back in decimal, as 0x9999 gives "39321".
    const std::pair<UINT, const char*> rows[] = {
        {0x0000, "WM_NULL"},
        {0x0010, "WM_CLOSE"},
        {0x0100, "WM_KEYFIRST"},
        {0x0101, "WM_KEYUP"},
        {0x010F, "WM_IME_COMPOSITION"},
        {0x0200, "WM_MOUSEFIRST"},
        {0x0318, "WM_PRINTCLIENT"},
        {0x0400, "WM_USER"},
        {0x8000, "WM_APP"},
        {0x9999, "39321"},
        {0x0319, "793"},
    };
    for (const auto& row : rows) EXPECT_EQ(GetMessageName(row.first), row.second) << row.first;
}

namespace {

// OnCommand calls DefProc again from inside itself, as a nested message loop would, to show the
// inner WM_COMMAND is dropped.
class CountingWindow : public cWindow {
public:
    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        ++commands;
        // A nested message loop inside the handler delivers a second command.
        nestedResult = DefProc(m_hWnd, WM_COMMAND, wParam + 1, 0);
    }
    int commands = 0;
    int nestedResult = -1;
};

}  // namespace

TEST(WindowFramework, RoutesMessagesAndDropsNestedCommands)
{
    CountingWindow window;
    HWND hWnd = CreateFrameworkWindow(window, 640, 480, MAIN_WINDOW_STYLE);
    ASSERT_TRUE(hWnd);
    // The outer command returns 1 and the nested one 0, while commands stays at 1.
    EXPECT_EQ(window.DefProc(hWnd, WM_COMMAND, 1, 0), 1);
    EXPECT_EQ(window.commands, 1);
    EXPECT_EQ(window.nestedResult, 0);
    EXPECT_EQ(window.DefProc(hWnd, WM_COMMAND, 1, 0), 1);  // the flag is clear again
    EXPECT_EQ(window.commands, 2);

    MINMAXINFO info{};
    info.ptMaxPosition = POINT{7, 8};
    EXPECT_EQ(window.DefProc(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 1);
    // The track sizes are client sizes plus the frame: at least 100 by 100, at most 640 by 480;
    // ptMaxPosition is left as given.
    EXPECT_EQ(info.ptMinTrackSize.x, 100 + 2 * window.m_nMarginLeft);
    EXPECT_EQ(info.ptMinTrackSize.y, 100 + window.m_nMarginTop + window.m_nMarginBottom);
    EXPECT_EQ(info.ptMaxTrackSize.x, 640 + 2 * window.m_nMarginLeft);
    EXPECT_EQ(info.ptMaxTrackSize.y, 480 + window.m_nMarginTop + window.m_nMarginBottom);
    EXPECT_EQ(info.ptMaxPosition.x, 7);

    EXPECT_EQ(window.DefProc(hWnd, WM_KEYDOWN, 'A', 0), 0);
    // WM_DESTROY clears m_hWnd but the window itself still exists, so it is destroyed by hand.
    EXPECT_EQ(window.DefProc(hWnd, WM_DESTROY, 0, 0), 1);
    EXPECT_EQ(window.m_hWnd, nullptr);
    DestroyWindow(hWnd);
}

namespace {

enum class Stroke { PressAndRelease, Press, Release };

// Sends a key through the system's input queue and returns the (message, key)
// pairs that reach the window. On a loaded machine the input can take a while:
// the messages are gathered until the last one the system delivers has come.
// A hook posts its copies as that message is taken; a marker posted after it
// comes after them, so the gathering ends with the marker.
std::vector<std::pair<UINT, WPARAM>> TypeKey(HWND hWnd, WORD key, Stroke stroke = Stroke::PressAndRelease)
{
    // A private message in the WM_APP range, used only to mark the end of a key's messages.
    const UINT WM_TEST_MARKER = WM_APP + 77;
    // The keys go to the foreground window: it must be this one.
    SetForegroundWindow(hWnd);
    // SendInput goes to the foreground window's focus, so the window must hold both.
    SetFocus(hWnd);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    if (stroke == Stroke::PressAndRelease)
        SendInput(2, inputs, sizeof(INPUT));
    else
        SendInput(1, &inputs[stroke == Stroke::Press ? 0 : 1], sizeof(INPUT));
    // The last message the system delivers is the key-down for a press alone, otherwise the
    // key-up.
    const UINT last = stroke == Stroke::Press ? WM_KEYDOWN : WM_KEYUP;
    std::vector<std::pair<UINT, WPARAM>> seen;
    bool delivered = false, marked = false;
    for (const DWORD start = GetTickCount(); !marked && GetTickCount() - start < 10000; Sleep(1)) {
        MSG msg;
        while (!marked && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == hWnd && msg.message == WM_TEST_MARKER) {
                marked = true;
                break;
            }
            if (msg.hwnd == hWnd &&
                (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_HOOKED_KEY)) {
                seen.emplace_back(msg.message, msg.wParam);
                // The marker is posted only once, after the first delivery of the last message;
                // copies the hook posts as that message is taken are queued before it.
                if (!delivered && msg.message == last && msg.wParam == key) {
                    delivered = true;
                    PostMessageA(hWnd, WM_TEST_MARKER, 0, 0);
                }
            }
            // Dispatching lets the window's procedure see each message as usual.
            DispatchMessageA(&msg);
        }
    }
    EXPECT_TRUE(marked) << "key " << key << " was not delivered";
    return seen;
}

int Count(const std::vector<std::pair<UINT, WPARAM>>& seen, UINT message, WPARAM key)
{
    int n = 0;
    // Each matching entry adds 1, as the comparison converts to 0 or 1.
    for (const auto& entry : seen) n += entry.first == message && entry.second == key;
    return n;
}

}  // namespace

TEST(KeyboardHookAlone, HookedDialogAlsoGetsItsKeysPosted)
{
    // The test stops unless it holds the foreground, since typed keys reach nothing else.
    ForegroundTurn turn;
    ASSERT_TRUE(turn.Have());
    RegisterTestClass();
    HWND hWnd = CreateWindowExA(0, TEST_CLASS, "hooked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(hWnd);

    // Not hooked yet: each key arrives once, as Windows delivers it.
    auto seen = TypeKey(hWnd, 'Z');
    // Before hooking, this is the baseline that proves the window receives keyboard input at all.
    ASSERT_EQ(Count(seen, WM_KEYDOWN, 'Z'), 1) << "the test window gets no keyboard input";

    cHook hook;
    // Set answers 1 when the hook is installed for this window.
    ASSERT_EQ(hook.Set(hWnd, 1), 1);
    struct Row {
        WORD key;
        int keyDowns, hookedKeys, keyUps;
    };
    // Each key-up is copied; letters, Return and F9 get a copied key-down, Left and F8 get
    // WM_HOOKED_KEY instead, and Tab's key-down is never copied.
    const Row rows[] = {
        {'Z', 2, 0, 2},        // posted copy besides the delivered key
        {VK_RETURN, 2, 0, 2},  // no composition pending
        {VK_LEFT, 1, 1, 2},    // arrives as the hooked-key message, not as a posted key-down
        {VK_F8, 1, 1, 2},     {VK_F9, 2, 0, 2}, {VK_TAB, 1, 0, 2},  // never posted
    };
    for (const Row& row : rows) {
        seen = TypeKey(hWnd, row.key);
        EXPECT_EQ(Count(seen, WM_KEYDOWN, row.key), row.keyDowns) << row.key;
        EXPECT_EQ(Count(seen, WM_HOOKED_KEY, row.key), row.hookedKeys) << row.key;
        EXPECT_EQ(Count(seen, WM_KEYUP, row.key), row.keyUps) << row.key;
    }

    // While Ctrl is held, a hook that blocks under Ctrl posts nothing more.
    TypeKey(hWnd, VK_CONTROL, Stroke::Press);
    seen = TypeKey(hWnd, 'X');
    EXPECT_EQ(Count(seen, WM_KEYDOWN, 'X'), 1);
    TypeKey(hWnd, VK_CONTROL, Stroke::Release);
    seen = TypeKey(hWnd, 'X');
    EXPECT_EQ(Count(seen, WM_KEYDOWN, 'X'), 2);

    // After unhooking, keys arrive once again; the "cHook" property is removed by hand before the
    // window is destroyed.
    UnhookKeyboard();
    seen = TypeKey(hWnd, 'Z');
    EXPECT_EQ(Count(seen, WM_KEYDOWN, 'Z'), 1);
    RemovePropA(hWnd, "cHook");
    DestroyWindow(hWnd);
}
