/*
 * Builds, registers, loads and saves the three animation records. Each constructor or Reset
 * registers the fields of the current data version before it clears them. An animation is stored
 * as its registered fields followed by its frame list, and a set as its fields followed by its
 * animation list; each list goes through WriteRecords and comes back through ReadRecords. Loading
 * a set from a file before version 128 cuts its list to the four basic animations and restores the
 * two flying names.
 */
#include "records/anime_data.h"

#include "records/record_list.h"

const char* const cAnimeSetData::BasicAnimeNames[BASIC_ANIMES] = {"立ち", "立ち移動", "飛行", "飛行移動"};

cAnimeFrameData::cAnimeFrameData()
{
    RegisterFields(DATA_VERSION);
    Clear();
    // Time starts at 1 rather than the 0 that Clear leaves.
    m_nTime = 1;
}

void cAnimeFrameData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nCell);
    RegisterInt(&m_nTime);
    RegisterInt(&m_bKey);
}

cAnimeData::cAnimeData() { Reset(); }

cAnimeData::cAnimeData(const cAnimeData& other) = default;
cAnimeData::cAnimeData(cAnimeData&& other) noexcept = default;
cAnimeData& cAnimeData::operator=(const cAnimeData& other) = default;
cAnimeData& cAnimeData::operator=(cAnimeData&& other) noexcept = default;
cAnimeData::~cAnimeData() = default;

void cAnimeData::RegisterFields(int version)
{
    ClearFieldTables();
    // The three kept fields are stored only from version 55, and then ahead of the name.
    if (version >= 55) {
        RegisterShort(&m_sKept1);
        RegisterByte(&m_cKept);
        RegisterShort(&m_sKept2);
    }
    RegisterString(&m_sName);
}

void cAnimeData::Reset()
{
    RegisterFields(DATA_VERSION);
    Clear();
    // Set by hand: a clear made before start-up registers without them.
    m_sKept1 = 0;
    m_cKept = 1;
    m_sKept2 = 0;
    // Leaves the animation with a single default frame (cell 0, time 1).
    ResetRecords(m_Frames, 1);
}

bool cAnimeData::Load(cDataReader& in)
{
    cDataRecord::Load(in);
    // The frame list follows the registered fields, the same order Save writes them in.
    ReadFrames(m_Frames, in);
    return in.Ok();
}

void cAnimeData::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    WriteRecords(m_Frames, out);
}

bool ReadFrames(std::vector<cAnimeFrameData>& frames, cDataReader& in) { return ReadRecords(frames, in); }

cAnimeSetData::cAnimeSetData() { Reset(); }

cAnimeSetData::cAnimeSetData(const cAnimeSetData& other) = default;
cAnimeSetData::cAnimeSetData(cAnimeSetData&& other) noexcept = default;
cAnimeSetData& cAnimeSetData::operator=(const cAnimeSetData& other) = default;
cAnimeSetData& cAnimeSetData::operator=(cAnimeSetData&& other) noexcept = default;
cAnimeSetData::~cAnimeSetData() = default;

void cAnimeSetData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nInvincibleOffset);
    RegisterInt(&m_nBlockOffset);
    if (version >= 119) RegisterInt(&m_nFlyingOffset);
    RegisterString(&m_sName);
}

void cAnimeSetData::Reset()
{
    RegisterFields(DATA_VERSION);
    Clear();
    m_nInvincibleOffset = 4;
    m_nBlockOffset = 8;
    m_nFlyingOffset = 0;
    ResetRecords(m_Animes, BASIC_ANIMES);
    // Each starting animation takes its name by place, so index ANIME_FLY (2) gets the third name.
    for (int i = 0; i < BASIC_ANIMES; ++i) m_Animes[i].m_sName = BasicAnimeNames[i];
}

bool cAnimeSetData::Load(cDataReader& in)
{
    cDataRecord::Load(in);
    ReadRecords(m_Animes, in);
    // Sets of older editors had room for the four basic animations only, and
    // the flying ones went under other names.
    if (RecordReading.nFileVersion < 128) {
        // An old set stored with six animations keeps its first four. One stored with two gains
        // two default ones, which then take the flying names.
        m_Animes.resize(BASIC_ANIMES);
        m_Animes[ANIME_FLY].m_sName = BasicAnimeNames[ANIME_FLY];
        m_Animes[ANIME_FLY_MOVE].m_sName = BasicAnimeNames[ANIME_FLY_MOVE];
    }
    return in.Ok();
}

void cAnimeSetData::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    WriteRecords(m_Animes, out);
}
