/*
 * Creates, loads and releases surface records on the back end the display uses: a Direct3D record
 * gets a texture and, unless it is a duplicate, an id and a vertex buffer, while a DirectDraw
 * record gets an offscreen plain surface. DDCreateSurface and DDCreateSurfaceFromFile first
 * release any loaded part (unless restoring), then allocate the back-end part with DDAllocDT, then
 * hand off to the blank or file helper for that back end. A Direct3D record that gets its own
 * texture is appended to Display.RestoreList, and DDReleaseSurface takes it out again after
 * flushing the draw queue. DDLoadSurfaces and the add and remove functions drive creation from
 * DDSURFACEPARAM descriptors kept in step with the records.
 */
#include "gfx/surface.h"

#include <d3dx9.h>

#include <algorithm>
#include <cstring>

#include "base/close_request.h"
#include "base/log.h"
#include "base/machine.h"
#include "system/message_box.h"
#include "gfx/batch.h"
#include "gfx/bitmap_copy.h"
#include "gfx/draw_queue.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/mirror.h"
#include "gfx/palette_table.h"
#include "gfx/pixel_copy.h"
#include "gfx/quad.h"
#include "gfx/scene.h"

namespace {

// Copies at most 259 characters plus the terminator into the fixed buffer; a null text gives an
// empty name.
void CopyName(char (&out)[260], const char* text) { lstrcpynA(out, text ? text : "", sizeof out); }

// The texture-failure box of the fatal cases, then the game is asked to close.
void TextureFailureExit()
{
    // The box needs a non-empty message on the context; the close request is posted either way.
    if (Display.lpDTCon && !Display.lpDTCon->strTextureError.empty())
        ErrorBoxF("%s", Display.lpDTCon->strTextureError.c_str());
    PostCloseToMainWindow();
}

// A record that already holds a surface gives it back before it is made
// anew, so that nothing leaks and the restore list holds it once.
void ReleaseIfLoaded(DDSURFACEDATA* record)
{
    // Either back-end part counts as loaded, and DDReleaseSurface drops whichever parts the record
    // holds.
    if (record->lpDT || record->lpDD) DDReleaseSurface(record);
}

// Blank-surface and image-surface set-up shared by the first creation of a
// Direct3D record: type, file name, memory type, colour key, and unless it is a
// duplicate, its id and vertex buffer.
HRESULT PrepareDTRecord(DDSURFACEDATA* record, const char* type, const char* fileName, int colorKey, int memoryType,
                        int share)
{
    // Assumes the Direct3D part exists: both callers run DDAllocDT before this.
    DTSURFACEDATA* dt = record->lpDT.get();
    CopyName(record->szSurfaceType, type);
    CopyName(record->szFileName, fileName);
    dt->nMemoryType = memoryType;
    // All four handles are emptied first: CreateBlankD3D tests lpTexture later to decide whether
    // the system-memory branch still has to make one, so a stale texture would skip it.
    dt->lpSurface.Reset();
    dt->lpSystemSurface.Reset();
    dt->lpVertexBuffer.Reset();
    dt->lpTexture.Reset();
    // Only the value 1 turns the key on; any other non-zero value leaves it off.
    dt->bColorKey = colorKey == 1;
    // A duplicate stops here, without an id or a vertex buffer, because it draws through its
    // lpShareSD.
    if (share) return D3D_OK;
    // Post-increment, so each non-duplicate record takes the next counter value; DDReleaseSurface
    // also matches restore-list entries by this id.
    dt->nId = Display.lpDTCon->nSurfaceId++;
    HRESULT hr = Display.Device.Use()->CreateVertexBuffer(QUAD_BYTES, D3DUSAGE_WRITEONLY, QUAD_FVF, D3DPOOL_MANAGED,
                                                          dt->lpVertexBuffer.Put(), nullptr);
    // The caller logs the failed HRESULT and gives up on the record.
    if (FAILED(hr)) dt->lpVertexBuffer.Abandon();
    return hr;
}

// Blank Direct3D surface: a render-target texture in the default pool for the video memory types,
// or a dynamic system-memory texture when asked for or when video memory runs out. Returns false
// when there is no device.
bool CreateBlankD3D(DDSURFACEDATA* record, int width, int height, int colorKey, int ddMemory, int memoryType, int share,
                    int restore)
{
    if (!Display.Device) return false;
    // A record may get a new texture in place of its old one: a frame that
    // copies it again is not the frame on screen.
    if (cDrawQueue* queue = DTDrawQueue()) queue->Flush();
    DTSURFACEDATA* dt = record->lpDT.get();
    // On restore the record keeps its names, id and vertex buffer; only the texture and its
    // surface are made again.
    if (!restore) {
        if (FAILED(PrepareDTRecord(record, "OffScreen", "E", colorKey, memoryType, share))) {
            ReportLog("CreateVertexBuffer Err");
            return false;
        }
    }
    // No texture is made for a duplicate, so its texture size is just the requested size.
    if (share) {
        record->nWidth = record->nTexWidth = width;
        record->nHeight = record->nTexHeight = height;
        record->nDDMemory = ddMemory;
        return true;
    }
    int texWidth = width, texHeight = height;
    // Example: with power-of-two rules a 300x200 request gets a 512x256 texture, and 512x512 when
    // textures must also be square.
    DTAdjustTextureSize(&texWidth, &texHeight);
    // Only a warning: creation still goes ahead at the oversized size.
    if (!DTCheckTextureSize(texWidth, texHeight))
        ReportLog("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");

    // A blank surface cannot be a non-render-target video texture, so that type is turned into the
    // render-target one and stored as such.
    if (memoryType == DTMEMORYTYPE_VIDEO_NORT) memoryType = DTMEMORYTYPE_VIDEO_RT;
    dt->nMemoryType = memoryType;
    HRESULT hr;
    // Any failure other than running out of video memory ends creation; out of video memory
    // switches the record to system memory so the branch below makes the texture instead.
    if (memoryType == DTMEMORYTYPE_VIDEO_RT) {
        dt->bRenderTarget = 1;
        hr = D3DXCreateTexture(Display.Device.Use(), texWidth, texHeight, 1, D3DUSAGE_RENDERTARGET,
                               Display.lpDTCon->fmtTexture, D3DPOOL_DEFAULT, dt->lpTexture.Put());
        if (FAILED(hr)) {
            dt->lpTexture.Abandon();
            if (hr != D3DERR_OUTOFVIDEOMEMORY) return false;
            ReportLog("VRAM不足のためシステムメモリにテクスチャを作成します。(空)");
            dt->nMemoryType = DTMEMORYTYPE_SYSTEM;
        }
    }
    // Reached both by a system-memory request and by the fallback above; bRenderTarget is cleared
    // so DTSystemCopy and the lock path treat the texture as a plain one.
    if (dt->nMemoryType == DTMEMORYTYPE_SYSTEM && !dt->lpTexture) {
        dt->bRenderTarget = 0;
        hr = D3DXCreateTexture(Display.Device.Use(), texWidth, texHeight, 1, D3DUSAGE_DYNAMIC,
                               Display.lpDTCon->fmtTexture, D3DPOOL_SYSTEMMEM, dt->lpTexture.Put());
        if (FAILED(hr)) {
            dt->lpTexture.Abandon();
            ReportLog("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
            // Unlike the video case, a system-memory failure has no further fallback: the
            // texture-failure box is shown and the game is asked to close.
            TextureFailureExit();
            return false;
        }
    }
    dt->lpSurface.Reset();
    hr = dt->lpTexture->GetSurfaceLevel(0, dt->lpSurface.Put());
    if (FAILED(hr)) {
        dt->lpSurface.Abandon();
        ReportLog("GetSurfaceLevel Err hr = %x", static_cast<unsigned>(hr));
        return false;
    }
    // descLevel0 keeps the texture's real size and format; the record's texture size below and the
    // later system-memory copy both come from it.
    dt->lpTexture->GetLevelDesc(0, &dt->descLevel0);
    // A render target's system-memory copy waits for the first access to its
    // pixels (DTSystemCopy): most are only ever drawn into and from.
    record->nWidth = width;
    record->nHeight = height;
    record->nTexWidth = static_cast<int>(dt->descLevel0.Width);
    record->nTexHeight = static_cast<int>(dt->descLevel0.Height);

    // Clear only reaches the current render target, so the new texture is bound as target 0,
    // cleared, and the default target is bound back when one is set; if binding fails the texture
    // is left uncleared.
    if (DDSetRenderTarget(0, record)) {
        Display.Device.Use()->Clear(0, nullptr, D3DCLEAR_TARGET, Display.lpDTCon->dwTransmitBack, 1.0f, 0);
        if (Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
    }
    // Only the first creation lists the record, so a restore does not add it a second time.
    if (!restore) Display.RestoreList.push_back(record);
    return true;
}

// ddMemory 1 asks for system memory; 0 leaves the placement to the driver and retries in system
// memory on failure, after which the record says 1; other values fail without a retry.
bool CreateBlankDDraw(DDSURFACEDATA* record, int width, int height, int colorKey, int ddMemory)
{
    if (!Display.lpDirectDraw) return false;
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (ddMemory == 1 ? DDSCAPS_SYSTEMMEMORY : 0);
    // A reference into the record, so Put writes the new surface straight into it.
    cComPtr<IDirectDrawSurface7>& surface = record->lpDD->lpSurface;
    if (FAILED(Display.lpDirectDraw->CreateSurface(&desc, surface.Put(), nullptr))) {
        surface.Abandon();
        if (ddMemory != 0) {
            ReportLog("CreateSurface System Err");
            return false;
        }
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        if (FAILED(Display.lpDirectDraw->CreateSurface(&desc, surface.Put(), nullptr))) {
            surface.Abandon();
            ReportLog("CreateSurface Video -> System Err");
            return false;
        }
        ddMemory = 1;
    }
    if (colorKey == 1) {
        // Low and high bounds are the same value, so exactly one colour is transparent in blits.
        DDCOLORKEY key = {Display.dwTransmit, Display.dwTransmit};
        if (FAILED(surface->SetColorKey(DDCKEY_SRCBLT, &key))) ReportLog("SetColorKey Err");
    }
    // The sizes come first: the fill clips to them.
    record->nWidth = record->nTexWidth = width;
    record->nHeight = record->nTexHeight = height;
    record->nDDMemory = ddMemory;
    // The fill clips to the sizes set just above; 0 is the palette colour the surface starts with.
    DDFillRectPal(record, 0, 0, width, height, 0);
    return true;
}

// The cell-mirrored form of an ordinary image: a second, temporary load of the
// same file is drawn cell by cell, backwards, into the record's texture. A
// failure leaves the image unmirrored but usable.
int MirrorCells(DDSURFACEDATA* record, const char* fileName, int colorKey, int ddMemory, int mirrorWidth,
                int mirrorHeight)
{
    // The temporary is loaded as an ordinary record (no share, copy or mirror), so it also joins
    // RestoreList; the release below takes it out again before it goes out of scope, whether or
    // not mirroring worked.
    DDSURFACEDATA unmirrored;
    const int loaded = DDCreateSurfaceFromFile(&unmirrored, fileName, colorKey, Display.nBpp, ddMemory,
                                               record->lpDT->nMemoryType, 0, 0, 0, 0, 0);
    // CreateMirror runs only when the second load succeeded.
    const bool mirrored = loaded == SURFACE_OK && CreateMirror(record, &unmirrored, mirrorWidth, mirrorHeight);
    DDReleaseSurface(&unmirrored);
    if (mirrored) return SURFACE_OK;
    ReportLog("CreateMirror Err");
    // SURFACE_MIRROR_ERR passes DDCheckSurfaceResult, so callers keep the unmirrored image.
    return SURFACE_MIRROR_ERR;
}

// The texture of an image file, in the memory type asked for (video memory
// falling back to system memory when it runs out). The HRESULT of the call
// that failed when it cannot be made, its report line written.
HRESULT LoadTexture(DTSURFACEDATA* dt, const char* fileName, int texWidth, int texHeight, int memoryType)
{
    // As a blank surface's: a picture loaded anew changes what the frame shows.
    if (cDrawQueue* queue = DTDrawQueue()) queue->Flush();
    // Pixels of the transparent colour become transparent black in every
    // texture, whatever the colour-key flag says.
    const RGBTRIPLE& key = Display.nBpp == 16 ? Display.lpDTCon->rgbKey_16 : Display.lpDTCon->rgbTransmit;
    // With alpha 255 the key is never 0, the value D3DX reads as no colour key, so keying is
    // always on here.
    D3DCOLOR colorKeyArgb = D3DCOLOR_ARGB(255, key.rgbtRed, key.rgbtGreen, key.rgbtBlue);

    // File textures cannot be non-render-target video textures either; this is only traced, and
    // the load continues as the render-target type.
    if (memoryType == DTMEMORYTYPE_VIDEO_NORT) {
        TraceLog(
            "DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
            "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。");
        memoryType = DTMEMORYTYPE_VIDEO_RT;
    }
    dt->nMemoryType = memoryType;
    HRESULT hr;
    // The video path loads into a managed-pool texture without render-target usage, so
    // bRenderTarget is 0 and locks go to the texture's own surface, not a system copy.
    if (memoryType == DTMEMORYTYPE_VIDEO_RT) {
        dt->bRenderTarget = 0;
        // With D3DX_FILTER_NONE the bitmap is placed unscaled into the possibly larger texture,
        // which is why nWidth and nHeight keep the bitmap size while nTexWidth and nTexHeight take
        // the texture's.
        hr = D3DXCreateTextureFromFileExA(Display.Device.Use(), fileName, texWidth, texHeight, 1, 0,
                                          Display.lpDTCon->fmtTexture, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                          colorKeyArgb, nullptr, nullptr, dt->lpTexture.Put());
        if (FAILED(hr)) {
            dt->lpTexture.Abandon();
            if (hr != D3DERR_OUTOFVIDEOMEMORY) {
                ReportLog("テクスチャの作成に失敗。(%s)", fileName);
                return hr;
            }
            ReportLog("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", fileName);
            memoryType = DTMEMORYTYPE_SYSTEM;
            dt->nMemoryType = DTMEMORYTYPE_SYSTEM;
        }
    }
    // Reached by a system-memory request or by the video-memory fallback just above.
    if (memoryType == DTMEMORYTYPE_SYSTEM && !dt->lpTexture) {
        dt->bRenderTarget = 0;
        hr = D3DXCreateTextureFromFileExA(Display.Device.Use(), fileName, texWidth, texHeight, 1, D3DUSAGE_DYNAMIC,
                                          Display.lpDTCon->fmtTexture, D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE,
                                          D3DX_DEFAULT, colorKeyArgb, nullptr, nullptr, dt->lpTexture.Put());
        if (FAILED(hr)) {
            dt->lpTexture.Abandon();
            ReportLog("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), fileName);
            TextureFailureExit();
            return hr;
        }
    }
    // A memory type of no known kind made nothing: nothing may be drawn from it.
    if (!dt->lpTexture) {
        ReportLog("テクスチャの作成に失敗。(%s)", fileName);
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

int CreateFromFileD3D(DDSURFACEDATA* record, const char* fileName, int colorKey, int ddMemory, int memoryType,
                      int share, int pixelCopy, int mirrorWidth, int mirrorHeight, int restore)
{
    // The negative HRESULTs returned below share this int with the SURFACE_ result codes.
    if (!Display.Device) return SURFACE_CREATE_ERR;
    DTSURFACEDATA* dt = record->lpDT.get();
    if (!restore) {
        HRESULT hr = PrepareDTRecord(record, "OffScreenFromFile", fileName, colorKey, memoryType, share);
        if (FAILED(hr)) {
            ReportLog("CreateVertexBuffer Err %x", static_cast<unsigned>(hr));
            return hr;
        }
    }
    int result = SURFACE_OK;
    int bitmapWidth = 0, bitmapHeight = 0;
    // The bitmap size is read before any texture is made; a null or empty name fails without a
    // report line.
    if (!DDReadBitmapSize(fileName, &bitmapWidth, &bitmapHeight)) {
        if (fileName && *fileName) ReportLog("LoadImage Err %s", fileName);
        return SURFACE_LOADIMAGE_ERR;
    }
    // A duplicate only records the bitmap size, with texture size equal to it.
    if (!share) {
        int texWidth = bitmapWidth, texHeight = bitmapHeight;
        DTAdjustTextureSize(&texWidth, &texHeight);
        if (!DTCheckTextureSize(texWidth, texHeight))
            ReportLog("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", fileName);

        // A texture that cannot be made leaves the record without one: the
        // caller plays on without the picture (nothing draws from it).
        const HRESULT loaded = LoadTexture(dt, fileName, texWidth, texHeight, memoryType);
        // The HRESULT goes back as the result; being negative, it is none of the listed error
        // codes.
        if (FAILED(loaded)) return loaded;
        dt->lpSurface.Reset();
        // A failed surface fetch is tolerated: the lock code refuses a record whose lpSurface is
        // empty.
        if (FAILED(dt->lpTexture->GetSurfaceLevel(0, dt->lpSurface.Put()))) dt->lpSurface.Abandon();
        dt->lpTexture->GetLevelDesc(0, &dt->descLevel0);
        record->nWidth = bitmapWidth;
        record->nHeight = bitmapHeight;
        record->nTexWidth = static_cast<int>(dt->descLevel0.Width);
        record->nTexHeight = static_cast<int>(dt->descLevel0.Height);
        // Mirroring runs when either mirror size is non-zero; its failure only turns the result
        // into SURFACE_MIRROR_ERR.
        if (mirrorWidth || mirrorHeight)
            result = MirrorCells(record, fileName, colorKey, ddMemory, mirrorWidth, mirrorHeight);
        // The record is listed even when mirroring failed, since its texture exists.
        if (!restore) Display.RestoreList.push_back(record);
    } else {
        record->nWidth = record->nTexWidth = bitmapWidth;
        record->nHeight = record->nTexHeight = bitmapHeight;
    }
    record->nMirrorWidth = mirrorWidth;
    record->nMirrorHeight = mirrorHeight;
    record->nDDMemory = ddMemory;
    // A pixel copy is only kept above 8 bits per pixel, duplicates included; otherwise any old
    // copy is dropped.
    if (pixelCopy && Display.nBpp != 8) {
        DDMakePixelCopy(&dt->lpPixelCopy, record);
    } else {
        dt->lpPixelCopy.reset();
    }
    return result;
}

// Goes through DDCreateSurface, so the surface is first filled with palette colour 0 at the bitmap
// size before CopyBitmap draws the file into it.
int CreateFromFileDDraw(DDSURFACEDATA* record, const char* fileName, int colorKey, int bpp, int ddMemory, int pixelCopy,
                        int mirrorWidth, int mirrorHeight)
{
    int bitmapWidth = 0, bitmapHeight = 0;
    if (!DDReadBitmapSize(fileName, &bitmapWidth, &bitmapHeight)) {
        TraceLog(fileName ? fileName : "");
        return SURFACE_LOADIMAGE_ERR;
    }
    // Release, allocation and colour key all happen inside DDCreateSurface; restore and share are
    // 0 since DirectDraw has neither.
    if (!DDCreateSurface(record, bitmapWidth, bitmapHeight, colorKey, ddMemory, 0, 0, 0)) return SURFACE_CREATE_ERR;
    if (!CopyBitmap(record, fileName, bpp, pixelCopy, mirrorWidth, mirrorHeight)) return SURFACE_LOADIMAGE_ERR;
    record->nMirrorWidth = mirrorWidth;
    record->nMirrorHeight = mirrorHeight;
    record->nWidth = record->nTexWidth = bitmapWidth;
    record->nHeight = record->nTexHeight = bitmapHeight;
    CopyName(record->szFileName, fileName);
    record->nDDMemory = ddMemory;
    return SURFACE_OK;
}

}  // namespace

IDirect3DSurface9* DTSystemCopy(DDSURFACEDATA* record)
{
    DTSURFACEDATA* dt = record ? record->lpDT.get() : nullptr;
    if (!dt || !dt->bRenderTarget || !dt->lpTexture || !Display.Device) return nullptr;
    if (dt->lpSystemSurface) return dt->lpSystemSurface;
    // The copy takes its size and format from descLevel0, so it matches the texture's level 0 for
    // GetRenderTargetData and UpdateSurface.
    const HRESULT hr = Machine.CreateSystemSurface(dt->descLevel0.Width, dt->descLevel0.Height, dt->descLevel0.Format,
                                                   dt->lpSystemSurface.Put());
    if (FAILED(hr)) {
        dt->lpSystemSurface.Abandon();
        // As when a surface cannot be made: one line, one box and the close.
        // The accesses that come while the game closes fail quietly, and the
        // render target keeps its picture.
        if (!Display.lpDTCon->bSystemCopyFailed) {
            Display.lpDTCon->bSystemCopyFailed = 1;
            ReportLog("CreateOffscreenPlainSurface Err hr = %x", static_cast<unsigned>(hr));
            TextureFailureExit();
        }
        return nullptr;
    }
    return dt->lpSystemSurface;
}

// A surface in the system-memory pool in the given format; without a device the call is refused.
HRESULT DTCreateSystemSurface(UINT width, UINT height, DWORD format, IDirect3DSurface9** out)
{
    if (!Display.Device) return D3DERR_INVALIDCALL;
    return Display.Device.Use()->CreateOffscreenPlainSurface(width, height, static_cast<D3DFORMAT>(format),
                                                             D3DPOOL_SYSTEMMEM, out, nullptr);
}

// Only the part for the active back end is made, and an existing one is kept as it is.
void DDAllocDT(DDSURFACEDATA* record)
{
    if (!record) return;
    if (Display.bDirect3D) {
        if (!record->lpDT) record->lpDT = std::make_unique<DTSURFACEDATA>();
    } else {
        if (!record->lpDD) record->lpDD = std::make_unique<DDRAWSURFACEDATA>();
    }
}

// Power-of-two growth runs first, then squaring: 300x200 gives 512x256, then 512x512 on a
// square-only device. Without a context nothing changes.
void DTAdjustTextureSize(int* width, int* height)
{
    if (!Display.lpDTCon) return;
    auto grow = [](int n) {
        // Zero, negative sizes and powers of two come back unchanged.
        if (n <= 0 || (n & (n - 1)) == 0) return n;
        unsigned top = 1;
        while (top <= static_cast<unsigned>(n) / 2) top <<= 1;
        // top ends as the smallest power of two above n/2: for 300, top stops at 256 (the first
        // value above 150) and the result is 512.
        return static_cast<int>(top << 1);
    };
    if (Display.lpDTCon->bPow2) {
        *width = grow(*width);
        *height = grow(*height);
    }
    // Squaring takes the larger side, after any power-of-two growth.
    if (Display.lpDTCon->bSquareOnly) *width = *height = std::max(*width, *height);
}

// Each side is checked and reported on its own, so both lines can appear; without a context every
// size passes.
int DTCheckTextureSize(unsigned width, unsigned height)
{
    if (!Display.lpDTCon) return 1;
    int ok = 1;
    if (width > Display.lpDTCon->d3dCaps.MaxTextureWidth) {
        ReportLog("このビデオカードでは横幅%dを超える画像はサポートされていません！",
                  static_cast<int>(Display.lpDTCon->d3dCaps.MaxTextureWidth));
        ok = 0;
    }
    if (height > Display.lpDTCon->d3dCaps.MaxTextureHeight) {
        ReportLog("このビデオカードでは縦幅%dを超える画像はサポートされていません！",
                  static_cast<int>(Display.lpDTCon->d3dCaps.MaxTextureHeight));
        ok = 0;
    }
    return ok;
}

bool DDCreateSurface(DDSURFACEDATA* record, int width, int height, int colorKey, int ddMemory, int memoryType,
                     int share, int restore)
{
    if (!record) return false;
    // A restore skips the release, which would take the record out of RestoreList; a restored
    // record stays listed.
    if (!restore) ReleaseIfLoaded(record);
    DDAllocDT(record);
    if (Display.bDirect3D) return CreateBlankD3D(record, width, height, colorKey, ddMemory, memoryType, share, restore);
    return CreateBlankDDraw(record, width, height, colorKey, ddMemory);
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* record, const char* fileName, int colorKey, int bpp, int ddMemory,
                            int memoryType, int share, int pixelCopy, int mirrorWidth, int mirrorHeight, int restore)
{
    if (!record) return SURFACE_CREATE_ERR;
    // Same as for blank surfaces: a restore keeps the record and its listing.
    if (!restore) ReleaseIfLoaded(record);
    DDAllocDT(record);
    if (Display.bDirect3D)
        return CreateFromFileD3D(record, fileName, colorKey, ddMemory, memoryType, share, pixelCopy, mirrorWidth,
                                 mirrorHeight, restore);
    return CreateFromFileDDraw(record, fileName, colorKey, bpp, ddMemory, pixelCopy, mirrorWidth, mirrorHeight);
}

bool DDCheckSurfaceResult(int code)
{
    switch (code) {
    case SURFACE_CREATE_ERR: TraceLog("CREATESURFACE_ERR"); return false;
    case SURFACE_LOADIMAGE_ERR: TraceLog("LOADIMAGE_ERR"); return false;
    case SURFACE_COLORKEY_ERR: TraceLog("SETCOLORKEY_ERR"); return false;
    default: return true;
    }
}

// Each listed index is released and loaded again from its descriptor; indices outside
// 0..nSurfaceCount-1 are skipped without a word.
bool DDLoadSurfaces(DDSURFACEDATA* surfaces, const int* indices, int count)
{
    if (!surfaces || !indices || !Display.lpSurfaceParams) return false;
    for (int n = 0; n < count; ++n) {
        int i = indices[n];
        if (i < 0 || i >= Display.nSurfaceCount) continue;
        DDReleaseSurface(&surfaces[i]);
        const DDSURFACEPARAM& param = Display.lpSurfaceParams[i];
        // The name "E" marks a blank surface, the same name PrepareDTRecord gives blank Direct3D
        // records; any other name is loaded as a file.
        if (std::strcmp(param.szFileName, "E") != 0) {
            int result = DDCreateSurfaceFromFile(&surfaces[i], param.szFileName, param.bColorKey, Display.nBpp,
                                                 param.nDDMemory, param.nMemoryType, param.bShare, param.bPixelCopy,
                                                 param.nMirrorWidth, param.nMirrorHeight, 0);
            if (!DDCheckSurfaceResult(result)) {
                // An optional image that failed leaves an empty record behind.
                DDReleaseSurface(&surfaces[i]);
                // A required failure stops the loop at once; entries loaded before it stay loaded.
                if (!param.bOptional) {
                    ErrorBoxF("%s の読み込みに失敗！", param.szFileName);
                    return false;
                }
            }
        } else if (!DDCreateSurface(&surfaces[i], param.nWidth, param.nHeight, param.bColorKey, param.nDDMemory,
                                    param.nMemoryType, param.bShare, 0)) {
            DDReleaseSurface(&surfaces[i]);
            if (!param.bOptional) {
                // A required blank surface that cannot be made takes the out-of-memory exit
                // instead of a named box.
                OutOfMemoryExit();
                return false;
            }
        }
    }
    return true;
}

bool DDAddSurface(DDSurfaceVector& surfaces, DDSurfaceParamVector& params, int width, int height, int colorKey,
                  int ddMemory, int memoryType, int share)
{
    // The vector may move its records: nothing queued may point into it then.
    if (cDrawQueue* queue = DTDrawQueue()) queue->Flush();
    surfaces.emplace_back();
    // The descriptor records colour key, memory and share, with an empty name and zero size and
    // flags.
    params.push_back(DDSURFACEPARAM().Set("", colorKey, ddMemory, memoryType, share, 0, 0, 0, 0, 0, 0));
    return DDCreateSurface(&surfaces.back(), width, height, colorKey, ddMemory, memoryType, share, 0);
}

// Unlike the vector version there is no flush: list elements keep their addresses as the list
// grows.
bool DDAddSurfaceToList(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEPARAM>& params, int width, int height,
                        int colorKey, int ddMemory, int memoryType, int share)
{
    surfaces.emplace_back();
    params.push_back(DDSURFACEPARAM().Set("", colorKey, ddMemory, memoryType, share, 0, 0, 0, 0, 0, 0));
    return DDCreateSurface(&surfaces.back(), width, height, colorKey, ddMemory, memoryType, share, 0);
}

// A linear search by address; the descriptor erased is the one at the same position, so the two
// lists must be kept in step.
int DDRemoveSurfaceFromList(std::list<DDSURFACEDATA>& surfaces, std::list<DDSURFACEPARAM>& params,
                            const DDSURFACEDATA* record)
{
    auto it = surfaces.begin();
    size_t position = 0;
    for (; it != surfaces.end(); ++it, ++position)
        if (&*it == record) break;
    if (it == surfaces.end()) return 0;
    DDReleaseSurface(&*it);
    surfaces.erase(it);
    // When the descriptor list is shorter, only the record is erased.
    if (position < params.size()) params.erase(std::next(params.begin(), position));
    return 1;
}

void DDReleaseSurface(DDSURFACEDATA* record)
{
    if (!record) return;
    if (DTSURFACEDATA* dt = record->lpDT.get()) {
        // What is queued is drawn while the surface is still there.
        if (cDrawQueue* queue = DTDrawQueue()) queue->Flush();
        // A duplicate's release leaves the shared record's objects and its RestoreList entry
        // alone.
        if (!record->lpShareSD) {
            dt->lpTexture.Reset();
            dt->lpVertexBuffer.Reset();
            dt->lpSystemSurface.Reset();
            dt->lpSurface.Reset();
            // Entries are matched by address or by nId, so any listed record carrying the same id
            // is dropped too.
            Display.RestoreList.erase(std::remove_if(Display.RestoreList.begin(), Display.RestoreList.end(),
                                                     [&](DDSURFACEDATA* listed) {
                                                         return listed == record ||
                                                                (listed->lpDT && listed->lpDT->nId == dt->nId);
                                                     }),
                                      Display.RestoreList.end());
        }
        // A duplicate shares the texture, never the pixel copy: one made for
        // it is its own.
        record->lpDT.reset();
    }
    // The DirectDraw part needs no flush: the draw queue is only consulted for the Direct3D part.
    if (DDRAWSURFACEDATA* dd = record->lpDD.get()) {
        dd->lpSurface.Reset();
        record->lpDD.reset();
    }
}

// Records stay in the container, released, so they can be loaded again.
void DDReleaseSurfaceVector(DDSurfaceVector& surfaces)
{
    for (DDSURFACEDATA& record : surfaces) DDReleaseSurface(&record);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& surfaces)
{
    for (DDSURFACEDATA& record : surfaces) DDReleaseSurface(&record);
}

// Returns itself so a descriptor can be built and pushed in one expression; the name is truncated
// to the buffer and null becomes empty.
DDSURFACEPARAM& DDSURFACEPARAM::Set(const char* fileName, int colorKey, int ddMemory, int memoryType, int share,
                                    int pixelCopy, int optional, int mirrorWidth, int mirrorHeight, int width,
                                    int height)
{
    lstrcpynA(szFileName, fileName ? fileName : "", sizeof szFileName);
    bColorKey = colorKey;
    nDDMemory = ddMemory;
    nMemoryType = memoryType;
    bShare = share;
    bPixelCopy = pixelCopy;
    bOptional = optional;
    nMirrorWidth = mirrorWidth;
    nMirrorHeight = mirrorHeight;
    nWidth = width;
    nHeight = height;
    return *this;
}
