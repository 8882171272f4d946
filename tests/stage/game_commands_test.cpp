// The game and display commands on a stage in memory: what each changes, the
// waits they hold the game in (served here by a pause loop that draws the
// scene's messages, pictures and effects with the play frozen), and the
// inputs they refuse.
#include <string>
#include <vector>

#include "files/frame_tables.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/world_map.h"
#include "records/command_data.h"
#include "records/palette_data.h"
#include "stage/objects/stage_containers.h"
#include "stage/script/flow_commands.h"
#include "stage/script/game_commands.h"
#include "tests/stage/stage_display_fixture.h"
#include "tests/support/program_state.h"

namespace {

// What the window thread was asked for.
struct Requests {
    std::vector<int> se, userSe, bgm;
    struct Pause {
        // The scene's five wait entries as the command left them, copied before the loop counts
        // them down.
        int wait[5];
        int handshake;
        int frames;             // frames drawn while the game stood still
        // Starts at 1000 so that the first drawn frame sets it; a pause that draws no frame keeps
        // 1000.
        size_t fewestMessages;  // the fewest messages a drawn frame showed
        size_t fewestPictures;
    };
    std::vector<Pause> pauses;
    std::vector<std::string> loaded;  // the picture surfaces, parallel to the list
    int imageW = 64, imageH = 40;
};
// The host callbacks and picture hooks are captureless lambdas, so they reach the fixture's record
// through this pointer, which is set in SetUp and cleared in TearDown.
Requests* lpRequests = nullptr;

// The wait as the pause loop serves it, the confirm button pressed as soon
// as it counts; each frame it goes on draws the scene frozen.
void ServeWait(cStageWorld& scene, int handshake)
{
    // Wait entries are zeroed here and filled by the copy below, so the record keeps the request
    // and not the counted-down state.
    Requests::Pause p{{}, handshake, 0, 1000, 1000};
    std::copy(scene.m_Wait, scene.m_Wait + 5, p.wait);
    // Each turn draws one frame; the order of the checks decides the frame count: delay frames in
    // entry 1 come first, then a nonzero entry 2 ends at once, as if the key were pressed, and
    // otherwise entry 3 counts down. For example, entry 3 = 120 draws 120 frames and stops when it
    // reaches -1.
    for (;;) {
        if (scene.m_Wait[1] > 0) {
            --scene.m_Wait[1];
        } else if (scene.m_Wait[2]) {
            break;
        } else if (--scene.m_Wait[3] < 0) {
            break;
        }
        // Each message steps one frame and is erased once Step reports that it is done.
        for (auto it = scene.m_MessageList.begin(); it != scene.m_MessageList.end();)
            it = it->Step(scene, 1) ? scene.m_MessageList.erase(it) : std::next(it);
        // The index follows the picture's place so that the fake surface list in Requests::loaded
        // stays parallel to m_PictureList and loses the same entry.
        int index = 0;
        for (auto it = scene.m_PictureList.begin(); it != scene.m_PictureList.end();) {
            if (it->Step(1)) {
                it = scene.m_PictureList.erase(it);
                lpRequests->loaded.erase(lpRequests->loaded.begin() + index);
            } else {
                ++it;
                ++index;
            }
        }
        // An effect whose Advance returns a negative value has played out and leaves the list.
        for (auto it = scene.m_EffectList.begin(); it != scene.m_EffectList.end();)
            it = it->Advance(scene.Data(), 1) < 0 ? scene.m_EffectList.erase(it) : std::next(it);
        ++p.frames;
        // Both minimums are taken after stepping, so they count what a frame still shows once that
        // frame's endings are applied.
        p.fewestMessages = std::min(p.fewestMessages, scene.m_MessageList.size());
        p.fewestPictures = std::min(p.fewestPictures, scene.m_PictureList.size());
    }
    lpRequests->pauses.push_back(p);
}

class GameCommandTest : public StageDisplayTest {
protected:
    void SetUp() override
    {
        StageDisplayTest::SetUp();
        lpRequests = &m_Requests;
        // Sound effects, user sounds and music requests are only recorded; the music record holds
        // number and loop flag as consecutive pairs.
        Host().onPlaySE = [](int n) { lpRequests->se.push_back(n); };
        Host().onPlayUserSE = [](int n) { lpRequests->userSe.push_back(n); };
        Host().onRequestBgm = [](int n, int loop) { lpRequests->bgm.insert(lpRequests->bgm.end(), {n, loop}); };
        Host().onRunPauseLoop = ServeWait;
        // The fake loader refuses "missing.bmp" by returning 0; any other file is inserted at the
        // picture's index and reports a 64 x 40 image.
        m_lpScene->m_PictureGfx.lpLoad = [](const char* file, int index, int, int* w, int* h) {
            if (std::string(file) == "missing.bmp") return 0;
            lpRequests->loaded.insert(lpRequests->loaded.begin() + index, file);
            *w = lpRequests->imageW;
            *h = lpRequests->imageH;
            return 1;
        };
        // Removal drops the same index, so loaded stays in step with the scene's picture list.
        m_lpScene->m_PictureGfx.lpRemove = [](int index) {
            lpRequests->loaded.erase(lpRequests->loaded.begin() + index);
        };
        // Picture 0 keeps an empty file name; pictures 1 and 2 load, and picture 3 always fails.
        GameData.DataBase.m_Picture.resize(4);
        for (int i = 1; i < 4; ++i) GameData.DataBase.m_Picture[i].m_sFile = "pic" + std::to_string(i) + ".bmp";
        GameData.DataBase.m_Picture[3].m_sFile = "missing.bmp";
        // Effect 1 has three frames of time 2; the waited effect test expects 36 frames from it.
        GameData.DataBase.m_Effect.resize(2);
        GameData.DataBase.m_Effect[1].m_nCellWidth = 32;
        GameData.DataBase.m_Effect[1].m_nCellHeight = 32;
        GameData.DataBase.m_Effect[1].m_Frames.resize(3);
        for (auto& f : GameData.DataBase.m_Effect[1].m_Frames) f.m_nFrameTime = 2;
        // The frame table is built after the effect's frames are set, so it sees all three.
        BuildEffectFrameTable(GameData.FrameTables.EffectFrameTable);
        m_lpScene->m_Player.resize(1);
        // The player stands at cell 20,10 with reference 1, and the NPC stands at cell 5,5 with
        // reference 7, which the anchor test checks.
        PlaceAt(m_lpScene->m_Player[P1], 20, 10);
        m_lpScene->m_Player[P1].m_nRef = 1;
        m_Npc.m_nRef = 7;
        PlaceAt(m_Npc, 5, 5);
        // A marker value in the fifth wait entry; the wait tests expect it to read 0 in a recorded
        // pause, and the stage-end test checks it stays 9.
        m_lpScene->m_Wait[4] = 9;
    }
    void TearDown() override
    {
        lpRequests = nullptr;
        StageDisplayTest::TearDown();
    }

    // A 32 x 32 character with its top left at the stage cell.
    void PlaceAt(cChara& c, int column, int row)
    {
        // Hit and draw sizes are set before the position so that the character's centre is 16
        // pixels from its top left.
        c.m_nHitW = c.m_nHitH = c.m_nDrawW = c.m_nDrawH = 32;
        // Stage pixels are the cell plus a 10-cell margin, times 32: cell 5 gives 480.
        c.SetPosition((column + 10) * 32, (row + 10) * 32);
        // Screen coordinates are refreshed from the new position; without this the anchored
        // message and effect placements would use the old ones.
        c.UpdateScreenPos(*m_lpScene);
    }

    static cCommandData Command(int kind, std::vector<int32_t> params, const std::string& text = "")
    {
        cCommandData c;
        c.m_cKind = static_cast<int8_t>(kind);
        c.m_Params = params;
        c.m_sText = text;
        return c;
    }

    // A message command: placement 0, the given display mode, time (tenths),
    // wait, ID switch, ID and erase flag.
    static cCommandData Message(const std::string& text, int mode, int time, int wait, int useId = 0, int id = 0,
                                int erase = 0)
    {
        // Seventeen parameters, all zero except those set below; placement in p[0] stays 0.
        std::vector<int32_t> p(17, 0);
        p[6] = mode;
        p[7] = time;
        p[8] = wait;
        p[12] = useId;
        p[13] = id;
        p[15] = erase;
        return Command(19, p, text);
    }

    // A picture command at the screen centre, 100 %.
    static cCommandData Picture(int picture, int mode, int time, int wait, int useId = 0, int id = 0, int percent = 100)
    {
        // Fourteen parameters; p[1] to p[6] stay 0, and the tests place the picture at the screen
        // centre with them.
        std::vector<int32_t> p(14, 0);
        p[0] = picture;
        p[7] = percent;
        p[8] = mode;
        p[9] = time;
        p[10] = wait;
        p[12] = useId;
        p[13] = id;
        return Command(31, p);
    }

    Requests m_Requests;
    cNpc m_Npc;
};

TEST_F(GameCommandTest, AWaitingTimedMessageFreezesPlayForExactlyItsFramesThenGoes)
{
    // Time 20 in tenths becomes 120 frames, 6 per tenth.
    cCommandData c = Message("wait", SHOW_TIMED, 20, 1);
    CmdMessage(*m_lpScene, &m_Npc, &c, 0);
    ASSERT_EQ(m_Requests.pauses.size(), 1u);
    const Requests::Pause& p = m_Requests.pauses[0];
    EXPECT_EQ(p.frames, 120);
    EXPECT_EQ(p.fewestMessages, 1u);  // shown on every frame of the wait
    EXPECT_EQ(p.handshake, 1);
    // Entry 0 reads 1 for a message, and entry 3 carries the 120 frames; entries 1 and 2 stay 0
    // because no delay and no key are involved.
    EXPECT_EQ(std::vector<int>(p.wait, p.wait + 5), (std::vector<int>{1, 0, 0, 120, 0}));
    EXPECT_TRUE(m_lpScene->m_MessageList.empty());
    // A timed message sounds nothing, unlike the first key-wait message below.
    EXPECT_TRUE(m_Requests.se.empty());
}

TEST_F(GameCommandTest, AWaitingPictureFreezesPlayForExactlyItsFramesThenGoes)
{
    cCommandData keep = Picture(1, SHOW_UNTIL_STAGE_END, 0, 0);
    CmdShowPicture(*m_lpScene, &m_Npc, &keep);
    cCommandData wait = Picture(2, SHOW_TIMED, 20, 1);
    CmdShowPicture(*m_lpScene, &m_Npc, &wait);
    ASSERT_EQ(m_Requests.pauses.size(), 1u);
    const Requests::Pause& p = m_Requests.pauses[0];
    EXPECT_EQ(p.frames, 120);
    // The kept picture and the waiting one both show on every frame.
    EXPECT_EQ(p.fewestPictures, 2u);
    // Entry 0 reads 3 for a picture.
    EXPECT_EQ(std::vector<int>(p.wait, p.wait + 5), (std::vector<int>{3, 0, 0, 120, 0}));
    ASSERT_EQ(m_lpScene->m_PictureList.size(), 1u);
    EXPECT_EQ(m_lpScene->m_PictureList.front().m_nPicture, 1);
    // Only the waiting picture's surface was removed, so the kept one's file remains.
    EXPECT_EQ(m_Requests.loaded, std::vector<std::string>{"pic1.bmp"});
}

TEST_F(GameCommandTest, KeyWaitsDelayTheFirstMessageAndSoundItsOpening)
{
    // Key-wait messages put 1 in entry 2, so the pause loop ends as soon as any delay is served.
    cCommandData c = Message("one", SHOW_UNTIL_KEY, 0, 1);
    CmdMessage(*m_lpScene, &m_Npc, &c, 0);
    // The last argument marks a previous key-wait message: this call gets no 10-frame delay and no
    // opening sound, so sound 11 is recorded once.
    CmdMessage(*m_lpScene, &m_Npc, &c, 1);  // the flow's previous command was a key-wait message
    ASSERT_EQ(m_Requests.pauses.size(), 2u);
    EXPECT_EQ(std::vector<int>(m_Requests.pauses[0].wait, m_Requests.pauses[0].wait + 5),
              (std::vector<int>{1, 10, 1, 0, 0}));
    EXPECT_EQ(m_Requests.pauses[0].frames, 10);
    EXPECT_EQ(std::vector<int>(m_Requests.pauses[1].wait, m_Requests.pauses[1].wait + 5),
              (std::vector<int>{1, 0, 1, 0, 0}));
    EXPECT_EQ(m_Requests.se, std::vector<int>{11});
    EXPECT_TRUE(m_lpScene->m_MessageList.empty());

    // A waiting picture has no delay before the key.
    cCommandData pic = Picture(1, SHOW_UNTIL_KEY, 0, 1);
    CmdShowPicture(*m_lpScene, &m_Npc, &pic);
    EXPECT_EQ(std::vector<int>(m_Requests.pauses[2].wait, m_Requests.pauses[2].wait + 5),
              (std::vector<int>{3, 0, 1, 0, 0}));
    EXPECT_TRUE(m_lpScene->m_PictureList.empty());
}

TEST_F(GameCommandTest, WaitingForTheStageEndHoldsNothing)
{
    // Stage-end display with the wait flag set still adds to the lists and asks for no pause.
    cCommandData c = Message("until the end", SHOW_UNTIL_STAGE_END, 0, 1);
    CmdMessage(*m_lpScene, &m_Npc, &c, 0);
    cCommandData p = Picture(1, SHOW_UNTIL_STAGE_END, 0, 1);
    CmdShowPicture(*m_lpScene, &m_Npc, &p);
    EXPECT_TRUE(m_Requests.pauses.empty());
    EXPECT_EQ(m_lpScene->m_MessageList.size(), 1u);
    EXPECT_EQ(m_lpScene->m_PictureList.size(), 1u);
    EXPECT_EQ(m_lpScene->m_Wait[4], 9);  // the wait request untouched
}

TEST_F(GameCommandTest, MessagesWithAnIdAreReplacedInPlaceOrErased)
{
    cCommandData first = Message("aaaa", SHOW_UNTIL_STAGE_END, 0, 0, 1, 5);
    cCommandData other = Message("other", SHOW_UNTIL_STAGE_END, 0, 0, 1, 6);
    CmdMessage(*m_lpScene, &m_Npc, &first, 0);
    CmdMessage(*m_lpScene, &m_Npc, &other, 0);
    auto& list = m_lpScene->m_MessageList;
    cCommandData same = Message("bbbb", SHOW_UNTIL_STAGE_END, 0, 0, 1, 5);
    // A message with ID 5 replaces the first one and keeps its front place; the message with ID 6
    // stays behind it.
    CmdMessage(*m_lpScene, &m_Npc, &same, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_strText, "bbbb");
    cCommandData longer = Message("cccccc", SHOW_UNTIL_STAGE_END, 0, 0, 1, 5);
    CmdMessage(*m_lpScene, &m_Npc, &longer, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_strText, "cccccc");  // a new message at the old one's place
    EXPECT_EQ(list.back().m_strText, "other");

    // The erase flag removes the message with ID 5, and its empty text is never shown.
    cCommandData erase = Message("", SHOW_UNTIL_STAGE_END, 0, 0, 1, 5, 1);
    CmdMessage(*m_lpScene, &m_Npc, &erase, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().m_strText, "other");
    CmdMessage(*m_lpScene, &m_Npc, &erase, 0);  // no message carries the ID: nothing shown
    // Erase without an ID removes nothing and shows nothing, so the count stays 1.
    cCommandData eraseNoId = Message("x", SHOW_UNTIL_STAGE_END, 0, 0, 0, 0, 1);
    CmdMessage(*m_lpScene, &m_Npc, &eraseNoId, 0);
    EXPECT_EQ(list.size(), 1u);

    // With the quit flag set, the message command adds nothing.
    m_lpScene->m_bQuit = 1;
    CmdMessage(*m_lpScene, &m_Npc, &first, 0);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(GameCommandTest, MessagesAtACharacterFollowItAndEndWithIt)
{
    std::vector<int32_t> p(17, 0);
    p[0] = MSGPLACE_ABOVE_SELF;
    p[6] = SHOW_UNTIL_STAGE_END;
    cCommandData above = Command(19, p, "ab");
    // The message anchors to the list's copy of the NPC, which is why clearing the list below
    // takes its anchor away.
    m_lpScene->m_CharaList.push_back(m_Npc);
    CmdMessage(*m_lpScene, &m_lpScene->m_CharaList.back(), &above, 0);
    cMessage& m = m_lpScene->m_MessageList.back();
    // The anchor is the character's reference, 7.
    EXPECT_EQ(m.m_nAnchor, 7);
    int x, y;
    ASSERT_EQ(m.Place(*m_lpScene, &x, &y), 1);
    // The character's middle is 5 * 32 + 16; the text is placed 9 pixels left of it and 18 pixels
    // above the character's top at 5 * 32.
    EXPECT_EQ(x, 5 * 32 + 16 - 9);
    EXPECT_EQ(y, 5 * 32 - 18);
    m_lpScene->m_CharaList.clear();
    // With the anchored character gone, Place reports 0 and no position.
    EXPECT_EQ(m.Place(*m_lpScene, &x, &y), 0);
}

TEST_F(GameCommandTest, AGameWaitStandsStillForItsTimeAndLeavesNoMessage)
{
    // Five units of game wait give 30 frames, 6 per unit.
    cCommandData c = Command(18, {5});
    CmdGameWait(*m_lpScene, &m_Npc, &c);
    ASSERT_EQ(m_Requests.pauses.size(), 1u);
    EXPECT_EQ(m_Requests.pauses[0].frames, 30);
    // A message exists on every frame of the wait and is gone once the wait ends.
    EXPECT_EQ(m_Requests.pauses[0].fewestMessages, 1u);
    // The game wait sets handshake 0 and wait entry 0 to 0, unlike the message and picture waits.
    EXPECT_EQ(m_Requests.pauses[0].handshake, 0);
    EXPECT_EQ(std::vector<int>(m_Requests.pauses[0].wait, m_Requests.pauses[0].wait + 5),
              (std::vector<int>{0, 0, 0, 30, 0}));
    EXPECT_TRUE(m_lpScene->m_MessageList.empty());
}

TEST_F(GameCommandTest, PictureCommandsClearReplaceAndSkipMissingImages)
{
    cCommandData a = Picture(1, SHOW_UNTIL_STAGE_END, 0, 0, 1, 4);
    cCommandData b = Picture(2, SHOW_UNTIL_STAGE_END, 0, 0, 0, 0, 50);
    CmdShowPicture(*m_lpScene, &m_Npc, &a);
    CmdShowPicture(*m_lpScene, &m_Npc, &b);
    auto& list = m_lpScene->m_PictureList;
    ASSERT_EQ(list.size(), 2u);
    // At 50 %, the 64 x 40 image becomes 32 x 20 and is marked scaled.
    EXPECT_EQ(list.back().m_nWidth, 32);
    EXPECT_EQ(list.back().m_nHeight, 20);
    EXPECT_EQ(list.back().m_bScaled, 1);
    // The screen centre 320,240 minus half the scaled size, plus 320 on both axes, which is the
    // same ten-cell margin PlaceAt adds.
    EXPECT_DOUBLE_EQ(list.back().m_dX, 320 + 320 - 16);
    EXPECT_DOUBLE_EQ(list.back().m_dY, 320 + 240 - 10);

    // A new picture with a carried ID takes the old one's place.
    cCommandData replace = Picture(2, SHOW_UNTIL_STAGE_END, 0, 0, 1, 4);
    CmdShowPicture(*m_lpScene, &m_Npc, &replace);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_nPicture, 2);
    // The replaced entry and picture b both show picture 2, and pic1.bmp's surface is gone.
    EXPECT_EQ(m_Requests.loaded, (std::vector<std::string>{"pic2.bmp", "pic2.bmp"}));

    // An image that cannot be loaded changes nothing.
    cCommandData missing = Picture(3, SHOW_UNTIL_STAGE_END, 0, 0, 1, 4);
    // Picture 3 fails to load, so the ID-4 entry keeps picture 2.
    CmdShowPicture(*m_lpScene, &m_Npc, &missing);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_nPicture, 2);

    // Picture 0 with an ID that no entry carries removes nothing.
    cCommandData noSuchId = Picture(0, SHOW_UNTIL_STAGE_END, 0, 0, 1, 99);
    CmdShowPicture(*m_lpScene, &m_Npc, &noSuchId);
    EXPECT_EQ(list.size(), 2u);
    // Picture 0 with ID 4 removes just that entry and its surface.
    cCommandData removeId = Picture(0, SHOW_UNTIL_STAGE_END, 0, 0, 1, 4);
    CmdShowPicture(*m_lpScene, &m_Npc, &removeId);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(m_Requests.loaded.size(), 1u);
    // Picture 0 without an ID clears every picture and surface.
    cCommandData clear = Picture(0, SHOW_UNTIL_STAGE_END, 0, 0);
    CmdShowPicture(*m_lpScene, &m_Npc, &clear);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(m_Requests.loaded.empty());
}

TEST_F(GameCommandTest, EffectCommandsPlaceWaitAndClear)
{
    // Effect 1 at 200 % centred on the running character.
    cCommandData c = Command(28, {1, PLACE_CHARA_CENTRE, 0, 0, 3, -2, 200, 0});
    CmdPlayEffect(*m_lpScene, &m_Npc, &c);
    ASSERT_EQ(m_lpScene->m_EffectList.size(), 1u);
    const cEffect& e = m_lpScene->m_EffectList.front();
    // At 200 %, the 32-pixel cells become 64 and are stretched.
    EXPECT_EQ(e.m_nWidth, 64);
    EXPECT_EQ(e.m_bStretch, 1);
    // The NPC's middle (15 * 32 + 16) minus half the 64-pixel width, then the x offset 3; y uses
    // -2 the same way.
    EXPECT_DOUBLE_EQ(e.m_dX, (5 + 10) * 32 + 16 - 32 + 3);
    EXPECT_DOUBLE_EQ(e.m_dY, (5 + 10) * 32 + 16 - 32 - 2);

    // The last parameter 1 waits: entry 0 reads 2 for an effect, and entry 3 is 36 frames.
    cCommandData waited = Command(28, {1, PLACE_STAGE_CELLS, 2, 3, 0, 0, 100, 1});
    CmdPlayEffect(*m_lpScene, &m_Npc, &waited);
    ASSERT_EQ(m_Requests.pauses.size(), 1u);
    EXPECT_EQ(std::vector<int>(m_Requests.pauses[0].wait, m_Requests.pauses[0].wait + 5),
              (std::vector<int>{2, 0, 0, 36, 0}));
    EXPECT_EQ(m_lpScene->m_EffectList.size(), 1u);  // the waited one played out; the other stood still
    EXPECT_DOUBLE_EQ(m_lpScene->m_EffectList.front().m_dX, e.m_dX);

    // Effect number 0 clears the effect list.
    cCommandData clear = Command(28, {0});
    CmdPlayEffect(*m_lpScene, &m_Npc, &clear);
    EXPECT_TRUE(m_lpScene->m_EffectList.empty());
}

TEST_F(GameCommandTest, StageClearNamesTheNextStageAndTheMapPosition)
{
    ProgramState state;
    state.Keep(GameData.WorldMap);
    // A 20 x 15 map, so the last column is 19.
    GameData.WorldMap.m_nWidth = 20;
    GameData.WorldMap.m_nHeight = 15;
    m_lpScene->m_Player[P1].m_nFacing = Facing::Right;
    GameData.GameProgress.m_nArea = 2;
    struct Row {
        std::vector<int32_t> params;
        int next, mapX, mapY, nextStart, dir;
    } rows[] = {
        {{0}, 3, 0, 0, 0, 0},
        {{1, 7}, 7, 0, 0, 0, 0},
        {{2}, 0, 0, 0, 0, 0},
        {{0, 0, 1, 25, 4}, 3, 19, 4, 0, 0},
        {{0, 0, 1, -3, -1}, 3, 0, 0, 0, 0},  // left of the map: its first cell
        {{0, 0, 0, 0, 0, 1, 4, 5, 0}, 3, 0, 0, 1, 0},
        {{0, 0, 0, 0, 0, 1, 4, 5, 2}, 3, 0, 0, 1, 1},
    };
    for (const Row& r : rows) {
        // The map position is reset before each row so that one row's clamp cannot carry into the
        // next.
        GameData.GameProgress.m_nMapX = GameData.GameProgress.m_nMapY = 0;
        cCommandData c = Command(17, r.params);
        EXPECT_EQ(CmdStageClear(*m_lpScene, &m_Npc, &c), 1);
        EXPECT_EQ(m_lpScene->m_nNextLinkedStage, r.next);
        EXPECT_EQ(GameData.GameProgress.m_nMapX, r.mapX);
        EXPECT_EQ(GameData.GameProgress.m_nMapY, r.mapY);
        EXPECT_EQ(GameData.GameProgress.m_bNextStart, r.nextStart);
        if (r.nextStart) {
            EXPECT_EQ(GameData.GameProgress.m_nNextStartDir, r.dir);
        }
    }
}

TEST_F(GameCommandTest, CommandsGivenNumbersOutsideTheirLists)
{
    GameData.StageData.m_Backgrounds.resize(2);
    GameData.StageData.m_Backgrounds[0].m_bShown = 1;
    // Background numbers 0, -1 and 3 lie outside the two backgrounds and leave background 0 shown.
    for (std::vector<int32_t> p : {std::vector<int32_t>{0, 1}, {-1, 1}, {3, 1}}) {
        cCommandData c = Command(33, p);
        CmdChangeBg(*m_lpScene, &m_Npc, &c);
    }
    EXPECT_EQ(GameData.StageData.m_Backgrounds[0].m_bShown, 1);
    // Number 1 names background 0, which this call hides.
    cCommandData toggle = Command(33, {1, 2});
    CmdChangeBg(*m_lpScene, &m_Npc, &toggle);
    EXPECT_EQ(GameData.StageData.m_Backgrounds[0].m_bShown, 0);

    // A search over a hit layer outside the eight is the checked access's
    // report (and the program's close); layer 0 is searched in its place.
    cNpc first;
    first.m_bActive = 1;
    m_lpScene->m_CharaLayers[0] = {&first};
    for (int layer : {-1, 8}) {
        // Before each search the NPC follows the player, so the check shows it left the player's
        // followers.
        m_Npc.m_lpTarget = &m_lpScene->m_Player[P1];
        m_lpScene->m_Player[P1].m_Followers = {&m_Npc};
        first.m_Followers.clear();
        cCommandData c = Command(21, {3, layer, 0, 0, 0, 0, 0, 0, 0, 0});
        CmdSetTarget(*m_lpScene, &m_Npc, &c);
        EXPECT_EQ(m_Npc.m_lpTarget, &first);
        EXPECT_TRUE(m_lpScene->m_Player[P1].m_Followers.empty());
    }
    m_lpScene->m_CharaLayers[0].clear();
    m_Npc.m_lpTarget = nullptr;
    first.m_Followers.clear();

    m_lpScene->m_nStageRequest = OUTCOME_NONE;
    // Getting item 2 with this setup leaves the stage request at OUTCOME_NONE.
    cCommandData item = Command(24, {2, 0});
    CmdGetItem(*m_lpScene, &m_Npc, &item);
    EXPECT_EQ(m_lpScene->m_nStageRequest, OUTCOME_NONE);
}

TEST_F(GameCommandTest, TargetChoiceMovesTheCharacterBetweenFollowerLists)
{
    cNpc other;
    other.m_nRef = 9;
    other.m_bActive = 1;
    other.m_Def.m_cCharaId = 4;
    m_lpScene->m_CharaLayers[2] = {&other};
    m_Npc.m_lpTarget = &m_lpScene->m_Player[P1];
    m_lpScene->m_Player[P1].m_Followers = {&m_Npc};
    // The NPC leaves the player's followers and joins other's, which has character ID 4 and sits
    // in layer 2.
    cCommandData first = Command(21, {3, 0, 1, 0, 0, 0, 0, 0, 1, 4});
    CmdSetTarget(*m_lpScene, &m_Npc, &first);
    EXPECT_EQ(m_Npc.m_lpTarget, &other);
    EXPECT_TRUE(m_lpScene->m_Player[P1].m_Followers.empty());
    EXPECT_EQ(other.m_Followers, std::vector<cChara*>{&m_Npc});
    // Choosing the same target again does not add the NPC twice.
    CmdSetTarget(*m_lpScene, &m_Npc, &first);
    EXPECT_EQ(other.m_Followers.size(), 1u);
    // Mode 1 targets the NPC itself and removes it from other's followers.
    cCommandData self = Command(21, {1});
    CmdSetTarget(*m_lpScene, &m_Npc, &self);
    EXPECT_EQ(m_Npc.m_lpTarget, &m_Npc);
    EXPECT_TRUE(other.m_Followers.empty());
}

TEST_F(GameCommandTest, SoundsMusicAndRunsGoWhereTheyBelong)
{
    cCommandData se = Command(34, {5});
    // With the NPC off screen and the on-screen-only flag at its default, the first call is not
    // recorded; after the flag is cleared, the second is recorded, so userSe holds 5 once.
    m_Npc.m_bOnScreen = 0;
    CmdPlaySe(*m_lpScene, &m_Npc, &se);
    se.m_bSoundOnScreen = 0;
    CmdPlaySe(*m_lpScene, &m_Npc, &se);
    EXPECT_EQ(m_Requests.userSe, std::vector<int>{5});
    cCommandData bgm = Command(35, {3, 1});
    CmdPlayBgm(*m_lpScene, &m_Npc, &bgm);
    EXPECT_EQ(m_Requests.bgm, (std::vector<int>{3, 1}));

    GameData.DataBase.m_CharaEffect.resize(2);
    GameData.DataBase.m_CharaEffect[1].m_nKind = 1;
    GameData.DataBase.m_CharaEffect[1].m_Param[0] = 5;
    GameData.DataBase.m_CharaEffect[1].m_Param[2] = 32;
    // The templates are rebuilt after the character effect data is set so that effect 1 carries
    // the value 32.
    m_lpScene->BuildEffectTemplates();
    cCommandData chara = Command(29, {1, 1, 0});
    CmdCharaEffect(*m_lpScene, &m_Npc, &chara);
    EXPECT_EQ(m_Npc.m_CharaEffect.m_sEffect, 1);
    EXPECT_DOUBLE_EQ(m_Npc.m_CharaEffect.m_dValue, 32);

    cCommandData graphic = Command(25, {2, 300, 12});
    CmdChangeGraphic(*m_lpScene, &m_Npc, &graphic);
    EXPECT_EQ(m_Npc.m_Def.m_cGraphicKind, 2);
    EXPECT_EQ(m_Npc.m_Def.m_sGraphic, 300);
    // The running graphic follows the definition's new graphic.
    EXPECT_EQ(m_Npc.m_nGraphic, 300);
    EXPECT_EQ(m_Npc.m_Def.m_sChipOffset, 12);
}

TEST_F(GameCommandTest, AWarpOutOfTheStageLeavesTheCharacterWhereItWas)
{
    cEdMove move;
    // Mode 2, coordinate kind 0, three cells in x, mirrored by facing.
    move.m_cMode = 2;
    move.m_cCoordKind = 0;
    move.m_sTargetX = 3;
    move.m_bMirrorX = 1;
    cCommandData c = Command(20, {});
    c.m_pMove.reset(new cEdMove(move));
    m_Npc.m_nFacing = Facing::Left;
    m_Npc.m_dVy = 2;
    CmdWarp(*m_lpScene, &m_Npc, &c);
    // Facing left adds three cells to the start column 15, and the vertical speed is zeroed.
    EXPECT_DOUBLE_EQ(m_Npc.m_dLeft, (5 + 10 + 3) * 32);
    EXPECT_DOUBLE_EQ(m_Npc.m_dVy, 0);
    m_Npc.m_nFacing = Facing::Right;  // facing right: the offset turns round
    // Facing right turns the offset round: -3 cells from column 18 brings the NPC back to 15.
    CmdWarp(*m_lpScene, &m_Npc, &c);
    EXPECT_DOUBLE_EQ(m_Npc.m_dLeft, (5 + 10) * 32);

    // An offset of -100 cells lands outside the stage, so the NPC stays at column 15.
    move.m_sTargetX = -100;
    c.m_pMove.reset(new cEdMove(move));
    m_Npc.m_nFacing = Facing::Left;
    CmdWarp(*m_lpScene, &m_Npc, &c);
    EXPECT_DOUBLE_EQ(m_Npc.m_dLeft, (5 + 10) * 32);
}

}  // namespace
