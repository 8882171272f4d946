#pragma once
// The sound of a command, requested through the stage's sound request when
// the command has one.
class cCommandData;
class cStageObject;
class cStageWorld;

// The shot, sword and summon commands' sound: only while the object is
// on screen when the command's on-screen byte says so.
void PlayCommandSound(const cStageWorld& world, const cStageObject& object, const cCommandData& command);
// The jump's sound, which is heard wherever the jumper is: the on-screen
// byte is not the jump's.
void PlayJumpSound(const cStageWorld& world, const cCommandData& command);
