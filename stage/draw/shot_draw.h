#pragma once
// A shot's chip or a sword's part, drawn at its screen rectangle.
class cShot;
struct cGameData;
struct DDSURFACEDATA;

// The shot (or sword) in frame f of its animation.
void DrawShot(const cGameData& data, DDSURFACEDATA* target, const cShot& shot, int f);
