// The set-up of a loaded stage in the stage-play screen.
#include <algorithm>
#include <new>

#include "base/checked.h"
#include "base/close_request.h"
#include "base/log.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/palette_data.h"
#include "records/shot_data.h"
#include "stage/hits/hits.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/random.h"
#include "stage/objects/stage_boxes.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/evaluator.h"

namespace {

constexpr int MARGIN = 10;

// The number of bits n needs (0 for 0).
int BitsOf(int n)
{
    int bits = 0;
    while (bits < 31 && (n >> bits) != 0) ++bits;
    return bits;
}

// The limits of an axis from its stage settings: view, margin, outer limit,
// base and default upper; the range from the limit switches and cells.
void LayOutAxis(cScrollAxis& axis, int index, int viewSize, int cells, int objectLimit)
{
    axis.m_nAxis = index;
    axis.m_nViewSize = viewSize;
    axis.m_nMargin = MARGIN;
    axis.m_nScrollLimitX = objectLimit + 640;
    axis.m_nBase = MARGIN * CELL_SIZE;
    axis.m_nDefaultUpper = std::max(0, (cells + MARGIN) * CELL_SIZE);
    axis.m_nLimitCells = cells + 2 * MARGIN;
}

// The centre of a cell of the stage proper, in stage pixels.
double CellCentre(int cell) { return (cell + MARGIN) * CELL_SIZE + 16; }

void MoveBy(cStageObject& object, double dx, double dy) { object.SetPosition(object.m_dLeft + dx, object.m_dTop + dy); }

// A stage whose block map cannot be had: the box, and the game closes.
bool FailForMemory(cStageWorld& world)
{
    world.m_BlockMap.Clear();
    StageErrorBox(world, "メモリ不足により、ステージの初期設定に失敗しました！");
    world.Host().RequestClose();
    return false;
}

}  // namespace

// After its before-start flows: a character that asked to vanish leaves the
// stage quietly; one whose hit points ran out is defeated as in play (its
// death flows, its score, its item) and leaves the stage at once. Either
// way every reference to it goes with it.
static std::list<cNpc>::iterator EndAfterStartTrigger(cStageScene& scene, std::list<cNpc>::iterator it)
{
    if (!it->m_bVanish && it->m_nHp >= 1) return ++it;
    if (!it->m_bVanish) DefeatCharacter(scene, *it, scene.m_CharaList);
    return EraseObjectNode(scene, it);
}

bool cStageScene::SetStage(bool restoreStage, bool firstStart)
{
    TraceLog("In SetStage");
    cStageData& stage = Data().StageData;
    EmptyObjectLists();
    if (restoreStage) RefreshStageData();
    SeedRandom();
    const int hero = stage.FindHero();
    if (stage.m_bCarryIn)
        Data().GameProgress.RestoreCarryOver(Data().SystemData, 0, CheckedAt(stage.m_PlacedCharas, hero),
                                             &stage.m_nTimeLimit, &stage.m_nBgm);
    RequestStageTune(firstStart);
    m_nNextCharaSerial = m_nNextItemSerial = m_nNextShotSerial = 0;
    stage.SetHitCheckLevel(stage.m_nHitCheckLevel);
    // The loader refuses such a stage; one made otherwise is refused here,
    // before its map is laid out or allocated.
    if (stage.m_nWidth < 0 || stage.m_nHeight < 0 ||
        cStageData::BlockMapCells(stage.m_nWidth, stage.m_nHeight) > cStageData::MAX_BLOCK_MAP_CELLS)
        return FailForMemory(*this);
    LayOutViewAxes();
    if (!BuildBlockMap()) return FailForMemory(*this);
    PlacePlayers(hero);
    CentreViewOnPlayer();
    m_StageVars.assign(STAGE_VAR_COUNT, 0);
    SpawnPlacedObjects();
    FillHitLayers();
    ClearShownObjects();
    ResetPlayCounters();
    cGameProgress& progress = Data().GameProgress;
    progress.m_nScore = 0;
    if (m_Modes.ReplayPlayback() || m_Modes.DirectTestPlay()) progress.ClearTotals();
    progress.SaveStageStart();
    PrepareDisplay();
    FireStartTriggers();
    UpdateConditions();
    // The fade-in and the banners show the objects where the set-up left
    // them: the screen held still places nothing.
    RefreshScreenPlaces();
    m_nStatusBarKind = stage.m_bStatusBar;
    // A screen effect the last play left running drew into the virtual back
    // buffer; the new play draws straight to the back buffer.
    if (cPlayScreenPainter* painter = Host().Painter()) painter->EndVirtualBackBuffer();
    TraceLog("Out SetStage");
    return true;
}

void cStageScene::EmptyObjectLists()
{
    m_nFrame = 0;
    m_lpCurChara = nullptr;
    m_lpCurFlow = nullptr;
    m_lpCurCommand = nullptr;
    // Shots first: they leave the characters they aim at.
    m_ShotLayers.assign(8, {});
    m_ShotList.clear();
    m_CharaLayers.assign(8, {});
    m_CharaList.clear();
    m_ItemList.clear();
}

void cStageScene::RefreshStageData()
{
    cGameData& data = Data();
    cStageData& stage = data.StageData;
    if (m_Modes.ReplayPlayback() && !LoadReplayFile(data.Replay, stage.m_sPath, stage, data.PlayStageData,
                                                    data.GameProgress, data.WorldMap, data.SystemData))
        Host().RequestClose();
    stage.AssignSettings(data.PlayStageData);
}

void cStageScene::SeedRandom()
{
    cGameData& data = Data();
    if (m_Modes.ReplayPlayback()) {
        m_nRandomSeed = data.Replay.m_nSeed;
        data.Replay.Rewind();
    } else if (data.SystemData.m_bReplay) {
        data.LastReplayProgress = data.ReplayProgress;
        data.ReplayProgress = data.GameProgress;
        data.LastReplay = data.Replay;
        data.Replay.Clear();
        if (unsigned seed; Host().NewSeed(seed)) m_nRandomSeed = static_cast<int>(seed);
        data.Replay.m_nSeed = m_nRandomSeed;
    }
    m_Random.Seed(static_cast<unsigned>(m_nRandomSeed));
}

void cStageScene::RequestStageTune(bool firstStart)
{
    const cStageData& stage = Data().StageData;
    const int tune = stage.m_nBgm;
    const bool playing = tune == Data().GameProgress.m_nBgm;
    if (firstStart) {
        if (!stage.m_bBgmKeep || !playing)
            Host().RequestBgm(tune, stage.m_bBgmLoop);
        else if (tune == 0)
            Host().RequestBgm(0, stage.m_bBgmLoop);
    } else if (!playing) {
        Host().RequestBgm(tune, stage.m_bBgmLoop);
    }
}

void cStageScene::LayOutViewAxes()
{
    const cStageData& stage = Data().StageData;
    const int width = stage.m_nWidth, height = stage.m_nHeight;
    LayOutAxis(m_ScrollX, 0, 640, width, stage.m_nObjectLimitX);
    m_ScrollX.m_nShift = BitsOf(width + 19);
    m_ScrollX.m_nPitch = 1 << m_ScrollX.m_nShift;
    m_ScrollX.SetAutoScroll(Data().StageData, stage.m_bAutoScrollX != 0, stage.m_nAutoScrollSpeedX);
    m_ScrollX.SetRange(stage.m_nScrollLeft, stage.m_nScrollRight, stage.m_bScrollLeft != 0, stage.m_bScrollRight != 0);
    LayOutAxis(m_ScrollY, 1, 480, height, stage.m_nObjectLimitY);
    m_ScrollY.m_nShift = 0;
    m_ScrollY.m_nPitch = height + 2 * MARGIN;
    m_ScrollY.SetAutoScroll(Data().StageData, stage.m_bAutoScrollY != 0, stage.m_nAutoScrollSpeedY);
    m_ScrollY.SetRange(stage.m_nScrollTop, stage.m_nScrollBottom, stage.m_bScrollTop != 0, stage.m_bScrollBottom != 0);
}

bool cStageScene::BuildBlockMap()
{
    // Every cell empty: no chip, passable, not protected.
    m_BlockMap.Clear();
    try {
        m_BlockMap.Assign(static_cast<size_t>(std::max(0, m_ScrollY.m_nPitch)) * m_ScrollX.m_nPitch);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const long long cells = static_cast<long long>(m_BlockMap.Size());
    for (const cBlockData& block : Data().StageData.m_PlacedBlocks) {
        // The flat index of the block's cell: a column past either end of
        // its padded row lands in the neighbouring row, where a stored stage
        // may rely on finding it. Only a cell outside the whole map is
        // reported, with its index, and left out.
        const long long index =
            (block.m_sCellX + MARGIN) + static_cast<long long>(block.m_sCellY + MARGIN) * m_ScrollX.m_nPitch;
        if (index >= 0 && index < cells)
            m_BlockMap.Own(static_cast<size_t>(index)) = block;
        else
            ReportBadIndex('V', static_cast<int>(index), static_cast<int>(cells), static_cast<int>(sizeof(cBlockData)));
    }
    return true;
}

void cStageScene::PlacePlayers(int hero)
{
    cStageData& stage = Data().StageData;
    cGameProgress& progress = Data().GameProgress;
    m_nPlayers = 1;
    m_Player.clear();
    m_Player.resize(m_nPlayers);
    TraceLog("SetStage: placing the players");
    for (cPlayer& p : m_Player) {
        cCharaData& def = CheckedAt(stage.m_PlacedCharas, hero);
        // The clear's facing is a whole number: read by the one rule before
        // it becomes the byte, so that 256 is not the left.
        if (progress.m_bNextStart)
            def.m_cFacing = static_cast<int8_t>(StoredFacing(FacingOfStored(progress.m_nNextStartDir)));
        p.Setup(*this, m_nNextCharaSerial++, def, CellCentre(def.m_sCellX), CellCentre(def.m_sCellY));
        if (progress.m_bNextStart) {
            def.m_sCellX = static_cast<int16_t>(progress.m_nNextStartX);
            def.m_sCellY = static_cast<int16_t>(progress.m_nNextStartY);
        }
        p.SetBlockPos(*this, def.m_sCellX, def.m_sCellY);
        MoveBy(p, def.OffsetX(0, StoredFacing(p.m_nFacing)), def.OffsetY(0, StoredFacing(p.m_nFacing)));
        if (stage.m_bCarryIn) progress.RestoreCarryOverExtra(Data().SystemData, 0, &p.m_nHp, &p.m_nSp);
        p.m_Anime.Set(p.m_bNoGravity ? 2 : 0, 1);
    }
}

void cStageScene::CentreViewOnPlayer()
{
    TraceLog("SetStage: the view on the player");
    cPlayer& p1 = m_Player[P1];
    m_ScrollX.m_dPos = p1.m_dLeft - 320 + p1.m_nHitW / 2;
    m_ScrollY.m_dPos = p1.m_dTop - 240 + p1.m_nHitH / 2;
    m_ScrollX.Clamp();
    m_ScrollY.Clamp();
    p1.UpdateScreenPos(*this);
    // Only a sight narrower than the screen needs its mask's surfaces.
    if (p1.m_Def.m_cSightShape != 0) CreateWorkSurfaces();
}

void cStageScene::SpawnPlacedObjects()
{
    TraceLog("SetStage: the placed characters and items");
    const cStageData& stage = Data().StageData;
    int placedItems = static_cast<int>(stage.m_PlacedItems.size());
    std::vector<char> carried(static_cast<size_t>(placedItems), 0);
    auto linkOf = [placedItems](const cCharaData& c) {
        return c.m_nItemLink >= 0 && c.m_nItemLink < placedItems ? c.m_nItemLink : -1;
    };
    for (const cCharaData& c : stage.m_PlacedCharas)
        if (SideOfStored(c.m_cControl) == Side::Computer && linkOf(c) == -1)
            SpawnStageCharacters(m_CharaList, c.m_sCellX, c.m_sCellY, m_nNextCharaSerial, c, nullptr);
    for (const cCharaData& c : stage.m_PlacedCharas) {
        int link = linkOf(c);
        if (SideOfStored(c.m_cControl) == Side::Player || link == -1) continue;
        cItem item;
        item.Setup(*this, m_nNextItemSerial++, stage.m_PlacedItems[static_cast<size_t>(link)], 1);
        SpawnStageCharacters(m_CharaList, c.m_sCellX, c.m_sCellY, m_nNextCharaSerial, c, &item);
        carried[static_cast<size_t>(link)] = 1;
    }
    for (int i = 0; i < placedItems; ++i)
        if (!carried[static_cast<size_t>(i)]) {
            const cItemData& item = stage.m_PlacedItems[static_cast<size_t>(i)];
            SpawnStageItems(m_ItemList, item.m_sCellX, item.m_sCellY, m_nNextItemSerial, item);
        }
}

void cStageScene::FillHitLayers()
{
    cPlayer& p1 = m_Player[P1];
    CheckedAt(m_CharaLayers, p1.m_nHitLayer).push_back(&p1);
    for (cNpc& c : m_CharaList) CheckedAt(m_CharaLayers, c.m_nHitLayer).push_back(&c);
    for (int k = 0; k < 3; ++k) {
        const cScreenEdgeData& e = Data().StageData.m_ScreenEdges[k];
        m_bEdgeTest[k] = e.m_bLeft || e.m_bRight || e.m_bTop || e.m_bBottom ? 1 : 0;
    }
}

void cStageScene::ClearShownObjects()
{
    m_MessageList.clear();
    m_EffectList.clear();
    m_ScrEffect = cEffectRun();
    m_ScreenTint = cScreenTint();
    m_ScreenTint.m_nSavedAlpha = 255;
    m_Wait[WAIT_SPARE] = 0;
    ReleaseStageSurfaces();
}

void cStageScene::ResetPlayCounters()
{
    const cStageData& stage = Data().StageData;
    m_HitSchedule = stage.HitSchedule();
    m_nStageRequest = OUTCOME_NONE;
    m_nBannerFrames = m_nBannerFrames2 = 0;
    if (stage.m_bTimeLimit) {
        m_bTimerOff = 0;
        m_nTime = stage.m_nTimeLimit;
    } else {
        m_nTime = 999;
        m_bTimerOff = 1;
    }
    m_nPlayFrames = m_nPlayTime = 0;
    m_ActiveGroups.assign(60, 0);
    m_nNextLinkedStage = m_nSubStep = m_nSubStepTotal = 0;
}

void cStageScene::PrepareDisplay()
{
    cStageData& stage = Data().StageData;
    Host().CountEvery(EveryMode::Reset, 0);
    // The backgrounds start where their images begin, whatever offsets the
    // stage was saved with or the last play left; the display shows the
    // palette as loaded, without a tint a death left on it.
    for (cBackgroundData& b : stage.m_Backgrounds) b.m_dAutoOffsetX = b.m_dAutoOffsetY = 0;
    if (cPlayScreenPainter* painter = Host().Painter()) painter->RestorePalette();
    Host().SetUpPlay(stage.m_nFrameRate);
}

void cStageScene::FireStartTriggers()
{
    cPlayer& p1 = m_Player[P1];
    if (Data().SystemData.m_bLegacyStartTrigger) {
        p1.FireTrigger(*this, TRIGGER_BEFORE_STAGE_START);
        for (auto it = m_CharaList.begin(); it != m_CharaList.end();) {
            it->FireTrigger(*this, TRIGGER_BEFORE_STAGE_START);
            it = EndAfterStartTrigger(*this, it);
        }
        return;
    }
    UpdateConditions();
    p1.FireTrigger(*this, TRIGGER_BEFORE_STAGE_START);
    for (auto it = m_CharaList.begin(); it != m_CharaList.end();) {
        if (!it->m_bActive) {
            ++it;
            continue;
        }
        it->FireTrigger(*this, TRIGGER_BEFORE_STAGE_START);
        it = EndAfterStartTrigger(*this, it);
    }
}

void cStageScene::SpawnStageCharacters(std::list<cNpc>& list, int column, int row, int& serial, const cCharaData& def,
                                       const cItem* item)
{
    // Each character is built where it stays: its running flows point into
    // its own copy of the definition.
    const cCharaData copy = def;
    for (int i = 0; i <= copy.m_cExtraCopies; ++i) {
        cNpc& npc = list.emplace_back();
        npc.Setup(*this, serial, copy, item, CellCentre(column), CellCentre(row), static_cast<int16_t>(i));
        npc.SetBlockPos(*this, column, row);
        MoveBy(npc, copy.OffsetX(i, StoredFacing(npc.m_nFacing)), copy.OffsetY(i, StoredFacing(npc.m_nFacing)));
        if (!npc.IsInsideBounds(*this, 0)) {
            list.pop_back();
            continue;
        }
        npc.ClampX(*this);
        npc.ClampY(*this);
        npc.UpdateScreenPos(*this);
        ++serial;
    }
}

void cStageScene::SpawnStageItems(std::list<cItem>& list, int column, int row, int& serial, const cItemData& def)
{
    cItem item;
    item.Setup(*this, serial, def, 0);
    item.SetBlockPos(*this, column, row);
    MoveBy(item, item.m_ItemData.m_sOffsetX, item.m_ItemData.m_sOffsetY);
    if (!item.IsInsideBounds(*this, 0)) return;
    item.ClampX(*this, 2);
    item.ClampY(*this, 2);
    item.UpdateScreenPos(*this);
    list.push_back(item);
    ++serial;
}
