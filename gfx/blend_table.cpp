#include "gfx/blend_table.h"

#include <cstdio>

#include "base/log.h"
#include "gfx/display_context.h"

bool DDLoadBlendTable(BYTE* table, const char* fileName)
{
    if (Display.lpDTCon) return true;
    if (!table || !fileName) return false;
    FILE* file = std::fopen(fileName, "rb");
    if (!file) return false;
    // A short file gives what it holds; the rest of the table stays as it
    // was, and the game goes on with it (the line tells the author).
    const size_t count = std::fread(table, 1, kBlendTableSize, file);
    std::fclose(file);
    if (count != kBlendTableSize)
        ReportLog("ブレンドテーブルが壊れています：%s (%u / %d バイト)", fileName, static_cast<unsigned>(count),
                  kBlendTableSize);
    return true;
}
