#pragma once
// A stage in memory that steps with no window: its settings, its screen's
// two view axes and a minimal block map of its own (until the stage set-up builds the
// real one), stepped frame by frame with scripted input while the test reads
// each frame's state. Later stage code joins the step as it is built.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "system/input_runs.h"
#include "records/command_data.h"
#include "tests/stage/harness_host.h"
#include "tests/support/program_state.h"
#include "stage/objects/scroll_axis.h"

class cChara;
class cNpc;
class cRunningCommand;
class cRunningFlow;
class cCharaData;
class cConditionData;
class cFlowData;
class cStageObject;
class cStageScene;
class cStageWorld;

// What a test asks of the stage. Blocks are given as rows of the stage proper
// (row 0 at the top): '#' solid, '!' deadly, anything else empty.
struct HarnessStage {
    int nWidth = 40;  // cells
    int nHeight = 30;
    int nHitCheckLevel = 1;
    double dGravity = 0.4;
    int nObjectLimitX = 0;  // the stage's extent for objects, less 640
    int nObjectLimitY = 0;
    std::vector<std::string> Blocks;
};

// One frame's state of a character, after the frame.
struct FrameState {
    double left, top, vx, vy;
};

class StageHarness {
public:
    explicit StageHarness(const HarnessStage& stage);
    ~StageHarness();
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    // The stage's host while the harness lives: the headless base's
    // members until a test hooks them.
    cHarnessHost& Host() { return m_Host; }
    cScrollAxis& AxisX();
    cScrollAxis& AxisY();
    void SetView(double x, double y);
    // Pixel of the left (top) edge of a stage cell, margin included.
    static int CellPixel(int cell) { return (cell + 10) * 32; }

    // Runs a character through the play step's own sub-steps (CharaSubStep)
    // for the given frames and returns its state after each frame.
    std::vector<FrameState> Run(cChara& chara, int frames);

    // The stage-play screen of the harness, which it owns: its eight lists
    // per hit layer, 256 stage variables, 60 activation groups, the
    // harness's block map.
    cStageScene& Scene() { return *m_lpScene; }
    // The shots' part of the play step for the given frames: in every
    // sub-step the shots are marked active and on screen or not, as the
    // condition refresh marks them, and the scene steps them. Returns the
    // shots left.
    int StepShots(int frames);

    // Gives a character of the world a running flow of one command, started
    // as the flow control starts a flow, so that its flow loop runs the
    // command from the next sub-step on. The flow (and in it a copy of the
    // command) is the character's last.
    static cRunningFlow& GiveCommand(cStageWorld& world, cChara& chara, const cRunningCommand& command);

private:
    // The stage, the database and the effect frames it sets up, and the
    // progress the play changes, put back when it goes.
    ProgramState m_State;
    // The harness is headless: a wait runs no sub-loop thread unless a test
    // hooks the host's.
    cHarnessHost m_Host;
    std::unique_ptr<cStageScene> m_lpScene;
};

// The database's effect tables and the world's effect runs as start-up and
// the stage screen build them, from the lists the test has set (entry 0 alone
// where a list is empty); kept when already built.
void PrepareEffectTables(cStageWorld& world);
// Character-effect entry 1 and screen-effect entry 1 of the given kinds and
// parameters, with the world's effect runs built from them.
void SetEffectEntries(cStageWorld& world, int charaKind, const std::array<int, 5>& chara, int scrKind,
                      const std::array<int, 5>& scr);

// An object set up with a hit box of w x h, drawn in a 32 x 32 cell, in the
// given motion mode, its hit rectangle's corner at (left, top), its screen
// place in the world's view.
void PlaceObject(cStageWorld& world, cStageObject& object, double left, double top, int w, int h, int motionMode);

// A stage-play screen for the characters, with no players, characters or
// items. Within a StageHarness (the one given) it is the harness's own
// screen, whose view axes and block map the objects move in; without one it
// is a screen of its own.
class HarnessScene {
public:
    HarnessScene();
    explicit HarnessScene(StageHarness& stage);
    HarnessScene(const HarnessScene&) = delete;
    HarnessScene& operator=(const HarnessScene&) = delete;
    cStageScene& Scene() { return m_Scene ? *m_Scene : *m_lpStage; }
    // The stage's host (headless until hooked): the harness's, within one.
    cHarnessHost& Host() { return m_lpStageHost ? *m_lpStageHost : m_Host; }

private:
    void Empty();
    cHarnessHost m_Host;
    std::unique_ptr<cStageScene> m_Scene;
    cStageScene* m_lpStage = nullptr;
    cHarnessHost* m_lpStageHost = nullptr;
};

// A definition of a character of the given side (0 the player's, 1 the
// computer's) with the given maximum HP, walking, size 1, stopping ease 0.
cCharaData HarnessCharaDef(int side, int maxHp);

// A character of that definition set up at the end of the characters of the
// world, its hit rectangle's corner at (left, top).
cNpc& HarnessNpc(cStageWorld& world, const cCharaData& def, double left, double top);
// An active block character (its boxes fill its cell: others stand on it
// and ride it) of the computer's side, its hit rectangle's corner at (left, top).
cNpc& HarnessBlockChara(cStageWorld& world, double left, double top);
// The rider rides the block character from where it stands, as a landing on
// it starts a ride (LandOnBlockChara): what it rides remembered as it is now,
// its fall ended. The carrier's firing marks are reset after, so that the
// triggers of the boarding itself are not seen as a later step's. Whether
// it rides (a sinking carrier refuses a rider standing in solid blocks).
[[nodiscard]] bool HarnessBoard(cStageWorld& world, cChara& rider, cNpc& carrier);

// One sub-step of a character as the play step runs it, with the scene's
// sub-step number set to subStep (1-based): what every sub-step begins with
// (invincibility, the contact flags, the position kept), its flows (the
// always-flows fired, the flow loop) and then the scene's own move of a
// player (MovePlayer) or of a computer-side character (MoveCharacter). The
// other objects do not act. The move's outcome: one of CHARA_MOVE_* for a
// character, 1 when the player died.
int CharaSubStep(cStageScene& scene, cChara& chara, int subStep);
// A stage-play screen for the flows: the stage of a StageHarness, its
// screen, player 1 reading the harness's own input history, and
// characters whose flows are fired and stepped frame by frame as the play
// step does: the input recorded, the firing marks reset, then in every
// sub-step each character in order fires its always-flows and makes its pass
// of the flows (cChara::StepFlowPass, then TidyFlows when it ran through).
class FlowHarness {
public:
    explicit FlowHarness(int hitCheckLevel = 1);
    FlowHarness(const FlowHarness&) = delete;
    FlowHarness& operator=(const FlowHarness&) = delete;

    cStageScene& Scene() { return m_Scene.Scene(); }
    // The stage's host while the harness lives (headless until hooked).
    cHarnessHost& Host() { return m_Scene.Host(); }
    cInputRuns& Input() { return m_Input; }
    // Characters stepped by Frame, in order.
    void Add(cChara& chara) { m_Charas.push_back(&chara); }
    // One frame with these direction bits (left 1, right 2, up 4, down 8) and
    // button bits (button i + 1 at bit i).
    void Frame(int directionBits = 0, int buttonBits = 0);
    // Starts flow i of a character of the world as the flow-control command
    // would.
    static void StartFlow(cStageWorld& world, cChara& chara, int flow);

    // A command that ran in a pass of its flow loop, as its counter and done
    // flag show: frame counted from 1, sub-step from 1.
    struct Ran {
        int frame, subStep, chara, flow, command, finished;
    };
    std::vector<Ran> m_Ran;
    int m_nFrame = 0;

private:
    // The flow switches of the system settings a test sets, put back after.
    ProgramState m_State;
    StageHarness m_Stage;
    HarnessScene m_Scene;
    cInputRuns m_Input;
    std::vector<cChara*> m_Charas;
};

// A command of a flow definition: its kind, its time in tenths of a second
// and its no-wait flag.
cCommandData FlowCommand(int kind, int tenths, bool noWait = false);
// A flow definition fired by the trigger, with these commands and letter.
cFlowData Flow(int trigger, std::vector<cCommandData> commands, int letter = 0);
// A status command that sets stage variable [index] to value, no-wait (so
// that it also runs before the stage starts).
cCommandData SetStageVar(int index, int value);
// "ステージ変数条件": stage variable [index] op value.
cConditionData StageVarIs(int index, int value, int op = 0);
