/*
 * Builds the two glyph caches of a font and draws characters from them. BuildCaches makes a
 * single-byte FastFont of 16 x 16 cells and a double-byte one sized by FastFontFullSize, then
 * renders each cache's characters into its surface through the font's own text drawing. Add gives
 * each new character the next free cell in row-major order, Find looks a two-byte key up by linear
 * scan, and DrawHalf and DrawFull copy one cell with DDBlt. DrawCachedFull draws from the
 * double-byte cache and, on a first miss, adds the character and renders just that cell with the
 * active back end before drawing it.
 */
#include "gfx/glyph_cache.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/close_request.h"
#include "base/log.h"
#include "gfx/blit.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/font.h"
#include "gfx/palette_table.h"
#include "gfx/scene.h"
#include "gfx/surface.h"

const char FastFontFixedList[] =
    "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａ"
    "ｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみ"
    "むめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオカキクケ"
    "コサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデトバビブベボ"
    "ヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：";
// The loop in MakeFullAddCache walks this two bytes at a time: 256 pairs take 512 bytes, plus the
// terminating NUL.
static_assert(sizeof FastFontFixedList == 513, "256 double-byte characters");

void FastFontFullSize(int pitchX, int pitchY, int* columns, int* rows)
{
    // Both pitches are divisors below; a non-positive one gives a 0 x 0 grid, so the cache's
    // capacity is 0 and Add refuses every character.
    if (pitchX <= 0 || pitchY <= 0) {
        *columns = *rows = 0;
        return;
    }
    // Under Direct3D the grid fits 1024 pixels each way, capped at 32 x 32; under DirectDraw it
    // fits the back buffer, capped at 32 x 30. Example: pitch 24 gives 32 x 32 cells under
    // Direct3D, and on a 640 x 480 back buffer 26 columns and 20 rows, 520 cells.
    if (Display.lpDTCon) {
        *columns = std::min(1024 / pitchX, 32);
        *rows = std::min(1024 / pitchY, 32);
    } else {
        *columns = std::min(Display.BackBuffer.nWidth / pitchX, 32);
        *rows = std::min(Display.BackBuffer.nHeight / pitchY, 30);
    }
}

FastFont::FastFont(int kind, int cellWidth, int cellHeight, int columns, int rows)
    : m_nKind(kind),
      m_nCellWidth(cellWidth),
      m_nCellHeight(cellHeight),
      m_nColumns(columns),
      m_nRows(rows),
      m_nCapacity(columns * rows)
{
    DDCreateSurface(&m_Surface, columns * cellWidth, rows * cellHeight, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
}

FastFont::~FastFont() { DDReleaseSurface(&m_Surface); }

int FastFont::Add(const char* character)
{
    // A full cache is left untouched and the caller gets 0.
    if (m_nCount >= m_nCapacity) return 0;
    FASTFONTGLYPH glyph = {};
    glyph.szKey[0] = character[0];
    // With an empty string the second byte is not read and the key is all NUL; bytes 2 and 3 stay
    // NUL from the zeroed glyph.
    glyph.szKey[1] = character[0] ? character[1] : '\0';
    glyph.nIndex = m_nCount;
    // Entry n goes to column n mod columns and row n / columns: with 26 columns, entry 30 lands at
    // x = 4 x cellWidth, y = cellHeight.
    glyph.x = (m_nCount % m_nColumns) * m_nCellWidth;
    glyph.y = (m_nCount / m_nColumns) * m_nCellHeight;
    m_Glyphs.push_back(glyph);
    ++m_nCount;
    return 1;
}

void FastFont::DrawHalf(DDSURFACEDATA* target, int x, int y, unsigned char byte, int mode)
{
    // Guards the divisions by the column count below.
    if (m_nColumns <= 0) return;
    // With 16 columns, byte 65 is read from cell (1, 4).
    DDBlt(target, x, y, m_nCellWidth, m_nCellHeight, &m_Surface, (byte % m_nColumns) * m_nCellWidth,
          (byte / m_nColumns) * m_nCellHeight, mode);
}

const FASTFONTGLYPH* FastFont::Find(const char* character) const
{
    // The first glyph whose two key bytes match wins; the scan grows with the number of glyphs
    // added.
    for (const FASTFONTGLYPH& glyph : m_Glyphs)
        if (glyph.szKey[0] == character[0] && glyph.szKey[1] == character[1]) return &glyph;
    return nullptr;
}

int FastFont::DrawFull(DDSURFACEDATA* target, int x, int y, const char* character, int mode)
{
    const FASTFONTGLYPH* glyph = Find(character);
    // 0 tells DrawCachedFull to add the character.
    if (!glyph) return 0;
    DDBlt(target, x, y, m_nCellWidth, m_nCellHeight, &m_Surface, glyph->x, glyph->y, mode);
    return 1;
}

void Font::DeleteCaches()
{
    m_lpFastFont_Half.reset();
    m_lpFastFont_FullAdd.reset();
}

void Font::BuildCaches()
{
    // Releases any earlier caches and their surfaces before the new ones are created.
    DeleteCaches();
    m_lpFastFont_Half.reset(new (std::nothrow) FastFont(0, m_nPitchX, m_nPitchY, 16, 16));
    if (!m_lpFastFont_Half) {
        TraceLogF("m_lpFastFont_Half Err");
        // On failure the main window is asked to close and the double-byte cache is not made; the
        // Make functions return early on a null cache.
        PostCloseToMainWindow();
        return;
    }
    int columns = 0, rows = 0;
    FastFontFullSize(m_nPitchX, m_nPitchY, &columns, &rows);
    m_lpFastFont_FullAdd.reset(new (std::nothrow) FastFont(1, m_nPitchX, m_nPitchY, columns, rows));
    if (!m_lpFastFont_FullAdd) {
        TraceLogF("m_lpFastFont_FullAdd Err");
        PostCloseToMainWindow();
        return;
    }
    MakeHalfCache();
    MakeFullAddCache(0);
}

// Clears the cache surface to palette entry 0, then draws the text onto it with m_bFast cleared,
// putting the caller's value back afterwards.
void Font::RenderCacheText(DDSURFACEDATA* cache, const std::string& text)
{
    DDFillPal(cache, 0);
    const int savedFast = m_bFast;
    m_bFast = 0;
    DrawTextOnCleared(cache, text.c_str(), 0);
    m_bFast = savedFast;
}

void Font::MakeHalfCache()
{
    FastFont* cache = m_lpFastFont_Half.get();
    if (!cache) return;
    // Byte b lands in cell (b mod 16, b / 16); the first row (control bytes,
    // '\n' among them) stays empty.
    std::string text;
    // Each row ends in '\n', so row r of the text is row r of the cell grid; row 0 gives only its
    // line break.
    for (int row = 0; row < cache->m_nRows; ++row) {
        for (int column = 0; column < cache->m_nColumns; ++column)
            if (row > 0) text += static_cast<char>(cache->m_nColumns * row + column);
        text += '\n';
    }
    RenderCacheText(&cache->m_Surface, text);
}

void Font::MakeFullAddCache(int restore)
{
    FastFont* cache = m_lpFastFont_FullAdd.get();
    if (!cache) return;
    // With restore nonzero the glyph list is kept and only drawn again. Otherwise the fixed list
    // is added until its end or until Add refuses, so a small cache holds only the list's first
    // entries.
    if (!restore)
        for (const char* p = FastFontFixedList; p[0] && p[1] && cache->Add(p); p += 2) {}
    std::string text;
    for (int i = 0; i < cache->m_nCount; ++i) {
        // A line break precedes each entry that starts a row: with 26 columns, before entries 26,
        // 52 and so on, keeping entry n in cell n.
        if (i > 0 && i % cache->m_nColumns == 0) text += '\n';
        text.append(cache->m_Glyphs[i].szKey, 2);
    }
    RenderCacheText(&cache->m_Surface, text);
}

bool Font::DrawCachedFull(DDSURFACEDATA* target, int x, int y, const char* pair)
{
    FastFont* cache = m_lpFastFont_FullAdd.get();
    // A hit is drawn at once with mode 1.
    if (cache->DrawFull(target, x, y, pair, 1)) return true;
    // A full cache draws nothing and reports false.
    if (!cache->Add(pair)) return false;
    // The added glyph is the last entry, in the next free cell.
    const FASTFONTGLYPH& glyph = cache->m_Glyphs.back();
    DDSURFACEDATA* surface = &cache->m_Surface;
    if (Display.lpDTCon) {
        // With the caches in use the glyph brings its own scene, render target
        // and sprite. It is drawn at its cell's top-left corner, where the
        // cache's first glyphs lie too: they are rendered when the font is
        // made, before the game sets its glyph-centring flag. (DirectDraw
        // draws it as any glyph, centred when the flag is set.)
        if (m_lpD3DXFont && DDBeginScene() && BeginSprite(surface)) {
            // The clip rectangle is exactly one pitch-sized cell at the glyph's corner.
            const RECT cell = {glyph.x, glyph.y, glyph.x + m_nPitchX, glyph.y + m_nPitchY};
            DrawSpriteGlyph(pair, 2, glyph.x, glyph.y, cell);
            EndSprite();
        }
    } else if (surface->lpDD && surface->lpDD->lpSurface) {
        // At 8 bits GDI matches the text colour against the displayed palette:
        // the font's entry must hold the game's colour while the glyph is drawn.
        const bool paletted = Display.nBpp == 8 && Display.lpDDPalette;
        // The index is masked to 0..255 so it stays inside the 256-entry palettes.
        if (paletted) Display.lpDDPalette->SetEntries(0, m_nColorIndex & 255, 1, &Display.Palette[m_nColorIndex & 255]);
        {
            // The inner block ends the text DC's lifetime before the palette entry is put back.
            cTextDC dc(surface, m_hFont, m_dwColor);
            if (dc.Get()) DrawGlyph(nullptr, dc.Get(), glyph.x, glyph.y, pair, 2);
        }
        if (paletted)
            Display.lpDDPalette->SetEntries(0, m_nColorIndex & 255, 1, &Display.ShownPalette[m_nColorIndex & 255]);
    }
    // Draws the newly rendered cell; true is returned once the glyph has been added, whichever
    // branch ran.
    cache->DrawFull(target, x, y, pair, 1);
    return true;
}
