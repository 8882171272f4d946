/*
 * Holds the database lists. Construction registers no fields and fills the default records;
 * LoadAll replaces the lists from the ten files in FileNames order, then sets entry 0 of both
 * effect lists to kind 0 and publishes the list lengths into RecordContext. The reversed effect
 * copies are filled only by a separate call after loading.
 */
#include "files/database.h"

#include <memory>

#include "files/database_context.h"
#include "files/file_error_box.h"

// The load lambda takes these names by a running index, so this table must list the files in the
// order of LoadAll's chain of loads.
const char* const cDataBase::FileNames[FILES] = {
    "AnimeSet.dat",    "Anime.dat",     "Bmp_CharaExc.dat", "SwordType.dat", "Effect.dat",
    "CharaEffect.dat", "ScrEffect.dat", "Picture.dat",      "Sound.dat",     "Bgm.dat",
};

namespace {

// Reads the list of the file at path; false when it cannot be opened or is damaged.
// Carriage returns leave the strings as each record reads them (bStripCR).
template <class T>
bool LoadDatabaseFile(std::vector<T>& list, const std::string& path)
{
    std::unique_ptr<cDataReader> file = DataFileOpenRead(path);
    if (!file) return false;
    bool ok = ReadDatabaseList(list, *file);
    // A file counts as loaded only when both the read and the close succeed; a close that does not
    // return 1 fails the file even after a clean read.
    return DataFileClose(file) == 1 && ok;
}

}  // namespace

cDataBase::cDataBase()
{
    RegisterFields(DATA_VERSION);
    SetDefault();
}

cDataBase::cDataBase(const cDataBase& other) = default;
cDataBase::cDataBase(cDataBase&& other) noexcept = default;
cDataBase& cDataBase::operator=(const cDataBase& other) = default;
cDataBase& cDataBase::operator=(cDataBase&& other) noexcept = default;
cDataBase::~cDataBase() = default;

// Clears the field tables and registers nothing, whatever the version.
void cDataBase::RegisterFields(int version) { ClearFieldTables(); }

int cDataBase::LoadAll(const std::string& folder)
{
    int index = 0;
    auto load = [&](auto& list) {
        std::string path = folder + FileNames[index++];
        if (LoadDatabaseFile(list, path)) return true;
        FileErrorBox("%s のロードに失敗！", path.c_str());
        return false;
    };
    // The chain stops at the first failure, so later files are never opened and only one error box
    // is shown.
    if (!load(m_AnimeSet) || !load(m_Anime) || !load(m_BmpCharaExc) || !load(m_SwordType) || !load(m_Effect) ||
        !load(m_CharaEffect) || !load(m_ScrEffect) || !load(m_Picture) || !load(m_Sound) || !load(m_Bgm))
        return 0;
    // The effect fix and the context come only after every list has loaded, so a failed load
    // leaves the record context as it was.
    FixEffectEntryZero();
    SetRecordContext(*this, RecordContext);
    return 1;
}

void cDataBase::SetDefault()
{
    ResetRecords(m_AnimeSet, 1);
    ResetRecords(m_Anime, 2);
    // Both names are set after ResetRecords, which gives m_Anime its two entries.
    m_Anime[0].m_sName = "なし";
    m_Anime[1].m_sName = "アクションA";
    ResetRecords(m_BmpCharaExc, 2);
    ResetRecords(m_SwordType, 1);
    ResetRecords(m_Effect, 2);
    ResetRecords(m_CharaEffect, 2);
    ResetRecords(m_ScrEffect, 2);
    ResetRecords(m_Picture, 2);
    ResetRecords(m_Sound, 2);
    ResetRecords(m_Bgm, 2);
    m_CharaEffectRev.clear();
    m_ScrEffectRev.clear();
}

void cDataBase::FixEffectEntryZero()
{
    if (!m_CharaEffect.empty()) m_CharaEffect[0].m_nKind = 0;
    if (!m_ScrEffect.empty()) m_ScrEffect[0].m_nKind = 0;
}

void cDataBase::CopyReversedEffectLists()
{
    AssignRecords(m_CharaEffectRev, m_CharaEffect);
    AssignRecords(m_ScrEffectRev, m_ScrEffect);
}
