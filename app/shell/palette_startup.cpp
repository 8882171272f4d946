/*
 * Reads the common palette into GameData, reporting a failed read with ReportLogBox.
 */
#include "app/shell/palette_startup.h"

#include "app/system/log_box.h"
#include "files/game_data.h"

bool LoadCommonPalette(const char* path)
{
    if (ReadCommonPalette(GameData.CommonPalette, path)) return true;
    ReportLogBox("%s のロードに失敗！", path);
    return false;
}
