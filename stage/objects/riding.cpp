/*
 * Lets a character ride a block character. Landing on one starts the ride, each check keeps it
 * while a carrier stays under the rider's feet, and the carrier's movement since it was last
 * remembered is added to the rider's speed. The state lives in the rider's m_Ride: the carrier's
 * ref and its rectangle as last seen. CarryRider measures movement from that rectangle, which
 * LandOnBlockChara and KeepOrEndRide refresh through Remember.
 */
#include "stage/objects/riding.h"

#include "records/flow_labels.h"
#include "stage/objects/npc.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"

namespace {

// The band, in pixels, below the rider's bottom edge that is searched for a carrier.
constexpr int FEET_STRIP = 5;

// The ride ends under the rider: it stops falling unless knocked, and is
// stopped by a character.
void FallOffRide(cChara& rider)
{
    EndRide(rider);
    // A vertical knockback keeps its speed; otherwise the fall stops.
    if (rider.m_dKnockY == 0) rider.m_dVy = 0;
    rider.m_bStoppedByChara = 1;
    rider.m_nStopperRef = NO_STOPPER;
}

// The world's first block character that may carry the character overlapping
// the strip under its feet.
const cNpc* CarrierUnderFeet(const cStageWorld& world, const cChara& chara)
{
    const HITRECT strip = FeetStrip(chara);
    for (const cNpc& x : world.m_CharaList)
        if (CanCarry(x, chara) && x.OverlapsRect(strip.left, strip.top, strip.right, strip.bottom)) return &x;
    return nullptr;
}

}  // namespace

void cRide::Remember(const cNpc& carrier)
{
    m_nCarrierRef = carrier.m_nRef;
    // CarryRider measures the carrier's movement against this copy.
    m_CarrierRect = {carrier.m_dLeft, carrier.m_dTop, carrier.m_dRight, carrier.m_dBottom};
}

bool CanCarry(const cNpc& carrier, const cChara& chara)
{
    // The ref test keeps a character from carrying itself.
    return carrier.m_Def.m_bFullCellBoxes && !carrier.m_bDead && carrier.m_bActive && carrier.m_nRef != chara.m_nRef;
}

bool IsPlayerSide(const cChara& chara) { return chara.m_nSide == Side::Player; }

void FireRiddenTriggers(cStageWorld& world, cNpc& carrier, const cChara& rider)
{
    // A player-side rider fires both triggers; any other rider fires only the character trigger.
    if (IsPlayerSide(rider)) carrier.FireTrigger(world, TRIGGER_RIDDEN_BY_HERO);
    carrier.FireTrigger(world, TRIGGER_RIDDEN_BY_CHARA);
}

bool LandOnBlockChara(cStageWorld& world, cChara& rider, cNpc& carrier, double top)
{
    // A carrier moving down while the rider hits a block gives no landing, and the ride ends.
    if (carrier.m_dVy > 0 && rider.HitsBlock(world)) {
        EndRide(rider);
        return false;
    }
    rider.m_dAy = 0;
    // Here the triggers fire only when a ride starts; CarryRider fires them on each carried step.
    if (!rider.m_Ride.IsOn()) {
        rider.m_Ride.m_bRiding = 1;
        FireRiddenTriggers(world, carrier, rider);
    }
    rider.m_dTop = top;
    rider.ClampY(world);
    rider.m_dVy = 0;
    rider.m_nNoGroundSteps = 0;
    rider.m_bJumping = rider.m_bJumpLocked = rider.m_bInAir = rider.m_bKnockback = 0;
    // Non-player riders get the jump cut cleared. A player-side rider that is a cPlayer gets its
    // jump block cleared.
    if (!IsPlayerSide(rider))
        rider.m_bJumpCut = 0;
    else if (auto* player = dynamic_cast<cPlayer*>(&rider))
        player->m_bNoJumpBlock = 0;
    rider.m_Ride.Remember(carrier);
    return true;
}

void KeepOrEndRide(cStageWorld& world, cChara& rider)
{
    if (!rider.m_Ride.IsOn()) return;
    // Being knocked upward throws the rider off.
    if (rider.m_dKnockY < 0) {
        FallOffRide(rider);
        return;
    }
    const cNpc* ridden = nullptr;
    // While the feet still overlap the remembered rectangle, the same carrier is kept. If that ref
    // is gone from the list, nothing changes and the rectangle is not refreshed.
    if (IsOnRiddenBlockChara(rider)) {
        for (const cNpc& x : world.m_CharaList)
            if (x.m_nRef == rider.m_Ride.CarrierRef()) {
                ridden = &x;
                break;
            }
        if (!ridden) return;
    } else {
        // Otherwise any carrier now under the feet takes over; none ends the ride.
        ridden = CarrierUnderFeet(world, rider);
        if (!ridden) {
            FallOffRide(rider);
            return;
        }
    }
    rider.m_nNoGroundSteps = 0;
    rider.m_bKnockback = 0;
    rider.m_Ride.Remember(*ridden);
}

void EndRide(cChara& rider) { rider.m_Ride.m_bRiding = 0; }

void JumpOffRide(cChara& rider, double speed)
{
    EndRide(rider);
    rider.m_dVy = speed * RIDE_JUMP_OFF_FACTOR;
}

HITRECT FeetStrip(const cChara& chara)
{
    // A rider with bottom 100 gets the strip from 100 to 105.
    return {chara.m_dLeft, chara.m_dBottom, chara.m_dRight, chara.m_dBottom + FEET_STRIP};
}

bool IsOnRiddenBlockChara(const cChara& chara) { return chara.m_Ride.CarrierRect().Overlaps(FeetStrip(chara)); }

void CarryRider(cStageWorld& world, cChara& rider)
{
    if (!rider.m_Ride.IsOn() || rider.m_bNoGravity) return;
    const HITRECT& seen = rider.m_Ride.CarrierRect();
    for (cNpc& carrier : world.m_CharaList) {
        if (carrier.m_nRef != rider.m_Ride.CarrierRef()) continue;
        // A carrier that moved from left 48 to 50 adds 2 to the rider's horizontal speed. The
        // rider's vertical speed becomes the carrier's vertical movement only while the carrier
        // flies or is in the air.
        rider.m_dVx += carrier.m_dLeft - seen.left;
        if (carrier.m_bNoGravity || carrier.m_bInAir) rider.m_dVy = carrier.m_dTop - seen.top;
        FireRiddenTriggers(world, carrier, rider);
        return;
    }
}
