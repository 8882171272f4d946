// The stage-play screen's states: Init, the fade-in, the banners of Ready,
// the pause menu, the clear, the retry prompt, game over, the fade-out, and
// the halt of a stage that could not be set up. The Play state's frame is in
// stage/scene/play_step.cpp.
#include <algorithm>
#include <exception>

#include "base/checked.h"
#include "base/close_request.h"
#include "base/log.h"
#include "system/input_bits.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/option_data.h"
#include "files/ranking.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/replay_keys.h"
#include "stage/scene/stage_scene.h"

namespace {

constexpr int BANNER_FRAMES = 80;
constexpr int CLEAR_DONE = 200;

// System texts of the menus: the pause menu's three, the retry prompt's two.
constexpr int TEXT_PAUSE = 19;
constexpr int TEXT_RETRY = 22;

uint16_t Buttons(cStageHost& host)
{
    uint16_t direction = 0, buttons = 0;
    host.ReadInput(direction, buttons);
    return buttons;
}

uint16_t Directions(cStageHost& host)
{
    uint16_t direction = 0, buttons = 0;
    host.ReadInput(direction, buttons);
    return direction;
}

}  // namespace

cStageScene::cStageScene(cGameData& data, cStageHost& host)
    : cStageWorld(data, host), m_StateTable{&cStageScene::FadeIn,     &cStageScene::Ready,
                                            &cStageScene::Play,       &cStageScene::PauseMenu,
                                            &cStageScene::StageClear, &cStageScene::RetryPrompt,
                                            &cStageScene::GameOver,   &cStageScene::FadeOut}
{
    m_ScreenTint = cScreenTint();
    m_ScreenTint.m_nSavedAlpha = 255;
    // The database is loaded before any stage screen is made.
    BuildEffectTemplates();
    // The first set-up after another screen always asks for the stage's tune.
    Data().GameProgress.m_nBgm = 0;
}

cStageScene::~cStageScene()
{
    // The images live as long as the screen: the next screen loads its own.
    Host().ReleaseImages();
}

void cStageScene::Run()
{
    Host().ReadModes(m_Modes);
    if (m_nState == -1) {
        // Until a set-up has succeeded the containers are not the stage's.
        m_bHalted = 1;
        try {
            Init();
        } catch (const std::exception& e) {
            // A checked access to a stage without a hero, or memory running out.
            TraceLog(e.what());
            Host().RequestClose();
        }
        m_nState = STAGE_FADEIN;
    }
    // A quit asked for while a sub-loop ran is served before any state, so
    // that no state can hand the screen over and lose it.
    if (m_bQuit) {
        Host().RequestClose();
        return;
    }
    if (m_bHalted) {
        Halt();
        return;
    }
    if (m_nState < 0 || m_nState > STAGE_FADEOUT) m_nState = STAGE_FADEIN;
    const StateHandler handler = m_StateTable[m_nState];
    (this->*handler)();
}

void cStageScene::Init()
{
    m_RankPos.resize(5, 0);
    m_RankValue.resize(5, 0);
    const bool fromOtherScreen = m_Modes.nPreviousScene != SCENE_STAGE;
    if (!Host().LoadImages(*this, fromOtherScreen ? 1 : 0)) {
        Host().RequestClose();
        return;
    }
    if (fromOtherScreen) {
        ResetGame();
        LoseLife(Data().GameProgress);
    }
    if (!Restart(!fromOtherScreen, true)) return;
    m_nCursor = 0;
    m_nSubState = 0;
}

bool cStageScene::Restart(bool restoreStage, bool firstStart)
{
    if (!SetStage(restoreStage, firstStart)) {
        m_bHalted = 1;
        return false;
    }
    m_bHalted = m_Player.empty() ? 1 : 0;
    return !m_bHalted;
}

void cStageScene::ResetGame()
{
    cGameProgress& progress = Data().GameProgress;
    progress.m_nLives = progress.m_nStartLives;
    progress.m_nScore = progress.m_nTotalScore = 0;
    progress.m_nTotalTimeLeft = progress.m_nTotalClearTime = progress.m_nTotalHp = progress.m_nTotalSp = 0;
    progress.m_bNextStart = 0;
    m_ScrollX.m_dPos = m_ScrollY.m_dPos = 0;
    m_nSubState = 0;
    m_nBannerFrames = m_nBannerFrames2 = 0;
    m_bHoldButtons = 0;
    m_nTime = 0;
    m_bRankingEntered = 0;
    m_MessageList.clear();
    if (!m_Modes.ReplayPlayback()) {
        Data().Replay.Clear();
        Data().LastReplay.Clear();
    }
    if (m_Modes.bDirectPlay) progress.m_nArea = 1;
    if (m_Modes.bRankingOn) LoadRankingFile(Data().RankingSet, m_Modes.nPlayMode, progress.m_sStageKey);
}

bool cStageScene::LoseLife(cGameProgress& progress)
{
    if (m_Modes.bDirectPlay) return true;
    if (progress.m_nLives == INFINITE_LIVES) return true;
    if (progress.m_nLives <= 0) return false;
    --progress.m_nLives;
    return true;
}

void cStageScene::FadeIn()
{
    DrawPlayScreen(1, 1, 0, 1);
    if (Host().FadeIn()) {
        m_nState = STAGE_READY;
        m_nSubState = 0;
    }
}

void cStageScene::Ready()
{
    DrawPlayScreen(1, 1, 0, 1);
    const bool banners = !m_Modes.DirectTestPlay();
    if (banners && m_Modes.ReplayPlayback()) {
        if (++m_nBannerFrames < BANNER_FRAMES) {
            Host().DrawPicture(*this, STAGEPIC_REPLAY_BANNER, 0);
            return;
        }
    } else if (banners) {
        if (Data().StageData.m_bStageBanner && m_nBannerFrames < BANNER_FRAMES) {
            if (++m_nBannerFrames < BANNER_FRAMES) {
                Host().DrawPicture(*this, STAGEPIC_STAGE_BANNER, Data().GameProgress.m_nArea);
                return;
            }
        }
        if (Data().StageData.m_bStartBanner) {
            if (++m_nBannerFrames2 < BANNER_FRAMES) {
                Host().DrawPicture(*this, STAGEPIC_START_BANNER, 0);
                return;
            }
        }
    }
    cPlayer& p1 = CheckedAt(m_Player, P1);
    p1.m_Anime.Set(p1.m_bNoGravity ? 2 : 0, 1);
    m_nBannerFrames = 0;
    m_nBannerFrames2 = 0;
    m_nState = STAGE_PLAY;
}

int cStageScene::MenuMove(int items)
{
    const uint16_t direction = Directions(Host());
    int moved = 0;
    if (direction & INPUT_UP)
        moved = -1;
    else if (direction & INPUT_DOWN)
        moved = 1;
    if (moved) {
        m_nCursor = (m_nCursor + moved + items) % items;
        Host().PlaySE(SE_CURSOR);
    }
    return Buttons(Host());
}

void cStageScene::PauseMenu()
{
    const cSystemData& settings = Data().SystemData;
    const cGameProgress& progress = Data().GameProgress;
    int items = 2;
    switch (m_Modes.nPlayMode) {
    case PLAYMODE_STORY:
        if (settings.m_bStoryRestartCleared && progress.m_nStageNo >= 0 &&
            progress.m_nStageNo < static_cast<int>(progress.m_ClearFlags.size()) &&
            progress.m_ClearFlags[static_cast<size_t>(progress.m_nStageNo)])
            items = 3;
        break;
    case PLAYMODE_CHALLENGE: {
        const int index = progress.m_nStageNo - 1;
        if (settings.m_bChallengeRestartCleared && index >= 0 &&
            index < static_cast<int>(progress.m_ChallengeRecords.size()) &&
            progress.m_ChallengeRecords[static_cast<size_t>(index)].m_nFirst)
            items = 3;
        break;
    }
    case PLAYMODE_FREE: items = 3; break;
    default: break;
    }
    if (m_nSubState == 0) {
        m_nCursor = 1;
        m_nSubState = 1;
    }
    if (CheckReplayKeys(*this)) return;
    Host().MenuInput();
    m_nCursor = std::min(m_nCursor, items - 1);
    const int buttons = MenuMove(items);
    if (buttons & MENU_CONFIRM) {
        Host().PlaySE(SE_CONFIRM);
        if (m_nCursor == 0) {
            m_nState = STAGE_FADEOUT;
            if (m_Modes.bDirectPlay && items == 3) {
                Host().RequestClose();
                return;
            }
            m_Modes.nNextScene = SCENE_TITLE;
            m_nSubState = 0;
            return;
        }
        if (m_nCursor == 1) {
            m_bHoldButtons = 1;
            m_nState = m_nSavedState;
            m_nSubState = m_nSavedSubState;
            return;
        }
        m_bHoldButtons = 1;
        Data().GameProgress.RestoreStageStart(Data().SystemData, 1, m_Modes.nPlayMode, m_Modes.bDirectPlay);
        if (!Restart(true, false)) return;
        m_nSubState = 0;
        m_nState = STAGE_READY;
        return;
    }
    if (buttons & MENU_CANCEL) {
        Host().PlaySE(SE_CANCEL);
        m_bHoldButtons = 1;
        m_nState = m_nSavedState;
        m_nSubState = m_nSavedSubState;
        return;
    }
    // Drawn as a pause picture: a game whose settings hide the stage while
    // paused shows only its background layers and the tint behind the menu.
    DrawPlayScreen(0, 1, 0, 1);
    Host().DrawMenu(*this, TEXT_PAUSE, items, m_nCursor, 3);
}

void cStageScene::StageClear()
{
    const bool automatic = Data().StageData.m_bAutoClearEnd != 0;
    const bool manualEntry = Data().Options.m_nRankingMode == 0 || Data().Options.m_nRankingMode == 1;
    // The frame that reached the goal was not drawn: the clear shows the
    // objects where it left them, placed before anything can hold the
    // screen still (a pause pressed on this frame places nothing).
    if (m_nSubState == 0) RefreshScreenPlaces();
    if (!automatic) {
        if (CheckPauseKey()) {
            m_nSubState = 0;
            m_nState = STAGE_PAUSEMENU;
            return;
        }
        CheckReplayKeys(*this);
        if (manualEntry && Host().KeyDown(STAGEKEY_RANKING)) EnterRanking();
    }
    if (m_nSubState == 0) {
        m_nBannerFrames = 0;
        m_nSubState = 1;
    }
    Host().MenuInput();
    const bool done = m_nBannerFrames >= CLEAR_DONE;
    bool leave = false;
    if (automatic) {
        leave = done;
    } else if (done && (Buttons(Host()) & MENU_CONFIRM)) {
        if (m_bRankingAllowed && !manualEntry)
            EnterRanking();
        else
            Host().PlaySE(SE_CONFIRM);
        leave = true;
    }
    if (leave) {
        m_Modes.nNextScene = StageClearProcess();
        m_nBannerFrames = 0;
        m_nSubState = 0;
        m_nState = STAGE_FADEOUT;
        return;
    }

    bool reached = false;
    for (int place : m_RankPos) reached = reached || place >= 0;
    const bool hint = !automatic && !m_bRankingEntered && reached && manualEntry;
    DrawPlayScreen(1, 1, 0, hint ? 0 : 1);
    if (hint) Host().DrawPicture(*this, STAGEPIC_RANKING_HINT, 0);
    if (Data().StageData.m_bClearBanner) {
        // Held once the banner is whole and the clear can be left.
        m_nBannerFrames = std::min(m_nBannerFrames + 4, CLEAR_DONE + 4);
        Host().DrawPicture(*this, STAGEPIC_CLEAR_BANNER, m_nBannerFrames);
    } else {
        m_nBannerFrames = CLEAR_DONE;
    }
    if (m_nBannerFrames >= CLEAR_DONE && m_Modes.bRankingOn && !automatic)
        Host().DrawPicture(*this, STAGEPIC_SCORE_PANEL, 0);
}

void cStageScene::RetryPrompt()
{
    if (m_nSubState == 0) {
        m_nCursor = 0;
        m_nSubState = 1;
    }
    if (CheckReplayKeys(*this)) return;
    Host().MenuInput();
    const int buttons = MenuMove(2);
    if (buttons & MENU_CONFIRM) {
        Host().PlaySE(SE_CONFIRM);
        if (m_nCursor == 0) {
            if (!Restart(true, false)) return;
            m_nState = STAGE_READY;
            return;
        }
        Data().GameProgress.m_bBackFromStage = 1;
        m_Modes.nNextScene = SCENE_WORLDMAP;
        m_nSubState = 0;
        m_nState = STAGE_FADEOUT;
        return;
    }
    DrawPlayScreen(1, 1, 0, 1);
    Host().DrawMenu(*this, TEXT_RETRY, 2, m_nCursor, 2);
}

void cStageScene::GameOver()
{
    if (CheckPauseKey()) {
        m_nSubState = 0;
        m_nState = STAGE_PAUSEMENU;
        return;
    }
    if (CheckReplayKeys(*this)) return;
    Host().MenuInput();
    if (Buttons(Host()) & MENU_CONFIRM) {
        Host().PlaySE(SE_CONFIRM);
        m_Modes.nNextScene = SCENE_TITLE;
        m_nState = STAGE_FADEOUT;
        return;
    }
    DrawPlayScreen(1, 1, 0, 1);
    if (Data().StageData.m_bGameOverBanner) Host().DrawPicture(*this, STAGEPIC_GAMEOVER_BANNER, 0);
}

void cStageScene::FadeOut()
{
    DrawPlayScreen(1, 1, 0, 1);
    if (!Host().FadeOut()) return;
    Host().FillBlank();
    // A single stage file starts afresh whatever comes next: the progress
    // reset and the file read again. Only its next play needs what was read:
    // when the file cannot be read (its box has said why) the program closes
    // if it was to play it again, and goes on to any other screen.
    if (m_Modes.nStartKind == START_STAGE_FILE && !Data().GameProgress.m_bLinked &&
        !Host().StartStageFile(Data().StageData.m_sPath.c_str(), m_Modes.bDirectPlay) &&
        m_Modes.nNextScene == SCENE_STAGE)
        Host().RequestClose();
    HandOver();
}

void cStageScene::HandOver()
{
    m_Modes.nPreviousScene = SCENE_STAGE;
    Host().HandOver(m_Modes.nNextScene);
    m_nState = -1;
}

void cStageScene::Halt()
{
    Host().DrawPicture(*this, STAGEPIC_HALT, 0);
    Host().MenuInput();
    if (!(Buttons(Host()) & (MENU_CONFIRM | MENU_CANCEL))) return;
    if (m_Modes.bDirectPlay) {
        Host().RequestClose();
        return;
    }
    m_Modes.nNextScene = SCENE_TITLE;
    HandOver();
}

bool cStageScene::EndPlayerDeath()
{
    if (m_Modes.ReplayPlayback()) {
        Data().GameProgress.RestoreStageStart(Data().SystemData, 1, m_Modes.nPlayMode, m_Modes.bDirectPlay);
        if (Restart(true, true)) m_nState = STAGE_READY;
        return true;
    }
    if (!LoseLife(Data().GameProgress)) {
        m_nState = STAGE_GAMEOVER;
        return false;
    }
    if (Data().StageData.m_bCarryIn) Data().GameProgress.ClearCarryOverFlags(Data().SystemData);
    Data().GameProgress.RestoreStageStart(Data().SystemData, 0, m_Modes.nPlayMode, m_Modes.bDirectPlay);
    if (m_Modes.nPlayMode == PLAYMODE_STORY && Data().SystemData.m_bStoryRetryPrompt) {
        m_nSubState = 0;
        m_nState = STAGE_RETRY;
        return false;
    }
    if (Restart(true, false)) m_nState = STAGE_READY;
    return true;
}
