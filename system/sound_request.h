#pragma once
// Sound requests from the game thread: the window thread plays the sound and
// the call returns when it has; before the main window exists they do
// nothing. The portable stage asks its host instead (stage/objects/stage_host.h).
#include "files/system_sounds.h"

// A system sound effect.
void PlaySE(SystemSound number);
// User sound n of the sound database; 0 plays nothing.
void PlayUserSE(int n);
