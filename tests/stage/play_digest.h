#pragma once
// The digest of a whole play, fed frame by frame from the play state: two
// plays that digest alike did the same thing in every frame.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "stage/objects/random.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/status_access.h"
#include "stage/scene/stage_scene.h"

// A running digest (64-bit FNV-1a) of everything play changes, fed frame by
// frame: doubles go in by their bits, so a change in the last bit shows.
class cPlayDigest {
public:
    template <class T>
    void Add(const T& value)
    {
        // The same bytes in every form the cases are played in (the 32-bit
        // and the 64-bit program, the native build): a number, not a pointer
        // nor a record (its padding), nor one whose width differs between
        // them (long double, wchar_t, and long on Windows, 8 bytes natively).
        // A count goes in by AddCount.
        static_assert(!std::is_same_v<T, long double> && !std::is_same_v<T, wchar_t> &&
                          (std::is_arithmetic_v<T> || std::is_enum_v<T>),
                      "digest a number of the same width in every form");
#ifdef _WIN32
        static_assert(!std::is_same_v<T, long> && !std::is_same_v<T, unsigned long>,
                      "digest a number of the same width in every form (long is 8 bytes natively)");
#endif
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) m_nHash = (m_nHash ^ b) * 0x100000001B3ull;
    }
    // Counts go in as 64 bits whatever the build's size_t, so that both
    // builds digest the same bytes.
    void AddCount(size_t n) { Add(static_cast<uint64_t>(n)); }
    // taking: whether the object takes part (by default its active flag).
    void AddObject(const cStageObject& o, int taking = -1)
    {
        for (double d : {o.m_dLeft, o.m_dTop, o.m_dVx, o.m_dVy, o.m_dAx, o.m_dAy}) Add(d);
        for (int n : {o.m_nLife, StoredFacing(o.m_nFacing), o.m_nHitLayer, taking < 0 ? o.m_bActive : taking,
                      o.m_bOnScreen, o.m_nScreenLeft, o.m_nScreenTop})
            Add(n);
    }
    // A character takes part in one of three states, digested as 1 when it
    // appears, 0 when only its conditions hold and 2 when they do not: a play
    // in which no character's conditions fail digests as it did while the
    // active flag still stood for the appearance too.
    static int Taking(const cNpc& c) { return c.m_bAppeared ? 1 : c.m_bActive ? 0 : 2; }
    void AddChara(cChara& c, int taking = -1)
    {
        AddObject(c, taking);
        for (int n : {c.m_nHp, c.m_nSp, c.m_bDead, c.m_nDeadFrames, c.m_bInAir, c.m_bJumping, c.m_bKnockback,
                      c.m_nInvincible, c.m_bVanish})
            Add(n);
        for (double d : {c.m_dKnockX, c.m_dKnockY}) Add(d);
        for (int v : c.m_Vars) Add(v);
        // The statuses that commands change; the stopping ease is left out,
        // its reading brings the friction step up to date.
        for (int status = CSTATUS_MAXHP; status <= CSTATUS_SCORE; ++status) {
            StatusField field;
            if (status != CSTATUS_STOP && CharaStatusField(GameData.StageData, c, status, 0, field)) Add(field.Read());
        }
    }
    void AddFrame(cStageScene& scene)
    {
        for (int n : {scene.m_nState, scene.m_nFrame, scene.m_nTime, GameData.GameProgress.m_nScore,
                      GameData.GameProgress.m_nLives})
            Add(n);
        Add(scene.m_Random.State());
        Add(scene.m_ScrollX.m_dPos);
        Add(scene.m_ScrollY.m_dPos);
        for (int v : scene.m_StageVars) Add(v);
        AddCount(scene.m_Player.size());
        for (cPlayer& p : scene.m_Player) AddChara(p);
        AddCount(scene.m_CharaList.size());
        for (cNpc& c : scene.m_CharaList) AddChara(c, Taking(c));
        AddCount(scene.m_ItemList.size());
        for (const cItem& i : scene.m_ItemList) AddObject(i);
        AddCount(scene.m_ShotList.size());
        for (const cShot& shot : scene.m_ShotList) {
            AddObject(shot);
            for (int n : {shot.m_nLifeLeft, shot.m_nMotionCount}) Add(n);
        }
    }
    uint64_t Value() const { return m_nHash; }

private:
    uint64_t m_nHash = 0xCBF29CE484222325ull;
};
