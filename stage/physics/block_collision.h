#pragma once
// Characters against the blocks of the map and against block characters:
// the push-outs after each move, floor and ceiling, riding, and the effect
// and item of the block under the player.
//
// Results are outcomes (stage/objects/play_outcome.h): none, or the
// character killed by a block; ApplyBlockItem gives the item's outcome.
#include <list>

#include "stage/objects/play_outcome.h"

class cChara;
class cNpc;
class cPlayer;
class cStageWorld;

// A block of this collision kind (for the character's hit layer) is solid
// for it: kind 1, and kind 2 for the computer's side, which stands on and
// bumps into the blocks that kill the player's side.
bool BlockStops(const cChara& chara, int kind);
// Horizontal collision after a horizontal move.
PlayOutcome ResolveBlocksX(cStageWorld& world, cChara& chara);
// Horizontal collision whatever the direction of motion.
PlayOutcome RecheckBlocksX(cStageWorld& world, cChara& chara);
// Vertical collision after a vertical move.
PlayOutcome ResolveBlocksY(cStageWorld& world, cChara& chara);
// Floor and ceiling contact at the current edges.
PlayOutcome CheckFloorAndCeiling(cStageWorld& world, cChara& chara);
// Keep the player inside the view; KeepInViewY gives OUTCOME_KILLED when the
// player is pushed out at the bottom where it could fall.
int KeepInViewX(cStageWorld& world, cPlayer& player);
PlayOutcome KeepInViewY(cStageWorld& world, cPlayer& player);
// The character's rectangle is in a solid block or overlaps a block character.
bool IsBlocked(cStageWorld& world, cChara& chara);
// A block character of the list overlaps the character.
bool OverlapsBlockChara(cChara& chara, std::list<cNpc>& list);
// The effect of the block under the player; always 0.
int ApplyBlockEffect(cStageWorld& world, cPlayer& player);
// The item the block under the player carries.
PlayOutcome ApplyBlockItem(cStageWorld& world, cPlayer& player);
