/*
 * Takes fingerprints of the watched globals as each test starts and, after the test, fails it once
 * for every global whose fingerprints changed, naming the changed parts by index. WatchDataGlobals
 * registers the data layers' globals; InstallGlobalWatch hands the filled watch to GoogleTest's
 * listeners.
 */
#include "tests/support/global_watch.h"

#include "base/machine.h"
#include "records/data_record.h"
#include "tests/support/data_parts.h"

void cGlobalWatch::Take()
{
    // Each global's function is called now and its fingerprints stored as the baseline.
    for (GLOBAL& g : m_Globals) g.Taken = g.Fingerprints();
}

std::vector<std::string> cGlobalWatch::Changed() const
{
    std::vector<std::string> changed;
    for (const GLOBAL& g : m_Globals) {
        const std::vector<uint64_t> now = g.Fingerprints();
        if (now == g.Taken) continue;
        std::string parts;
        // Only indices both lists hold are compared; a differing length adds "their count": taken
        // {a, b, c} against now {a, x, c, d} gives "1, their count".
        for (size_t k = 0; k < now.size() && k < g.Taken.size(); ++k)
            if (now[k] != g.Taken[k]) parts += (parts.empty() ? "" : ", ") + std::to_string(k);
        if (now.size() != g.Taken.size()) parts += (parts.empty() ? "" : ", ") + std::string("their count");
        changed.push_back(g.strName + " changed (its parts " + parts +
                          ", counted from 0 as its description names them)");
    }
    return changed;
}

void cGlobalWatchListener::OnTestEnd(const testing::TestInfo& test)
{
    // The baselines are not retaken here; OnTestStart takes them again for the next test.
    for (const std::string& name : m_Watch.Changed())
        ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left the global " << name
                      << ": change a global only through the keeper (tests/support/program_state.h)";
}

void WatchDataGlobals(cGlobalWatch& watch)
{
    watch.Watch("Machine", Machine);
    // The count of record copies only grows (a statistic of the thread, that
    // readers compare against itself); the rest of the reading's state is
    // watched.
    watch.Add("RecordReading", [] {
        RECORDREADING reading = RecordReading;
        // Zeroed in the copy only, so a test that copies records does not fail for it.
        reading.nRecordsCopied = 0;
        return PartFingerprints(reading);
    });
    watch.Watch("RecordContext", RecordContext);
    // The game data by its members, each of them as Parts(cGameData) names
    // them (global_watch_test.cpp holds the two lists together), so that a
    // failure says which.
    watch.Watch("GameData.DataBase", GameData.DataBase);
    watch.Watch("GameData.SystemData", GameData.SystemData);
    watch.Watch("GameData.CommonPalette", GameData.CommonPalette);
    watch.Watch("GameData.StageData", GameData.StageData);
    watch.Watch("GameData.PlayStageData", GameData.PlayStageData);
    watch.Watch("GameData.GameProgress", GameData.GameProgress);
    watch.Watch("GameData.ReplayProgress", GameData.ReplayProgress);
    watch.Watch("GameData.LastReplayProgress", GameData.LastReplayProgress);
    watch.Watch("GameData.Replay", GameData.Replay);
    watch.Watch("GameData.LastReplay", GameData.LastReplay);
    watch.Watch("GameData.WorldMap", GameData.WorldMap);
    watch.Watch("GameData.SaveSlotList", GameData.SaveSlotList);
    watch.Watch("GameData.Options", GameData.Options);
    watch.Watch("GameData.RankingSet", GameData.RankingSet);
    watch.Watch("GameData.FrameTables", GameData.FrameTables);
}

void InstallGlobalWatch(cGlobalWatch watch)
{
    // GoogleTest's listener list owns the listener from here and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new cGlobalWatchListener(std::move(watch)));
}
