// Defeats: what the end of a character means for the stage, the defeats
// check after a status change, and the removal of a character with every
// reference to it.

#include "files/game_data.h"
#include "files/system_data.h"
#include "records/record_list.h"
#include "stage/hits/hits.h"
#include "stage/objects/npc.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"

namespace {

void ClearStage(cStageWorld& world)
{
    Goal(world);
    world.m_nState = STAGE_CLEAR;
}

// The player goes down: 1 when its death clears the stage. A player that is
// already dead does not die again.
int PlayerDies(cStageWorld& world)
{
    if (world.m_Player.empty() || world.m_Player[P1].m_bDead) return 0;
    world.Host().PlaySE(SE_PLAYER_DOWN);
    if (world.m_Player[P1].Die(world) != OUTCOME_CLEAR) return 0;
    ClearStage(world);
    return 1;
}

}  // namespace

PlayOutcome DefeatOutcome(cStageWorld& world, cChara& chara)
{
    if (chara.m_nSide == Side::Player) return OUTCOME_KILLED;
    if (chara.m_bDead) return OUTCOME_NONE;
    return chara.Die(world);
}

PlayOutcome DefeatCharacter(cStageWorld& world, cChara& chara, std::list<cNpc>&)
{
    const PlayOutcome outcome = DefeatOutcome(world, chara);
    if (outcome == OUTCOME_CLEAR)
        ClearStage(world);
    else if (outcome == OUTCOME_KILLED)
        PlayerDies(world);
    return outcome;
}

int CheckDefeats(cStageWorld& world)
{
    if (!world.m_Player.empty() && world.m_Player[P1].m_nHp <= 0) {
        PlayerDies(world);
        return 1;
    }
    for (auto it = world.m_CharaList.begin(); it != world.m_CharaList.end();) {
        cNpc& chara = *it;
        if (chara.m_bVanish) {
            it = EraseObjectNode(world, it);
            continue;
        }
        if (chara.m_nHp > 0) {
            ++it;
            continue;
        }
        // A character already dying is not defeated again (no second score,
        // no second death flows): kept defeated characters finish dying on
        // screen, quietly; otherwise it goes now, its death cut short.
        if (chara.m_bDead) {
            if (world.Data().SystemData.m_bKeepDefeatedChara)
                ++it;
            else
                it = EraseObjectNode(world, it);
            continue;
        }
        const PlayOutcome outcome = DefeatCharacter(world, chara, world.m_CharaList);
        if (!world.Data().SystemData.m_bKeepDefeatedChara || outcome == OUTCOME_CLEAR) {
            it = EraseObjectNode(world, it);
        } else {
            world.Host().PlaySE(SE_DEFEAT);
            ++it;
        }
        if (outcome != OUTCOME_NONE) return 1;
    }
    return 0;
}

std::list<cNpc>::iterator EraseObjectNode(cStageWorld& world, std::list<cNpc>::iterator node)
{
    cNpc* chara = &*node;
    // Its followers, the shots aiming at it and its own target.
    chara->Unlink();
    // Whoever still names it, or lists it, without the link both ways.
    auto forget = [chara](cChara& other) {
        if (other.m_lpTarget == chara) other.m_lpTarget = nullptr;
        RemovePtr(other.m_Followers, chara);
    };
    for (cPlayer& p : world.m_Player) forget(p);
    for (cNpc& other : world.m_CharaList) forget(other);
    for (auto& layer : world.m_CharaLayers) layer.remove(chara);
    for (cShot& shot : world.m_ShotList) {
        if (shot.m_lpTarget == chara) shot.m_lpTarget = nullptr;
        shot.m_HitList.remove(chara);
    }
    if (world.m_lpCurChara == chara) world.m_lpCurChara = nullptr;
    return world.m_CharaList.erase(node);
}
