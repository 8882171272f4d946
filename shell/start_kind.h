#pragma once
// How a game was started: the first five items of the title menu. The title
// leaves the kind chosen in the scene manager (cSceneManager::m_nGameKind,
// where the title's options and exit items follow them), and the stage takes
// it as its start kind (STAGEMODES::nStartKind).
enum StartKind {
    START_NEW_STORY = 0,
    START_CONTINUE = 1,
    START_CHALLENGE = 2,
    START_STAGE_FILE = 3,  // also a stage file named on the command line
    START_REPLAY = 4,      // a replay played back
    START_KINDS = 5
};
