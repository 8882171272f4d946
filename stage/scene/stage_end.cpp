// The end of a cleared stage: what comes after the clear by the way the game
// was started, and the entry into the rankings. The totals, the extra lives
// and the linked stage files are the world's (stage/objects/stage_world.cpp).
#include <algorithm>
#include <string>

#include "base/checked.h"
#include "base/log.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/option_data.h"
#include "files/ranking.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/stage_scene.h"

namespace {

// Screens a clear hands over to.
enum { NEXT_TITLE = 0, NEXT_WORLDMAP = 1, NEXT_CHALLENGE = 3, NEXT_STAGE = 4 };

// Ranking-entry modes of the options: the fixed name is used in 1 and 3.
constexpr int RANKING_MODE_FIXED_NAME_MANUAL = 1;
constexpr int RANKING_MODE_FIXED_NAME_AUTO = 3;

void ClearBothReplays(cGameData& data)
{
    data.Replay.Clear();
    data.LastReplay.Clear();
}

void ReportFailure(cStageHost& host, const std::string& text)
{
    ReportLog("%s", text.c_str());
    host.ErrorBox(text.c_str());
}

}  // namespace

int cStageScene::StageClearProcess()
{
    if (Data().StageData.m_bCarryOut) StoreCarryOut();
    const int savedArea = Data().GameProgress.m_nArea;
    switch (m_Modes.nStartKind) {
    case START_NEW_STORY:
    case START_CONTINUE: return AfterStoryClear(savedArea);
    case START_CHALLENGE: return AfterChallengeClear(savedArea);
    case START_STAGE_FILE: return AfterStageFileClear(savedArea);
    case START_REPLAY:
    default:
        Data().GameProgress.RestoreStageStart(Data().SystemData, 1, m_Modes.nPlayMode, m_Modes.bDirectPlay);
        return NEXT_STAGE;
    }
}

void cStageScene::StoreCarryOut()
{
    cGameProgress& progress = Data().GameProgress;
    for (size_t i = 0; i < m_Player.size(); ++i) {
        const cPlayer& p = m_Player[i];
        progress.StoreCarryOver(Data().SystemData, static_cast<int>(i), p.m_Def, p.m_nHp, p.m_nSp,
                                p.m_CharaEffect.m_sEffect, static_cast<int8_t>(p.m_CharaEffect.m_nMode),
                                static_cast<int8_t>(p.m_CharaEffect.m_bLoop), m_nTime, progress.m_nLives,
                                progress.m_nBgm);
    }
}

bool cStageScene::LoadNextArea()
{
    std::string name;
    if (!GetLinkedStageName(name, m_nNextLinkedStage)) return false;
    if (!Host().LoadStage(name)) return false;
    ClearBothReplays(Data());
    return true;
}

bool cStageScene::EnterNextLinkedArea()
{
    cGameProgress& progress = Data().GameProgress;
    if (!progress.m_bLinked || !m_nNextLinkedStage) return false;
    progress.m_nArea = m_nNextLinkedStage;
    return LoadNextArea();
}

int cStageScene::AfterStoryClear(int savedArea)
{
    if (EnterNextLinkedArea()) return NEXT_STAGE;
    cGameProgress& progress = Data().GameProgress;
    // A clear number without a flag is the checked access's report and
    // the program's close: such a stage could never count as cleared, and
    // one that cannot be walked past would start again after every win.
    CheckedAt(progress.m_ClearFlags, progress.m_nStageNo) = 1;
    progress.SetBestValue(progress.m_sStageKey, progress.m_nTotalScore);
    const cWorldMapStage* entry = Data().WorldMap.FindStageRef(progress.m_nMapStageRef);
    const int onClear = entry ? entry->m_nOnClear : WORLD_CLEAR_NOTHING;
    if (onClear == WORLD_CLEAR_NEXT_LAP) {
        progress.StartNextLap(Data().WorldMap);
        progress.m_nArea = savedArea;
        return NEXT_WORLDMAP;
    }
    // The title puts its cursor back on the item that started the game.
    if (onClear == WORLD_CLEAR_TITLE) return NEXT_TITLE;
    progress.m_nArea = savedArea;
    return NEXT_WORLDMAP;
}

int cStageScene::AfterChallengeClear(int savedArea)
{
    if (EnterNextLinkedArea()) return NEXT_STAGE;
    cGameProgress& progress = Data().GameProgress;
    const int index = progress.m_nStageNo - 1;
    if (index >= 0 && static_cast<size_t>(index) < progress.m_ChallengeRecords.size()) {
        cIntPairData& record = progress.m_ChallengeRecords[index];
        record.m_nFirst = 1;
        if (record.m_nSecond < progress.m_nTotalScore) {
            progress.m_nBestTotal += progress.m_nTotalScore - record.m_nSecond;
            record.m_nSecond = progress.m_nTotalScore;
        }
    } else {
        ReportLog("challenge %d has no record", progress.m_nStageNo);
    }
    if (progress.m_nStageNo >= progress.m_nChallengeOpen)
        progress.m_nChallengeOpen = std::min(progress.m_nStageNo + 1, Data().SystemData.m_nChallengeCount);
    if (!progress.SaveChallenge()) ReportFailure(Host(), "チャレンジの進行状況の保存に失敗しました！");
    progress.m_nArea = savedArea;
    return NEXT_CHALLENGE;
}

int cStageScene::AfterStageFileClear(int savedArea)
{
    cGameProgress& progress = Data().GameProgress;
    if (!progress.m_bLinked || m_Modes.bDirectPlay) {
        progress.m_bNextStart = 0;
        return NEXT_STAGE;
    }
    if (m_nNextLinkedStage && LoadNextArea()) {
        progress.m_nArea = m_nNextLinkedStage;
        return NEXT_STAGE;
    }
    progress.m_nArea = savedArea;
    return NEXT_TITLE;
}

void cStageScene::EnterRanking()
{
    if (!m_Modes.bRankingOn || !m_bRankingAllowed || m_bRankingEntered) return;
    cGameProgress& progress = Data().GameProgress;
    const int mode = Data().Options.m_nRankingMode;
    if (mode == RANKING_MODE_FIXED_NAME_MANUAL || mode == RANKING_MODE_FIXED_NAME_AUTO) {
        m_sRankName = Data().Options.m_sRankingName;
    } else {
        m_sRankName = progress.m_sPlayerName;
        // A name entry the window's close cancelled names nobody: nothing is
        // ranked or saved (the player's own cancel ranks the name shown).
        if (!Host().EnterName(m_sRankName)) return;
        progress.m_sPlayerName = m_sRankName;
    }
    Host().PlaySE(SE_RANKING_ENTRY);
    for (size_t i = 0; i < Data().RankingSet.m_Rankings.size() && i < m_RankPos.size(); ++i) {
        if (m_RankPos[i] == -1) continue;
        const int value = i < m_RankValue.size() ? m_RankValue[i] : 0;
        Data().RankingSet.m_Rankings[i].Insert(m_sRankName, value);
    }
    // A replay's clear ranks on the board only: its play mode keeps no
    // ranking file, so there is no save to fail.
    std::string path;
    if (GetRankingFilePath(m_Modes.nPlayMode, progress.m_sStageKey, path) &&
        !SaveRankingFile(Data().RankingSet, m_Modes.nPlayMode, progress.m_sStageKey))
        ReportFailure(Host(), "ランキングの保存に失敗しました！");
    m_bRankingEntered = 1;
    RefreshScreenPlaces();
    Host().RunRankingLoop(*this);
}
