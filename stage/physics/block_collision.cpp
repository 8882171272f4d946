// Characters against the block map: which cell an edge touches, the
// push-outs to the sides, the floor and the ceiling, and the tests of a
// rectangle against the blocks and the block characters.
#include "stage/physics/block_collision.h"

#include <cstdlib>

#include "files/game_data.h"
#include "files/system_data.h"
#include "records/flow_labels.h"
#include "stage/objects/chara.h"
#include "stage/objects/npc.h"
#include "stage/objects/play_links.h"
#include "stage/objects/player.h"
#include "stage/objects/riding.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"
#include "stage/physics/block_cells.h"

namespace {

// Truncates toward zero: -0.5 gives 0, not -1.
int Trunc(double v) { return static_cast<int>(v); }

// Cells are 32 pixels square: x 70 is column 2. A cell off the map has no block and counts as
// passable. BlockCollision tests the block's conditions on every call, so each sampled point may
// draw a random value or latch.
BlockCell CellAt(cStageWorld& world, const cChara& chara, int x, int y)
{
    cBlockData* block = BlockMapCell(world, x >> 5, y >> 5);
    return {block, block ? world.BlockCollision(*block, chara.m_nHitLayer) : BLOCK_PASSABLE};
}

// Sizes below 1 count as 1.
int SizeFactor(const cChara& chara) { return chara.m_Def.m_cSize < 1 ? 1 : chara.m_Def.m_cSize; }

// The strongest of points along a horizontal line; on equal kinds the point
// strictly nearer to the middle replaces the best.
template <typename PointOf>
BlockCell StrongestNearMiddle(cStageWorld& world, const cChara& chara, int count, int y, int middle, PointOf pointOf)
{
    BlockCell best;
    int bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        int x = pointOf(i);
        BlockCell cell = CellAt(world, chara, x, y);
        int distance = std::abs(x - middle);
        // The first point is always taken. When kinds are equal and distances tie, the earlier
        // point stays.
        if (i == 0 || cell.kind > best.kind || (cell.kind == best.kind && distance < bestDistance)) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

// Pushes the character out of the cell its left (side 0) or right (side 1)
// edge is in.
PlayOutcome PushOut(cStageWorld& world, cChara& chara, int side)
{
    // Samples the chosen edge from the top down. Only a stopping kind pushes the character out.
    if (SkipsBlocks(chara)) return OUTCOME_NONE;
    int edge = Trunc(side ? chara.m_dRight : chara.m_dLeft);
    BlockCell cell = FindStrongestCellOnLine(world, chara, edge, Trunc(chara.m_dTop));
    if (BlockStops(chara, cell.kind)) {
        if (TouchKills(chara)) return OUTCOME_KILLED;
        if (side) {
            chara.LRUD[LRUD_RIGHT] = 1;
            // Puts the right edge on the last pixel of the cell before. Right edge 70: 70 & 31 is
            // 6, so it moves 7 left, to 63.
            chara.m_dLeft -= (edge & 31) + 1;
        } else {
            chara.LRUD[LRUD_LEFT] = 1;
            // Puts the left edge at the start of the next cell. Left edge 70 moves 32 - 6 = 26
            // right, to 96.
            chara.m_dLeft += 32 - (edge & 31);
        }
        chara.m_dAx = 0;
        chara.ClampX(world);
        chara.m_nLastSideHit = side;
        // Three triggers fire in this order: any block hit, then left-or-right, then the side that
        // was hit.
        chara.FireTrigger(world, TRIGGER_HIT_BLOCK);
        chara.FireTrigger(world, TRIGGER_BLOCK_LEFT_RIGHT);
        chara.FireTrigger(world, side ? TRIGGER_BLOCK_RIGHT : TRIGGER_BLOCK_LEFT);
        return OUTCOME_NONE;
    }
    // A deadly block does not stop a player-side character; it kills it instead.
    return cell.kind == BLOCK_DEADLY ? OUTCOME_KILLED : OUTCOME_NONE;
}

// Result of the floor test, beside the outcomes, when a rising character
// passes a block's top.
constexpr int FLOOR_RISING = 3;

// The floor at the bottom edge. counting: the full test of a vertical move,
// which also counts the sub-steps without ground and lets go of the block
// under an airborne character.
int FloorTest(cStageWorld& world, cChara& chara, bool counting)
{
    BlockCell cell =
        FindStrongestCellOnHLine(world, chara, Trunc(chara.m_dLeft), Trunc(chara.m_dRight), Trunc(chara.m_dBottom));
    if (cell.kind == BLOCK_PASSABLE) {
        if (!counting) return OUTCOME_NONE;
        chara.m_lpFootBlock = nullptr;
        // The character counts as airborne only after 8 sub-steps per sub-step count without
        // ground in a row, so 32 with 4 sub-steps. A player-side character that is riding stays
        // grounded, and only an unmounted player becomes ready to jump.
        if (++chara.m_nNoGroundSteps >= 8 * SubStepCount(world.Data().StageData)) {
            bool ridingHero = IsPlayerSide(chara) && chara.m_Ride.IsOn();
            if (!ridingHero) chara.m_bInAir = 1;
            if (IsPlayerSide(chara) && !chara.m_Ride.IsOn())
                if (auto* player = dynamic_cast<cPlayer*>(&chara)) player->m_bJumpReady = 1;
        }
        return OUTCOME_NONE;
    }
    chara.m_lpFootBlock = cell.block;
    // A deadly floor kills a player-side character. For any other character it is landed on like a
    // solid one.
    if (cell.kind == BLOCK_DEADLY) {
        chara.m_lpLastFootBlock = cell.block;
        if (IsPlayerSide(chara)) return OUTCOME_KILLED;
    } else if (cell.kind != BLOCK_SOLID) {
        return OUTCOME_NONE;
    }
    if (TouchKills(chara)) return OUTCOME_KILLED;
    // A rising character passes up through a block's top unless the system setting lets it land.
    // FLOOR_RISING tells CheckFloorAndCeiling to skip the ceiling.
    if (!world.Data().SystemData.m_bRisingLands && !chara.m_bNoGravity && chara.m_dVy < 0) return FLOOR_RISING;
    // A player-side character's foot block is taken from FindFloorCell's own sampling of the
    // bottom edge.
    if (IsPlayerSide(chara)) chara.m_lpFootBlock = FindFloorCell(world, chara).block;
    chara.m_lpLastFootBlock = chara.m_lpFootBlock;
    chara.Land(world);
    return OUTCOME_NONE;
}

PlayOutcome CheckFloor(cStageWorld& world, cChara& chara)
{
    if (SkipsBlocks(chara)) return OUTCOME_NONE;
    // FLOOR_RISING and any non-killing result both become OUTCOME_NONE.
    return FloorTest(world, chara, true) == OUTCOME_KILLED ? OUTCOME_KILLED : OUTCOME_NONE;
}

PlayOutcome CheckCeiling(cStageWorld& world, cChara& chara)
{
    if (SkipsBlocks(chara)) return OUTCOME_NONE;
    BlockCell cell =
        FindStrongestCellOnHLine(world, chara, Trunc(chara.m_dLeft), Trunc(chara.m_dRight), Trunc(chara.m_dTop));
    if (BlockStops(chara, cell.kind)) {
        if (TouchKills(chara)) return OUTCOME_KILLED;
        chara.HitCeiling(world);
        return OUTCOME_NONE;
    }
    return cell.kind == BLOCK_DEADLY ? OUTCOME_KILLED : OUTCOME_NONE;
}

// One of the block tests of a character: killed when it dies of the blocks.
using BlockTest = PlayOutcome (*)(cStageWorld&, cChara&);

// Two tests in an order: a death in the first ends at once, else the second's.
PlayOutcome InOrder(cStageWorld& world, cChara& chara, BlockTest first, BlockTest second)
{
    if (first(world, chara) == OUTCOME_KILLED) return OUTCOME_KILLED;
    return second(world, chara);
}

// Both tests whatever the first gives; killed when either kills.
PlayOutcome Both(cStageWorld& world, cChara& chara, BlockTest first, BlockTest second)
{
    const PlayOutcome a = first(world, chara);
    const PlayOutcome b = second(world, chara);
    return a == OUTCOME_KILLED || b == OUTCOME_KILLED ? OUTCOME_KILLED : OUTCOME_NONE;
}

bool FlyingStopper(const cChara& chara) { return chara.m_bNoGravity && chara.m_cBlockMode == BLOCKMODE_STOP; }

}  // namespace

// Solid stops every character. Deadly stops only characters that are not player-side; for
// player-side ones, the callers return OUTCOME_KILLED instead.
bool BlockStops(const cChara& chara, int kind)
{
    return kind == BLOCK_SOLID || (kind == BLOCK_DEADLY && !IsPlayerSide(chara));
}

bool SkipsBlocks(const cChara& chara) { return chara.m_bNoGravity && chara.m_cBlockMode == BLOCKMODE_PASS; }

bool TouchKills(const cChara& chara) { return chara.m_bNoGravity && chara.m_cBlockMode == BLOCKMODE_KILL; }

BlockCell FindStrongestCellOnLine(cStageWorld& world, const cChara& chara, int x, int y1)
{
    // Size 2 with base hit height 32 samples 3 points: y1, y1 + 31 and y1 + 62. A later point
    // replaces the best only with a strictly higher kind.
    int count = SizeFactor(chara) + 1;
    int step = chara.m_nBaseHitH - 1;
    BlockCell best;
    for (int i = 0; i < count; ++i) {
        BlockCell cell = CellAt(world, chara, x, y1 + i * step);
        if (i == 0 || cell.kind > best.kind) best = cell;
    }
    return best;
}

BlockCell FindStrongestCellOnHLine(cStageWorld& world, const cChara& chara, int x1, int x2, int y)
{
    int step = chara.m_nBaseHitW - 1;
    return StrongestNearMiddle(world, chara, SizeFactor(chara) + 1, y, (x1 + x2) / 2,
                               [&](int i) { return x1 + i * step; });
}

BlockCell FindFloorCell(cStageWorld& world, const cChara& chara)
{
    int size = SizeFactor(chara);
    // Size 1 gives 3 points, size 2 gives 3, size 3 gives 5. With hit width 32 and 3 points, the
    // step is 16: left, left + 16, then right itself.
    int count = size % 2 ? size + 2 : size + 1;
    int left = Trunc(chara.m_dLeft), right = Trunc(chara.m_dRight);
    int step = chara.m_nHitW / (count - 1);
    return StrongestNearMiddle(world, chara, count, Trunc(chara.m_dBottom), (left + right) / 2,
                               [&](int i) { return i == count - 1 ? right : left + i * step; });
}

BlockCell FindStrongestCorner(cStageWorld& world, const cChara& chara)
{
    // Uses the character's stored cell coordinates rather than pixel positions.
    const int cells[4][2] = {{chara.m_nCellLeft, chara.m_nCellTop},
                             {chara.m_nCellRight, chara.m_nCellTop},
                             {chara.m_nCellLeft, chara.m_nCellBottom},
                             {chara.m_nCellRight, chara.m_nCellBottom}};
    BlockCell best;
    for (int i = 0; i < 4; ++i) {
        cBlockData* block = BlockMapCell(world, cells[i][0], cells[i][1]);
        BlockCell cell{block, block ? world.BlockCollision(*block, chara.m_nHitLayer) : BLOCK_PASSABLE};
        if (i == 0 || cell.kind > best.kind) best = cell;
    }
    return best;
}

PlayOutcome PushOutLeft(cStageWorld& world, cChara& chara) { return PushOut(world, chara, 0); }

PlayOutcome PushOutRight(cStageWorld& world, cChara& chara) { return PushOut(world, chara, 1); }

// Tests the edge it moves toward first. A death there ends the test; a character that flies and
// stops at blocks tests both edges whatever happens.
PlayOutcome ResolveBlocksX(cStageWorld& world, cChara& chara)
{
    if (SkipsBlocks(chara)) return OUTCOME_NONE;
    if (FlyingStopper(chara)) return Both(world, chara, PushOutRight, PushOutLeft);
    if (chara.m_dVx > 0) return InOrder(world, chara, PushOutRight, PushOutLeft);
    return InOrder(world, chara, PushOutLeft, PushOutRight);
}

PlayOutcome RecheckBlocksX(cStageWorld& world, cChara& chara)
{
    if (SkipsBlocks(chara)) return OUTCOME_NONE;
    return Both(world, chara, PushOutRight, PushOutLeft);
}

PlayOutcome ResolveBlocksY(cStageWorld& world, cChara& chara)
{
    if (SkipsBlocks(chara)) return OUTCOME_NONE;
    // Cleared first, so it stays null unless the floor test finds a non-passable cell.
    chara.m_lpFootBlock = nullptr;
    if (FlyingStopper(chara)) return Both(world, chara, CheckFloor, CheckCeiling);
    // A falling character tests the floor first; a rising or still one tests the ceiling first.
    if (chara.m_dVy > 0) return InOrder(world, chara, CheckFloor, CheckCeiling);
    return InOrder(world, chara, CheckCeiling, CheckFloor);
}

PlayOutcome CheckFloorAndCeiling(cStageWorld& world, cChara& chara)
{
    if (SkipsBlocks(chara)) return OUTCOME_NONE;
    // The floor test without counting: ungrounded sub-steps are not counted and the foot block is
    // kept.
    const int floor = FloorTest(world, chara, false);
    if (floor == OUTCOME_KILLED) return OUTCOME_KILLED;
    if (floor == FLOOR_RISING) return OUTCOME_NONE;
    return CheckCeiling(world, chara);
}

namespace {

// Keeps one axis of the player inside the view. lowOnScreen and highOnScreen
// are the edges the view is tested against; returns 1 when the player was
// held at the far edge.
int KeepInView(cStageWorld& world, cPlayer& player, const cScrollAxis& axis, int lowOnScreen, int highOnScreen,
               int viewSize, int hitSize, double& low, int lowFlag, int highFlag, bool vertical)
{
    int heldHigh = 0;
    if (lowOnScreen < 0) {
        player.LRUD[lowFlag] = 1;
        low = axis.m_dPos;
    } else if (highOnScreen >= viewSize) {
        player.LRUD[highFlag] = 1;
        // Holds the player at the view's far edge. View position 100, view size 640 and hit width
        // 32 put it at 707.
        low = axis.m_dPos + viewSize - hitSize - 1;
        heldHigh = 1;
    } else {
        return 0;
    }
    if (vertical)
        player.ClampY(world);
    else
        player.ClampX(world);
    return heldHigh;
}

}  // namespace

int KeepInViewX(cStageWorld& world, cPlayer& player)
{
    // Acts only under auto-scroll or for a character without gravity. It always gives 0.
    if (!world.m_ScrollX.m_bAutoScroll && !player.m_bNoGravity) return 0;
    player.UpdateScreenPos(world);
    KeepInView(world, player, world.m_ScrollX, player.m_nScreenLeft + player.m_nDrawOffX,
               player.m_nScreenRight - player.m_nDrawOffX + 1, 640, player.m_nHitW, player.m_dLeft, LRUD_LEFT,
               LRUD_RIGHT, false);
    return 0;
}

PlayOutcome KeepInViewY(cStageWorld& world, cPlayer& player)
{
    if (!world.m_ScrollY.m_bAutoScroll && !player.m_bNoGravity) return OUTCOME_NONE;
    player.UpdateScreenPos(world);
    int heldBelow = KeepInView(world, player, world.m_ScrollY, player.m_nScreenTop + player.m_nDrawOffY,
                               player.m_nScreenBottom - player.m_nDrawOffY + 1, 480, player.m_nHitH, player.m_dTop,
                               LRUD_UP, LRUD_DOWN, true);
    // A player with gravity held at the bottom of the view dies.
    return heldBelow && !player.m_bNoGravity ? OUTCOME_KILLED : OUTCOME_NONE;
}

bool IsBlocked(cStageWorld& world, cChara& chara)
{
    if (SkipsBlocks(chara)) return false;
    // Any corner that is not passable counts as blocked, whatever its kind.
    if (FindStrongestCorner(world, chara).kind != BLOCK_PASSABLE) return true;
    return OverlapsBlockChara(chara, world.m_CharaList);
}

bool OverlapsBlockChara(cChara& chara, std::list<cNpc>& list)
{
    if (SkipsBlocks(chara)) return false;
    for (const cNpc& other : list) {
        // Only active, living characters with full-cell boxes count, and never the character
        // itself (compared by m_nRef).
        if (!other.m_Def.m_bFullCellBoxes || other.m_bDead || !other.m_bActive || other.m_nRef == chara.m_nRef)
            continue;
        // The edges are inclusive, so boxes that only touch count as overlapping.
        if (other.m_dLeft <= chara.m_dRight && other.m_dRight >= chara.m_dLeft && other.m_dTop <= chara.m_dBottom &&
            other.m_dBottom >= chara.m_dTop)
            return true;
    }
    return false;
}
