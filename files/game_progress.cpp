/*
 * Keeps one progress record consistent across loads, saves and play. RegisterFields decides by
 * version which ints the base record reads. LoadFitted then reads the save time and the lists,
 * gives fixed values to the fields an older version lacks, and calls Normalize; Save normalizes
 * before it writes. Slot and challenge loads read into a copy and only then apply the lives rule
 * of their play mode. The other methods keep the best values and their total, the stage-start
 * snapshot that a lost life restores, laps and the ranking-genre cursor.
 */
#include "files/game_progress.h"

#include <algorithm>

#include "base/checked.h"
#include "base/log.h"
#include "base/machine.h"
#include "files/file_copy.h"
#include "files/game_data.h"
#include "files/system_data.h"
#include "files/save_slots.h"
#include "files/stage_key.h"
#include "files/data_path.h"
#include "files/world_map.h"
#include "records/record_list.h"

namespace {

// A list of ints at least n long; a longer one is kept as it is.
void PadTo(std::vector<int32_t>& v, size_t n)
{
    if (v.size() < n) v.resize(n, 0);
}

}  // namespace

cGameProgress::cGameProgress()
{
    RegisterFields(DATA_VERSION);
    Reset();
}

cGameProgress::cGameProgress(const cGameProgress& other) = default;
cGameProgress::cGameProgress(cGameProgress&& other) noexcept = default;
cGameProgress& cGameProgress::operator=(const cGameProgress& other) = default;
cGameProgress& cGameProgress::operator=(cGameProgress&& other) noexcept = default;
cGameProgress::~cGameProgress() = default;

// Registration order is the order of the stored ints, so the checks follow the layout rather than
// the version numbers (194 comes before 190). For a version-181 file, m_nTotalHp and m_nTotalSp
// are not registered and m_bLinked follows m_nTotalClearTime.
void cGameProgress::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_bCarryOver);
    RegisterInt(&m_nMapX);
    RegisterInt(&m_nMapY);
    RegisterInt(&m_nMapStageRef);
    RegisterInt(&m_nLap);
    RegisterInt(&m_nStageNo);
    RegisterInt(&m_nArea);
    RegisterInt(&m_nStartLives);
    RegisterInt(&m_nLives);
    RegisterInt(&m_nScore);
    RegisterInt(&m_nTotalScore);
    RegisterInt(&m_nBestTotal);
    RegisterInt(&m_nTotalTimeLeft);
    RegisterInt(&m_nTotalClearTime);
    if (version >= 182) {
        RegisterInt(&m_nTotalHp);
        RegisterInt(&m_nTotalSp);
    }
    RegisterInt(&m_bLinked);
    RegisterInt(&m_nBgm);
    if (version >= 166) RegisterInt(&m_bBgmLoop);
    if (version >= 194) RegisterInt(&m_nMapFacing);
    if (version >= 190) RegisterInt(&m_bBackFromStage);
    if (version >= 191) {
        RegisterInt(&m_nMapSafeX);
        RegisterInt(&m_nMapSafeY);
    }
    RegisterInt(&m_nChallengeOpen);
    RegisterInt(&m_nSlot);
    if (version >= 169) RegisterInt(&m_bAutoSave);
    RegisterInt(&m_bShowRanking);
    RegisterInt(&m_nRankingGenre);
    if (version >= 678) {
        RegisterInt(&m_bNextStart);
        RegisterInt(&m_nNextStartX);
        RegisterInt(&m_nNextStartY);
    }
    if (version >= 679) RegisterInt(&m_nNextStartDir);
    RegisterString(&m_sStageKey);
    RegisterString(&m_sPlayerName);
}

void cGameProgress::Reset()
{
    Clear();
    // No carry group is flagged, and there is one cleared carry record, for player 0.
    m_CarryFlags.assign(CARRY_GROUPS, 0);
    ResetCarryOver(1);
    m_ClearFlags.assign(CLEAR_FLAG_COUNT, 0);
    m_ClearFlags[0] = 1;
    m_CommonVars.assign(COMMON_VAR_COUNT, 0);
    m_BestValues.clear();
    m_ChallengeRecords.clear();
    m_nChallengeOpen = 1;
    // -1 means no slot is in use; it is the only negative value Normalize keeps.
    m_nSlot = -1;
    m_sPlayerName = "aaa";
}

void cGameProgress::ResetCarryOver(int n) { ResetRecords(m_CarryOver, n); }

void cGameProgress::ClearTotals()
{
    m_nTotalScore = 0;
    m_nTotalTimeLeft = 0;
    m_nTotalClearTime = 0;
    m_nTotalHp = 0;
    m_nTotalSp = 0;
}

bool cGameProgress::Load(cDataReader& in) { return LoadFitted(in, GameData.WorldMap, GameData.SystemData); }

bool cGameProgress::LoadFitted(cDataReader& in, const cWorldMap& map, const cSystemData& settings)
{
    cDataRecord::Load(in);
    SAVETIME time;
    // The eight u16 are reached through a pointer at wYear, so this relies on the time's fields
    // being eight adjacent uint16_t in stored order.
    uint16_t* words = &time.wYear;
    bool timeRead = true;
    for (int i = 0; i < 8; ++i) {
        int16_t w = 0;
        // All eight words are read even after a failed one, and m_SaveTime changes only when all
        // of them came through.
        timeRead = in.ReadI16(w) && timeRead;
        words[i] = static_cast<uint16_t>(w);
    }
    if (timeRead) m_SaveTime = time;
    // Files before 501 have no carry-flags part; here the vector keeps its value, and further down
    // it is set to all 1.
    if (RecordReading.nFileVersion >= 501) in.ReadIntVector(m_CarryFlags);
    ReadRecords(m_CarryOver, in);
    ReadRecords(m_BestValues, in);
    ReadRecords(m_ChallengeRecords, in);
    in.ReadIntVector(m_ClearFlags);
    in.ReadIntVector(m_CommonVars);

    // These use the same version bounds as RegisterFields. The fields were not in the file, so
    // they get fixed values instead of what the record held before the load.
    if (RecordReading.nFileVersion < 166) m_bBgmLoop = 1;
    if (RecordReading.nFileVersion < 169) m_bAutoSave = 0;
    if (RecordReading.nFileVersion < 182) m_nTotalHp = m_nTotalSp = 0;
    if (RecordReading.nFileVersion < 190) m_bBackFromStage = 0;
    if (RecordReading.nFileVersion < 191) m_nMapSafeX = m_nMapSafeY = 0;
    if (RecordReading.nFileVersion < 194) m_nMapFacing = 0;
    // Files before 501 carried every group they had stored.
    if (RecordReading.nFileVersion < 501) m_CarryFlags.assign(CARRY_GROUPS, 1);
    // Normalize runs even after a failed read; the result comes from in.Ok().
    Normalize(map, settings);
    return in.Ok();
}

void cGameProgress::Save(cDataWriter& out)
{
    // Normalizing first means the file holds the same ranges a later load would produce anyway.
    Normalize(GameData.WorldMap, GameData.SystemData);
    cDataRecord::Save(out);
    const uint16_t* words = &m_SaveTime.wYear;
    for (int i = 0; i < 8; ++i) out.WriteI16(static_cast<int16_t>(words[i]));
    out.WriteIntVector(m_CarryFlags);
    WriteRecords(m_CarryOver, out);
    WriteRecords(m_BestValues, out);
    WriteRecords(m_ChallengeRecords, out);
    out.WriteIntVector(m_ClearFlags);
    out.WriteIntVector(m_CommonVars);
}

void cGameProgress::Normalize(const cWorldMap& map, const cSystemData& settings)
{
    // Each axis is checked on its own. For example, m_nMapX 40 on a map 30 wide moves X to the
    // start column and leaves Y alone.
    if (m_nMapX >= map.m_nWidth) m_nMapX = map.m_nStartX;
    if (m_nMapY >= map.m_nHeight) m_nMapY = map.m_nStartY;
    // A negative challenge count counts as 0. The records are trimmed or padded to the count, and
    // the open challenges are capped: count 5 with m_nChallengeOpen 7 gives 5.
    int count = settings.m_nChallengeCount > 0 ? settings.m_nChallengeCount : 0;
    m_ChallengeRecords.resize(static_cast<size_t>(count));
    if (m_nChallengeOpen > count) m_nChallengeOpen = count;
    // Stored values the game would index with: out of range they would stop it.
    if (m_nSlot < -1 || m_nSlot >= SAVE_SLOT_COUNT) m_nSlot = -1;
    if (m_nRankingGenre < 0 || m_nRankingGenre >= RANKING_GENRES) m_nRankingGenre = 0;
    PadTo(m_CarryFlags, CARRY_GROUPS);
    PadTo(m_ClearFlags, CLEAR_FLAG_COUNT);
    PadTo(m_CommonVars, COMMON_VAR_COUNT);
    // An empty carry list, such as one from a file that stored none, gets one cleared record.
    if (m_CarryOver.empty()) ResetCarryOver(1);
}

bool cGameProgress::SaveSlot(int slot, int autoSave, int dataVersion, std::vector<cSaveSlotData>& slotList)
{
    bool saved = false;
    // Slot, switch and time are set before SaveFile because the file records them. On failure the
    // earlier values are put back, so the record matches what is on disk.
    if (slot >= 0 && slot < SAVE_SLOT_COUNT) {
        const int32_t slotBefore = m_nSlot, autoSaveBefore = m_bAutoSave;
        const SAVETIME timeBefore = m_SaveTime;
        m_nSlot = slot;
        m_bAutoSave = autoSave;
        (Machine.LocalTime ? Machine.LocalTime : LibraryLocalTime)(m_SaveTime);
        saved = SaveFile(GetStorySlotPath(slot), dataVersion) != 0;
        if (saved) {
            // The slot's list entry is refreshed from the saved record, so the menu shows it
            // without scanning the files again.
            CheckedAt(slotList, slot).Set(*this);
        } else {
            m_nSlot = slotBefore;
            m_bAutoSave = autoSaveBefore;
            m_SaveTime = timeBefore;
        }
    }
    // The log counts the slot from 1, and it is also written for a slot out of range.
    if (!saved) ReportLog("セーブデータ %d の保存に失敗しました。", slot + 1);
    return saved;
}

void cGameProgress::ApplyLivesRule(const cSystemData& settings, int mode)
{
    // Mode 0 is story and 1 is challenge, as LoadSlot and LoadChallenge pass them. Without
    // infinite lives, a loaded infinite count becomes the mode's default, while m_nStartLives
    // stays as loaded.
    if (CheckedAt(settings.m_InfiniteLives, mode)) {
        m_nStartLives = INFINITE_LIVES;
        m_nLives = INFINITE_LIVES;
    } else if (m_nLives == INFINITE_LIVES) {
        m_nLives = CheckedAt(settings.m_DefaultLives, mode);
    }
}

namespace {

// Reads a progress file into a copy, so that a missing or damaged file leaves
// the progress as it was; the copy keeps the fields an older file lacks.
int LoadProgressFile(cGameProgress& progress, const std::string& path)
{
    cGameProgress read(progress);
    if (!read.LoadFile(path)) return 0;
    progress = read;
    return 1;
}

}  // namespace

int cGameProgress::LoadSlot(int slot, const cSystemData& settings)
{
    if (!LoadProgressFile(*this, GetStorySlotPath(slot))) return 0;
    ApplyLivesRule(settings, 0);
    return 1;
}

int cGameProgress::LoadChallenge(const cSystemData& settings)
{
    if (!LoadProgressFile(*this, DataPath[DATAPATH_CHALLENGE_PROGRESS])) return 0;
    ApplyLivesRule(settings, 1);
    return 1;
}

int cGameProgress::SaveChallenge()
{
    std::string path = DataPath[DATAPATH_CHALLENGE_PROGRESS];
    // The read check loads into a fresh record, so testing the old file never touches this one.
    // SaveFile's result is passed through.
    if (!KeepDamagedFileAside(path, [&] { return cGameProgress().LoadFile(path) != 0; })) return 0;
    return SaveFile(path);
}

void cGameProgress::SetStageName(const char* name)
{
    int linked = 0;
    m_sStageKey = StageKeyOf(name ? name : "", &linked);
    m_bLinked = linked;
}

void cGameProgress::SetBestValue(const std::string& key, int value)
{
    // Only a higher value replaces an entry, and the total grows by the difference: best 300, then
    // 450, adds 150, while 200 changes nothing. A new key is added with its value as given.
    for (cNamedIntData& entry : m_BestValues) {
        if (entry.m_sName != key) continue;
        if (value > entry.m_nValue) {
            m_nBestTotal += value - entry.m_nValue;
            entry.m_nValue = value;
        }
        return;
    }
    cNamedIntData entry;
    entry.m_sName = key;
    entry.m_nValue = value;
    m_BestValues.push_back(entry);
    m_nBestTotal += value;
}

int cGameProgress::GetBestValue(const std::string& key) const
{
    for (const cNamedIntData& entry : m_BestValues)
        if (entry.m_sName == key) return entry.m_nValue;
    return 0;
}

void cGameProgress::SumBestValues(const cWorldMap& map)
{
    // The total is recounted from zero. Keys of stages no longer on the map keep their entries but
    // stop counting.
    m_nBestTotal = 0;
    for (const cNamedIntData& entry : m_BestValues)
        if (map.HasStageKey(entry.m_sName)) m_nBestTotal += entry.m_nValue;
}

void cGameProgress::SaveStageStart()
{
    m_StartCommonVars = m_CommonVars;
    m_nStartStageLives = m_nLives;
    m_nStartStageTotal = m_nTotalScore;
}

void cGameProgress::RestoreStageStart(const cSystemData& settings, int all, int playMode, int directPlay)
{
    // The total score always returns to the stage start; the lives return only with all.
    m_nTotalScore = m_nStartStageTotal;
    if (all) {
        m_CommonVars = m_StartCommonVars;
        m_nLives = m_nStartStageLives;
        return;
    }
    // Direct play decides first, then play mode 0, 1 or 2; any other mode restores.
    int restore = 1;
    if (directPlay)
        restore = settings.m_bDirectRestoreVars;
    else if (playMode == 0)
        restore = settings.m_bStoryRestoreVars;
    else if (playMode == 1)
        restore = settings.m_bChallengeRestoreVars;
    else if (playMode == 2)
        restore = settings.m_bFreeRestoreVars;
    if (restore) m_CommonVars = m_StartCommonVars;
}

void cGameProgress::StartNextLap(const cWorldMap& map)
{
    ++m_nLap;
    // The clear flags keep their length. Best values, lives and common variables carry into the
    // new lap.
    std::fill(m_ClearFlags.begin(), m_ClearFlags.end(), 0);
    m_nMapX = map.m_nStartX;
    m_nMapY = map.m_nStartY;
}

void cGameProgress::StepRankingGenre(const cSystemData& settings, int mode, int steps)
{
    auto enabled = [&](int g) { return settings.GenreEnabled(mode, g); };
    int enabledCount = 0;
    for (int k = 0; k < RANKING_GENRES; ++k) enabledCount += enabled(k);
    // With no genre enabled, the search loops below would never end, so the cursor stays where it
    // is.
    if (!enabledCount) return;
    // A stored genre out of range starts from 0.
    int g = m_nRankingGenre >= 0 && m_nRankingGenre < RANKING_GENRES ? m_nRankingGenre : 0;
    int dir = steps < 0 ? -1 : 1;
    auto step = [dir](int at) { return (at + dir + RANKING_GENRES) % RANKING_GENRES; };
    // For steps 0, an enabled genre stays; otherwise the cursor moves forward to the next enabled
    // one.
    if (steps == 0) {
        while (!enabled(g)) g = step(g);
    } else {
        // After the first step the cursor goes round the enabled genres, so
        // more steps than that only go round again.
        int64_t n = steps < 0 ? -int64_t(steps) : int64_t(steps);
        // The count is taken as int64 so that negating INT_MIN cannot overflow. Example: genres 1
        // and 3 enabled, g 3, steps 5 gives n = 1 + 4 % 2 = 1, and 3→4→0→1. From g 1, steps -2
        // gives n = 2: 1→0→4→3, then 3→2→1.
        n = 1 + (n - 1) % enabledCount;
        for (int64_t k = 0; k < n; ++k) {
            g = step(g);
            while (!enabled(g)) g = step(g);
        }
    }
    m_nRankingGenre = g;
}
