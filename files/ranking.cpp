/*
 * Keeps the ranking lists. cRankingEntry is one place, cRanking the places of one genre with its
 * sort direction, and cRankingSet the genres of one stage and mode. Insert asks FindRank for the
 * place, shifts the lower places down and drops the last. A set's Load reads the records, then
 * pads or cuts them to the fixed shape and fixes the sort direction of old files. LoadRankingFile
 * and SaveRankingFile turn a mode and stage key into a path.
 */
#include "files/ranking.h"

#include "base/log.h"
#include "base/sjis.h"
#include "files/data_path.h"
#include "files/file_copy.h"
#include "records/record_list.h"

namespace {

// Genres whose lower values rank higher: only the clear time.
constexpr int32_t kHighFirst[RANKING_COUNT] = {1, 1, 0, 1, 1};

}  // namespace

cRankingEntry::cRankingEntry()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

void cRankingEntry::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_bUsed);
    RegisterInt(&m_nScore);
    RegisterString(&m_strName);
}

cRanking::cRanking() { Reset(); }

void cRanking::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_bHighFirst);
}

bool cRanking::Load(cDataReader& in)
{
    // The record's own result is not tested; a failed read fails the reads after it, and in.Ok()
    // reports that after the entries.
    cDataRecord::Load(in);
    ReadRecords(m_Entries, in);
    return in.Ok();
}

void cRanking::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    WriteRecords(m_Entries, out);
}

void cRanking::Reset()
{
    RegisterFields(RecordContext.nDataVersion);
    Clear();
    m_Entries.resize(RANKING_PLACES);
}

int cRanking::FindRank(int score) const
{
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const cRankingEntry& entry = m_Entries[i];
        // The first unused place takes any result.
        if (!entry.m_bUsed) return static_cast<int>(i);
        // A ranked value must be strictly worse to be passed. In a high-first ranking of 90, 80
        // with the rest unused, a score of 80 returns 2.
        if (m_bHighFirst ? entry.m_nScore < score : entry.m_nScore > score) return static_cast<int>(i);
    }
    // Reached only when every place is used and each is at least as good.
    return -1;
}

void cRanking::Insert(const std::string& name, int score)
{
    cRankingEntry entry;
    entry.m_bUsed = 1;
    entry.m_strName = name;
    entry.m_nScore = score;
    int p = FindRank(score);
    if (p < 0) return;  // not better than the last place: it would drop out at once
    // Inserting and then popping keeps the list at its length; the old last place falls off the
    // end.
    m_Entries.insert(m_Entries.begin() + p, entry);
    m_Entries.pop_back();
}

cRankingSet::cRankingSet() { Reset(); }

void cRankingSet::RegisterFields(int version) { ClearFieldTables(); }

bool cRankingSet::Load(cDataReader& in)
{
    cDataRecord::Load(in);
    ReadRecords(m_Rankings, in);
    bool ok = in.Ok();
    // Every reader of the set counts on five rankings of 20 places, whatever
    // an older or damaged file held.
    if (m_Rankings.size() > RANKING_COUNT) m_Rankings.resize(RANKING_COUNT);
    // Added rankings take their genre's direction from kHighFirst, by their index, or low-first
    // for files of version 180 or older.
    while (m_Rankings.size() < RANKING_COUNT) {
        cRanking added;
        added.m_bHighFirst = RecordReading.nFileVersion <= 180 ? 0 : kHighFirst[m_Rankings.size()];
        m_Rankings.push_back(added);
    }
    for (cRanking& ranking : m_Rankings)
        if (ranking.m_Entries.size() != RANKING_PLACES) ranking.m_Entries.resize(RANKING_PLACES);
    // Runs after the padding, so indexes 3 and 4 exist even when the file held fewer rankings.
    if (RecordReading.nFileVersion <= 180) m_Rankings[3].m_bHighFirst = m_Rankings[4].m_bHighFirst = 1;
    return ok;
}

void cRankingSet::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    WriteRecords(m_Rankings, out);
}

void cRankingSet::Reset()
{
    RegisterFields(RecordContext.nDataVersion);
    Clear();
    m_Rankings.assign(RANKING_COUNT, cRanking());
    for (int g = 0; g < RANKING_COUNT; ++g) m_Rankings[g].m_bHighFirst = kHighFirst[g];
}

bool GetRankingFilePath(int mode, const std::string& stageKey, std::string& path)
{
    // The folders of the three play modes are consecutive rows of the table.
    if (mode < 0 || mode > 2) return false;
    std::string name = stageKey;
    // Everything up to the last "\" or "/" is dropped: "a\st1." gives "st1.".
    size_t folder = SjisFindLastOf(name, "\\/");
    if (folder != std::string::npos) name.erase(0, folder + 1);
    path = std::string(DataPath[DATAPATH_STORY_RANKING + mode]) + name + DataExt[DATAEXT_RANKING];
    return true;
}

int LoadRankingFile(cRankingSet& set, int mode, const std::string& stageKey)
{
    std::string path;
    if (GetRankingFilePath(mode, stageKey, path)) {
        cRankingSet read;
        // Read into a fresh set and copied over only on success, so a failed read never leaves a
        // half-read set behind.
        if (read.LoadFile(path)) {
            set = read;
            return 1;
        }
    }
    set.Reset();
    return 0;
}

int SaveRankingFile(cRankingSet& set, int mode, const std::string& stageKey)
{
    std::string path;
    if (!GetRankingFilePath(mode, stageKey, path)) return 0;
    // When KeepDamagedFileAside returns false, nothing is written and the result is 0.
    if (!KeepDamagedFileAside(path, [&] { return cRankingSet().LoadFile(path) != 0; })) return 0;
    return set.SaveFile(path);
}
