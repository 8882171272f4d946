#pragma once
// The blinking icon of a character's carried item, over the character.
class cNpc;
struct cGameData;
struct DDSURFACEDATA;

// Drawn in the frames cNpc::IconFrame counts as shown.
void DrawNpcIcon(const cGameData& data, DDSURFACEDATA* target, cNpc& chara);
