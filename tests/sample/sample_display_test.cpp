// The sample game's display commands run on a stage in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/game_data.h"
#include "records/command_data.h"
#include "records/palette_data.h"
#include "stage/objects/message.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/flow_commands.h"
#include "tests/sample/sample_folder.h"
#include "tests/stage/harness_host.h"
#include "tests/support/program_state.h"

namespace {

// Finds the palette item named 看板, which must hold exactly one command, of chara kind 19, and runs
// that command while the host's pause loop records what the world holds each time it is entered.
TEST(SampleGameDisplay, TheSignsMessageWaitsInAWindowForTheKey)
{
    // GameData.DataBase is restored when state goes, so what the scene does to it stays in this
    // test.
    ProgramState state;
    state.Keep(GameData.DataBase);
    cSampleFolder folder;
    ASSERT_EQ(folder.Write(), 1);
    ASSERT_EQ(ReadCommonPalette(GameData.CommonPalette, folder.Path("default/CommonPalette.cplt4")), 1);
    const cItemData* sign = nullptr;
    for (const cItemData& item : GameData.CommonPalette.m_Items)
        if (item.m_sName == "看板") sign = &item;
    ASSERT_NE(sign, nullptr);
    ASSERT_EQ(sign->m_Commands.size(), 1u);
    const cCommandData& c = sign->m_Commands[0];
    ASSERT_EQ(c.CharaKind(), 19);

    cHarnessHost host;
    cStageScene scene{GameData, host};
    std::vector<std::vector<int>> waits;
    // The lambda captures nothing, so it reaches waits through this static pointer, set again on
    // each run of the test.
    static std::vector<std::vector<int>>* lpWaits;
    lpWaits = &waits;
    host.onRunPauseLoop = [](cStageWorld& world, int) {
        // Keeps the first five wait values at each entry to the pause loop.
        lpWaits->push_back(std::vector<int>(world.m_Wait, world.m_Wait + 5));
        // A failing ASSERT here returns only from the lambda, not from the test.
        ASSERT_EQ(world.m_MessageList.size(), 1u);
        EXPECT_EQ(world.m_MessageList.front().m_strText, "やあ！");
        EXPECT_EQ(world.m_MessageList.front().m_bWindow, 1);
    };
    CmdMessage(scene, nullptr, &c, 0);
    // The pause loop was entered exactly once, with waits 1, 10, 1, 0, 0.
    EXPECT_EQ(waits, (std::vector<std::vector<int>>{{1, 10, 1, 0, 0}}));
    // Once the command returns, its message is gone from the scene's list.
    EXPECT_TRUE(scene.m_MessageList.empty());
}

}  // namespace
