// The floor of the game's start: the least a program does to put a first
// frame in a window like the game's. A window of the game's class style,
// caption style and grey background, made hidden; a Direct3D 9 device over
// it as the game asks for one (windowed, 32 bits, presented in step with the
// display); the window shown; black frames cleared and presented, sixty a
// second as the game's are, until Escape or a close (a single frame could be
// presented before the window is on the screen, and lost). Nothing of the game's own
// code, and only the libraries a Direct3D program needs, so that its start
// is the system's part of the game's. Started by startup_bench, turn about
// with the game, and noting its steps as the game does when
// GAME_STARTUP_MARKS names a file; not a test.
#include <windows.h>
#include <d3d9.h>

#include <cstdio>

namespace {

struct Mark {
    const char* step;
    LARGE_INTEGER count;
};
Mark Marks[3];
int MarkCount = 0;

void Note(const char* step)
{
    Marks[MarkCount].step = step;
    QueryPerformanceCounter(&Marks[MarkCount++].count);
}

void WriteNotes()
{
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("GAME_STARTUP_MARKS", path, sizeof path);
    if (length == 0 || length >= sizeof path) return;
    FILE* file = std::fopen(path, "w");
    if (!file) return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::fprintf(file, "frequency %lld\n", frequency.QuadPart);
    for (int i = 0; i < MarkCount; ++i) std::fprintf(file, "%s %lld\n", Marks[i].step, Marks[i].count.QuadPart);
    std::fclose(file);
}

LRESULT CALLBACK FloorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_KEYDOWN && wParam == VK_ESCAPE) || message == WM_CLOSE) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showMode)
{
    Note("process");
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = "StartFloor";
    if (!RegisterClassExA(&windowClass)) return 1;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    RECT rect = {0, 0, 640, 480};
    AdjustWindowRect(&rect, style, FALSE);
    HWND hwnd = CreateWindowExA(0, "StartFloor", "", style, 100, 100, rect.right - rect.left, rect.bottom - rect.top,
                                nullptr, nullptr, instance, nullptr);
    if (!hwnd) return 1;

    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d) return 1;
    D3DPRESENT_PARAMETERS pp = {};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    IDirect3DDevice9* device = nullptr;
    if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                 &device)) &&
        FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hwnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                 &device)))
        return 1;
    Note("display_device");
    ShowWindow(hwnd, showMode);
    for (bool first = true;; first = false) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                device->Release();
                d3d->Release();
                return 0;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
        device->Present(nullptr, nullptr, nullptr, nullptr);
        if (first) {
            Note("first_frame");
            WriteNotes();
        }
        // A display without a refresh to wait for presents at once.
        Sleep(16);
    }
}
