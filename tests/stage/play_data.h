#pragma once
// What a stage's set-up and play write of the game's data: the stage and its
// play copy, the progress, the system settings, the common palette, both
// replays and the record context the palettes are registered in. A fixture
// that plays keeps them all, so that every test starts from the data it
// found.
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/palette_data.h"
#include "records/record_context.h"
#include "tests/support/program_state.h"

inline void KeepPlayData(ProgramState& state)
{
    for (cStageData* stage : {&GameData.StageData, &GameData.PlayStageData}) state.Keep(*stage);
    // The progress, and the progress at the start of this play and of the one
    // before, which a play keeps with its replay.
    for (cGameProgress* progress : {&GameData.GameProgress, &GameData.ReplayProgress, &GameData.LastReplayProgress})
        state.Keep(*progress);
    state.Keep(GameData.SystemData);
    state.Keep(GameData.CommonPalette);
    for (cReplay* replay : {&GameData.Replay, &GameData.LastReplay}) state.Keep(*replay);
    state.Keep(RecordContext);
}
