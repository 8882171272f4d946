#pragma once
// The running stage's own state: how the play was started, the block map,
// the players, characters and items, the view axes, the shots, the hit
// layers, the messages, effects and pictures, the wait of a held game, the
// flow being run, the frame and sub-step, the time, the stage variables and
// activation groups, the serials and the ranking of a cleared stage. The
// stage-play screen is one (cStageScene); the play step, the set-up, the
// hits, the flows and the drawing read and write it, each handed it by its
// caller.
//
// The world is made with the game's data it plays (Data(): the database,
// the settings, the stage in play, the progress, the replays, the rankings)
// and the host it asks (Host()); everything that plays the stage reaches
// both through it.
#include <atomic>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "records/block_data.h"
#include "stage/objects/block_map.h"
#include "stage/objects/effect.h"
#include "stage/objects/message.h"
#include "stage/objects/picture.h"
#include "stage/objects/play_outcome.h"
#include "stage/objects/random.h"
#include "stage/objects/screen_tint.h"
#include "stage/objects/scroll_axis.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"

struct cGameData;
class cChara;
class cConditionData;
class cRunningCommand;
class cRunningFlow;

// States of the stage-play screen; -1 means Init is still to run.
enum {
    STAGE_FADEIN = 0,
    STAGE_READY = 1,
    STAGE_PLAY = 2,
    STAGE_PAUSEMENU = 3,
    STAGE_CLEAR = 4,
    STAGE_RETRY = 5,
    STAGE_GAMEOVER = 6,
    STAGE_FADEOUT = 7,
};

// The slots of the scene's wait request (m_Wait), set by SetModeTimer and
// served a frame at a time by the pause loop (cStageScene::StepWait).
enum WaitSlot {
    WAIT_MODE = 0,    // what waits (WaitMode)
    WAIT_FRAMES = 1,  // frames before the button counts
    WAIT_BUTTON = 2,  // non-zero: the wait ends on a new press of the confirm button
    WAIT_EXTRA = 3,   // without the button: the frames the wait lasts
    WAIT_SPARE = 4,   // cleared with every request; nothing reads it
    WAIT_SLOTS = 5
};
// What a wait request waits for (m_Wait[WAIT_MODE]).
enum WaitMode {
    WAITMODE_GAME = 0,
    WAITMODE_MESSAGE = 1,
    WAITMODE_EFFECT = 2,
    WAITMODE_PICTURE = 3,
    WAITMODE_EXTRA_LIFE = 4
};

class cStageWorld {
public:
    // data: the game's data, which outlives the world. host: what the stage
    // asks of the program, which outlives the world.
    cStageWorld(cGameData& data, cStageHost& host) : m_lpData(&data), m_lpHost(&host) {}
    cStageWorld(const cStageWorld&) = delete;
    cStageWorld& operator=(const cStageWorld&) = delete;

    // The game's data this stage plays. The world does not own it: a const
    // world (a drawing, a sub-loop) still reads it as the game thread left it.
    cGameData& Data() const { return *m_lpData; }
    // The host the stage asks (stage/objects/stage_host.h).
    cStageHost& Host() const { return *m_lpHost; }
    // The stage-play screen this world is, or null for a world that is not
    // one: what the host's loops of a screen (the pause and ranking loops)
    // run.
    virtual cStageScene* Scene() { return nullptr; }

    // The screen's state (STAGE_*): the play moves it on a goal, a clear
    // and the end of the player's death.
    int m_nState = -1;
    // How the play was started, taken from the host at the start of every
    // frame; the next screen is the states' own.
    STAGEMODES m_Modes;
    // What a command of the player's flows asked for in this sub-step: the
    // stage cleared, or the player down.
    PlayOutcome m_nStageRequest = OUTCOME_NONE;
    // The block map and the stage's objects, emptied and refilled by every
    // set-up. Written by the game thread; the pause and ranking loops draw
    // them on their own threads only while the game thread waits for them.
    // The map holds (height + 20) rows of the horizontal axis's pitch, cell
    // (column, row) at column + (row << shift); its empty cells share one
    // record (stage/objects/block_map.h). When the world goes, the
    // shots go first, then the players, the characters and the items: each
    // takes itself out of the links of those still there.
    cBlockMap m_BlockMap;
    std::list<cItem> m_ItemList;    // placed and summoned items
    std::list<cNpc> m_CharaList;    // placed and summoned characters
    std::vector<cPlayer> m_Player;  // element P1 is player 1
    cScrollAxis m_ScrollX;
    cScrollAxis m_ScrollY;
    std::list<cShot> m_ShotList;
    std::vector<std::list<cChara*>> m_CharaLayers;  // one list per hit layer 0..7
    std::vector<std::list<cShot*>> m_ShotLayers;
    std::list<cMessage> m_MessageList;
    std::list<cEffect> m_EffectList;
    std::list<cPicture> m_PictureList;
    // The message font and surfaces and the picture surfaces: set on the game
    // thread as the stage's images load (empty, measuring 0 and loading
    // nothing, in the headless build); read by the thread that runs the stage
    // (the game thread, or a sub-loop while the game thread waits for it).
    MESSAGEGFX m_MessageGfx = {};
    PICTUREGFX m_PictureGfx = {};
    cEffectRun m_ScrEffect;
    // The prepared effect runs, element i for entry i of the database's
    // character (screen) effect list and of its reversed copy; built with the
    // world (BuildEffectTemplates), read-only after.
    std::vector<cEffectRun> m_CharaEffectTemplates;
    std::vector<cEffectRun> m_CharaEffectTemplatesRev;
    std::vector<cEffectRun> m_ScrEffectTemplates;
    std::vector<cEffectRun> m_ScrEffectTemplatesRev;
    cScreenTint m_ScreenTint;
    int m_Wait[WAIT_SLOTS] = {};  // the wait request, by WaitSlot
    // Set by the window thread when the window is closed while the pause loop
    // runs; the next frame of play posts WM_CLOSE again. Read by the pause
    // loop on thPause and by play on the game thread.
    std::atomic<int> m_bQuit{0};
    // Frames an empty replay's save key stays quiet (CheckReplayKeys):
    // counted down on the game thread, or by the pause loop while the game
    // thread waits for it.
    int m_nReplayKeyRefusal = 0;
    cChara* m_lpCurChara = nullptr;
    cRunningFlow* m_lpCurFlow = nullptr;
    cRunningCommand* m_lpCurCommand = nullptr;
    int m_bItemAfterMessage = 0;
    int m_nPlayers = 0;
    int m_nSubStep = 0;  // 1-based sub-step of the current frame
    int m_nSubStepTotal = 0;
    std::vector<int> m_HitSchedule;
    int m_nTime = 0;
    int m_bTimerOff = 0;
    int m_nPlayFrames = 0;
    int m_nPlayTime = 0;  // 1/100 s, capped at 599999
    int m_nRandomSeed = 0;
    // The play's random numbers (random.h), starting at 1: every set-up
    // seeds them with m_nRandomSeed, and play draws from them (the shot
    // spread, the hit-effect scatter, the random values of the flows' and
    // the blocks' conditions, among them those of the blocks in view that
    // each frame of play tests, and the code texts' rand). Threads: the game
    // thread's, which runs play; the pause and ranking loops, on their own
    // threads, draw the stage held still, which tests no condition, so they
    // never shift the sequence a replay depends on.
    cGameRandom m_Random;
    int m_bHoldButtons = 0;
    int m_bStatusChanged = 0;
    std::vector<int> m_StageVars;
    // 1 after any error of the code text being run: cleared by CodeRun, set
    // by the failing step of the evaluator.
    int m_bCodeError = 0;
    std::vector<char> m_ActiveGroups;
    int m_nNextCharaSerial = 0, m_nNextItemSerial = 0, m_nNextShotSerial = 0;
    int m_bEdgeTest[3] = {};
    std::vector<int> m_SummonedBlocks;
    int m_nFrame = 0;
    int m_nNextLinkedStage = 0;
    int m_bRankingAllowed = 0;
    std::vector<int> m_RankPos;
    std::vector<int> m_RankValue;
    // The name entered into the rankings; the name entry edits it.
    std::string m_sRankName;
    int m_bRankingEntered = 0;
    int m_nStatusBarKind = 0;
    // Frames counted in the last full second, written by every frame.
    int m_nFps = 0;

    // Player 1, or null while the set-up has placed no player.
    cPlayer* PlayerOne() { return m_Player.empty() ? nullptr : &m_Player[P1]; }
    const cPlayer* PlayerOne() const { return m_Player.empty() ? nullptr : &m_Player[P1]; }

    // -- the screen held still --
    // The play screen's passes over the objects (8, one a draw layer, when
    // the stage uses draw layers, else one that takes every object), and
    // whether an object of draw layer z is drawn in pass layer of them.
    int DrawLayerCount() const;
    static bool OnDrawLayer(int z, int layer, int layers) { return layers == 1 || z == layer; }
    // Whether a frame of the play screen brings the character's place on
    // the screen up to date: a dying one, one shown, and one that has
    // appeared but is out of view or its conditions fail.
    bool PlacedOnScreen(const cNpc& chara) const;
    // The places on the screen of every object a frame of the play screen
    // places, brought up to date as that frame would. A frame that plays
    // does it as it draws; a frame held still writes none of them, so the
    // stage does it once before its first such frame (the set-up, the
    // clear, each wait), and play reads the same places however many
    // frames the screen was then held still, none included.
    void RefreshScreenPlaces();
    // Holds the game still for the wait in m_Wait (the pause loop; see
    // cStageHost::RunPauseLoop), with the places on the screen brought up
    // to date first.
    void RunWait(int handshake);

    // Runs an item's commands on a character (player 1 for an item a
    // defeated character carried): the stage may be cleared, or the
    // character may die of it.
    PlayOutcome ApplyItem(cItem* item, cChara* chara);
    // A cleared stage's score, time, hit points and extra lives added to the
    // totals of the progress.
    void AddStageTotals();
    // The linked stage after this one in the area, by name; false at the end.
    bool GetLinkedStageName(std::string& name, int area);
    bool IsLastLinkedStage(int area);

    // The effect templates from the database's effect lists.
    void BuildEffectTemplates();

    // -- flows --
    // Whether a flow's start conditions hold for its character.
    int CheckFlowConditions(cRunningFlow& flow, cChara* chara);
    // -- conditions --
    // Whether an owner's condition list holds: an empty list holds, a
    // latched one holds for good; otherwise the list is evaluated and, when
    // it holds, its latched flag is set. Blocks and items are tested for
    // player 1, a character for itself, a flow for its character.
    int CheckBlockConditions(cBlockData& block);
    // -- the blocks in view --
    // Each block with a chip of draw layer layer (0 behind the objects, 1 in
    // front) in the cells the play screen shows, 16 rows of 21 from the
    // cell at the view's top left, row by row; x and y: where its cell is
    // on the screen.
    void ForEachBlockInView(int layer, const std::function<void(cBlockData& block, int x, int y)>& each);
    // The blocks of one draw layer in view (0 behind the objects, 1 in
    // front), hidden ones too, as the play screen is about to show them; it
    // keeps its answer for the painter (m_bCondShown). A frame of play tests
    // their conditions: a random value is drawn and a list that holds
    // latches, as any test of play does. A frame held still (the fade-in,
    // the banners, the menus, the waits) only looks at them, so that how
    // long the stage was held still never changes the play: a latched block
    // shows, a list that takes a random value shows what the last frame of
    // play decided (before any, nothing), and any other list is read as the
    // stage stands, without a draw or a latch (a door a flow has just opened
    // shows open during the message that says so).
    void ShowBlocksInView(int layer, int heldStill);
    // Whether the play screen shows the block: one without conditions
    // always, another as its last test or look answered.
    static bool BlockShown(const cBlockData& block) { return block.m_Conditions.empty() || block.m_bCondShown; }
    // A block's collision kind for an object of this pass number on the
    // running stage: 0 while its conditions do not hold (tested first, so a
    // latch or a random draw happens whatever the pass number), else as the
    // block's pass-through number and collision field say. Every block test
    // of play asks this.
    int BlockCollision(cBlockData& block, int passNumber);
    int CheckCharacterConditions(cChara& chara);
    int CheckItemConditions(cItem& item);
    // Mode 0: every condition holds (stops at the first that fails); mode
    // 1: one holds (stops at the first that holds); other modes: false.
    int EvaluateConditions(const std::vector<cConditionData>& list, int mode, cChara* chara);
    int EvaluateCondition(const cConditionData& cond, cChara* chara);
    // -- items --
    // The two work surfaces of player 1's sight mask, sized by its sight.
    int CreateWorkSurfaces();

private:
    cGameData* m_lpData;
    cStageHost* m_lpHost;
};
