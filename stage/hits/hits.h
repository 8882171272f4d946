#pragma once
// Characters against characters, shots and items: the hit passes between
// the layers, the contacts of bodies, defeats, item pick-up and the goal.
// Results are outcomes (stage/objects/play_outcome.h).
// Each is handed the running stage's world.
#include <list>

#include "stage/objects/hit_rect.h"
#include "stage/objects/play_outcome.h"

class cChara;
class cItem;
class cNpc;
class cPlayer;
class cStageWorld;

// Run when a status changed: the player's and every character's hit points.
// Non-zero ends the frame.
int CheckDefeats(cStageWorld& world);
// The hit passes between the layers of characters and shots.
PlayOutcome ResolveCharacterHits(cStageWorld& world, std::list<cNpc>& list);
// A body against the block characters: pushed out, landing on and riding
// them; OUTCOME_KILLED when it is crushed (or, flying with block mode 2,
// touches one).
PlayOutcome CollideWithCharacters(cStageWorld& world, cChara& chara, std::list<cNpc>& list);
// The items the player touches.
PlayOutcome PickUpItems(cStageWorld& world, cPlayer& player);
// Removes an item: it leaves the touched list of every player, so that an
// item made later in its place starts a contact of its own; the next
// position.
std::list<cItem>::iterator EraseItemNode(cStageWorld& world, std::list<cItem>::iterator node);
// What a defeat means; DefeatCharacter also acts on it.
PlayOutcome DefeatOutcome(cStageWorld& world, cChara& chara);
PlayOutcome DefeatCharacter(cStageWorld& world, cChara& chara, std::list<cNpc>& list);
// The goal's bookkeeping.
void Goal(cStageWorld& world);
// Removes a character and every reference to it; the next position.
std::list<cNpc>::iterator EraseObjectNode(cStageWorld& world, std::list<cNpc>::iterator node);

// The tests the contacts are built from. A block character takes part when it
// may carry the character (CanCarry, stage/objects/riding.h).
// A taking-part block character other than the one of excludedRef overlaps
// the rectangle.
bool OverlapsBlockCharaRange(const cChara& chara, const std::list<cNpc>& list, const HITRECT& rect, int excludedRef);
// Pushes the character out of the taking-part block characters along one
// axis (vertical: up or down, else left or right).
void PushOutOfBlockCharas(cStageWorld& world, cChara& chara, std::list<cNpc>& list, bool vertical);
// Each corner of the character, where it is or where it was (start), lies
// inside a taking-part block character of the world.
bool IsEnclosedByBlockCharas(const cStageWorld& world, const cChara& chara, const HITRECT& start);
// The shift along x that takes the character out of the block character of
// that creator reference in the world's list, by the depth the contacts
// measure (left when it reaches in from the right); 0 when it is not in the
// list or they do not overlap.
double StepOutOfBlockChara(const cStageWorld& world, const cChara& chara, int ref);
