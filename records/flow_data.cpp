/*
 * Implements the flow record. It registers the eight byte fields, and the name for newer files,
 * then reads, upgrades and writes a flow together with its three lists. The helpers at the end
 * build, read and prune flow lists.
 */
#include "records/flow_data.h"

#include <algorithm>

#include "records/record_context.h"

cFlowData::cFlowData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

cFlowData::cFlowData(const cFlowData& other) = default;
cFlowData::cFlowData(cFlowData&& other) noexcept = default;
cFlowData& cFlowData::operator=(const cFlowData& other) = default;
cFlowData& cFlowData::operator=(cFlowData&& other) noexcept = default;
cFlowData::~cFlowData() = default;

void cFlowData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterByte(&m_cFlowId);
    RegisterByte(&m_cFlag);
    RegisterByte(&m_bEditorOnly);
    RegisterByte(&m_cCondMode);
    RegisterByte(&m_bCondLatch);
    RegisterByte(&m_cTrigger);
    RegisterByte(&m_cKeyWindow);
    RegisterByte(&m_bKeyRepeat);
    // Files before 676 store no name, so their record part is the eight bytes alone.
    if (version >= 676) RegisterString(&m_sName);
}

bool cFlowData::Load(cDataReader& in)
{
    cDataRecord::Load(in);
    ReadConditionList(m_Conditions, in);
    ReadRecords(m_KeyConds, in);
    ReadCommandList(m_Commands, in);
    // The steps run in this order, and each sees the previous one's result. Example: a version 140
    // trigger 6 is untouched by the first step. It keeps its flag only if 6 is TRIGGER_ALWAYS, and
    // then becomes 8.
    if (RecordReading.nFileVersion < DATA_VERSION) {
        // Triggers were inserted at 11 and, later, two at 5; an old trigger 11
        // thus ends as 14.
        if (RecordReading.nFileVersion <= 131 && m_cTrigger >= 11) ++m_cTrigger;
        if (RecordReading.nFileVersion < 163 && m_cTrigger != TRIGGER_ALWAYS) m_cFlag = 0;
        if (RecordReading.nFileVersion < 164 && m_cTrigger >= 5) m_cTrigger = static_cast<int8_t>(m_cTrigger + 2);
    }
    // Names serve the editor only.
    m_sName.clear();
    Validate();
    // The result is the reader's state; neither what cDataRecord::Load returned nor what Validate
    // changed affects it.
    return in.Ok();
}

void cFlowData::Save(cDataWriter& out)
{
    // Runs before anything is written, so the stored commands are the validated ones.
    Validate();
    cDataRecord::Save(out);
    WriteRecords(m_Conditions, out);
    WriteRecords(m_KeyConds, out);
    WriteRecords(m_Commands, out);
}

void cFlowData::Validate()
{
    for (cCommandData& command : m_Commands) command.Validate();
}

void cFlowData::ValidateRefs()
{
    for (cCommandData& command : m_Commands) command.ValidateRefs();
}

cFlowData DefaultListFlow()
{
    cFlowData flow;
    flow.m_cKeyWindow = 3;
    return flow;
}

bool ReadFlowList(std::vector<cFlowData>& list, cDataReader& in) { return ReadRecords(list, in, DefaultListFlow()); }

void EraseMarkedFlows(std::vector<cFlowData>& list)
{
    if (RecordContext.KeepsEditorOnlyFlows()) return;
    list.erase(std::remove_if(list.begin(), list.end(), [](const cFlowData& flow) { return flow.m_bEditorOnly != 0; }),
               list.end());
}
