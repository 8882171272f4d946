#pragma once
// Everything the running stage asks of the program around it: how the play
// was started and where the screen goes next, player 1's input and keys,
// the screen's images, fades and the states' own pictures, sounds and
// music, the sub-loops that hold the game still, the dialogs, the stage
// files, the shell's clock and seed, and the close request.
//
// Every member is the host's to answer: a host that leaves one out does not
// compile. Every world is made with its host (cStageWorld): the program's
// stage-play screen with the Windows shell's (app/stage_scene_run.cpp), which
// its wiring hands the screens' maker (app/program_wiring.cpp); a build
// without the shell (the native tests and tools, the fuzzing) uses the
// headless host below, whose members do what their comments say for
// "headless" (mostly nothing); a test makes its world with a host of its
// own.
//
// Threads: the game thread calls every member, and a member returns once
// its request has been served (a request served by the window thread is
// sent and waited for). While the game thread waits in RunPauseLoop or
// RunRankingLoop, that sub-loop's thread calls members instead (the pause
// loop: PlaySE, KeyDown, SaveReplay and Painter), so no two threads ever
// call at once. The window thread calls nothing here.
#include <atomic>
#include <cstdint>
#include <string>

#include "base/every_counter.h"
#include "files/system_sounds.h"
#include "shell/start_kind.h"

class cChara;
class cInputRuns;
class cPlayScreenPainter;
class cStageScene;
class cStageWorld;

// How the play was started, as the shell handed it over; the stage takes a
// copy once a frame (cStageHost::ReadModes) before its state runs.
struct STAGEMODES {
    int nPlayMode = 0;                 // PLAYMODE_STORY ... PLAYMODE_REPLAY (files/system_data.h)
    int nStartKind = START_NEW_STORY;  // the title item that started the game
    int bRankingOn = 0;                // plays of the mode enter the rankings
    int bDirectPlay = 0;               // start-up plays a named stage file
    int bTestPlay = 0;                 // the editor started the runtime
    int nPreviousScene = 0;            // the screen that ran before this one
    // Taken when this screen has faded out; written by the state that
    // starts the fade-out, and only then (ReadModes leaves it as it is).
    int nNextScene = 0;

    // A replay is being played back.
    bool ReplayPlayback() const { return nStartKind == START_REPLAY; }
    // A test play of the editor, started on a stage directly: no banners,
    // and the totals start afresh with every set-up.
    bool DirectTestPlay() const { return bTestPlay && bDirectPlay; }
};

// The states' own pictures over the play screen.
enum {
    STAGEPIC_REPLAY_BANNER = 0,  // replay playback
    STAGEPIC_STAGE_BANNER = 1,   // with the area number
    STAGEPIC_START_BANNER = 2,
    STAGEPIC_CLEAR_BANNER = 3,  // with the clear counter (stripes below 96)
    STAGEPIC_GAMEOVER_BANNER = 4,
    STAGEPIC_RANKING_HINT = 5,  // the F3 hint of a manual ranking entry
    STAGEPIC_SCORE_PANEL = 6,   // the ranks reached
    STAGEPIC_HALT = 7,          // a stage that could not be set up
};

// Windows key codes the stage asks about.
enum { STAGEKEY_PAUSE = 0x20, STAGEKEY_SAVE_REPLAY = 0x70, STAGEKEY_SAVE_LAST_REPLAY = 0x71, STAGEKEY_RANKING = 0x72 };

class cStageHost {
public:
    virtual ~cStageHost() = default;

    // -- the hand-over --
    // Copies the shell's values, but the next screen, into modes. Headless: the
    // modes stay as they are.
    virtual void ReadModes(STAGEMODES& modes) = 0;
    // The hand-over at the end of the fade-out: frame rate 60, the current
    // screen becomes nextScene, the previous one the stage. Headless: nothing.
    virtual void HandOver(int nextScene) = 0;

    // -- input --
    // Player 1's input words of this frame (direction bits 1 left, 2 right,
    // 4 up, 8 down; button bit 0 confirm, 1 cancel). Headless: nothing pressed.
    virtual void ReadInput(uint16_t& direction, uint16_t& buttons) = 0;
    // Player 1's words replaced (held buttons cleared, a replay's words);
    // numpad: the direction code is recomputed. Headless: nothing.
    virtual void WriteInput(uint16_t direction, uint16_t buttons, int numpad) = 0;
    // Player 1's histories and run lengths take this frame's words. Headless: nothing.
    virtual void RecordInput() = 0;
    // Menu input of a state: key repeat and one-shot buttons on player 1's input.
    virtual void MenuInput() = 0;
    // 1 while the key of this Windows key code (STAGEKEY_*) is down. Headless: 0.
    virtual int KeyDown(int key) = 0;
    // The run-length key history of an input number (a player's input
    // number), which the players and the flows' key conditions read; null
    // when there is none. The record stays valid while the stage runs.
    // Headless: none.
    virtual const cInputRuns* KeyInput(int input) = 0;

    // -- the screen --
    // The screen's images loaded: all = 1 the whole stage-play set, the
    // scene's tile sheet and the character, sword and effect images (play
    // starts from another screen); 0 only the backgrounds. Headless: 1 (loaded).
    virtual int LoadImages(cStageScene& scene, int all) = 0;
    // Everything LoadImages and the stage's set-ups made released, when the
    // screen goes. Headless: nothing.
    virtual void ReleaseImages() = 0;
    // One step of the fade-in or fade-out; 1 when it is done. Headless: 1.
    virtual int FadeIn() = 0;
    virtual int FadeOut() = 0;
    // The back buffer filled with palette colour 16. Headless: nothing.
    virtual void FillBlank() = 0;
    // A state's picture (STAGEPIC_*) with its value (area, counter); the
    // score panel shows the ranks the world's play reached. Headless: nothing.
    virtual void DrawPicture(const cStageWorld& world, int picture, int value) = 0;
    // A one-column menu of texts first .. first + count - 1 of the system
    // settings at y 272, the cursor at row cursor: its left edge centres the
    // widest of widthCount texts on x 320, its window is as wide as the
    // texts shown. Headless: nothing.
    virtual void DrawMenu(const cStageWorld& world, int firstText, int count, int cursor, int widthCount) = 0;
    // Draws the play screen's pixels (stage/objects/play_screen_painter.h). Headless: none, the
    // frames advance without drawing.
    virtual cPlayScreenPainter* Painter() = 0;
    // Later blits are drawn opaque again (the screen effect that blended has
    // gone). Headless: nothing.
    virtual void ResetBlending() = 0;

    // -- sounds and music --
    // A system sound effect; also called by the sub-loops' threads.
    // Headless: nothing.
    virtual void PlaySE(SystemSound sound) = 0;
    // User sound n of the sound database (0: nothing). Headless: nothing.
    virtual void PlayUserSE(int n) = 0;
    // Tune n of the music database for the stage, looping with loop set;
    // 0 stops the music. Headless: nothing.
    virtual void RequestBgm(int n, int loop) = 0;

    // -- sub-loops and waits --
    // Runs the pause loop of the world (its stage-play screen) on its own
    // thread until the wait in its m_Wait is served, while the game thread
    // waits; handshake: the new thread is posted its start message before
    // the wait. The stage asks it through cStageWorld::RunWait. Headless:
    // nothing.
    virtual void RunPauseLoop(cStageWorld& world, int handshake) = 0;
    // Shows the ranking board of the world's cleared stage over its frozen
    // play screen, on its own loop until the player leaves it. Headless:
    // nothing.
    virtual void RunRankingLoop(cStageWorld& world) = 0;
    // Returns once the application is active again (at once while it is),
    // or as soon as *quit is set. Headless: at once.
    virtual void WaitWhileInactive(const std::atomic<int>* quit) = 0;

    // -- dialogs --
    // The name entry on name (the stage's ranking name), which the player
    // edits; returns once it is closed: true when it was answered (OK, or
    // the player's own cancel, which leaves name as it was), false when the
    // window was closed first and nothing was named. Headless: nothing, true.
    virtual bool EnterName(std::string& name) = 0;
    // The save dialog of the current (0) or the previous (1) play's replay,
    // served by the window thread; returns once it is closed. Headless: nothing.
    virtual void SaveReplay(int which) = 0;
    // A failure the player is told about (a box on Windows). Headless: nothing.
    virtual void ErrorBox(const char* text) = 0;
    // A mistake in a game's data that the stage's code found (a bad
    // expression, a missing bracket), with a box on Windows; debugOnly: a
    // box shown only while the trace log is enabled. Headless: the text to the
    // report log (a debug one only while tracing).
    virtual void DataErrorBox(const char* text, int debugOnly) = 0;

    // -- stage files --
    // The newest revision of the stage file name (an "stg4" name); 1 with
    // path set, 0 when none exists. Headless: 0.
    virtual int FindStageFile(std::string& path, const std::string& name) = 0;
    // Reads the stage file at path for play (its newest revision); 1 when it
    // is the stage now, 0 when it was refused (the reason reported). Headless: 0.
    virtual int LoadStage(const std::string& path) = 0;
    // A fresh play of the stage file at path (progress reset, the stage read
    // again; in direct play with lives that never run out); 1, or 0 after
    // reporting. Headless: 1.
    virtual int StartStageFile(const char* path, int directPlay) = 0;

    // -- the shell's clock and seed --
    // The every-n counter (base/every_counter.h). Headless: a counter of the
    // host's own.
    virtual int CountEvery(EveryMode mode, unsigned n) = 0;
    // The seed of a new recorded play: 1 with seed set, 0 to keep the last
    // play's seed. Headless: 0.
    virtual int NewSeed(unsigned& seed) = 0;
    // The shell's part of a stage set-up: the menu tune forgotten, the
    // inputs' histories cleared, the every-second counter reset, the frame
    // rate set (frameRate, 60 when 0). Headless: nothing.
    virtual void SetUpPlay(int frameRate) = 0;

    // -- closing --
    // Asks the program to close at the next chance. Headless: the machine's
    // close request (base/close_request.h), which any thread may make.
    virtual void RequestClose() = 0;
};

// The host of a build with no shell around the stage: nothing is drawn,
// heard or asked, the input is what the stage writes into it (nothing), and
// each member answers as its "headless" note above says.
class cHeadlessStageHost : public cStageHost {
public:
    void ReadModes(STAGEMODES& modes) override {}
    void HandOver(int nextScene) override {}
    void ReadInput(uint16_t& direction, uint16_t& buttons) override { direction = buttons = 0; }
    void WriteInput(uint16_t direction, uint16_t buttons, int numpad) override {}
    void RecordInput() override {}
    void MenuInput() override {}
    int KeyDown(int key) override { return 0; }
    const cInputRuns* KeyInput(int input) override { return nullptr; }
    int LoadImages(cStageScene& scene, int all) override { return 1; }
    void ReleaseImages() override {}
    int FadeIn() override { return 1; }
    int FadeOut() override { return 1; }
    void FillBlank() override {}
    void DrawPicture(const cStageWorld& world, int picture, int value) override {}
    void DrawMenu(const cStageWorld& world, int firstText, int count, int cursor, int widthCount) override {}
    cPlayScreenPainter* Painter() override { return nullptr; }
    void ResetBlending() override {}
    void PlaySE(SystemSound sound) override {}
    void PlayUserSE(int n) override {}
    void RequestBgm(int n, int loop) override {}
    void RunPauseLoop(cStageWorld& world, int handshake) override {}
    void RunRankingLoop(cStageWorld& world) override {}
    void WaitWhileInactive(const std::atomic<int>* quit) override {}
    bool EnterName(std::string& name) override { return true; }
    void SaveReplay(int which) override {}
    void ErrorBox(const char* text) override {}
    void DataErrorBox(const char* text, int debugOnly) override;
    int FindStageFile(std::string& path, const std::string& name) override { return 0; }
    int LoadStage(const std::string& path) override { return 0; }
    int StartStageFile(const char* path, int directPlay) override { return 1; }
    int CountEvery(EveryMode mode, unsigned n) override { return m_EveryCounter.Step(mode, n); }
    int NewSeed(unsigned& seed) override { return 0; }
    void SetUpPlay(int frameRate) override {}
    void RequestClose() override;

private:
    cEveryCounter m_EveryCounter;
};

// The headless host of this process, for a build with no shell to hand over.
cStageHost& HeadlessStageHost();
