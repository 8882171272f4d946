// Commands: the stored form, the upgrades of older files, validation against
// the vocabulary, the database and the palettes, every kind's parameters
// kept through a load, and copies that share nothing.
#include "base/kind_table.h"
#include "records/command_data.h"
#include "records/flow_data.h"
#include "tests/records/flow_fixtures.h"

namespace {

// Both ends are included: Range(1, 9) gives the nine values 1 to 9, and from greater than to gives
// an empty list.
std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// Copies the parameters into a std::vector<int> so EXPECT_EQ can compare them with plain int
// lists, whatever element type m_Params holds.
std::vector<int> ParamsOf(const cCommandData& c) { return std::vector<int>(c.m_Params.begin(), c.m_Params.end()); }

}  // namespace

TEST_F(FlowRecordTest, SetTargetOfVersion180IsReLaidOut)
{
    // "ターゲットの設定" (kind 21) with the nine parameters 1 to 9 of its old layout.
    const char* v180 =
        "08000000 00 15 0500 0100 00 0300 01 0200 01000000 01000000 "
        "00000000 00000000 00000000 "
        "09000000 01000000 02000000 03000000 04000000 05000000 06000000 07000000 08000000 09000000";
    // LoadAt reads the body as a file of version 180 would hold it, so the version's upgrade runs
    // during the load.
    cCommandData c;
    ASSERT_EQ(LoadAt(c, 180, v180), 1);
    EXPECT_EQ(c.m_cKind, FLOWCMD_SET_TARGET);
    EXPECT_EQ(c.m_sTime, 5);
    EXPECT_EQ(c.m_sTimeStep, 1);
    EXPECT_EQ(c.m_sSound, 3);
    EXPECT_EQ(c.m_sStartAnime, 2);
    // The nine old values gain a 0 at index 2, moving 3 to 9 one place right, ten in all. The
    // saved body below writes the new count and the inserted 0, so the upgrade is kept in the
    // current layout rather than redone on each load.
    EXPECT_EQ(ParamsOf(c), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(SavedBody(c), HexBytes("08000000 00 15 0500 0100 00 0300 01 0200 01000000 01000000 "
                                     "00000000 00000000 00000000 "
                                     "0A000000 01000000 02000000 00000000 03000000 04000000 05000000 "
                                     "06000000 07000000 08000000 09000000"));
}

TEST_F(FlowRecordTest, CommandParameterUpgradesByVersion)
{
    // One load per row: the version the bytes claim, whether it is an item command, the kind, the
    // stored list and the list expected after the load.
    struct Row {
        const char* what;
        int version, item, kind;
        std::vector<int> stored, expected;
    };
    // Its first value 7 is what the "from the centre" rows rely on: at 540 index 10 becomes 1 with
    // 7 there, while the 545 row, with 3 first, gets 0 at index 10.
    const std::vector<int> message17 = {7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // Worked cases: a status 10 stored at 160 moves twice to 12 and the list pads to 18; a 12 at
    // 168 moves once to 13; a 2 at index 3 or a 1 at index 0 stops the move. A graphic of kind 3
    // at 218 goes 5 to 6, but 119 stays. A picture of 193 gains a 1 at index 6 and trims to 14.
    // The flow change keeps only its first two of four values.
    const Row rows[] = {
        {"stage clear grows to 9", 144, 0, FLOWCMD_STAGE_CLEAR, {1, 2, 3}, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
        {"music loops before 166", 165, 0, FLOWCMD_PLAY_BGM, {3}, {3, 1}},
        {"music of 166 as stored", 166, 0, FLOWCMD_PLAY_BGM, {3}, {3, 0}},
        {"item music loops before 166", 165, 1, 20, {3}, {3, 1}},
        {"status 10 at 160 moves twice",
         160,
         0,
         FLOWCMD_STATUS_OP,
         {0, 0, 0, 0, 10},
         {0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"item status 12 at 167", 167, 1, 7, {0, 0, 0, 1, 12}, {0, 0, 0, 1, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"system status kept",
         160,
         0,
         FLOWCMD_STATUS_OP,
         {0, 0, 0, 2, 12},
         {0, 0, 0, 2, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"variable on the left kept",
         160,
         0,
         FLOWCMD_STATUS_OP,
         {1, 0, 0, 0, 12},
         {1, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"status 12 at 168 moves once",
         168,
         0,
         FLOWCMD_STATUS_OP,
         {0, 0, 0, 0, 12},
         {0, 0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"right status at 202",
         202,
         0,
         FLOWCMD_STATUS_OP,
         {5, 0, 0, 0, 7, 0, 2, 0, 0, 0, 0, 0, 1, 7, 0, 0, 0, 0},
         {5, 0, 0, 0, 7, 0, 2, 0, 0, 0, 0, 0, 1, 8, 0, 0, 0, 0}},
        {"statuses kept at 203",
         203,
         0,
         FLOWCMD_STATUS_OP,
         {0, 0, 0, 0, 7, 0, 2, 0, 0, 0, 0, 0, 1, 7, 0, 0, 0, 0},
         {0, 0, 0, 0, 7, 0, 2, 0, 0, 0, 0, 0, 1, 7, 0, 0, 0, 0}},
        {"target of 180", 180, 0, FLOWCMD_SET_TARGET, Range(1, 9), {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {"item target of 188", 188, 1, 6, Range(1, 9), {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
        {"target of 189 as stored", 189, 0, FLOWCMD_SET_TARGET, Range(1, 9), {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"picture of 193", 193, 0, FLOWCMD_SHOW_PICTURE, Range(1, 13), {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 0, 0, 0}},
        {"picture of 544", 544, 0, FLOWCMD_SHOW_PICTURE, Range(1, 14), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0}},
        {"picture of 546", 546, 1, 16, Range(1, 14), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0}},
        {"picture of 547 as stored", 547, 0, FLOWCMD_SHOW_PICTURE, Range(1, 14), Range(1, 14)},
        {"chara effect of 194", 194, 0, FLOWCMD_CHARA_EFFECT, {5, 6}, {5, 0, 6}},
        {"item screen effect of 194", 194, 1, 15, {5, 6}, {5, 0, 6}},
        // Item kind 14 is the character effect, not the character summon.
        {"item chara effect of 202", 202, 1, 14, {5, 6, 7}, {5, 6, 7}},
        {"chara summon of 202 loses its parameters", 202, 0, FLOWCMD_SUMMON_CHARA, {5, 6, 7}, {}},
        {"chara effect of 195 as stored", 195, 0, FLOWCMD_CHARA_EFFECT, {5, 6}, {5, 6, 0}},
        {"state 6 at 209", 209, 0, FLOWCMD_STATUS_OP2, {0, 6, 4}, {0, 7, 4}},
        {"system state kept", 209, 0, FLOWCMD_STATUS_OP2, {2, 6, 4}, {2, 6, 4}},
        {"state 6 at 210 kept", 210, 1, 8, {0, 6, 4}, {0, 6, 4}},
        {"graphic of kind 3 at 218", 218, 0, FLOWCMD_CHANGE_GRAPHIC, {3, 5, 9}, {3, 6, 9}},
        {"graphic capped at 119", 218, 0, FLOWCMD_CHANGE_GRAPHIC, {3, 119, 9}, {3, 119, 9}},
        {"graphic of another kind kept", 218, 1, 10, {2, 5, 9}, {2, 5, 9}},
        {"graphic of 219 as stored", 219, 0, FLOWCMD_CHANGE_GRAPHIC, {3, 5, 9}, {3, 5, 9}},
        {"message of 540 from the centre",
         540,
         0,
         FLOWCMD_MESSAGE,
         message17,
         {7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0, 0, 0, 1, 0, 1}},
        {"message of 545 elsewhere",
         545,
         1,
         4,
         {3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 1, 0, 1}},
        {"message of 546 keeps p10",
         546,
         0,
         FLOWCMD_MESSAGE,
         message17,
         {7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 1, 0, 1}},
        {"message of 555",
         555,
         0,
         FLOWCMD_MESSAGE,
         message17,
         {7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1}},
        {"message of 556 as stored", 556, 0, FLOWCMD_MESSAGE, message17, message17},
        // Positions the stored list does not reach read as 0.
        {"short status list", 160, 0, FLOWCMD_STATUS_OP, {0}, std::vector<int>(18, 0)},
        {"short graphic list", 218, 0, FLOWCMD_CHANGE_GRAPHIC, {3}, {3, 1, 0}},
        {"empty message of 540", 540, 0, FLOWCMD_MESSAGE, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1}},
        // Kinds outside the vocabulary keep their parameters and change nothing.
        {"unknown character kind", 150, 0, 50, {1, 2, 3}, {1, 2, 3}},
        {"negative kind", 150, 0, -1, {1, 2, 3}, {1, 2, 3}},
        {"unknown item kind", 150, 1, 22, {4}, {4}},
        {"flow change", 150, 1, ITEMCMD_CHANGE_FLOW, {1, 2, 3, 4}, {1, 2}},
    };
    // SCOPED_TRACE labels every failure inside the iteration with the row's description, since all
    // rows share the same assertions.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CommandFixture f;
        f.item = row.item;
        f.kind = row.kind;
        f.params = row.stored;
        cCommandData c;
        // The fixture's bytes carry the row's item flag, kind and stored list; the version alone
        // decides which upgrades the load applies.
        ASSERT_EQ(LoadAt(c, row.version, f.Stored()), 1);
        // The kind itself never changes, not even for kinds outside the vocabulary such as 50, -1
        // or item kind 22.
        EXPECT_EQ(c.m_cKind, row.kind);
        EXPECT_EQ(ParamsOf(c), row.expected);
        // Saved as it now is.
        CommandFixture current = f;
        current.params = row.expected;
        EXPECT_EQ(SavedBody(c), current.Stored());
    }
}

TEST_F(FlowRecordTest, CommandRecordUpgradesOfShotGraphicAndCharge)
{
    // A shot record of version 219 stored up to its graphic number (18 fields).
    auto shotWithGraphic = [](int graphic) {
        // i16 appends the graphic as a 16-bit field after the fixed hex fields, and u32 closes the
        // record, so each row varies only that one value.
        FixtureBytes b;
        b.hex("12000000 00 00 000000000000 00 00 0000 0000 01 0000 00 00 0000 0000 0000 0000 01 00")
            .i16(graphic)
            .u32(0);
        return b.get();
    };
    struct ShotRow {
        int version, kind, graphic, expected;
    };
    // Only a shot at version 219 with a graphic below 119 moves up by one, 5 to 6; a graphic of
    // 119, a sword, or version 220 keep what was stored.
    const ShotRow shotRows[] = {{219, FLOWCMD_SHOT, 5, 6},
                                {219, FLOWCMD_SHOT, 119, 119},
                                {219, FLOWCMD_SWORD, 5, 5},
                                {220, FLOWCMD_SHOT, 5, 5}};
    for (const ShotRow& row : shotRows) {
        SCOPED_TRACE(testing::Message() << row.version << " kind " << row.kind << " graphic " << row.graphic);
        CommandFixture f;
        f.kind = row.kind;
        f.hasShot = true;
        f.shot = shotWithGraphic(row.graphic);
        cCommandData c;
        ASSERT_EQ(LoadAt(c, row.version, f.Stored()), 1);
        // The fixture's hasShot flag makes the command carry a shot record; the graphic check
        // needs it loaded.
        ASSERT_TRUE(c.m_pShot);
        EXPECT_EQ(c.m_pShot->m_sGraphic, row.expected);
    }

    // A charge's movement (five fields: angle 30, step 5, no mirror) loses its angle before 514.
    for (int version : {513, 514}) {
        SCOPED_TRACE(version);
        CommandFixture f;
        f.kind = FLOWCMD_CHARGE_MOVE;
        f.hasMove = true;
        f.move = HexBytes("05000000 00 00 1E00 0500 00 00000000");
        cCommandData c;
        ASSERT_EQ(LoadAt(c, version, f.Stored()), 1);
        ASSERT_TRUE(c.m_pMove);
        // Before 514 the stored angle 30 and step 5 read as 0, and the mirror flag becomes 1; from
        // 514 on the stored 30, 5 and 0 stand.
        EXPECT_EQ(c.m_pMove->m_sAngle, version < 514 ? 0 : 30);
        EXPECT_EQ(c.m_pMove->m_sAngleStep, version < 514 ? 0 : 5);
        EXPECT_EQ(c.m_pMove->m_bMirrorAngle, version < 514 ? 1 : 0);
    }
}

TEST_F(FlowRecordTest, CommandValidationAgainstTheDatabase)
{
    struct Row {
        const char* what;
        int item, kind;
        std::vector<int> params, expected;
        // A plain function pointer: captureless lambdas such as none below convert to it, so each
        // row can adjust the record context before validating.
        void (*context)(cRecordContext&);
    };
    auto none = [](cRecordContext&) {};
    // Out-of-range references fall back to 1 here (animation 500, effect -1, sound 40), but
    // animation sets go to 0. Lists are trimmed or padded to each kind's count: jump keeps 5 of
    // 20, an effect grows to 8, a message to 17. Kind 40 is outside the vocabulary and keeps 500
    // and 7.
    const Row rows[] = {
        {"jump keeps its first five", 0, FLOWCMD_JUMP, Range(1, 20), Range(1, 5), none},
        {"message gets 17", 0, FLOWCMD_MESSAGE, {}, std::vector<int>(17, 0), none},
        {"animation past the list", 0, FLOWCMD_PLAY_ANIM, {500}, {1}, none},
        {"last animation kept", 0, FLOWCMD_PLAY_ANIM, {19}, {19}, none},
        {"animation set past the list", 0, FLOWCMD_CHANGE_ANIMSET, {500}, {0}, none},
        {"item animation set", 1, 11, {-1}, {0}, none},
        {"effect below 0", 0, FLOWCMD_PLAY_EFFECT, {-1}, {1, 0, 0, 0, 0, 0, 0, 0}, none},
        {"item chara effect", 1, 14, {12, 0, 0}, {1, 0, 0}, none},
        {"screen effect", 0, FLOWCMD_SCREEN_EFFECT, {13, 1, 2}, {1, 1, 2}, none},
        {"picture", 1, 16, {14}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, none},
        {"sound", 0, FLOWCMD_PLAY_SE, {40}, {1}, none},
        {"music", 1, 20, {15, 1}, {1, 1}, none},
        // With no entry past the reserved first one, 1 names nothing: 0 instead.
        {"one animation", 0, FLOWCMD_PLAY_ANIM, {5}, {0}, [](cRecordContext& c) { c.nAnimes = 1; }},
        {"no animations", 0, FLOWCMD_PLAY_ANIM, {5}, {0}, [](cRecordContext& c) { c.nAnimes = 0; }},
        {"two pictures",
         0,
         FLOWCMD_SHOW_PICTURE,
         {5},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         [](cRecordContext& c) { c.nPictures = 2; }},
        {"unknown kind untouched", 0, 40, {500, 7}, {500, 7}, none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // rowState is made anew for each iteration, so whatever row.context changes through Keep
        // is tied to that one row.
        ProgramState rowState;
        row.context(rowState.Keep(RecordContext));
        cCommandData c;
        // The narrowing casts match the stored widths; -1 as a kind survives the cast to int8_t
        // unchanged.
        c.m_bItemCommand = static_cast<uint8_t>(row.item);
        c.m_cKind = static_cast<int8_t>(row.kind);
        c.m_Params.assign(row.params.begin(), row.params.end());
        c.Validate();
        EXPECT_EQ(ParamsOf(c), row.expected);
    }

    // Sound and start animation of every kind.
    cCommandData c;
    // The start animation and sound are checked for every kind, outside the parameter list: 20 and
    // -1 fall back to 0, while 19 and 39 stand.
    c.m_sStartAnime = 20;
    c.m_sSound = -1;
    c.Validate();
    EXPECT_EQ(c.m_sStartAnime, 0);
    EXPECT_EQ(c.m_sSound, 0);
    c.m_sStartAnime = 19;
    c.m_sSound = 39;
    c.Validate();
    EXPECT_EQ(c.m_sStartAnime, 19);
    EXPECT_EQ(c.m_sSound, 39);
}

TEST_F(FlowRecordTest, SwordTimeIsTheSumOfItsFrames)
{
    struct Row {
        const char* what;
        std::vector<std::vector<int16_t>> swords;
        int type, expectedType, expectedTime;
    };
    // Validate sets the time to the sum of the frames of the sword type in m_cMotion. A type
    // outside the list becomes 0 and sums type 0's frames, 2 + 3 = 5. Type 1 gives 10 + 20 + 30 =
    // 60. 30000 + 30000 + 5 caps at 9999, and 9000 + 1000 reaching the cap keeps 9999 despite the
    // -5000 after it. -5 + 2 gives 0, and 65537 frames of -32768 total below the 32-bit minimum
    // yet give 0.
    const Row rows[] = {
        {"type 1", {{2, 3}, {10, 20, 30}}, 1, 1, 60},
        {"type past the list", {{2, 3}, {10, 20, 30}}, 5, 0, 5},
        {"negative type", {{2, 3}}, -2, 0, 5},
        // A 16-bit sum would wrap below zero here.
        {"capped at 9999", {{30000, 30000, 5}}, 0, 0, 9999},
        {"stays at 9999", {{9000, 1000, -5000}}, 0, 0, 9999},
        {"never negative", {{-5, 2}}, 0, 0, 0},
        // A 32-bit sum would wrap past the cap here.
        {"many negative frames", {std::vector<int16_t>(65537, -32768)}, 0, 0, 0},
        {"no sword types", {}, 3, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Set changes the fixture's sword frame lists for this row only through m_State, so later
        // rows start from their own table.
        m_State.Set(RecordContext.SwordFrames, row.swords);
        cCommandData c;
        c.m_cKind = FLOWCMD_SWORD;
        c.m_sTime = 77;
        // Validate reads the sword type from the shot record, so the command needs one before the
        // call.
        NewEdShot(c.m_pShot);
        c.m_pShot->m_cMotion = static_cast<int8_t>(row.type);
        c.Validate();
        EXPECT_EQ(c.m_pShot->m_cMotion, row.expectedType);
        EXPECT_EQ(c.m_sTime, row.expectedTime);
    }
    // Without a shot record the time stands.
    cCommandData c;
    // No shot record means no sword type to sum, and the stored 77 stays as it was.
    c.m_cKind = FLOWCMD_SWORD;
    c.m_sTime = 77;
    c.Validate();
    EXPECT_EQ(c.m_sTime, 77);
}

TEST_F(FlowRecordTest, CommandReferencesIntoThePalettes)
{
    // Item palettes: 70 common rows, 71 stage rows; characters 60/61; blocks 50/51.
    struct Row {
        const char* what;
        int kind, itemSource, item, palette, index;
        int expectedSource, expectedItem, expectedIndex;
    };
    // Worked cases: hit item source 1 is the common list of 70 rows, so 69 stays and 70 resets
    // source and item to 0; source 2 is the stage list, where 70 stays. Source 0 and 3 leave the
    // item alone. For summons, palette 0 block 50 is past the 50 common rows and becomes 1, and
    // palette 1 block 50 stays. A negative index becomes 1, and palette choice 2 or a shot's index
    // is left as it is.
    const Row rows[] = {
        {"shot item in the common list", FLOWCMD_SHOT, 1, 69, 0, 0, 1, 69, 0},
        {"shot item past the common list", FLOWCMD_SHOT, 1, 70, 0, 0, 0, 0, 0},
        {"sword item in the stage list", FLOWCMD_SWORD, 2, 70, 0, 0, 2, 70, 0},
        {"sword item below 0", FLOWCMD_SWORD, 2, -1, 0, 0, 0, 0, 0},
        {"no item", FLOWCMD_SHOT, 0, 500, 0, 0, 0, 500, 0},
        {"other choice left alone", FLOWCMD_SHOT, 3, 500, 0, 0, 3, 500, 0},
        {"block past the common list", FLOWCMD_SUMMON_BLOCK, 0, 0, 0, 50, 0, 0, 1},
        {"block in the stage list", FLOWCMD_SUMMON_BLOCK, 0, 0, 1, 50, 0, 0, 50},
        {"character past the stage list", FLOWCMD_SUMMON_CHARA, 0, 0, 1, 61, 0, 0, 1},
        {"item summon below 0", FLOWCMD_SUMMON_ITEM, 0, 0, 0, -3, 0, 0, 1},
        {"summon choice 2 left alone", FLOWCMD_SUMMON_ITEM, 0, 0, 2, 900, 0, 0, 900},
        {"summon item of a shot left alone", FLOWCMD_SHOT, 0, 0, 0, 900, 0, 0, 900},
    };
    // With each stage list holding only its reserved row, any stage index other than 0 becomes 1
    // and 0 stays 0.
    const Row startUpRows[] = {
        // The common palette is read while the stage palette holds one empty
        // row a list: a summon from it takes the first row of the stage played.
        {"stage block at start-up", FLOWCMD_SUMMON_BLOCK, 0, 0, 1, 1, 0, 0, 1},
        {"stage character at start-up", FLOWCMD_SUMMON_CHARA, 0, 0, 1, 7, 0, 0, 1},
        {"stage item at start-up", FLOWCMD_SUMMON_ITEM, 0, 0, 1, 1, 0, 0, 1},
        {"stage empty row at start-up", FLOWCMD_SUMMON_ITEM, 0, 0, 1, 0, 0, 0, 0},
    };
    // Each row gets a fresh command with a shot record, and only ValidateRefs runs, so just the
    // palette and item checks are exercised.
    auto check = [](const Row& row) {
        SCOPED_TRACE(row.what);
        cCommandData c;
        c.m_cKind = static_cast<int8_t>(row.kind);
        NewEdShot(c.m_pShot);
        c.m_pShot->m_cHitItemSource = static_cast<int8_t>(row.itemSource);
        c.m_pShot->m_sHitItem = static_cast<int16_t>(row.item);
        c.m_pShot->m_cPalette = static_cast<int8_t>(row.palette);
        c.m_pShot->m_sPaletteIndex = static_cast<int16_t>(row.index);
        // ValidateRefs, not Validate: the rows test only references into the palettes and item
        // lists.
        c.ValidateRefs();
        EXPECT_EQ(c.m_pShot->m_cHitItemSource, row.expectedSource);
        EXPECT_EQ(c.m_pShot->m_sHitItem, row.expectedItem);
        EXPECT_EQ(c.m_pShot->m_sPaletteIndex, row.expectedIndex);
    };
    for (const Row& row : rows) check(row);
    {
        ProgramState startUp;
        startUp.Keep(RecordContext);
        // Each count array decays to a pointer to its first element, so one loop sets the stage
        // entry of all three palettes.
        for (int* lists : {RecordContext.nPaletteBlocks, RecordContext.nPaletteCharas, RecordContext.nPaletteItems})
            lists[PALETTE_STAGE] = 1;
        for (const Row& row : startUpRows) check(row);
    }

    struct ItemRow {
        const char* what;
        int item;
        std::vector<int> params, expected;
        int commonItems;
    };
    // params hold the palette choice and the item. With 70 common rows, 69 stays and 70 becomes 1.
    // With only the reserved row or none, an item such as 3 still becomes 1, never 0, while a 0
    // already there stays 0.
    const ItemRow itemRows[] = {
        {"common item kept", 0, {0, 69}, {0, 69}, 70},
        {"common item past the list", 0, {0, 70}, {0, 1}, 70},
        {"stage item past the list (item command)", 1, {1, 71}, {1, 1}, 70},
        {"other palette choice kept", 0, {2, 5000}, {2, 5000}, 70},
        // The stage palette at start-up: a common definition's gift from it
        // still names the first row of the stage played, never the empty row.
        {"only the reserved row", 0, {0, 3}, {0, 1}, 1},
        {"no rows", 1, {0, 3}, {0, 1}, 0},
        {"the reserved row kept", 0, {0, 0}, {0, 0}, 1},
    };
    for (const ItemRow& row : itemRows) {
        SCOPED_TRACE(row.what);
        // The common count changes per row through m_State, so each row sees its own list length.
        m_State.Set(RecordContext.nPaletteItems[PALETTE_COMMON], row.commonItems);
        cCommandData c;
        c.m_bItemCommand = static_cast<uint8_t>(row.item);
        // An item command stores its kind offset by ITEMCMD_TO_FLOWCMD from the flow kind, the
        // same mapping the case list below uses. int{} keeps the subtraction in int before the
        // cast to int8_t.
        c.m_cKind =
            static_cast<int8_t>(row.item ? int{FLOWCMD_GET_ITEM} - int{ITEMCMD_TO_FLOWCMD} : int{FLOWCMD_GET_ITEM});
        c.m_Params.assign(row.params.begin(), row.params.end());
        c.ValidateRefs();
        EXPECT_EQ(ParamsOf(c), row.expected);
    }
}

namespace {

// A kind's case of the load below: its parameter count, and the reading of
// its last parameter by that parameter's name through the kind's own
// reader (null for a kind without parameters).
struct KINDLOAD {
    // The number of parameters the kind's list names, which is what a load must leave in m_Params.
    int count;
    // Null for kinds with no parameters, where there is no last one to read.
    int32_t (*readLast)(const cCommandData& command);
};

template <class List>
constexpr KINDROW<KINDLOAD> NoParams(int kind)
{
    // Fails the build if a kind that has parameters is listed as having none, so such a kind
    // cannot escape the last-parameter check.
    static_assert(List::COUNT == 0, "the kind has parameters: name its last one");
    return {kind, {0, nullptr}};
}

// LAST must be the last name of the kind's list: a parameter added to the
// list stops this test's build until its row names the new last one.
template <class List, auto LAST>
constexpr KINDROW<KINDLOAD> LastParam(int kind)
{
    // LAST is an index into the list, so it is the last name exactly when LAST + 1 equals the
    // count.
    static_assert(LAST + 1 == List::COUNT, "the row names the last parameter of the kind's list");
    // LAST is a template argument, not a capture, so the lambda stays captureless and converts to
    // readLast's function pointer; it reads through the kind's own typed view of the command.
    return {kind, {List::COUNT, [](const cCommandData& c) { return cCommandOf<List>(&c).Param(LAST); }}};
}

// Shortens the rows below; FlowCmdParams gives each flow kind's parameter list as a type.
template <int FLOW_KIND>
using FlowList = FlowCmdParams<FLOW_KIND>;

// One row for each character command kind (checked whole and in order).
constexpr std::array<KINDLOAD, FLOWCMD_COUNT> FLOW_KIND_LOADS = KindTable<KINDLOAD, FLOWCMD_COUNT>({
    NoParams<FlowList<FLOWCMD_NONE>>(FLOWCMD_NONE),
    NoParams<FlowList<FLOWCMD_WAIT>>(FLOWCMD_WAIT),
    NoParams<FlowList<FLOWCMD_LINEAR_MOVE>>(FLOWCMD_LINEAR_MOVE),
    NoParams<FlowList<FLOWCMD_GROUND_TURN_MOVE>>(FLOWCMD_GROUND_TURN_MOVE),
    NoParams<FlowList<FLOWCMD_CIRCLE_MOVE>>(FLOWCMD_CIRCLE_MOVE),
    NoParams<FlowList<FLOWCMD_CHARGE_MOVE>>(FLOWCMD_CHARGE_MOVE),
    NoParams<FlowList<FLOWCMD_HOMING_MOVE>>(FLOWCMD_HOMING_MOVE),
    NoParams<FlowList<FLOWCMD_AVOID_OFFSCREEN_MOVE>>(FLOWCMD_AVOID_OFFSCREEN_MOVE),
    NoParams<FlowList<FLOWCMD_CANCEL_MOVE>>(FLOWCMD_CANCEL_MOVE),
    LastParam<FlowList<FLOWCMD_TURN>, TURNPARAM_CHOICE>(FLOWCMD_TURN),
    LastParam<FlowList<FLOWCMD_JUMP>, JUMPPARAM_LOW_HEIGHT>(FLOWCMD_JUMP),
    NoParams<FlowList<FLOWCMD_SHOT>>(FLOWCMD_SHOT),
    NoParams<FlowList<FLOWCMD_SWORD>>(FLOWCMD_SWORD),
    NoParams<FlowList<FLOWCMD_SUMMON_BLOCK>>(FLOWCMD_SUMMON_BLOCK),
    NoParams<FlowList<FLOWCMD_SUMMON_CHARA>>(FLOWCMD_SUMMON_CHARA),
    NoParams<FlowList<FLOWCMD_SUMMON_ITEM>>(FLOWCMD_SUMMON_ITEM),
    LastParam<FlowList<FLOWCMD_FLOW_CONTROL>, FLOWCTLPARAM_ID>(FLOWCMD_FLOW_CONTROL),
    LastParam<FlowList<FLOWCMD_STAGE_CLEAR>, CLEARPARAM_START_FACING>(FLOWCMD_STAGE_CLEAR),
    LastParam<FlowList<FLOWCMD_GAME_WAIT>, WAITPARAM_TENTHS>(FLOWCMD_GAME_WAIT),
    LastParam<FlowList<FLOWCMD_MESSAGE>, MSGPARAM_REFRESH_INTERVAL>(FLOWCMD_MESSAGE),
    NoParams<FlowList<FLOWCMD_WARP>>(FLOWCMD_WARP),
    LastParam<FlowList<FLOWCMD_SET_TARGET>, TARGETPARAM_ID>(FLOWCMD_SET_TARGET),
    LastParam<FlowList<FLOWCMD_STATUS_OP>, STATUSPARAM_SPARE_INVINCIBLE>(FLOWCMD_STATUS_OP),
    LastParam<FlowList<FLOWCMD_STATUS_OP2>, STATUS2PARAM_VALUE>(FLOWCMD_STATUS_OP2),
    LastParam<FlowList<FLOWCMD_GET_ITEM>, ITEMPARAM_ITEM>(FLOWCMD_GET_ITEM),
    LastParam<FlowList<FLOWCMD_CHANGE_GRAPHIC>, GRAPHICPARAM_CHIP_OFFSET>(FLOWCMD_CHANGE_GRAPHIC),
    LastParam<FlowList<FLOWCMD_CHANGE_ANIMSET>, ANIMSETPARAM_SET>(FLOWCMD_CHANGE_ANIMSET),
    LastParam<FlowList<FLOWCMD_PLAY_ANIM>, ANIMPARAM_SEQUENCE>(FLOWCMD_PLAY_ANIM),
    LastParam<FlowList<FLOWCMD_PLAY_EFFECT>, EFFECTPARAM_WAITS>(FLOWCMD_PLAY_EFFECT),
    LastParam<FlowList<FLOWCMD_CHARA_EFFECT>, RUNPARAM_LOOP>(FLOWCMD_CHARA_EFFECT),
    LastParam<FlowList<FLOWCMD_SCREEN_EFFECT>, RUNPARAM_LOOP>(FLOWCMD_SCREEN_EFFECT),
    LastParam<FlowList<FLOWCMD_SHOW_PICTURE>, PICTUREPARAM_ID>(FLOWCMD_SHOW_PICTURE),
    LastParam<FlowList<FLOWCMD_SCREEN_COLOR>, COLORPARAM_REPEAT>(FLOWCMD_SCREEN_COLOR),
    LastParam<FlowList<FLOWCMD_CHANGE_BG>, BGPARAM_SHOW>(FLOWCMD_CHANGE_BG),
    LastParam<FlowList<FLOWCMD_PLAY_SE>, SEPARAM_SOUND>(FLOWCMD_PLAY_SE),
    LastParam<FlowList<FLOWCMD_PLAY_BGM>, BGMPARAM_LOOP>(FLOWCMD_PLAY_BGM),
    NoParams<FlowList<FLOWCMD_RUN_CODE>>(FLOWCMD_RUN_CODE),
});

// The item kinds of their own; from ITEMCMD_FIRST_SHARED on, the character
// commands' rows run as item commands.
constexpr std::array<KINDLOAD, ITEMCMD_FIRST_SHARED> ITEM_KIND_LOADS = KindTable<KINDLOAD, ITEMCMD_FIRST_SHARED>({
    NoParams<ItemCmdParams<ITEMCMD_NONE>>(ITEMCMD_NONE),
    LastParam<ItemCmdParams<ITEMCMD_CHANGE_FLOW>, CHANGEFLOWPARAM_ID>(ITEMCMD_CHANGE_FLOW),
});

}  // namespace

// Each kind's command, stored with two parameters more than the kind has and
// loaded through the loader, keeps exactly its kind's count, and its last
// parameter, read back by its name, is the value stored there: a count that
// fell one short of the kind's list would read 0 there instead (and turn,
// say, a "hide" of a background layer into a "show").
TEST_F(FlowRecordTest, EveryKindLoadsItsWholeParameterListAndReadsItsLastByName)
{
    // One case per kind with its item flag; item kinds from ITEMCMD_FIRST_SHARED on borrow the
    // flow kind's row.
    struct Case {
        int item, kind;
        KINDLOAD load;
    };
    std::vector<Case> cases;
    // Character commands: item flag 0, and the table's row for the same index.
    for (int kind = 0; kind < FLOWCMD_COUNT; ++kind) cases.push_back({0, kind, FLOW_KIND_LOADS[kind]});
    // Item kinds below ITEMCMD_FIRST_SHARED use their own table; later ones map to the flow row at
    // kind + ITEMCMD_TO_FLOWCMD.
    for (int kind = 0; kind < ITEMCMD_COUNT; ++kind)
        cases.push_back(
            {1, kind,
             kind < ITEMCMD_FIRST_SHARED ? ITEM_KIND_LOADS[kind] : FLOW_KIND_LOADS[kind + ITEMCMD_TO_FLOWCMD]});
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.item ? "item kind " : "kind ") + std::to_string(k.kind));
        CommandFixture f;
        f.item = k.item;
        f.kind = k.kind;
        // The first parameter of several kinds names a database entry that
        // must exist (1 does); the others are told apart by their place.
        f.params = {1};
        // For a count of 3, i runs 1 to 4, giving {1, 1001, 1002, 1003, 1004}: five values stored,
        // three kept, and the last kept is 1002.
        for (int i = 1; i < k.load.count + 2; ++i) f.params.push_back(1000 + i);
        cCommandData c;
        // DATA_VERSION is the current version, so no upgrade reshapes the list; only the kind's
        // count trims it.
        ASSERT_EQ(LoadAt(c, DATA_VERSION, f.Stored()), 1);
        EXPECT_EQ(c.m_Params.size(), static_cast<size_t>(k.load.count));
        // ParamCount must agree with the vector's size, so code that reads the count sees what the
        // load kept.
        EXPECT_EQ(c.ParamCount(), k.load.count);
        // Kinds without parameters have no last value; with a count of 0 the index below would
        // also fall before the list.
        if (k.load.readLast) {
            EXPECT_EQ(k.load.readLast(c), f.params[static_cast<size_t>(k.load.count) - 1]);
        }
    }
}

TEST_F(FlowRecordTest, CommandCopiesOwnTheirRecords)
{
    // a carries a move, a shot, text and a nested flow whose command has its own shot, so a deep
    // copy has every level to reach.
    cCommandData a;
    a.m_cKind = FLOWCMD_SHOT;
    a.m_Params = {1, 2};
    a.m_sText = "弾";
    NewEdMove(a.m_pMove);
    a.m_pMove->m_sSpeed = 40;
    NewEdShot(a.m_pShot);
    a.m_pShot->m_nPower = 12;
    a.m_Flows.resize(1);
    a.m_Flows[0].m_Commands.resize(1);
    NewEdShot(a.m_Flows[0].m_Commands[0].m_pShot);

    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way ? "assignment" : "copy construction");
        cCommandData b;
        NewEdMove(b.m_pMove);
        // Holding the old move keeps its object alive, so a new allocation cannot reuse its
        // address and make the inequality check below pass or fail by chance.
        std::shared_ptr<cEdMove> old = b.m_pMove;
        if (way) b = a;
        // Built in both passes, but only one of b and c is checked per pass.
        cCommandData c(a);
        cCommandData& copy = way ? b : c;
        ASSERT_TRUE(copy.m_pMove && copy.m_pShot);
        EXPECT_NE(copy.m_pMove, a.m_pMove);
        EXPECT_NE(copy.m_pShot, a.m_pShot);
        EXPECT_NE(copy.m_pMove, old);
        EXPECT_EQ(copy.m_pMove->m_sSpeed, 40);
        EXPECT_EQ(copy.m_pShot->m_nPower, 12);
        EXPECT_EQ(copy.m_sText, "弾");
        // The copy must reach commands inside nested flows, not just the top level's records.
        EXPECT_NE(copy.m_Flows[0].m_Commands[0].m_pShot, a.m_Flows[0].m_Commands[0].m_pShot);
        // Writing through the copy leaves a's values unchanged, which shows the records are owned
        // separately.
        copy.m_pMove->m_sSpeed = 1;
        copy.m_pShot->m_nPower = 2;
        EXPECT_EQ(a.m_pMove->m_sSpeed, 40);
        EXPECT_EQ(a.m_pShot->m_nPower, 12);
    }

    // Assigning a command without records empties the target's.
    cCommandData bare;
    // target starts with a's records, so the assignment must clear pointers and flows that were
    // set.
    cCommandData target(a);
    target = bare;
    EXPECT_FALSE(target.m_pMove);
    EXPECT_FALSE(target.m_pShot);
    EXPECT_TRUE(target.m_Flows.empty());
}

TEST_F(FlowRecordTest, CommandRecordsKeepTheirPresence)
{
    // Bit 1 adds a move record and bit 2 a shot record, so the four passes cover none, each alone
    // and both.
    for (int present = 0; present < 4; ++present) {
        SCOPED_TRACE(present);
        cCommandData c;
        c.m_cKind = FLOWCMD_LINEAR_MOVE;
        if (present & 1) {
            NewEdMove(c.m_pMove);
            c.m_pMove->m_sDistance = 9;
        }
        if (present & 2) {
            NewEdShot(c.m_pShot);
            c.m_pShot->m_cRepeat = 4;
        }
        // SavedBody leaves the saved command in out.dat, which the load below reads; these two
        // steps must stay in this order.
        Bytes body = SavedBody(c);
        cCommandData back;
        ASSERT_EQ(back.LoadFile("out.dat"), 1);
        EXPECT_EQ(!!back.m_pMove, (present & 1) != 0);
        EXPECT_EQ(!!back.m_pShot, (present & 2) != 0);
        if (back.m_pMove) {
            EXPECT_EQ(back.m_pMove->m_sDistance, 9);
        }
        if (back.m_pShot) {
            EXPECT_EQ(back.m_pShot->m_cRepeat, 4);
        }
        // Saving the loaded command gives the same bytes, so presence and contents survive a round
        // trip.
        EXPECT_EQ(SavedBody(back), body);
    }
    // Any non-zero presence counts.
    CommandFixture f;
    f.hasMove = true;
    f.move = HexBytes("00000000 00000000");
    Bytes stored = f.Stored();
    // Writes 7 where a saved command has 1, to show any non-zero presence byte loads the record.
    stored[4 + 12 + 4 + 4] = 7;  // after the record part and its empty text
    cCommandData c;
    ASSERT_EQ(LoadAt(c, 708, stored), 1);
    EXPECT_TRUE(c.m_pMove);
}

TEST_F(FlowRecordTest, CommandsNestedTooDeeplyAreRefused)
{
    // A command carrying one flow carrying one command, 40 levels deep.
    Bytes inner = CommandFixture().Stored();
    // Built from the inside out: each level wraps the previous command in one flow of one item
    // command that changes the flow.
    for (int level = 0; level < 40; ++level) {
        FlowFixture flow;
        flow.commands = {inner};
        CommandFixture outer;
        outer.item = 1;
        outer.kind = ITEMCMD_CHANGE_FLOW;
        outer.flows = {flow.Stored()};
        inner = outer.Stored();
    }
    cCommandData c;
    // The load refuses the whole command, with exactly one damage report whose text mentions the
    // nesting.
    EXPECT_EQ(LoadAt(c, 708, inner), 0);
    EXPECT_EQ(DamageReports(), 1);
    EXPECT_NE(ReadFileText("Report_Game.txt").find("nested"), std::string::npos);
}
