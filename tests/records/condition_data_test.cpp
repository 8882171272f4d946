// Conditions: the three stored layouts, the upgrades of older files, lists.
#include "records/condition_data.h"
#include "tests/records/flow_fixtures.h"

namespace {

// Compares every field of the read record with the fixture, so each table row checks the whole
// record and catches an upgrade that changes a field it should leave alone.
void ExpectFields(const cConditionData& r, const ConditionFixture& c)
{
    EXPECT_EQ(r.m_cKind, c.kind);
    EXPECT_EQ(r.m_nValue, c.value);
    EXPECT_EQ(r.m_nRandomLow, c.randomLow);
    EXPECT_EQ(r.m_nRandomHigh, c.randomHigh);
    EXPECT_EQ(r.m_cSubject, c.subject);
    EXPECT_EQ(r.m_cStatus, c.status);
    EXPECT_EQ(r.m_cLeftClass, c.leftClass);
    EXPECT_EQ(r.m_cLeftScope, c.leftScope);
    EXPECT_EQ(r.m_sIndex, c.index);
    EXPECT_EQ(r.m_cRightSource, c.rightSource);
    EXPECT_EQ(r.m_cRightSubject, c.rightSubject);
    EXPECT_EQ(r.m_cRightStatus, c.rightStatus);
    EXPECT_EQ(r.m_cRightScope, c.rightScope);
    EXPECT_EQ(r.m_sRightIndex, c.rightIndex);
    EXPECT_EQ(r.m_cOperator, c.op);
    EXPECT_EQ(r.m_bPercent, c.percent);
    EXPECT_EQ(r.m_cAxis, c.axis);
}

}  // namespace

TEST_F(FlowRecordTest, ConditionLayoutsOfEachVersionGate)
{
    ConditionFixture full;
    // Every field gets a value of its own, so a field read into the wrong place in the full layout
    // at 110 shows up as a mismatch.
    full = {4, -2, 3, 9, 1, 3, 1, 1, 300, 2, 2, 4, 1, -5, 5, 1, 6};
    ConditionFixture old;  // what the two older layouts carry: kind, value, operator, percent, axis
    old.kind = 4;
    old.value = 42;
    old.op = 2;
    old.percent = 1;
    old.axis = 3;
    // The oldest layout stores no percent, so reading it leaves percent at the fixture's default
    // of 0. All other fields match what the 43 layout gives.
    ConditionFixture oldest = old;
    oldest.percent = 0;
    struct Row {
        int version;
        const char* body;
        ConditionFixture expected;
    };
    // The same body is read at 43, 100 and 109. Those versions therefore share one layout, and the
    // full layout starts at 110.
    const Row rows[] = {
        // Below 43: no percent; two dropped 16-bit fields after the value.
        {42, "06000000 04 2A000000 3412 7856 02 03 00000000", oldest},
        {43, "07000000 04 2A000000 3412 7856 02 01 03 00000000", old},
        {100, "07000000 04 2A000000 3412 7856 02 01 03 00000000", old},
        {109, "07000000 04 2A000000 3412 7856 02 01 03 00000000", old},
        {110, "11000000 04 FEFFFFFF 03000000 09000000 01 03 01 01 2C01 02 02 04 01 FBFF 05 01 06 00000000", full},
    };
    // Each row is read at its own version and then written. The written body must equal the
    // fixture's current-layout bytes, so an older file is written back in the current layout, not
    // in the one it was read from.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        cConditionData c;
        ASSERT_EQ(LoadAt(c, row.version, row.body), 1);
        ExpectFields(c, row.expected);
        EXPECT_EQ(SavedBody(c), row.expected.Stored());
    }
    // None of the bodies, not even the oldest with its dropped fields, may be reported as damaged.
    EXPECT_EQ(DamageReports(), 0);
}

TEST_F(FlowRecordTest, ConditionOfVersion100BecomesADistanceCondition)
{
    // Stored kind 5 was the distance condition. The subject is not stored at
    // 100; distances of such files are measured to the hero (subject 0).
    cConditionData c;
    // Set before the load so the test shows that reading replaces it with 0 rather than keeping
    // the value the record already held.
    c.m_cSubject = 1;
    ASSERT_EQ(LoadAt(c, 100, "07000000 05 2A000000 3412 7856 01 01 03 00000000"), 1);
    ConditionFixture expected;
    expected.kind = CONDITION_DISTANCE;
    expected.value = 42;
    expected.op = 1;
    expected.percent = 1;
    expected.axis = 3;
    ExpectFields(c, expected);
    EXPECT_EQ(SavedBody(c), expected.Stored());
}

TEST_F(FlowRecordTest, ConditionUpgradesByVersion)
{
    struct Row {
        const char* what;
        int version;
        ConditionFixture stored, expected;
    };
    // Copies the fixture, applies the change to the copy and returns it, so each row can be built
    // from a shared base without altering that base.
    auto with = [](ConditionFixture c, auto change) {
        change(c);
        return c;
    };
    const ConditionFixture status4 = with(ConditionFixture{}, [](ConditionFixture& c) { c.kind = CONDITION_STATUS; });
    // Each row is stored in the current layout under an older version and is expected after every
    // upgrade up to the current one. Kinds 5 and 6 move up by two before 160 (5 to 7, 6 to 8).
    // Files up to 167 take one status shift and files up to 202 take another: status 12 at 167
    // ends at 14, at 168 it ends at 13, and status 7 at 167 ends at 8. System statuses (subject
    // 2), a variable on the left and a constant on the right are left alone.
    const Row rows[] = {
        {"state kinds inserted before distance", 150, with({}, [](auto& c) { c.kind = 5; }),
         with({}, [](auto& c) { c.kind = 7; })},
        {"kind 4 stays", 150, status4, status4},
        {"kind 6 after the shift is kind 8", 159, with({}, [](auto& c) { c.kind = 6; }),
         with({}, [](auto& c) { c.kind = 8; })},
        {"on-block sense inverted at 160", 160, with({}, [](auto& c) { c.kind = 6, c.status = 2; }),
         with({}, [](auto& c) { c.kind = 6, c.status = 2, c.op = 1; })},
        {"on-block sense kept at 161", 161, with({}, [](auto& c) { c.kind = 6, c.status = 2; }),
         with({}, [](auto& c) { c.kind = 6, c.status = 2; })},
        {"other state test kept at 160", 160, with({}, [](auto& c) { c.kind = 6, c.status = 1; }),
         with({}, [](auto& c) { c.kind = 6, c.status = 1; })},
        {"status 12 at 167 moves twice", 167, with(status4, [](auto& c) { c.status = 12; }),
         with(status4, [](auto& c) { c.status = 14; })},
        {"status 10 at 167 moves twice", 167, with(status4, [](auto& c) { c.status = 10; }),
         with(status4, [](auto& c) { c.status = 12; })},
        {"system status kept", 167, with(status4, [](auto& c) { c.subject = 2, c.status = 12; }),
         with(status4, [](auto& c) { c.subject = 2, c.status = 12; })},
        {"variable on the left kept", 167, with(status4, [](auto& c) { c.leftClass = 1, c.status = 12; }),
         with(status4, [](auto& c) { c.leftClass = 1, c.status = 12; })},
        {"status 7 at 167 moves once", 167, with(status4, [](auto& c) { c.status = 7; }),
         with(status4, [](auto& c) { c.status = 8; })},
        {"status 12 at 168 moves once", 168, with(status4, [](auto& c) { c.status = 12; }),
         with(status4, [](auto& c) { c.status = 13; })},
        {"right status at 202", 202,
         with(status4, [](auto& c) { c.rightSource = 2, c.rightSubject = 1, c.rightStatus = 7; }),
         with(status4, [](auto& c) { c.rightSource = 2, c.rightSubject = 1, c.rightStatus = 8; })},
        {"right status of a constant kept", 202, with(status4, [](auto& c) { c.rightSource = 0, c.rightStatus = 7; }),
         with(status4, [](auto& c) { c.rightSource = 0, c.rightStatus = 7; })},
        {"statuses kept at 203", 203,
         with(status4, [](auto& c) { c.status = 7, c.rightSource = 2, c.rightStatus = 7; }),
         with(status4, [](auto& c) { c.status = 7, c.rightSource = 2, c.rightStatus = 7; })},
        {"state 6 at 209", 209, with({}, [](auto& c) { c.kind = 5, c.status = 6; }),
         with({}, [](auto& c) { c.kind = 5, c.status = 7; })},
        {"system state at 209 kept", 209, with({}, [](auto& c) { c.kind = 5, c.subject = 2, c.status = 6; }),
         with({}, [](auto& c) { c.kind = 5, c.subject = 2, c.status = 6; })},
        {"state 6 at 210 kept", 210, with({}, [](auto& c) { c.kind = 5, c.status = 6; }),
         with({}, [](auto& c) { c.kind = 5, c.status = 6; })},
        {"distance to the target at 656", 656, with({}, [](auto& c) { c.kind = 7, c.subject = 1; }),
         with({}, [](auto& c) { c.kind = 7, c.subject = 0; })},
        {"distance to the target at 657", 657, with({}, [](auto& c) { c.kind = 7, c.subject = 1; }),
         with({}, [](auto& c) { c.kind = 7, c.subject = 1; })},
        {"current file untouched", 708, with(status4, [](auto& c) { c.status = 12; }),
         with(status4, [](auto& c) { c.status = 12; })},
    };
    // The rows also pin where each upgrade stops. The on-block test (kind 6, status 2) gains
    // operator 1 at 160 but not at 161. State 6 becomes 7 at 209 but not at 210. A distance to
    // subject 1 becomes subject 0 at 656 but not at 657.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cConditionData c;
        // The current layout is loaded under older version numbers. Every row is at 150 or later,
        // past the 110 gate where the full layout begins, so only the upgrade steps differ between
        // rows.
        ASSERT_EQ(LoadAt(c, row.version, row.stored.Stored()), 1);
        ExpectFields(c, row.expected);
        EXPECT_EQ(SavedBody(c), row.expected.Stored());
    }
}

TEST_F(FlowRecordTest, ConditionListEndsWithExactlyTheConditionsRead)
{
    ConditionFixture a, b, c;
    a.kind = 1;
    b.kind = 2;
    c.kind = 3;
    FixtureBytes file;
    // A count of three followed by three condition bodies, each with its own kind so the order of
    // the read list can be checked.
    file.u32(3).bytes(a.Stored()).bytes(b.Stored()).bytes(c.Stored());
    ASSERT_TRUE(WriteFileBytes("list.dat", FileOf(708, file.get())));
    // Five entries, with a marker in the last one. After reading three conditions the list must
    // have shrunk to exactly three, with no entry left over from before the read.
    std::vector<cConditionData> list(5);
    list[4].m_nValue = 9;
    auto in = DataFileOpenRead("list.dat");
    ASSERT_TRUE(in);
    ASSERT_TRUE(ReadConditionList(list, *in));
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[i].m_cKind, i + 1);
}
