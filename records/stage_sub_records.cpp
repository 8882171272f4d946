/*
 * Implements the field layouts of the small stage and progress records. Each constructor registers
 * the current layout and then clears the fields. RegisterFields lists, in stored order, the ints,
 * doubles, strings and skipped bytes that a record of the given version holds. The copy and move
 * members are defaulted here, and load and save rest on the cDataRecord base.
 */
#include "records/stage_sub_records.h"

cScreenEdgeData::cScreenEdgeData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

cScreenEdgeData::cScreenEdgeData(const cScreenEdgeData& other) = default;
cScreenEdgeData::cScreenEdgeData(cScreenEdgeData&& other) noexcept = default;
cScreenEdgeData& cScreenEdgeData::operator=(const cScreenEdgeData& other) = default;
cScreenEdgeData& cScreenEdgeData::operator=(cScreenEdgeData&& other) noexcept = default;
cScreenEdgeData::~cScreenEdgeData() = default;

void cScreenEdgeData::RegisterFields(int version)
{
    // The tables start empty, so registering again for another version replaces the layout instead
    // of adding a second copy of the fields.
    ClearFieldTables();
    RegisterInt(&m_bLeft);
    if (version >= 125) {
        RegisterInt(&m_bRight);
        RegisterInt(&m_bTop);
        RegisterInt(&m_bBottom);
    }
    RegisterInt(&m_nLeft);
    RegisterInt(&m_nRight);
    RegisterInt(&m_nTop);
    RegisterInt(&m_nBottom);
}

void cScreenEdgeData::Set(int on, int margin)
{
    // One switch value and one margin go to all four sides, so Set(1, 2) turns every side on with
    // a margin of two 32-pixel cells, which is 64 pixels.
    m_bLeft = m_bRight = m_bTop = m_bBottom = on;
    m_nLeft = m_nRight = m_nTop = m_nBottom = margin;
}

cBackgroundData::cBackgroundData() { Reset(); }

cBackgroundData::cBackgroundData(const cBackgroundData& other) = default;
cBackgroundData::cBackgroundData(cBackgroundData&& other) noexcept = default;
cBackgroundData& cBackgroundData::operator=(const cBackgroundData& other) = default;
cBackgroundData& cBackgroundData::operator=(cBackgroundData&& other) noexcept = default;
cBackgroundData::~cBackgroundData() = default;

void cBackgroundData::RegisterFields(int version)
{
    ClearFieldTables();
    // m_bShown leads the layout only from version 62 on.
    if (version >= 62) RegisterInt(&m_bShown);
    RegisterInt(&m_bFill);
    RegisterInt(&m_nFillColor);
    RegisterInt(&m_nLayer);
    // Parallax rates and auto-scroll switches are stored from version 61 on. A version 61 record
    // therefore has them, but still takes the two 4-byte skipped values instead of the offsets.
    if (version >= 61) {
        RegisterDouble(&m_dRateX);
        RegisterDouble(&m_dRateY);
        RegisterInt(&m_bAutoScrollX);
        RegisterInt(&m_bAutoScrollY);
    }
    // From version 62 the two offsets are doubles, 16 bytes in all, in the place where earlier
    // layouts hold 8 bytes that are read past.
    if (version >= 62) {
        RegisterDouble(&m_dAutoOffsetX);
        RegisterDouble(&m_dAutoOffsetY);
    } else {
        // Two ints of the early layouts that nothing uses any more.
        RegisterDiscard(4);
        RegisterDiscard(4);
    }
    RegisterString(&m_sImage);
}

// Defaults are set after Clear, so Clear cannot undo them.
void cBackgroundData::Reset()
{
    RegisterFields(DATA_VERSION);
    Clear();
    m_bShown = 1;
    m_nFillColor = 16;
    m_dRateX = 0.1;
    m_dRateY = 0.1;
}

cStringData::cStringData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

// The version is not consulted: the layout is one string in every version.
void cStringData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterString(&m_sText);
}

cNamedIntData::cNamedIntData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

// Same layout in every version, the value stored before the name.
void cNamedIntData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nValue);
    RegisterString(&m_sName);
}

cIntPairData::cIntPairData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

// Same layout in every version: first value, then second.
void cIntPairData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nFirst);
    RegisterInt(&m_nSecond);
}
