// One frame of play: the pause key, player 1's input (recorded, or taken
// from the replay played back), the play time and the time limit, then the
// stage's sub-steps, in each of which every object acts, moves and collides
// in a fixed order. A frame that ends in the goal or the player's death
// returns at once and is not drawn.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/checked.h"
#include "base/close_request.h"
#include "base/log.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/flow_labels.h"
#include "stage/hits/hits.h"
#include "stage/objects/shot.h"
#include "stage/objects/riding.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/physics/block_collision.h"
#include "stage/scene/replay_keys.h"
#include "stage/scene/stage_scene.h"

namespace {

// Cap on m_nPlayTime, which UpdatePlayTime derives as frames * 100 / 60: frame 360000 gives
// 600000, clamped here to 599999.
constexpr int PLAY_TIME_CAP = 599999;

// True when the character is pressed from both sides on one axis in the LRUD flags set since
// BeginCharaSubStep cleared them; a squeezed character is killed, the player only with no
// m_nSqueezeGrace.
bool Squeezed(const cChara& chara)
{
    return (chara.LRUD[LRUD_LEFT] && chara.LRUD[LRUD_RIGHT]) || (chara.LRUD[LRUD_UP] && chara.LRUD[LRUD_DOWN]);
}

}  // namespace

// Saves the state and sub-state for the pause menu to return to; Play overwrites both right after,
// so the saving must come first. 1 when the pause key was down.
int cStageScene::CheckPauseKey()
{
    if (!Host().KeyDown(STAGEKEY_PAUSE)) return 0;
    Host().PlaySE(SE_PAUSE);
    m_nSavedState = m_nState;
    m_nSavedSubState = m_nSubState;
    return 1;
}

void cStageScene::UpdatePlayTime()
{
    // At the cap the frame count stops as well; the 64-bit product keeps frames * 100 from
    // overflowing before the division.
    if (m_nPlayTime >= PLAY_TIME_CAP) return;
    ++m_nPlayFrames;
    m_nPlayTime = static_cast<int>(std::min<long long>(m_nPlayFrames * 100LL / 60, PLAY_TIME_CAP));
}

// Adds step to the time limit, only on calls where Host().CountEvery(EveryMode::Count, 60) reports
// true and never with the timer off; 1 means the time has run out.
int cStageScene::UpdateTimeLimit(int step)
{
    if (m_bTimerOff) return 0;
    if (!Host().CountEvery(EveryMode::Count, 60)) return 0;
    // Any time a stage or a command stores counts on without wrapping.
    const int64_t time = static_cast<int64_t>(m_nTime) + step;
    // At 0 or below the time stays 0 and every later counted call reports 1 again: from 1 with
    // step -1 the time is 0 and the result 1.
    if (time <= 0) {
        m_nTime = 0;
        return 1;
    }
    m_nTime = static_cast<int>(std::min<int64_t>(time, 999));
    return 0;
}

// Recomputes once a sub-step which objects are active and on screen. The appear groups are cleared
// and filled by every active character's CheckAppearRange before any CheckAppear reads them, hence
// two passes over the characters.
void cStageScene::UpdateConditions()
{
    for (cPlayer& p : m_Player) p.m_bActive = p.m_bOnScreen = 1;
    std::fill(m_ActiveGroups.begin(), m_ActiveGroups.end(), 0);
    for (cNpc& c : m_CharaList) {
        c.m_bActive = CheckCharacterConditions(c) ? 1 : 0;
        c.m_bOnScreen = c.m_bActive && c.IsOnScreen(*this) ? 1 : 0;
        if (c.m_bActive) c.CheckAppearRange(*this, m_ActiveGroups);
    }
    // Whether it appears is kept apart from whether its conditions hold: the
    // step moves only the characters that appear, but the hits, the contacts,
    // the searches, the before-start flows and the out-of-range removal take
    // every active one, seen or not.
    for (cNpc& c : m_CharaList) {
        if (c.m_bActive)
            c.CheckAppear(*this, m_ActiveGroups);
        else
            c.m_bAppeared = 0;
    }
    for (cItem& item : m_ItemList) {
        item.m_bActive = CheckItemConditions(item) ? 1 : 0;
        item.m_bOnScreen = item.m_bActive && item.IsOnScreen(*this) ? 1 : 0;
    }
    UpdateShotConditions();
}

// Shots have no conditions: each is active, and on screen by its place alone.
void cStageScene::UpdateShotConditions()
{
    for (cShot& shot : m_ShotList) {
        shot.m_bActive = 1;
        shot.m_bOnScreen = shot.IsOnScreen(*this) ? 1 : 0;
    }
}

// In play, buttons held since a wait ended on a confirm (m_bHoldButtons) read as none until all
// are let go, and the masked input is written back so the host's record and the replay carry it.
// In playback the replay supplies the input; false spends the frame.
bool cStageScene::TakePlayInput()
{
    uint16_t direction = 0, buttons = 0;
    Host().ReadInput(direction, buttons);
    if (m_Modes.nStartKind != START_REPLAY) {
        if (buttons == 0) {
            m_bHoldButtons = 0;
        } else if (m_bHoldButtons) {
            buttons = 0;
            Host().WriteInput(direction, buttons, 0);
        }
        Host().RecordInput();
        if (Data().SystemData.m_bReplay) Data().Replay.RecordFrame(direction, buttons);
        return true;
    }
    // When PlayFrame reports true, the progress returns to the stage start and the stage restarts,
    // becoming STAGE_READY only if Restart succeeds.
    if (Data().Replay.PlayFrame(direction, buttons)) {
        Data().GameProgress.RestoreStageStart(Data().SystemData, 1, m_Modes.nPlayMode, m_Modes.bDirectPlay);
        if (Restart(true, true)) m_nState = STAGE_READY;
        return false;
    }
    Host().WriteInput(direction, buttons, 1);
    Host().RecordInput();
    return true;
}

// A quit request, the pause key or a replay save each spend the frame before the frame counter
// moves; a playback restart spends it after.
void cStageScene::Play()
{
    if (m_bQuit) {
        Host().RequestClose();
        return;
    }
    if (CheckPauseKey()) {
        m_nSubState = 0;
        m_nState = STAGE_PAUSEMENU;
        return;
    }
    if (CheckReplayKeys(*this)) return;
    ++m_nFrame;
    if (!TakePlayInput()) return;
    UpdatePlayTime();

    cPlayer& p1 = CheckedAt(m_Player, P1);
    if (UpdateTimeLimit(-1) && !p1.m_bDead) {
        KillPlayer(nullptr);
        return;
    }
    // Flow marks reset once a frame, not once a sub-step, and only for the player and living
    // characters.
    p1.ResetFlowMarks();
    for (cNpc& c : m_CharaList)
        if (!c.m_bDead) c.ResetFlowMarks();

    for (int i = 1; i <= Data().StageData.m_nSubSteps; ++i)
        if (RunSubStep(i)) return;
    DrawPlayScreen(1, 0, 1, 1);
}

bool cStageScene::RunSubStep(int subStep)
{
    m_nSubStep = subStep;
    ++m_nSubStepTotal;
    UpdateConditions();
    cPlayer& p1 = CheckedAt(m_Player, P1);

    if (!p1.m_bDead) {
        // Lifetimes run out before anything acts in this sub-step.
        for (auto it = m_CharaList.begin(); it != m_CharaList.end();) {
            // INT_MAX is an endless life. Otherwise the life drops first: with 0 left the
            // character goes in this sub-step, with 2 it survives this one and the next. Lifetimes
            // stand still while the player is dead.
            if (!it->m_bDead && it->m_nLife != INT_MAX && --it->m_nLife < 0)
                it = EraseObjectNode(*this, it);
            else
                ++it;
        }
        for (auto it = m_ItemList.begin(); it != m_ItemList.end();) {
            if (it->m_nLife != INT_MAX && --it->m_nLife < 0)
                it = EraseItemNode(*this, it);
            else
                ++it;
        }
    }
    // Every character, active or not, gets the reset: invincibility ticks, LRUD cleared, and the
    // position saved for a squeezed kill to restore.
    for (cNpc& c : m_CharaList) BeginCharaSubStep(c);
    BeginPlayerSubStep(p1);
    m_ScrollX.AutoScroll();
    m_ScrollY.AutoScroll();

    // Block characters move before the player, the rest after it; shots move even after the
    // player's death.
    if (!p1.m_bDead && StepCharacters(true)) return true;
    if (!p1.m_bDead && StepPlayer()) return true;
    if (!p1.m_bDead && StepCharacters(false)) return true;
    StepShots(subStep);
    if (subStep == 1 && !p1.m_bDead) RemoveOutOfRange();
    // With the player dead no hits are tested; the frame goes on through its sub-steps and is
    // drawn.
    if (p1.m_bDead) return false;
    if (HandleOutcome(ApplyBlockItem(*this, p1))) return true;
    if (HandleOutcome(ResolveCharacterHits(*this, m_CharaList))) return true;
    return HandleOutcome(PickUpItems(*this, p1));
}

void cStageScene::BeginCharaSubStep(cChara& chara)
{
    chara.TickInvincible();
    chara.ClearLRUD();
    chara.SavePosition();
}

void cStageScene::BeginPlayerSubStep(cPlayer& player)
{
    BeginCharaSubStep(player);
    player.LatchPrevState();
}

// Steps only alive, active, appeared characters of one kind. A character defeated by its flows is
// erased, or kept with the defeat sound when defeated characters are kept and the stage was not
// cleared; a vanishing non-block one is erased without a defeat. True on clear or the player's
// death.
bool cStageScene::StepCharacters(bool blockCharas)
{
    for (auto it = m_CharaList.begin(); it != m_CharaList.end();) {
        cNpc& c = *it;
        const bool block = c.IsBlockChara();
        if (block != blockCharas || c.m_bDead || !c.m_bActive || !c.m_bAppeared) {
            ++it;
            continue;
        }
        c.FireTrigger(*this, TRIGGER_ALWAYS);
        if (c.RunFlows(*this, 0)) {
            if (!block && c.m_bVanish) {
                it = EraseObjectNode(*this, it);
                continue;
            }
            const PlayOutcome outcome = DefeatCharacter(*this, c, m_CharaList);
            if (!Data().SystemData.m_bKeepDefeatedChara || outcome == OUTCOME_CLEAR) {
                it = EraseObjectNode(*this, it);
            } else {
                Host().PlaySE(SE_DEFEAT);
                ++it;
            }
            if (outcome == OUTCOME_CLEAR || outcome == OUTCOME_KILLED) return true;
            continue;
        }
        if (m_bStatusChanged && CheckDefeats(*this)) return true;

        const int moved = MoveCharacter(c);
        // A character killed by its move stays in the list unless its defeat clears the stage.
        if (moved == CHARA_MOVE_KILLED) {
            Host().PlaySE(SE_DEFEAT);
            const PlayOutcome outcome = DefeatCharacter(*this, c, m_CharaList);
            if (outcome == OUTCOME_CLEAR) {
                EraseObjectNode(*this, it);
                return true;
            }
            if (outcome == OUTCOME_KILLED) return true;
            ++it;
            continue;
        }
        if (moved == CHARA_MOVE_LEAVES) {
            it = EraseObjectNode(*this, it);
            continue;
        }
        ++it;
    }
    return false;
}

// Moves across then down, resolving blocks after each; non-block characters also ride, touch
// others, recheck blocks and can be squeezed. Only a staying character's impacts decay.
int cStageScene::MoveCharacter(cNpc& c)
{
    const bool block = c.IsBlockChara();
    if (!block && c.m_Ride.IsOn()) CarryRider(*this, c);

    bool killed = false, leaves = false;
    if (c.MoveX(*this) == EDGE_LEFT_GRID) leaves = true;
    if (ResolveBlocksX(*this, c) == OUTCOME_KILLED) killed = true;
    c.ApplyGravity(*this);
    const int edgeY = c.MoveY(*this);
    if (edgeY == EDGE_FELL_OUT)
        killed = true;
    else if (edgeY == EDGE_LEFT_GRID_Y)
        leaves = true;
    if (ResolveBlocksY(*this, c) == OUTCOME_KILLED) killed = true;
    if (!block) {
        if (CollideWithCharacters(*this, c, m_CharaList) == OUTCOME_KILLED) killed = true;
        RecheckBlocksX(*this, c);
        CheckFloorAndCeiling(*this, c);
        if (Squeezed(c)) killed = true;
    }
    // Killed outranks leaving: a character that both leaves the grid and is crushed is defeated,
    // not quietly erased.
    if (killed) return CHARA_MOVE_KILLED;
    if (leaves) return CHARA_MOVE_LEAVES;
    c.DecayImpactX(Data().StageData);
    c.DecayImpactY(Data().StageData);
    return CHARA_MOVE_STAYS;
}

// After the flows, HP at 0 or below is checked before a requested clear, so flows that both empty
// the HP and request the clear end in death. Each request is cleared before it is acted on.
bool cStageScene::StepPlayer()
{
    cPlayer& p = CheckedAt(m_Player, P1);
    p.FireTrigger(*this, TRIGGER_ALWAYS);
    p.RunFlows(*this, 0);
    if (p.m_nHp <= 0) return KillPlayer(nullptr);
    if (m_nStageRequest == OUTCOME_CLEAR) {
        m_nStageRequest = OUTCOME_NONE;
        GoalReached();
        return true;
    }
    if (m_nStageRequest == OUTCOME_KILLED) {
        m_nStageRequest = OUTCOME_NONE;
        return KillPlayer(nullptr);
    }
    if (m_bStatusChanged && CheckDefeats(*this)) return true;
    return MovePlayer(p);
}

bool cStageScene::MovePlayer(cPlayer& p)
{
    ApplyBlockEffect(*this, p);
    if (p.m_Ride.IsOn()) CarryRider(*this, p);

    p.MoveX(*this);
    KeepInViewX(*this, p);
    if (ResolveBlocksX(*this, p) == OUTCOME_KILLED) return KillPlayer("player killed: blocks across");
    KeepInViewX(*this, p);
    p.ApplyGravity(*this);
    if (p.MoveY(*this) == EDGE_FELL_OUT) return KillPlayer("player killed: fell out of the stage");
    if (KeepInViewY(*this, p) == OUTCOME_KILLED)
        return KillPlayer("player killed: pushed out below the view, before the blocks down");
    if (ResolveBlocksY(*this, p) == OUTCOME_KILLED) return KillPlayer("player killed: blocks down");
    if (KeepInViewY(*this, p) == OUTCOME_KILLED)
        return KillPlayer("player killed: pushed out below the view, after the blocks down");

    // A contact or recheck kills only a living player with no squeeze grace; the call itself runs
    // either way.
    auto unguarded = [&p] { return !p.m_bDead && p.m_nSqueezeGrace == 0; };
    // A squeezed kill puts the player back where the sub-step began.
    if (Squeezed(p) && p.m_nSqueezeGrace == 0) return KillPlayer("player killed: squeezed before the contacts", true);
    if (CollideWithCharacters(*this, p, m_CharaList) == OUTCOME_KILLED && unguarded())
        return KillPlayer("player killed: contact with a character");
    if ((p.LRUD[LRUD_LEFT] || p.LRUD[LRUD_RIGHT]) && RecheckBlocksX(*this, p) == OUTCOME_KILLED && unguarded())
        return KillPlayer("player killed: blocks across, rechecked");
    if ((p.LRUD[LRUD_UP] || p.LRUD[LRUD_DOWN]) && CheckFloorAndCeiling(*this, p) == OUTCOME_KILLED && unguarded())
        return KillPlayer("player killed: floor or ceiling, rechecked");
    if (Squeezed(p) && p.m_nSqueezeGrace == 0) return KillPlayer("player killed: squeezed after the contacts", true);
    p.DecayImpactX(Data().StageData);
    p.DecayImpactY(Data().StageData);
    return false;
}

// Each shot updates, falls, moves down before across, and is removed when its update ends, it hits
// a block, or it is a chip out of range in the first sub-step (edge 3 for player shots, 4
// otherwise).
void cStageScene::StepShots(int subStep)
{
    for (auto it = m_ShotList.begin(); it != m_ShotList.end();) {
        cShot& shot = *it;
        if (shot.Update(*this)) {
            it = EraseShot(m_ShotList, m_ShotLayers, it);
            continue;
        }
        shot.ApplyGravity(*this);
        shot.MoveY(*this);
        shot.MoveX(*this);
        if (subStep == 1 && shot.m_bChip == 1) {
            const int edge = shot.m_nSide == Side::Player ? 3 : 4;
            if (shot.IsOutOfRange(*this, Data().StageData.m_ScreenEdges[edge])) {
                it = EraseShot(m_ShotList, m_ShotLayers, it);
                continue;
            }
        }
        if (shot.HitsBlock(*this)) {
            it = EraseShot(m_ShotList, m_ShotLayers, it);
            continue;
        }
        ++it;
    }
}

// Removes living active characters beyond their edge (1 for block characters, 0 otherwise), when
// that edge's test is on, and any item beyond edge 2.
void cStageScene::RemoveOutOfRange()
{
    for (auto it = m_CharaList.begin(); it != m_CharaList.end();) {
        const bool block = it->IsBlockChara();
        const int edge = block ? 1 : 0;
        if (m_bEdgeTest[edge] && !it->m_bDead && it->m_bActive &&
            it->IsOutOfRange(*this, Data().StageData.m_ScreenEdges[edge]))
            it = EraseObjectNode(*this, it);
        else
            ++it;
    }
    if (!m_bEdgeTest[2]) return;
    for (auto it = m_ItemList.begin(); it != m_ItemList.end();) {
        if (it->IsOutOfRange(*this, Data().StageData.m_ScreenEdges[2]))
            it = EraseItemNode(*this, it);
        else
            ++it;
    }
}

// A clear reaches the goal only if the hits have not, a kill kills only a living player; true for
// either ends the sub-step.
bool cStageScene::HandleOutcome(PlayOutcome outcome)
{
    if (outcome == OUTCOME_CLEAR) {
        // The hits may have reached the goal already.
        if (m_nState != STAGE_CLEAR) GoalReached();
        return true;
    }
    if (outcome == OUTCOME_KILLED) {
        if (!CheckedAt(m_Player, P1).m_bDead) KillPlayer(nullptr);
        return true;
    }
    return false;
}

// Always returns true, so the steps can return it to end the frame. A squeezed kill logs LRUD and
// restores the saved position; a death that clears the stage reaches the goal.
bool cStageScene::KillPlayer(const char* text, bool squeezed)
{
    cPlayer& p = CheckedAt(m_Player, P1);
    if (squeezed) {
        TraceLogF("Player[P1].LRUD = %d,%d,%d,%d", p.LRUD[LRUD_LEFT], p.LRUD[LRUD_RIGHT], p.LRUD[LRUD_UP],
                  p.LRUD[LRUD_DOWN]);
        p.RestorePosition();
    }
    if (text) TraceLog(text);
    Host().PlaySE(SE_PLAYER_DOWN);
    if (p.Die(*this) == OUTCOME_CLEAR) GoalReached();
    return true;
}

void cStageScene::GoalReached()
{
    Goal(*this);
    m_nState = STAGE_CLEAR;
}
