#pragma once
// What a stage's set-up and play write of the game's data: the stage and its
// play copy, the progress, the system settings, the common palette, both
// replays, the record context the palettes are registered in, the database
// (the set-up copies its effect lists into the reversed ones the effect runs
// are built from) and the version of the last file read. A fixture
// that plays keeps them all, so that every test starts from the data it
// found.
#include "files/database.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/data_record.h"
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
    state.Keep(GameData.DataBase);
    state.Keep(RecordReading.nFileVersion);
}

// A keeper of what a play writes from the moment it is made: a fixture
// declares it before the stage screen it holds, since the screen's making
// already writes the database (it builds its effect runs from the effect
// lists' reversed copies).
class cPlayDataKeeper : public ProgramState {
public:
    cPlayDataKeeper() { KeepPlayData(*this); }
};
