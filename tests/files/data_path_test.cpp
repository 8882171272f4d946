// The path tables, and making the data folder from the default data set with
// a platform that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/data_path.h"
#include "files/default_data.h"

namespace {

// Stands in for the folder platform: it answers folder checks from its flags, answers the question
// with answerYes, and records each question, copy, delete and made folder in calls, in order.
class FakeFolders : public cFolderPlatform {
public:
    bool hasData = false;
    bool hasDefault = false;
    bool answerYes = false;
    int copyResult = 0;
    std::vector<std::string> calls;

    bool IsFolder(const std::string& path) override
    {
        // Only the exact paths "data\\" and "default\\", trailing backslash included, count as
        // folders.
        return (path == "data\\" && hasData) || (path == "default\\" && hasDefault);
    }
    bool AskYesNo(const char* text, const char* caption) override
    {
        calls.push_back(std::string("ask ") + caption + ": " + text);
        return answerYes;
    }
    // Prefixes every path with "C:\\game\\", so the copy and delete entries below show absolute
    // paths.
    std::string ToAbsolute(const std::string& path) override { return "C:\\game\\" + path; }
    int CopyFolder(const std::string& from, const std::string& to) override
    {
        calls.push_back("copy " + from + " -> " + to);
        // A copy result of 0 counts as success and makes the data folder exist from then on.
        if (copyResult == 0) hasData = true;
        return copyResult;
    }
    void DeleteFolder(const std::string& path) override { calls.push_back("delete " + path); }
    // Made folders are recorded as bare paths, with no prefix, so they compare to plain names such
    // as "user_data".
    void MakeFolder(const std::string& path) override { calls.push_back(path); }
};

// The exact entry AskYesNo records for the default-data question: caption, then text, ending in a
// newline.
const std::string kQuestion =
    "ask デフォルトデータ作成の確認: データが存在しません！デフォルトデータを作成しますか？\n";

}  // namespace

TEST(DataPathTest, RowsKeepTheirPlaces)
{
    struct Row {
        int index;
        const char* path;
    };
    const Row rows[] = {
        {0, "data\\"},
        {1, "default\\"},
        {4, "e_data\\EditConfig.dat"},
        {11, "data\\stg4\\Default.stg4_***"},
        {19, "data\\database\\Bmp_CharaExc.dat"},
        {34, "default\\database\\Bgm.dat"},
        {35, "data\\System.dat"},
        {37, "data\\stg4\\c"},
        {41, "user_data\\story\\Story"},
        {43, "user_data\\Option.dat"},
        {44, "user_data\\"},
        {47, "user_data\\Window.dat"},
    };
    for (const Row& row : rows) EXPECT_STREQ(DataPath[row.index], row.path) << row.index;
    // Besides the spot checks, the table must hold exactly 48 paths.
    EXPECT_EQ(sizeof DataPath / sizeof DataPath[0], 48u);
    EXPECT_STREQ(DataExt[1], "stg4");
    EXPECT_STREQ(DataExt[3], "rkg");
    EXPECT_STREQ(ColorName[9], "4色");
    EXPECT_STREQ(ColorName[10], "");
}

TEST(DataPathTest, WorkingFoldersAreCreatedInOrder)
{
    FakeFolders folders;
    CreateWorkFolders(folders);
    // Exactly 22 folders are made; the spot checks fix their order, user folders first.
    ASSERT_EQ(folders.calls.size(), 22u);
    EXPECT_EQ(folders.calls[0], "user_data");
    EXPECT_EQ(folders.calls[4], "user_data\\rpl4");
    EXPECT_EQ(folders.calls[5], "data");
    EXPECT_EQ(folders.calls[10], "data\\plt4");
    EXPECT_EQ(folders.calls[19], "bmp\\hbt");
    EXPECT_EQ(folders.calls[21], "bgm");
}

TEST(DataPathTest, DefaultDataIsCopiedOnlyWhenAskedAndWhole)
{
    struct Row {
        const char* what;
        bool hasData, hasDefault, yes;
        int copyResult;
        int result;
        std::vector<std::string> calls;
    };
    const std::string copy = "copy C:\\game\\default -> C:\\game\\data\\";
    // Data already present returns 1 with no calls; a missing default returns 0 without asking; a
    // no answer returns 0 after the question; a nonzero copy result (0x75) deletes the data folder
    // and returns 0.
    const Row rows[] = {
        {"data present, no default", true, false, false, 0, 1, {}},
        {"data present", true, true, true, 0, 1, {}},
        {"neither", false, false, true, 0, 0, {}},
        {"answered no", false, true, false, 0, 0, {kQuestion}},
        {"copied", false, true, true, 0, 1, {kQuestion, copy}},
        {"copy failed", false, true, true, 0x75, 0, {kQuestion, copy, "delete C:\\game\\data\\"}},
    };
    for (const Row& row : rows) {
        // A fresh fake for each row, so no calls or flags carry over between rows.
        FakeFolders folders;
        folders.hasData = row.hasData;
        folders.hasDefault = row.hasDefault;
        folders.answerYes = row.yes;
        folders.copyResult = row.copyResult;
        EXPECT_EQ(CreateDefaultData(folders), row.result) << row.what;
        EXPECT_EQ(folders.calls, row.calls) << row.what;
    }
}
