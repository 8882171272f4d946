#pragma once
// What the game's start-up writes, kept for a test that loads the game's
// data or starts the whole game in its own process, and put back when the
// keeper goes. What the game's end must leave gone (the display's devices,
// the screens, the fonts' back-end objects, the sounds' buffers) is not kept:
// a test that leaves those behind has left the game up, and the watch says so.
#include <vector>

#include "files/game_data.h"
#include "records/data_record.h"
#include "records/record_context.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "system/input.h"
#include "system/sound.h"
#include "system/system_ini.h"
#include "system/window.h"
#include "tests/support/display_keeper.h"
#include "tests/support/program_state.h"

// The loading of the game's data: the game data, the record context its
// records register with, the version of the last file this thread read, and
// the palette animation's settings taken from the system settings.
inline void KeepLoadedGame(ProgramState& state)
{
    state.Keep(GameData);
    state.Keep(RecordContext);
    state.Keep(RecordReading.nFileVersion);
    state.Keep(SceneManager.m_PaletteAnimation);
}

// The whole start-up, with the game's end (UnInitGame) before the keeper
// goes: the loaded data, the settings, the screens' hand-over values and
// pacing, the keys, the display and its surface tables and fonts, the sound
// lists and the main window's placement.
inline void KeepGameStart(ProgramState& state)
{
    KeepLoadedGame(state);
    state.Keep(SystemIni);
    for (int* value : {&SceneManager.m_nCurrentScene, &SceneManager.m_nNextScene, &SceneManager.m_nPreviousScene,
                       &SceneManager.m_nGameKind, &SceneManager.m_nPlayMode, &SceneManager.m_bRankingOn,
                       &SceneManager.m_nFrameRate, &SceneManager.m_nFadeStep, &SceneManager.m_nLastMenuBgm,
                       &SceneManager.m_bBltPresent, &SceneManager.m_bDirectPlay})
        state.Keep(*value);
    state.Keep(SceneManager.m_nChallengeSelect);
    state.Keep(SceneManager.m_Pacing);
    state.Keep(Inputs.Players);
    state.Keep(Inputs.KeyConfig);
    KeepDisplay(state);
    KeepSurfaceTables(state);
    // The lists start empty; those the start-up makes go with the keeper.
    state.Set(SoundEffects.SoundDefList, std::vector<DSSOUNDDEF>());
    state.Set(SoundEffects.SoundList, std::vector<DSSOUND>());
    state.Keep(MainWindow.hInst);
    state.Keep(MainWindow.WindowData);
}
