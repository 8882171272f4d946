// The stage file outside the record: the end-marker check before a read, the
// stage body a replay writes from two stages, the settings play starts from.
#include "files/stage_file.h"

#include "files/game_data.h"
#include "records/record_context.h"
#include "tests/records/stage_fixtures.h"

namespace {

// Fixture for the stage-file tests: DefinitionTest's setup, then a music count large enough for
// the fixture stages, set on the shared record context through m_State.
class StageFileTest : public DefinitionTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the music count below is set on top of the state it
        // prepares rather than before it.
        DefinitionTest::SetUp();
        m_State.Set(RecordContext.nBgms, 25);  // the fixtures' tune stays
    }
};

}  // namespace

// Files of version 174 or later pass only when their last four bytes equal the marker. Older
// versions pass whatever they end with. Each failure must add exactly one damage report.
TEST_F(StageFileTest, OnlyFilesOfVersion174OnAreCheckedForTheirEndMarker)
{
    struct Case {
        const char* what;
        Bytes file;
        bool passes;
    };
    // Builds a file from a u32 version head followed by the given hex bytes, so the cases differ
    // only in version and ending.
    auto file = [](uint32_t version, const char* rest) { return FixtureBytes().u32(version).hex(rest).get(); };
    const Case cases[] = {
        {"708 with the marker", file(708, "AABBCCDD 15CD5B07"), true},
        {"708 ending in another value", file(708, "AABBCCDD 16CD5B07"), false},
        {"708, the marker elsewhere", file(708, "15CD5B07 AABBCCDD"), false},
        {"174 with the marker", file(174, "15CD5B07"), true},
        {"174 without", file(174, "00000000 00000000"), false},
        {"174 shorter than a marker", file(174, "15CD5B"), false},
        {"174, nothing after the head", file(174, ""), false},
        {"173 ending in another value", file(173, "AABBCCDD 00000000"), true},
        {"172 without a marker", file(172, "AABBCCDD"), true},
        // Too short for a data file: left to the read, which reports it.
        {"3 bytes", HexBytes("C40200"), true},
    };
    // Every case reuses the same file name, so the check always reads the bytes just written.
    // Reports are counted before the check and compared only for failing cases.
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes("stage.stg4_000", c.file));
        int reports = DamageReports();
        EXPECT_EQ(CheckStageFileEnd("stage.stg4_000"), c.passes) << c.what;
        if (!c.passes) {
            EXPECT_EQ(DamageReports(), reports + 1) << c.what;
        }
    }
    // A file that does not exist passes, as the three-byte one does.
    EXPECT_TRUE(CheckStageFileEnd("missing.stg4_000"));
    // Only the message text is checked here, somewhere in the report log written by the failing
    // cases above.
    EXPECT_NE(ReadFileText("Report_Game.txt").find("does not end with its end marker"), std::string::npos);
}

// SaveStageFromParts writes the played stage's body with the rank list taken from the second
// stage. The expected body is the full fixture with only its ranks replaced, even though the start
// stage holds no objects.
TEST_F(StageFileTest, AReplayKeepsTheStartSettingsWithThePaletteAndObjectsOfThePlay)
{
    // The stage as played: every list filled. The settings it started from:
    // other ranks and no objects at all.
    StageFixture played = StageFixture::Full();
    ASSERT_TRUE(WriteFileBytes("played.stg4", StageFileOf(played.Stored())));
    cStageData stage;
    ASSERT_EQ(stage.LoadFile("played.stg4"), 1);
    StageFixture start;
    start.ranks = {0, 0, 0, 1, 1};
    ASSERT_TRUE(WriteFileBytes("start.stg4", StageFileOf(start.Stored())));
    cStageData source;
    ASSERT_EQ(source.LoadFile("start.stg4"), 1);

    // The output is opened with the context's data version and must close with 1 before BodyOf
    // reads it back.
    auto out = DataFileOpenWrite("replay.dat", RecordContext.nDataVersion);
    ASSERT_TRUE(out);
    SaveStageFromParts(*out, stage, source);
    ASSERT_EQ(DataFileClose(out), 1);

    StageFixture expected = StageFixture::Full();
    expected.ranks = start.ranks;
    EXPECT_EQ(BodyOf("replay.dat"), expected.Stored());
    // Writing the combination leaves the played stage's own ranks as they were.
    EXPECT_EQ(stage.m_RankList, std::vector<int32_t>({1, 0, 1, 0, 1}));
}

// The shared play settings start with empty palette and object lists, five ranks of 1 and a frame
// rate of 60. CopyPlaySettings copies a loaded stage's settings without its palette or objects.
TEST_F(StageFileTest, PlaySettingsCarryNoPaletteNorObjects)
{
    for (auto* list : {&GameData.PlayStageData.m_Blocks, &GameData.PlayStageData.m_PlacedBlocks})
        EXPECT_TRUE(list->empty());
    EXPECT_TRUE(GameData.PlayStageData.m_Charas.empty());
    EXPECT_TRUE(GameData.PlayStageData.m_Items.empty());
    EXPECT_EQ(GameData.PlayStageData.m_RankList, std::vector<int32_t>(5, 1));
    EXPECT_EQ(GameData.PlayStageData.m_nFrameRate, 60);

    ASSERT_TRUE(WriteFileBytes("full.stg4", StageFileOf(StageFixture::Full().Stored())));
    cStageData stage;
    ASSERT_EQ(stage.LoadFile("full.stg4"), 1);
    // Changed after the load, so the expected 7 shows that the copy takes the edge from the object
    // as it is now, not from the file.
    stage.m_ScreenEdges[cStageData::EDGE_ITEM].m_nTop = 7;
    cStageData out;
    // The destination is the first argument; the loaded stage is the source.
    CopyPlaySettings(out, stage);
    EXPECT_EQ(out.m_nWidth, 100);
    EXPECT_EQ(out.m_nHitCheckLevel, 15);
    EXPECT_EQ(out.m_nSubSteps, 5);
    EXPECT_EQ(out.m_nSubSteps6, 30);
    EXPECT_EQ(out.m_sText, "st");
    EXPECT_EQ(out.m_RankList, std::vector<int32_t>({1, 0, 1, 0, 1}));
    EXPECT_EQ(out.m_ScreenEdges[cStageData::EDGE_ITEM].m_nTop, 7);
    ASSERT_EQ(out.m_Backgrounds.size(), 1u);
    EXPECT_EQ(out.m_Backgrounds[0].m_sImage, "sky.bmp");
    ASSERT_EQ(out.m_Texts.size(), 2u);
    // An empty text is copied as an empty entry, keeping the list at two.
    EXPECT_EQ(out.m_Texts[1].m_sText, "");
    EXPECT_TRUE(out.m_Blocks.empty() && out.m_Charas.empty() && out.m_Items.empty());
    EXPECT_TRUE(out.m_PlacedBlocks.empty() && out.m_PlacedCharas.empty() && out.m_PlacedItems.empty());
    // The stage it came from keeps its palette and objects.
    EXPECT_EQ(stage.m_PlacedCharas.size(), 2u);
    EXPECT_EQ(stage.m_Blocks.size(), 2u);
}
