#pragma once
// Watching a character's triggers as the game's own flows see them: the
// character gets a flow without commands for each trigger watched, and a
// trigger that fires marks its flow (m_bFired), until the character's flow
// marks are reset.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "files/game_data.h"
#include "records/flow_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/running_flow.h"

// A flow of each trigger in the definition, for a character yet to be made.
inline void WatchTriggers(cCharaData& def, std::initializer_list<int> triggers)
{
    for (int trigger : triggers) {
        cFlowData flow;
        flow.m_cTrigger = static_cast<int8_t>(trigger);
        def.m_Flows.push_back(flow);
    }
}

// A flow of each trigger added to a character that is made.
inline void WatchTriggers(const cGameData& data, cChara& chara, std::initializer_list<int> triggers)
{
    std::vector<cFlowData> flows;
    for (int trigger : triggers) {
        cFlowData flow;
        flow.m_cTrigger = static_cast<int8_t>(trigger);
        flows.push_back(flow);
    }
    chara.InsertFlows(data, flows, chara.m_nFacing, 1, -1);
}

// The trigger's flow fired.
inline bool Fired(const cChara& chara, int trigger)
{
    return std::any_of(chara.m_Flows.begin(), chara.m_Flows.end(),
                       [trigger](const cRunningFlow& f) { return f.Trigger() == trigger && f.m_bFired; });
}

// The watched triggers whose flows fired, in the order the flows stand.
inline std::vector<int> FiredTriggers(const cChara& chara)
{
    std::vector<int> fired;
    for (const cRunningFlow& f : chara.m_Flows)
        if (f.m_bFired && std::find(fired.begin(), fired.end(), f.Trigger()) == fired.end())
            fired.push_back(f.Trigger());
    return fired;
}
