#pragma once
// The state of a running game that outlives a stage: lives, scores and the
// totals the rankings rank, the place on the world map and the lap, the stage
// being played, best values, challenge records, clear flags, the common
// variables of the flows, the values carried from one stage to the next, and
// the player's ranking name. The same record is a story save slot, the
// challenge file and the last part of a replay.
//
// Stored form (after a file's u32 data version; little-endian):
//   the record part   u32 32, the 32 ints below in order (files of older
//                     versions hold fewer), u32 2, stage key, player name
//   save time         eight u16: year, month, weekday, day, hour, minute,
//                     second, milliseconds
//   carry flags       u32 n, n int32 (files from 501 on)
//   carried values    u32 n, n carry-over records
//   best values       u32 n, n records (u32 1, value, u32 1, stage key)
//   challenges        u32 n, n records (u32 2, cleared, best score, u32 0)
//   clear flags       u32 n, n int32
//   common variables  u32 n, n int32
// A save always writes the current version and every part.
//
// Who uses it: everything runs on the game thread, except that the window
// thread reads or writes the replay copies while the game thread waits for
// the replay dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "records/chara_data.h"
#include "records/data_record.h"
#include "records/stage_sub_records.h"

class cSaveSlotData;
class cSystemData;
class cWorldMap;

// Local time as the game stores it in a save: the machine's local time
// (base/machine.h), field for field.
using SAVETIME = LOCALTIME;

constexpr int CARRY_GROUPS = 25;
constexpr int CLEAR_FLAG_COUNT = 1000;
constexpr int COMMON_VAR_COUNT = 256;
constexpr int SAVE_SLOT_COUNT = 99;
#include "files/ranking_genres.h"
// Lives that stand for infinite lives.
constexpr int INFINITE_LIVES = 999999;

class cGameProgress : public cDataRecord {
public:
    int32_t m_bCarryOver = 0;  // values have been stored for carrying over
    int32_t m_nMapX = 0;       // the walker's cell on the world map
    int32_t m_nMapY = 0;
    int32_t m_nMapStageRef = 0;  // the world-map entry being played (cWorldMap::StageRef); only used at run time
    int32_t m_nLap = 0;
    int32_t m_nStageNo = 0;         // story: clear number; challenge: counted from 1; stage file: 1
    int32_t m_nArea = 0;            // place in a chain of linked stage files, from 1
    int32_t m_nStartLives = 0;      // lives a continue gives back
    int32_t m_nLives = 0;           // not counting the life being played; INFINITE_LIVES = infinite
    int32_t m_nScore = 0;           // of the stage being played
    int32_t m_nTotalScore = 0;      // ranking genre 0
    int32_t m_nBestTotal = 0;       // sum of the best values
    int32_t m_nTotalTimeLeft = 0;   // ranking genre 1
    int32_t m_nTotalClearTime = 0;  // ranking genre 2, 1/100 s
    int32_t m_nTotalHp = 0;         // from 182; ranking genre 3
    int32_t m_nTotalSp = 0;         // from 182; ranking genre 4
    int32_t m_bLinked = 0;          // the stage is part of a chain of linked files
    int32_t m_nBgm = 0;             // music entry playing in the stage, 0 none
    int32_t m_bBgmLoop = 0;         // from 166
    int32_t m_nMapFacing = 0;       // from 194: 0 down, 1 up, 2 left, 3 right
    int32_t m_bBackFromStage = 0;   // from 190: left a lost stage for the world map
    int32_t m_nMapSafeX = 0;        // from 191: the cell before the walker's last step
    int32_t m_nMapSafeY = 0;
    int32_t m_nChallengeOpen = 1;  // challenge stages open
    int32_t m_nSlot = -1;          // save slot in use, from 0; -1 none
    int32_t m_bAutoSave = 0;       // from 169: saved to m_nSlot when the world map opens after a stage
    int32_t m_bShowRanking = 0;
    int32_t m_nRankingGenre = 0;  // 0..4
    int32_t m_bNextStart = 0;     // from 678: the next stage starts where the clear command said
    int32_t m_nNextStartX = 0;
    int32_t m_nNextStartY = 0;
    int32_t m_nNextStartDir = 0;  // from 679; 2 = player 1's facing at the clear
    std::string m_sStageKey;
    std::string m_sPlayerName;

    SAVETIME m_SaveTime;
    std::vector<int32_t> m_CarryFlags;             // one per carry-over group
    std::vector<cCarryOverData> m_CarryOver;       // one per player index
    std::vector<cNamedIntData> m_BestValues;       // best score per stage key
    std::vector<cIntPairData> m_ChallengeRecords;  // per challenge: cleared, best score
    std::vector<int32_t> m_ClearFlags;             // per clear number; entry 0 always set after a reset
    std::vector<int32_t> m_CommonVars;

    // Not stored; a reset leaves them alone.
    std::vector<int32_t> m_StartCommonVars;
    int32_t m_nStartStageLives = 0;
    int32_t m_nStartStageTotal = 0;

    // Registered with DATA_VERSION, then Reset.
    cGameProgress();
    // Compiled once, in the record's own source, not again in every file
    // that copies one.
    cGameProgress(const cGameProgress& other);
    cGameProgress(cGameProgress&& other) noexcept;
    cGameProgress& operator=(const cGameProgress& other);
    cGameProgress& operator=(cGameProgress&& other) noexcept;
    ~cGameProgress() override;

    void RegisterFields(int version) override;
    // LoadFitted to the game's world map and settings (the game data's).
    bool Load(cDataReader& in) override;
    // The progress body and the values older files lack, then Normalize with
    // map and settings. Fields that a file of the version does not hold keep
    // what they held.
    bool LoadFitted(cDataReader& in, const cWorldMap& map, const cSystemData& settings);
    // Normalize with the game's world map and settings, then the whole body
    // at the current version.
    void Save(cDataWriter& out) override;

    void Reset();
    // Totals of the play to 0 (not the best total).
    void ClearTotals();
    // Brings the progress into the shape the game relies on: the walker onto
    // the map, the challenge records to the challenge count of the settings,
    // the slot and genre into their ranges, the lists at least as long as a
    // reset makes them (longer lists are kept).
    void Normalize(const cWorldMap& map, const cSystemData& settings);
    // One carried record per player index 0..n-1, each cleared.
    void ResetCarryOver(int n);

    // The story save into slot 0..98 with the auto-save switch autoSave: the
    // file records both, with the save time, and is written safely with the
    // data version dataVersion. Only when the file holds the progress do the
    // slot in use (m_nSlot), the switch, the save time and the slot's entry of
    // slotList (the game's list of save slots) take the new values: true. For
    // a slot out of that range or a file that could not be written (the old
    // file is kept) nothing changes, the report log says so: false. A screen
    // that saves lets the player hear a false (the refusal sound).
    bool SaveSlot(int slot, int autoSave, int dataVersion, std::vector<cSaveSlotData>& slotList);
    // Reads a slot and applies the story lives rule of the settings. 1 when
    // read; 0 when the file is missing or damaged, the progress then untouched.
    int LoadSlot(int slot, const cSystemData& settings);
    // The same for the challenge file, with the challenge lives rule.
    int LoadChallenge(const cSystemData& settings);
    // Writes the challenge file safely. A file there that cannot be read is
    // first kept aside as "<name>.bak", so that a damaged file is never lost
    // to the save. 1 when the file holds the progress.
    int SaveChallenge();

    // The stage key and linked flag of a stage file's name (null: empty).
    void SetStageName(const char* name);

    void SetBestValue(const std::string& key, int value);
    int GetBestValue(const std::string& key) const;
    // The best total over the stages still on the world map.
    void SumBestValues(const cWorldMap& map);

    void SaveStageStart();
    // all 1: the common variables, the total score and the lives as the stage
    // started. all 0 (a lost life): the total score, and the common variables
    // when the settings of the play mode (or of direct play) ask for it.
    void RestoreStageStart(const cSystemData& settings, int all, int playMode, int directPlay);

    // Stores player i's values of each group the settings carry over.
    void StoreCarryOver(const cSystemData& settings, int i, const cCharaData& definition, int hp, int sp,
                        int16_t effect, int8_t effectMode, int8_t effectLoop, int timeLeft, int lives, int music);
    // Gives the stored values of the carried groups back: definition fields
    // into the definition, the time and the music into *stageTime and
    // *stageMusic (the stage being set up; either may be null), the lives
    // into m_nLives. Hit and special points are RestoreCarryOverExtra's.
    void RestoreCarryOver(const cSystemData& settings, int i, cCharaData& definition, int32_t* stageTime = nullptr,
                          int32_t* stageMusic = nullptr);
    void RestoreCarryOverExtra(const cSystemData& settings, int i, int* hp, int* sp);
    // Forgets the groups that the settings forget after a lost life.
    void ClearCarryOverFlags(const cSystemData& settings);

    // Next lap: the clear flags all 0, the walker on the map's start cell.
    void StartNextLap(const cWorldMap& map);
    // Moves the ranking genre shown by steps genres of the play mode that the
    // settings enable (0: onto an enabled genre); nothing when the mode ranks
    // no genre.
    void StepRankingGenre(const cSystemData& settings, int mode, int steps);

private:
    // The lives rule of a play mode after a load.
    void ApplyLivesRule(const cSystemData& settings, int mode);
};
