#pragma once
// The pictures' surfaces and drawing through the graphics library.
class cPicture;
class cStageWorld;
struct DDSURFACEDATA;

// Points the world's m_PictureGfx at the graphics library's picture
// surfaces (the play screen's set-up calls it).
void UsePictureGraphics(cStageWorld& world);
// The picture where it stands, from its surface.
void PaintPicture(const cStageWorld& world, DDSURFACEDATA* target, cPicture& picture, DDSURFACEDATA* surface);
