#pragma once
// Characters and shots in the hit layers of the harness's screen, and a
// record of the sounds the stage asks for.
#include <functional>
#include <vector>

#include "records/chara_data.h"
#include "records/shot_data.h"
#include "tests/stage/harness_host.h"

class cNpc;
class cShot;
class cStageWorld;

// A character of def at the end of the characters of the world, active and
// on screen, in the list of its hit layer.
cNpc& HarnessLayeredNpc(cStageWorld& world, cCharaData def, int layer, double left, double top);
// A shot proper with a w x h hit box at (left, top), on screen, in the
// world's shot list and the list of its hit layer.
cShot& HarnessShot(cStageWorld& world, const cEdShot& record, int layer, double left, double top, int w = 8, int h = 8);

// The system and user sounds requested of the host while it lives (the
// host's sound hooks come back after).
struct SoundLog {
    explicit SoundLog(cHarnessHost& host);
    ~SoundLog();
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;
    std::vector<int> se, userSe;

private:
    cHarnessHost& m_Host;
    std::function<void(int)> m_BeforeSE, m_BeforeUserSE;
};
