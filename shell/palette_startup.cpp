#include "shell/palette_startup.h"

#include "system/log_box.h"
#include "files/game_data.h"

bool LoadCommonPalette(const char* path)
{
    // Start-up reads the common palette before any stage: its references
    // into the stage palette are checked against the stage record the game
    // holds then, as constructed, one empty row a list.
    RegisterPalette(PALETTE_STAGE, GameData.StageData.Lists());
    if (ReadCommonPalette(GameData.CommonPalette, path)) return true;
    ReportLogBox("%s のロードに失敗！", path);
    return false;
}
