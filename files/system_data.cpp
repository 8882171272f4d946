/*
 * Stores the system settings: a block of scalar fields registered by file version, then a series
 * of lists. Load reads into a copy through LoadOrKeep. It then upgrades older files, fills out
 * short lists from a default object and clamps values. Save normalizes the menu tunes and writes
 * every list in the current layout. The remaining methods answer queries on ranking genres, status
 * gauges and menu text, indexing their lists through CheckedAt.
 */
#include "files/system_data.h"

#include <cstdint>

#include "base/checked.h"
#include "base/sjis.h"
#include "files/game_data.h"
#include "files/list_fields.h"
#include "files/load_or_keep.h"
#include "files/system_defaults.h"
#include "records/record_context.h"
#include "records/record_list.h"

cSystemData::cSystemData()
{
    RegisterFields(DATA_VERSION);
    // Fields are registered first, so that SetDefault works on the current layout.
    SetDefault();
}

cSystemData::cSystemData(const cSystemData& other) = default;
cSystemData::cSystemData(cSystemData&& other) noexcept = default;
cSystemData& cSystemData::operator=(const cSystemData& other) = default;
cSystemData& cSystemData::operator=(cSystemData&& other) noexcept = default;
cSystemData::~cSystemData() = default;

void cSystemData::RegisterFields(int version)
{
    ClearFieldTables();
    // The order is the file's; a field added later sits where it was put,
    // not at the end.
    if (version >= 185) RegisterInt(&m_bExtraLifeByScore);
    RegisterInt(&m_nExtraLifeScore);
    RegisterInt(&m_bPauseHidesStage);
    RegisterInt(&m_bIconLetters);
    if (version >= 205) RegisterInt(&m_nFontFace);
    if (version >= 170) RegisterInt(&m_bCenterGlyphs);
    if (version >= 113) RegisterInt(&m_bKeepFlaggedFlows);
    if (version >= 184) RegisterInt(&m_bReplay);
    if (version >= 157) RegisterInt(&m_bTitleMenuImage);
    RegisterInt(&m_bStoryKeepLives);
    if (version >= 191) {
        RegisterInt(&m_bStoryRetryPrompt);
        RegisterInt(&m_bMapShowLives);
    }
    RegisterInt(&m_nChallengeCount);
    RegisterInt(&m_bChallengeAllOpen);
    if (version >= 167) {
        RegisterInt(&m_bMapShowBest);
        RegisterInt(&m_bMenuShowTotal);
    }
    if (version >= 188) RegisterInt(&m_bStoryRestoreVars);
    if (version >= 224) RegisterInt(&m_bStoryRestartCleared);
    if (version >= 167) {
        RegisterInt(&m_bChallengeShowBest);
        RegisterInt(&m_bChallengeShowTotal);
    }
    if (version >= 188) RegisterInt(&m_bChallengeRestoreVars);
    if (version >= 224) RegisterInt(&m_bChallengeRestartCleared);
    if (version >= 188) RegisterInt(&m_bFreeRestoreVars);
    if (version >= 192) RegisterInt(&m_bDirectRestoreVars);
    if (version >= 187) {
        RegisterInt(&m_bFullColor);
        // Three fields of one byte each, not one field of three.
        RegisterByte(&m_TransparentColor[0]);
        RegisterByte(&m_TransparentColor[1]);
        RegisterByte(&m_TransparentColor[2]);
    }
    if (version >= 214) RegisterInt(&m_bNoScrollCarry);
    // A value these versions held and nothing uses any more.
    if (version >= 221 && version <= 259) RegisterDiscard(4);
    if (version >= 261) RegisterInt(&m_bRescaleByHitHeight);
    if (version >= 272) RegisterInt(&m_bKeepDefeatedChara);
    if (version >= 287) RegisterInt(&m_bD3DCharaColor);
    // The version checks do not rise in order. In a 672 file, m_bKeyOverlap is followed directly
    // by m_nD3DFullBpp, because 677 through 697 are skipped but 670 is not.
    if (version >= 515) RegisterInt(&m_nColorCycleStep);
    if (version >= 289) RegisterInt(&m_bPaletteCycle);
    if (version >= 525) RegisterInt(&m_bFlowRefire);
    if (version >= 555) RegisterInt(&m_bThunderNoGap);
    if (version >= 637) RegisterInt(&m_bPlaceIgnoresCond);
    if (version >= 669) RegisterInt(&m_bKeyOverlap);
    if (version >= 677) RegisterInt(&m_bRisingLands);
    if (version >= 695) RegisterInt(&m_bKeepNegativeTime);
    if (version >= 696) RegisterInt(&m_bReserved696);
    if (version >= 697) RegisterInt(&m_bLegacyStartTrigger);
    if (version >= 670) {
        RegisterInt(&m_nD3DFullBpp);
        RegisterInt(&m_nDDFullBpp);
    }
    // The title is the last field in every version.
    RegisterString(&m_strTitle);
}

bool cSystemData::Load(cDataReader& in)
{
    // Taken before LoadOrKeep, from the file being read, and used by the lambda.
    const int version = RecordReading.nFileVersion;
    // The lists an older file lacks start from what this object held.
    return LoadOrKeep(*this, [&](cSystemData& loaded) {
        if (!loaded.cDataRecord::Load(in) || !loaded.LoadLists(in)) return false;
        // Only older files are upgraded; the repair and normalization run for every file.
        if (version < DATA_VERSION) loaded.Upgrade(version);
        loaded.RepairAfterLoad();
        loaded.Normalize();
        return true;
    });
}

bool cSystemData::LoadLists(cDataReader& in)
{
    const int version = RecordReading.nFileVersion;
    // A failed read fails every read after it, so the lists need no test of
    // their own in between.
    in.ReadByteVector(m_CarryOverKeep);
    // Each version gate has to match the layout that version wrote, or every later list is read
    // from the wrong place.
    if (version >= 501) in.ReadByteVector(m_CarryOverReset);
    ReadRecords(m_StatusItems, in);
    in.ReadIntVector(m_DefaultLives);
    if (version >= 191) in.ReadIntVector(m_InfiniteLives);
    if (version >= 186) ReadRecords(m_ModeSettings, in);
    ReadStringList(m_TextList, in);
    ReadStringList(m_SoundFiles, in);
    in.ReadIntVector(m_MenuBgm);
    if (version >= 202) in.ReadByteVector(m_MenuBgmLoop);
    ReadRecords(m_TitleMenu, in);
    ReadRecords(m_WorldMapMenu, in);
    ReadRecords(m_OptionMenu, in);
    if (version >= 674) ReadStringList(m_RankingModeNames, in);
    ReadRecords(m_IniOptions, in);
    return in.Ok();
}

void cSystemData::Save(cDataWriter& out)
{
    // Normalized first, so the file never holds a menu tune outside the tune count.
    Normalize();
    cDataRecord::Save(out);
    // Every list is written without a version test, in the layout of the current data version.
    out.WriteByteVector(m_CarryOverKeep);
    out.WriteByteVector(m_CarryOverReset);
    WriteRecords(m_StatusItems, out);
    out.WriteIntVector(m_DefaultLives);
    out.WriteIntVector(m_InfiniteLives);
    WriteRecords(m_ModeSettings, out);
    WriteStringList(m_TextList, out);
    WriteStringList(m_SoundFiles, out);
    out.WriteIntVector(m_MenuBgm);
    out.WriteByteVector(m_MenuBgmLoop);
    WriteRecords(m_TitleMenu, out);
    WriteRecords(m_WorldMapMenu, out);
    WriteRecords(m_OptionMenu, out);
    WriteStringList(m_RankingModeNames, out);
    WriteRecords(m_IniOptions, out);
}

void cSystemData::Normalize()
{
    // Compared without sign: a negative entry is no tune either.
    const uint32_t tunes = static_cast<uint32_t>(RecordContext.nBgms);
    // With 10 tunes, entries 0 to 9 stay; 10, and -1 (which is 4294967295 unsigned), become 0.
    for (int32_t& tune : m_MenuBgm)
        if (static_cast<uint32_t>(tune) >= tunes) tune = 0;
}

void cSystemData::RepairAfterLoad()
{
    // A default-constructed object supplies the values that PadToDefaults fills each list from.
    const cSystemData defaults;
    PadToDefaults(m_CarryOverKeep, defaults.m_CarryOverKeep);
    PadToDefaults(m_CarryOverReset, defaults.m_CarryOverReset);
    PadToDefaults(m_StatusItems, defaults.m_StatusItems);
    PadToDefaults(m_DefaultLives, defaults.m_DefaultLives);
    PadToDefaults(m_InfiniteLives, defaults.m_InfiniteLives);
    PadToDefaults(m_ModeSettings, defaults.m_ModeSettings);
    for (cModeSetting& mode : m_ModeSettings)
        if (mode.m_Genres.size() < RANKING_GENRES) mode.m_Genres.resize(RANKING_GENRES, 0);
    PadToDefaults(m_TextList, defaults.m_TextList);
    PadToDefaults(m_SoundFiles, defaults.m_SoundFiles);
    PadToDefaults(m_MenuBgm, defaults.m_MenuBgm);
    PadToDefaults(m_MenuBgmLoop, defaults.m_MenuBgmLoop);
    PadToDefaults(m_TitleMenu, defaults.m_TitleMenu);
    PadToDefaults(m_WorldMapMenu, defaults.m_WorldMapMenu);
    PadToDefaults(m_OptionMenu, defaults.m_OptionMenu);
    PadToDefaults(m_RankingModeNames, defaults.m_RankingModeNames);
    PadToDefaults(m_IniOptions, defaults.m_IniOptions);
    // An out-of-range font face goes back to the default, and the challenge count is clamped to 0
    // through MAX_CHALLENGES.
    if (m_nFontFace < 0 || m_nFontFace >= FONT_FACES) m_nFontFace = DEFAULT_FONT_FACE;
    if (m_nChallengeCount < 0) m_nChallengeCount = 0;
    if (m_nChallengeCount > MAX_CHALLENGES) m_nChallengeCount = MAX_CHALLENGES;
}

int cSystemData::CountModeGenres(int mode) const
{
    const cModeSetting& setting = CheckedAt(m_ModeSettings, mode);
    // A mode with ranking switched off counts 0, whatever its genre list holds.
    if (!setting.m_bRanking) return 0;
    int ranked = 0;
    for (unsigned char genre : setting.m_Genres)
        if (genre) ++ranked;
    return ranked;
}

bool cSystemData::GenreEnabled(int mode, int genre) const
{
    const std::vector<unsigned char>& genres = CheckedAt(m_ModeSettings, mode).m_Genres;
    // A genre out of range counts as disabled. The mode's ranking switch is not consulted here.
    return genre >= 0 && static_cast<size_t>(genre) < genres.size() && genres[genre] != 0;
}

int cSystemData::IsGaugeLow(int item, int value, int max) const
{
    // In percent mode with level 25, a value of 20 out of 80 is 25.0 and counts as low, while 21
    // is 26.25 and does not.
    const cStatusItem& status = CheckedAt(m_StatusItems, item);
    // With a max of 0 the quotient is infinite or not a number, and the
    // comparison still gives an answer.
    if (status.m_bLowPercent) return status.m_nLowLevel >= value * 100.0 / max ? 1 : 0;
    // Otherwise the level is an absolute value: with level 3, a value of 3 is low and 4 is not.
    return value <= status.m_nLowLevel ? 1 : 0;
}

int cSystemData::MenuTextWidth(int firstText, int count) const
{
    int widest = 0;
    // A count of 0 or less gives width 0.
    for (int i = firstText; i < firstText + count; ++i) {
        const int width = CountDisplayChars(CheckedAt(m_TextList, i).c_str());
        if (width > widest) widest = width;
    }
    return widest;
}

int cSystemData::GetMenuLeft(int centreX, int firstText, int count, int cursor) const
{
    // The width plus one column for the cursor, times 8: a widest text of 6 with a cursor, centred
    // on 160, gives 104.
    return centreX - (MenuTextWidth(firstText, count) + (cursor ? 1 : 0)) * 8;
}

std::string cSystemData::MenuWindowText(int firstText, int count, int cursor) const
{
    std::string text;
    for (int i = firstText; i < firstText + count; ++i) {
        // Each line's leading space is the cursor column that GetMenuLeft counts.
        if (cursor) text += ' ';
        text += CheckedAt(m_TextList, i);
        text += '\n';
    }
    return text;
}
