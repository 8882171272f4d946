/*
 * Gives moving stage objects their geometry: hit-rectangle placement, clamping to the scroll
 * limits, per-sub-step movement, gravity and friction, screen and range tests, block probing and
 * aiming, plus free helpers for sine motion and unit conversion. Every change of m_dLeft or m_dTop
 * is followed by AfterClampX or AfterClampY, which recompute the inclusive right and bottom edges,
 * the boxes and the cells from it. Sizes are rebuilt from the m_nBase values on each rescale.
 * Speeds and limits come from the world's stage data and its two scroll axes.
 */
#include "stage/objects/stage_object.h"

#include <cmath>

#include "base/angles.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "records/stage_sub_records.h"
#include "stage/objects/play_links.h"
#include "stage/objects/play_math.h"
#include "stage/objects/running_command.h"
#include "stage/objects/stage_world.h"

namespace {

// The cast truncates toward zero before the shift, so 70.9 becomes 70, which is in 32-pixel cell
// 2.
int CellOf(double c) { return static_cast<int>(c) >> 5; }

// Clamps one axis. low/size: the edge and the extent of the object on it.
// The codes for the upper side are the lower side's + below (3 on y, 0 on x).
int ClampAxis(double& low, int size, const cScrollAxis& axis, int mode, int below)
{
    // The edge is inclusive: low 100 and size 32 give high 131.
    double high = low + size - 1;
    switch (mode) {
    // Mode 0 holds the object wholly inside the view limits and reports nothing.
    case 0:
        if (low < axis.m_nLower)
            low = axis.m_nLower;
        else if (high >= axis.m_nUpper)
            low = axis.m_nUpper - size;
        return EDGE_NONE;
    // Mode 1 first holds it inside the stage proper and returns no code when it has done so;
    // otherwise it only reports whether it is beyond the view limits.
    case 1:
        if (low < axis.m_nBase) {
            low = axis.m_nBase;
            return EDGE_NONE;
        }
        if (high >= axis.m_nDefaultUpper) {
            low = axis.m_nDefaultUpper - size;
            return EDGE_NONE;
        }
        if (low < axis.m_nLower) return EDGE_VIEW;
        if (high >= axis.m_nUpper) return EDGE_VIEW + below;
        return EDGE_NONE;
    // Mode 2 holds it inside 0..m_nScrollLimitX, then reports stage or view overruns, checked from
    // the outermost limit inwards.
    case 2:
        if (low < 0) {
            low = 0;
            return EDGE_OUTER;
        }
        if (high >= axis.m_nScrollLimitX) {
            low = axis.m_nScrollLimitX - size;
            return EDGE_OUTER + below;
        }
        if (low < axis.m_nBase) return EDGE_STAGE;
        if (high >= axis.m_nDefaultUpper) return EDGE_STAGE + below;
        if (low < axis.m_nLower) return EDGE_VIEW;
        if (high >= axis.m_nUpper) return EDGE_VIEW + below;
        return EDGE_NONE;
    default: return EDGE_NONE;
    }
}

// Caps the speed to plus or minus the stage step: with a limit of 8, -10 becomes -8.
double LimitSpeed(const cStageData& stage, double v)
{
    double limit = stage.m_dSpeedLimitStep;
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}

}  // namespace

cStageObject::cStageObject() = default;
cStageObject::cStageObject(const cStageObject& other) = default;
cStageObject& cStageObject::operator=(const cStageObject& other) = default;
cStageObject::~cStageObject() = default;

void cStageObject::CopyState(const cStageObject& other)
{
    // Skips the assignment when copying onto itself.
    if (&other != this) *this = other;
}

void cStageObject::Setup(int ref, Side side, int class2, int hitLayer, int graphic, AnimeTable sequences,
                         int startSequence, int drawOffX, int drawOffY, int hitW, int hitH, int drawW, int drawH,
                         Facing facing, int motionMode, int16_t paramIndex)
{
    m_nRef = ref;
    m_nSide = side;
    m_nClass2 = class2;
    m_nHitLayer = hitLayer;
    m_nGraphic = graphic;
    // The largest int marks unlimited life.
    m_nLife = 2147483647;
    // Without a sequence table the animation player is left untouched.
    if (sequences) {
        m_Anime.Build(sequences);
        m_Anime.Set(startSequence, 1);
    }
    // The base values keep the unscaled sizes that Rescale multiplies.
    m_nDrawOffX = m_nBaseDrawOffX = drawOffX;
    m_nDrawOffY = m_nBaseDrawOffY = drawOffY;
    m_nHitW = m_nBaseHitW = hitW;
    m_nHitH = m_nBaseHitH = hitH;
    m_nDrawW = m_nBaseDrawW = drawW;
    m_nDrawH = m_nBaseDrawH = drawH;
    m_nFacing = facing;
    m_sParamIndex = paramIndex;
    m_dVx = m_dVy = m_dAx = m_dAy = 0;
    m_bActive = 0;
    m_bOnScreen = 0;
    m_bCondLatch = 0;
    // Invalid modes leave the previous gravity and block settings.
    SetMode(motionMode);
}

void cStageObject::SetMode(int mode)
{
    // Indexed by the MOTION_ values: gravity stops at blocks, free passes through them, flying
    // stops at them and fragile is killed by them; only gravity mode has gravity.
    static const struct {
        int noGravity;
        uint8_t blockMode;
    } Modes[] = {{0, BLOCKMODE_STOP}, {1, BLOCKMODE_PASS}, {1, BLOCKMODE_STOP}, {1, BLOCKMODE_KILL}};
    if (mode < 0 || mode > 3) return;
    m_bNoGravity = Modes[mode].noGravity;
    m_cBlockMode = Modes[mode].blockMode;
}

void cStageObject::SetPosition(double left, double top)
{
    m_dLeft = left;
    m_dTop = top;
    // Nothing is clamped here; only the derived edges, boxes and cells are updated.
    AfterClampX();
    AfterClampY();
}

void cStageObject::Rescale(cStageWorld& world, int newFactor, int oldFactor)
{
    // Each size is rebuilt from its base value rather than from the current one, so repeated
    // rescales do not compound.
    if (newFactor == oldFactor) return;
    m_nHitW = newFactor * m_nBaseHitW;
    m_nHitH = newFactor * m_nBaseHitH;
    m_nDrawOffX = newFactor * m_nBaseDrawOffX;
    m_nDrawOffY = newFactor * m_nBaseDrawOffY;
    m_nDrawW = newFactor * m_nBaseDrawW;
    m_nDrawH = newFactor * m_nBaseDrawH;
    KeepPlaceOnRescale(world, newFactor, oldFactor);
    ScaleBoxes(newFactor);
}

void cStageObject::KeepPlaceOnRescale(cStageWorld& world, int newFactor, int oldFactor)
{
    // Keeps the centre: with base width 20, going from factor 1 to 2 moves left by 10. The half
    // width is integer-divided first.
    m_dLeft -= (newFactor - oldFactor) * (m_nBaseHitW / 2);
    // Mode 2 holds the widened object inside the outer limits.
    ClampX(world, 2);
    ShiftForRescale(world, newFactor, oldFactor);
}

void cStageObject::AfterClampX()
{
    m_dRight = m_dLeft + m_nHitW - 1;
    UpdateBoxesX();
    m_nCellLeft = CellOf(m_dLeft);
    m_nCellRight = CellOf(m_dRight);
}

void cStageObject::AfterClampY()
{
    m_dBottom = m_dTop + m_nHitH - 1;
    UpdateBoxesY();
    m_nCellTop = CellOf(m_dTop);
    m_nCellBottom = CellOf(m_dBottom);
}

int cStageObject::ClampX(const cStageWorld& world, int mode)
{
    // below is 0 on x, so x codes stay in 0..3; on y, 3 turns them into the BELOW codes 4..6.
    int code = ClampAxis(m_dLeft, m_nHitW, world.m_ScrollX, mode, 0);
    AfterClampX();
    return code;
}

int cStageObject::ClampY(const cStageWorld& world, int mode)
{
    int code = ClampAxis(m_dTop, m_nHitH, world.m_ScrollY, mode, 3);
    AfterClampY();
    return code;
}

int cStageObject::MoveX(const cStageWorld& world, int mode)
{
    // The capped speed is stored back, so it stays capped on later steps.
    m_dVx = LimitSpeed(world.Data().StageData, m_dVx);
    m_dLeft += m_dVx;
    int code = ClampX(world, mode);
    // Only edge codes pass through; anything else becomes EDGE_NONE.
    return (code >= EDGE_VIEW && code <= EDGE_OUTER) ? code : EDGE_NONE;
}

int cStageObject::MoveY(const cStageWorld& world, int mode)
{
    m_dVy = LimitSpeed(world.Data().StageData, m_dVy);
    m_dTop += m_dVy;
    int code = ClampY(world, mode);
    return (code >= EDGE_VIEW && code <= EDGE_OUTER_BELOW) ? code : EDGE_NONE;
}

void cStageObject::ApplyGravity(const cStageWorld& world)
{
    // Gravity accumulates into the vertical speed once per call.
    if (!m_bNoGravity) m_dVy += world.Data().StageData.m_dGravityStep;
}

void cStageObject::ApplyFriction(double& value, int on) const
{
    if (!on) return;
    // Friction moves the value toward zero without crossing it: 0.3 with friction 0.5 becomes 0.
    if (value > 0) {
        value -= m_dFriction;
        if (value < 0) value = 0;
    } else if (value < 0) {
        value += m_dFriction;
        if (value > 0) value = 0;
    }
}

void cStageObject::UpdateScreenPos(const cStageWorld& world)
{
    // Stage position minus the drawing offset minus the truncated scroll: left 500, offset 4 and
    // scroll 300.7 give 196.
    m_nScreenLeft = static_cast<int>(m_dLeft - m_nDrawOffX - std::trunc(world.m_ScrollX.m_dPos));
    m_nScreenRight = m_nScreenLeft + m_nDrawW - 1;
    m_nScreenTop = static_cast<int>(m_dTop - m_nDrawOffY - std::trunc(world.m_ScrollY.m_dPos));
    m_nScreenBottom = m_nScreenTop + m_nDrawH - 1;
}

bool cStageObject::IsOnScreenAxes(const cStageWorld& world, int skipX, int skipY) const
{
    double vx = world.m_ScrollX.m_dPos, vy = world.m_ScrollY.m_dPos;
    // Overlap with the 640x480 view, using inclusive right and bottom edges; a skip flag makes
    // that axis count as on screen.
    bool onX = m_dRight >= vx && vx + VIEW_W > m_dLeft;
    bool onY = m_dBottom >= vy && vy + VIEW_H > m_dTop;
    return (skipX || onX) && (skipY || onY);
}

bool cStageObject::IsOnScreen(const cStageWorld& world) const { return IsOnScreenAxes(world, 0, 0); }

bool cStageObject::IsInsideBounds(const cStageWorld& world, int mode) const
{
    const cScrollAxis& x = world.m_ScrollX;
    const cScrollAxis& y = world.m_ScrollY;
    // Mode 1 tests against the outer limits from 0; any other mode tests against the stage proper.
    if (mode == 1) return m_dLeft >= 0 && m_dRight < x.m_nScrollLimitX && m_dTop >= 0 && m_dBottom < y.m_nScrollLimitX;
    return x.m_nBase <= m_dLeft && m_dRight < x.m_nDefaultUpper && y.m_nBase <= m_dTop && m_dBottom < y.m_nDefaultUpper;
}

void cStageObject::ImpactSpeeds(const cStageData& stage, double& outX, double& outY, signed char impact, double dx,
                                double dy) const
{
    // A zero impact leaves both outputs as they were.
    if (impact == 0) return;
    // The impact is split in proportion to |dx| and |dy|, so dx 3 and dy -1 give shares of 0.75
    // and -0.25.
    double s = std::fabs(dx) + std::fabs(dy);
    if (s == 0) {
        outX = outY = 0;
        return;
    }
    double k = stage.m_dSpeedScale;
    // The start speed that, losing 1/k a sub-step, covers 16 |c| pixels.
    auto start = [k](double c) {
        // With k 1 and c 1 this gives (sqrt(129) - 1) / 2, about 5.18; then k v squared + v is 32
        // c, the same formula as the comment above.
        if (c > 0) return (std::sqrt(1 + k * c * 128) - 1) / (2 * k);
        if (c < 0) return -(std::sqrt(1 - k * c * 128) - 1) / (2 * k);
        return 0.0;
    };
    outX = start(impact * dx / s);
    outY = start(impact * dy / s);
}

bool cStageObject::HitsBlock(cStageWorld& world)
{
    // The cells under the four corners of the hit rectangle.
    const int cells[4][2] = {{m_nCellLeft, m_nCellTop},
                             {m_nCellLeft, m_nCellBottom},
                             {m_nCellRight, m_nCellTop},
                             {m_nCellRight, m_nCellBottom}};
    for (const auto& cell : cells) {
        cBlockData* block = BlockMapCell(world, cell[0], cell[1]);
        // Missing cells are skipped; any corner on a non-passable block counts as a hit.
        if (block && world.BlockCollision(*block, m_nHitLayer) != BLOCK_PASSABLE) return true;
    }
    return false;
}

bool cStageObject::OverlapsRect(double left, double top, double right, double bottom) const
{
    // Inclusive on all four sides, so rectangles that share an edge overlap.
    return m_dLeft <= right && m_dRight >= left && m_dTop <= bottom && m_dBottom >= top;
}

bool cStageObject::IsInReach(int pos, int size, int otherLow, int otherHigh, int inset, int reachBack, int reachFront,
                             int wholeExtent) const
{
    // pos 100 and size 40 give centre 120; reachBack 10 then gives low 90, and with reachFront 0
    // high stays at 120.
    int half = size / 2;
    int centre = pos + half;
    int low = centre, high = centre;
    if (reachBack) low = centre - half - reachBack;
    if (reachFront) high = centre + half + reachFront;
    // wholeExtent widens the test to the full size only when neither reach is set; otherwise an
    // unset side stays at the centre.
    if (!reachBack && !reachFront && wholeExtent) {
        low = centre - half;
        high = centre + half;
    }
    // A positive inset shrinks the other span from both ends before the overlap test.
    return low <= otherHigh - inset && otherLow + inset <= high;
}

bool cStageObject::IsOutOfRange(const cStageWorld& world, const cScreenEdgeData& edge) const
{
    // An object that overlaps the view this sub-step is never out of range.
    if (m_bOnScreen) return false;
    double vx = world.m_ScrollX.m_dPos, vy = world.m_ScrollY.m_dPos;
    // Margins are in cells of 32 pixels beyond the view on each enabled side; the object is out
    // when it lies wholly past one.
    if (edge.m_bLeft && std::trunc(vx - edge.m_nLeft * 32.0) >= m_dRight) return true;
    if (edge.m_bRight && std::trunc(vx + edge.m_nRight * 32.0 + VIEW_W) <= m_dLeft) return true;
    if (edge.m_bBottom && std::trunc(vy + edge.m_nBottom * 32.0 + VIEW_H) <= m_dTop) return true;
    if (edge.m_bTop && std::trunc(vy - edge.m_nTop * 32.0) >= m_dBottom) return true;
    // Touching or passing the outer limits on any side also counts as out of range.
    return m_dLeft <= 0 || m_dRight >= world.m_ScrollX.m_nScrollLimitX - 1 || m_dTop <= 0 ||
           m_dBottom >= world.m_ScrollY.m_nScrollLimitX - 1;
}

void cStageObject::SetCenterAndHalt(cStageWorld& world, int x, int y, cRunningCommand* command)
{
    SetCenter(world, x, y);
    // Zeroing both steps stops the running command's motion.
    if (command) command->m_dStepX = command->m_dStepY = 0;
}

void cStageObject::SetCenterXAndHalt(cStageWorld& world, int x, cRunningCommand* command)
{
    SetCenterX(world, x);
    if (command) command->m_dStepX = command->m_dStepY = 0;
}

void cStageObject::SetCenterYAndHalt(cStageWorld& world, int y, cRunningCommand* command)
{
    SetCenterY(world, y);
    if (command) command->m_dStepX = command->m_dStepY = 0;
}

void cStageObject::MoveTarget(double& x, double& y, const cRunningCommand& command) const
{
    double tx = ScreenCentreX() + command.m_nMoveX;
    double ty = ScreenCentreY() + command.m_nMoveY;
    // A record that moves on one axis only aims on that axis only.
    const cEdMove* move = command.m_lpMove;
    // With one axis locked only the other output is written; the locked one keeps the caller's
    // value.
    if (move && move->m_bLockY)
        x = tx;
    else if (move && move->m_bLockX)
        y = ty;
    else {
        x = tx;
        y = ty;
    }
}

int cStageObject::AimAt(cStageWorld& world, cRunningCommand& command, const cStageObject* mover, double toX, double toY,
                        int scrollMode, int arriveTest)
{
    int arrived =
        ComputeAimSpeed(world, command.m_dStepX, command.m_dStepY, command.m_nFacingCode, mover, ScreenCentreX(),
                        ScreenCentreY(), toX, toY, command.m_dSpeed, scrollMode, 0, arriveTest);
    // When the move record asks for it, arrival snaps the centre to the truncated target and halts
    // the command.
    if (arrived && command.m_lpMove && command.m_lpMove->m_bStopOnArrival)
        SetCenterAndHalt(world, static_cast<int>(toX), static_cast<int>(toY), &command);
    return arrived;
}

int cStageObject::AimAtX(cStageWorld& world, cRunningCommand& command, const cStageObject* mover, double toX,
                         int scrollMode, int arriveTest)
{
    int arrived = ComputeAimSpeedX(world, command.m_dStepX, command.m_dStepY, command.m_nFacingCode, mover,
                                   ScreenCentreX(), toX, command.m_dSpeed, scrollMode, arriveTest);
    if (arrived && command.m_lpMove && command.m_lpMove->m_bStopOnArrival)
        SetCenterXAndHalt(world, static_cast<int>(toX), &command);
    return arrived;
}

int cStageObject::AimAtY(cStageWorld& world, cRunningCommand& command, const cStageObject* mover, double toY,
                         int scrollMode, int arriveTest)
{
    int arrived = ComputeAimSpeedY(world, command.m_dStepX, command.m_dStepY, command.m_nFacingCode, mover,
                                   ScreenCentreY(), toY, command.m_dSpeed, scrollMode, arriveTest);
    if (arrived && command.m_lpMove && command.m_lpMove->m_bStopOnArrival)
        SetCenterYAndHalt(world, static_cast<int>(toY), &command);
    return arrived;
}

namespace {

double WaveAngle(const cStageData& stage, int rate, double phaseAcc, double phase, double& w)
{
    // The rate is in degrees and w in radians; the accumulator is divided by the speed scale
    // before the phase is added.
    w = rate * RADIANS_PER_DEGREE;
    return w * (phaseAcc / stage.m_dSpeedScale + phase);
}

void AdvancePhase(const cStageData& stage, double& phaseAcc, double step)
{
    // One turn is 360 times the speed scale: with scale 2, 715 plus 10 wraps to 5.
    double turn = 360 * stage.m_dSpeedScale;
    phaseAcc += step;
    if (phaseAcc >= turn) phaseAcc -= turn;
}

}  // namespace

double WaveCos(const cStageData& stage, int amplitude, int rate, double& phaseAcc, double step, double phase)
{
    double w;
    double theta = WaveAngle(stage, rate, phaseAcc, phase, w);
    double k = stage.m_dSpeedScale;
    // The derivative of amplitude times sin(theta), divided by k for the sub-step.
    double v = amplitude * w * PlayCos(theta) / k;
    AdvancePhase(stage, phaseAcc, step);
    return v;
}

double WaveSin(const cStageData& stage, int amplitude, int rate, double& phaseAcc, double step, double phase)
{
    double w;
    double theta = WaveAngle(stage, rate, phaseAcc, phase, w);
    double k = stage.m_dSpeedScale;
    // The second derivative, negative and divided by k squared.
    double a = -(amplitude * w * w * PlaySin(theta)) / (k * k);
    AdvancePhase(stage, phaseAcc, step);
    return a;
}

double SubStepsToSeconds(const cStageData& stage, double subSteps)
{
    // Sub-steps divided by the scale give frames, and frames divided by 60 give seconds: 240
    // sub-steps at scale 4 is 1 second.
    return subSteps / stage.m_dSpeedScale * 0.016666666666666666;
}

// Stop 100 gives 1.0 pixel a frame, divided by m_dSubStepsSquared.
double StopToFriction(const cStageData& stage, int stop) { return stop * 0.01 / stage.m_dSubStepsSquared; }
