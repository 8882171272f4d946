/*
 * Implements the media records that name a file. Each registers its version-dependent fields,
 * reads as a plain record, and then passes the reserved int to ForgetOldReserved.
 */
#include "records/media_data.h"

#include "records/reserved_field.h"

cMediaData::cMediaData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

cMediaData::cMediaData(const cMediaData& other) = default;
cMediaData::cMediaData(cMediaData&& other) noexcept = default;
cMediaData& cMediaData::operator=(const cMediaData& other) = default;
cMediaData& cMediaData::operator=(cMediaData&& other) noexcept = default;
cMediaData::~cMediaData() = default;

void cMediaData::RegisterFields(int version)
{
    ClearFieldTables();
    // A file before 151 has no reserved int, so only the two strings are read and m_nReserved
    // keeps the value it had.
    if (version >= 151) RegisterInt(&m_nReserved);
    RegisterString(&m_sName);
    RegisterString(&m_sFile);
}

bool cMediaData::Load(cDataReader& in)
{
    // The read's result is taken before ForgetOldReserved runs, so that call cannot change what
    // Load returns.
    bool ok = cDataRecord::Load(in);
    ForgetOldReserved(m_nReserved);
    return ok;
}

cBmpCharaExcData::cBmpCharaExcData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

cBmpCharaExcData::cBmpCharaExcData(const cBmpCharaExcData& other) = default;
cBmpCharaExcData::cBmpCharaExcData(cBmpCharaExcData&& other) noexcept = default;
cBmpCharaExcData& cBmpCharaExcData::operator=(const cBmpCharaExcData& other) = default;
cBmpCharaExcData& cBmpCharaExcData::operator=(cBmpCharaExcData&& other) noexcept = default;
cBmpCharaExcData::~cBmpCharaExcData() = default;

void cBmpCharaExcData::RegisterFields(int version)
{
    ClearFieldTables();
    if (version >= 152) RegisterInt(&m_nReserved);
    // The own-cell-size switch and the cell size arrive together from 172; a file from 152 to 171
    // stores only the reserved int and the strings.
    if (version >= 172) {
        RegisterInt(&m_bOwnCellSize);
        RegisterInt(&m_nCellSize);
    }
    RegisterString(&m_sName);
    RegisterString(&m_sFile);
}

bool cBmpCharaExcData::Load(cDataReader& in)
{
    bool ok = cDataRecord::Load(in);
    ForgetOldReserved(m_nReserved);
    return ok;
}
