#pragma once
// The play screen's painter of the graphics build: everything a frame of the
// running stage shows, drawn into the back buffer.
#include <memory>

class cPlayScreenPainter;
// A painter of its own for the program's host; it keeps no state (what it
// draws is the running stage's and the display's).
std::unique_ptr<cPlayScreenPainter> MakeGfxPainter();
class cStageScene;
// The screen's images when a stage starts (the stage shell's lpLoadImages):
// all 1 the stage-play set of fixed surfaces, the scene's tile sheets and the
// character, sword and effect images; 0 only the backgrounds. 0 on failure.
int LoadStageImages(cStageScene& scene, int all);
// What LoadStageImages and the stage's set-ups made, released (the stage
// shell's lpReleaseImages, when the stage-play screen goes).
void ReleaseStageImages();
// The stage's images: the shot tile sheets, the character, sword and effect
// images of the database, and the release of the picture (the world's
// pictures go with them) and message surfaces between stages.
int BuildTileSheet();
class cDataBase;
void LoadCharaExcImages(const cDataBase& database);
void LoadSwordImages(const cDataBase& database);
void LoadEffectImages(const cDataBase& database);
class cStageWorld;
void ClearPictures(cStageWorld& world);
void ClearMessageSurfaces();
// The player's sight mask: its two surfaces (fixed surfaces mask and window)
// for a sight range and shape, and the mask drawn over the screen around the
// player from the mask surface.
class cPlayer;
class cSystemData;
struct DDSURFACEDATA;
void MakeSightSurfaces(const cSystemData& settings, int sight, int shape);
void DrawSightMask(DDSURFACEDATA* target, cPlayer& player);
