#include "stage/scene/replay_keys.h"

#include "files/game_data.h"
#include "files/replay.h"
#include "files/system_data.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"

namespace {

// Frames a refused key stays quiet while it is held.
constexpr int REFUSAL_FRAMES = 60;

bool KeyDown(cStageHost& host, int which)
{
    return host.KeyDown(which == 0 ? STAGEKEY_SAVE_REPLAY : STAGEKEY_SAVE_LAST_REPLAY) != 0;
}

}  // namespace

int CheckReplayKeys(cStageWorld& world)
{
    if (world.m_Modes.ReplayPlayback() || !world.Data().SystemData.m_bReplay) return 0;
    int& refusal = world.m_nReplayKeyRefusal;
    if (refusal > 0) --refusal;
    int which;
    if (KeyDown(world.Host(), 0))
        which = 0;
    else if (KeyDown(world.Host(), 1))
        which = 1;
    else
        return 0;
    const cReplay& replay = which == 0 ? world.Data().Replay : world.Data().LastReplay;
    if (replay.m_DirValues.empty()) {
        if (refusal <= 0) {
            world.Host().PlaySE(SE_REFUSED);
            refusal = REFUSAL_FRAMES;
        }
        return 0;
    }
    world.Host().PlaySE(SE_CONFIRM);
    // A file that cannot be written is explained by the window thread, and
    // the play goes on either way.
    world.Host().SaveReplay(which);
    return 1;
}
