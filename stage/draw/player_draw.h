#pragma once
// The hit-box display over the drawn player: each shown box in its colour,
// cycling through four shades.
class cPlayer;
class cSystemData;
struct DDSURFACEDATA;

void DrawPlayerBoxes(const cSystemData& settings, DDSURFACEDATA* target, cPlayer& player);
