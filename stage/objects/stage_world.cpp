// The world's own members that no object holds: an item applied to whoever
// takes it, the sight mask's surfaces, the totals and extra lives of a
// cleared stage and the linked stage files of an area chain. The world's
// conditions are in conditions.cpp, its effect templates in effect_run.cpp.
#include <algorithm>
#include <string>

#include "base/checked.h"
#include "base/format.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/system_data.h"
#include "stage/objects/message.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"

namespace {

constexpr int EXTRA_LIFE_FRAMES = 30;
constexpr int MAX_LIVES = 99;

// One extra life shown above player 1 for its 30 frames while the game is held.
void ShowExtraLife(cStageWorld& scene)
{
    const int anchor = scene.m_Player.empty() ? 0 : scene.m_Player[P1].m_nRef;
    cMessage popup;
    popup.Set(scene, {.nMode = MSGMODE_ICON,
                      .nPlacement = MSGPLACE_ABOVE_HERO,
                      .nTimeMode = SHOW_TIMED,
                      .nFrames = EXTRA_LIFE_FRAMES,
                      .bCountWhileFrozen = 1,
                      .nAnchor = anchor});
    scene.m_MessageList.push_back(popup);
    const cMessage* shown = &scene.m_MessageList.back();
    SetModeTimer(scene, WAITMODE_EXTRA_LIFE, 0, EXTRA_LIFE_FRAMES, 0);
    scene.RunWait(1);
    // Taken out by identity: the drawing may already have ended it, and other
    // messages may have come and gone meanwhile.
    for (auto it = scene.m_MessageList.begin(); it != scene.m_MessageList.end(); ++it) {
        if (&*it != shown) continue;
        it->ReleaseSurface(scene);
        scene.m_MessageList.erase(it);
        break;
    }
}

}  // namespace

PlayOutcome cStageWorld::ApplyItem(cItem* item, cChara* chara)
{
    if (!item || item->m_nGraphic == 0 || item->m_ItemData.m_cTakeKind == ITEM_TAKE_NEVER || !item->m_bActive)
        return OUTCOME_NONE;
    // Only a player takes items: its pop-up and its item commands are a player's.
    auto* player = dynamic_cast<cPlayer*>(chara);
    if (!player) return OUTCOME_NONE;
    const cItemData& data = item->m_ItemData;
    if (data.m_bPopUp) player->AddItemPopup(*this, data.m_cGraphicKind, data.m_sGraphic, data.m_sGraphicOffset);
    if (data.m_sSound) Host().PlayUserSE(data.m_sSound);
    return player->RunItemCommands(*this, data.m_Commands);
}

int cStageWorld::DrawLayerCount() const { return Data().StageData.m_bDrawLayers ? 8 : 1; }

bool cStageWorld::PlacedOnScreen(const cNpc& chara) const
{
    return chara.m_bDead || chara.m_bAppeared || (chara.m_bActive && chara.IsOnScreen(*this));
}

void cStageWorld::RefreshScreenPlaces()
{
    const int layers = DrawLayerCount();
    for (int layer = 0; layer < layers; ++layer) {
        if (cPlayer* p1 = PlayerOne(); p1 && OnDrawLayer(p1->m_Def.m_cZOrder, layer, layers))
            p1->UpdateScreenPos(*this);
        for (cItem& item : m_ItemList)
            if (!item.m_bCarried && OnDrawLayer(item.m_ItemData.m_cZOrder, layer, layers)) item.UpdateScreenPos(*this);
        for (cNpc& chara : m_CharaList)
            if (OnDrawLayer(chara.m_Def.m_cZOrder, layer, layers) && PlacedOnScreen(chara))
                chara.UpdateScreenPos(*this);
        for (cShot& shot : m_ShotList)
            if (OnDrawLayer(shot.m_EdShot.m_cDrawLayer, layer, layers)) shot.UpdateScreenPos(*this);
    }
}

void cStageWorld::RunWait(int handshake)
{
    RefreshScreenPlaces();
    Host().RunPauseLoop(*this, handshake);
}

int cStageWorld::CreateWorkSurfaces()
{
    cPlayScreenPainter* painter = Host().Painter();
    if (!painter || m_Player.empty()) return 0;
    const cPlayer& p1 = CheckedAt(m_Player, P1);
    painter->CreateWorkSurfaces(*this, p1.m_nSightDots, p1.m_Def.m_cSightShape);
    return 1;
}

void cStageWorld::AddStageTotals()
{
    cGameProgress& progress = Data().GameProgress;
    const int oldTotal = progress.m_nTotalScore;
    progress.m_nTotalScore += progress.m_nScore;
    if (!m_bTimerOff) progress.m_nTotalTimeLeft += m_nTime;
    progress.m_nTotalClearTime += m_nPlayTime;
    if (!m_Player.empty()) {
        progress.m_nTotalHp += m_Player[P1].m_nHp;
        progress.m_nTotalSp += m_Player[P1].m_nSp;
    }

    const int every = Data().SystemData.m_nExtraLifeScore;
    if (progress.m_nLives == INFINITE_LIVES || !Data().SystemData.m_bExtraLifeByScore || every == 0) return;
    const int lives = progress.m_nTotalScore / every - oldTotal / every;
    for (int i = 0; i < lives; ++i) {
        // A window closed meanwhile ends the display: no further lives, and
        // the close is asked for again now that no sub-loop holds it.
        if (m_bQuit) {
            Host().RequestClose();
            return;
        }
        progress.m_nLives = std::min(progress.m_nLives + 1, MAX_LIVES);
        Host().PlaySE(SE_EXTRA_LIFE);
        ShowExtraLife(*this);
        if (m_bQuit) {
            Host().RequestClose();
            return;
        }
        Host().WaitWhileInactive(&m_bQuit);
    }
}

bool cStageWorld::GetLinkedStageName(std::string& name, int area)
{
    name.clear();
    const cGameProgress& progress = Data().GameProgress;
    if (!progress.m_bLinked || m_nNextLinkedStage == 0 || progress.m_sStageKey.empty()) return false;
    // The key of a chain is its first file's name up to the "-1", the "-"
    // made a "."; the other areas are "-2", "-3" and so on.
    const std::string base = progress.m_sStageKey.substr(0, progress.m_sStageKey.size() - 1);
    const std::string wanted = FormatText("%s-%d.%s", base.c_str(), area, "stg4");
    std::string found;
    if (!Host().FindStageFile(found, wanted)) return false;
    name = found;
    return true;
}

bool cStageWorld::IsLastLinkedStage(int area)
{
    std::string name;
    return !GetLinkedStageName(name, area);
}
