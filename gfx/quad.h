#pragma once
// The textured quad of Direct3D drawing: its vertex layout, how a rectangle
// becomes four vertices, the texture stages, and the clear that makes
// colour-keyed copies opaque. Shared by the blits, the batches, the fills and
// the draw queue that plays them out.
#include <windows.h>
#include <d3d9.h>

#include "gfx/surface_record.h"

// XYZRHW | DIFFUSE | TEX1.
struct QUADVERTEX {
    float x, y, z, rhw;
    DWORD diffuse;
    float u, v;
    bool operator==(const QUADVERTEX&) const = default;
};
static_assert(sizeof(QUADVERTEX) == 28, "a quad vertex is 28 bytes");
constexpr DWORD QUAD_FVF = 0x144;
constexpr UINT QUAD_BYTES = 4 * sizeof(QUADVERTEX);  // 112

// The four vertices, in triangle-strip order top-left, bottom-left, top-right,
// bottom-right, of the target rectangle (x, y, width, height) shifted by -0.5,
// z 0, rhw 1, with texture coordinates from the source rectangle divided by
// the source's texture size (a negative source size reads backwards).
void DTSetQuad(QUADVERTEX v[4], int x, int y, int width, int height, const DDSURFACEDATA* source, int sx, int sy,
               int sw, int sh, DWORD diffuse);
// The same corners with the given texture coordinates for the far edges
// (u1 at the right, v1 at the bottom; 0 at the near edges).
void DTSetPlainQuad(QUADVERTEX v[4], int x, int y, int width, int height, DWORD diffuse, float u1, float v1);
// Texture stage 0 for a textured quad: colorOp and alphaOp on the bound
// texture (argument 1) and the vertex colour (argument 2).
void DTSetTextureStages(int colorOp, int alphaOp);
// Texture stage 0 for untextured quads: colour and alpha both come from
// colourArg (D3DTA_DIFFUSE or D3DTA_TFACTOR).
void DTSetPlainStages(DWORD colourArg);
// The colour that a mode-0 copy of a colour-keyed source clears its target
// rectangle to first: the opaque transparent colour on BackBuffer, fully
// transparent black on any other target.
DWORD DTKeyClearColor(const DDSURFACEDATA* target);
// Device Clear of one rectangle of the current render target (z 1, stencil 0).
void DTClearRect(int x, int y, int width, int height, DWORD color);
// The textured quad of a copy, queued (draw_queue.h): a mode-0 copy of a
// colour-keyed source clears the rectangle first, and texture stage 0 takes
// the context's colour and alpha operations with the texture and the vertex
// colour. False when nothing can be drawn (no texture or vertex buffer). The
// caller clips and resolves shared and redirected records first.
bool DTDrawQuad(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                int sw, int sh, int mode);
// A quad onto target from source's texture (after the mirror step and the
// resolution of shared and redirected records), queued with the given stages
// (draw_queue.h: QUAD_OPS with colorOp and alphaOp, or QUAD_TINT with factor).
void DTQueueTexturedQuad(DDSURFACEDATA* target, DDSURFACEDATA* source, const QUADVERTEX v[4], int stages, int colorOp,
                         int alphaOp, DWORD factor);
