// The floor of the busy frame under Direct3D: the same frame as blit_bench's
// (a full-screen background, 1,000 keyed 32 x 32 sprites, 100 stretched and
// mirrored ones, 300 fills) drawn straight through Direct3D 9 with the fewest
// draw calls it takes: one for the background, one for every sprite of the
// sheet, one for the fills. Same window, back buffer, presentation and
// texture sizes; nothing of the game's graphics library. Prints the median
// frame. Run by hand or by tools/bench.sh; not a test.
#include <windows.h>
#include <d3d9.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/bench/bench_clock.h"
#include "tests/bench/bench_window.h"

namespace {

constexpr int kSprites = 1000, kStretched = 100, kFills = 300;
constexpr int kWarmUp = 20, kFrames = 200;

struct VERTEX {
    float x, y, z, rhw;
    DWORD colour;
    float u, v;
};
constexpr DWORD FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A quad as two triangles: screen rectangle, texture rectangle (pixels of a
// texture w x h), colour.
void Quad(std::vector<VERTEX>& out, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
          float tw, float th, DWORD colour)
{
    // Subtracting half a pixel puts Direct3D 9 pixel centres on texel centres, so point sampling
    // takes each texel exactly once; for x = 0, w = 32 the quad runs from -0.5 to 31.5.
    const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
    // Texture coordinates are divided by the texture size to fall in 0..1; fills pass 1 x 1 and
    // all-zero corners, so every corner gets the same coordinate.
    const VERTEX a = {l, t, 0, 1, colour, u0 / tw, v0 / th}, c = {r, t, 0, 1, colour, u1 / tw, v0 / th},
                 d = {l, b, 0, 1, colour, u0 / tw, v1 / th}, e = {r, b, 0, 1, colour, u1 / tw, v1 / th};
    // Six vertices per quad, with c and d shared by both triangles, so a list's triangle count is
    // always its size divided by 3.
    out.insert(out.end(), {a, c, d, c, e, d});
}

IDirect3DTexture9* Texture(IDirect3DDevice9* device, int w, int h)
{
    IDirect3DTexture9* texture = nullptr;
    // ColorFill works only on default-pool surfaces, hence the render-target usage in the default
    // pool.
    if (FAILED(device->CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), 1, D3DUSAGE_RENDERTARGET,
                                     D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr)))
        return nullptr;
    return texture;
}

void Fill(IDirect3DTexture9* texture, int x, int y, int w, int h, DWORD argb, IDirect3DDevice9* device)
{
    IDirect3DSurface9* surface = nullptr;
    // GetSurfaceLevel adds a reference to the surface, which the Release below gives back.
    texture->GetSurfaceLevel(0, &surface);
    const RECT rect = {x, y, x + w, y + h};
    device->ColorFill(surface, &rect, argb);
    surface->Release();
}

}  // namespace

int main()
{
    HWND hwnd = CreateBenchWindow("FloorBench");
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d) {
        std::printf("d3d_floor_bench: no Direct3D\n");
        return 1;
    }
    D3DPRESENT_PARAMETERS pp = {};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    pp.BackBufferCount = 1;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    IDirect3DDevice9* device = nullptr;
    if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                 &device)) &&
        FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, hwnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                                 &device))) {
        std::printf("d3d_floor_bench: no device\n");
        return 1;
    }
    IDirect3DTexture9* background = Texture(device, 640, 480);
    IDirect3DTexture9* sheet = Texture(device, 256, 32);
    if (!background || !sheet) {
        std::printf("d3d_floor_bench: the textures could not be made\n");
        return 1;
    }
    // Sixteen bands 30 rows high cover the 480 rows; the last band, k = 15, is 0xFFA67A6C.
    for (int k = 0; k < 16; ++k) Fill(background, 0, k * 30, 640, 30, 0xFF102030 + 0x0A0604 * k, device);
    for (int k = 0; k < 8; ++k) {
        // Eight 32-pixel cells fill the 256-pixel sheet, one colour each, from 0xFF204060 to
        // 0xFFC8948A.
        Fill(sheet, k * 32, 0, 32, 32, 0xFF204060 + 0x180C06 * k, device);
        // The centre 16 x 16 of each cell gets alpha 0, which the alpha test below throws away;
        // these are the keyed pixels.
        Fill(sheet, k * 32 + 8, 8, 16, 16, 0, device);
    }

    // The same places as blit_bench's frame.
    unsigned state = 12345;
    // Steps the shared state and returns its bits from 16 up, modulo n, so the places depend only
    // on the seed and the order of calls.
    auto next = [&](int n) {
        state = state * 214013 + 2531011;
        return static_cast<int>((state >> 16) % n);
    };
    std::vector<VERTEX> back, sprites, fills;
    Quad(back, 0, 0, 640, 480, 0, 0, 640, 480, 640, 480, 0xFFFFFFFF);
    for (int k = 0; k < kSprites; ++k) {
        // x and y run from -16 to 639 and 479, so a sprite can hang half off the left or top, or
        // all but one column or row off the right or bottom.
        const int x = next(656) - 16, y = next(496) - 16, cell = next(8);
        Quad(sprites, static_cast<float>(x), static_cast<float>(y), 32, 32, cell * 32.0f, 0, cell * 32.0f + 32, 32, 256,
             32, 0xFFFFFFFF);
    }
    // Stretched sprites are 64 x 64 from a 32-pixel cell; u0 is the cell's right edge and u1 its
    // left, which mirrors them.
    for (int k = 0; k < kStretched; ++k) {
        const int x = next(640) - 32, y = next(480) - 32, cell = next(8);
        // Mirrored: the texture's columns run backwards.
        Quad(sprites, static_cast<float>(x), static_cast<float>(y), 64, 64, cell * 32.0f + 32, 0, cell * 32.0f, 32, 256,
             32, 0xFFFFFFFF);
    }
    for (int k = 0; k < kFills; ++k) {
        // x up to 623 and y up to 463 keep each 16 x 16 fill on the screen.
        const int x = next(624), y = next(464), cell = next(8);
        Quad(fills, static_cast<float>(x), static_cast<float>(y), 16, 16, 0, 0, 0, 0, 1, 1,
             0xFF000000 | (0x808080 + 0x100000 * static_cast<DWORD>(cell)));
    }

    device->SetFVF(FVF);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    // Modulated alpha is the texture's times the vertex's 0xFF, so only texels of alpha 0x80 or
    // more are drawn.
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // Point filtering keeps stretched texels as hard 2 x 2 blocks instead of blending them.
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);

    std::vector<double> total, submit;
    // The first kWarmUp frames are drawn but not recorded.
    for (int n = 0; n < kWarmUp + kFrames; ++n) {
        PumpMessages();
        const double start = BenchSeconds();
        device->BeginScene();
        device->SetTexture(0, background);
        // Two triangles for the background, then 2,200 for the 1,100 sprites, then 600 for the 300
        // fills.
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(back.size() / 3), back.data(), sizeof(VERTEX));
        device->SetTexture(0, sheet);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(sprites.size() / 3), sprites.data(),
                                sizeof(VERTEX));
        device->SetTexture(0, nullptr);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(fills.size() / 3), fills.data(), sizeof(VERTEX));
        device->EndScene();
        // Drawing time ends before Present; with the immediate interval Present does not wait for
        // the display, and the total includes it.
        const double drawn = BenchSeconds();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        const double shown = BenchSeconds();
        if (n >= kWarmUp) {
            total.push_back((shown - start) * 1000);
            submit.push_back((drawn - start) * 1000);
        }
    }
    std::printf("Direct3D floor, 3 draw calls   frame %7.3f ms (drawing calls %7.3f ms)\n", Median(total),
                Median(submit));
    // The same median in the BENCH name value form.
    std::printf("BENCH busy_frame_d3d_floor_ms %.4f\n", Median(total));
    sheet->Release();
    background->Release();
    device->Release();
    d3d->Release();
    DestroyWindow(hwnd);
    return 0;
}
