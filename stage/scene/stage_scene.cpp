/*
 * Holds the global pointer to a stage scene, null until assigned.
 */
#include "stage/scene/stage_scene.h"

#include "files/game_progress.h"

cStageScene* lpStageScene = nullptr;

