/*
 * StartIfNew runs Init only when the state is -1, then sets the state to 0.
 */
#include "shell/scene_base.h"

void cScene::StartIfNew(int& state)
{
    if (state != -1) return;
    Init();
    state = 0;
}
