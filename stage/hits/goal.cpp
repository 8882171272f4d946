// The goal: what a cleared stage adds to the totals and which rankings its
// results reach.
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "stage/hits/hits.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"

namespace {

// Whether ranking genre i is kept for the play mode and for the stage.
bool GenreRanked(const cGameData& data, int mode, int genre)
{
    // A genre counts only when both the play mode's genre list and the stage's rank list switch it
    // on; a mode outside the mode settings, or a genre past either list, gives false.
    const auto& modes = data.SystemData.m_ModeSettings;
    if (mode < 0 || mode >= static_cast<int>(modes.size())) return false;
    const auto& genres = modes[static_cast<size_t>(mode)].m_Genres;
    const auto& stage = data.StageData.m_RankList;
    return genre < static_cast<int>(genres.size()) && genres[static_cast<size_t>(genre)] &&
           genre < static_cast<int>(stage.size()) && stage[static_cast<size_t>(genre)];
}

}  // namespace

void Goal(cStageWorld& world)
{
    world.Host().PlaySE(SE_GOAL);
    world.AddStageTotals();
    world.m_bRankingEntered = 0;
    world.m_bRankingAllowed = 0;
    // Every place starts at -1, so an unranked or test play shows no places; the resize makes room
    // for the copy of the totals below.
    world.m_RankPos.assign(RANKING_GENRES, -1);
    world.m_RankValue.resize(RANKING_GENRES, 0);

    const STAGEMODES& mode = world.m_Modes;
    bool ranked = mode.bDirectPlay || (mode.bRankingOn && world.IsLastLinkedStage(world.m_nNextLinkedStage));
    if (!ranked) return;
    const cGameData& data = world.Data();
    const cGameProgress& progress = data.GameProgress;
    const int values[RANKING_GENRES] = {progress.m_nTotalScore, progress.m_nTotalTimeLeft, progress.m_nTotalClearTime,
                                        progress.m_nTotalHp, progress.m_nTotalSp};
    std::copy(std::begin(values), std::end(values), world.m_RankValue.begin());
    // A test play keeps its totals for display but looks up no places, so ranking entry stays off.
    if (mode.bTestPlay) return;
    for (int i = 0; i < RANKING_GENRES; ++i) {
        if (!GenreRanked(data, mode.nPlayMode, i) || i >= static_cast<int>(data.RankingSet.m_Rankings.size())) continue;
        // A place of -1 means the total reached no place in that ranking; any other place allows
        // ranking entry.
        int place = data.RankingSet.m_Rankings[static_cast<size_t>(i)].FindRank(values[i]);
        world.m_RankPos[static_cast<size_t>(i)] = place;
        if (place != -1) world.m_bRankingAllowed = 1;
    }
}
