/*
 * Implements one key-sequence step: five registered fields, followed by the key-state marks as a
 * count-prefixed byte vector.
 */
#include "records/key_cond_data.h"

cKeyCondData::cKeyCondData()
{
    RegisterFields(DATA_VERSION);
    Reset();
}

cKeyCondData::cKeyCondData(const cKeyCondData& other) = default;
cKeyCondData::cKeyCondData(cKeyCondData&& other) noexcept = default;
cKeyCondData& cKeyCondData::operator=(const cKeyCondData& other) = default;
cKeyCondData& cKeyCondData::operator=(cKeyCondData&& other) noexcept = default;
cKeyCondData::~cKeyCondData() = default;

void cKeyCondData::Reset()
{
    Clear();
    // Nineteen zero marks, so no key is marked in a fresh step.
    m_KeyStates.assign(KEYSTATE_COUNT, 0);
}

void cKeyCondData::RegisterFields(int version)
{
    ClearFieldTables();
    // The version is not consulted; every file uses the same layout.
    RegisterByte(&m_bMirror);
    RegisterShort(&m_sMinFrames);
    RegisterShort(&m_sMaxFrames);
    RegisterByte(&m_bAnyLength);
    RegisterByte(&m_cMode);
}

bool cKeyCondData::Load(cDataReader& in)
{
    cDataRecord::Load(in);
    // The stored count stands, whatever it is: the stage reads a missing
    // entry as "not part of the step".
    in.ReadByteVector(m_KeyStates);
    return in.Ok();
}

void cKeyCondData::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    // Written at its current length, so a vector read with a short stored count is saved back just
    // as short.
    out.WriteByteVector(m_KeyStates);
}
