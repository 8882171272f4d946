// The surfaces a stage's set-up gives up: released by the painter (none in
// the headless build).
#include "stage/objects/play_screen_painter.h"
#include "stage/scene/stage_scene.h"

void cStageScene::ReleaseStageSurfaces()
{
    if (cPlayScreenPainter* painter = Host().Painter()) painter->ReleaseStageSurfaces(*this);
    m_PictureList.clear();
}
