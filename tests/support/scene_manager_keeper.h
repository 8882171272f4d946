#pragma once
// The scene manager's values that a test's start-up or frames change, put
// back when the keeper goes: the screens' numbers and modes, the links, the
// frame pacing and the palette animation. Its screens (m_lpScenes) are not
// kept: a test that makes them hands them over through Set, so that they go
// with it.
#include "shell/scene_manager.h"
#include "tests/support/program_state.h"

inline void KeepSceneManager(ProgramState& state)
{
    state.Keep(SceneManager.m_nCurrentScene);
    state.Keep(SceneManager.m_nNextScene);
    state.Keep(SceneManager.m_nPreviousScene);
    state.Keep(SceneManager.m_nGameKind);
    state.Keep(SceneManager.m_nPlayMode);
    state.Keep(SceneManager.m_nChallengeSelect);
    state.Keep(SceneManager.m_bRankingOn);
    state.Keep(SceneManager.m_nFrameRate);
    state.Keep(SceneManager.m_nFadeStep);
    state.Keep(SceneManager.m_nLastMenuBgm);
    state.Keep(SceneManager.m_bBltPresent);
    state.Keep(SceneManager.m_bDirectPlay);
    state.Keep(SceneManager.m_Links);
    state.Keep(SceneManager.m_Pacing);
    state.Keep(SceneManager.m_PaletteAnimation);
}
