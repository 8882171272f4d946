/*
 * Builds effect records and their frame lists, registering the fields each data version stores,
 * then reading and writing the frames after the record part.
 */
#include "records/effect_data.h"

#include "records/record_list.h"
#include "records/reserved_field.h"

cEffectFrameData::cEffectFrameData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

void cEffectFrameData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nCell);
    RegisterInt(&m_nFrameTime);
}

cEffectData::cEffectData() { Reset(); }

cEffectData::cEffectData(const cEffectData& other) = default;
cEffectData::cEffectData(cEffectData&& other) noexcept = default;
cEffectData& cEffectData::operator=(const cEffectData& other) = default;
cEffectData& cEffectData::operator=(cEffectData&& other) noexcept = default;
cEffectData::~cEffectData() = default;

void cEffectData::RegisterFields(int version)
{
    ClearFieldTables();
    // Files older than 151 hold no reserved int, so their first stored field is the cell width.
    if (version >= 151) RegisterInt(&m_nReserved);
    RegisterInt(&m_nCellWidth);
    RegisterInt(&m_nCellHeight);
    RegisterInt(&m_bScaleBySize);
    RegisterString(&m_sName);
    RegisterString(&m_sFile);
}

void cEffectData::Reset()
{
    // Registration comes first because Clear touches only registered fields; m_Frames, not
    // registered, is emptied by hand below.
    RegisterFields(DATA_VERSION);
    Clear();
    m_nReserved = 0;
    m_nCellWidth = 32;
    m_nCellHeight = 32;
    m_bScaleBySize = 0;
    m_Frames.clear();
}

bool cEffectData::Load(cDataReader& in)
{
    cDataRecord::Load(in);
    LoadList(m_Frames, in);
    ForgetOldReserved(m_nReserved);
    return in.Ok();
}

void cEffectData::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    WriteRecords(m_Frames, out);
}

bool cEffectData::LoadList(std::vector<cEffectFrameData>& frames, cDataReader& in) { return ReadRecords(frames, in); }
