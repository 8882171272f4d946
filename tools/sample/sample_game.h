#pragma once
// Writes the whole sample game into a folder: the pictures under "bmp/", the
// sounds under "wave/", the tune's source under "bgm/", "System.ini", and the
// game's data files under "default/", which start-up copies to "data/".
// The same run always writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

// One file of the game: its path relative to the game's folder, its bytes.
struct cSampleFile {
    std::string sPath;
    std::vector<uint8_t> Bytes;
};

// The pictures, the sounds and the tune's source, encoded as their files:
// most of the generator's work. No state of the records or of the game goes
// into them.
std::vector<cSampleFile> MakeSampleArt();

// 1 when every file was written; otherwise 0 after a line on stderr naming
// the file that failed.
int WriteSampleGame(const std::string& folder);
// The same, with the pictures and sounds made before by MakeSampleArt.
int WriteSampleGame(const std::string& folder, const std::vector<cSampleFile>& art);
