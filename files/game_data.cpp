#include "files/game_data.h"

namespace {

// The play copy before any stage is loaded: the settings of an empty stage,
// nothing placed.
cStageData SettingsOnly()
{
    cStageData stage;
    CopyPlaySettings(stage, stage);
    return stage;
}

}  // namespace

cGameData::cGameData() : PlayStageData(SettingsOnly()), SaveSlotList(SAVE_SLOT_COUNT) {}

cGameData GameData;
