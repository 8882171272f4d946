/*
 * Plays a command's sound as a user sound effect through the stage host when the command names
 * one. The command path can hold it back by the object's on-screen flag; the jump path never does.
 */
#include "stage/objects/command_sound.h"

#include "records/command_data.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_object.h"
#include "stage/objects/stage_world.h"

namespace {

void RequestSound(const cStageWorld& world, const cCommandData& command)
{
    if (command.m_sSound) world.Host().PlayUserSE(command.m_sSound);
}

}  // namespace

void PlayCommandSound(const cStageWorld& world, const cStageObject& object, const cCommandData& command)
{
    if (!command.m_bSoundOnScreen || object.m_bOnScreen) RequestSound(world, command);
}

void PlayJumpSound(const cStageWorld& world, const cCommandData& command) { RequestSound(world, command); }
