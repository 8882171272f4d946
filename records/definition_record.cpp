/*
 * Runs the load and save sequence shared by palette definitions, calling the derived class's hooks
 * between the fixed parts so that both directions keep one order.
 */
#include "records/definition_record.h"

#include "records/record_list.h"

bool cDefinitionRecord::Load(cDataReader& in)
{
    // Its result is not tested: once the reader fails, every later read fails too, and the final
    // in.Ok() reports it.
    cDataRecord::Load(in);
    in.ReadI16(m_sCellX);
    in.ReadI16(m_sCellY);
    ReadMiddle(in);
    in.ReadByteVector(m_InheritFlags);
    ReadConditionList(m_Conditions, in);
    ReadTail(in);
    UpgradeFrom(RecordReading.nFileVersion);
    // What inheriting copies is charged to the file (cDataReader::ChargeBuilt),
    // so that rows copying one large base cannot make a file cost without bound.
    const uint64_t copiedBefore = RecordsCopied();
    InheritFromBase();
    in.ChargeBuilt(static_cast<size_t>(RecordsCopied() - copiedBefore));
    // Runs after inheriting, so values taken from the base are repaired as well.
    ValidateStored();
    return in.Ok();
}

void cDefinitionRecord::Save(cDataWriter& out)
{
    ValidateStored();
    cDataRecord::Save(out);
    out.WriteI16(m_sCellX);
    out.WriteI16(m_sCellY);
    WriteMiddle(out);
    out.WriteByteVector(m_InheritFlags);
    WriteRecords(m_Conditions, out);
    WriteTail(out);
}

cDefinitionRecord::cDefinitionRecord(const cDefinitionRecord& other) = default;
cDefinitionRecord::cDefinitionRecord(cDefinitionRecord&& other) noexcept = default;
cDefinitionRecord& cDefinitionRecord::operator=(const cDefinitionRecord& other) = default;
cDefinitionRecord& cDefinitionRecord::operator=(cDefinitionRecord&& other) noexcept = default;
cDefinitionRecord::~cDefinitionRecord() = default;
