// The game and display commands: stage clear, game wait, message, warp,
// target choice, item pick-up, graphic, animation set, animation, effect,
// character effect, screen effect, picture, screen colour, background,
// sound effect and music.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "base/checked.h"
#include "base/log.h"
#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "files/world_map.h"
#include "records/command_data.h"
#include "records/palette_data.h"
#include "records/record_list.h"
#include "stage/objects/chara_search.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"
#include "stage/script/flow_commands.h"
#include "stage/script/game_commands.h"
#include "stage/script/messages_links.h"

namespace {

// The number of character layers that the all-layers target search walks, indices 0 to 7, each
// read through CheckedAt.
enum { HIT_LAYERS = 8 };

// a x percent / 100, halves away from zero.
int Percent(int a, int percent) { return static_cast<int>(std::lround(static_cast<double>(a) * percent / 100.0)); }

// Takes out the element at address item if the list still holds it, with
// its surface (a message's); the pause loop's drawing may have ended it.
void RemoveMessage(cStageWorld& world, const cMessage* item)
{
    // Matches by address, not by content: the caller keeps the pointer it took when the element
    // went in. If no element has that address, the loop ends without changing anything.
    auto& list = world.m_MessageList;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&*it != item) continue;
        // The surface is released while `it` still names the element, before erase drops it.
        it->ReleaseSurface(world);
        list.erase(it);
        return;
    }
}

// The index of the first element carrying the ID, or -1.
template <class List>
int FindById(const List& list, int id)
{
    // The position is counted during the walk so that the caller can turn it back into an iterator
    // with std::next. For example, with [no ID, ID 5, ID 5] and id 5 the result is 1.
    int i = 0;
    for (const auto& e : list) {
        // Only elements whose m_bHasId is set can match, so an element without the flag never
        // matches, whatever its m_nId holds.
        if (e.m_bHasId != 0 && e.m_nId == id) return i;
        ++i;
    }
    return -1;
}

// Removes the record at index, then removes the graphics side's entry at the same index when
// lpRemove is set, so the two lists keep the same order. The index must lie in 0..size-1 for
// std::next and erase.
void RemovePictureAt(cStageWorld& world, int index)
{
    auto& list = world.m_PictureList;
    list.erase(std::next(list.begin(), index));
    if (world.m_PictureGfx.lpRemove) world.m_PictureGfx.lpRemove(index);
}

}  // namespace

// Gives the top-left point in stage pixels of a width × height box. It starts from the scroll
// position, the screen's top-left, and each choice adds its own offsets. width / 2 is integer
// division, so a width of 65 takes off 32.
void PlacePoint(const cStageWorld& world, const cChara* chara, int choice, int cellsX, int cellsY, int pixelsX,
                int pixelsY, int width, int height, double* x, double* y)
{
    const cScrollAxis& ax = world.m_ScrollX;
    const cScrollAxis& ay = world.m_ScrollY;
    *x = ax.m_dPos;
    *y = ay.m_dPos;
    // A hero-centred choice centres on player 1; every other choice uses the running character.
    const cChara* centre = choice == PLACE_HERO_CENTRE ? world.PlayerOne() : chara;
    switch (choice) {
    // For example, with scroll x 100, width 64 and pixelsX 0: x = 100 + 320 - 32 = 388.
    case PLACE_SCREEN_CENTRE:
        *x = ax.m_dPos + 320 - width / 2 + pixelsX;
        *y = ay.m_dPos + 240 - height / 2 + pixelsY;
        break;
    case PLACE_CHARA_CENTRE:
    case PLACE_HERO_CENTRE:
        // With no player 1 or no character, the point stays at the scroll position set above.
        if (!centre) break;
        *x = centre->ScreenCentreX() + ax.m_dPos - width / 2 + pixelsX;
        *y = centre->ScreenCentreY() + ay.m_dPos - height / 2 + pixelsY;
        break;
    // Cells are 32 pixels and counted from the screen's top-left. With scroll x 100, cellsX 2 and
    // pixelsX 5: x = 100 + 64 + 5 = 169.
    case PLACE_SCREEN_CELLS:
        *x = ax.m_dPos + cellsX * 32 + pixelsX;
        *y = ay.m_dPos + cellsY * 32 + pixelsY;
        break;
    // Stage cells ignore the scroll, and the axis margin is added in cells before scaling. With
    // cellsX 3, margin 1 and pixelsX 0: x = 4 × 32 = 128.
    case PLACE_STAGE_CELLS:
        *x = (cellsX + ax.m_nMargin) * 32 + pixelsX;
        *y = (cellsY + ay.m_nMargin) * 32 + pixelsY;
        break;
    // An unknown choice leaves the point at the scroll position.
    default: break;
    }
}

// Records where play goes next and where it starts, then returns OUTCOME_CLEAR. The table's
// adapter stores that value in m_nStageRequest.
PlayOutcome CmdStageClear(cStageWorld& world, cChara*, cFlowCommand<FLOWCMD_STAGE_CLEAR> def)
{
    // Kind 0 goes to the area after the current one (area 3 gives 4). A kind outside 0..2 leaves
    // m_nNextLinkedStage as it was.
    switch (def.Param(CLEARPARAM_NEXT_KIND)) {
    case 0: world.m_nNextLinkedStage = world.Data().GameProgress.m_nArea + 1; break;
    case 1: world.m_nNextLinkedStage = def.Param(CLEARPARAM_NEXT_STAGE); break;
    case 2: world.m_nNextLinkedStage = 0; break;
    default: break;
    }
    // Each coordinate is clamped to the map. With width 10, x 15 becomes 9 and -2 becomes 0. A map
    // of width 0 gives min(x, -1), which max then raises to 0.
    if (def.Param(CLEARPARAM_SET_MAP)) {
        // Inside the map: at most its last cell, at least its first.
        world.Data().GameProgress.m_nMapX =
            std::max(0, std::min(def.Param(CLEARPARAM_MAP_X), world.Data().WorldMap.m_nWidth - 1));
        world.Data().GameProgress.m_nMapY =
            std::max(0, std::min(def.Param(CLEARPARAM_MAP_Y), world.Data().WorldMap.m_nHeight - 1));
        // Setting the map cell also resets the stored map facing to 0.
        world.Data().GameProgress.m_nMapFacing = 0;
    }
    if (def.Param(CLEARPARAM_SET_START)) {
        world.Data().GameProgress.m_bNextStart = 1;
        world.Data().GameProgress.m_nNextStartX = def.Param(CLEARPARAM_START_X);
        world.Data().GameProgress.m_nNextStartY = def.Param(CLEARPARAM_START_Y);
        int dir = def.Param(CLEARPARAM_START_FACING);
        // Facing 2 copies player 1's current facing in stored form, or Left when there is no
        // player 1.
        if (dir == 2) dir = StoredFacing(world.PlayerOne() ? world.PlayerOne()->m_nFacing : Facing::Left);
        world.Data().GameProgress.m_nNextStartDir = dir;
    } else {
        // Without a start in this command the flag is cleared, so a start point from an earlier
        // clear is not used.
        world.Data().GameProgress.m_bNextStart = 0;
    }
    return OUTCOME_CLEAR;
}

// Tenths become frames at 6 each, so 10 tenths is 60 frames. A blank, timed message (MSGMODE_NONE)
// with that length goes in, the game-wait timer is set to the same frames, and the wait loop runs.
// The blank is then taken out by its address.
int CmdGameWait(cStageWorld& world, cChara*, cFlowCommand<FLOWCMD_GAME_WAIT> def)
{
    int w = def.Param(WAITPARAM_TENTHS) * 6;
    cMessage blank;
    blank.Set(world, {.nMode = MSGMODE_NONE, .nTimeMode = SHOW_TIMED, .nFrames = w, .bNoGrowIn = 1});
    world.m_MessageList.push_back(blank);
    // The address is taken right after the push, so RemoveMessage can find this entry later, or
    // skip it if the wait has already dropped it.
    const cMessage* added = &world.m_MessageList.back();
    SetModeTimer(world, WAITMODE_GAME, 0, w, 0);
    world.RunWait(0);
    RemoveMessage(world, added);
    return 0;
}

int CmdMessage(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_MESSAGE> def, int afterKeyMessage)
{
    // While the world is quitting, no message is made or waited for.
    if (world.m_bQuit) return 0;
    const int placement = def.Param(MSGPARAM_PLACEMENT), timeMode = def.Param(MSGPARAM_TIME_MODE);
    const int frames = def.Param(MSGPARAM_TENTHS) * 6, waits = def.Param(MSGPARAM_WAITS);
    const int escapes = def.Param(MSGPARAM_ESCAPES), erase = def.Param(MSGPARAM_ERASE);
    const int useId = def.Param(MSGPARAM_USE_ID), id = def.Param(MSGPARAM_ID);
    int anchor = 0;
    // Placements near the hero anchor to player 1's m_nRef, and placements near the character
    // anchor to the running character's. Both rely on each group being a contiguous range of
    // constants. Any other placement, or a missing character, anchors to 0.
    if (placement >= MSGPLACE_ABOVE_HERO && placement <= MSGPLACE_CENTRE_HERO)
        anchor = world.PlayerOne() ? world.PlayerOne()->m_nRef : 0;
    else if (placement >= MSGPLACE_ABOVE_SELF && placement <= MSGPLACE_CENTRE_SELF)
        anchor = chara ? chara->m_nRef : 0;
    // Fills the message with every value of the command. keepSurface 1 lets an existing message of
    // the same size reuse its surface.
    auto setUp = [&](cMessage& m, int keepSurface) {
        m.Set(world, {.nMode = MSGMODE_TEXT,
                      .lpText = def->m_sText.c_str(),
                      .nPlacement = placement,
                      .nCellX = def.Param(MSGPARAM_CELL_X),
                      .nCellY = def.Param(MSGPARAM_CELL_Y),
                      .nOffsetX = def.Param(MSGPARAM_OFFSET_X),
                      .nOffsetY = def.Param(MSGPARAM_OFFSET_Y),
                      .bKeepOnScreen = def.Param(MSGPARAM_KEEP_ON_SCREEN),
                      .bScreenFixed = def.Param(MSGPARAM_SCREEN_FIXED),
                      .nTimeMode = timeMode,
                      .nFrames = frames,
                      .bCountWhileFrozen = waits,
                      .nAnchor = anchor,
                      .bNoGrowIn = afterKeyMessage,
                      .bEscapes = escapes,
                      .bRefresh = def.Param(MSGPARAM_REFRESH),
                      .nRefreshInterval = def.Param(MSGPARAM_REFRESH_INTERVAL),
                      .bWindow = def.Param(MSGPARAM_WINDOW),
                      .bHasId = useId,
                      .nId = id,
                      .bKeepSurface = keepSurface});
    };

    auto& list = world.m_MessageList;
    const cMessage* shown = nullptr;
    // A message is looked up only when the command uses an ID; otherwise a new one always goes
    // last.
    int found = useId ? FindById(list, id) : -1;
    if (found >= 0) {
        auto it = std::next(list.begin(), found);
        // Erasing a found message removes it with its surface and shows nothing.
        if (erase) {
            it->ReleaseSurface(world);
            list.erase(it);
            return 0;
        }
        std::string text = def->m_sText;
        if (escapes) ExpandMessageText(world, text);
        int w, h;
        MeasureMessageText(world, text, &w, &h);
        // The text is measured after escapes expand, as it will be drawn. At the same size the
        // message is set up in place and keeps its surface.
        if (w == it->m_nWidth && h == it->m_nHeight) {
            setUp(*it, 1);
        } else {
            it->ReleaseSurface(world);
            // erase returns the next element, and insert puts the new message before it, so the
            // list order is kept. For example, [A, B, C] with B found becomes [A, new, C].
            it = list.erase(it);
            it = list.insert(it, cMessage());
            setUp(*it, 0);
        }
        shown = &*it;
    } else {
        // Erasing by an ID that no message carries does nothing.
        if (erase) return 0;
        list.emplace_back();
        setUp(list.back(), 0);
        shown = &list.back();
    }

    // Without waiting, the message stays in the list and the flow goes on at once.
    if (!waits) return 0;
    if (timeMode == SHOW_UNTIL_KEY) {
        // The open sound plays only for a message that does not come after a key message, which is
        // also the value passed as bNoGrowIn.
        SetModeTimer(world, WAITMODE_MESSAGE, 1, 0, afterKeyMessage);
        if (!afterKeyMessage) world.Host().PlaySE(SE_MESSAGE_OPEN);
    } else if (timeMode == SHOW_TIMED) {
        SetModeTimer(world, WAITMODE_MESSAGE, 0, frames, 0);
    } else {
        // Shown until the stage ends: there is no time to wait for.
        return 0;
    }
    world.RunWait(1);
    // The message shown here is removed after the wait, unless the wait has already ended it.
    RemoveMessage(world, shown);
    return 0;
}

namespace {

// From (fromLeft, fromTop), the warp's distance (in half blocks, grown by its
// step for each instance) in a resolved direction; each axis clamped.
void WarpBy(cStageWorld& world, cChara* chara, const cEdMove& move, double fromLeft, double fromTop, int dir)
{
    // The distance is in half blocks of 16 pixels. With distance 4, step 1 and m_sParamIndex 2: (1
    // × 2 + 4) × 16 = 96. A diagonal moves 96 / √2 ≈ 67.9 on each axis, so its length is also 96.
    const double d = (move.m_sDistanceStep * chara->m_sParamIndex + move.m_sDistance) * 16.0;
    const double diag = d / std::sqrt(2.0);
    double dx = 0, dy = 0;
    // Direction 2 moves -d on x and 3 moves +d; 6 moves -d on y and 7 moves +d. Directions 8 to 11
    // combine the signs, and any other direction does not move.
    switch (dir) {
    case 2: dx = -d; break;
    case 3: dx = d; break;
    case 6: dy = -d; break;
    case 7: dy = d; break;
    case 8:
        dx = -diag;
        dy = -diag;
        break;
    case 9:
        dx = -diag;
        dy = diag;
        break;
    case 10:
        dx = diag;
        dy = -diag;
        break;
    case 11:
        dx = diag;
        dy = diag;
        break;
    default: break;
    }
    // x is set and clamped first, keeping the current top. y is then set from the clamped left, so
    // each axis is clamped on its own.
    chara->SetPosition(fromLeft + dx, chara->m_dTop);
    ClampChara(world, chara, 0);
    chara->SetPosition(chara->m_dLeft, fromTop + dy);
    ClampChara(world, chara, 1);
}

// Centred on the target, then moved in a direction resolved for the target;
// false when there is no target.
bool WarpFromTarget(cStageWorld& world, cChara* chara, const cEdMove& move)
{
    cChara* target = chara->m_lpTarget;
    if (!target) return false;
    // The character's top-left is placed so that its centre meets the target's centre. A 32-wide
    // character on a target from 100 to 164 gets cx 132 and fromLeft 116.
    const double halfW = (chara->m_dRight - chara->m_dLeft) / 2, halfH = (chara->m_dBottom - chara->m_dTop) / 2;
    const double cx = (target->m_dLeft + target->m_dRight) / 2, cy = (target->m_dTop + target->m_dBottom) / 2;
    // The direction is resolved for the target, not for the warping character.
    WarpBy(world, chara, move, cx - halfW, cy - halfH, ResolveCharaDirection(world, target, move.m_cDirection));
    return true;
}

// To the move's coordinates, mirrored with the facing where it asks: cells
// and pixels from where the character is, a cell of the stage, or a place
// on the screen. True for the screen, whose position the character keeps.
bool WarpToCoordinates(cStageWorld& world, cChara* chara, const cEdMove& move)
{
    // Offsets are negated only when the move asks for mirroring and the character faces right. For
    // example, m_sTargetX 2 becomes -2 cells, or -64 pixels.
    const int sx = chara->m_nFacing == Facing::Right && move.m_bMirrorX ? -1 : 1;
    const int sy = chara->m_nFacing == Facing::Right && move.m_bMirrorY ? -1 : 1;
    const int cellsX = move.m_sTargetX * sx, cellsY = move.m_sTargetY * sy;
    const int dotsX = move.m_sTargetDotX * sx, dotsY = move.m_sTargetDotY * sy;
    // Kind 0 is relative to the current position. Kind 1 first places the character on a stage
    // cell through SetCharaBlockX/Y, then adds the pixels. Any other kind adds the scroll
    // position, so the coordinates name a place on the screen.
    switch (move.m_cCoordKind) {
    case 0:
        chara->SetPosition(chara->m_dLeft + cellsX * 32 + dotsX, chara->m_dTop);
        ClampChara(world, chara, 0);
        chara->SetPosition(chara->m_dLeft, chara->m_dTop + cellsY * 32 + dotsY);
        ClampChara(world, chara, 1);
        return false;
    case 1:
        SetCharaBlockX(world, chara, cellsX);
        chara->SetPosition(chara->m_dLeft + dotsX, chara->m_dTop);
        ClampChara(world, chara, 0);
        SetCharaBlockY(world, chara, cellsY);
        chara->SetPosition(chara->m_dLeft, chara->m_dTop + dotsY);
        ClampChara(world, chara, 1);
        return false;
    default:
        chara->SetPosition(cellsX * 32 + dotsX + world.m_ScrollX.m_dPos, chara->m_dTop);
        ClampChara(world, chara, 0);
        chara->SetPosition(chara->m_dLeft, cellsY * 32 + dotsY + world.m_ScrollY.m_dPos);
        ClampChara(world, chara, 1);
        return true;
    }
}

}  // namespace

int CmdWarp(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_WARP> def)
{
    if (!def->m_pMove) return 0;
    const cEdMove& move = *def->m_pMove;
    // The old position is kept so a rejected warp can be undone at once.
    const double oldLeft = chara->m_dLeft, oldTop = chara->m_dTop;
    bool toScreen = false;
    switch (move.m_cMode) {
    case 0:
        WarpBy(world, chara, move, chara->m_dLeft, chara->m_dTop,
               ResolveCharaDirection(world, chara, move.m_cDirection));
        break;
    case 1:
        // With no target there is no warp, and no position was changed.
        if (!WarpFromTarget(world, chara, move)) return 0;
        break;
    case 2: toScreen = WarpToCoordinates(world, chara, move); break;
    // An unknown mode does nothing.
    default: return 0;
    }
    // A warp into a wall or out of the stage does not happen.
    if (!chara->IsInsideBounds(world, 0) || IsCharaBlocked(world, chara)) {
        chara->SetPosition(oldLeft, oldTop);
        return 0;
    }
    // A character under gravity lands with no vertical speed.
    if (!chara->m_bNoGravity) chara->m_dVy = 0;
    // Only a warp to screen coordinates holds the character's screen position.
    if (toScreen) HoldCharaScreenPosition(chara);
    return 0;
}

int CmdSetTarget(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_SET_TARGET> def)
{
    const int choice = def.Param(TARGETPARAM_CHOICE), layer = def.Param(TARGETPARAM_LAYER),
              allLayers = def.Param(TARGETPARAM_ALL_LAYERS);
    if (chara->m_lpTarget) RemovePtr(chara->m_lpTarget->m_Followers, chara);
    CHARAFILTER filter;
    filter.bById = def.Param(TARGETPARAM_BY_ID);
    // The ID is cut to 8 bits, so 300 becomes 44.
    filter.nId = static_cast<uint8_t>(def.Param(TARGETPARAM_ID));
    filter.bSkipRef = def.Param(TARGETPARAM_SKIP_REF);
    filter.nRef = chara->m_nRef;
    filter.bSkipInvincibleShotsHit = def.Param(TARGETPARAM_SKIP_INVINCIBLE_SHOTS_HIT);
    filter.bSkipInvincibleShotsPass = def.Param(TARGETPARAM_SKIP_INVINCIBLE_SHOTS_PASS);
    filter.bSkipBlockChara = def.Param(TARGETPARAM_SKIP_BLOCK_CHARA);
    // A hit layer outside the eight is the checked access's report and the
    // program's close; layer 0 is searched meanwhile.
    const std::vector<CharaPtrList>& layers = world.m_CharaLayers;
    auto layerList = [&layers](int i) -> const CharaPtrList& { return CheckedAt(layers, i); };
    // A choice outside 0..3 keeps the current target.
    cChara* target = chara->m_lpTarget;
    switch (choice) {
    case 0: target = world.PlayerOne(); break;
    case 1: target = chara; break;
    case 2: {
        const int x = chara->ScreenCentreX(), y = chara->ScreenCentreY(), mode = def.Param(TARGETPARAM_NEAREST_MODE);
        if (!allLayers) {
            target = FindNearestChara(x, y, layerList(layer), mode, filter);
            break;
        }
        // The nearest character of each non-empty layer goes into a list, and the nearest of those
        // is taken, with the filter applied again.
        CharaPtrList nearest;
        for (int i = 0; i < HIT_LAYERS; ++i) {
            if (layerList(i).empty()) continue;
            if (cChara* c = FindNearestChara(x, y, layerList(i), mode, filter)) nearest.push_back(c);
        }
        target = FindNearestChara(x, y, nearest, mode, filter);
        break;
    }
    case 3:
        if (!allLayers) {
            target = FindFirstChara(layerList(layer), filter);
            break;
        }
        // Layers are searched in order from 0, and the search stops at the first match.
        target = nullptr;
        for (int i = 0; i < HIT_LAYERS && !target; ++i) target = FindFirstChara(layerList(i), filter);
        break;
    default: break;
    }
    chara->m_lpTarget = target;
    if (target) {
        auto& f = target->m_Followers;
        if (std::find(f.begin(), f.end(), chara) == f.end()) f.push_back(chara);
    }
    return 0;
}

int CmdGetItem(cStageWorld& world, cChara*, cFlowCommand<FLOWCMD_GET_ITEM> def)
{
    const int palette = def.Param(ITEMPARAM_PALETTE);
    // Only the common palette (0) and the stage's (1) hold items.
    if (palette != 0 && palette != 1) return 0;
    cPlayer* player = world.PlayerOne();
    if (!player) return 0;
    // The item list of the chosen palette: 0 is the common palette, 1 is the stage's.
    std::vector<cItemData>& items = palette == 0 ? world.Data().CommonPalette.m_Items : world.Data().StageData.m_Items;
    if (items.empty()) return 0;
    // The item index goes through CheckedAt, which reports an index outside the list.
    const cItemData& item = CheckedAt(items, def.Param(ITEMPARAM_ITEM));
    // The item's commands run on player 1. Their result replaces any stage request already set.
    world.m_nStageRequest = RunPlayerItemCommands(world, player, item.m_Commands);
    return 0;
}

int CmdChangeGraphic(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_CHANGE_GRAPHIC> def)
{
    // The kind is narrowed to 8 bits and the graphic to 16. m_nGraphic copies the stored, narrowed
    // value, so the two always agree.
    chara->m_Def.m_cGraphicKind = static_cast<int8_t>(def.Param(GRAPHICPARAM_KIND));
    chara->m_Def.m_sGraphic = static_cast<int16_t>(def.Param(GRAPHICPARAM_GRAPHIC));
    chara->m_nGraphic = chara->m_Def.m_sGraphic;
    chara->m_Def.m_sChipOffset = static_cast<int16_t>(def.Param(GRAPHICPARAM_CHIP_OFFSET));
    return 0;
}

int CmdChangeAnimSet(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_CHANGE_ANIMSET> def)
{
    SetCharaBasicAnimSet(world.Data(), chara, def.Param(ANIMSETPARAM_SET), 0);
    return 0;
}

int CmdPlayAnim(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_PLAY_ANIM> def)
{
    int sequence = def.Param(ANIMPARAM_SEQUENCE);
    // A sequence outside the frame table is reported, and sequence 0 is used instead.
    if (sequence < 0 || sequence >= static_cast<int>(world.Data().FrameTables.AnimeFrameTable.size())) {
        ReportBadIndex('V', sequence, static_cast<int>(world.Data().FrameTables.AnimeFrameTable.size()),
                       static_cast<int>(sizeof(FrameSequence)));
        sequence = 0;
    }
    // The overlay is tagged with the running flow's serial.
    StartCharaOverlay(world.Data(), chara, sequence, CurrentFlowSerial(world));
    return 0;
}

int CmdPlayEffect(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_PLAY_EFFECT> def)
{
    if (world.m_bQuit) return 0;
    // The entry is narrowed to 16 bits before any check.
    int16_t entry = static_cast<int16_t>(def.Param(SHOWPARAM_ENTRY));
    // Entry 0 clears every effect shown and starts none.
    if (entry == 0) {
        world.m_EffectList.clear();
        return 0;
    }
    // An entry outside the effect table is reported, and entry 0 is used.
    if (entry < 0 || entry >= static_cast<int>(world.Data().DataBase.m_Effect.size())) {
        ReportBadIndex('V', entry, static_cast<int>(world.Data().DataBase.m_Effect.size()),
                       static_cast<int>(sizeof(cEffectData)));
        entry = 0;
    }
    const cEffectData& data = CheckedAt(world.Data().DataBase.m_Effect, entry);
    // The cell size is scaled by the percentage. A 64-pixel cell at scale 150 gives 96.
    const int w = Percent(data.m_nCellWidth, def.Param(EFFECTPARAM_SCALE)),
              h = Percent(data.m_nCellHeight, def.Param(EFFECTPARAM_SCALE));
    double x, y;
    PlacePoint(world, chara, def.Param(SHOWPARAM_PLACE), def.Param(SHOWPARAM_CELLS_X), def.Param(SHOWPARAM_CELLS_Y),
               def.Param(SHOWPARAM_PIXELS_X), def.Param(SHOWPARAM_PIXELS_Y), w, h, &x, &y);
    cEffect effect;
    effect.SetFromCommand(world.Data(), entry, x, y, w, h, def.Param(EFFECTPARAM_WAITS));
    world.m_EffectList.push_back(effect);
    if (def.Param(EFFECTPARAM_WAITS)) {
        // A waiting effect holds the flow for the effect's full length in frames.
        SetModeTimer(world, WAITMODE_EFFECT, 0, EffectLengthFrames(world.Data(), entry), 0);
        world.RunWait(0);
    }
    return 0;
}

int CmdCharaEffect(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_CHARA_EFFECT> def)
{
    chara->m_CharaEffect.StartChara(world, static_cast<int16_t>(def.Param(RUNPARAM_ENTRY)), def.Param(RUNPARAM_MODE),
                                    def.Param(RUNPARAM_LOOP));
    return 0;
}

int CmdScreenEffect(cStageWorld& world, cChara*, cFlowCommand<FLOWCMD_SCREEN_EFFECT> def)
{
    cEffectRun& run = world.m_ScrEffect;
    run.StartScr(world, static_cast<int16_t>(def.Param(RUNPARAM_ENTRY)), def.Param(RUNPARAM_MODE),
                 def.Param(RUNPARAM_LOOP));
    // When the screen effect ends up as entry 0, the host's blending is reset.
    if (run.m_sEffect == 0) world.Host().ResetBlending();
    return 0;
}

int CmdShowPicture(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_SHOW_PICTURE> def)
{
    if (world.m_bQuit) return 0;
    // The entry is read as unsigned 16 bits, so -1 becomes 65535 and is caught by the range check
    // below.
    const int picture = static_cast<uint16_t>(def.Param(SHOWPARAM_ENTRY));
    const int useId = def.Param(PICTUREPARAM_USE_ID), id = def.Param(PICTUREPARAM_ID),
              scale = def.Param(PICTUREPARAM_SCALE), timeMode = def.Param(PICTUREPARAM_TIME_MODE);
    const int frames = def.Param(PICTUREPARAM_TENTHS) * 6, waits = def.Param(PICTUREPARAM_WAITS);
    auto& list = world.m_PictureList;
    // Picture 0 without an ID removes every picture, from the last to the first.
    if (picture == 0 && !useId) {
        while (!list.empty()) RemovePictureAt(world, static_cast<int>(list.size()) - 1);
        return 0;
    }
    int found = useId ? FindById(list, id) : -1;
    // Picture 0 with an ID removes only the picture with that ID, if there is one.
    if (useId && picture == 0) {
        if (found >= 0) RemovePictureAt(world, found);
        return 0;
    }
    // The new picture takes the place of the one with its ID, else goes last.
    const int index = found >= 0 ? found : static_cast<int>(list.size());
    int pictureEntry = picture;
    // An entry beyond the picture table is reported, and entry 0 is used.
    if (pictureEntry >= static_cast<int>(world.Data().DataBase.m_Picture.size())) {
        ReportBadIndex('V', pictureEntry, static_cast<int>(world.Data().DataBase.m_Picture.size()),
                       static_cast<int>(sizeof(cPictureData)));
        pictureEntry = 0;
    }
    const std::string& file = CheckedAt(world.Data().DataBase.m_Picture, pictureEntry).m_sFile;
    int imageW = 0, imageH = 0;
    // The new surface is loaded at index while any old picture with the same ID still stands
    // there. A scale other than 100 is passed as a flag to the loader.
    if (!world.m_PictureGfx.lpLoad || !world.m_PictureGfx.lpLoad(file.c_str(), index, scale != 100, &imageW, &imageH)) {
        // A picture that cannot be loaded changes nothing; play goes on.
        ReportLog("%s 読み込み失敗！", file.c_str());
        return 0;
    }
    // The loaded surface went in before the old one's, which now follows it.
    if (found >= 0) {
        auto old = std::next(list.begin(), found);
        list.erase(old);
        // The old surface now sits one place after the new one, at found + 1.
        if (world.m_PictureGfx.lpRemove) world.m_PictureGfx.lpRemove(found + 1);
    }
    const int w = Percent(imageW, scale), h = Percent(imageH, scale);
    double x, y;
    PlacePoint(world, chara, def.Param(SHOWPARAM_PLACE), def.Param(SHOWPARAM_CELLS_X), def.Param(SHOWPARAM_CELLS_Y),
               def.Param(SHOWPARAM_PIXELS_X), def.Param(SHOWPARAM_PIXELS_Y), w, h, &x, &y);
    cPicture shown;
    shown.Set(picture, x, y, w, h, def.Param(PICTUREPARAM_SCREEN_FIXED), def.Param(PICTUREPARAM_LAYER), scale, timeMode,
              frames, waits, useId, id);
    // The picture goes at index, either the old one's place or the end.
    list.insert(std::next(list.begin(), index), shown);

    if (!waits) return 0;
    if (timeMode == SHOW_UNTIL_KEY)
        SetModeTimer(world, WAITMODE_PICTURE, 1, 0, 0);
    else if (timeMode == SHOW_TIMED)
        SetModeTimer(world, WAITMODE_PICTURE, 0, frames, 0);
    else
        return 0;  // shown until the stage ends: there is no time to wait for
    world.RunWait(0);
    // The picture put in (at its index, which the wait leaves as it is).
    if (index < static_cast<int>(list.size())) RemovePictureAt(world, index);
    return 0;
}

int CmdScreenColor(cStageWorld& world, cChara*, cFlowCommand<FLOWCMD_SCREEN_COLOR> def)
{
    SetScreenTint(world, def);
    return 0;
}

int CmdChangeBg(cStageWorld& world, cChara*, cFlowCommand<FLOWCMD_CHANGE_BG> def)
{
    const int number = def.Param(BGPARAM_LAYER);
    auto& layers = world.Data().StageData.m_Backgrounds;
    // Layer numbers count from 1. A number of 0 or beyond the count is ignored, and with 3 layers
    // number 3 is element 2.
    if (number < 1 || number > static_cast<int>(layers.size())) return 0;
    cBackgroundData& layer = layers[number - 1];
    // Show value 0 shows the layer, 1 hides it and 2 toggles it; any other value leaves it as it
    // is.
    switch (def.Param(BGPARAM_SHOW)) {
    case 0: layer.m_bShown = 1; break;
    case 1: layer.m_bShown = 0; break;
    case 2: layer.m_bShown = !layer.m_bShown; break;
    default: break;
    }
    return 0;
}

int CmdPlaySe(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_PLAY_SE> def)
{
    // An on-screen-only sound is skipped for a character that is off the screen. A null character
    // still plays.
    if (def->m_bSoundOnScreen && chara && !chara->m_bOnScreen) return 0;
    // The sound number is narrowed to 16 bits.
    world.Host().PlayUserSE(static_cast<int16_t>(def.Param(SEPARAM_SOUND)));
    return 0;
}

int CmdPlayBgm(cStageWorld& world, cChara*, cFlowCommand<FLOWCMD_PLAY_BGM> def)
{
    world.Host().RequestBgm(def.Param(BGMPARAM_MUSIC), def.Param(BGMPARAM_LOOP));
    return 0;
}
