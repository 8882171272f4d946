#pragma once
// The sample game's system settings ("System.dat"): its title, menus and
// texts, the rules of each play mode, the system sounds and the menu music,
// all naming files the generator writes.
#include "files/system_data.h"

// The number of challenges ("c01-1" to "c03-1"; the third goes on to "c03-2").
constexpr int SAMPLE_CHALLENGES = 3;

// Fills settings, which start as a new project's, with the sample game's.
void MakeSystemSettings(cSystemData& settings);
