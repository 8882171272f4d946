// "System.ini", read over the defaults as start-up reads it.
#include "system/system_ini.h"
#include "fuzz/fuzz_target.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    const std::string path = FuzzScratchPath("System.ini");
    WriteFuzzFile(path, data, size);
    SYSTEMINI ini;
    // The defaults are set first, so that a file that reads few or no entries leaves the rest at
    // start-up's values.
    SetSystemIniDefaults(ini, DefaultIniOptions());
    ReadSystemIni(path.c_str(), ini, DefaultIniOptions());
}

std::vector<FuzzSeed> FuzzSeeds()
{
    // Lines end in CR LF; one carries a trailing // remark, and the last one holds no '='.
    const std::string text = "Direct3D=1\r\nWindowMode=1 // window\r\nBpp=16\r\nFreeStage=stage1.tst4\r\nExit\r\n";
    return {{"System.ini", FuzzBytes(text.begin(), text.end())}};
}
