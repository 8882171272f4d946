#pragma once
// Standing on and riding a block character (one whose boxes fill its cell,
// which others stand on). A character landing on one starts to ride it and
// fires its ridden triggers; while it rides, the block character carries it
// by what it moved since it was last seen, and fires them again each
// sub-step; a jump off its back or ground no longer under the feet ends the
// ride. The rider keeps what it rides in cChara's m_Ride (cRide, below).
//
// This unit alone writes the ride, and the ride's type holds it to that:
// the play step carries the riders before they move (CarryRider); the
// contacts with block characters (stage/hits/contacts.cpp) land them
// (LandOnBlockChara) and then ask whether the ride goes on (KeepOrEndRide);
// a jump ends it (EndRide), the player's from the ridden character's back
// with JumpOffRide.
#include <cstdint>

#include "stage/objects/hit_rect.h"

class cChara;
class cNpc;
class cStageWorld;

// A jump off a ridden block character's back starts faster than one from
// the ground by this factor: 1.02 kept in single precision, as the game's
// jump data keeps its factors, and widened to double (1.0199999809265137).
constexpr double RIDE_JUMP_OFF_FACTOR = static_cast<double>(1.02f);

// The player's side (side 0): a rider of it fires the hero's ridden trigger
// too, and the blocks treat it apart (deadly blocks kill it, its foot block
// is the floor cell under its centre).
bool IsPlayerSide(const cChara& chara);

// A block character that may carry the character, and that the contacts
// push it with: one whose boxes fill its cell, not dead, active and not the
// character itself (by creator reference).
bool CanCarry(const cNpc& carrier, const cChara& chara);

// The ridden triggers of the block character: the hero's for a rider of the
// player's side, then the one of any rider.
void FireRiddenTriggers(cStageWorld& world, cNpc& carrier, const cChara& rider);

// The rider lands on the block character with its top at top: a ride that
// starts fires the ridden triggers; the fall ends and the ride is
// remembered. But a block character that sinks while the rider stands in
// solid blocks does not carry it: its ride ends instead. Whether it landed.
bool LandOnBlockChara(cStageWorld& world, cChara& rider, cNpc& carrier, double top);

// After the contacts of a rider that did not land this sub-step: the ride
// goes on, with what it rides remembered anew, while the ridden block
// character (or another one) is under its feet and it is not knocked
// upwards; else it ends, the rider stopped.
void KeepOrEndRide(cStageWorld& world, cChara& rider);

// The ride ends without more: a jump, or the character made anew.
void EndRide(cChara& rider);
// The player jumps off the ridden block character's back at the jump's
// speed, RIDE_JUMP_OFF_FACTOR faster.
void JumpOffRide(cChara& rider, double speed);

// The 5-pixel strip under the character's feet, where what it stands on is
// looked for.
HITRECT FeetStrip(const cChara& chara);
// The ridden block character, as last seen, overlaps the strip under the
// character's feet.
bool IsOnRiddenBlockChara(const cChara& chara);

// A walking rider is carried by what the ridden block character (of the
// world's list) moved since it was last seen: sideways always, up and down
// while the block character flies or is in the air; the ridden triggers
// fire. Nothing for a character that does not ride or flies.
void CarryRider(cStageWorld& world, cChara& rider);

// What a character rides: whether it rides, the creator reference of the
// block character ridden and that one's rectangle as last seen. Everyone
// reads it; only the functions of this unit that start, renew and end a
// ride change it (a copy of a character takes its ride along).
class cRide {
public:
    bool IsOn() const { return m_bRiding != 0; }
    int32_t CarrierRef() const { return m_nCarrierRef; }
    const HITRECT& CarrierRect() const { return m_CarrierRect; }

private:
    friend bool LandOnBlockChara(cStageWorld& world, cChara& rider, cNpc& carrier, double top);
    friend void KeepOrEndRide(cStageWorld& world, cChara& rider);
    friend void EndRide(cChara& rider);

    // The carrier's reference and its rectangle as seen now.
    void Remember(const cNpc& carrier);

    int32_t m_bRiding = 0;
    int32_t m_nCarrierRef = 0;
    HITRECT m_CarrierRect;
};
