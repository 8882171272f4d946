// The common palette, read as start-up reads it: its rows inherit from the
// rows before them.
#include "fuzz/record_target.h"
#include "files/game_data.h"
#include "records/palette_data.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    // Resets the record context before each input, because loading depends on it.
    PrepareRecordLoading();
    const std::string path = FuzzScratchPath("CommonPalette.cplt4");
    WriteFuzzFile(path, data, size);
    // The bytes go to a file first because ReadCommonPalette reads from a path.
    ReadCommonPalette(GameData.CommonPalette, path);
}

std::vector<FuzzSeed> FuzzSeeds()
{
    PrepareRecordLoading();
    cPaletteData palette;
    // The palette is registered while the seed is built and written, then registered as empty at
    // the end.
    RegisterPalette(PALETTE_COMMON, palette.Lists());
    palette.m_Charas.resize(4);
    palette.m_Charas[1].m_sName = "base";
    palette.m_Charas[1].m_Flows.assign(3, DefaultListFlow());
    // Rows 2 and 3 take every group of row 1.
    for (int row : {2, 3}) {
        palette.m_Charas[row].m_cInheritSource = SOURCE_COMMON;
        palette.m_Charas[row].m_sInheritIndex = 1;
        std::fill(palette.m_Charas[row].m_InheritFlags.begin(), palette.m_Charas[row].m_InheritFlags.end(), 1);
    }
    // Blocks and items get three rows each, so the seed holds more than characters.
    palette.m_Blocks.resize(3);
    palette.m_Items.resize(3);
    SyncPaletteRowCounts();
    std::vector<FuzzSeed> seeds = {RecordSeed("inheriting.cplt4", palette)};
    cPaletteData empty;
    seeds.push_back(RecordSeed("empty.cplt4", empty));
    // Leaves no palette registered once the seeds are made.
    RegisterPalette(PALETTE_COMMON, {});
    return seeds;
}
