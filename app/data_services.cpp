#include "app/program_services.h"

#include "base/log.h"
#include "shell/replay_services.h"
#include "files/database.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/system_data.h"
#include "scenes/game_start.h"

namespace {

// A file named at start-up or chosen in the dialog is read as it is named.
int StartNamedStageFile(const char* path, int directPlay)
{
    return StartStageFile(path, 0, directPlay);
}

// The system settings' tune of a menu music slot and its loop argument.
void MenuTune(int slot, int* tune, int* loop)
{
    const bool known = slot >= 0 && static_cast<size_t>(slot) < GameData.SystemData.m_MenuBgm.size();
    *tune = known ? GameData.SystemData.m_MenuBgm[slot] : 0;
    *loop = known && static_cast<size_t>(slot) < GameData.SystemData.m_MenuBgmLoop.size() ? GameData.SystemData.m_MenuBgmLoop[slot] : 0;
}

int StageTune(int tune)
{
    GameData.GameProgress.m_nBgm = tune;
    return GameData.GameProgress.m_bBgmLoop;
}

std::vector<std::string> TuneNames()
{
    std::vector<std::string> names;
    names.reserve(GameData.DataBase.m_Bgm.size());
    for (const cBgmData& tune : GameData.DataBase.m_Bgm) names.push_back(tune.m_sFile);
    return names;
}

} // namespace

DATASERVICES ProgramDataServices()
{
    return {StartNamedStageFile, LoadReplayForPlay, AskReplayFileName, SaveReplayForPlay,
            MenuTune,            StageTune,         TuneNames};
}
