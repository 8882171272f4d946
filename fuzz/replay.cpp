// A replay file: the stage it was played on, the input and the progress.
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "fuzz/record_target.h"

// Writes the input to a scratch file and loads it as a replay into fresh locals, with GameData's
// world map and system data; whatever the load returns is ignored.
void FuzzOne(const uint8_t* data, size_t size)
{
    PrepareRecordLoading();
    const std::string path = FuzzScratchPath("play.rep");
    WriteFuzzFile(path, data, size);
    cReplay replay;
    cStageData stage, play;
    cGameProgress progress;
    LoadReplayFile(replay, path, stage, play, progress, GameData.WorldMap, GameData.SystemData);
}

std::vector<FuzzSeed> FuzzSeeds()
{
    PrepareRecordLoading();
    cReplay replay;
    replay.m_nSeed = 12345;
    // Frames 0 to 29 record 2 as the first value and frames 30 to 89 record 0; the second value is
    // 1 on frames 0-4, 20-24, 40-44, 60-64 and 80-84.
    for (int frame = 0; frame < 90; ++frame) replay.RecordFrame(frame < 30 ? 2 : 0, frame % 20 < 5 ? 1 : 0);
    cStageData stage, settings;
    cGameProgress progress;
    const std::string path = FuzzScratchPath("seed.rep");
    // When the replay cannot be saved, the target has no seeds at all.
    if (!SaveReplayFile(replay, path, stage, settings, progress)) return {};
    return {{"play.rep", ReadFuzzFile(path)}};
}
