// The movement commands (kinds 2 to 10): each works out this pass's step
// and hands it to the character's shared step, which turns the character
// and adds the step to its speed (or, with inertia, to its added speed).
#include <algorithm>
#include <cmath>

#include "files/game_data.h"
#include "files/stage_file.h"
#include "records/command_data.h"
#include "stage/objects/chara.h"
#include "stage/script/flow_commands.h"
#include "stage/hits/hits.h"
#include "stage/physics/move_commands.h"
#include "stage/objects/play_links.h"
#include "stage/physics/play_math.h"
#include "stage/script/running_command.h"
#include "stage/script/running_flow.h"
#include "stage/scene/stage_scene.h"
#include "stage/scene/stage_host.h"

namespace {

// sqrt(1/2) and pi/180: a diagonal step of speed 4 becomes 2.83 on each axis, so its length stays
// 4.
constexpr double ROOT_HALF = 0.7071067811865476;
constexpr double DEGREES = 0.017453292519943295;

// Direction codes after ResolveDirection; DirectionStep and AngleStep give no direction for any
// other code.
enum { DIR_LEFT = 2, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN = 7, DIR_UP_LEFT = 8, DIR_DOWN_LEFT = 9,
       DIR_UP_RIGHT = 10, DIR_DOWN_RIGHT = 11 };
// Facing codes for ApplyMoveStep: FACE_LEFT sets m_nFacing to 0, FACE_RIGHT to 1, FACE_KEEP leaves
// it.
enum { FACE_KEEP = 0, FACE_LEFT = 1, FACE_RIGHT = 2 };

// The running command's own move record wins over the one in its command data; null when neither
// has one, and CmdLinearMove then does nothing.
const cEdMove* MoveOf(const cRunningCommand& command)
{
    if (command.m_lpMove) return command.m_lpMove;
    if (command.m_lpCommandData && command.m_lpCommandData->m_pMove) return command.m_lpCommandData->m_pMove.get();
    return nullptr;
}

bool IsAlive(const cChara* chara) { return chara && !chara->m_bDead; }

// The direction held when the running flow fired.
int FlowInputDirection(const cStageWorld& world)
{
    // 0 when no flow runs, which ButtonFromChoice turns into the facing direction.
    return world.m_lpCurFlow ? world.m_lpCurFlow->m_nInputDirection : 0;
}

// The centre of the drawn rectangle in stage pixels: the picture stands on
// whole pixels, and a character placed on a cell (half a pixel right of the
// cell's edge) has its centre on the cell's centre, so a move to a point
// whole pixels away arrives in whole steps.
int DrawnCentreX(const cChara& c) { return static_cast<int>(c.m_dLeft - c.m_nDrawOffX) + (c.m_nDrawW >> 1); }
// Same as the X centre, down the page; the cast truncates and the shift halves the height, e.g.
// top 100.5, offset 0, height 32 gives 116.
int DrawnCentreY(const cChara& c) { return static_cast<int>(c.m_dTop - c.m_nDrawOffY) + (c.m_nDrawH >> 1); }

// The target's aim point: its screen centre plus the command's offset (only
// the axis a one-axis record moves on is taken; the other stays the centre).
void AimPoint(cStageWorld& world, cChara& target, const cRunningCommand& command, double& x, double& y)
{
    // The target's screen position is refreshed before its screen centre is read.
    target.UpdateScreenPos(world);
    x = target.ScreenCentreX();
    y = target.ScreenCentreY();
    target.MoveTarget(x, y, command);
}

// Each command here except CmdTurn clears both holds, some only after an early return.
void ReleaseScreenHold(cChara& chara) { chara.m_bHoldScreenX = chara.m_bHoldScreenY = 0; }

} // namespace

// Input 0 means no direction held and falls back to facing (any nonzero facing is right); 1 to 8
// index the table, e.g. 5 gives DIR_UP_LEFT; anything else gives 0, which makes no step.
int ButtonFromChoice(int inputDirection, int facing)
{
    static const int codes[] = {0, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN, DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT};
    if (inputDirection == 0) return facing ? DIR_RIGHT : DIR_LEFT;
    if (inputDirection >= 1 && inputDirection <= 8) return codes[inputDirection];
    return 0;
}

// Choices 0, 1, 4 and 5 are relative to facing (facing right, 1 gives DIR_LEFT and 4 gives
// DIR_DOWN), 12 takes the flow's input, and every other choice is taken as a direction code as it
// stands.
int cChara::ResolveDirection(const cStageWorld& world, int choice) const
{
    // Only m_nFacing 1 counts as right; every other value counts as left.
    bool right = m_nFacing == 1;
    switch (choice) {
    case 0: return right ? DIR_RIGHT : DIR_LEFT;
    case 1: return right ? DIR_LEFT : DIR_RIGHT;
    case 4: return right ? DIR_DOWN : DIR_UP;
    case 5: return right ? DIR_UP : DIR_DOWN;
    case 12: {
        int code = ButtonFromChoice(FlowInputDirection(world), m_nFacing);
        // Under gravity a diagonal input becomes plain left or right, while plain up or down is
        // kept and later gives no step.
        if (!m_bNoGravity) {
            if (code == DIR_UP_LEFT || code == DIR_DOWN_LEFT) return DIR_LEFT;
            if (code == DIR_UP_RIGHT || code == DIR_DOWN_RIGHT) return DIR_RIGHT;
        }
        return code;
    }
    default: return choice;
    }
}

// Steps start at zero so an unknown code moves nothing; up and down move only without gravity, but
// a diagonal code keeps its scaled horizontal part under gravity, e.g. speed 4 to DIR_UP_RIGHT
// gives 2.83 right and no vertical step.
void cChara::DirectionStep(const cStageWorld& world, double& stepX, double& stepY, int& facingCode, double speed,
                           int choice) const
{
    stepX = stepY = 0;
    facingCode = FACE_KEEP;
    double diagonal = speed * ROOT_HALF;
    switch (ResolveDirection(world, choice)) {
    case DIR_LEFT: stepX = -speed; facingCode = FACE_LEFT; break;
    case DIR_RIGHT: stepX = speed; facingCode = FACE_RIGHT; break;
    case DIR_UP: if (m_bNoGravity) stepY = -speed; break;
    case DIR_DOWN: if (m_bNoGravity) stepY = speed; break;
    case DIR_UP_LEFT: stepX = -diagonal; if (m_bNoGravity) stepY = -diagonal; facingCode = FACE_LEFT; break;
    case DIR_DOWN_LEFT: stepX = -diagonal; if (m_bNoGravity) stepY = diagonal; facingCode = FACE_LEFT; break;
    case DIR_UP_RIGHT: stepX = diagonal; if (m_bNoGravity) stepY = -diagonal; facingCode = FACE_RIGHT; break;
    case DIR_DOWN_RIGHT: stepX = diagonal; if (m_bNoGravity) stepY = diagonal; facingCode = FACE_RIGHT; break;
    default: break;
    }
    // A fixed-facing character gets FACE_KEEP, so even a forced ApplyMoveStep leaves its facing.
    if (m_Def.m_bFixedFacing) facingCode = FACE_KEEP;
}

// Each direction has a base angle counted clockwise on the screen from left (90 up, 180 right);
// the command's angle is added and turns further clockwise, e.g. right with 45 gives 225, a step
// of 0.71 times speed both right and down.
void cChara::AngleStep(const cStageWorld& world, double& stepX, double& stepY, int& facingCode, double speed,
                       int choice, int angle) const
{
    int base = 0;
    facingCode = FACE_KEEP;
    switch (ResolveDirection(world, choice)) {
    case DIR_LEFT: base = 0; facingCode = FACE_LEFT; break;
    case DIR_RIGHT: base = 180; facingCode = FACE_RIGHT; break;
    case DIR_UP: base = 90; break;
    case DIR_DOWN: base = 270; break;
    case DIR_UP_LEFT: base = 45; facingCode = FACE_LEFT; break;
    case DIR_DOWN_LEFT: base = 315; facingCode = FACE_LEFT; break;
    case DIR_UP_RIGHT: base = 135; facingCode = FACE_RIGHT; break;
    case DIR_DOWN_RIGHT: base = 225; facingCode = FACE_RIGHT; break;
    default: break;
    }
    if (m_Def.m_bFixedFacing) facingCode = FACE_KEEP;
    double a = (base + angle) * DEGREES;
    stepX = -PlayCos(a) * speed;
    // Under gravity only the horizontal part is kept, so a resolved angle of 90 or 270 gives
    // almost no step.
    stepY = m_bNoGravity ? -PlaySin(a) * speed : 0;
}

// The target point depends on m_cCoordKind: 0 from the home point, 1 from the drawn centre, 2 from
// the scroll bases plus 16, 3 from the scroll positions plus 16; any other kind is the centre
// itself, giving no step.
void cChara::TargetStep(const cStageWorld& world, double& stepX, double& stepY, int& facingCode, double speed,
                        int targetX, int targetY, const cEdMove& move, int& counter) const
{
    double cx = DrawnCentreX(*this), cy = DrawnCentreY(*this);
    double tx, ty;
    switch (move.m_cCoordKind) {
    case 0: tx = m_dHomeX + targetX; ty = m_dHomeY + targetY; break;
    case 1: tx = cx + targetX; ty = cy + targetY; break;
    case 2: tx = world.m_ScrollX.m_nBase + targetX + 16; ty = world.m_ScrollY.m_nBase + targetY + 16; break;
    case 3: tx = targetX + 16 + world.m_ScrollX.m_dPos; ty = targetY + 16 + world.m_ScrollY.m_dPos; break;
    default: tx = cx; ty = cy; break;
    }
    // An unused axis adds nothing to the distance; a locked axis still counts in it but gets no
    // step, e.g. dx 30, dy 40, speed 5 with Y locked gives stepX 3 and stepY 0.
    double dx = move.m_bUseX ? tx - cx : 0;
    double dy = move.m_bUseY ? ty - cy : 0;
    double distance = std::sqrt(dx * dx + dy * dy);
    stepX = stepY = 0;
    if (distance != 0) {
        if (!move.m_bLockX) stepX = dx / distance * speed;
        if (!move.m_bLockY) stepY = dy / distance * speed;
    }
    // The small margin keeps a rounding-sized horizontal step from turning the character.
    facingCode = stepX < -1e-8 ? FACE_LEFT : stepX > 1e-8 ? FACE_RIGHT : FACE_KEEP;
    if (m_Def.m_bFixedFacing) facingCode = FACE_KEEP;
    if (move.m_bArrivalCheck && speed != 0) {
        // The command lasts until the point is reached.
        double passes = distance / std::fabs(speed);
        // Whole passes left, clamped to the int range: distance 30 at speed 4 gives 7; below 1
        // with stop-on-arrival the step is dropped.
        counter = passes < 2147483647.0 ? static_cast<int>(passes) : 2147483647;
        if (counter < 1 && move.m_bStopOnArrival) {
            if (!move.m_bLockX) stepX = 0;
            if (!move.m_bLockY) stepY = 0;
            facingCode = FACE_KEEP;
        }
    }
}

// Facing changes unless the move keeps it, and on a fixed-facing character only when force is set;
// the step goes into the added speed with inertia or straight into the speed otherwise, and unless
// the move keeps its animation the character is marked as moved and switched to animation 3
// without gravity, 1 with it; always returns 0.
int cChara::ApplyMoveStep(double stepX, double stepY, int facingCode, cRunningCommand& command, const cEdMove* move,
                          int force)
{
    if (!(move && move->m_bKeepFacing) && (!m_Def.m_bFixedFacing || force)) {
        if (facingCode == FACE_LEFT) m_nFacing = 0;
        else if (facingCode == FACE_RIGHT) m_nFacing = 1;
    }
    if (move && move->m_bInertia) {
        // Inertia: the step accelerates the added speed up to the second speed.
        auto accelerate = [&](double& added, double step, int& friction) {
            // The step is spread over the passes of a second: step 6 with 1 sub-step adds 0.1 per
            // pass, so a limit of 3 is reached after 30 passes.
            double growth = step / GameData.StageData.m_nSubSteps / 60;
            // Against the current added speed the growth is scaled by m_dReversal; otherwise,
            // including when the added speed is 0, the friction flag is cleared.
            if (added * step < 0) growth *= move->m_dReversal;
            else friction = 0;
            // A negative speed limit bounds the speed as much as its size.
            const double limit = std::abs(command.m_dSpeed2);
            added = std::clamp(added + growth, -limit, limit);
        };
        accelerate(m_dAx, stepX, m_bFrictionX);
        accelerate(m_dAy, stepY, m_bFrictionY);
    } else {
        m_dVx += stepX;
        m_dVy += stepY;
    }
    if (!(move && move->m_bKeepAnime)) {
        m_bMovedByCommand = 1;
        m_Anime.Change(m_bNoGravity ? 3 : 1, 0);
    }
    return 0;
}

// The step is worked out on the first pass and kept in the command, so later passes repeat it; a
// target move's pass count is also set only then.
void CmdLinearMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    const cEdMove* move = MoveOf(*command);
    if (!move) return;
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    if (!c.m_bBegun) {
        c.m_bBegun = 1;
        if (move->m_cMode == 0) {
            if (c.m_nAngle == 0)
                chara->DirectionStep(world, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c.m_dSpeed, c.m_nMoveDir);
            else chara->AngleStep(world, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c.m_dSpeed, c.m_nMoveDir, c.m_nAngle);
        } else {
            chara->TargetStep(world, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c.m_dSpeed, c.m_nMoveX, c.m_nMoveY, *move,
                              c.m_nCounter);
        }
    } else if (move->m_bReverseOnTurn && chara->m_Def.m_bFixedFacing && chara->m_nFacing != c.m_nLastFacing) {
        // A fixed-facing character whose facing changed since the last pass has its kept step
        // reversed.
        c.m_dStepX = -c.m_dStepX;
        c.m_dStepY = -c.m_dStepY;
    }
    // Zeroing the kept step under gravity also holds for every later pass.
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    chara->ApplyMoveStep(c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c, move, 0);
    // Recorded after the step, for the reversal check on the next pass.
    c.m_nLastFacing = chara->m_nFacing;
}

// Only for characters with gravity; the step is speed times the facing sign, taken before any turn
// on this pass.
void CmdGroundTurnMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    if (chara->m_bNoGravity) return;
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    double stepX = chara->FacingSign() * c.m_dSpeed;
    int facingCode = FACE_KEEP;
    if (!chara->m_bKnockback) {
        if (chara->m_bStoppedByChara) {
            // Stopped against another character: it turns round, and steps
            // out of that character where it has moved on into it since.
            // The stop is answered: the next stop turns it again, not every
            // pass from now on.
            facingCode = chara->m_nFacing == 0 ? FACE_RIGHT : FACE_LEFT;
            // The step is reversed this pass, and StepOutOfBlockChara's amount is added to it.
            stepX = -stepX + StepOutOfBlockChara(world, *chara, chara->m_nStopperRef);
            chara->m_bStoppedByChara = 0;
        } else {
            // The cells just below the feet under the left and the right edge.
            int rows = world.m_ScrollY.m_nPitch;
            // Cells are 32 pixels; the row is 1.1 below the bottom edge, e.g. bottom 95.5 gives
            // row 3, clamped between 0 and m_nPitch - 1 (0 when m_nPitch is 0).
            int row = std::clamp(static_cast<int>((chara->m_dBottom + 1.1) / 32), 0, std::max(rows - 1, 0));
            auto solid = [&](int column) {
                cBlockData* block = BlockMapCell(world, column, row);
                // A cell outside the map counts as empty; any collision other than BLOCK_PASSABLE
                // counts as ground.
                return block && world.BlockCollision(*block, chara->m_nHitLayer) != BLOCK_PASSABLE;
            };
            bool left = solid(chara->m_nCellLeft), right = solid(chara->m_nCellRight);
            // Ground under only one edge turns the character toward that edge; the step of this
            // pass still follows the old facing.
            if (left && !right) facingCode = FACE_LEFT;
            else if (!left && right) facingCode = FACE_RIGHT;
        }
    }
    c.m_dStepX = stepX;
    c.m_dStepY = 0;
    c.m_nFacingCode = facingCode;
    // Force 1 lets a fixed-facing character turn as well.
    chara->ApplyMoveStep(stepX, 0, facingCode, c, MoveOf(c), 1);
}

void CmdCircleMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    cRunningCommand& c = *command;
    // A zero m_nMoveTime moves nothing and leaves the screen holds as they are.
    if (c.m_nMoveTime == 0) return;
    ReleaseScreenHold(*chara);
    const cEdMove* move = MoveOf(c);
    if (!c.m_bBegun) {
        c.m_bBegun = 1;
        // Both wave angles start from the start angle on the first pass.
        c.m_dAngleX = c.m_dAngleY = c.m_nStartAngle;
    }
    int sense = c.m_nMoveDir;
    // Sense 2 follows facing (left gives 0, right 1) and 3 is the opposite.
    if (sense == 2) sense = chara->m_nFacing == 0 ? 0 : 1;
    else if (sense == 3) sense = chara->m_nFacing == 0 ? 1 : 0;
    // 0 turns clockwise, 1 counter-clockwise (on the screen, y down).
    double phase = sense == 1 ? 90 : 270;
    // Speed enters both w, times the sub-step count, and the size of the step; Y moves only
    // without gravity and when not locked.
    double w = GameData.StageData.m_nSubSteps * c.m_dSpeed;
    bool lockX = move && move->m_bLockX, lockY = move && move->m_bLockY;
    c.m_dStepX = lockX ? 0 : -WaveCos(c.m_nMoveTime, 1, c.m_dAngleX, w, 0) * c.m_dSpeed;
    c.m_dStepY = (chara->m_bNoGravity && !lockY) ? -WaveCos(c.m_nMoveTime, 1, c.m_dAngleY, w, phase) * c.m_dSpeed : 0;
    // FACE_KEEP: this move never turns the character.
    chara->ApplyMoveStep(c.m_dStepX, c.m_dStepY, FACE_KEEP, c, move, 0);
}

void CmdChargeMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    cChara* target = chara->m_lpTarget;
    // Without a live target the kept step is cleared and nothing is applied this pass.
    if (!IsAlive(target)) {
        c.m_dStepX = c.m_dStepY = 0;
        return;
    }
    const cEdMove* move = MoveOf(c);
    // Aiming happens once, on the first pass; the step then stays fixed.
    if (!c.m_bBegun) {
        c.m_bBegun = 1;
        chara->UpdateScreenPos(world);
        double x, y;
        AimPoint(world, *target, c, x, y);
        bool lockX = move && move->m_bLockX, lockY = move && move->m_bLockY;
        // Under gravity only X is aimed and, with X locked, nothing; without gravity a locked axis
        // leaves the other to be aimed alone.
        if (!chara->m_bNoGravity) {
            if (!lockX) chara->AimAtX(world, c, chara, x, 0, 0);
        } else if (lockY) {
            chara->AimAtX(world, c, chara, x, 0, 0);
        } else if (lockX) {
            chara->AimAtY(world, c, chara, y, 0, 0);
        } else {
            chara->AimAt(world, c, chara, x, y, 0, 0);
        }
        if (c.m_nAngle != 0) {
            // The aimed direction turned by the command's angle, at the
            // command's speed. The angle counts anticlockwise on the screen
            // from the way straight away from the target: 180 charges at it,
            // 90 goes a quarter turn clockwise from the way to it and 270 a
            // quarter anticlockwise, and a small angle runs off nearly the
            // way it came.
            double a = (PlayAtan2(c.m_dStepX, c.m_dStepY) / DEGREES + 90 + c.m_nAngle) * DEGREES;
            // The turned step always has the command's speed as its length, whatever the size of
            // the aimed step.
            c.m_dStepX = c.m_dSpeed * PlayCos(a);
            c.m_dStepY = chara->m_bNoGravity ? -c.m_dSpeed * PlaySin(a) : 0;
        }
    }
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    chara->ApplyMoveStep(c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c, move, 0);
}

void CmdHomingMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    cChara* target = chara->m_lpTarget;
    // A dead or missing target clears the step, and the pass count does not advance.
    if (!IsAlive(target)) {
        c.m_dStepX = c.m_dStepY = 0;
        return;
    }
    const cEdMove* move = MoveOf(c);
    auto aimAt = [&](double x, double y) {
        chara->UpdateScreenPos(world);
        if (chara->m_bNoGravity) chara->AimAt(world, c, chara, x, y, 0, 0);
        else chara->AimAtX(world, c, chara, x, 0, 0);
    };
    double x, y;
    // A period of 0 or less aims straight at the target's current point every pass.
    if (c.m_nMoveTime <= 0) {
        AimPoint(world, *target, c, x, y);
        aimAt(x, y);
    } else if (c.m_nPass == 0) {
        AimPoint(world, *target, c, x, y);
        aimAt(x, y);
        c.m_HomingQueue.clear();
        c.m_HomingQueue.push_back({x, y});
    } else if (c.m_nPass % c.m_nMoveTime == 0) {
        // Follows with a delay: the point where the target was a period ago.
        if (!c.m_HomingQueue.empty()) aimAt(c.m_HomingQueue.front().first, c.m_HomingQueue.front().second);
        AimPoint(world, *target, c, x, y);
        c.m_HomingQueue.push_back({x, y});
        // The queue keeps one point, so with a period of 30 pass 30 aims at the point recorded on
        // pass 0 and pass 60 at the one from pass 30; on the passes between, the kept step is
        // applied again.
        if (c.m_HomingQueue.size() > 1) c.m_HomingQueue.pop_front();
    }
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    // Counted before the step is applied, so the first call is pass 0.
    ++c.m_nPass;
    chara->ApplyMoveStep(c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c, move, 0);
}

void CmdAvoidOffscreenMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    int code = chara->ResolveDirection(world, c.m_nMoveDir);
    // Each flag holds for the matching diagonals too.
    bool left = code == DIR_LEFT || code == DIR_UP_LEFT || code == DIR_DOWN_LEFT;
    bool right = code == DIR_RIGHT || code == DIR_UP_RIGHT || code == DIR_DOWN_RIGHT;
    bool up = code == DIR_UP || code == DIR_UP_LEFT || code == DIR_UP_RIGHT;
    bool down = code == DIR_DOWN || code == DIR_DOWN_LEFT || code == DIR_DOWN_RIGHT;
    chara->UpdateScreenPos(world);
    double speed = c.m_dSpeed;
    // One axis: low and high are the screen edges of the character, far the
    // view size less 32.
    auto avoid = [speed](const cScrollAxis& axis, bool towardLow, bool towardHigh, int low, int high, int far) {
        double a = axis.m_dAutoSpeed;
        double step = 0;
        // With auto scroll a, the step rides on it as a - speed or a + speed and the thresholds
        // widen by e = |a + 1|, e.g. a = 2 gives e = 3, so heading left triggers once the left
        // edge is past far - 3; both also depend on the scroll position against 0 and m_nUpper -
        // m_nViewSize.
        if (a != 0 && !axis.m_bAtEdge) {
            double e = std::fabs(a + 1);
            double room = axis.m_nUpper - axis.m_nViewSize;
            if (towardLow && low > far - e && axis.m_dPos > 0 && axis.m_dPos + a <= room) step = a - speed;
            if (towardHigh && high < e + 32 && axis.m_dPos + a > 0 && axis.m_dPos < room) step = a + speed;
        } else {
            // Heading left with the left edge past far steps left at speed; heading right with the
            // right edge under 32 steps right.
            if (towardLow && low > far) step = -speed;
            if (towardHigh && high < 32) step = speed;
        }
        return step;
    };
    c.m_dStepX = avoid(world.m_ScrollX, left, right, chara->m_nScreenLeft, chara->m_nScreenRight, 608);
    c.m_dStepY = avoid(world.m_ScrollY, up, down, chara->m_nScreenTop, chara->m_nScreenBottom, 448);
    // Vertical avoidance applies only without gravity.
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    ++c.m_nPass;
    chara->ApplyMoveStep(c.m_dStepX, c.m_dStepY, FACE_KEEP, c, MoveOf(c), 0);
}

void CmdCancelMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    // Speed, added speed and knockback are all cleared, and m_bMoveCancelled is set.
    chara->m_dVx = chara->m_dVy = 0;
    chara->m_dAx = chara->m_dAy = 0;
    chara->m_dKnockX = chara->m_dKnockY = 0;
    ReleaseScreenHold(*chara);
    chara->m_bMoveCancelled = 1;
}

void CmdTurn(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    // Only fixed-facing characters turn; others return without counting a pass.
    if (!chara->m_Def.m_bFixedFacing) return;
    cRunningCommand& c = *command;
    if (c.m_nPass == 0) {
        if (c.m_lpCommandData && c.m_lpCommandData->m_sSound) StageHost().PlayUserSE(c.m_lpCommandData->m_sSound);
        // Missing command data or parameters choose 0.
        int choice = c.m_lpCommandData && !c.m_lpCommandData->m_Params.empty() ? c.m_lpCommandData->m_Params[0] : 0;
        switch (choice) {
        case 0: chara->m_nFacing = 0; break;
        case 1: chara->m_nFacing = 1; break;
        case 2:
        case 3: {
            cChara* target = chara->m_lpTarget;
            // With no target the call returns before the pass is counted, so the choice is tried
            // again on the next pass.
            if (!target) return;
            // Centres of the hit boxes; equal centres count as not toward, so choice 2 then faces
            // left.
            double own = chara->m_dLeft + chara->m_nHitW / 2.0, other = target->m_dLeft + target->m_nHitW / 2.0;
            int toward = other > own ? 1 : 0;
            chara->m_nFacing = choice == 2 ? toward : 1 - toward;
            break;
        }
        // A nonzero m_nLastSideHit gives facing 1 with choice 4 and 0 with choice 5.
        case 4: chara->m_nFacing = chara->m_nLastSideHit ? 1 : 0; break;
        case 5: chara->m_nFacing = chara->m_nLastSideHit ? 0 : 1; break;
        default: break;
        }
    }
    // Every sixth frame while the command lasts.
    c.m_nPass = (c.m_nPass + 1) % std::max(6 * GameData.StageData.m_nSubSteps, 1);
}

// The jump itself is done by Jump with the running command; the pass count rises on every call.
void CmdJump(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    chara->Jump(world, command);
    ++command->m_nPass;
}
