/*
 * Implements sword parts and sword types. A part registers a version-dependent list of ints. A
 * sword type stores its registered fields and then its part list, which Load and Save handle
 * outside the registered fields. Reset builds the default one-part sword from a cleared part with
 * two fields changed.
 */
#include "records/sword_type_data.h"

#include "records/record_list.h"
#include "records/reserved_field.h"

cSwordPartData::cSwordPartData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

cSwordPartData::cSwordPartData(const cSwordPartData& other) = default;
cSwordPartData::cSwordPartData(cSwordPartData&& other) noexcept = default;
cSwordPartData& cSwordPartData::operator=(const cSwordPartData& other) = default;
cSwordPartData& cSwordPartData::operator=(cSwordPartData&& other) noexcept = default;
cSwordPartData::~cSwordPartData() = default;

void cSwordPartData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nOffsetX);
    RegisterInt(&m_nOffsetY);
    // The mirror flags sit between the offsets and the position only from version 138, so in older
    // records the position directly follows the offsets.
    if (version >= 138) {
        RegisterInt(&m_bMirrorX);
        RegisterInt(&m_bMirrorY);
    }
    RegisterInt(&m_nPosition);
    RegisterInt(&m_nSrcX);
    RegisterInt(&m_nSrcY);
    RegisterInt(&m_nWidth);
    RegisterInt(&m_nHeight);
    RegisterInt(&m_nPartTime);
}

cSwordTypeData::cSwordTypeData() { Reset(); }

cSwordTypeData::cSwordTypeData(const cSwordTypeData& other) = default;
cSwordTypeData::cSwordTypeData(cSwordTypeData&& other) noexcept = default;
cSwordTypeData& cSwordTypeData::operator=(const cSwordTypeData& other) = default;
cSwordTypeData& cSwordTypeData::operator=(cSwordTypeData&& other) noexcept = default;
cSwordTypeData::~cSwordTypeData() = default;

void cSwordTypeData::RegisterFields(int version)
{
    ClearFieldTables();
    // m_nReserved is stored before the name only from version 151 on.
    if (version >= 151) RegisterInt(&m_nReserved);
    RegisterString(&m_sName);
    RegisterString(&m_sFileA);
    RegisterString(&m_sFileB);
}

void cSwordTypeData::Reset()
{
    RegisterFields(DATA_VERSION);
    Clear();
    m_nReserved = 0;
    // The template part is zeroed by its constructor. It then gets mirror on x and a time of 1, a
    // tenth of a second, before m_Parts is reset to one copy of it.
    cSwordPartData part;
    part.m_bMirrorX = 1;
    part.m_nPartTime = 1;
    ResetRecords(m_Parts, 1, part);
}

bool cSwordTypeData::Load(cDataReader& in)
{
    // Registered fields first, then the part list, the same order Save writes them in.
    cDataRecord::Load(in);
    ReadSwordTypePartList(m_Parts, in);
    // Runs only after the whole record and its parts are read, on the reserved value as it came
    // from the stored data.
    ForgetOldReserved(m_nReserved);
    // The return values of the steps above are ignored, so a failure in either read shows up only
    // through the reader's state here.
    return in.Ok();
}

void cSwordTypeData::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    WriteRecords(m_Parts, out);
}

// Forwards to ReadRecords and returns its result.
bool ReadSwordTypePartList(std::vector<cSwordPartData>& parts, cDataReader& in) { return ReadRecords(parts, in); }
