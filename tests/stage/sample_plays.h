#pragma once
// Scripted plays that clear the sample game's stages, and a headless run of
// the stage-play screen that plays them through its real states and play
// step, the sample game's definitions and stages in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "system/input_runs.h"
#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_progress.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "records/palette_data.h"
#include "records/record_context.h"
#include "records/stage_data.h"
#include "stage/objects/effect.h"
#include "stage/objects/stage_host.h"
#include "tests/stage/harness_host.h"
#include "tests/stage/play_data.h"
#include "tests/support/program_state.h"

// A script is runs separated by spaces, each the keys held then the frames
// it lasts: L, R, U, D the directions, J button 1 (jump), F button 2 (fire),
// "." nothing held. "R40 RJ12 .5" walks right 40 frames, jumps right for 12
// and stands still for 5.
struct SamplePlayScript {
    const char* sStage;  // the stage file's name, revision included
    const char* sInput;
};

// One script for each story stage (in the order of the road) and each
// challenge stage, the two areas of the third one after each other.
extern const SamplePlayScript SAMPLE_PLAYS[7];

// The meadow's sky (SAMPLE_PLAYS[0]) as an author might change it: two
// blocks of its ground, in view from the start and out of the hero's
// reach, that show by chance. The one at BY_CHANCE_LATCHED appears when a
// random value from 0 to 3 equals stage variable 200 (0) and then stays
// (its list latches); the one at BY_CHANCE_FLICKERING shows when a value
// from 0 to 1 does, tested anew every time.
constexpr int BY_CHANCE_ROW = 1, BY_CHANCE_LATCHED = 3, BY_CHANCE_FLICKERING = 5;
void AddBlocksByChance(cStageData& stage);
// The meadow's view scrolling to the right by itself, a pixel a frame of
// one sub-step, and every shot of the hero told first in a message that
// holds the game for tenths of a second: the shot is fired in the sub-step
// the message was shown in, after the view has moved on in it.
void AddMessageBeforeEachShot(cStageData& stage, int tenths = 5);
// The same with messages shown for no time, which the game closes before
// it draws a frame of them, and the hero's spark starting far ahead of it,
// right on the edge of the first slime when fired as the script below
// fires it; a foe that falls clears the stage. Where the spark starts
// follows the hero's place on the screen: the place of the frame before,
// a pixel further on, and the spark misses.
constexpr char SHOT_THAT_CLEARS_SCRIPT[] = ".60 F2 .60";
void AddShotThatClearsOnAHit(cStageData& stage);

// The (direction, buttons) words of every frame of a script; an unreadable
// run makes the whole script empty.
std::vector<std::pair<uint16_t, uint16_t>> ExpandPlayScript(const std::string& script);

// What a play showed, read from the play state frame by frame.
struct SamplePlayReport {
    int nPlayFrames = 0;         // frames of play up to the clear
    bool bCleared = false;       // the goal was reached and the clear shown
    std::vector<int> HandOvers;  // the screens the stage handed over to
    int nDeaths = 0;
    int nRideFrames = 0;                // frames in which a lift on the move carried the hero
    int nShotKills = 0;                 // foes that fell to the hero's shots
    int nItemsTaken = 0;                // items gone from the stage at the hero's touch
    std::vector<std::string> Messages;  // texts the game held still for
};

// What the scripted shell gives the stage and takes from it during one play.
struct SampleShell {
    uint16_t wDirection = 0, wButtons = 0;  // player 1's words of the frame
    int bPause = 0;                         // the pause key is down
    // Frames a wait holds the game, each drawn held still as the pause
    // loop draws them (none: the player reads at once).
    int nWaitFrames = 0;
    cInputRuns Input;                   // player 1's recorded input
    std::vector<int> HandOvers;         // the screens the stage handed over to
    std::vector<std::string> Messages;  // texts the game held still for
};

// The sample game in memory and the globals a play changes, put back when it
// ends. The stage-play screen's shell is scripted: nothing is drawn, a wait
// holds the game for the shell's wait frames (none unless a test sets them), the seed of every new play is fixed, the
// input is the shell's words, and the next area of a chain of stage files is found among the generator's stages.
class SampleGame {
public:
    SampleGame();
    SampleGame(const SampleGame&) = delete;
    SampleGame& operator=(const SampleGame&) = delete;

    // The stage files the generator writes, by name ("Caves.stg4_000").
    const cStageData* Stage(const std::string& name) const;
    // The newest revision of a stage name without revision ("Caves.stg4").
    std::string NewestRevision(const std::string& name) const;
    const cWorldMap& Map() const { return m_Map; }

    // Loads the stage named into StageData and PlayStageData, its path as
    // the game keeps it ("data\stg4\<name>").
    bool Load(const std::string& name);
    // Plays the loaded stage as started with these modes, from the screen's
    // Init through the script; once the script has run out, the confirm
    // button is pressed until the screen hands over. Stops at the first
    // hand-over, or after extraFrames more frames.
    SamplePlayReport Play(const std::string& script, const STAGEMODES& modes, int extraFrames = 600);
    // The stage's host while the game lives, and the shell it serves; Play
    // starts the shell afresh. A test that runs the screen itself sets the
    // shell's words each frame and reads what the stage asked for.
    cHarnessHost& Host() { return m_Host; }
    SampleShell& Shell() { return m_Shell; }

    // Called after every frame of play with the screen played and the frame
    // counted from 0.
    std::function<void(cStageScene&, int)> m_lpAfterFrame;
    // Play stops after this many frames of play; 0: no limit.
    int m_nMaxPlayFrames = 0;

private:
    // Hooks m_Host to m_Shell and to the stages.
    void ScriptShell();

    std::vector<std::pair<std::string, cStageData>> m_Stages;
    cWorldMap m_Map;
    // The globals a play changes, put back when the game goes.
    ProgramState m_State;
    SampleShell m_Shell;
    cHarnessHost m_Host;
};

// The modes of a stage played from the title as a stage file (it hands over
// to itself when cleared) and of a story stage entered from the world map.
STAGEMODES StageFileModes();
STAGEMODES StoryModes();
