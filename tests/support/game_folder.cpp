/*
 * Lays out a sample game in the current folder for tests and reads a stored game title back. The
 * sample tree from the build tree is copied first, so its files win. Then each default database
 * file and the settings file it lacks are written from default-built records, and on request the
 * default folder is copied whole to data. The writing runs under a keeper that sets the record
 * context's data version to the current one and puts it back on return.
 */
#include "tests/support/game_folder.h"

#include <filesystem>
#include <memory>

#include "files/database.h"
#include "files/system_data.h"
#include "records/data_file.h"
#include "records/data_record.h"
#include "records/record_list.h"
#include "tests/support/build_tree.h"
#include "tests/support/program_state.h"

const char TEST_GAME_TITLE[] = "テストゲーム";

namespace {

namespace fs = std::filesystem;

template <class T>
bool WriteListIfMissing(const std::string& path, std::vector<T> list)
{
    // A file already there, from the sample tree or an earlier lay-out, is kept as it is; only a
    // missing one is written.
    if (fs::exists(path)) return true;
    std::unique_ptr<cDataWriter> out = DataFileOpenWrite(path, RecordContext.nDataVersion);
    if (!out) return false;
    WriteRecords(list, *out);
    return DataFileClose(out) == 1;
}

// Copies the folder's tree into to, replacing files of the same name.
bool CopyTree(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to, error);
    if (error) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            if (!CopyTree(entry.path(), target)) return false;
        } else if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error)) {
            return false;
        }
    }
    // A source folder that cannot be listed sets the error and ends the loop at once, so it gives
    // false.
    return !error;
}

bool WriteDefaultDatabase(const std::string& folder)
{
    const cDataBase defaults;
    const char* const* name = cDataBase::FileNames;
    // Each list pairs with the name at the same index of cDataBase::FileNames, so the order here
    // must follow that table; the chain stops at the first file that fails.
    return WriteListIfMissing(folder + name[0], defaults.m_AnimeSet) &&
           WriteListIfMissing(folder + name[1], defaults.m_Anime) &&
           WriteListIfMissing(folder + name[2], defaults.m_BmpCharaExc) &&
           WriteListIfMissing(folder + name[3], defaults.m_SwordType) &&
           WriteListIfMissing(folder + name[4], defaults.m_Effect) &&
           WriteListIfMissing(folder + name[5], defaults.m_CharaEffect) &&
           WriteListIfMissing(folder + name[6], defaults.m_ScrEffect) &&
           WriteListIfMissing(folder + name[7], defaults.m_Picture) &&
           WriteListIfMissing(folder + name[8], defaults.m_Sound) &&
           WriteListIfMissing(folder + name[9], defaults.m_Bgm);
}

}  // namespace

bool LayOutSampleGame(bool withData)
{
    ProgramState writing;
    writing.Set(RecordContext.nDataVersion, DATA_VERSION);
    std::error_code error;
    bool ok = CopyTree(BuildTreePath("sample"), fs::current_path());
    fs::create_directories("default\\database", error);
    ok = ok && WriteDefaultDatabase("default\\database\\");
    if (ok && !fs::exists("default\\System.dat")) {
        auto settings = std::make_unique<cSystemData>();
        settings->m_strTitle = TEST_GAME_TITLE;
        ok = settings->SaveFile("default\\System.dat") == 1;
    }
    if (ok && withData) {
        ok = CopyTree("default", "data");
    }
    return ok;
}

std::string StoredGameTitle(const std::string& path)
{
    // The read leaves the version of the file this thread read last as it was.
    ProgramState state;
    state.Keep(RecordReading.nFileVersion);
    auto settings = std::make_unique<cSystemData>();
    // Cleared before loading, so a title the object starts with cannot be taken for the one the
    // file holds.
    settings->m_strTitle.clear();
    return settings->LoadFile(path) ? settings->m_strTitle : std::string();
}
