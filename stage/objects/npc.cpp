/*
 * Sets up and runs a non-player character. Setup sizes its body and its hit and shot boxes from
 * the stage data and its definition, scales them, picks the axes of its range test and queues the
 * definition's flows. Each sub-step CheckAppearRange may mark the character's activation group in
 * a vector the scene passes, and CheckAppear reads those marks. MoveX and MoveY turn the base
 * class's edge codes into this file's remove and kill codes, RunFlows resets the carried speed
 * before the flows add to it, and IconFrame paces the blinking item icon.
 */
#include "stage/objects/npc.h"

#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "stage/objects/command_sound.h"
#include "stage/objects/play_links.h"
#include "stage/objects/riding.h"
#include "stage/objects/running_command.h"
#include "stage/objects/stage_world.h"

namespace {

void WholeCellBox(HITBOX& box, int w, int h)
{
    // Both the current and the base values are set, so a later ScaleBoxes that multiplies the base
    // values starts from this whole-cell size.
    box.nOffX = box.nOffY = box.nBaseOffX = box.nBaseOffY = 0;
    box.nW = box.nBaseW = w;
    box.nH = box.nBaseH = h;
}

void ScaleBox(HITBOX& box, int factor)
{
    // Each scaling starts from the base values, so rescaling twice does not compound: base 16 at
    // factor 2 gives 32 both times.
    box.nOffX = factor * box.nBaseOffX;
    box.nOffY = factor * box.nBaseOffY;
    box.nW = factor * box.nBaseW;
    box.nH = factor * box.nBaseH;
}

// Whether a character's activation group is marked; a group outside the
// scene's list is never marked.
bool GroupMarked(const std::vector<char>& groups, int group)
{
    return group >= 0 && group < static_cast<int>(groups.size()) && groups[group];
}

}  // namespace

void cNpc::Setup(cStageWorld& world, int serial, const cCharaData& def, const cItem* item, double x, double y,
                 int16_t instance)
{
    ResetState(world, &def, x, y, instance);
    // A size of 0 is raised to 1, so the Rescale below never gets a zero factor.
    if (m_Def.m_cSize == 0) m_Def.m_cSize = 1;
    const cStageData& s = world.Data().StageData;
    bool blockChara = m_Def.m_bFullCellBoxes != 0;
    bool flying = m_Def.m_cFlying != 0;

    int w = 32, h = 32, offX = 0, offY = 0;
    if (!blockChara) {
        w = flying ? s.m_nCharaBodyFloatW : s.m_nCharaBodyW;
        h = flying ? s.m_nCharaBodyFloatH : s.m_nCharaBodyH;
        int bottomAligned = flying ? s.m_nCharaBodyFloatAlign : s.m_nCharaBodyAlign;
        // The body is centred across the 32-pixel cell and either sits on its bottom or is centred
        // down it. For example w 24, h 28 gives offX 4, and offY 4 when bottom-aligned or 2 when
        // centred.
        offX = (32 - w) >> 1;
        offY = bottomAligned ? 32 - h : (32 - h) >> 1;
    }
    cStageObject::Setup(serial, SideOfStored(m_Def.m_cControl), m_Def.m_cPlayerNo, m_Def.m_cPass, m_Def.m_sGraphic,
                        nullptr, 0, offX, offY, w, h, 32, 32, FacingOfStored(m_Def.m_cFacing), m_Def.m_cFlying,
                        instance);

    if (blockChara) {
        WholeCellBox(m_HitBox, 32, 32);
        WholeCellBox(m_ShotBox, 32, 32);
    } else {
        switch (m_Def.m_cContactBox) {
        case 1: SetBoxOffsets(0, s.m_nCharaHitSize1W, s.m_nCharaHitSize1H); break;
        case 2: SetBoxOffsets(0, s.m_nShotBox2W, s.m_nShotBox2H); break;
        case 3: SetBoxOffsets(0, 32, 32); break;
        default:
            if (flying)
                SetBoxOffsets(s.m_nCharaHitFloatAlign, s.m_nCharaHitFloatW, s.m_nCharaHitFloatH);
            else
                SetBoxOffsets(s.m_nCharaHitAlign, s.m_nCharaHitW, s.m_nCharaHitH);
            break;
        }
        HITBOX& box = m_ShotBox;
        // The shot box offsets are measured from the body, which sits offX, offY into the cell, so
        // subtracting them centres the box on the cell's middle. Size W 16 with offX 4 gives 16 -
        // 8 - 4 = 4.
        box.nBaseOffX = box.nOffX = 16 - (s.m_nCharaHitSize1W >> 1) - offX;
        box.nBaseOffY = box.nOffY = 16 - (s.m_nCharaHitSize1H >> 1) - offY;
        box.nBaseW = box.nW = s.m_nCharaHitSize1W;
        box.nBaseH = box.nH = s.m_nCharaHitSize1H;
    }

    // Rescaling comes after the base boxes above are in place.
    Rescale(world, m_Def.m_cSize, 1);
    m_bAppeared = 0;
    m_nIconCounter = 0;
    m_Item = item ? *item : cItem{};

    // Each row gives the X and Y skip flags of one range: 0 tests both axes, 1 skips Y, 2 skips X,
    // 3 skips both. A range outside 0..3 falls back to RANGE_SCREEN.
    static const int32_t skip[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    int range = m_Def.m_cRange >= 0 && m_Def.m_cRange < 4 ? m_Def.m_cRange : int{RANGE_SCREEN};
    m_bRangeSkipX = skip[range][0];
    m_bRangeSkipY = skip[range][1];
    m_bWasActive = 0;

    m_Anime.Set(m_bNoGravity ? 0 : 1, 1);
    InsertFlows(world.Data(), m_Def.m_Flows, m_nFacing, 0, -1);
}

void cNpc::ScaleBoxes(int factor)
{
    if (m_Def.m_bFullCellBoxes) {
        WholeCellBox(m_HitBox, m_nHitW, m_nHitH);
        WholeCellBox(m_ShotBox, m_nHitW, m_nHitH);
        return;
    }
    ScaleBox(m_HitBox, factor);
    ScaleBox(m_ShotBox, factor);
}

void cNpc::UpdateBoxesX()
{
    int x = static_cast<int>(m_dLeft);
    for (HITBOX* box : {&m_HitBox, &m_ShotBox}) {
        // The right and bottom edges are inclusive: x 100, offset 4 and width 24 give 104..127.
        box->rect.left = x + box->nOffX;
        box->rect.right = box->rect.left + box->nW - 1;
    }
}

void cNpc::UpdateBoxesY()
{
    int y = static_cast<int>(m_dTop);
    for (HITBOX* box : {&m_HitBox, &m_ShotBox}) {
        box->rect.top = y + box->nOffY;
        box->rect.bottom = box->rect.top + box->nH - 1;
    }
}

int cNpc::MoveX(cStageWorld& world)
{
    // A knockback speed replaces the velocity outright; otherwise the acceleration, after
    // friction, is added to it.
    if (m_dKnockX != 0) {
        m_dVx = m_dKnockX;
    } else if (m_dAx != 0) {
        ApplyFriction(m_dAx, m_bFrictionX);
        m_dVx += m_dAx;
    }
    int code = cStageObject::MoveX(world, 2);
    ClampX(world);
    // Leaving the grid sideways is reported as EDGE_LEFT_GRID, which removes the character.
    return code == EDGE_OUTER ? EDGE_LEFT_GRID : code;
}

int cNpc::MoveY(cStageWorld& world)
{
    ApplyKnockbackY(world);
    // Only a character without gravity adds its own Y acceleration here, and only while it is not
    // knocked back.
    if (m_dKnockY == 0 && m_bNoGravity && m_dAy != 0) {
        ApplyFriction(m_dAy, m_bFrictionY);
        m_dVy += m_dAy;
    }
    int code = cStageObject::MoveY(world, 2);
    ClampY(world);
    // A flying character that leaves the grid is removed; one under gravity that falls below the
    // stage gets EDGE_FELL_OUT, which kills it.
    if (m_bNoGravity) return (code == EDGE_OUTER || code == EDGE_OUTER_BELOW) ? EDGE_LEFT_GRID_Y : code;
    return (code == EDGE_STAGE_BELOW || code == EDGE_OUTER_BELOW) ? EDGE_FELL_OUT : code;
}

int cNpc::RunFlows(cStageWorld& world, int dying)
{
    bool flying = m_bNoGravity != 0;
    // The velocity is reset on each pass, either to the auto-scroll speed while it rides the
    // scroll or to 0, so the flows start from that base rather than from the previous pass.
    if (!world.Data().SystemData.m_bNoScrollCarry && m_bScrollSync) {
        m_dVx = AutoScrollSpeed(world.m_ScrollX);
        if (flying) m_dVy = AutoScrollSpeed(world.m_ScrollY);
    } else {
        m_dVx = 0;
        if (flying) m_dVy = 0;
    }
    if (StepFlowPass(world, dying)) return 1;
    TidyFlows(world);
    IdleAnimation();
    // 1 also when its hit points have run out during the flows.
    return m_nHp <= 0;
}

int cNpc::Jump(cStageWorld& world, cRunningCommand* command)
{
    // A jump starts once: the floor test takes some sub-steps to notice that
    // the character left the ground, and until it lands the lock keeps the
    // command's later passes from giving it its start speed again.
    for (int32_t flag : {m_bInAir, m_bJumpLocked, m_bJumpCut, m_bKnockback, m_bNoJump})
        if (flag) return flag;
    // A null command starts no jump and reports 0.
    if (!command) return 0;
    if (command->m_lpCommandData) PlayJumpSound(world, *command->m_lpCommandData);
    m_dVy = command->m_dSpeed;
    m_bJumping = m_bJumpLocked = 1;
    EndRide(*this);
    return 1;
}

bool cNpc::CheckAppearRange(const cStageWorld& world, std::vector<char>& groups)
{
    if (!IsOnScreenAxes(world, m_bRangeSkipX, m_bRangeSkipY)) {
        m_bInRange = 0;
        return false;
    }
    m_bInRange = 1;
    int group = m_Def.m_sGroup;
    // A group number outside the vector is ignored, so a bad definition cannot write past it.
    if (m_Def.m_bGroupOn && group >= 0 && group < static_cast<int>(groups.size())) groups[group] = 1;
    return true;
}

bool cNpc::CheckAppear(const cStageWorld& world, std::vector<char>& groups)
{
    // A mark only counts if the marking character's CheckAppearRange ran before this call in the
    // same sub-step.
    bool appear = m_bInRange || (m_Def.m_bGroupOn && GroupMarked(groups, m_Def.m_sGroup));
    // Out of range it goes on only as a falling or jumping body.
    if (!appear && !m_bNoGravity) appear = m_bJumping || (m_bWasActive && m_bInAir);
    m_bAppeared = appear;
    if (!appear) return false;
    m_bWasActive = 1;
    // Once appeared, both axes are skipped in later range tests.
    if (m_Def.m_cAppear == APPEAR_ONCE) m_bRangeSkipX = m_bRangeSkipY = 1;
    UpdateScreenPos(world);
    return true;
}

bool cNpc::IconFrame()
{
    // While any of these holds the counter does not advance, so the blink pauses rather than
    // restarts.
    if (!m_Item.m_bCarried || !m_bOnScreen || m_Def.m_bTransparent || m_Item.m_ItemData.m_bHidden) return false;
    // Counts 1..63 are hidden and 64..95 shown; at 96 the counter returns to 0 and that frame
    // shows too, which makes 33 shown frames in each 96.
    if (++m_nIconCounter < 64) return false;
    if (m_nIconCounter >= 96) m_nIconCounter = 0;
    return true;
}
