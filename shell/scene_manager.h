#pragma once
// The scene manager: one frame of the game at a time, on the game thread
// (GameLoop, app/game_loop.h): pacing (DirectDraw), lost-surface recovery
// (DirectDraw), input,
// creation of the current screen, one step of it and the drawing of what it
// queued, frame measurement with the optional frame-rate text, and the
// present (gfx/frame_present.h), whichever back end is up.
//
// A screen lives from the frame in which it becomes current until the first
// frame in which another screen is current; it is created and stepped in the
// same frame.
#include <atomic>
#include <vector>

#include "shell/palette_animation.h"
#include "shell/scene_base.h"
#include "system/timing.h"
#include "gfx/surface_record.h"

class cInput;
class cStageScene;

class cSceneManager {
public:
    cSceneManager() = default;
    ~cSceneManager() { DeleteAllScenes(); }
    cSceneManager(const cSceneManager&) = delete;
    cSceneManager& operator=(const cSceneManager&) = delete;

    // Deletes every screen: title, world map, world-map menu, challenge
    // select, options, stage play.
    void DeleteAllScenes();
    // One frame; 0 when the game cannot go on (lost DirectDraw surfaces that
    // cannot be restored), else 1.
    int Frame();
    // Deletes every other screen (title, world-map menu, world map, challenge
    // select, stage play, options) and creates the screen of id when it does
    // not exist. Memory running out shows the out-of-memory box and closes.
    void PrepareScene(int id);
    // Shows the back buffer (DDPresent; Direct3D paces to m_nFrameRate
    // there), asking the window thread to restore a lost device.
    void Present();
    // DirectDraw: restores lost surfaces; 0 when one could not be restored.
    // Direct3D: 1 at once.
    int RestoreSurfaces();
    // A lost DirectDraw surface restored, its picture reloaded or, for a
    // blank one, bLost set for its owner; false when the reload failed.
    static bool RestoreOneSurface(DDSURFACEDATA* record);
    void UpdateInput(std::vector<cInput>& inputs);
    // The screen object of an id 0 to 5, or null.
    cScene* GetScene(int id) const;

    // Screen objects by id (SCENE_TITLE ... SCENE_OPTION); null where none exists.
    std::unique_ptr<cScene> m_lpScenes[SCENE_COUNT];
    int m_nCurrentScene = 0;   // stepped by the next frame
    int m_nNextScene = 0;      // taken when the current screen has faded out
    int m_nPreviousScene = 0;  // the screen that ran before the current one
    // Hand-over values of the screens: the title menu's game kind (0 new
    // story, 1 continue, 2 challenge, 3 stage file, 4 replay, 5 options,
    // 6 exit), the play mode (0 story, 1 challenge, 2 stage file, 3 replay),
    // the challenge screen's selection (the row and the scroll offset of the
    // last stage chosen there, which its next visit starts from), and whether
    // plays of the mode enter the rankings.
    int m_nGameKind = 0;
    int m_nPlayMode = 0;
    int m_nChallengeSelect[2] = {};
    int m_bRankingOn = 0;
    int m_nFrameRate = 0;    // target frames a second
    int m_nFadeStep = 0;     // step of the screens' fades
    int m_nLastMenuBgm = 0;  // music number last requested by a menu screen
    // DirectDraw full screen: 1 presents with a blit instead of a flip
    // (vertical sync off, or a monitor slower than the frame rate). Set by
    // start-up on the window thread before the game thread exists; read by the
    // presenting threads.
    int m_bBltPresent = 0;
    // 1 when start-up plays the stage file named on the command line or by
    // "System.ini"; set by start-up on the window thread before the game
    // thread exists, never cleared; read by the game thread's stage play.
    int m_bDirectPlay = 0;

    // The window was closed: set by the close on the window thread, whether
    // or not a loop it must end runs yet, and never cleared in a run (a test
    // keeps it). The stage's sub-loops and waits, on the game threads, end on
    // it; one that would start after it ends at its first turn.
    std::atomic<int> m_bQuit{0};

    // How the screens are made (SCENELINKS, shell/scene_base.h): filled by the
    // program's wiring before any thread starts (a test fills it in its
    // set-up, before the threads that call it run) and not changed later.
    SCENELINKS m_Links = {};
    // The frames' pacing and measure (system/timing.h): the thread's that
    // runs the frames.
    cFramePacing m_Pacing;
    // The colours that move once per drawn frame (shell/palette_animation.h).
    PALETTEANIMATION m_PaletteAnimation;
};

// Threads: the game thread's; the sub-loops use it (frame rate, input,
// present) while the game thread waits for them, and the window thread reads
// it serving a request the game thread waits for.
extern cSceneManager SceneManager;

// The start of every frame of every game thread (the game loop's and the
// sub-loops'): waits while the window thread holds the frames
// (Threads.FrameHold), then until the next frame of m_nFrameRate is due
// where the back end paces at the frame's start (gfx/frame_present.h).
void WaitNextFrame();
