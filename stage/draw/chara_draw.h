#pragma once
// A character's chip through its character effect's drawing, with mark its mark,
// and its HP and SP gauges.
class cChara;
class cStageWorld;
struct DDSURFACEDATA;

void DrawCharaChip(const cStageWorld& world, DDSURFACEDATA* target, cChara& chara, int frame, int mark);
// The HP (sp 0) or SP gauge as it stands, before it is stepped.
void DrawCharaGauge(const cStageWorld& world, DDSURFACEDATA* target, cChara& chara, int sp);
