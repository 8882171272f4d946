/*
 * Runs the shots characters fire. Setup places a shot from its firer, its shot record and a place,
 * giving it a hit box, an own velocity, and optional lifetime and range counts. Each update,
 * Update rebuilds the velocity from the scroll carry, runs the record's motion kind through
 * ShotMotionTable (aiming, homing, waves, falling), adds acceleration and counts lifetime and
 * range down, returning 1 when the shot is to go; MoveX and MoveY then move it. Sword shots (kind
 * 12) instead follow their owner part by part in UpdateSword. The motion methods share one state:
 * the count, start and end updates, and the done flag.
 */
#include "stage/objects/shot.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/angles.h"
#include "base/checked.h"
#include "base/kind_table.h"
#include "base/log.h"
#include "files/database.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/record_list.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_search.h"
#include "stage/objects/play_links.h"
#include "stage/objects/play_math.h"
#include "stage/objects/stage_boxes.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"

// 1/√2, the share of a speed that falls on each axis of a 45° path.
const double ShotDiagonal = 0.7071067811865476;

int TruncToInt(double value)
{
    // NaN gives 0, values at or beyond the int range saturate and the rest truncate toward zero,
    // so dividing by a tiny speed cannot overflow the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

namespace {

constexpr int KIND_SWORD = 12;

// A stage with no sub-step count or speed scale is treated as 1, so the divisions by these stay
// defined.
int SubSteps(const cStageData& stage) { return stage.m_nSubSteps > 0 ? stage.m_nSubSteps : 1; }
double SpeedScale(const cStageData& stage) { return stage.m_dSpeedScale > 0 ? stage.m_dSpeedScale : 1.0; }

// The auto-scroll an object on this axis is carried by, 0 at the edge.
double AxisCarry(const cScrollAxis& axis) { return axis.m_bAtEdge ? 0.0 : axis.m_dAutoSpeed; }

// A layer outside the eight is the checked access's report and the
// program's close; layer 0 is searched meanwhile.
const CharaPtrList& LayerCharas(const cStageWorld& world, int layer) { return CheckedAt(world.m_CharaLayers, layer); }

constexpr EFFECTPARAMDESC kTurnAt = {"軌道変更(hbl)", 0, 40, 0};
constexpr EFFECTPARAMDESC kSide = {"対象勢力", 0, 7, 0};
constexpr EFFECTPARAMDESC kHomeFrom = {"誘導開始(hbl)", 0, 40, 0};
constexpr EFFECTPARAMDESC kHomeUntil = {"誘導終了(hbl)", 0, 999, 999};

}  // namespace

// Indexed by the record's motion kind; each entry holds three parameter descriptions and the
// member that runs it. Kinds 5 and 7 both run MotionHomeNearest.
constexpr std::array<SHOTMOTIONKIND, SHOTMOTION_COUNT> ShotMotionTable = WholeTable<SHOTMOTIONKIND, SHOTMOTION_COUNT>({
    {"直進", {NO_EFFECT_PARAM, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, &cShot::MotionStraight},
    {"主人公を狙う", {kTurnAt, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, &cShot::MotionAimPlayer},
    {"近いキャラを狙う", {kTurnAt, kSide, NO_EFFECT_PARAM}, &cShot::MotionAimNearest},
    {"ターゲットを狙う", {kTurnAt, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, &cShot::MotionAimTarget},
    {"主人公へ誘導", {kHomeFrom, kHomeUntil, NO_EFFECT_PARAM}, &cShot::MotionHomePlayer},
    {"近いキャラへ誘導（対象死亡時、誘導を無効化）", {kHomeFrom, kHomeUntil, kSide}, &cShot::MotionHomeNearest},
    {"ターゲットへ誘導", {kHomeFrom, kHomeUntil, NO_EFFECT_PARAM}, &cShot::MotionHomeTarget},
    {"近いキャラへ誘導（対象死亡時、対象を変更）", {kHomeFrom, kHomeUntil, kSide}, &cShot::MotionHomeNearest},
    {"ウェーブ", {{"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4}, {"開始角度", 0, 359, 0}}, &cShot::MotionWave},
    {"落下", {kTurnAt, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, &cShot::MotionFall},
});

const cSwordTypeData* ShotSwordType(const cStageWorld& world, int type)
{
    // Returns null with a log when there are no sword types or the chosen one has no parts, so
    // callers can rely on part 0; an index out of range goes through CheckedAt.
    if (world.Data().DataBase.m_SwordType.empty()) {
        ReportLog("sword type %d: there are no sword types", type);
        return nullptr;
    }
    const cSwordTypeData& sword = CheckedAt(world.Data().DataBase.m_SwordType, type);
    if (sword.m_Parts.empty()) {
        ReportLog("sword type %d has no part", type);
        return nullptr;
    }
    return &sword;
}

cShot::~cShot()
{
    if (!m_lpTarget) return;
    // The shot is taken off its target's list of shots aiming at it, so that list holds no pointer
    // to a destroyed shot.
    RemovePtr(m_lpTarget->m_ShotsAimingAtMe, this);
}

void cShot::ScaleBoxes(int factor)
{
    // Sizes always come from the base values, so repeated rescaling does not compound: base width
    // 8 at factor 3 gives 24.
    m_HitBox.nOffX = factor * m_HitBox.nBaseOffX;
    m_HitBox.nOffY = factor * m_HitBox.nBaseOffY;
    m_HitBox.nW = factor * m_HitBox.nBaseW;
    m_HitBox.nH = factor * m_HitBox.nBaseH;
    UpdateBoxesX();
    UpdateBoxesY();
}

void cShot::ShiftForRescale(cStageWorld& world, int newFactor, int oldFactor)
{
    // Moving the top up by half the base height per factor step keeps the shot centred: base
    // height 16 going from factor 1 to 3 moves it 16 pixels up.
    m_dTop -= (newFactor - oldFactor) * (m_nBaseHitH / 2);
    ClampY(world, 2);
}

void cShot::UpdateBoxesX()
{
    m_HitBox.rect.left = m_dLeft + m_HitBox.nOffX;
    // Right and bottom are inclusive, hence the −1: left 10 and width 16 end at 25.
    m_HitBox.rect.right = m_HitBox.rect.left + m_HitBox.nW - 1;
}

void cShot::UpdateBoxesY()
{
    m_HitBox.rect.top = m_dTop + m_HitBox.nOffY;
    m_HitBox.rect.bottom = m_HitBox.rect.top + m_HitBox.nH - 1;
}

bool cShot::Setup(cStageWorld& world, int serial, cChara* firer, int kind, const cEdShot& record,
                  const SHOTPLACE& place)
{
    // Chip shots use a 16×16 piece; a sword takes the size of its first part, and an unusable
    // sword type fails the setup.
    int pw = 16, ph = 16;
    if (kind == KIND_SWORD) {
        const cSwordTypeData* sword = ShotSwordType(world, record.m_cMotion);
        if (!sword) return false;
        pw = sword->m_Parts[0].m_nWidth;
        ph = sword->m_Parts[0].m_nHeight;
    }
    m_EdShot = record;
    // A size of 0 or less would make the shot vanish into a point.
    if (m_EdShot.m_cSize <= 0) m_EdShot.m_cSize = 1;
    m_bChip = kind == KIND_SWORD ? 0 : 1;
    m_nOwner = firer->m_nRef;

    // Facing follows the sign of the horizontal velocity; with none it takes the firer's facing.
    Facing facing = place.m_dVelX > 0 ? Facing::Right : (place.m_dVelX == 0 ? firer->m_nFacing : Facing::Left);
    cStageObject::Setup(serial, firer->m_nSide, firer->m_nClass2, m_EdShot.m_cLayer, m_EdShot.m_sGraphic,
                        ShotAnimeTable, m_bChip ? 1 : 0, 0, 0, pw, ph, 16, 16, facing, MOTION_FREE,
                        static_cast<int16_t>(place.m_nIndex));
    // With the owner-layer flag the shot collides on the firer's hit layer rather than the
    // record's.
    if (m_EdShot.m_bOwnerLayer) {
        m_EdShot.m_cLayer = static_cast<int8_t>(firer->m_nHitLayer);
        m_nHitLayer = firer->m_nHitLayer;
    }

    SetUpHitBox(world, pw, ph);
    Rescale(world, m_EdShot.m_cSize, 1);

    m_dLeft = place.m_nX;
    ClampX(world);
    m_dTop = place.m_nY;
    ClampY(world, 2);

    const cStageData& stage = world.Data().StageData;
    SetUpVelocity(stage, place);
    // Example: lifetime 10 at 4 sub-steps lasts 10 × 4 × 6 = 240 updates.
    if (m_EdShot.m_bLifetime) m_nLifeLeft = place.m_nLifetime * SubSteps(stage) * 6;
    if (m_EdShot.m_bRange) SetUpRange(stage, place);

    // Clearing the count makes the first RunMotion call BeginMotion; the target is the firer's at
    // the moment of firing.
    m_nMotionCount = m_nSwordPart = m_nMotionStart = m_nMotionEnd = m_bMotionDone = 0;
    m_lpTarget = firer->m_lpTarget;
    return true;
}

void cShot::SetUpHitBox(const cStageWorld& world, int pieceW, int pieceH)
{
    m_HitBox.Clear();
    if (m_bChip) {
        int sw = m_nSide == Side::Player ? world.Data().StageData.m_nShotBoxW : world.Data().StageData.m_nShotBox2W;
        int sh = m_nSide == Side::Player ? world.Data().StageData.m_nShotBoxH : world.Data().StageData.m_nShotBox2H;
        // The box is centred on the 16×16 piece: a width of 6 gives offset 8 − 3 = 5. The player's
        // side uses the first pair of stage sizes, the other sides the second.
        m_HitBox.nBaseOffX = m_HitBox.nOffX = 8 - (sw >> 1);
        m_HitBox.nBaseOffY = m_HitBox.nOffY = 8 - (sh >> 1);
        m_HitBox.nBaseW = m_HitBox.nW = sw;
        m_HitBox.nBaseH = m_HitBox.nH = sh;
    } else {
        m_HitBox.nBaseW = m_HitBox.nW = pieceW;
        m_HitBox.nBaseH = m_HitBox.nH = pieceH;
    }
}

void cShot::SetUpVelocity(const cStageData& stage, const SHOTPLACE& place)
{
    const double bd = SpeedScale(stage);
    m_dOwnVX = place.m_dVelX / bd;
    m_dOwnVY = place.m_dVelY / bd;
    if (m_EdShot.m_bAccel) {
        m_bAccelOn = 1;
        // Example: base 20, index 2, step 5 gives 30 × 0.1 = 3 at scale 1.
        m_dAccel = (m_EdShot.m_sAccel + place.m_nIndex * m_EdShot.m_sAccelStep) * 0.1 / bd;
        SplitAccel(stage, place.m_dVelX, place.m_dVelY);
    } else {
        m_bAccelOn = 0;
        m_dAccel = m_dAx = m_dAy = 0;
    }
    // The moving velocity is rebuilt each update from carry and own velocity, so it starts at 0.
    m_dVx = m_dVy = 0;
    m_bScrollSync = m_EdShot.m_bFollowScreen;
}

// The count is the reach beyond the shot's width over the speed: range 5 (80 pixels), hit width 16
// and speed 4 give (80 − 16) / 4 = 16 updates. With no reach or no speed it is one frame's
// sub-steps, or fewer when a frame's travel would pass the shot's width.
void cShot::SetUpRange(const cStageData& stage, const SHOTPLACE& place)
{
    const int b = SubSteps(stage);
    const double bd = SpeedScale(stage);
    double reach = std::max(0, 16 * place.m_nRange - m_nHitW);
    double s = std::fabs(place.m_dSpeed) / bd;
    if (reach > 0 && s > 0) {
        m_nRangeLeft = TruncToInt(reach / s);
    } else {
        m_nRangeLeft = b;
        if (TruncToInt(bd * s) > m_nHitW) m_nRangeLeft = TruncToInt(m_nHitW / s);
    }
    if (m_nRangeLeft < b) {
        // The range is covered within one frame: the shot goes exactly
        // its reach in the frame's sub-steps (a shot with no velocity
        // stays where it is).
        double vx = place.m_dVelX, vy = place.m_dVelY;
        // Example: reach 12, velocity (3, 1), scale 1 gives own velocity (9, 3), whose components
        // sum to the reach.
        double sum = std::fabs(vx) + std::fabs(vy);
        if (sum > 0) {
            m_dOwnVX = reach / bd * vx / sum;
            m_dOwnVY = reach / bd * vy / sum;
        } else {
            m_dOwnVX = m_dOwnVY = 0;
        }
        m_nRangeLeft = b;
    }
}

// The scalar acceleration, divided again by the scale and by 60, points along the given velocity:
// a diagonal one shares it by direction, an axis-aligned one puts it all on that axis, none gives
// none. Example: 0.6 at scale 1 becomes 0.01, and velocity (3, 4) gives (0.006, 0.008).
void cShot::SplitAccel(const cStageData& stage, double vx, double vy)
{
    const double bd = SpeedScale(stage);
    double a = m_dAccel / bd / 60;
    if (vx != 0 && vy != 0) {
        double v = std::sqrt(vx * vx + vy * vy);
        m_dAx = vx / v * a;
        m_dAy = vy / v * a;
    } else if (vx != 0) {
        m_dAx = vx > 0 ? a : -a;
        m_dAy = 0;
    } else if (vy != 0) {
        m_dAx = 0;
        m_dAy = vy > 0 ? a : -a;
    } else {
        m_dAx = m_dAy = 0;
    }
}

// Order matters: the carry is set first, the motion may then change the own velocity, acceleration
// is added, and only then is the own velocity added to the carry. The vertical velocity is rebuilt
// only for shots without gravity; a falling shot keeps its m_dVy.
int cShot::Update(cStageWorld& world)
{
    if (!m_bChip) return UpdateSword(world);

    // With carry off for the game or this shot there is none; else the shot moves with each axis's
    // auto-scroll unless that axis is at its edge.
    if (world.Data().SystemData.m_bNoScrollCarry || !m_bScrollSync) {
        m_dVx = 0;
        if (m_bNoGravity) m_dVy = 0;
    } else {
        m_dVx = AxisCarry(world.m_ScrollX);
        if (m_bNoGravity) m_dVy = AxisCarry(world.m_ScrollY);
    }

    RunMotion(world);

    // With gravity the vertical acceleration goes straight into m_dVy rather than the own
    // velocity.
    if (m_bAccelOn) {
        m_dOwnVX += m_dAx;
        if (m_bNoGravity)
            m_dOwnVY += m_dAy;
        else
            m_dVy += m_dAy;
    }
    m_dVx += m_dOwnVX;
    if (m_bNoGravity) m_dVy += m_dOwnVY;

    if (m_EdShot.m_bLifetime) {
        // A lifetime counted down to 0 removes the shot on the following update, before the range
        // is checked.
        if (m_nLifeLeft < 1) return 1;
        --m_nLifeLeft;
    }
    if (m_dVx != 0) m_nFacing = m_dVx > 0 ? Facing::Right : Facing::Left;
    if (m_EdShot.m_bRange) {
        if (m_nRangeLeft < 1) {
            if (!m_EdShot.m_bStayAtRange) return 1;
            StopAtRange(world);
        } else {
            --m_nRangeLeft;
        }
    }
    return 0;
}

void cShot::StopAtRange(const cStageWorld& world)
{
    // The own movement stops and the motion becomes straight, so no later steering restarts it; a
    // shot that follows the screen still moves with the auto-scroll of axes not at an edge.
    m_dOwnVX = m_dOwnVY = 0;
    m_EdShot.m_cMotion = SHOTMOTION_STRAIGHT;
    if (!m_bScrollSync) {
        m_dVx = m_dVy = 0;
        return;
    }
    if (!world.m_ScrollX.m_bAtEdge) m_dVx = world.m_ScrollX.m_dAutoSpeed;
    if (m_bNoGravity && !world.m_ScrollY.m_bAtEdge) m_dVy = world.m_ScrollY.m_dAutoSpeed;
}

// Kinds past the table's end (a damaged or newer record) leave the shot's
// own velocity as it is: it flies straight.
void cShot::RunMotion(const cStageWorld& world)
{
    const int kind = m_EdShot.m_cMotion;
    if (kind < 0 || kind >= SHOTMOTION_COUNT) {
        ReportKindOutsideTable("ShotMotionTable", kind);
        return;
    }
    (this->*ShotMotionTable[kind].lpMotion)(world);
}

void cShot::BeginMotion(const cStageData& stage, bool withEnd)
{
    const cEdShot& r = m_EdShot;
    // Motion speed is (speed + index × step) × 0.1 / scale; start and end are given in steps of 16
    // pixels and turned into updates, e.g. start 4 at speed 2 gives 16 × 4 / 2 = 32. A zero speed
    // gives 0, and a zero parameter keeps the value from Setup.
    m_dMotionSpeed = (r.m_sSpeed + m_sParamIndex * r.m_sSpeedStep) * 0.1 / SpeedScale(stage);
    auto updates = [this](int halfBlocks) {
        return m_dMotionSpeed == 0 ? 0 : TruncToInt(16.0 * halfBlocks / m_dMotionSpeed);
    };
    if (r.m_sMotionParam[0] != 0) m_nMotionStart = updates(r.m_sMotionParam[0]);
    if (withEnd && r.m_sMotionParam[1] != 0) m_nMotionEnd = updates(r.m_sMotionParam[1]);
}

void cShot::MotionAimPlayer(const cStageWorld& world) { MotionAim(world, GOAL_HERO, 0); }
void cShot::MotionAimNearest(const cStageWorld& world) { MotionAim(world, GOAL_NEAREST, m_EdShot.m_sMotionParam[1]); }
void cShot::MotionAimTarget(const cStageWorld& world) { MotionAim(world, GOAL_TARGET, 0); }
void cShot::MotionHomePlayer(const cStageWorld& world) { MotionHome(world, GOAL_HERO, 0); }
void cShot::MotionHomeNearest(const cStageWorld& world) { MotionHome(world, GOAL_NEAREST, m_EdShot.m_sMotionParam[2]); }
void cShot::MotionHomeTarget(const cStageWorld& world) { MotionHome(world, GOAL_TARGET, 0); }

// Aims once, when the count reaches the start; with no character to aim at
// the shot flies on. Done either way.
void cShot::MotionAim(const cStageWorld& world, MotionGoal goal, int layer)
{
    if (m_bMotionDone) return;
    int u = m_nMotionCount++;
    if (u == 0) BeginMotion(world.Data().StageData, false);
    // The count starts at 0, so only the update whose count equals the start aims, e.g. the 33rd
    // update for a start of 32.
    if (u != m_nMotionStart) return;
    UpdateScreenPos(world);
    const cChara* target = MotionTarget(world, goal, layer);
    if (target) {
        int dir = 0;
        ComputeAimSpeed(world, m_dOwnVX, m_dOwnVY, dir, this, ScreenCentreX(), ScreenCentreY(), target->ScreenCentreX(),
                        target->ScreenCentreY(), m_dMotionSpeed, m_bScrollSync, 1, 0);
        // An accelerating shot's acceleration is pointed along the new velocity.
        if (m_bAccelOn) SplitAccel(world.Data().StageData, m_dOwnVX, m_dOwnVY);
    }
    m_bMotionDone = 1;
}

// The character a motion aims or steers at now: player 1, the nearest of a
// hit layer, or the target while it lives.
const cChara* cShot::MotionTarget(const cStageWorld& world, MotionGoal goal, int layer)
{
    switch (goal) {
    case GOAL_HERO: return world.PlayerOne();
    case GOAL_TARGET: return m_lpTarget && !m_lpTarget->m_bDead ? m_lpTarget : nullptr;
    case GOAL_NEAREST: break;
    }
    return FindNearestToCentre(world.Data().StageData, *this, LayerCharas(world, layer));
}

void cShot::MotionHome(const cStageWorld& world, MotionGoal goal, int layer)
{
    if (m_bMotionDone) return;
    int u = m_nMotionCount++;
    if (u == 0) BeginMotion(world.Data().StageData, true);
    // Homing runs on each update from start to end; an end of 0 (a zero parameter or zero speed)
    // finishes the motion on the first update, before any homing.
    if (u >= m_nMotionEnd) {
        m_bMotionDone = 1;
        return;
    }
    if (u < m_nMotionStart) return;
    UpdateScreenPos(world);
    const cChara* target = MotionTarget(world, goal, layer);
    if (target) HomeStep(world, target, u);
}

void cShot::HomeStep(const cStageWorld& world, const cChara* target, int u)
{
    UpdateScreenPos(world);
    double ax = 0, ay = 0;
    int dir = 0;
    ComputeAimSpeed(world, ax, ay, dir, this, ScreenCentreX(), ScreenCentreY(), target->ScreenCentreX(),
                    target->ScreenCentreY(), m_dMotionSpeed, m_bScrollSync, 1, 0);
    // A shot without acceleration simply takes the aimed velocity each update.
    if (!m_bAccelOn) {
        m_dOwnVX = ax;
        m_dOwnVY = ay;
        return;
    }
    // An accelerating shot steers by turning its acceleration.
    if (u == m_nMotionStart) {
        m_dOwnVX = ax;
        m_dOwnVY = ay;
    }
    SplitAccel(world.Data().StageData, ax, ay);
}

void cShot::MotionWave(const cStageWorld& world)
{
    int rate = m_EdShot.m_sMotionParam[1];
    // With no wave speed there is no wave: the phase would take a division
    // by zero.
    if (rate == 0) return;
    const double bd = SpeedScale(world.Data().StageData);
    if (m_nMotionCount == 0) {
        m_nMotionCount = 1;
        m_EdShot.m_sMotionParam[0] = static_cast<int16_t>(m_EdShot.m_sMotionParam[0] * 16);
        double phase = m_EdShot.m_sMotionParam[2];
        m_dWavePhase = bd * ((m_nFacing == Facing::Right ? phase : phase + 180) / rate);
        double theta = PlayAtan2(m_dOwnVY, m_dOwnVX);
        if (theta < 0) theta += 2 * PI;
        m_dWaveCos = PlayCos(theta - PI / 2);
        m_dWaveSin = PlaySin(theta - PI / 2);
        double d = WaveCos(world.Data().StageData, m_EdShot.m_sMotionParam[0], rate, m_dWavePhase, 1, 0);
        m_dOwnVX += d * m_dWaveCos;
        m_dOwnVY += d * m_dWaveSin;
    } else {
        ++m_nMotionCount;
        double g = WaveSin(world.Data().StageData, m_EdShot.m_sMotionParam[0], rate, m_dWavePhase, 1, 0);
        double vx = m_dOwnVX + g * m_dWaveCos;
        double vy = m_dOwnVY + g * m_dWaveSin;
        auto flipped = [](double before, double after) {
            return (before < 0 && after > 0) || (before > 0 && after < 0);
        };
        // A component whose sign would flip is set to 0 for this update instead: own vx 0.5 and
        // offset −0.8 give 0 rather than −0.3.
        m_dOwnVX = flipped(m_dOwnVX, vx) ? 0 : vx;
        m_dOwnVY = flipped(m_dOwnVY, vy) ? 0 : vy;
    }
    if (m_bAccelOn) SplitAccel(world.Data().StageData, m_dOwnVX, m_dOwnVY);
}

void cShot::MotionFall(const cStageWorld& world)
{
    if (m_bMotionDone) return;
    int u = m_nMotionCount++;
    if (u == 0) BeginMotion(world.Data().StageData, false);
    // Until the start the shot flies on; at the start its own vertical velocity becomes its moving
    // one and gravity is switched on, once.
    if (u < m_nMotionStart) return;
    m_dVy = m_dOwnVY;
    m_bNoGravity = 0;
    m_bMotionDone = 1;
}

void cShot::MoveX(const cStageWorld& world)
{
    // Horizontal acceleration is also added here, then the velocity is clamped to the stage's step
    // limit: limit 8 turns 11 into 8.
    if (m_dAx != 0) m_dVx += m_dAx;
    if (m_dVx == 0) return;
    double limit = world.Data().StageData.m_dSpeedLimitStep;
    m_dVx = std::clamp(m_dVx, -limit, limit);
    m_dLeft += m_dVx;
    ClampX(world);
}

void cShot::MoveY(const cStageWorld& world)
{
    if (m_dAy != 0) m_dVy += m_dAy;
    if (m_dVy != 0) cStageObject::MoveY(world, 2);
}

int cShot::ClampX(const cStageWorld& world)
{
    // Only leaving by the outer limit is passed on; any other edge result counts as none.
    return cStageObject::ClampX(world, 2) == EDGE_OUTER ? EDGE_OUTER : EDGE_NONE;
}

bool cShot::HitsBlock(cStageWorld& world)
{
    // Block mode 1 passes through blocks. Example for a wide shot: width 80 from x 0 samples 0,
    // 32, 64 and 79, which fall in cells 0, 1, 2 and 2.
    if (m_EdShot.m_cBlockMode == 1) return false;
    auto solid = [this, &world](double x, double y) {
        cBlockData* block = BlockMapCell(world, static_cast<int>(x) >> 5, static_cast<int>(y) >> 5);
        return block && world.BlockCollision(*block, m_nHitLayer) != BLOCK_PASSABLE;
    };
    if (m_nHitW <= 32) return cStageObject::HitsBlock(world);
    // A wide shot: every cell under it, on a grid of 32 pixels whose last
    // line lies on the last pixel.
    double lastY = m_dTop + m_nHitH - 1, lastX = m_dLeft + m_nHitW - 1;
    for (double y = m_dTop;; y += 32) {
        if (y > lastY) y = lastY;
        for (double x = m_dLeft;; x += 32) {
            if (x > lastX) x = lastX;
            if (solid(x, y)) return true;
            if (x == lastX) break;
        }
        if (y == lastY) break;
    }
    return false;
}

int cShot::UpdateSword(cStageWorld& world)
{
    // The sword ends (returns 1) when its owner is gone, the sword type is unusable, or its last
    // part has run its time; each part's first update sets the sizes and hit box from the part
    // times the size.
    cChara* owner = FindCharaByRef(world, m_nOwner);
    if (!owner) return 1;
    const cSwordTypeData* sword = ShotSwordType(world, m_EdShot.m_cMotion);
    if (!sword) return 1;
    owner->UpdateScreenPos(world);
    m_nFacing = owner->m_nFacing;
    const cSwordPartData& part = CheckedAt(sword->m_Parts, m_nSwordPart);
    const int size = m_EdShot.m_cSize;
    if (m_nMotionCount == 0) {
        m_nBaseDrawW = m_nBaseHitW = part.m_nWidth;
        m_nBaseDrawH = m_nBaseHitH = part.m_nHeight;
        m_nDrawW = m_nHitW = part.m_nWidth * size;
        m_nDrawH = m_nHitH = part.m_nHeight * size;
        m_HitBox.Clear();
        m_HitBox.nBaseW = part.m_nWidth;
        m_HitBox.nBaseH = part.m_nHeight;
        m_HitBox.nW = m_nHitW;
        m_HitBox.nH = m_nHitH;
    }

    double X = owner->m_nScreenLeft + world.m_ScrollX.m_dPos, Y = owner->m_nScreenTop + world.m_ScrollY.m_dPos;
    int W = owner->m_nDrawW, H = owner->m_nDrawH;
    double R = X + W - 1, B = Y + H - 1;
    int w = m_nDrawW, h = m_nDrawH;
    bool right = owner->m_nFacing == Facing::Right;
    double x = 0, y = 0;
    // Position 0 is in front of the owner, 1 behind with the sword facing the other way, 2 above
    // and 3 below, centred on the other axis. Example: owner at X 100, width 32, facing right,
    // sword width 24: position 0 gives 132, position 1 gives 76; other values leave 0.
    switch (part.m_nPosition) {
    case 0:
        x = right ? R + 1 : X - w;
        y = Y + (H >> 1) - (h >> 1);
        break;
    case 1:
        m_nFacing = right ? Facing::Left : Facing::Right;
        x = right ? X - w : R + 1;
        y = Y + (H >> 1) - (h >> 1);
        break;
    case 2:
        x = X + (W >> 1) - (w >> 1);
        y = Y - h;
        break;
    case 3:
        x = X + (W >> 1) - (w >> 1);
        y = B + 1;
        break;
    default: break;
    }
    int ox = part.m_nOffsetX * size, oy = part.m_nOffsetY * size;
    // Facing right, a mirror flag negates that offset; facing left the offsets are added as they
    // are.
    if (right) {
        x += part.m_bMirrorX ? -ox : ox;
        y += part.m_bMirrorY ? -oy : oy;
    } else {
        x += ox;
        y += oy;
    }
    m_dLeft = x;
    ClampX(world);
    m_dTop = y;
    ClampY(world, 2);

    ++m_nMotionCount;
    // A part moves on after more than time × sub-steps × 6 updates: time 2 at 4 sub-steps moves on
    // at the 49th update.
    if (m_nMotionCount > part.m_nPartTime * SubSteps(world.Data().StageData) * 6) {
        m_nMotionCount = 0;
        ++m_nSwordPart;
        if (m_nSwordPart >= static_cast<int>(sword->m_Parts.size())) return 1;
    }
    return 0;
}

std::list<cShot>::iterator EraseShot(std::list<cShot>& shots, std::vector<std::list<cShot*>>& layers,
                                     std::list<cShot>::iterator shot)
{
    // Every layer pointer to the shot is removed before it is erased, so no layer keeps a dangling
    // pointer; the returned iterator is the one past it.
    for (auto& layer : layers) layer.remove(&*shot);
    return shots.erase(shot);
}
