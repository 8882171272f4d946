#pragma once
// The program's globals watched over each test: a test that leaves one
// changed fails, however it changed it (an assignment, a helper that writes
// through a reference, a memset over a part). The keeper (program_state.h)
// puts back what a test changed through it before the watch looks. The text
// check (tools/check-test-globals.py) is the quick first line; this is the
// one that sees what the test did.
//
// Every test program's entry installs the watch of the globals it links:
// the data layers' in every program (data_test_main.cpp, the native
// program's entry), and the Windows layers' too in the programs that run
// with the program's wiring (test_main.cpp, desktop_globals.cpp). A failure
// names the parts of the global that differ, counted as its description
// (data_parts.h, desktop_parts.h) names them.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fingerprint.h"

class cGlobalWatch {
public:
    // A global by its name and how to take its parts' fingerprints.
    void Add(std::string name, std::function<std::vector<uint64_t>()> fingerprints)
    {
        m_Globals.push_back({std::move(name), std::move(fingerprints), {}});
    }
    template <class T>
    void Watch(std::string name, const T& global)
    {
        Add(std::move(name), [&global] { return PartFingerprints(global); });
    }
    // Takes every global's fingerprints now.
    void Take();
    // The globals whose fingerprints differ from the ones Take took, each
    // named with the parts that differ.
    std::vector<std::string> Changed() const;
    size_t Count() const { return m_Globals.size(); }

private:
    struct GLOBAL {
        std::string strName;
        std::function<std::vector<uint64_t>()> Fingerprints;
        std::vector<uint64_t> Taken;
    };
    std::vector<GLOBAL> m_Globals;
};

// Takes the fingerprints as each test starts (after its test suite's set-up)
// and, once its fixture is gone (and with it the fixture's keeper), fails the
// test after which a global differs.
class cGlobalWatchListener : public testing::EmptyTestEventListener {
public:
    explicit cGlobalWatchListener(cGlobalWatch watch) : m_Watch(std::move(watch)) {}
    void OnTestStart(const testing::TestInfo&) override { m_Watch.Take(); }
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    cGlobalWatch m_Watch;
};

// The globals of base, records and files (the data layers): the machine,
// the reading of records, the record context, the game data.
void WatchDataGlobals(cGlobalWatch& watch);
// Appends the listener of the watch to GoogleTest's (after InitGoogleTest).
void InstallGlobalWatch(cGlobalWatch watch);
// The globals of the Windows layers (system, graphics, shell, program), in
// the programs that run with the program's wiring (desktop_globals.cpp).
void WatchDesktopGlobals(cGlobalWatch& watch);
