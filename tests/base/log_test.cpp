/*
 * Tests the report log and the trace log, each in a fresh current folder from ScopedTestDir.
 * CreateReportLog must come before any report line: it empties the file and starts a new run. The
 * once-only lines are tracked per run. TraceLogInit switches tracing on or off. Each test that
 * switches tracing on switches it off again at its end.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>
#include <thread>

#include "base/log.h"
#include "tests/support/test_dir.h"

TEST(ReportLog, LinesAreCrLfShiftJisAndTheFileIsRewrittenAtEachStart)
{
    ScopedTestDir dir;
    // The old run's line must be gone once the log is created.
    WriteFileText("Report_Game.txt", "left from the last run\r\n");
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    EXPECT_EQ(ReportLog("App : ver %s", "708"), 1);
    // The "a%d.dat" argument is text, not format, so its percent sign reaches the file unchanged.
    EXPECT_EQ(ReportLog("%s のロードに失敗！", "a%d.dat"), 1);
    // "のロードに失敗！" in code page 932.
    EXPECT_EQ(ReadFileText("Report_Game.txt"),
              "App : ver 708\r\n"
              "a%d.dat \x82\xCC\x83\x8D\x81\x5B\x83\x68\x82\xC9\x8E\xB8\x94\x73\x81\x49\r\n");
}

// A report log stays the file it was made as when the current folder moves
// on (a file dialog moves it), and a new report starts a new run: a line
// reported once goes into it again.
TEST(ReportLog, StaysItsFileAndANewLogStartsTheLinesReportedOnceAnew)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    EXPECT_EQ(ReportLogOnce("unknown kind %d", 7), 1);
    // The same formatted line a second time writes nothing and returns 0.
    EXPECT_EQ(ReportLogOnce("unknown kind %d", 7), 0);
    {
        ScopedTestDir elsewhere;
        EXPECT_EQ(ReportLog("after the move"), 1);
        // The log goes on writing to the file made in the first folder, and nothing appears in the
        // new current folder.
        EXPECT_FALSE(FileExists("Report_Game.txt"));
    }
    EXPECT_EQ(ReadFileText("Report_Game.txt"), "unknown kind 7\r\nafter the move\r\n");
    // A new log empties the file and forgets the lines reported once, so the repeated line is
    // written again and is the only one.
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    EXPECT_EQ(ReportLogOnce("unknown kind %d", 7), 1);
    EXPECT_EQ(ReadFileText("Report_Game.txt"), "unknown kind 7\r\n");
}

TEST(ReportLog, UnopenableLogReportsFailure)
{
    ScopedTestDir dir;
    // A path whose folder does not exist gives 0.
    EXPECT_EQ(CreateReportLog("no_such_folder\\Report_Game.txt"), 0);
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    DeleteFileA("Report_Game.txt");
    // With a folder in the file's place, the next line cannot reach the file and ReportLog returns
    // 0.
    CreateDirectoryA("Report_Game.txt", nullptr);  // the path now names a folder
    EXPECT_EQ(ReportLog("lost"), 0);
}

TEST(ReportLog, LinesFromTwoThreadsAndABlockAllArriveWhole)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    TraceLogInit(1, "EC_Game.txt");
    TraceLog("first");
    const int lines = 200;
    auto writer = [](char name) {
        for (int i = 0; i < lines; ++i) ReportLogAndTrace("%c%03d", name, i);
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    {
        // The block holds the report log, so neither writer's line comes between its two lines.
        cReportLogBlock block;
        ASSERT_NE(block.File(), nullptr);
        std::fputs("block 1\n", block.File());
        std::fputs("block 2\n", block.File());
    }
    a.join();
    b.join();
    TraceLogInit(0, "EC_Game.txt");
    for (const char* path : {"Report_Game.txt", "EC_Game.txt"}) {
        SCOPED_TRACE(path);
        std::istringstream text(ReadFileText(path));
        int next[2] = {0, 0};
        std::string line, previous;
        int count = 0;
        while (std::getline(text, line)) {
            // getline strips only the LF, so every line, the block's "\n" lines included, must
            // keep its CR.
            ASSERT_FALSE(line.empty()) << "after " << previous;
            ASSERT_EQ(line.back(), '\r') << line;
            line.pop_back();
            ++count;
            if (line == "first" || line == "block 1") {
            } else if (line == "block 2") {
                EXPECT_EQ(previous, "block 1");
            } else {
                // Each writer's lines in its own order, none torn or lost.
                ASSERT_EQ(line.size(), 4u) << line;
                int who = line[0] - 'a';
                ASSERT_TRUE(who == 0 || who == 1) << line;
                EXPECT_EQ(std::stoi(line.substr(1)), next[who]++) << line;
            }
            previous = line;
        }
        EXPECT_EQ(next[0], lines);
        EXPECT_EQ(next[1], lines);
        // The report gets 400 writer lines plus the block's 2, for 402. The trace gets 400 plus
        // "first", for 401.
        EXPECT_EQ(count, std::string(path) == "EC_Game.txt" ? 2 * lines + 1 : 2 * lines + 2);
    }
}

TEST(TraceLog, DisabledTracingWritesNothing)
{
    ScopedTestDir dir;
    TraceLogInit(0, "EC_Game.txt");
    EXPECT_EQ(TraceLog("a"), 0);
    EXPECT_EQ(TraceLogF("%d", 1), 0);
    EXPECT_FALSE(FileExists("EC_Game.txt"));
}

TEST(TraceLog, FirstLineOfARunEmptiesTheFileLaterLinesAppend)
{
    ScopedTestDir dir;
    WriteFileText("EC_Game.txt", "old run\r\n");
    TraceLogInit(1, "EC_Game.txt");
    EXPECT_EQ(TraceLog("one"), 1);
    // The "%s" argument is written as it stands.
    EXPECT_EQ(TraceLogF("two %s", "%s"), 1);
    EXPECT_EQ(ReadFileText("EC_Game.txt"), "one\r\ntwo %s\r\n");
    TraceLogInit(0, "EC_Game.txt");
}
