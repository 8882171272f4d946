/*
 * Implements the item definition: its field registration, its command list as the stored tail, and
 * the per-group copies used when inheriting from a base item. The load and save steps are
 * overrides of cDefinitionRecord's hooks, and Validate repairs references against the
 * RecordContext counts.
 */
#include "records/item_data.h"

namespace {

// Single-field copies; the name, condition, chip, hidden and mark groups use templated group
// helpers instead.
void CopyOffsetX(cItemData& to, const cItemData& from) { to.m_sOffsetX = from.m_sOffsetX; }
void CopyOffsetY(cItemData& to, const cItemData& from) { to.m_sOffsetY = from.m_sOffsetY; }
void CopyZOrder(cItemData& to, const cItemData& from) { to.m_cZOrder = from.m_cZOrder; }
void CopySize(cItemData& to, const cItemData& from) { to.m_cSize = from.m_cSize; }
void CopyTakeKind(cItemData& to, const cItemData& from) { to.m_cTakeKind = from.m_cTakeKind; }
void CopyPopUp(cItemData& to, const cItemData& from) { to.m_bPopUp = from.m_bPopUp; }
void CopySound(cItemData& to, const cItemData& from) { to.m_sSound = from.m_sSound; }
// Commands are copied deep: changing a copied command leaves the base's alone.
void CopyCommands(cItemData& to, const cItemData& from) { AssignRecords(to.m_Commands, from.m_Commands); }

// One copy per inheritance group, in flag order.
const InheritCopy<cItemData> aInheritCopyItem[cItemData::INHERIT_GROUPS] = {
    CopyNameGroup<cItemData>,
    CopyConditionGroup<cItemData>,
    CopyOffsetX,
    CopyOffsetY,
    CopyChipGroup<cItemData>,
    CopyZOrder,
    CopyHiddenGroup<cItemData>,
    CopyMarkGroup<cItemData>,
    CopySize,
    CopyTakeKind,
    CopyPopUp,
    CopySound,
    CopyCommands,
};

}  // namespace

cItemData::cItemData()
{
    RegisterFields(DATA_VERSION);
    Reset();
}

cItemData::cItemData(const cItemData& other) = default;
cItemData::cItemData(cItemData&& other) noexcept = default;
cItemData& cItemData::operator=(const cItemData& other) = default;
cItemData& cItemData::operator=(cItemData&& other) noexcept = default;
cItemData::~cItemData() = default;

void cItemData::Reset()
{
    Clear();
    // Resizes the flags to exactly INHERIT_GROUPS zeros, the count the copy table above is built
    // for.
    m_InheritFlags.assign(INHERIT_GROUPS, 0);
    m_cGraphicKind = GRAPHIC_ITEM;
    m_sGraphic = 0;
    m_bPopUp = 1;
    m_cSize = 1;
    m_cZOrder = 6;
}

void cItemData::RegisterFields(int version)
{
    // The version is not consulted: every file stores these 17 fields and the name in this order.
    // That order is not the member order; m_cTakeKind, for example, is read before m_cSize.
    ClearFieldTables();
    RegisterByte(&m_cInheritSource);
    RegisterShort(&m_sInheritIndex);
    RegisterString(&m_sName);
    RegisterByte(&m_cCondMode);
    RegisterByte(&m_bCondLatch);
    RegisterShort(&m_sOffsetX);
    RegisterShort(&m_sOffsetY);
    RegisterShort(&m_sGraphic);
    RegisterByte(&m_cGraphicKind);
    RegisterShort(&m_sGraphicOffset);
    RegisterByte(&m_cZOrder);
    RegisterByte(&m_bHidden);
    RegisterByte(&m_cMarkDisplay);
    RegisterShort(&m_sMark);
    RegisterByte(&m_bPopUp);
    RegisterByte(&m_cTakeKind);
    RegisterByte(&m_cSize);
    RegisterShort(&m_sSound);
}

// Commands are read through ReadCommandList but written with the generic WriteRecords.
void cItemData::ReadTail(cDataReader& in) { ReadCommandList(m_Commands, in); }

void cItemData::WriteTail(cDataWriter& out) { WriteRecords(m_Commands, out); }

void cItemData::UpgradeFrom(int fileVersion) { UpgradeShotChip(*this, fileVersion); }

void cItemData::Inherit() { InheritGroups(*this, &cPaletteLists::lpItems, aInheritCopyItem); }

void cItemData::Validate()
{
    // The inherit reference is repaired against the palette's item count.
    RepairInheritRef(*this, RecordContext.nPaletteItems);
    // Only the lower bound is enforced: 0 or a negative size becomes 1, while a size above 10 is
    // kept.
    if (m_cSize <= 0) m_cSize = 1;
    // A sound number that IsInList rejects for the current sound count becomes 0, no sound.
    if (!IsInList(m_sSound, RecordContext.nSounds)) m_sSound = 0;
    for (cConditionData& condition : m_Conditions) condition.Validate();
    for (cCommandData& command : m_Commands) command.Validate();
}

void cItemData::ValidateCommands()
{
    for (cCommandData& command : m_Commands) command.ValidateRefs();
}
