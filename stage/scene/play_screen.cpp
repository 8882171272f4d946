// One frame of the running stage: the thirteen steps of the play screen in
// their order. Everything that decides what is shown and what ends is here;
// the pixels go to the painter (none in the headless build).
#include <iterator>

#include "base/checked.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "stage/hits/hits.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/screen_effect.h"
#include "stage/scene/stage_scene.h"

namespace {

// The auto-scroll wraps the offsets into the layer image's size (the
// painter's; without one they are not wrapped).
double Wrap(double v, int size)
{
    if (size <= 0) return v;
    if (v < 0)
        v += size;
    else if (v >= size)
        v -= size;
    return v;
}

}  // namespace

void cStageScene::AutoScrollBackground()
{
    cPlayScreenPainter* p = Host().Painter();
    auto& layers = Data().StageData.m_Backgrounds;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        cBackgroundData& b = layers[static_cast<size_t>(i)];
        if (b.m_bAutoScrollX) b.m_dAutoOffsetX = Wrap(b.m_dAutoOffsetX - b.m_dRateX, p ? p->BackgroundSize(i, 0) : 0);
        if (b.m_bAutoScrollY) b.m_dAutoOffsetY = Wrap(b.m_dAutoOffsetY - b.m_dRateY, p ? p->BackgroundSize(i, 1) : 0);
    }
}

bool cStageScene::DrawPlayer(int frozen)
{
    if (m_Player.empty()) return false;
    cPlayScreenPainter* p = Host().Painter();
    cPlayer& player = CheckedAt(m_Player, P1);
    if (!frozen) player.UpdateScreenPos(*this);
    if (!player.m_bDead) {
        player.Draw(*this, p, frozen);
        player.DrawGauges(*this, p);
        return false;
    }
    // A frozen frame draws the death but never finishes it: the play step
    // it interrupts goes on with the player as it was.
    return player.DrawDead(*this, p, frozen) && !frozen && EndPlayerDeath();
}

int cStageScene::DrawCharacter(cNpc& chara, int frozen)
{
    cPlayScreenPainter* p = Host().Painter();
    if (!frozen && PlacedOnScreen(chara)) chara.UpdateScreenPos(*this);
    if (chara.m_bDead) return chara.DrawDead(*this, p, frozen);
    // A character whose conditions do not hold is not shown at all.
    if (!chara.m_bActive || !chara.IsOnScreen(*this)) {
        if (chara.m_bAppeared) {
            chara.CurrentFrame(frozen);
            chara.RunCharaEffect(*this, frozen);
        }
        return 0;
    }
    if (chara.m_Def.m_bTransparent) {
        chara.CurrentFrame(frozen);
        chara.RunCharaEffect(*this, frozen);
        chara.DrawGauges(*this, p);
        return 0;
    }
    chara.Draw(*this, p, frozen);
    chara.DrawGauges(*this, p);
    if (p) p->NpcIcon(*this, chara);
    return 0;
}

void cStageScene::DrawPictures(int layer, int frozen)
{
    cPlayScreenPainter* p = Host().Painter();
    int index = 0;
    for (auto it = m_PictureList.begin(); it != m_PictureList.end();) {
        if (it->m_nLayer != layer) {
            ++it;
            ++index;
            continue;
        }
        if (it->Step(frozen)) {
            if (m_PictureGfx.lpRemove) m_PictureGfx.lpRemove(index);
            it = m_PictureList.erase(it);
            continue;
        }
        if (p) p->Picture(*this, *it, index);
        ++it;
        ++index;
    }
}

int cStageScene::DrawObjects(int frozen)
{
    cPlayScreenPainter* p = Host().Painter();
    // A frame held still places nothing: the places it shows are those the
    // stage brought up to date before it (RefreshScreenPlaces).
    const int layers = DrawLayerCount();
    for (int layer = 0; layer < layers; ++layer) {
        // A stage set up again mid-frame is shown as it was set up: its
        // replay starts from the set-up, without this frame.
        if (!m_Player.empty() && OnDrawLayer(CheckedAt(m_Player, P1).m_Def.m_cZOrder, layer, layers) &&
            DrawPlayer(frozen))
            frozen = 1;

        if (p) p->BeginBatch(1);
        for (cItem& item : m_ItemList) {
            if (item.m_bCarried || !OnDrawLayer(item.m_ItemData.m_cZOrder, layer, layers)) continue;
            if (!frozen) item.UpdateScreenPos(*this);
            if (!item.m_bActive || !item.IsOnScreen(*this) || item.m_ItemData.m_bHidden) continue;
            const int frame = frozen ? item.m_Anime.Frame() : item.m_Anime.Tick();
            if (p) p->Item(*this, item, frame);
        }
        if (p) p->EndBatch();

        for (auto it = m_CharaList.begin(); it != m_CharaList.end();) {
            if (!OnDrawLayer(it->m_Def.m_cZOrder, layer, layers)) {
                ++it;
                continue;
            }
            // Removing is left to frames that advance: a frozen frame runs
            // while the play step that owns the list is suspended.
            if (DrawCharacter(*it, frozen) && !frozen)
                it = EraseObjectNode(*this, it);
            else
                ++it;
        }

        if (p) p->BeginBatch(0);
        for (cShot& shot : m_ShotList) {
            if (!OnDrawLayer(shot.m_EdShot.m_cDrawLayer, layer, layers)) continue;
            if (!frozen) shot.UpdateScreenPos(*this);
            if (!shot.IsOnScreen(*this) || shot.m_EdShot.m_bHidden) continue;
            const int frame = frozen ? shot.m_Anime.Frame() : shot.m_Anime.Tick();
            if (p) p->Shot(*this, shot, frame);
        }
        if (p) p->EndBatch();
    }
    return frozen;
}

void cStageScene::DrawTint(int frozen)
{
    cPlayScreenPainter* p = Host().Painter();
    int level = 255, red = 0, green = 0, blue = 0;
    if (m_ScreenTint.Step(frozen, p ? p->TintMode() : TINT_BLEND, &level, &red, &green, &blue) && p)
        p->Tint(level, red, green, blue);
}

int cStageScene::SystemTextNumber() const
{
    const int text = m_Modes.bDirectPlay ? 26 : m_Modes.bTestPlay ? 25 : -1;
    return text < static_cast<int>(Data().SystemData.m_TextList.size()) ? text : -1;
}

void cStageScene::DrawPlayScreen(int full, int frozen, int timeSound, int systemText)
{
    cPlayScreenPainter* p = Host().Painter();
    if (p) p->BeginFrame(*this, m_ScrEffect.m_sEffect != 0);
    AutoScrollBackground();
    if (p) p->BackLayers(*this, 0);
    if (!full && m_nState == STAGE_PAUSEMENU && Data().SystemData.m_bPauseHidesStage) {
        if (p) p->BackLayers(*this, 1);
        DrawTint(frozen);
        return;
    }
    DrawPictures(0, frozen);
    // The blocks behind the objects are tested here and those in front once
    // the objects are drawn, in the order their drawing always took them; a
    // frame held still only looks at them.
    ShowBlocksInView(0, frozen);
    if (p) p->Blocks(*this, 0);
    frozen = DrawObjects(frozen);
    ShowBlocksInView(1, frozen);
    if (p) {
        p->Blocks(*this, 1);
        p->BackLayers(*this, 1);
        if (!m_Player.empty()) p->ViewPicture(CheckedAt(m_Player, P1));
    }
    DrawPictures(1, frozen);

    if (p) p->BeginBatch(0);
    for (auto it = m_EffectList.begin(); it != m_EffectList.end();) {
        const int frame = it->Advance(Data(), frozen);
        if (frame < 0) {
            it = m_EffectList.erase(it);
            continue;
        }
        if (p) p->Effect(*this, *it, frame);
        ++it;
    }
    if (p) p->EndBatch();

    for (auto it = m_MessageList.begin(); it != m_MessageList.end();) {
        int x = 0, y = 0;
        if (it->Step(*this, frozen)) {
            it = m_MessageList.erase(it);
            continue;
        }
        if (!it->Place(*this, &x, &y)) {
            it->ReleaseSurface(*this);
            it = m_MessageList.erase(it);
            continue;
        }
        if (p) p->Message(*this, *it, x, y);
        ++it;
    }

    RunScreenEffect(*this, frozen);
    if (p) {
        p->StatusBar(*this);
        p->Time(*this, timeSound);
        if (const int text = SystemTextNumber(); systemText && text >= 0) p->SystemText(*this, text);
        p->CyclePalette();
    }
    DrawTint(frozen);
}
