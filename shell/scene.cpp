/*
 * Holds the empty screen links and StartIfNew, which runs Init once and then sets state 0.
 */
#include "shell/scene.h"

SCENELINKS SceneLinks = {};

void cScene::StartIfNew(int& state)
{
    if (state != -1) return;
    Init();
    state = 0;
}
