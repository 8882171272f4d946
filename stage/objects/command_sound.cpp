#include "stage/objects/command_sound.h"

#include "records/command_data.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_object.h"
#include "stage/objects/stage_world.h"

void PlayCommandSound(const cStageWorld& world, const cStageObject& object, const cCommandData& command)
{
    if (command.m_sSound && (!command.m_bSoundOnScreen || object.m_bOnScreen))
        world.Host().PlayUserSE(command.m_sSound);
}
