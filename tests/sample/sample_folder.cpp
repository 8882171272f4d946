/*
 * Gives each cSampleFolder a folder of its own under the system's temporary directory, named by
 * process id and a counter shared across the process, and removes it on destruction. The
 * constructor keeps the record context, common palette and file version in m_State, which puts
 * them back when the folder goes. Write reuses the art SampleArt builds once, while WriteAnew has
 * the generator make everything again.
 */
#include "tests/sample/sample_folder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "files/game_data.h"
#include "records/data_record.h"
#include "records/palette_data.h"
#include "records/record_context.h"

namespace fs = std::filesystem;

cSampleFolder::cSampleFolder()
{
    // The second folder made by process 42 is sample_game_42_1.
    static std::atomic<int> serial{0};
    m_sRoot = (fs::temp_directory_path() / ("sample_game_" + std::to_string(getpid()) + "_" + std::to_string(serial++)))
                  .string();
    // Clears anything left at that path from an earlier process with the same id.
    fs::remove_all(m_sRoot);
    // Reading the game back registers its lists and palette, and leaves the
    // version of the last file read.
    m_State.Keep(RecordContext);
    m_State.Keep(GameData.CommonPalette);
    m_State.Keep(RecordReading.nFileVersion);
}

cSampleFolder::~cSampleFolder()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_sRoot, ec);
}

const std::vector<cSampleFile>& SampleArt()
{
    // A function-local static, built on the first call only and shared by every later caller.
    static const std::vector<cSampleFile> art = MakeSampleArt();
    return art;
}

int cSampleFolder::Write() { return WriteSampleGame(m_sRoot, SampleArt()); }

int cSampleFolder::WriteAnew() { return WriteSampleGame(m_sRoot); }

std::vector<std::string> cSampleFolder::Files() const
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(m_sRoot))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), m_sRoot).generic_string());
    // Sorted, so two folders' lists compare equal whatever order the directory yields.
    std::sort(out.begin(), out.end());
    return out;
}
