// The play screen's pixels: backgrounds, blocks, objects, pictures, effects,
// messages, the screen effect, the status bar, the time, the system text and
// the tint, drawn into the back buffer with the graphics library.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "base/checked.h"
#include "base/sjis.h"
#include "shell/palette_animation.h"
#include "shell/scene_manager.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "gfx/alpha_blit.h"
#include "gfx/batch.h"
#include "gfx/blit.h"
#include "gfx/blit_effects.h"
#include "gfx/blur_mosaic.h"
#include "gfx/colour_ops.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/palette_table.h"
#include "gfx/render_state.h"
#include "gfx/shaped_blit.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "records/effect_kind_data.h"
#include "stage/draw/chara_draw.h"
#include "stage/draw/chip_source_draw.h"
#include "stage/draw/effect_draw.h"
#include "stage/draw/message_draw.h"
#include "stage/draw/npc_draw.h"
#include "stage/draw/picture_draw.h"
#include "stage/draw/play_screen_draw.h"
#include "stage/draw/player_draw.h"
#include "stage/draw/shot_draw.h"
#include "stage/objects/chip_source.h"
#include "stage/objects/play_links.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/screen_tint.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/screen_effect.h"
#include "stage/scene/stage_scene.h"

namespace {

// The tiling, fills and screen effects below all assume this fixed screen size.
constexpr int SCREEN_W = 640, SCREEN_H = 480;
// The screen effects' first work surface, free again when the tint is drawn.
constexpr SurfaceSlot TINT_WORK_SURFACE = SURFACE_WORK;

DDSURFACEDATA* Back() { return &Display.BackBuffer; }

// Background layer i's image, or null when it holds none.
DDSURFACEDATA* LayerImage(int i)
{
    // Layers use the slots that follow SURFACE_BACKGROUND up to slot 62; a surface of zero width
    // or height counts as empty.
    if (i < 0 || SURFACE_BACKGROUND + i > 62) return nullptr;
    DDSURFACEDATA* s = &SurfaceTables.Surface[SlotAfter(SURFACE_BACKGROUND, i)];
    return s->nWidth > 0 && s->nHeight > 0 ? s : nullptr;
}

int LayerSize(int i, int vertical)
{
    DDSURFACEDATA* s = LayerImage(i);
    return s ? (vertical ? s->nHeight : s->nWidth) : 0;
}

// The result always lies in [0, m) even for a negative v: Modulo(-5, 32) is 27; an m of 0 or less
// gives 0.
int Modulo(int v, int m) { return m > 0 ? ((v % m) + m) % m : 0; }

// Repeats the image over the screen from offset (x, y) wrapped into the image, so the first row
// and column are partial: width 100 with x 130 gives a 70-pixel piece, then whole 100-pixel
// pieces. The image must have a positive size.
void TileLayer(DDSURFACEDATA* image, int x, int y, int mode)
{
    const int w = image->nWidth, h = image->nHeight;
    int sy = Modulo(y, h);
    DDBeginSpriteBatch(0);
    // Each direction stops at 1000 pieces even if the screen is not yet covered.
    for (int ty = 0, rows = 0; ty < SCREEN_H && rows < 1000; ++rows) {
        const int rh = h - sy;
        int sx = Modulo(x, w);
        for (int tx = 0, cols = 0; tx < SCREEN_W && cols < 1000; ++cols) {
            const int cw = w - sx;
            DDBlt(Back(), tx, ty, cw, rh, image, sx, sy, mode);
            tx += cw;
            sx = 0;
        }
        ty += rh;
        sy = 0;
    }
    DDEndSpriteBatch();
}

// Draws the shown layers whose m_nLayer equals key, in list order; behind everything (key 0) the
// screen is filled with palette colour 16 when no layer is shown or none could be drawn.
void DrawLayers(const cStageScene& scene, int key)
{
    auto& layers = scene.Data().StageData.m_Backgrounds;
    if (key == 0) {
        bool any = false;
        // This looks at every layer, whatever its key.
        for (const cBackgroundData& b : layers) any = any || b.m_bShown;
        if (!any) {
            DDFillPal(Back(), 16);
            return;
        }
    }
    bool drawn = false;
    const cScrollAxis& ax = scene.m_ScrollX;
    const cScrollAxis& ay = scene.m_ScrollY;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const cBackgroundData& b = layers[static_cast<size_t>(i)];
        if (b.m_nLayer != key || !b.m_bShown) continue;
        // A fill layer covers the whole screen and counts as drawn, so a later image layer with
        // key 0 is copied with mode 1 rather than opaque.
        if (b.m_bFill) {
            DDFillRectPal(Back(), 0, 0, SCREEN_W, SCREEN_H, b.m_nFillColor);
            drawn = true;
            continue;
        }
        DDSURFACEDATA* image = LayerImage(i);
        if (!image) continue;
        // The scroll margins are counted in cells of 32 pixels.
        const int mx = ax.m_nMargin * 32, my = ay.m_nMargin * 32;
        // An auto-scrolling layer follows the scroll plus its own offset with no rate; any other
        // moves at its rate. X rounds the position to the nearest pixel, Y truncates: x at 100.6
        // with margin 1 and rate 0.5 gives (101 - 32) * 0.5, which is 34.
        const int x = b.m_bAutoScrollX ? static_cast<int>(ax.m_dPos + b.m_dAutoOffsetX - mx)
                                       : static_cast<int>((static_cast<int>(ax.m_dPos + 0.5) - mx) * b.m_dRateX);
        const int y = b.m_bAutoScrollY ? static_cast<int>(ay.m_dPos + b.m_dAutoOffsetY - my)
                                       : static_cast<int>((static_cast<int>(ay.m_dPos) - my) * b.m_dRateY);
        // The first layer behind everything covers the screen opaque.
        TileLayer(image, x, y, key == 0 && !drawn ? 0 : 1);
        drawn = true;
    }
    // Reached when every shown key-0 layer lacked an image.
    if (key == 0 && !drawn) DDFillPal(Back(), 16);
}

// Blocks and sorted object batches share this batch, which is ordered by the mark sheet.
void BeginMarkBatch()
{
    DDBeginSpriteBatch(1);
    DDSetSpriteOrder(&SurfaceTables.Surface[SURFACE_MARK]);
}

// Draws the block's 32 x 32 chip, then its mark when m_cMarkDisplay is 1: mark 17 lies at column
// 17 / 15 * 32 = 32 and row 17 % 15 * 32 = 64 of the mark sheet.
void DrawBlockCell(const cGameData& data, const cBlockData& block, int x, int y)
{
    const CHIPSRC src =
        FindChipSource(data, 0, block.m_cGraphicKind, block.m_sGraphic, block.m_sGraphicOffset, nullptr, 0);
    if (src.lpOwn) DDBlt(Back(), x, y, 32, 32, src.lpOwn, src.nSrcX, src.nSrcY, 1);
    if (block.m_cMarkDisplay == 1)
        DDBlt(Back(), x, y, 32, 32, &SurfaceTables.Surface[SURFACE_MARK], block.m_sMark / 15 * 32,
              block.m_sMark % 15 * 32, 1);
}

// The blocks of one draw layer in view as the stage last decided them: a
// block whose conditions did not hold, or a hidden one, is not drawn.
void DrawBlockLayer(cStageScene& scene, int layer)
{
    BeginMarkBatch();
    scene.ForEachBlockInView(layer, [&scene](cBlockData& block, int x, int y) {
        if (cStageWorld::BlockShown(block) && !block.m_bHidden) DrawBlockCell(scene.Data(), block, x, y);
    });
    DDEndSpriteBatch();
}

// With its own cell size a chip is stretched unless size equals its cell factor (factor 2 with
// size 2 is a plain copy); otherwise any size above 1 is stretched.
bool Scaled(const CHIPSRC& src, int size) { return src.bOwnCellSize ? size != src.nCellFactor : size > 1; }

// Status items: 0 total score, 1 stage score, 2 HP, 3 SP, 4 lives.
int ItemWidth(int i, const cStatusItem& item)
{
    if (!item.m_bVisible) return 0;
    const int head = item.m_bIcon ? 16 : CountDisplayChars(item.m_strLabel.c_str()) * 16;
    return head + (i == 2 || i == 3 ? 50 : item.m_nDigits * 16);
}

// HP uses the accessory sheet's column 0, SP column 64; the frame comes from row 128 and the fill
// from row 144, or 160 when the settings call the gauge low.
void DrawStatusGauge(const cSystemData& settings, int x, int i, const cStatusItem& item, int value, int max)
{
    const int column = i == 2 ? 0 : 64;
    if (item.m_bIcon) {
        DDBlt(Back(), x, 3, 16, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], i == 2 ? 32 : 48, 32, 1);
        x += 16;
    } else {
        SurfaceTables.Fonts[1].DrawTextF(Back(), x, 3, "%s", item.m_strLabel.c_str());
        x += CountDisplayChars(item.m_strLabel.c_str()) * 16;
    }
    DDBlt(Back(), x, 3, 50, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], column, 128, 1);
    // The fill is value * 50 / max, widened so the product cannot overflow: 30 of 120 gives 12
    // pixels; a max of 0 or less draws no fill.
    const int fill = max > 0 ? static_cast<int>(static_cast<long long>(value) * 50 / max) : 0;
    const bool low = settings.IsGaugeLow(i, value, max);
    if (fill > 0) DDBlt(Back(), x, 3, fill, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], column, low ? 160 : 144, 1);
    // The number goes over the gauge with the first font, 3 pixels lower than the label.
    if (item.m_bShowValue) SurfaceTables.Fonts[0].DrawTextF(Back(), x, 6, "%d", value);
}

void DrawStatusValue(int x, int i, const cStatusItem& item, int value)
{
    // Icon columns by item index on row 32 of the accessory sheet; items 2 and 3 are gauges and
    // never read here.
    static const int iconX[5] = {0, 16, 0, 0, 64};
    // Unlimited lives show "-" in place of the number.
    const bool unlimited = i == 4 && value == INFINITE_LIVES;
    if (item.m_bIcon) {
        DDBlt(Back(), x, 3, 16, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], iconX[i], 32, 1);
        if (unlimited)
            SurfaceTables.Fonts[1].DrawText(Back(), x + 16, 3, "-", 0);
        else
            SurfaceTables.Fonts[1].DrawTextF(Back(), x + 16, 3, "%d", value);
    } else if (unlimited) {
        SurfaceTables.Fonts[1].DrawTextF(Back(), x, 3, "%s-", item.m_strLabel.c_str());
    } else {
        SurfaceTables.Fonts[1].DrawTextF(Back(), x, 3, "%s%d", item.m_strLabel.c_str(), value);
    }
}

// Spreads the visible items over 638 pixels with equal gaps, (638 - total width) / (visible + 1):
// three items totalling 338 pixels give gaps of 75, the first item at x 75. Nothing is drawn when
// the bar kind is 0 or no item is visible.
void DrawStatus(const cStageScene& scene)
{
    if (!scene.m_nStatusBarKind) return;
    const auto& items = scene.Data().SystemData.m_StatusItems;
    // At most five items are read, however many the settings hold.
    const int n = std::min<int>(5, static_cast<int>(items.size()));
    int sum = 0, visible = 0;
    for (int i = 0; i < n; ++i) {
        sum += ItemWidth(i, items[static_cast<size_t>(i)]);
        visible += items[static_cast<size_t>(i)].m_bVisible ? 1 : 0;
    }
    if (!visible) return;
    const int gap = (638 - sum) / (visible + 1);
    DDBlt(Back(), 0, 0, 640, 20, &SurfaceTables.Surface[SURFACE_STATUS_WINDOW], 0, 0, 1);
    // With no players p1 is null, and the gauge items leave their space blank while x still moves
    // past them.
    const cPlayer* p1 = scene.m_Player.empty() ? nullptr : &CheckedAt(scene.m_Player, P1);
    int x = gap;
    for (int i = 0; i < n; ++i) {
        const cStatusItem& item = items[static_cast<size_t>(i)];
        if (!item.m_bVisible) continue;
        switch (i) {
        case 0: DrawStatusValue(x, i, item, scene.Data().GameProgress.m_nTotalScore); break;
        case 1: DrawStatusValue(x, i, item, scene.Data().GameProgress.m_nScore); break;
        case 2:
            if (p1) DrawStatusGauge(scene.Data().SystemData, x, i, item, p1->m_nHp, p1->m_Def.m_nMaxHp);
            break;
        case 3:
            if (p1) DrawStatusGauge(scene.Data().SystemData, x, i, item, p1->m_nSp, p1->m_Def.m_nMaxSp);
            break;
        // Index 4, the lives.
        default: DrawStatusValue(x, i, item, scene.Data().GameProgress.m_nLives); break;
        }
        x += ItemWidth(i, item) + gap;
    }
}

// Player 1's centre on the screen.
void PlayerCentre(const cStageWorld& world, int* x, int* y)
{
    *x = 320;
    *y = 240;
    // With no player the centre stays at the middle of the screen, (320, 240).
    if (world.m_Player.empty()) return;
    const cPlayer& p = CheckedAt(world.m_Player, P1);
    *x = p.m_nScreenLeft + p.m_nDrawW / 2;
    *y = p.m_nScreenTop + p.m_nDrawH / 2;
}

// The distance from c to the farther edge of a span of 2 * half: Reach(100, 320) is 540,
// Reach(400, 320) is 400.
int Reach(int c, int half) { return c >= half ? c : 2 * half - c; }

// Copies the finished frame into a work surface, clears the back buffer to colour 16 and draws the
// copy back transformed by the effect's kind and its current value.
void ScreenEffectPixels(const cStageScene& scene, ScrEffectType kind, const cEffectKindData& entry,
                        const cEffectRun& run)
{
    const int* p = entry.m_Param;
    DDSURFACEDATA* back = Back();
    // Under Direct3D the virtual back buffer is turned off, and nothing is drawn.
    if (kind == SCREFFECT_NONE) {
        if (Display.bDirect3D) DDSetVirBackBuffer(0);
        return;
    }
    if (kind == SCREFFECT_BLINK) {
        // In the frames where m_nWork2 is 0 the backgrounds are drawn again over the frame, so key
        // 0 covers the objects and only layers 0 and 1 show.
        if (!run.m_nWork2) {
            DrawLayers(scene, 0);
            DrawLayers(scene, 1);
        }
        return;
    }
    int cx = 0, cy = 0;
    PlayerCentre(scene, &cx, &cy);
    DDSURFACEDATA* work = &SurfaceTables.Surface[SURFACE_WORK];
    // Rotation, lens and mosaic read from the system-memory work surface, zoom from the stretch
    // work surface, and every other kind from SURFACE_WORK.
    if (kind == SCREFFECT_ROTATE || kind == SCREFFECT_LENS || kind == SCREFFECT_MOSAIC)
        work = &SurfaceTables.Surface[SURFACE_WORK_SYSTEM];
    if (kind == SCREFFECT_ZOOM) work = &SurfaceTables.Surface[StretchWorkSurface()];
    int lensR = 0;
    // The lens centre moves by p[3] and p[4], and its radius is the farther-edge reach times the
    // square root of 2: centred at (320, 240) that is 320 * 1.414, which is 452.
    if (kind == SCREFFECT_LENS) {
        cx += p[3];
        cy += p[4];
        lensR = static_cast<int>(std::max(Reach(cx, 320), Reach(cy, 240)) * 1.4142135623730951);
        const int side = (Display.nBpp == 16 ? 4 : 2) * lensR;
        DDFillRectPal(work, 0, 0, side, side, 0);
    }
    DDBlt(work, 0, 0, SCREEN_W, SCREEN_H, back, 0, 0, 0);
    // z is the value divided by 640: a value of 960 zooms in by 1.5.
    const double z = run.m_dValue * 0.0015625;
    // A horizontal shake fills only the strip it uncovers: an offset of 5 fills 6 columns on the
    // left, -5 fills 6 columns from x 635. A zoom with z at least 1 covers the whole screen, so it
    // needs no clear.
    if (kind == SCREFFECT_SHAKE_H) {
        const double off = run.m_dWork;
        if (off > 0)
            DDFillRectPal(back, 0, 0, static_cast<int>(off + 1), SCREEN_H, 16);
        else if (off < 0)
            DDFillRectPal(back, static_cast<int>(640 + off), 0, static_cast<int>(1 - off), SCREEN_H, 16);
    } else if (kind != SCREFFECT_ZOOM || z < 1) {
        DDFillPal(back, 16);
    }
    DDSetAlphaOp(1);
    const int v = static_cast<int>(run.m_dValue);
    switch (kind) {
    case SCREFFECT_MOVE: DDBlt(back, run.m_nWork1, run.m_nWork2, SCREEN_W, SCREEN_H, work, 0, 0, 0); break;
    case SCREFFECT_SHAKE_H: DDBlt(back, static_cast<int>(run.m_dWork), 0, SCREEN_W, SCREEN_H, work, 0, 0, 0); break;
    case SCREFFECT_SHAKE_V: DDBlt(back, 0, static_cast<int>(run.m_dWork), SCREEN_W, SCREEN_H, work, 0, 0, 0); break;
    case SCREFFECT_SPLIT_H:
    case SCREFFECT_SPLIT_V: {
        // The strip thickness is the span divided by the strip count, rounded up: 480 in 7 strips
        // gives 69.
        const int strips = ScrEffectDivisor(p[3]);
        const int span = kind == SCREFFECT_SPLIT_H ? SCREEN_H : SCREEN_W;
        DDBltStripe(back, 0, 0, SCREEN_W, SCREEN_H, (span + strips - 1) / strips, v, work, 0, 0, 0,
                    kind == SCREFFECT_SPLIT_V);
        break;
    }
    case SCREFFECT_WAVE_H:
    case SCREFFECT_WAVE_V:
        // A coarseness of 0 or less draws no band: the screen shows colour 16.
        DDBltWave(back, 0, 0, SCREEN_W, SCREEN_H, ScrEffectDivisor(p[3]), run.m_dValue, run.m_nWork1, p[4], work, 0, 0,
                  0, kind == SCREFFECT_WAVE_V);
        break;
    // The rotation puts its pivot, the picture's centre, on the point it is given.
    case SCREFFECT_ROTATE: DDBltRotate(back, 320, 240, SCREEN_W, SCREEN_H, 320, 240, v, work, 0, 0, 0); break;
    // The radii reach the farther edges from the player's centre, so the circle can cover the
    // whole screen.
    case SCREFFECT_CIRCLE: DDBltCircle(back, cx, cy, Reach(cx, 320), Reach(cy, 240), v, p[3], work, cx, cy, 0); break;
    case SCREFFECT_ZOOM:
        // Zooming in stretches a 640 / z by 480 / z window centred on the player, moved back
        // inside the frame: z 2 with the player at (600, 100) gives a 320 x 240 window whose left
        // is moved from 440 to 320 and whose top is moved from -20 to 0.
        if (z >= 1) {
            const double w = 640 / z, h = 480 / z;
            int left = static_cast<int>(cx - w * 0.5), top = static_cast<int>(cy - h * 0.5);
            if (left + static_cast<int>(w) > 639) left = static_cast<int>(640 - w);
            if (left < 0) left = 0;
            if (top + static_cast<int>(h) > 479) top = static_cast<int>(480 - h);
            if (top < 0) top = 0;
            DDBltStretch(back, 0, 0, SCREEN_W, SCREEN_H, work, left, top, static_cast<int>(w), static_cast<int>(h), 0);
        } else if (z > 0) {
            DDBltStretch(back, static_cast<int>((640 - 640 * z) * 0.5), static_cast<int>((480 - 480 * z) * 0.5),
                         static_cast<int>(640 * z), static_cast<int>(480 * z), work, 0, 0, SCREEN_W, SCREEN_H, 0);
        }
        break;
    case SCREFFECT_LENS: DDBltLens(back, cx, cy, lensR, v, work, cx, cy, 0, 0); break;
    // The mosaic cell is at least one pixel.
    case SCREFFECT_MOSAIC: DDMosaic(back, 0, 0, SCREEN_W, SCREEN_H, std::max(1, v), work, 0, 0, 0); break;
    // Drawn above; and the count, no kind.
    case SCREFFECT_NONE:
    case SCREFFECT_BLINK:
    case SCREFFECT_KINDS: break;
    }
    DDResetAlphaOp();
}

// Implements cPlayScreenPainter with the graphics library; it holds no state, and each override
// hands its work to the helpers above or to the other draw files, all drawing into the back
// buffer.
class cGfxPainter final : public cPlayScreenPainter {
public:
    void BeginFrame(cStageScene& scene, int virtualBackBuffer) override
    {
        // When either copy of the shot tile sheet has been lost, both are rebuilt and both lost
        // flags cleared before anything draws from them.
        if (SurfaceTables.Surface[SURFACE_SHOT_TILES].bLost || SurfaceTables.Surface[SURFACE_SHOT_TILES_MIRROR].bLost) {
            BuildTileSheet();
            SurfaceTables.Surface[SURFACE_SHOT_TILES].bLost = SurfaceTables.Surface[SURFACE_SHOT_TILES_MIRROR].bLost =
                0;
        }
        // The virtual back buffer turned on here stays on until EndVirtualBackBuffer or a screen
        // effect of no kind turns it off.
        if (virtualBackBuffer) DDSetVirBackBuffer(1);
    }
    void BackLayers(const cStageScene& scene, int key) override { DrawLayers(scene, key); }
    int BackgroundSize(int layer, int vertical) override { return LayerSize(layer, vertical); }
    void Blocks(cStageScene& scene, int layer) override { DrawBlockLayer(scene, layer); }
    void BeginBatch(int sorted) override
    {
        // Sorted batches share the block batch's mark-sheet order; unsorted ones use batch mode 0.
        if (sorted)
            BeginMarkBatch();
        else
            DDBeginSpriteBatch(0);
    }
    void EndBatch() override { DDEndSpriteBatch(); }
    void Chara(const cStageWorld& world, cChara& chara, int frame, int mark) override
    {
        DrawCharaChip(world, Back(), chara, frame, mark);
    }
    void Gauge(const cStageWorld& world, cChara& chara, int sp) override { DrawCharaGauge(world, Back(), chara, sp); }
    void NpcIcon(const cStageWorld& world, cNpc& chara) override { DrawNpcIcon(world.Data(), Back(), chara); }
    void PlayerBoxes(const cStageWorld& world, cPlayer& player) override
    {
        DrawPlayerBoxes(world.Data().SystemData, Back(), player);
    }
    void ViewPicture(cPlayer& player) override { DrawSightMask(Back(), player); }
    // Draws an item's chip, then its mark when m_cMarkDisplay is 1; an item whose chip has no
    // surface draws neither.
    void Item(const cStageWorld& world, cItem& item, int frame) override
    {
        const cItemData& d = item.m_ItemData;
        const CHIPSRC src = FindChipSource(world.Data(), CHIPUSE_ITEM, d.m_cGraphicKind, d.m_sGraphic,
                                           d.m_sGraphicOffset, &item, frame);
        if (!src.lpOwn) return;
        const int x = item.m_nScreenLeft, y = item.m_nScreenTop;
        // A scaled chip reads its base draw size times its cell factor from the sheet and
        // stretches it to the item's draw size.
        if (Scaled(src, d.m_cSize))
            DDBltStretch(Back(), x, y, item.m_nDrawW, item.m_nDrawH, src.lpOwn, src.nSrcX, src.nSrcY,
                         item.m_nBaseDrawW * src.nCellFactor, item.m_nBaseDrawH * src.nCellFactor, 1);
        else
            DDBlt(Back(), x, y, item.m_nDrawW, item.m_nDrawH, src.lpOwn, src.nSrcX, src.nSrcY, 1);
        if (d.m_cMarkDisplay != 1) return;
        const int mx = d.m_sMark / 15 * 32, my = d.m_sMark % 15 * 32;
        // Items of size 0 or 1 copy a 32 x 32 mark; larger ones stretch the base-sized mark cell
        // from the mark sheet that suits the display.
        if (d.m_cSize < 2)
            DDBlt(Back(), x, y, 32, 32, &SurfaceTables.Surface[SURFACE_MARK], mx, my, 1);
        else
            DDBltStretch(Back(), x, y, item.m_nDrawW, item.m_nDrawH, &SurfaceTables.Surface[MarkSheetSurface()], mx, my,
                         item.m_nBaseDrawW, item.m_nBaseDrawH, 1);
    }
    void Shot(const cStageWorld& world, cShot& shot, int frame) override
    {
        DrawShot(world.Data(), Back(), shot, frame);
    }
    void Picture(const cStageScene& scene, cPicture& picture, int index) override
    {
        // An index with no loaded surface draws nothing.
        if (index < 0 || index >= static_cast<int>(SurfaceTables.PictureSurfaces.size())) return;
        PaintPicture(scene, Back(), picture, &*std::next(SurfaceTables.PictureSurfaces.begin(), index));
    }
    void Effect(const cStageScene& scene, cEffect& effect, int frame) override
    {
        DrawEffectFrame(scene, Back(), effect, frame);
    }
    void Message(const cStageScene& scene, cMessage& message, int x, int y) override
    {
        PaintMessage(scene, Back(), message, x, y);
    }
    void ScreenEffect(const cStageScene& scene, ScrEffectType kind, const cEffectKindData& entry,
                      const cEffectRun& run) override
    {
        ScreenEffectPixels(scene, kind, entry, run);
    }
    void EndVirtualBackBuffer() override { DDSetVirBackBuffer(0); }
    void StatusBar(const cStageScene& scene) override { DrawStatus(scene); }
    void Time(const cStageScene& scene, int timeSound) override
    {
        if (scene.m_bTimerOff) return;
        // The time is drawn as three digits at (272, 24) from row 160 of the words sheet.
        DDDrawNumber(Back(), 272, 24, 32, 32, &SurfaceTables.Surface[SURFACE_WORDS], 0, 160, 1, scene.m_nTime, 3, 1);
        // The warning sound plays while the time is from 1 to the stage's warning value, once each
        // time the pacing counter reaches zero in its 60-frame cycle.
        if (timeSound && scene.m_nTime >= 1 && scene.m_nTime <= scene.Data().StageData.m_nTimeWarning &&
            SceneManager.m_Pacing.CountEvery(EveryMode::AtZero, 60))
            scene.Host().PlaySE(SE_TIME_WARNING);
    }
    void SystemText(const cStageWorld& world, int text) override
    {
        const char* s = world.Data().SystemData.m_TextList[static_cast<size_t>(text)].c_str();
        // The text is centred from 16 pixels per displayed character: ten characters start at x
        // 240.
        SurfaceTables.Fonts[1].DrawText(Back(), 320 - CountDisplayChars(s) * 16 / 2, 456, s, 0);
    }
    void CyclePalette() override { ::CyclePalette(); }
    // Direct3D blends the tint into the picture, an 8-bit display tints through its palette, and
    // any other DirectDraw display is not tinted.
    int TintMode() override
    {
        if (Display.bDirect3D) return TINT_BLEND;
        return Display.nBpp == 8 ? TINT_PALETTE : TINT_NONE;
    }
    void Tint(int level, int red, int green, int blue) override
    {
        if (Display.bDirect3D) {
            DDSURFACEDATA* back = Back();
            // DDRedirectBackBuffer tells whether drawing goes to the virtual back buffer and may
            // change the pointer it is given.
            if (DDRedirectBackBuffer(&back)) {
                // The virtual back buffer collecting a screen effect's frame
                // is a picture of its own: modulating it by the colour would
                // only darken it. A surface of the colour goes over it instead.
                DDSURFACEDATA* work = &SurfaceTables.Surface[TINT_WORK_SURFACE];
                // An opaque colour built from the low byte of each part: a red of 300 gives 44.
                DDFill(work, 0xFF000000u | static_cast<DWORD>(red & 255) << 16 | static_cast<DWORD>(green & 255) << 8 |
                                 static_cast<DWORD>(blue & 255));
                DDBltAlpha(Back(), 0, 0, SCREEN_W, SCREEN_H, work, 0, 0, 0, Display.BlendTable, level);
                return;
            }
            DDChangeColor(Back(), 0, 0, SCREEN_W, SCREEN_H, level, static_cast<BYTE>(red), static_cast<BYTE>(green),
                          static_cast<BYTE>(blue));
            return;
        }
        // The blended palette is built in a local copy; Display.ShownPalette is only read, so
        // RestorePalette or the next tint starts from it unchanged.
        PALETTEENTRY shown[256];
        DDBlendPalette(shown, 0, 255, level, static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue),
                       Display.ShownPalette);
        // Without a DirectDraw palette the blended entries are dropped.
        if (Display.lpDDPalette) Display.lpDDPalette->SetEntries(0, 0, 256, shown);
    }
    void ReleaseStageSurfaces(cStageScene& scene) override
    {
        // Both the stage's pictures and its message surfaces are released.
        ClearPictures(scene);
        ClearMessageSurfaces();
    }
    void CreateWorkSurfaces(const cStageWorld& world, int sight, int shape) override
    {
        MakeSightSurfaces(world.Data().SystemData, sight, shape);
    }
    void RestorePalette() override
    {
        // Only an 8-bit display has a palette to restore: the base palette is copied back to the
        // shown one and sent to DirectDraw when a palette exists.
        if (Display.nBpp != 8) return;
        std::copy(Display.Palette, Display.Palette + 256, Display.ShownPalette);
        if (Display.lpDDPalette) Display.lpDDPalette->SetEntries(0, 0, 256, Display.ShownPalette);
    }
};

}  // namespace

// The play screen gets its graphics-library painter through this call.
std::unique_ptr<cPlayScreenPainter> MakeGfxPainter() { return std::make_unique<cGfxPainter>(); }
