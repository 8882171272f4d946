// The portable part of the pause loop: what one frame of a wait does.
#include "stage/objects/stage_host.h"
#include "stage/scene/stage_scene.h"

int cStageScene::StepWait(int confirmNow, int confirmBefore)
{
    if (m_Wait[WAIT_FRAMES] > 0) {
        --m_Wait[WAIT_FRAMES];
        return 0;
    }
    if (m_Wait[WAIT_BUTTON]) {
        // A button held since before must be let go and pressed anew.
        if (!confirmNow || confirmBefore) return 0;
        Host().PlaySE(m_Wait[WAIT_MODE] == WAITMODE_MESSAGE ? SE_MESSAGE_CLOSED : SE_CONFIRM);
        m_bHoldButtons = 1;
        return 1;
    }
    return --m_Wait[WAIT_EXTRA] < 0 ? 1 : 0;
}
