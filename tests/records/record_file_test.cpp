// Opening, closing and replacing data files: a save never destroys the
// previous good file, and a failure is never reported as success.
#include "tests/records/record_test_support.h"

#include <filesystem>
#include <map>

namespace {

// A record whose save fails half-way, as a full disk would make it.
class cFailingSave : public cIntTextData {
public:
    void Save(cDataWriter& out) override
    {
        cIntTextData::Save(out);
        out.Fail("test: the disk is full");
    }
};

const std::vector<unsigned char> kOldFile = HexBytes("C4020000 01000000 01000000 01000000 04000000 6F6C6400");

// The files of the test folder but the report log: what a save left behind.
std::map<std::string, std::vector<unsigned char>> SavedFiles()
{
    auto files = FolderBytes(".");
    files.erase("Report_Game.txt");
    return files;
}

}  // namespace

TEST_F(RecordTest, AFailedSaveKeepsThePreviousFile)
{
    ASSERT_TRUE(WriteFileBytes("a.dat", kOldFile));
    cFailingSave r;
    r.m_nValue = 2;
    EXPECT_EQ(r.SaveFile("a.dat"), 0);
    EXPECT_EQ(SavedFiles(), (std::map<std::string, std::vector<unsigned char>>{{"a.dat", kOldFile}}));
    EXPECT_NE(ReadFileText("Report_Game.txt").find("disk is full"), std::string::npos);

    // A folder in the way of the temporary file (named as the writer names
    // it), a folder in the place of the file itself, a folder that does not
    // exist: each save fails, and what was there stays.
    cIntTextData good;
    ASSERT_TRUE(WriteFileBytes("b.dat", kOldFile));
    ASSERT_TRUE(std::filesystem::create_directory("b_dat.tmp"));
    EXPECT_EQ(good.SaveFile("b.dat"), 0);
    EXPECT_EQ(ReadFileBytes("b.dat"), kOldFile);

    ASSERT_TRUE(std::filesystem::create_directory("d.dat"));
    EXPECT_EQ(good.SaveFile("d.dat"), 0);
    EXPECT_TRUE(std::filesystem::is_directory("d.dat"));
    EXPECT_EQ(SavedFiles().size(), 2u);  // a.dat, b.dat

    EXPECT_EQ(good.SaveFile("missing/c.dat"), 0);
    EXPECT_FALSE(FileExists("missing/c.dat"));
}

// The temporary file of a save stands beside its target with every dot of
// the target's name made an underscore, however its Shift-JIS pairs end
// ("ソ" and "表" end in the code of "\").
TEST_F(RecordTest, TheTemporaryFileTakesTheWholeNameEvenAfterAPairEndingInABackslash)
{
    const struct {
        const char* target;
        const char* temporary;
    } rows[] = {
        {"x.表", "x_表.tmp"},
        {"ソ.a.表", "ソ_a_表.tmp"},
        {"表.dat", "表_dat.tmp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.target);
        auto out = DataFileOpenWrite(row.target, RecordContext.nDataVersion);
        ASSERT_TRUE(out);
        cIntTextData r;
        r.Save(*out);
        EXPECT_TRUE(FileExists(row.temporary));
        ASSERT_EQ(DataFileClose(out), 1);
        EXPECT_FALSE(FileExists(row.temporary));
        EXPECT_TRUE(FileExists(row.target));
    }
    EXPECT_EQ(SavedFiles().size(), 3u);
}

TEST_F(RecordTest, ASaveReplacesTheFileWhole)
{
    ASSERT_TRUE(WriteFileBytes("a.dat", std::vector<unsigned char>(1000, 0xAA)));
    cIntTextData r;
    r.m_nValue = 3;
    ASSERT_EQ(r.SaveFile("a.dat"), 1);
    EXPECT_EQ(BodyOf("a.dat"), HexBytes("01000000 03000000 01000000 01000000"));
    EXPECT_EQ(SavedFiles().size(), 1u);
}

// A file the player made read-only is kept as it is, whatever the rename
// would allow (Wine's replaces it): the save fails, is reported as such, and
// leaves no temporary file.
TEST_F(RecordTest, AReadOnlyFileIsNeverReplaced)
{
    ASSERT_TRUE(WriteFileBytes("a.dat", kOldFile));
    ASSERT_TRUE(MakeReadOnly("a.dat"));
    cIntTextData r;
    r.m_nValue = 3;
    EXPECT_EQ(r.SaveFile("a.dat"), 0);
    EXPECT_EQ(SavedFiles(), (std::map<std::string, std::vector<unsigned char>>{{"a.dat", kOldFile}}));
    EXPECT_NE(ReadFileText("Report_Game.txt").find("err data file \"a.dat\" not saved: the file is read-only"),
              std::string::npos)
        << ReadFileText("Report_Game.txt");
}

TEST_F(RecordTest, OpeningFilesThatAreNotThere)
{
    cIntTextData r;
    r.m_nValue = 4;
    EXPECT_EQ(r.LoadFile("absent.dat"), 0);
    EXPECT_EQ(r.m_nValue, 4);
    std::unique_ptr<cDataReader> none;
    EXPECT_EQ(DataFileClose(none), 0);

    // An empty path stands for the file "err".
    EXPECT_EQ(r.LoadFile(""), 0);
    ASSERT_TRUE(WriteFileBytes("err", HexBytes("C4020000 01000000 08000000 00000000")));
    EXPECT_EQ(r.LoadFile(""), 1);
    EXPECT_EQ(r.m_nValue, 8);
    // Neither an absent file nor one found is damage.
    EXPECT_EQ(DamageReports(), 0);
}

TEST_F(RecordTest, OwnersWriteSeveralRecordsIntoOneFile)
{
    auto out = DataFileOpenWrite("two.dat", RecordContext.nDataVersion);
    ASSERT_TRUE(out);
    cIntTextData a, b;
    a.m_nValue = 1;
    b.m_sText = "b";
    a.Save(*out);
    out->WriteU32(0x12345678);
    b.Save(*out);
    ASSERT_EQ(DataFileClose(out), 1);
    EXPECT_FALSE(out);
    EXPECT_EQ(BodyOf("two.dat"), HexBytes("01000000 01000000 01000000 01000000 78563412 "
                                          "01000000 00000000 01000000 02000000 6200"));

    auto in = DataFileOpenRead("two.dat");
    ASSERT_TRUE(in);
    cIntTextData c, d;
    uint32_t middle = 0;
    EXPECT_TRUE(c.Load(*in));
    EXPECT_TRUE(in->ReadU32(middle));
    EXPECT_TRUE(d.Load(*in));
    EXPECT_EQ(in->Remaining(), 0u);
    EXPECT_EQ(middle, 0x12345678u);
    EXPECT_EQ(d.m_sText, "b");
    EXPECT_EQ(DataFileClose(in), 1);
}

TEST_F(RecordTest, AVersionBelowOneIsRefusedANewerOneIsReadAsOurs)
{
    const auto file = [](const char* head, const char* body) {
        std::vector<unsigned char> bytes = HexBytes(head);
        const std::vector<unsigned char> rest = HexBytes(body);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    // The record: one int, one string.
    const char* ours = "01000000 03000000 01000000 01000000";
    struct Case {
        const char* head;
        const char* body;
        const char* reported;   // null: the file is read
        const char* text = "";  // the string then: a file without it keeps it
    };
    const Case cases[] = {
        {"FFFFFFFF", ours, "data version -1 "},  // no writer's version: damage
        {"00000000", ours, "data version 0 "},
        {"00000080", ours, "data version -2147483648 "},
        {"C4020000", ours, nullptr},
        // A newer editor's file in our layout, or holding less.
        {"C5020000", ours, nullptr},
        {"FFFFFF7F", ours, nullptr},
        {"C5020000", "01000000 03000000 00000000", nullptr, "kept"},
        // A newer record holding more than we know cannot be read: what its
        // further field is made of, no record says.
        {"C5020000", "02000000 03000000 04000000 01000000 01000000", "2 fields stored, 1 known for version 709"},
        {"C5020000", "01000000 03000000 02000000 01000000 01000000", "2 strings stored, 1 known for version 709"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " " + c.body);
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        ASSERT_TRUE(WriteFileBytes("v.dat", file(c.head, c.body)));
        cIntTextData r;
        r.m_nValue = 9;
        r.m_sText = "kept";
        if (!c.reported) {
            EXPECT_EQ(r.LoadFile("v.dat"), 1);
            EXPECT_EQ(r.m_nValue, 3);
            EXPECT_EQ(r.m_sText, c.text);
            EXPECT_EQ(ReadFileText("Report_Game.txt"), "");
            continue;
        }
        EXPECT_EQ(r.LoadFile("v.dat"), 0);
        EXPECT_NE(ReadFileText("Report_Game.txt").find(c.reported), std::string::npos)
            << ReadFileText("Report_Game.txt");
    }
}
