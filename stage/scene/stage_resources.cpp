// The surfaces a stage's set-up renews: made by the painter (none in the
// headless build).
#include "stage/objects/play_screen.h"
#include "stage/scene/stage_scene.h"

void cStageScene::ResetStageSurfaces()
{
    if (cPlayScreenPainter* painter = ScreenPainter()) painter->ReleaseStageSurfaces(*this);
    CreateWorkSurfaces(65, 66);
}
