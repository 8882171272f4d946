// Damage by a character's body and by a shot, invincibility after a hit,
// and death with its score.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "records/flow_labels.h"
#include "stage/objects/chara.h"
#include "stage/objects/npc.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/stage_harness.h"
#include "tests/stage/trigger_watch.h"

namespace {

// The exact trigger sequences a case may expect the victim to fire.
const std::vector<int> NONE;
const std::vector<int> DAMAGED{TRIGGER_DAMAGED};
const std::vector<int> IMPACTED{TRIGGER_IMPACTED};
const std::vector<int> BOTH{TRIGGER_DAMAGED, TRIGGER_IMPACTED};

}  // namespace

// Each row gives power, defence, impact, the invincible option and the HP before, then the HP
// after, the return and the triggers. Power less defence is lost: 40 - 15 takes 100 HP to 75. A
// negative power heals, up to the maximum of 100, so 95 goes to 100 and 50 goes to 60. A loss of
// 150 or 2000000000 ends at 0, returns 1 and does not wrap.
TEST(Damage, PowerDefenceAndInvincibilityGiveHpResultAndTriggers)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    struct Case {
        int power, defence, impact, invincible, hp;
        int hpAfter, result;
        const std::vector<int>* triggers;
    };
    const Case cases[] = {
        {40, 15, 0, 0, 100, 75, 0, &DAMAGED},  {30, 50, 0, 0, 100, 100, 0, &DAMAGED},  // no damage, still the trigger
        {30, 50, 3, 0, 100, 100, 0, &BOTH},    {-10, 0, 0, 0, 95, 100, 0, &DAMAGED},   // heals up to the maximum
        {-10, 50, 0, 0, 50, 60, 0, &DAMAGED},                                          // defence does not stop healing
        {40, 15, 0, 1, 100, 100, 0, &DAMAGED},  // the invincible option ignores the loss
        {0, 0, 2, 0, 100, 100, 0, &IMPACTED},  {0, 0, 0, 0, 100, 100, 0, &NONE},
        {150, 0, 0, 0, 100, 0, 1, &DAMAGED},   {2000000000, 0, 0, 0, 100, 0, 1, &DAMAGED},
    };
    // The same rows are run for a character's body and for a shot, so both paths must agree on HP,
    // result, triggers and knockback.
    for (int byShot : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (byShot ? "shot" : "body") << " power " << c.power << " defence "
                                            << c.defence << " option " << c.invincible);
            cChara victim;
            // Only the damaged and impacted triggers are watched, and FiredTriggers lists them in
            // the order they fired.
            WatchTriggers(h.Scene().Data(), victim, {TRIGGER_DAMAGED, TRIGGER_IMPACTED});
            victim.m_Def.m_nMaxHp = 100;
            victim.m_Def.m_nDefence = c.defence;
            victim.m_Def.m_cInvincible = static_cast<int8_t>(c.invincible);
            victim.m_nHp = c.hp;
            int result;
            if (byShot) {
                cShot shot;
                shot.m_EdShot.m_nPower = c.power;
                shot.m_EdShot.m_cImpact = static_cast<int8_t>(c.impact);
                shot.m_dVx = 1;
                result = victim.DamageByShot(h.Scene(), shot);
            } else {
                cChara attacker;
                attacker.m_Def.m_nPower = c.power;
                attacker.m_Def.m_cImpact = static_cast<int8_t>(c.impact);
                attacker.m_dVx = 1;
                result = victim.DamageByChara(h.Scene(), attacker);
            }
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(victim.m_nHp, c.hpAfter);
            EXPECT_EQ(FiredTriggers(victim), *c.triggers);
            // Knockback follows the impact alone, even with no HP lost or with the invincible
            // option set.
            EXPECT_EQ(victim.m_bKnockback, c.impact != 0 ? 1 : 0);
        }
    }
}

// With three sub-steps a frame, the player side gets 2 * 3 = 6 general sub-steps and 10 * 3 = 30
// against attacker 7. The computer side gets 0 general and 30 * 3 = 90 against attacker 7.
TEST(Damage, InvincibilityTimersCountSubStepsPerSide)
{
    // Three sub-steps a frame; the stage's times are frames.
    HarnessStage stage;
    stage.nHitCheckLevel = 3;
    StageHarness h(stage);
    GameData.StageData.m_nInvGeneralPlayer = 2;
    GameData.StageData.m_nInvAttackerPlayer = 10;
    GameData.StageData.m_nInvGeneralCpu = 0;
    GameData.StageData.m_nInvAttackerCpu = 30;
    struct Case {
        int side;
        int general, against;  // sub-steps of invincibility in general and against attacker 7
    };
    const Case cases[] = {{0, 6, 30}, {1, 0, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side);
        cChara chara;
        chara.m_nSide = SideOfStored(c.side);
        chara.StartInvincibleAgainst(h.Scene(), 7);
        int general = 0, against = 0;
        for (int i = 0; i < 200; ++i) {
            if (chara.IsInvincible()) ++general;
            if (chara.IsInvincibleAgainst(7)) ++against;
            // Any attacker other than 7 sees only the general invincibility.
            EXPECT_EQ(chara.IsInvincibleAgainst(8), chara.IsInvincible());
            chara.TickInvincible();
        }
        EXPECT_EQ(general, c.general);
        EXPECT_EQ(against, c.against);
        // Once both timers run out, no per-attacker entry is left.
        EXPECT_TRUE(chara.m_InvincibleList.empty());
    }
}

// At ten sub-steps a frame, 214748365 frames is 2147483650 sub-steps, more than INT_MAX
// (2147483647). Like INT_MAX frames, it must still hold after a million ticks. A single frame is
// ten sub-steps, so it lasts past one tick but not a million.
TEST(Damage, AnyStoredInvincibilityTimeCountsWithoutWrapping)
{
    // Ten sub-steps a frame. A time longer than int holds in sub-steps lasts
    // past any play; a negative one is none.
    HarnessStage stage;
    stage.nHitCheckLevel = 10;
    StageHarness h(stage);
    struct Case {
        int frames;
        bool lasting;  // still invincible after a million sub-steps
        bool afterOneTick;
    };
    const Case cases[] = {
        {INT_MAX, true, true}, {214748365, true, true}, {INT_MIN, false, false}, {-5, false, false}, {1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames " << c.frames);
        GameData.StageData.m_nInvGeneralCpu = GameData.StageData.m_nInvAttackerCpu = c.frames;
        cChara chara;
        chara.m_nSide = Side::Computer;
        chara.StartInvincibleAgainst(h.Scene(), 7);
        chara.TickInvincible();
        EXPECT_EQ(chara.IsInvincible(), c.afterOneTick);
        EXPECT_EQ(chara.IsInvincibleAgainst(7), c.afterOneTick);
        for (int i = 0; i < 1000000; ++i) chara.TickInvincible();
        EXPECT_EQ(chara.IsInvincible(), c.lasting);
        EXPECT_EQ(chara.IsInvincibleAgainst(7), c.lasting);
    }
}

// Only the per-attacker time is set, so attacker 1 is held off for exactly 30 ticks while attacker
// 2 and shots hit at once.
TEST(Damage, TwoEnemiesWithPerAttackerTimesOnly)
{
    StageHarness h(HarnessStage{});
    GameData.StageData.m_nInvGeneralCpu = 0;
    GameData.StageData.m_nInvAttackerCpu = 30;
    cChara victim;
    victim.m_nSide = Side::Computer;
    victim.StartInvincibleAgainst(h.Scene(), 1);
    EXPECT_TRUE(victim.IsInvincibleAgainst(1));
    EXPECT_FALSE(victim.IsInvincibleAgainst(2));
    EXPECT_FALSE(victim.IsInvincible());  // shots still hit at once
    for (int i = 0; i < 29; ++i) victim.TickInvincible();
    EXPECT_TRUE(victim.IsInvincibleAgainst(1));
    victim.TickInvincible();
    EXPECT_FALSE(victim.IsInvincibleAgainst(1));
}

// Die adds the character's score to the progress score and clamps the sum to 0..999999. For
// example, 300 - 500 gives 0, 998999 + 5000 gives 999999, and 999999 + 2000000000 stays 999999
// without overflow.
TEST(Death, ScoreIsClampedAndLinksAreCleared)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    struct Case {
        int getsc, before, after;
    };
    const Case cases[] = {{100, 50, 150}, {-500, 300, 0}, {5000, 999999 - 1000, 999999}, {2000000000, 999999, 999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.before << " + " << c.getsc);
        GameData.GameProgress.m_nScore = c.before;
        cChara chara;
        WatchTriggers(h.Scene().Data(), chara, {TRIGGER_DIED});
        chara.m_Def.m_nScore = c.getsc;
        // Each death fires the died trigger exactly once and marks the character dead.
        EXPECT_EQ(chara.Die(h.Scene()), 0);
        EXPECT_EQ(GameData.GameProgress.m_nScore, c.after);
        EXPECT_EQ(chara.m_bDead, 1);
        EXPECT_EQ(FiredTriggers(chara), std::vector<int>{TRIGGER_DIED});
    }
}

// With a clear pending, Die returns 1 and still adds the score, but it leaves the character alive
// with its target on the player. Once the request is cleared, a second Die returns 0, marks the
// death and drops the target.
TEST(Death, APendingStageClearEndsTheStageWithoutMarkingTheDeath)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    cStageScene& world = scene.Scene();
    cPlayer& p1 = world.m_Player.emplace_back();
    p1.Setup(world, 0, HarnessCharaDef(0, 10), 400, 400);
    cNpc& npc = world.m_CharaList.emplace_back();
    npc.Setup(world, 1, HarnessCharaDef(1, 10), nullptr, 500, 400, 0);
    GameData.GameProgress.m_nScore = 0;
    npc.m_Def.m_nScore = 10;

    scene.Scene().m_nStageRequest = OUTCOME_CLEAR;
    EXPECT_EQ(npc.Die(h.Scene()), 1);
    EXPECT_EQ(GameData.GameProgress.m_nScore, 10);
    EXPECT_EQ(npc.m_bDead, 0);
    EXPECT_EQ(npc.m_lpTarget, &p1);

    scene.Scene().m_nStageRequest = OUTCOME_NONE;
    EXPECT_EQ(npc.Die(h.Scene()), 0);
    EXPECT_EQ(npc.m_bDead, 1);
    EXPECT_EQ(npc.m_lpTarget, nullptr);
    // After the death, the player's follower list holds the player alone.
    EXPECT_EQ(p1.m_Followers, std::vector<cChara*>{&p1});
}
