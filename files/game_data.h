#pragma once
// The game's data for the whole run: the database, the settings, the stage
// in play, the progress, the replays, the world map, the player's options,
// the rankings and the frame tables, held by one owner so that what the
// threads share is in one place. Each member says which thread writes it and
// which read it.
#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_progress.h"
#include "files/option_data.h"
#include "files/ranking.h"
#include "files/replay.h"
#include "files/save_slots.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "records/palette_data.h"

struct cGameData {
    cGameData();

    // Filled at start-up on the window thread, read by the game thread
    // afterwards and by the stage loader and the sub-loops while the game
    // thread waits for them.
    cDataBase DataBase;

    // Read at start-up by the window thread; read-only afterwards, by every
    // thread.
    cSystemData SystemData;

    // The common palette, shared by all stages ("data\CommonPalette.cplt4").
    // Read at start-up by the window thread; read-only afterwards, by the
    // stage loader (thLoadStage) and by the game thread that plays.
    cPaletteData CommonPalette;

    // The stage file in use, and the copy that play changes. StageData is
    // written by thLoadStage while the thread that asked for the load waits
    // for it (LoadStage), otherwise by the game thread; read by the game
    // thread and by the sub-loops while it waits for them.
    cStageData StageData;
    cStageData PlayStageData;

    // The running game and the progress at the start of the current and of
    // the previous play (kept with the replays). Threads: the game thread;
    // the window thread reads and writes them serving a save or replay dialog
    // request, and the sub-loops read them, each while the game thread waits
    // for it.
    cGameProgress GameProgress;
    cGameProgress ReplayProgress;
    cGameProgress LastReplayProgress;

    // The replay being recorded or played and the previous play's. Threads:
    // the game thread; the window thread reads and writes them serving a
    // replay dialog request while the game thread waits for it.
    cReplay Replay;
    cReplay LastReplay;

    // Loaded at start-up by the window thread, then the game thread's.
    cWorldMap WorldMap;

    // The story save slots as the title's "continue" and the world-map menu
    // list them, one entry a slot, never written to a file. The game thread's:
    // those screens refresh it from the slot files (ScanSaveSlots) and draw
    // it, and a story save (GameProgress.SaveSlot) updates its slot's entry.
    std::vector<cSaveSlotData> SaveSlotList;

    // The player's settings for the whole run. Read at start-up by the window
    // thread, then the game thread's; the window thread edits the ranking
    // name serving the name entry while the game thread waits for it.
    cOptionData Options;

    // The set of the stage being played, in its play mode. Loaded, filled and
    // saved by the game thread; the ranking sub-loop draws it only while the
    // game thread waits for that loop.
    cRankingSet RankingSet;

    // Built from the database's animations and effects at start-up; read-only
    // afterwards, by every thread that plays or draws the stage.
    FRAMETABLES FrameTables;
};

extern cGameData GameData;
