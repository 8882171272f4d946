#pragma once
// What the stage's states show over the play screen: the banners, the
// ranking hint, the score panel and the menus (the program's host draws them
// for cStageHost::DrawPicture and DrawMenu).
class cStageWorld;

// A state's picture (STAGEPIC_*) with its value (area, counter).
void DrawStagePicture(const cStageWorld& world, int picture, int value);
// A one-column menu of texts first .. first + count - 1 of the system
// settings, the cursor at row cursor.
void DrawStageMenu(const cStageWorld& world, int firstText, int count, int cursor, int widthCount);
