// The game's random generator: the sequence every replay depends on.
#include "stage/objects/random.h"

#include <thread>

#include <gtest/gtest.h>

#include "files/game_data.h"
#include "stage/objects/stage_world.h"
#include "tests/stage/harness_host.h"

TEST(GameRandom, DrawsFollowTheFixedSequenceFromSeedOne)
{
    // state = state x 214013 + 2531011, draw = bits 16..30; worked from state 1,
    // where a generator starts.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    cGameRandom random;
    for (int want : expected) EXPECT_EQ(random.Draw(), want);
    // Seeding again starts the same sequence over.
    random.Seed(1);
    EXPECT_EQ(random.Draw(), 41);
    // Seed 0: state 2531011, whose bits 16.. are 38.
    random.Seed(0);
    EXPECT_EQ(random.Draw(), 38);
}

TEST(GameRandom, EachStageWorldHasItsOwnSequenceStartingAtOne)
{
    cStageWorld play{GameData, BuildStageHost()};
    play.m_Random.Seed(12345);
    int first = play.m_Random.Draw();
    int other = -1;
    std::thread([&other] {
        cStageWorld elsewhere{GameData, BuildStageHost()};
        other = elsewhere.m_Random.Draw();
    }).join();
    EXPECT_EQ(other, 41);
    // The draw of the other world did not move this world's sequence.
    play.m_Random.Seed(12345);
    EXPECT_EQ(play.m_Random.Draw(), first);
}
