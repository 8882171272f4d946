#pragma once
// The base of every screen the scene manager steps (title, world map,
// world-map menu, challenge select, stage play, options).
//
// Contract of Run, which every screen keeps:
// 1. Menu screens first prepare player 1's input for menus (key repeat, then
//    one-shot buttons 1 and 2).
// 2. A screen whose state is -1 (every constructor sets it) runs Init, then
//    takes state 0.
// 3. It calls the entry of its state-function table for the current state:
//    entry 0 calls FadeIn, the last entry FadeOut, the ones between are the
//    screen's own states.
// A screen changes screens by storing the next id and entering its fade-out
// state; when FadeOut has finished it sets the manager's previous id to its
// own id and the current id to the next id. The next frame deletes it and
// creates the next screen.
#include <memory>

class cScene {
public:
    cScene() = default;
    virtual ~cScene() = default;
    cScene(const cScene&) = delete;
    cScene& operator=(const cScene&) = delete;

    virtual void Run() {}
    virtual void Init() {}
    virtual void FadeIn() {}
    virtual void FadeOut() {}
    // The window was closed while a sub-loop of the screen holds the game
    // (the stage's pause loop), or before one starts: the screen lets go at
    // its next chance. Called on the window thread while the game thread
    // waits for that loop, or on the game thread as a loop would start.
    virtual void WindowClosed() {}
    // The frames counted in the last full second, after every frame.
    virtual void TakeFps(int fps) {}

protected:
    // A screen whose state is -1 runs Init and takes state 0.
    void StartIfNew(int& state);
};

// Screen ids of the scene manager.
enum {
    SCENE_TITLE = 0,
    SCENE_WORLDMAP = 1,
    SCENE_WORLDMAP_MENU = 2,
    SCENE_CHALLENGE = 3,
    SCENE_STAGE = 4,
    SCENE_OPTION = 5,
    SCENE_COUNT = 6,
};

// What the screen manager needs of the screens, which lie above it: the
// program's wiring hands the entry over (app/program_wiring.cpp) into the
// manager (SceneManager.m_Links). An empty entry makes no screen. The manager reaches a screen it made through the
// screen itself (cSceneManager::GetScene).
struct SCENELINKS {
    // Builds the screen of an id 0 to 5 (scenes/scene_factory.cpp); null for
    // any other id. Throws std::bad_alloc when memory runs out.
    std::unique_ptr<cScene> (*lpCreate)(int id);
};
