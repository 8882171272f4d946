/*
 * Finds characters in a list by filter: the first that passes, the nearest to a screen point, or
 * one in the world by creator reference. Passes applies each CHARAFILTER switch only when it is
 * set. Nearest scans the list once, keeping a strict minimum of the summed axis distances.
 * FindNearestChara picks the on-screen setting Nearest runs with, and FindNearestToCentre builds
 * its filter and mode from the stage. Both FindCharaByRef overloads run the one search in the
 * const version.
 */
#include "stage/objects/chara_search.h"

#include <cstdlib>
#include <utility>

#include "files/game_data.h"
#include "files/stage_file.h"
#include "stage/objects/chara.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"

namespace {

bool Passes(const cChara& c, const CHARAFILTER& f)
{
    // The filter's ID is narrowed to a signed byte before it is compared, so nId 200 compares as
    // -56.
    if (f.bById && c.m_Def.m_cCharaId != static_cast<signed char>(f.nId)) return false;
    if (f.bSkipRef && c.m_nRef == f.nRef) return false;
    if (f.bSkipInvincibleShotsHit && c.m_Def.m_cInvincible == 1) return false;
    if (f.bSkipInvincibleShotsPass && c.m_Def.m_cInvincible == 2) return false;
    if (f.bSkipBlockChara && c.m_Def.m_bFullCellBoxes) return false;
    return true;
}

// The nearest among the characters whose on-screen flag is onScreen
// (either, when onScreen is -1).
cChara* Nearest(int x, int y, const CharaPtrList& list, int onScreen, const CHARAFILTER& f)
{
    cChara* best = nullptr;
    long long bestDistance = 2147483647;
    for (cChara* c : list) {
        if (!c || !c->m_bActive || c->m_bDead || !Passes(*c, f)) continue;
        // With onScreen 0 or 1, any nonzero on-screen flag counts as on, so a flag of 2 matches
        // onScreen 1.
        if (onScreen != -1 && (c->m_bOnScreen != 0) != (onScreen != 0)) continue;
        // The coordinates are widened before subtracting so that no difference overflows; centre
        // (13, 16) against (10, 20) gives 3 + 4 = 7.
        long long distance = std::llabs(static_cast<long long>(c->ScreenCentreX()) - x) +
                             std::llabs(static_cast<long long>(c->ScreenCentreY()) - y);
        // The comparison is strict, so a later character at the same distance does not replace the
        // earlier one.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

}  // namespace

cChara* FindFirstChara(const CharaPtrList& list, const CHARAFILTER& filter)
{
    // Only the dead flag is checked here, not the active flag that Nearest also requires.
    for (cChara* c : list)
        if (c && !c->m_bDead && Passes(*c, filter)) return c;
    return nullptr;
}

cChara* FindNearestChara(int x, int y, const CharaPtrList& list, int mode, const CHARAFILTER& filter)
{
    switch (mode) {
    case NEAREST_ONSCREEN_FIRST:
        // A second full pass over the list runs only when no on-screen character qualifies.
        if (cChara* c = Nearest(x, y, list, 1, filter)) return c;
        return Nearest(x, y, list, 0, filter);
    case NEAREST_ALL: return Nearest(x, y, list, -1, filter);
    case NEAREST_ONSCREEN: return Nearest(x, y, list, 1, filter);
    // Any other mode finds nothing.
    default: return nullptr;
    }
}

cChara* FindNearestToCentre(const cStageData& stage, const cStageObject& self, const CharaPtrList& list)
{
    CHARAFILTER filter;
    // Only the pass-through invincibles (option 2) are skipped; characters that shots hit while
    // invincible can still be found.
    filter.bSkipInvincibleShotsPass = 1;
    int mode = stage.m_bOnScreenOnly ? NEAREST_ONSCREEN : NEAREST_ONSCREEN_FIRST;
    return FindNearestChara(self.ScreenCentreX(), self.ScreenCentreY(), list, mode, filter);
}

const cChara* FindCharaByRef(const cStageWorld& world, int ref)
{
    for (const cPlayer& player : world.m_Player)
        if (player.m_nRef == ref) return &player;
    // Players are searched first, so a player beats another character that has the same reference.
    for (const cNpc& chara : world.m_CharaList)
        if (chara.m_nRef == ref) return &chara;
    return nullptr;
}

cChara* FindCharaByRef(cStageWorld& world, int ref)
{
    // The non-const overload reuses the const search and removes const from the result, which
    // points into the non-const world it was given.
    return const_cast<cChara*>(FindCharaByRef(std::as_const(world), ref));
}
