/*
 * Builds the player character from its definition and keeps its body, hit, shot and item boxes
 * sized for walking or flying and for its size factor. It moves the player, and the view follows
 * through the ClampX/ClampY overrides. It runs the player's flows, where the jump command reads
 * its key through the current flow's last key step. Setup must keep its order: base state,
 * unscaled sizes from SetFlying, the size factor from Rescale, then the box display and flows.
 * RunFlows clears m_bJumpControlled and Jump sets it, so a pass that never reached Jump readies
 * the next jump afterwards.
 */
#include "stage/objects/player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/log.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "stage/objects/command_sound.h"
#include "stage/objects/command_tables.h"
#include "stage/objects/flow_list.h"
#include "stage/objects/key_input.h"
#include "stage/objects/message.h"
#include "stage/objects/play_links.h"
#include "stage/objects/riding.h"
#include "stage/objects/running_command.h"
#include "stage/objects/stage_boxes.h"
#include "stage/objects/stage_world.h"

namespace {

void ScaleBox(HITBOX& box, int factor)
{
    // Sizes are always recomputed from the base values, so scaling twice does not compound: a base
    // offset of 3 gives 6 at factor 2 however often it runs.
    box.nOffX = factor * box.nBaseOffX;
    box.nOffY = factor * box.nBaseOffY;
    box.nW = factor * box.nBaseW;
    box.nH = factor * box.nBaseH;
}

// A box centred in the 32-pixel cell of the chip, at both scales.
void CentreBox(HITBOX& box, int w, int h, int drawOffX, int drawOffY)
{
    // The offset is measured from the body's left edge, which sits drawOffX inside the 32-pixel
    // cell. For example, w 20 and drawOffX 6 give 16 - 10 - 6 = 0.
    box.nBaseOffX = box.nOffX = 16 - (w >> 1) - drawOffX;
    box.nBaseOffY = box.nOffY = 16 - (h >> 1) - drawOffY;
    box.nBaseW = box.nW = w;
    box.nBaseH = box.nH = h;
}

void PlaceBoxX(HITBOX& box, int x)
{
    box.rect.left = x + box.nOffX;
    // The rectangle is inclusive: x 100, offset 2 and width 10 give left 102 and right 111.
    box.rect.right = box.rect.left + box.nW - 1;
}

void PlaceBoxY(HITBOX& box, int y)
{
    box.rect.top = y + box.nOffY;
    box.rect.bottom = box.rect.top + box.nH - 1;
}

// The view follows a position on one axis unless it auto-scrolls.
void FollowView(cScrollAxis& axis, double pos, int halfSize, int viewSize)
{
    if (axis.m_bAutoScroll) return;
    // Puts the body's centre at the view's middle. With a view 320 wide and halfSize 8, pos 500
    // gives 348. The result is then held between m_nLower and m_nUpper - viewSize.
    axis.m_dPos = pos - (viewSize / 2 - halfSize);
    if (axis.m_dPos < axis.m_nLower)
        axis.m_dPos = axis.m_nLower;
    else if (axis.m_dPos + viewSize >= axis.m_nUpper)
        axis.m_dPos = axis.m_nUpper - viewSize;
}

// A parameter of the running jump command; 0 when the command holds fewer.
int JumpValue(const cRunningCommand& command, JumpParam name)
{
    return cFlowCommand<FLOWCMD_JUMP>(command.m_lpCommandData).Param(name);
}

// Key modes of the jump command.
enum { JUMPKEY_ALWAYS = 0, JUMPKEY_HELD = 1, JUMPKEY_BY_SPEED = 2 };

// The jump key is up, or the player stands again: the next press starts a
// jump.
void ReadyJump(cPlayer& p)
{
    p.m_nJumpHold = 0;
    p.m_bJumpReady = 1;
    p.m_bJumpCut = 0;
}

}  // namespace

cPlayer::cPlayer() = default;

cPlayer::cPlayer(const cPlayer& other) = default;
cPlayer& cPlayer::operator=(const cPlayer& other) = default;
cPlayer::~cPlayer() = default;

// Setup runs the same ordered steps every time the player is placed.
void cPlayer::Setup(cStageWorld& world, int serial, const cCharaData& def, double x, double y)
{
    ResetState(world, &def, x, y, 0);
    // The size factor multiplies every size and box in SetFlying and Rescale, so 0 is read as 1.
    if (m_Def.m_cSize == 0) m_Def.m_cSize = 1;
    const cStageData& stage = world.Data().StageData;
    int offX, offY, w, h;
    // This size follows the gravity state ResetState left; SetFlying below sizes the body again
    // for the stored flying mode.
    GetBodySize(stage, offX, offY, w, h);
    cStageObject::Setup(serial, SideOfStored(m_Def.m_cControl), m_Def.m_cPlayerNo, m_Def.m_cPass, m_Def.m_sGraphic,
                        nullptr, 0, offX, offY, w, h, 32, 32, Facing::Right, MOTION_GRAVITY, 0);
    // With no input record, m_lpInput stays null and key steps read nothing held.
    m_lpInput = KeyInputOf(world, m_Def.m_cPlayerNo);
    if (!m_lpInput) ReportLog("Player input %d has no input record; the player gets no input", m_Def.m_cPlayerNo);
    // Passes rescale 0 so the sizes stay unscaled; Rescale then applies the factor once.
    SetFlying(stage, m_Def.m_cFlying, 0);
    Rescale(world, m_Def.m_cSize, 1);

    m_nFacing = FacingOfStored(m_Def.m_cFacing);
    m_dBlockEffectValue = 0;
    m_nBlockEffectTime = m_nBlockItemCooldown = m_nBlockEffect = 0;
    m_bJumpCut = m_bNoJumpBlock = m_nJumpHold = 0;
    m_bJumpReady = 1;
    // With 4 sub-steps the unit is 1.0; MoveX divides it again per sub-step and per frame.
    m_dSlipUnit = 4.0 / SubStepCount(stage);

    // Built again after Rescale so the display shows the scaled sizes.
    BuildBoxDisplay(stage);
    m_TouchedItems.clear();
    // Flows go in last, after the facing they take has been set.
    InsertFlows(world.Data(), m_Def.m_Flows, m_nFacing, 0, -1);
}

void cPlayer::GetBodySize(const cStageData& s, int& offX, int& offY, int& w, int& h) const
{
    bool flying = m_bNoGravity != 0;
    w = flying ? s.m_nPlayerBodyFloatW : s.m_nPlayerBodyW;
    h = flying ? s.m_nPlayerBodyFloatH : s.m_nPlayerBodyH;
    int bottomAligned = flying ? s.m_nPlayerBodyFloatAlign : s.m_nPlayerBodyAlign;
    offX = (32 - w) >> 1;
    // A 24-pixel body is centred in the 32-pixel cell: offX 4 for width 24. Vertically it gives
    // offY 8 when bottom-aligned and 4 when centred.
    offY = bottomAligned ? 32 - h : (32 - h) >> 1;
}

void cPlayer::SetFlying(const cStageData& s, int mode, int rescale)
{
    int wasFlying = m_bNoGravity;
    m_Def.m_cFlying = static_cast<int8_t>(mode);
    SetMode(mode);
    // m_nSqueezeGrace is set only when the gravity state actually changes, not on a switch between
    // two flying modes.
    if (m_bNoGravity != wasFlying) m_nSqueezeGrace = 2;
    // Landing from flight drops every speed and acceleration, so flying momentum does not carry
    // into walking.
    if (wasFlying && !m_bNoGravity) m_dVx = m_dVy = m_dAx = m_dAy = 0;

    int offX, offY, w, h;
    GetBodySize(s, offX, offY, w, h);
    m_nDrawOffX = m_nBaseDrawOffX = offX;
    m_nDrawOffY = m_nBaseDrawOffY = offY;
    m_nHitW = m_nBaseHitW = w;
    m_nHitH = m_nBaseHitH = h;
    m_nDrawW = m_nBaseDrawW = 32;
    m_nDrawH = m_nBaseDrawH = 32;

    bool flying = m_bNoGravity != 0;
    // Contact boxes 1 to 3 use fixed sizes with alignment 0. Any other value uses the stage's
    // walking or flying hit size.
    switch (m_Def.m_cContactBox) {
    case 1: SetBoxOffsets(0, s.m_nPlayerHitSize1W, s.m_nPlayerHitSize1H); break;
    case 2: SetBoxOffsets(0, s.m_nShotBoxW, s.m_nShotBoxH); break;
    case 3: SetBoxOffsets(0, 32, 32); break;
    default:
        if (flying)
            SetBoxOffsets(s.m_nPlayerHitFloatAlign, s.m_nPlayerHitFloatW, s.m_nPlayerHitFloatH);
        else
            SetBoxOffsets(s.m_nPlayerHitAlign, s.m_nPlayerHitW, s.m_nPlayerHitH);
        break;
    }
    // Centred from unscaled offsets; the rescale branch scales them with everything else.
    CentreBox(m_ShotBox, s.m_nPlayerHitSize1W, s.m_nPlayerHitSize1H, offX, offY);
    CentreBox(m_ItemBox, s.m_nPlayerCentredW, s.m_nPlayerCentredH, offX, offY);

    // Every size is multiplied from its base value, so repeated calls do not compound.
    if (rescale) {
        int f = m_Def.m_cSize;
        m_nDrawW = f * m_nBaseDrawW;
        m_nDrawH = f * m_nBaseDrawH;
        m_nHitW = f * m_nBaseHitW;
        m_nHitH = f * m_nBaseHitH;
        m_nDrawOffX = f * m_nBaseDrawOffX;
        m_nDrawOffY = f * m_nBaseDrawOffY;
        ScaleBoxes(f);
    }
    BuildBoxDisplay(s);
}

void cPlayer::BuildBoxDisplay(const cStageData& s)
{
    struct {
        int box, w, h;
    } boxes[4] = {{0, m_nHitW, m_nHitH},
                  {2, m_ItemBox.nW, m_ItemBox.nH},
                  {1, m_HitBox.nW, m_HitBox.nH},
                  {3, m_ShotBox.nW, m_ShotBox.nH}};
    // The stage's modes and colours are given for the body, the hit box, the
    // shot box and the item box, in that order.
    static const int settingOf[4] = {0, 1, 3, 2};
    // Rebuilt from nothing each time, so the list always holds exactly the four boxes.
    m_BoxDisplay.clear();
    for (const auto& b : boxes) {
        BOXDISPLAY d;
        d.nBox = b.box;
        // A stored mode outside the editor's choices draws nothing (the
        // drawing knows modes 1 and 2); a stored colour outside them shows
        // the nearest one.
        d.nMode = s.m_BoxDisplayMode[settingOf[b.box]];
        // Colour 3 gives palette index 220; a stored 9 is clamped to 7 and gives 236.
        d.nColor = 208 + 4 * std::clamp(s.m_BoxDisplayColor[settingOf[b.box]], 0, 7);
        d.nW = b.w;
        d.nH = b.h;
        m_BoxDisplay.push_back(d);
    }
    // Largest area first, with the area computed in 64 bits so the product cannot overflow. The
    // stable sort keeps equal areas in the listed order: body, item, hit, shot.
    std::stable_sort(m_BoxDisplay.begin(), m_BoxDisplay.end(), [](const BOXDISPLAY& a, const BOXDISPLAY& b) {
        return static_cast<int64_t>(a.nW) * a.nH > static_cast<int64_t>(b.nW) * b.nH;
    });
}

void cPlayer::ScaleBoxes(int factor)
{
    ScaleBox(m_HitBox, factor);
    ScaleBox(m_ShotBox, factor);
    ScaleBox(m_ItemBox, factor);
}

void cPlayer::UpdateBoxesX()
{
    // The position is truncated once and shared by all three boxes.
    int x = static_cast<int>(m_dLeft);
    PlaceBoxX(m_HitBox, x);
    PlaceBoxX(m_ShotBox, x);
    PlaceBoxX(m_ItemBox, x);
}

void cPlayer::UpdateBoxesY()
{
    int y = static_cast<int>(m_dTop);
    PlaceBoxY(m_HitBox, y);
    PlaceBoxY(m_ShotBox, y);
    PlaceBoxY(m_ItemBox, y);
}

int cPlayer::ScrollFollowX(cStageWorld& world)
{
    FollowView(world.m_ScrollX, m_dLeft, m_nHitW >> 1, VIEW_W);
    // Walking players pass 1 to the clamp, flying ones 0.
    return cStageObject::ClampX(world, m_bNoGravity ? 0 : 1);
}

int cPlayer::ScrollFollowY(cStageWorld& world)
{
    FollowView(world.m_ScrollY, m_dTop, m_nHitH >> 1, VIEW_H);
    return cStageObject::ClampY(world, m_bNoGravity ? 0 : 1);
}

void cPlayer::UpdateScreenPos(const cStageWorld& world)
{
    const cScrollAxis& ax = world.m_ScrollX;
    const cScrollAxis& ay = world.m_ScrollY;
    // An auto-scrolling axis truncates the position and the scroll separately; otherwise their
    // difference is truncated. For left 10.2, scroll 3.6 and offset 0 this gives 7 and 6.
    if (ax.m_bAutoScroll)
        m_nScreenLeft = static_cast<int>(m_dLeft) - static_cast<int>(ax.m_dPos) - m_nDrawOffX;
    else
        m_nScreenLeft = static_cast<int>(m_dLeft - ax.m_dPos - m_nDrawOffX);
    m_nScreenRight = m_nScreenLeft + m_nDrawW - 1;
    if (ay.m_bAutoScroll)
        m_nScreenTop = static_cast<int>(m_dTop) - static_cast<int>(ay.m_dPos) - m_nDrawOffY;
    else
        m_nScreenTop = static_cast<int>(m_dTop - ay.m_dPos - m_nDrawOffY);
    m_nScreenBottom = m_nScreenTop + m_nDrawH - 1;
}

int cPlayer::MoveX(cStageWorld& world)
{
    // Knockback replaces the speed outright and ignores acceleration. With no knockback and no
    // acceleration, the speed set in RunFlows stands.
    if (m_dKnockX != 0) {
        m_dVx = m_dKnockX;
    } else if (m_dAx != 0) {
        ApplyFriction(m_dAx, m_bFrictionX);
        if (m_nBlockEffectTime > 0 && m_nBlockEffect == BLOCKFX_SLIPPERY) {
            // A slippery block pulls acceleration toward zero by this much per call. With slip
            // unit 1, 4 sub-steps and value 0.5, that is 1 / 4 / 60 × 0.5 ≈ 0.0021.
            double slide = m_dSlipUnit / SubStepCount(world.Data().StageData) / 60 * (1 - m_dBlockEffectValue);
            if (m_dAx > 0)
                m_dAx = std::max(0.0, m_dAx - slide);
            else if (m_dAx < 0)
                m_dAx = std::min(0.0, m_dAx + slide);
        }
        m_dVx += m_dAx;
    }
    double limit = world.Data().StageData.m_dSpeedLimitStep;
    // The limit applies to knockback too.
    m_dVx = std::clamp(m_dVx, -limit, limit);
    m_dLeft += m_dVx;
    ClampX(world);
    return 0;
}

int cPlayer::MoveY(cStageWorld& world)
{
    ApplyKnockbackY(world);
    // Only a flying player adds its own vertical acceleration; a walking one is moved by
    // cStageObject::MoveY with flag 2.
    if (m_dKnockY == 0 && m_bNoGravity && m_dAy != 0) {
        ApplyFriction(m_dAy, m_bFrictionY);
        m_dVy += m_dAy;
    }
    int code = cStageObject::MoveY(world, m_bNoGravity ? 0 : 2);
    ClampY(world);
    // Either below-stage edge code becomes 7 for a walking player; a flying one gets the code as
    // it is.
    if (!m_bNoGravity && (code == EDGE_STAGE_BELOW || code == EDGE_OUTER_BELOW)) return 7;
    return code;
}

bool cPlayer::IsNewItemContact(const cItem* item) const
{
    return std::find(m_TouchedItems.begin(), m_TouchedItems.end(), item) == m_TouchedItems.end();
}

// list::remove drops every entry of this item. The cast is needed because the list holds non-const
// pointers.
void cPlayer::EndItemContact(const cItem* item) { m_TouchedItems.remove(const_cast<cItem*>(item)); }

int cPlayer::RunFlows(cStageWorld& world, int dying)
{
    // The speeds of this pass start from the view's drift.
    const cScrollAxis& ax = world.m_ScrollX;
    const cScrollAxis& ay = world.m_ScrollY;
    // With m_bNoScrollCarry, a flying player takes both scroll speeds and a walking one only loses
    // its horizontal speed, so a fall goes on. Otherwise, an unsynced player starts from rest.
    if (world.Data().SystemData.m_bNoScrollCarry) {
        if (m_bNoGravity) {
            m_dVx = AutoScrollSpeed(ax);
            m_dVy = AutoScrollSpeed(ay);
        } else {
            m_dVx = 0;
        }
    } else if (m_bScrollSync) {
        m_dVx = AutoScrollSpeed(ax);
        if (m_bNoGravity) m_dVy = AutoScrollSpeed(ay);
    } else {
        m_dVx = 0;
        if (m_bNoGravity) m_dVy = 0;
    }

    // Cleared so that only the first jump command of this pass acts, and so that a pass without
    // one readies the jump at the end.
    m_bJumpControlled = 0;
    // A nonzero pass result returns at once, skipping item changes and tidying.
    if (StepFlowPass(world, dying)) return 1;

    // Flow changes that items asked for while the flows ran.
    std::vector<cCommandData> pending;
    // Swapping empties the member first, so changes queued while these run wait for the next pass
    // instead of disturbing this loop.
    pending.swap(m_PendingFlowCmds);
    for (const cCommandData& command : pending) ChangeFlowCommand(world, this, &command, 1);

    TidyFlows(world);

    IdleAnimation();
    if (!m_bJumpControlled) ReadyJump(*this);
    // 1 when HP is at or below 0.
    return m_nHp <= 0;
}

namespace {

// The jump by run speed: the faster the player runs, the higher it jumps,
// between the command's low and high heights (in half cells).
double JumpSpeedByRun(const cStageData& stage, const cPlayer& p, const cRunningCommand& c)
{
    const int b = SubStepCount(stage);
    // Speeds are stored in tenths per frame. A value of 40 with 4 sub-steps is 1.0 per sub-step.
    const double full = JumpValue(c, JUMPPARAM_FULL_SPEED) / (10.0 * b);
    const double low = JumpValue(c, JUMPPARAM_LOW_SPEED) / (10.0 * b);
    const double v = std::fabs(p.m_dAx);
    const int high = JumpValue(c, JUMPPARAM_HEIGHT), lowHeight = JumpValue(c, JUMPPARAM_LOW_HEIGHT);
    int height;
    if (v >= full)
        height = high;
    else if (v <= low)
        height = lowHeight;
    else
        height = static_cast<int>((high - lowHeight) * v / full + lowHeight);
    return p.JumpSpeedForHeight(stage, height * 16.0);
}

// The key held: the hold counts on; the rise locks at its full length, or
// the jump starts from the ground within the first frame of the press, or
// from a ridden character's back in the frame's last sub-step.
void HoldJump(cStageWorld& world, cPlayer& p, cRunningCommand& c)
{
    const int b = SubStepCount(world.Data().StageData);
    const bool mayLift = (!p.m_bJumpLocked || p.m_Ride.IsOn()) && p.m_bJumpReady && !p.m_bJumpCut;
    // A bounce in a stage of almost no gravity starts the count at its
    // largest value; held on, it stays there.
    if (p.m_nJumpHold < INT32_MAX) ++p.m_nJumpHold;
    // Locks once the hold reaches the command's length while rising or riding. The ready flag
    // clears, so the key must come up before another jump.
    if (p.m_nJumpHold >= c.m_nLength && mayLift && (p.m_dVy < 0 || p.m_Ride.IsOn())) {
        // The rise has reached its full length.
        p.m_bJumpLocked = 1;
        p.m_bJumpReady = 0;
        return;
    }
    // A jump starts only on the ground, within the first b counted holds, not in knockback, and
    // once per command until landing resets m_bBegun.
    if (p.m_bInAir || p.m_nJumpHold > b || !mayLift || p.m_bKnockback || c.m_bBegun) return;
    p.m_bJumping = 1;
    // From a ride the jump waits for the last sub-step. Other sub-steps return without marking it
    // begun, so it tries again.
    if (!p.m_Ride.IsOn())
        p.m_dVy = c.m_dSpeed;
    else if (world.m_nSubStep == b)
        JumpOffRide(p, c.m_dSpeed);
    else
        return;
    c.m_bBegun = 1;
    if (c.m_lpCommandData) PlayJumpSound(world, *c.m_lpCommandData);
}

// The key released (or the jump blocked): released on the way up, the rise
// is cut short.
void ReleaseJump(cPlayer& p, const cRunningCommand& c)
{
    if (p.m_nJumpHold > 0 && p.m_nJumpHold < c.m_nLength && !p.m_bJumpLocked && !p.m_bJumpCut && !p.m_bNoJumpBlock &&
        !p.m_bKnockback) {
        EndRide(p);
        // A rising speed of -5 becomes -1.5; the lock keeps the cut from repeating.
        if (p.m_dVy < 0) p.m_dVy *= 0.3;
        p.m_bJumpLocked = 1;
    }
    ReadyJump(p);
}

}  // namespace

int cPlayer::Jump(cStageWorld& world, cRunningCommand* command)
{
    // Flying players never jump, and a second jump command in the same pass does nothing.
    if (!command || m_bNoGravity || m_bJumpControlled) return 0;
    cRunningCommand& c = *command;
    const cRunningFlow* flow = world.m_lpCurFlow;
    const cKeyCondData* lastStep = flow && !flow->m_KeySteps.empty() ? flow->m_KeySteps.back() : nullptr;
    const int keyMode = JumpValue(c, JUMPPARAM_KEY_MODE);
    // Key mode 0 is held without a key; other modes read the current flow's last key step.
    const bool held = keyMode == JUMPKEY_ALWAYS || (lastStep && KeyStepHeldNow(*lastStep, m_lpInput));
    // The by-speed mode works out the command's speed again on every call.
    if (keyMode == JUMPKEY_BY_SPEED) c.m_dSpeed = JumpSpeedByRun(world.Data().StageData, *this, c);

    if (held && !m_bNoJumpBlock)
        HoldJump(world, *this, c);
    else
        ReleaseJump(*this, c);

    // Standing again: a jump without key steps may start anew; one whose key
    // is up has ended.
    if (IsOnGround(world) && m_dVy >= 0 && (!lastStep || !held)) {
        ReadyJump(*this);
        m_bKnockback = 0;
        if (!lastStep)
            c.m_bBegun = 0;
        else
            c.m_nCounter = 0;
    }
    m_bJumpControlled = 1;
    return 0;
}

PlayOutcome cPlayer::RunItemCommands(cStageWorld& world, const std::vector<cCommandData>& commands)
{
    // Cleared before the commands run, so only a command of this list can set it.
    world.m_bItemAfterMessage = 0;
    for (const cCommandData& command : commands) {
        int kind = command.m_cKind;
        // A kind outside the table is damaged data: it does nothing.
        PlayOutcome result = OUTCOME_NONE;
        if (kind >= 0 && kind < ITEMCMD_COUNT)
            result = ItemCmdExecTable[kind](world, this, &command);
        else
            ReportKindOutsideTable("ItemCmdExecTable", kind);
        // HP is tested before the command's own result, so a death beats a clear from the same
        // command.
        if (m_nHp <= 0) return OUTCOME_KILLED;
        if (result) return result;
    }
    // An empty list still reports a player whose HP had already run out.
    return m_nHp <= 0 ? OUTCOME_KILLED : OUTCOME_NONE;
}

void cPlayer::AddItemPopup(cStageWorld& world, int kind, int chip, int frame)
{
    cMessage popup;
    popup.Set(world, {.nMode = MSGMODE_CHIP,
                      .nValue1 = kind,
                      .nValue2 = chip,
                      .nValue3 = frame,
                      .nPlacement = MSGPLACE_ABOVE_HERO,
                      .nTimeMode = SHOW_TIMED,
                      .nFrames = 30,
                      .nAnchor = m_nRef});
    // The popup follows the player through m_nRef.
    world.m_MessageList.push_back(popup);
}
