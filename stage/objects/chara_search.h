#pragma once
// Searches over a list of characters (one hit layer's list of the scene).
#include <list>

class cChara;
class cStageObject;
class cStageData;
class cStageWorld;

// Filters of the searches; each applies only when switched on.
struct CHARAFILTER {
    int bById = 0;  // only characters whose character ID is nId
    int nId = 0;
    int bSkipRef = 0;  // skip the character whose creator reference is nRef
    int nRef = 0;
    int bSkipInvincibleShotsHit = 0;   // skip invincible characters that shots hit (option 1)
    int bSkipInvincibleShotsPass = 0;  // ... and those that shots pass through (option 2)
    int bSkipBlockChara = 0;           // skip block characters
};

// Search modes of FindNearestChara.
enum { NEAREST_ONSCREEN_FIRST = 0, NEAREST_ALL = 1, NEAREST_ONSCREEN = 2 };

using CharaPtrList = std::list<cChara*>;

// The first character in list order that passes the filters and is alive.
cChara* FindFirstChara(const CharaPtrList& list, const CHARAFILTER& filter);
// The active, live character nearest to (x, y) on the screen (the sum of the
// distances on the two axes from the centre of its screen rectangle); the
// earlier of two at the same distance. Mode 0 looks among the off-screen
// characters only when no on-screen one qualifies.
cChara* FindNearestChara(int x, int y, const CharaPtrList& list, int mode, const CHARAFILTER& filter);
// The nearest character to the object's own screen centre that is not
// unhittable; on screen only when the stage limits hits to the screen.
cChara* FindNearestToCentre(const cStageData& stage, const cStageObject& self, const CharaPtrList& list);

// The world's first player whose creator reference is ref, else its first
// other character with it, else null.
const cChara* FindCharaByRef(const cStageWorld& world, int ref);
cChara* FindCharaByRef(cStageWorld& world, int ref);
