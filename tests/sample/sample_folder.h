#pragma once
// A sample game written into a fresh temporary folder for a test, removed
// afterwards; the record layer's globals the generator sets are put back.
#include <string>
#include <vector>

#include "tests/support/program_state.h"
#include "tools/sample/sample_game.h"

// The sample game's pictures and sounds (MakeSampleArt), made at the first
// call of the process and shared by the tests that write the game: most of
// the generator's work. A later run of the generator may differ from them in
// the last bits of a sound: the Windows runtime's pow rounds at the x87
// unit's precision, which a Direct3D device lowers on the thread that made it.
const std::vector<cSampleFile>& SampleArt();

class cSampleFolder {
public:
    cSampleFolder();
    ~cSampleFolder();
    cSampleFolder(const cSampleFolder&) = delete;
    cSampleFolder& operator=(const cSampleFolder&) = delete;

    // Writes the game, its pictures and sounds those of SampleArt; the
    // result of WriteSampleGame.
    int Write();
    // Writes the game with everything made anew.
    int WriteAnew();
    std::string Path(const std::string& relative) const { return m_sRoot + "/" + relative; }
    // Every file written, relative to the folder, sorted.
    std::vector<std::string> Files() const;

private:
    std::string m_sRoot;
    // The context, the common palette and the file version as they were,
    // back when it goes.
    ProgramState m_State;
};
