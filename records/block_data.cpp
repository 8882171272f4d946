/*
 * Defines a block kind's field layout, defaults, repairs and the table that inheritance works
 * from. The constructor registers the current version's fields before Reset applies the defaults.
 * Inherit hands InheritGroups the palettes' block lists and eleven copy functions, one per inherit
 * flag in flag order, so flag k selects copy k. ValidateRefs and ValidateItemRef repair references
 * against the list sizes in RecordContext. GetCollision answers collision queries from the stored
 * fields together with the caller's condition answer.
 */
#include "records/block_data.h"

namespace {

void CopyFront(cBlockData& to, const cBlockData& from) { to.m_bFront = from.m_bFront; }
void CopyCollision(cBlockData& to, const cBlockData& from) { to.m_cCollision = from.m_cCollision; }
void CopyPassThrough(cBlockData& to, const cBlockData& from) { to.m_cPassThrough = from.m_cPassThrough; }
// The effect and its value travel together, so one flag governs both.
void CopyEffect(cBlockData& to, const cBlockData& from)
{
    to.m_cEffect = from.m_cEffect;
    to.m_nEffectValue = from.m_nEffectValue;
}
void CopyItem(cBlockData& to, const cBlockData& from)
{
    to.m_cItemSource = from.m_cItemSource;
    to.m_sItemIndex = from.m_sItemIndex;
}
void CopyProtected(cBlockData& to, const cBlockData& from) { to.m_bProtected = from.m_bProtected; }

// One copy per inheritance group, in flag order.
const InheritCopy<cBlockData> aInheritCopyBlock[cBlockData::INHERIT_GROUPS] = {
    CopyNameGroup<cBlockData>,
    CopyConditionGroup<cBlockData>,
    CopyChipGroup<cBlockData>,
    CopyFront,
    CopyHiddenGroup<cBlockData>,
    CopyMarkGroup<cBlockData>,
    CopyCollision,
    CopyPassThrough,
    CopyEffect,
    CopyItem,
    CopyProtected,
};

}  // namespace

cBlockData::cBlockData()
{
    RegisterFields(DATA_VERSION);
    Reset();
}

cBlockData::cBlockData(const cBlockData& other) = default;
cBlockData::cBlockData(cBlockData&& other) noexcept = default;
cBlockData& cBlockData::operator=(const cBlockData& other) = default;
cBlockData& cBlockData::operator=(cBlockData&& other) noexcept = default;
cBlockData::~cBlockData() = default;

void cBlockData::Reset()
{
    Clear();
    m_cCollision = BLOCK_SOLID;
    // Eleven zero flags, so a reset block inherits no group. The length matches aInheritCopyBlock,
    // giving each flag its copy.
    m_InheritFlags.assign(INHERIT_GROUPS, 0);
    // -1 marks no pass-through number, so GetCollision's second test lets an object through only
    // if its pass number is also -1.
    m_cPassThrough = -1;
    m_sGraphic = 0;
}

// Registration order is the stored order, and no field here depends on the version.
void cBlockData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterByte(&m_cInheritSource);
    RegisterShort(&m_sInheritIndex);
    RegisterString(&m_sName);
    RegisterByte(&m_cCondMode);
    RegisterByte(&m_bCondLatch);
    RegisterShort(&m_sGraphic);
    RegisterByte(&m_cGraphicKind);
    RegisterShort(&m_sGraphicOffset);
    RegisterByte(&m_bFront);
    RegisterByte(&m_bHidden);
    RegisterByte(&m_cMarkDisplay);
    RegisterShort(&m_sMark);
    RegisterByte(&m_cCollision);
    RegisterByte(&m_cPassThrough);
    RegisterByte(&m_cEffect);
    RegisterInt(&m_nEffectValue);
    RegisterByte(&m_cItemSource);
    RegisterShort(&m_sItemIndex);
    RegisterByte(&m_bProtected);
}

void cBlockData::UpgradeFrom(int fileVersion) { UpgradeShotChip(*this, fileVersion); }

void cBlockData::Inherit() { InheritGroups(*this, &cPaletteLists::lpBlocks, aInheritCopyBlock); }

void cBlockData::ValidateRefs()
{
    RepairInheritRef(*this, RecordContext.nPaletteBlocks);
    for (cConditionData& condition : m_Conditions) condition.Validate();
    // With collision forced to passable and protection off, a cell without a chip neither stops
    // movers nor refuses placed blocks.
    if (m_sGraphic == 0) {
        m_cCollision = BLOCK_PASSABLE;
        m_bProtected = 0;
    }
}

void cBlockData::ValidateItemRef() { RepairPaletteRef(m_cItemSource, m_sItemIndex, RecordContext.nPaletteItems); }

int cBlockData::GetCollision(int passNumber, bool conditionsHold) const
{
    // Conditions are tested before the pass number. Example: collision 2 and pass-through 3 give a
    // pass-3 object 0 and a pass-1 object 2, and any object gets 0 while the conditions fail.
    if (!conditionsHold) return BLOCK_PASSABLE;
    if (passNumber == m_cPassThrough) return BLOCK_PASSABLE;
    return m_cCollision;
}
