#pragma once
// The effects of the effect database, drawn from their images.
class cEffect;
class cStageWorld;
struct DDSURFACEDATA;

// Frame f of the effect where it stands.
void DrawEffectFrame(const cStageWorld& world, DDSURFACEDATA* target, const cEffect& effect, int f);
