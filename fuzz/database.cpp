// The ten database files, read as start-up reads them. The input's first
// byte chooses which file it replaces; the other nine are the default lists.
#include <filesystem>
#include <memory>

#include "files/database.h"
#include "fuzz/record_target.h"
#include "records/data_file.h"

namespace {

// Aborts when the file cannot be opened or closed, because later loads would otherwise read stale
// data.
template <class T>
void WriteList(const std::string& path, std::vector<T>& list)
{
    std::unique_ptr<cDataWriter> out = DataFileOpenWrite(path, RecordContext.nDataVersion);
    if (!out) std::abort();
    WriteRecords(list, *out);
    if (DataFileClose(out) != 1) std::abort();
}

// The default lists written into folder; returns the folder.
std::string WriteDefaultDatabase(const char* name)
{
    PrepareRecordLoading();
    const std::string folder = FuzzScratchPath(name) + "/";
    std::filesystem::create_directories(folder);
    cDataBase base;
    base.SetDefault();
    int i = 0;
    // The counter i walks FileNames in the order of the write calls below, so the lists must be
    // written in this order.
    auto write = [&](auto& list) { WriteList(folder + cDataBase::FileNames[i++], list); };
    write(base.m_AnimeSet), write(base.m_Anime), write(base.m_BmpCharaExc), write(base.m_SwordType);
    write(base.m_Effect), write(base.m_CharaEffect), write(base.m_ScrEffect), write(base.m_Picture);
    write(base.m_Sound), write(base.m_Bgm);
    return folder;
}

}  // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    // At least one byte is needed to choose the file.
    if (size == 0) return;
    // Each folder is written once per process: the first is overwritten by the inputs, and the
    // second keeps untouched copies.
    static const std::string folder = WriteDefaultDatabase("database");
    static const std::string pristine = WriteDefaultDatabase("database-pristine");
    // For example, a first byte of 13 picks file 3 of the ten.
    const int which = data[0] % cDataBase::FILES;
    const std::string path = folder + cDataBase::FileNames[which];
    WriteFuzzFile(path, data + 1, size - 1);
    PrepareRecordLoading();
    cDataBase base;
    base.LoadAll(folder);
    // Restores the replaced file from the untouched copy, so the next input again finds nine
    // default files around it.
    const FuzzBytes original = ReadFuzzFile(pristine + cDataBase::FileNames[which]);
    WriteFuzzFile(path, original.data(), original.size());
}

std::vector<FuzzSeed> FuzzSeeds()
{
    const std::string folder = WriteDefaultDatabase("database-seeds");
    std::vector<FuzzSeed> seeds;
    for (int i = 0; i < cDataBase::FILES; ++i) {
        FuzzBytes bytes = ReadFuzzFile(folder + cDataBase::FileNames[i]);
        // Prefixes each file's bytes with its index, so the seed replaces that same file when it
        // is replayed.
        bytes.insert(bytes.begin(), static_cast<uint8_t>(i));
        seeds.push_back({cDataBase::FileNames[i], bytes});
    }
    return seeds;
}
