#pragma once
// The Windows shell's stage host (app/stage_scene_run.cpp), which the
// program's stage-play screen is made with.
class cStageHost;

cStageHost& ShellStageHost();
