/*
 * Puts characters and shots into the hit layers of a test world and logs the sounds the stage
 * requests of the harness host. Each placer adds the object to the world's own list first and then
 * pushes its address onto the list of its hit layer, which the layer table checks with at().
 * SoundLog swaps in recording hooks for its lifetime and puts the old ones back when it is
 * destroyed.
 */
#include "tests/stage/harness_hits.h"

#include <utility>

#include "stage/objects/npc.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/stage_harness.h"

cNpc& HarnessLayeredNpc(cStageWorld& world, cCharaData def, int layer, double left, double top)
{
    // The layer is written into the definition before HarnessNpc builds the character, so the
    // character's pass value matches the layer list it joins.
    def.m_cPass = static_cast<int8_t>(layer);
    cNpc& npc = HarnessNpc(world, def, left, top);
    npc.m_bActive = npc.m_bOnScreen = 1;
    world.m_CharaLayers.at(static_cast<size_t>(layer)).push_back(&npc);
    return npc;
}

cShot& HarnessShot(cStageWorld& world, const cEdShot& record, int layer, double left, double top, int w, int h)
{
    // The layer list keeps this element's address, so the shot must stay where it is in the shot
    // list.
    cShot& shot = world.m_ShotList.emplace_back();
    PlaceObject(world, shot, left, top, w, h, MOTION_FREE);
    shot.m_EdShot = record;
    shot.m_nHitLayer = layer;
    shot.m_HitBox.nW = shot.m_HitBox.nBaseW = w;
    shot.m_HitBox.nH = shot.m_HitBox.nBaseH = h;
    shot.SetPosition(left, top);
    shot.m_bActive = shot.m_bOnScreen = 1;
    world.m_ShotLayers.at(static_cast<size_t>(layer)).push_back(&shot);
    return shot;
}

SoundLog::SoundLog(cHarnessHost& host)
    : m_Host(host), m_BeforeSE(std::move(host.onPlaySE)), m_BeforeUserSE(std::move(host.onPlayUserSE))
{
    // The hooks capture this, which is why copying is deleted: a copy would leave the host calling
    // into the original log.
    host.onPlaySE = [this](int n) { se.push_back(n); };
    host.onPlayUserSE = [this](int n) { userSe.push_back(n); };
}

SoundLog::~SoundLog()
{
    // Moving the saved hooks back means nested logs on one host unwind in reverse order of
    // construction.
    m_Host.onPlaySE = std::move(m_BeforeSE);
    m_Host.onPlayUserSE = std::move(m_BeforeUserSE);
}
