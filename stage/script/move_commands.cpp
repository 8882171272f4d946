// The movement commands (kinds 2 to 10): each works out this pass's step
// and hands it to the character's shared step, which turns the character
// and adds the step to its speed (or, with inertia, to its added speed).
#include <algorithm>
#include <cmath>

#include "files/game_data.h"
#include "base/angles.h"
#include "files/stage_file.h"
#include "records/command_data.h"
#include "stage/hits/hits.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_moves.h"
#include "stage/objects/play_links.h"
#include "stage/objects/play_math.h"
#include "stage/objects/running_command.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"
#include "stage/script/flow_commands.h"

namespace {

const cEdMove* MoveOf(const cRunningCommand& command)
{
    if (command.m_lpMove) return command.m_lpMove;
    if (command.m_lpCommandData && command.m_lpCommandData->m_pMove) return command.m_lpCommandData->m_pMove.get();
    return nullptr;
}

bool IsAlive(const cChara* chara) { return chara && !chara->m_bDead; }

// The target's aim point: its screen centre plus the command's offset (only
// the axis a one-axis record moves on is taken; the other stays the centre).
void AimPoint(cStageWorld& world, cChara& target, const cRunningCommand& command, double& x, double& y)
{
    target.UpdateScreenPos(world);
    x = target.ScreenCentreX();
    y = target.ScreenCentreY();
    target.MoveTarget(x, y, command);
}

// Every movement, whatever it then does, first lets go of a screen position
// held by a warp to the screen.
void ReleaseScreenHold(cChara& chara) { chara.m_bHoldScreenX = chara.m_bHoldScreenY = 0; }

}  // namespace

void CmdLinearMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    const cEdMove* move = MoveOf(*command);
    if (!move) return;
    cRunningCommand& c = *command;
    if (!c.m_bBegun) {
        c.m_bBegun = 1;
        if (move->m_cMode == 0) {
            if (c.m_nAngle == 0)
                chara->DirectionStep(world, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c.m_dSpeed, c.m_nMoveDir);
            else
                chara->AngleStep(world, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c.m_dSpeed, c.m_nMoveDir, c.m_nAngle);
        } else {
            chara->TargetStep(world, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c.m_dSpeed, c.m_nMoveX, c.m_nMoveY, *move,
                              c.m_nCounter);
        }
    } else if (move->m_bReverseOnTurn && chara->m_Def.m_bFixedFacing && chara->m_nFacing != c.m_nLastFacing) {
        c.m_dStepX = -c.m_dStepX;
        c.m_dStepY = -c.m_dStepY;
    }
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    chara->ApplyMoveStep(world.Data().StageData, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c, move, 0);
    c.m_nLastFacing = chara->m_nFacing;
}

void CmdGroundTurnMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    if (chara->m_bNoGravity) return;
    cRunningCommand& c = *command;
    double stepX = chara->FacingSign() * c.m_dSpeed;
    int facingCode = FACE_KEEP;
    if (!chara->m_bKnockback) {
        if (chara->m_bStoppedByChara) {
            // Stopped against another character: it turns round, and steps
            // out of that character where it has moved on into it since.
            // The stop is answered: the next stop turns it again, not every
            // pass from now on.
            facingCode = chara->m_nFacing == Facing::Left ? FACE_RIGHT : FACE_LEFT;
            stepX = -stepX + StepOutOfBlockChara(world, *chara, chara->m_nStopperRef);
            chara->m_bStoppedByChara = 0;
        } else {
            // The cells just below the feet under the left and the right edge.
            int rows = world.m_ScrollY.m_nPitch;
            int row = std::clamp(static_cast<int>((chara->m_dBottom + 1.1) / 32), 0, std::max(rows - 1, 0));
            auto solid = [&](int column) {
                cBlockData* block = BlockMapCell(world, column, row);
                return block && world.BlockCollision(*block, chara->m_nHitLayer) != BLOCK_PASSABLE;
            };
            bool left = solid(chara->m_nCellLeft), right = solid(chara->m_nCellRight);
            if (left && !right)
                facingCode = FACE_LEFT;
            else if (!left && right)
                facingCode = FACE_RIGHT;
        }
    }
    c.m_dStepX = stepX;
    c.m_dStepY = 0;
    c.m_nFacingCode = facingCode;
    chara->ApplyMoveStep(world.Data().StageData, stepX, 0, facingCode, c, MoveOf(c), 1);
}

void CmdCircleMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    if (c.m_nMoveTime == 0) return;
    const cEdMove* move = MoveOf(c);
    if (!c.m_bBegun) {
        c.m_bBegun = 1;
        c.m_dAngleX = c.m_dAngleY = c.m_nStartAngle;
    }
    int sense = c.m_nMoveDir;
    if (sense == 2)
        sense = chara->m_nFacing == Facing::Left ? 0 : 1;
    else if (sense == 3)
        sense = chara->m_nFacing == Facing::Left ? 1 : 0;
    // 0 turns clockwise, 1 counter-clockwise (on the screen, y down).
    double phase = sense == 1 ? 90 : 270;
    double w = world.Data().StageData.m_nSubSteps * c.m_dSpeed;
    bool lockX = move && move->m_bLockX, lockY = move && move->m_bLockY;
    c.m_dStepX = lockX ? 0 : -WaveCos(world.Data().StageData, c.m_nMoveTime, 1, c.m_dAngleX, w, 0) * c.m_dSpeed;
    c.m_dStepY = (chara->m_bNoGravity && !lockY)
                     ? -WaveCos(world.Data().StageData, c.m_nMoveTime, 1, c.m_dAngleY, w, phase) * c.m_dSpeed
                     : 0;
    chara->ApplyMoveStep(world.Data().StageData, c.m_dStepX, c.m_dStepY, FACE_KEEP, c, move, 0);
}

void CmdChargeMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    cChara* target = chara->m_lpTarget;
    if (!IsAlive(target)) {
        c.m_dStepX = c.m_dStepY = 0;
        return;
    }
    const cEdMove* move = MoveOf(c);
    if (!c.m_bBegun) {
        c.m_bBegun = 1;
        chara->UpdateScreenPos(world);
        double x, y;
        AimPoint(world, *target, c, x, y);
        bool lockX = move && move->m_bLockX, lockY = move && move->m_bLockY;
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
            double a = (PlayAtan2(c.m_dStepX, c.m_dStepY) / RADIANS_PER_DEGREE + 90 + c.m_nAngle) * RADIANS_PER_DEGREE;
            c.m_dStepX = c.m_dSpeed * PlayCos(a);
            c.m_dStepY = chara->m_bNoGravity ? -c.m_dSpeed * PlaySin(a) : 0;
        }
    }
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    chara->ApplyMoveStep(world.Data().StageData, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c, move, 0);
}

void CmdHomingMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    cChara* target = chara->m_lpTarget;
    if (!IsAlive(target)) {
        c.m_dStepX = c.m_dStepY = 0;
        return;
    }
    const cEdMove* move = MoveOf(c);
    auto aimAt = [&](double x, double y) {
        chara->UpdateScreenPos(world);
        if (chara->m_bNoGravity)
            chara->AimAt(world, c, chara, x, y, 0, 0);
        else
            chara->AimAtX(world, c, chara, x, 0, 0);
    };
    double x, y;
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
        if (c.m_HomingQueue.size() > 1) c.m_HomingQueue.pop_front();
    }
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    ++c.m_nPass;
    chara->ApplyMoveStep(world.Data().StageData, c.m_dStepX, c.m_dStepY, c.m_nFacingCode, c, move, 0);
}

void CmdAvoidOffscreenMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    cRunningCommand& c = *command;
    int code = chara->ResolveDirection(world, c.m_nMoveDir);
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
        if (a != 0 && !axis.m_bAtEdge) {
            double e = std::fabs(a + 1);
            double room = axis.m_nUpper - axis.m_nViewSize;
            if (towardLow && low > far - e && axis.m_dPos > 0 && axis.m_dPos + a <= room) step = a - speed;
            if (towardHigh && high < e + 32 && axis.m_dPos + a > 0 && axis.m_dPos < room) step = a + speed;
        } else {
            if (towardLow && low > far) step = -speed;
            if (towardHigh && high < 32) step = speed;
        }
        return step;
    };
    c.m_dStepX = avoid(world.m_ScrollX, left, right, chara->m_nScreenLeft, chara->m_nScreenRight, 608);
    c.m_dStepY = avoid(world.m_ScrollY, up, down, chara->m_nScreenTop, chara->m_nScreenBottom, 448);
    if (!chara->m_bNoGravity) c.m_dStepY = 0;
    ++c.m_nPass;
    chara->ApplyMoveStep(world.Data().StageData, c.m_dStepX, c.m_dStepY, FACE_KEEP, c, MoveOf(c), 0);
}

void CmdCancelMove(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    chara->m_dVx = chara->m_dVy = 0;
    chara->m_dAx = chara->m_dAy = 0;
    chara->m_dKnockX = chara->m_dKnockY = 0;
    ReleaseScreenHold(*chara);
    chara->m_bMoveCancelled = 1;
}

void CmdTurn(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    if (!chara->m_Def.m_bFixedFacing) return;
    cRunningCommand& c = *command;
    if (c.m_nPass == 0) {
        if (c.m_lpCommandData && c.m_lpCommandData->m_sSound) world.Host().PlayUserSE(c.m_lpCommandData->m_sSound);
        const int choice = cFlowCommand<FLOWCMD_TURN>(c.m_lpCommandData).Param(TURNPARAM_CHOICE);
        switch (choice) {
        case 0: chara->m_nFacing = Facing::Left; break;
        case 1: chara->m_nFacing = Facing::Right; break;
        case 2:
        case 3: {
            cChara* target = chara->m_lpTarget;
            if (!target) return;
            double own = chara->m_dLeft + chara->m_nHitW / 2.0, other = target->m_dLeft + target->m_nHitW / 2.0;
            Facing toward = other > own ? Facing::Right : Facing::Left;
            chara->m_nFacing = choice == 2 ? toward : Opposite(toward);
            break;
        }
        case 4: chara->m_nFacing = chara->m_nLastSideHit ? Facing::Right : Facing::Left; break;
        case 5: chara->m_nFacing = chara->m_nLastSideHit ? Facing::Left : Facing::Right; break;
        default: break;
        }
    }
    // Every sixth frame while the command lasts.
    c.m_nPass = (c.m_nPass + 1) % std::max(6 * world.Data().StageData.m_nSubSteps, 1);
}

void CmdJump(cStageWorld& world, cChara* chara, cRunningCommand* command)
{
    ReleaseScreenHold(*chara);
    chara->Jump(world, command);
    ++command->m_nPass;
}
