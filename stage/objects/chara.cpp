/*
 * Implements the character: copying that keeps its target, follower and shot links to itself, a
 * reset from a definition, hit-box and position setting, unit conversions, and the landing and
 * ceiling contacts. Gravity and friction are per sub-step, divided by the square of the sub-step
 * count, which is at least 1. A character's follower list and the target pointers of its followers
 * and of the shots aiming at it point at each other; Unlink cuts both sides, and it runs before an
 * assignment and in the destructor.
 */
#include "stage/objects/chara.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/flow_labels.h"
#include "records/record_list.h"
#include "stage/objects/play_links.h"
#include "stage/objects/riding.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"

namespace {

// cChara's layout were it to hold nothing but its two bases and its links:
// a member declared in cChara itself, outside cCharaState, would be left
// out of every copy, and makes the sizes differ, unless it sits in padding
// (the 32-bit program has 4 bytes of it before the links): the build holds
// cChara's own members to the links by their names as well
// (tests/support/own_members.h).
struct CHARALAYOUT : cStageObject, cCharaState {
    cChara* lpTarget;
    std::vector<cChara*> Followers;
    std::vector<cShot*> ShotsAimingAtMe;
};
static_assert(sizeof(cChara) == sizeof(CHARALAYOUT),
              "cChara's own members are its links alone: put state in cCharaState");

}  // namespace

// Zero or negative stage values count as 1, so the divisions below never divide by zero.
int SubStepCount(const cStageData& stage) { return std::max(1, static_cast<int>(stage.m_nSubSteps)); }

double GravityStep(const cStageData& stage)
{
    // For example, gravity 0.8 with 2 sub-steps gives 0.2 per sub-step.
    double b = SubStepCount(stage);
    return stage.m_dGravity / (b * b);
}

double AutoScrollSpeed(const cScrollAxis& axis)
{
    return axis.m_bAutoScroll && !axis.m_bAtEdge ? axis.m_dAutoSpeed : 0;
}

int cChara::StepFlowPass(cStageWorld& world, int dying)
{
    // The world's current pointers are cleared only when the flows finish normally; when StepFlows
    // returns 1, they stay set.
    world.m_lpCurChara = this;
    world.m_bStatusChanged = 0;
    m_bMoveCancelled = 0;
    m_bFrictionX = m_bFrictionY = 1;
    m_bMovedByCommand = 0;
    // The grace counts down once per pass and stops at 0.
    if (m_nSqueezeGrace > 0) --m_nSqueezeGrace;
    RunFlowAnimations(world.Data());
    if (StepFlows(world, dying)) return 1;
    world.m_lpCurChara = nullptr;
    world.m_lpCurFlow = nullptr;
    world.m_lpCurCommand = nullptr;
    return 0;
}

void cChara::IdleAnimation()
{
    // The change is forced, so a locked entry is still replaced: sequence 2 without gravity,
    // otherwise 0.
    if (!m_bMovedByCommand && m_dAx == 0 && m_dAy == 0) m_Anime.Change(m_bNoGravity ? 2 : 0, 1);
}

cChara::cChara()
{
    // 27 letter slots and 9 variables, the same sizes that ResetState restores.
    m_LetterBusy.assign(27, 0);
    m_LetterEnded.assign(27, 0);
    m_LetterStarted.assign(27, 0);
    m_Vars.assign(9, 0);
}

// The bases are copied, but the links are rebuilt for this object rather than copied.
cChara::cChara(const cChara& other) : cStageObject(other), cCharaState(other) { TakeLinksOf(other); }

cChara& cChara::operator=(const cChara& other)
{
    Assign(other);
    return *this;
}

cChara::~cChara() { Unlink(); }

bool cChara::IsFollowing() const
{
    // Following means being listed in the target's followers, not just having a target.
    return m_lpTarget && std::find(m_lpTarget->m_Followers.begin(), m_lpTarget->m_Followers.end(), this) !=
                             m_lpTarget->m_Followers.end();
}

void cChara::Follow()
{
    // Never adds the same follower twice.
    if (m_lpTarget && !IsFollowing()) m_lpTarget->m_Followers.push_back(this);
}

void cChara::Unlink()
{
    // The player is its own follower, so it is skipped here; its own target is cleared below.
    for (cChara* follower : m_Followers)
        if (follower && follower != this && follower->m_lpTarget == this) follower->m_lpTarget = nullptr;
    m_Followers.clear();
    // A self-target has no other list to leave, since its own followers were just cleared.
    if (m_lpTarget && m_lpTarget != this) {
        RemovePtr(m_lpTarget->m_Followers, this);
    }
    m_lpTarget = nullptr;
    for (cShot* shot : m_ShotsAimingAtMe)
        if (shot && shot->m_lpTarget == this) shot->m_lpTarget = nullptr;
    m_ShotsAimingAtMe.clear();
}

void cChara::TakeLinksOf(const cChara& other)
{
    // An original that targets itself gives a copy that targets itself, not the original.
    m_lpTarget = other.m_lpTarget == &other ? this : other.m_lpTarget;
    if (other.IsFollowing()) Follow();
    // The copied flows still name the original's definitions: they take
    // this character's own copy.
    RelinkFlows();
}

void cChara::Assign(const cChara& other)
{
    // Self-assignment must return here: Unlink would otherwise clear the very links that
    // TakeLinksOf reads.
    if (&other == this) return;
    // The links are this object's own: a copy never takes over the original's
    // followers or shots, whose pointers name the original.
    Unlink();
    cStageObject::CopyState(other);
    cCharaState::operator=(other);
    TakeLinksOf(other);
}

void cChara::ResetState(cStageWorld& world, const cCharaData* def, double homeX, double homeY, int16_t instance)
{
    m_sParamIndex = instance;
    // Links to player 1, which this character follows; the player is its
    // own target and follower.
    Unlink();
    // This may be the character itself when it is player 1.
    m_lpTarget = world.PlayerOne();
    Follow();

    m_nFlowSerial = 0;
    m_LetterBusy.assign(27, 0);
    m_LetterEnded.assign(27, 0);
    m_LetterStarted.assign(27, 0);
    m_bLetterEnded = m_bFlowDeleted = 0;

    m_dHomeX = homeX;
    m_dHomeY = homeY;
    m_dKnockX = m_dKnockY = 0;
    m_bKnockback = 0;
    m_dPrevKnockY = 0;
    m_bMoveCancelled = 0;
    m_bInAir = 1;
    m_bJumpLocked = m_bJumping = m_bJumpCut = m_bNoJump = 0;
    m_lpFootBlock = m_lpLastFootBlock = m_lpPrevFootBlock = nullptr;
    m_bDead = 0;
    m_nDeadFrames = 0;
    ClearLRUD();
    m_bStoppedByChara = 0;
    m_nStopperRef = NO_STOPPER;
    EndRide(*this);
    m_nNoGroundSteps = 0;
    m_nLastSideHit = 0;
    m_nHp = m_nSp = 0;
    m_HpGauge = GAUGEANIM{};
    m_SpGauge = GAUGEANIM{};
    m_Vars.assign(9, 0);

    // A null definition keeps the current m_Def, and HP and SP stay 0.
    if (def) {
        // The definition may be m_Def itself, in which case the copy is skipped.
        if (def != &m_Def) m_Def = *def;
        m_nHp = m_Def.m_nMaxHp;
        m_nSp = m_Def.m_nMaxSp;
    }

    m_bScrollSync = m_Def.m_bAutoScrollSync;
    m_bVanish = 0;
    m_nSightDots = HalfBlocksToDots(m_Def.m_cSightRange);
    m_dFriction = StopToFriction(world.Data().StageData, m_Def.m_sStop);

    m_CharaEffect = cEffectRun{};
    if (m_Def.m_sPlaceEffect)
        m_CharaEffect.StartChara(world, m_Def.m_sPlaceEffect, m_Def.m_cPlaceEffectDir, m_Def.m_bPlaceEffectLoop);

    m_nInvincible = 0;
    m_InvincibleList.clear();
    SetBasicAnimSet(world.Data(), m_Def.m_sAnimeSet, 1);
    m_Overlays.clear();
}

void cChara::SetBoxOffsets(int bottomAligned, int w, int h)
{
    HITBOX& box = m_HitBox;
    // Centres the box on a 32-pixel cell: base draw offset 0 and width 20 give 16 - 0 - 10 = 6;
    // height 24 gives 8 bottom-aligned (32 - 24) or 4 centred (16 - 12).
    box.nBaseOffX = 16 - m_nBaseDrawOffX - (w >> 1);
    box.nBaseOffY = bottomAligned ? 32 - m_nBaseDrawOffY - h : 16 - m_nBaseDrawOffY - (h >> 1);
    box.nBaseW = w;
    box.nBaseH = h;
    box.nOffX = box.nBaseOffX;
    box.nOffY = box.nBaseOffY;
    box.nW = w;
    box.nH = h;
}

void cChara::ShiftForRescale(cStageWorld& world, int newFactor, int oldFactor)
{
    if (newFactor == oldFactor) return;
    // Growing from factor 1 to 2 with a base hit height of 30 raises the top by 30.
    int d = newFactor - oldFactor;
    if (world.Data().SystemData.m_bRescaleByHitHeight)
        m_dTop -= d * m_nBaseHitH;
    else
        m_dTop -= d * (m_nBaseDrawH - m_nBaseDrawOffY);
    ClampY(world);
}

void cChara::SetCenterX(cStageWorld& world, int x)
{
    // The centre comes from the screen position, so only the difference is added to the stage
    // position.
    int c = m_nScreenLeft + (m_nDrawW >> 1);
    m_dLeft += x - c;
    ClampX(world);
}

void cChara::SetCenterY(cStageWorld& world, int y)
{
    int c = m_nScreenTop + (m_nDrawH >> 1);
    m_dTop += y - c;
    ClampY(world);
}

void cChara::SetCenter(cStageWorld& world, int x, int y)
{
    SetCenterX(world, x);
    SetCenterY(world, y);
}

// -- unit conversions --

double cChara::StopToFriction(const cStageData& stage, int16_t stop)
{
    double b = SubStepCount(stage);
    // Stop 50 gives 0.5 with one sub-step, and 0.125 with two.
    return stop * 0.01 / (b * b);
}

double cChara::JumpSpeedForHeight(const cStageData& stage, double h) const
{
    // A negative height rises nothing; without gravity nothing brings a jump
    // down, so it gets no start speed.
    double g = GravityStep(stage);
    if (g <= 0) return 0;
    if (h < 0) h = 0;
    // The negative root of v*v + g*v = 2*g*h; with g 1 and h 16 it gives (-1 - sqrt(129)) / 2,
    // about -6.18, which is upward.
    double v = (-g - std::sqrt(g * (8 * h + g))) / 2;
    // The player's start speed is scaled down: stage gravity 1 gives a factor of 0.965.
    if (m_nSide == Side::Player) v *= 0.99 - 0.025 * stage.m_dGravity;
    return v;
}

double cChara::JumpSpeedForHalfBlocks(const cStageData& stage, int8_t n) const
{
    // A half block is 16 pixels.
    return JumpSpeedForHeight(stage, n * 16);
}

int cChara::JumpApexFrames(const cStageData& stage, double v)
{
    double g = GravityStep(stage);
    int b = SubStepCount(stage);
    if (!(g > 0)) return b;
    // A gravity so slight that the apex lies beyond what int counts never
    // brings the jump down in any play.
    double frames = b - v / g;
    // A NaN also fails this test and returns INT32_MAX.
    if (!(frames < INT32_MAX)) return INT32_MAX;
    return frames > INT32_MIN ? static_cast<int>(frames) : INT32_MIN;
}

int cChara::JumpAscentTenths(const cStageData& stage, int8_t n) const
{
    // Integer divisions: 7 apex frames with one sub-step give 7 / 1 / 6 + 1 = 2.
    return JumpApexFrames(stage, JumpSpeedForHalfBlocks(stage, n)) / SubStepCount(stage) / 6 + 1;
}

// -- placement by cell --

void cChara::SetBlockX(cStageWorld& world, int column)
{
    // Cells are 32 pixels, counted from the scroll margin.
    m_dLeft = (column + world.m_ScrollX.m_nMargin) * 32 + m_nBaseDrawOffX + 0.5;
    // Larger sizes move left by (size - 1) half base hit widths, so the bigger body stays centred
    // on the column.
    if (m_Def.m_cSize != 1) {
        m_dLeft -= (m_Def.m_cSize - 1) * (m_nBaseHitW >> 1);
        cStageObject::ClampX(world, 2);
    }
    ClampX(world);
}

void cChara::SetBlockY(cStageWorld& world, int row)
{
    m_dTop = (row + world.m_ScrollY.m_nMargin) * 32 + m_nBaseDrawOffY;
    // The row is placed at size 1, then raised for the definition's size.
    ShiftForRescale(world, m_Def.m_cSize, 1);
    ClampY(world);
}

void cChara::SetBlockPos(cStageWorld& world, int column, int row)
{
    SetBlockX(world, column);
    SetBlockY(world, row);
}

// -- contact --

void cChara::ClearLRUD() { std::fill(std::begin(LRUD), std::end(LRUD), 0); }

void cChara::ApplyGravity(const cStageWorld& world)
{
    // There is no gravity while riding, with the move cancelled, or while knocked upward.
    if (m_bNoGravity || m_Ride.IsOn() || m_bMoveCancelled || m_dKnockY < 0) return;
    m_dVy += GravityStep(world.Data().StageData);
}

bool cChara::IsOnGround(cStageWorld& world) const
{
    if (m_Ride.IsOn()) return true;
    // Riding counts as ground even without a foot block.
    return m_lpFootBlock && world.BlockCollision(*m_lpFootBlock, m_nHitLayer) == BLOCK_SOLID;
}

void cChara::Land(cStageWorld& world)
{
    m_dVy = m_dAy = 0;
    LRUD[LRUD_DOWN] = 1;
    m_bNoJump = m_bInAir = m_bJumping = m_bJumpLocked = m_bKnockback = 0;
    m_nNoGroundSteps = 0;
    // The jump cut resets on landing for everyone except the player.
    if (m_nSide != Side::Player) m_bJumpCut = 0;
    // The bottom edge ends on the last pixel row above the cell boundary.
    m_dTop -= (static_cast<int>(m_dBottom) & 31) + 1;
    ClampY(world);
    FireTrigger(world, TRIGGER_HIT_BLOCK);
    FireTrigger(world, TRIGGER_BLOCK_ABOVE_BELOW);
    FireTrigger(world, TRIGGER_BLOCK_BELOW);
}

void cChara::HitCeiling(cStageWorld& world)
{
    m_bJumpLocked = m_bJumping = m_bJumpCut = 1;
    LRUD[LRUD_UP] = 1;
    m_dVy = m_dAy = 0;
    // A top at 40.5 moves down by 24 to 64.5; a top exactly on a boundary such as 64 moves a full
    // 32.
    m_dTop += 32 - (static_cast<int>(m_dTop) & 31);
    ClampY(world);
    FireTrigger(world, TRIGGER_HIT_BLOCK);
    FireTrigger(world, TRIGGER_BLOCK_ABOVE_BELOW);
    FireTrigger(world, TRIGGER_BLOCK_ABOVE);
}

void cChara::SavePosition()
{
    // Stored in the order left, top, right, bottom, which RestorePosition reads back.
    m_SavedRect[0] = m_dLeft;
    m_SavedRect[1] = m_dTop;
    m_SavedRect[2] = m_dRight;
    m_SavedRect[3] = m_dBottom;
}

void cChara::RestorePosition()
{
    m_dLeft = m_SavedRect[0];
    m_dTop = m_SavedRect[1];
    m_dRight = m_SavedRect[2];
    m_dBottom = m_SavedRect[3];
}
