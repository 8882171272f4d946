#pragma once
// The stage-play screen (scene 4): the running stage's world
// (stage/objects/stage_world.h) and the eight-state machine stepped once a frame.
// The stage objects and the flows are handed the world they act in.
//
// The screen's handlers that draw live in files the headless build leaves
// out (stage/draw/, app/stage_scene_run.cpp); everything else is
// portable, so that a test can build the scene and step real stages.
#include <atomic>
#include <list>
#include <string>
#include <vector>

#include "shell/scene_base.h"
#include "stage/objects/stage_world.h"

class cBlockData;
class cGameProgress;
class cChara;
class cConditionData;
class cItem;
class cCharaData;
class cEdShot;
class cItemData;
class cNpc;
class cPlayer;
class cRunningFlow;
class cRunningCommand;

// What became of a character's move in a sub-step.
enum { CHARA_MOVE_STAYS = 0, CHARA_MOVE_KILLED = 1, CHARA_MOVE_LEAVES = 2 };

class cStageScene : public cScene, public cStageWorld {
public:
    using StateHandler = void (cStageScene::*)();

    // The screen over the game's data, asking host (null: the program's host
    // of the moment, see cStageWorld).
    cStageScene(cGameData& data, cStageHost& host);
    ~cStageScene() override;
    cStageScene* Scene() override { return this; }
    void Run() override;
    void Init() override;
    void FadeIn() override;
    void FadeOut() override;
    // The quit flag, which the pause loop and the next frame of play read.
    void WindowClosed() override { m_bQuit = 1; }
    void TakeFps(int fps) override { m_nFps = fps; }

    int m_nSubState = 0;
    StateHandler m_StateTable[8] = {};
    int m_nSavedState = 0, m_nSavedSubState = 0;
    int m_nBannerFrames = 0;
    int m_nBannerFrames2 = 0;

    // -- setup --
    // Builds the loaded stage into the screen: every container emptied and
    // refilled, the view axes and the block map laid out, the random numbers
    // seeded, the players, characters and items placed, the before-start
    // flows fired. restoreStage: the working stage is first refreshed from
    // its untouched copy (every restart); firstStart: the play begins (from
    // Init or after a replay), which only changes the tune request. False
    // when the block map could not be made: nothing is placed then.
    bool SetStage(bool restoreStage, bool firstStart);
    // The instances of a placed character at a cell of the stage proper;
    // item: the item it carries, or null.
    void SpawnStageCharacters(std::list<cNpc>& list, int column, int row, int& serial, const cCharaData& def,
                              const cItem* item);
    // A placed item at a cell of the stage proper.
    void SpawnStageItems(std::list<cItem>& list, int column, int row, int& serial, const cItemData& def);
    // -- draw --
    // One frame of the running stage: full 0 allows the reduced pause
    // drawing; frozen 1 draws without advancing animations, timers and
    // effects, removes no character, finishes no death and tests no block's
    // conditions (a frame of play, frozen 0, tests those in view as it
    // shows them, stage/objects/stage_world.h); timeSound lets
    // the time display warn; systemText draws the direct-play or test-play
    // text. Besides drawing (through the painter of stage/objects/play_screen_painter.h) it
    // finishes the dying player and removes characters whose dying has
    // ended, so the headless build runs it too.
    void DrawPlayScreen(int full, int frozen, int timeSound, int systemText);
    // The parts of a frame: the player, or the end of its death (true when
    // that end set the stage up again); a character (1 when its dying has
    // ended and it is to be removed); the objects by draw layer (frozen, or
    // 1 once the end of the player's death has set the stage up again: the
    // rest of the frame shows the new stage held still, as the frames
    // before its first frame of play do); the pictures of one layer (ended
    // ones leave); the background layers' auto-scroll; the screen tint.
    bool DrawPlayer(int frozen);
    int DrawCharacter(cNpc& chara, int frozen);
    int DrawObjects(int frozen);
    void DrawPictures(int layer, int frozen);
    void AutoScrollBackground();
    void DrawTint(int frozen);
    // The system text a frame shows at the foot of the screen: 26 in direct
    // play, else 25 in a test play from the editor; -1 for none (also when
    // the system settings hold no such text).
    int SystemTextNumber() const;
    // A stage's set-up: the pictures, with their surfaces, and the message
    // surfaces released (through the painter).
    void ReleaseStageSurfaces();
    // -- end --
    // The next screen after a cleared stage.
    int StageClearProcess();
    void EnterRanking();
    // -- play --
    // The states between FadeIn and FadeOut, and the halt of a stage that
    // could not be set up: it only fills the screen and lets the player leave.
    void Ready();
    void Play();
    void PauseMenu();
    void StageClear();
    void RetryPrompt();
    void GameOver();
    void Halt();
    // Game start values, when play begins from another screen.
    void ResetGame();
    // Takes one life; false when none is left (direct play never loses one).
    bool LoseLife(cGameProgress& progress);
    // The end of the player's death animation, run by the player's drawing;
    // true when it set the stage up again.
    bool EndPlayerDeath();
    // 1 when the pause key (Space) is down: sound 4, the state kept for the resume.
    int CheckPauseKey();
    void UpdatePlayTime();
    // 1 when the time limit ran out in this call.
    int UpdateTimeLimit(int step);
    // The condition refresh of every sub-step.
    void UpdateConditions();
    // Its last part: every shot active, on screen when it is.
    void UpdateShotConditions();
    // The stage set up again; false (the screen halts) when it could not be.
    bool Restart(bool restoreStage, bool firstStart);
    int m_bHalted = 0;  // the stage could not be set up
    int m_nCursor = 0;  // row of the menu of the pause menu or the retry prompt
    // One sub-step and its parts; true when the frame ended (goal or death).
    bool RunSubStep(int subStep);
    // The start of a sub-step for one character: its invincibility ticks,
    // its contact flags clear and its position is kept; the player's
    // previous state is latched as well.
    static void BeginCharaSubStep(cChara& chara);
    static void BeginPlayerSubStep(cPlayer& player);
    bool StepCharacters(bool blockCharas);
    // A character's move after its flows ran: carried by a block character
    // it rides, moved and pushed out of blocks on x, gravity, on y, then (a
    // character that is no block character) pushed by the others and set on
    // its floor; its knock-back decays when it stays. One of CHARA_MOVE_*.
    int MoveCharacter(cNpc& chara);
    bool StepPlayer();
    // The player's move after its flows ran, as MoveCharacter with the
    // block effects and the view's bounds; true when it died.
    bool MovePlayer(cPlayer& player);
    void StepShots(int subStep);
    void RemoveOutOfRange();
    // A clear or a death acted on; true when it ends the frame.
    bool HandleOutcome(PlayOutcome outcome);
    // The player dies (text: the trace line, null for none; squeezed: put
    // back where the sub-step began first); true.
    bool KillPlayer(const char* text, bool squeezed = false);
    void GoalReached();
    // The input of player 1 for this frame; false when a played-back replay
    // ended and the stage started again.
    bool TakePlayInput();
    void HandOver();
    int MenuMove(int items);
    // One frame of the wait in m_Wait, given whether the confirm button is
    // down now and was down the frame before: 1 when the wait ends (its
    // sound played, m_bHoldButtons set for a button wait), else 0 and the
    // frame is drawn.
    int StepWait(int confirmNow, int confirmBefore);

private:
    // The steps of SetStage, in its order.
    void EmptyObjectLists();
    // The working stage from its untouched copy (and, in replay playback,
    // the replay file read again).
    void RefreshStageData();
    // Replay playback takes the replay's seed; a recording play keeps the
    // last replay and records a new seed.
    void SeedRandom();
    void RequestStageTune(bool firstStart);
    void LayOutViewAxes();
    // False when memory for the map ran out.
    bool BuildBlockMap();
    void PlacePlayers(int hero);
    void CentreViewOnPlayer();
    void SpawnPlacedObjects();
    // The hit layers and the screen-edge tests.
    void FillHitLayers();
    // Messages, effects, the tint and the stage's surfaces.
    void ClearShownObjects();
    void ResetPlayCounters();
    // The every-second counter, the backgrounds, the palette, the frame rate.
    void PrepareDisplay();
    void FireStartTriggers();

    // The steps of StageClearProcess: the carry-over kept, then what the
    // clear means in the play's start kind; each gives the next screen.
    void StoreCarryOut();
    // The next area of a chain loaded; false when it does not load.
    bool LoadNextArea();
    // A story's or a challenge's chain goes on in its next area, when there
    // is one and it loads.
    bool EnterNextLinkedArea();
    int AfterStoryClear(int savedArea);
    int AfterChallengeClear(int savedArea);
    int AfterStageFileClear(int savedArea);
};
