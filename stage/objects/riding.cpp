#include "stage/objects/riding.h"

#include "records/flow_labels.h"
#include "stage/objects/npc.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"

namespace {

constexpr int FEET_STRIP = 5;

}  // namespace

bool IsPlayerSide(const cChara& chara) { return chara.m_nSide == SIDE_PLAYER; }

void FireRiddenTriggers(cStageWorld& world, cNpc& carrier, const cChara& rider)
{
    if (IsPlayerSide(rider)) carrier.FireTrigger(world, TRIGGER_RIDDEN_BY_HERO);
    carrier.FireTrigger(world, TRIGGER_RIDDEN_BY_CHARA);
}

void LandOnBlockChara(cStageWorld& world, cChara& rider, cNpc& carrier, double top)
{
    rider.m_dAy = 0;
    if (!rider.m_bRiding) {
        rider.m_bRiding = 1;
        FireRiddenTriggers(world, carrier, rider);
    }
    rider.m_dTop = top;
    rider.ClampY(world);
    rider.m_dVy = 0;
    rider.m_nNoGroundSteps = 0;
    rider.m_bJumping = rider.m_bJumpLocked = rider.m_bInAir = rider.m_bKnockback = 0;
    if (!IsPlayerSide(rider))
        rider.m_bJumpCut = 0;
    else if (auto* player = dynamic_cast<cPlayer*>(&rider))
        player->m_bNoJumpBlock = 0;
    RememberRide(rider, carrier);
}

void RememberRide(cChara& rider, const cNpc& carrier)
{
    rider.m_nRideRef = carrier.m_nRef;
    rider.m_RideRect[0] = carrier.m_dLeft;
    rider.m_RideRect[1] = carrier.m_dTop;
    rider.m_RideRect[2] = carrier.m_dRight;
    rider.m_RideRect[3] = carrier.m_dBottom;
}

HITRECT FeetStrip(const cChara& chara)
{
    return {chara.m_dLeft, chara.m_dBottom, chara.m_dRight, chara.m_dBottom + FEET_STRIP};
}

bool IsOnRiddenBlockChara(const cChara& chara)
{
    const HITRECT strip = FeetStrip(chara);
    const double* r = chara.m_RideRect;
    return r[0] <= strip.right && r[2] >= strip.left && r[1] <= strip.bottom && r[3] >= strip.top;
}

void CarryRider(cStageWorld& world, cChara& rider)
{
    if (!rider.m_bRiding || rider.m_bNoGravity) return;
    for (cNpc& carrier : world.m_CharaList) {
        if (carrier.m_nRef != rider.m_nRideRef) continue;
        rider.m_dVx += carrier.m_dLeft - rider.m_RideRect[0];
        if (carrier.m_bNoGravity || carrier.m_bInAir) rider.m_dVy = carrier.m_dTop - rider.m_RideRect[1];
        FireRiddenTriggers(world, carrier, rider);
        return;
    }
}
