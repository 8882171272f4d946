#pragma once
// The messages' surfaces and drawing through the graphics library, with the
// message font (the second of the game's fonts).
class cMessage;
class cStageWorld;
struct DDSURFACEDATA;

// Points the world's m_MessageGfx at the graphics library and the message
// font (the play screen's set-up calls it once the fonts exist).
void UseMessageGraphics(cStageWorld& world);
// The message at its place (x, y).
void PaintMessage(const cStageWorld& world, DDSURFACEDATA* target, cMessage& message, int x, int y);
