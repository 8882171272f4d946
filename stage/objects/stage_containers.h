#pragma once
// The objects a running stage holds in its lists (stage/objects/stage_world.h),
// and the place of player 1 among the players.
#include "stage/objects/item.h"
#include "stage/objects/npc.h"
#include "stage/objects/player.h"

enum { P1 = 0 };
