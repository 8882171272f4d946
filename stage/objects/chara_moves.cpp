// The character's shared movement step and the steps the movement commands
// work out for it: a direction choice resolved against the facing and the
// held input, a step along a direction, at an angle or towards a point.
#include <algorithm>
#include <cmath>

#include "files/game_data.h"
#include "base/angles.h"
#include "files/stage_file.h"
#include "records/command_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_moves.h"
#include "stage/objects/play_math.h"
#include "stage/objects/running_command.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/stage_world.h"

namespace {

// The sine and cosine of 45 degrees: a diagonal step of speed s moves s times this on each axis,
// so its length stays s (speed 4 gives about 2.83 per axis).
constexpr double ROOT_HALF = 0.7071067811865476;

// The direction held when the running flow fired.
int FlowInputDirection(const cStageWorld& world)
{
    // With no running flow this is 0, which ButtonFromChoice reads as nothing held and answers
    // with the facing.
    return world.m_lpCurFlow ? world.m_lpCurFlow->m_nInputDirection : 0;
}

// The centre of the drawn rectangle in stage pixels: the picture stands on
// whole pixels, and a character placed on a cell (half a pixel right of the
// cell's edge) has its centre on the cell's centre, so a move to a point
// whole pixels away arrives in whole steps.
int DrawnCentreX(const cChara& c) { return static_cast<int>(c.m_dLeft - c.m_nDrawOffX) + (c.m_nDrawW >> 1); }
// Like the X centre: top 64.5, offset 0, height 32 gives int(64.5) + 16 = 80; an odd height rounds
// its half down.
int DrawnCentreY(const cChara& c) { return static_cast<int>(c.m_dTop - c.m_nDrawOffY) + (c.m_nDrawH >> 1); }

}  // namespace

// Held input 1..8 becomes a direction code through the table; 0 (nothing held) gives the facing
// passed in as stored (non-zero is right); any other value gives 0, no direction.
int ButtonFromChoice(int inputDirection, int facing)
{
    static const int codes[] = {0,           DIR_LEFT,      DIR_RIGHT,    DIR_UP,        DIR_DOWN,
                                DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT};
    if (inputDirection == 0) return facing ? DIR_RIGHT : DIR_LEFT;
    if (inputDirection >= 1 && inputDirection <= 8) return codes[inputDirection];
    return 0;
}

// Choices 0, 1, 4 and 5 are relative to the facing (0 forward, 1 back, 4 down when facing right,
// up when facing left, 5 the reverse); 12 takes the held input; any other choice is already a
// direction code and passes through unchanged.
int cChara::ResolveDirection(const cStageWorld& world, int choice) const
{
    bool right = m_nFacing == Facing::Right;
    switch (choice) {
    case 0: return right ? DIR_RIGHT : DIR_LEFT;
    case 1: return right ? DIR_LEFT : DIR_RIGHT;
    case 4: return right ? DIR_DOWN : DIR_UP;
    case 5: return right ? DIR_UP : DIR_DOWN;
    case 12: {
        int code = ButtonFromChoice(FlowInputDirection(world), StoredFacing(m_nFacing));
        // A character under gravity keeps only the horizontal part of a diagonal input, so up-left
        // moves left alone; plain up or down passes on and yields no step in DirectionStep.
        if (!m_bNoGravity) {
            if (code == DIR_UP_LEFT || code == DIR_DOWN_LEFT) return DIR_LEFT;
            if (code == DIR_UP_RIGHT || code == DIR_DOWN_RIGHT) return DIR_RIGHT;
        }
        return code;
    }
    default: return choice;
    }
}

void cChara::DirectionStep(const cStageWorld& world, double& stepX, double& stepY, int& facingCode, double speed,
                           int choice) const
{
    // Cleared first, so a code outside the eight directions (0 included) leaves no step and keeps
    // the facing.
    stepX = stepY = 0;
    facingCode = FACE_KEEP;
    double diagonal = speed * ROOT_HALF;
    switch (ResolveDirection(world, choice)) {
    case DIR_LEFT:
        stepX = -speed;
        facingCode = FACE_LEFT;
        break;
    case DIR_RIGHT:
        stepX = speed;
        facingCode = FACE_RIGHT;
        break;
    case DIR_UP:
        // Only a character without gravity moves vertically; under gravity up and down give no
        // step at all.
        if (m_bNoGravity) stepY = -speed;
        break;
    case DIR_DOWN:
        if (m_bNoGravity) stepY = speed;
        break;
    case DIR_UP_LEFT:
        stepX = -diagonal;
        if (m_bNoGravity) stepY = -diagonal;
        facingCode = FACE_LEFT;
        break;
    case DIR_DOWN_LEFT:
        stepX = -diagonal;
        if (m_bNoGravity) stepY = diagonal;
        facingCode = FACE_LEFT;
        break;
    case DIR_UP_RIGHT:
        stepX = diagonal;
        if (m_bNoGravity) stepY = -diagonal;
        facingCode = FACE_RIGHT;
        break;
    case DIR_DOWN_RIGHT:
        stepX = diagonal;
        if (m_bNoGravity) stepY = diagonal;
        facingCode = FACE_RIGHT;
        break;
    default: break;
    }
    // A fixed facing cancels whatever facing the step implied, after the step is set.
    if (m_Def.m_bFixedFacing) facingCode = FACE_KEEP;
}

void cChara::AngleStep(const cStageWorld& world, double& stepX, double& stepY, int& facingCode, double speed,
                       int choice, int angle) const
{
    int base = 0;
    facingCode = FACE_KEEP;
    switch (ResolveDirection(world, choice)) {
    case DIR_LEFT:
        base = 0;
        facingCode = FACE_LEFT;
        break;
    case DIR_RIGHT:
        base = 180;
        facingCode = FACE_RIGHT;
        break;
    case DIR_UP: base = 90; break;
    case DIR_DOWN: base = 270; break;
    case DIR_UP_LEFT:
        base = 45;
        facingCode = FACE_LEFT;
        break;
    case DIR_DOWN_LEFT:
        base = 315;
        facingCode = FACE_LEFT;
        break;
    case DIR_UP_RIGHT:
        base = 135;
        facingCode = FACE_RIGHT;
        break;
    case DIR_DOWN_RIGHT:
        base = 225;
        facingCode = FACE_RIGHT;
        break;
    default: break;
    }
    if (m_Def.m_bFixedFacing) facingCode = FACE_KEEP;
    // The angle in degrees is added to the resolved direction's base, so the facing follows the
    // resolved direction, not the turned step; under gravity only the horizontal part survives.
    double a = (base + angle) * RADIANS_PER_DEGREE;
    stepX = -PlayCos(a) * speed;
    stepY = m_bNoGravity ? -PlaySin(a) * speed : 0;
}

void cChara::TargetStep(const cStageWorld& world, double& stepX, double& stepY, int& facingCode, double speed,
                        int targetX, int targetY, const cEdMove& move, int& counter) const
{
    double cx = DrawnCentreX(*this), cy = DrawnCentreY(*this);
    double tx, ty;
    // Kinds: 0 relative to home, 1 relative to the current centre, 2 to the scroll axes' base and
    // 3 to their current position, both plus 16; any other kind targets the centre itself, so
    // there is no step.
    switch (move.m_cCoordKind) {
    case 0:
        tx = m_dHomeX + targetX;
        ty = m_dHomeY + targetY;
        break;
    case 1:
        tx = cx + targetX;
        ty = cy + targetY;
        break;
    case 2:
        tx = world.m_ScrollX.m_nBase + targetX + 16;
        ty = world.m_ScrollY.m_nBase + targetY + 16;
        break;
    case 3:
        tx = targetX + 16 + world.m_ScrollX.m_dPos;
        ty = targetY + 16 + world.m_ScrollY.m_dPos;
        break;
    default:
        tx = cx;
        ty = cy;
        break;
    }
    // An unused axis counts as no distance, so the whole speed goes to the other: dx 30, dy 40,
    // speed 5 gives distance 50 and a step of (3, 4).
    double dx = move.m_bUseX ? tx - cx : 0;
    double dy = move.m_bUseY ? ty - cy : 0;
    double distance = std::sqrt(dx * dx + dy * dy);
    stepX = stepY = 0;
    if (distance != 0) {
        // A locked axis gets no step, yet its distance still shares the speed, so the free axis
        // moves slower than speed.
        if (!move.m_bLockX) stepX = dx / distance * speed;
        if (!move.m_bLockY) stepY = dy / distance * speed;
    }
    facingCode = stepX < -1e-8 ? FACE_LEFT : stepX > 1e-8 ? FACE_RIGHT : FACE_KEEP;
    if (m_Def.m_bFixedFacing) facingCode = FACE_KEEP;
    if (move.m_bArrivalCheck && speed != 0) {
        // The command lasts until the point is reached.
        double passes = distance / std::fabs(speed);
        // The counter is the whole steps left at this speed, capped at the int maximum: distance
        // 50 at speed 5 gives 10; under 1 with stop-on-arrival the free axes halt instead of
        // overshooting.
        counter = passes < 2147483647.0 ? static_cast<int>(passes) : 2147483647;
        if (counter < 1 && move.m_bStopOnArrival) {
            if (!move.m_bLockX) stepX = 0;
            if (!move.m_bLockY) stepY = 0;
            facingCode = FACE_KEEP;
        }
    }
}

int cChara::ApplyMoveStep(const cStageData& stage, double stepX, double stepY, int facingCode, cRunningCommand& command,
                          const cEdMove* move, int force)
{
    // The facing changes unless the move keeps it; a fixed facing gives way only to force.
    if (!(move && move->m_bKeepFacing) && (!m_Def.m_bFixedFacing || force)) {
        if (facingCode == FACE_LEFT)
            m_nFacing = Facing::Left;
        else if (facingCode == FACE_RIGHT)
            m_nFacing = Facing::Right;
    }
    if (move && move->m_bInertia) {
        // Inertia: the step accelerates the added speed up to the second speed.
        auto accelerate = [&](double& added, double step, int& friction) {
            // Growth is the step spread over a second of sub-steps: step 3 with 2 sub-steps adds
            // 0.025; against the current added speed it is scaled by the reversal factor,
            // otherwise that axis's friction flag is cleared.
            double growth = step / stage.m_nSubSteps / 60;
            if (added * step < 0)
                growth *= move->m_dReversal;
            else
                friction = 0;
            // A negative speed limit bounds the speed as much as its size.
            const double limit = std::abs(command.m_dSpeed2);
            // The added speed stays within plus or minus the second speed; a second speed of 0
            // holds it at 0.
            added = std::clamp(added + growth, -limit, limit);
        };
        accelerate(m_dAx, stepX, m_bFrictionX);
        accelerate(m_dAy, stepY, m_bFrictionY);
    } else {
        // Without inertia the step adds straight to the velocity.
        m_dVx += stepX;
        m_dVy += stepY;
    }
    if (!(move && move->m_bKeepAnime)) {
        m_bMovedByCommand = 1;
        // Sequence 3 for a character without gravity, 1 otherwise, unless the move keeps the
        // animation.
        m_Anime.Change(m_bNoGravity ? 3 : 1, 0);
    }
    // The result is 0 on every path.
    return 0;
}
