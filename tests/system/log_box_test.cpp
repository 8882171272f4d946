/*
 * Tests for error reporting and the system report. ReportLogBox writes its formatted text to the
 * report log, to the trace log while tracing is on, and to an error box that BoxCapture records as
 * "title|text". DebugBoxF and OutOfMemoryExit are checked against tracing and the main window.
 * ReportSystemInfo's line order and the CPU, disk and Windows version queries are checked as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/log.h"
#include "system/log_box.h"
#include "system/message_box.h"
#include "system/system_report.h"
#include "tests/support/box_capture.h"
#include "tests/support/message_sink.h"
#include "tests/support/test_dir.h"

TEST(ReportLogBox, PercentInArgumentsStaysLiteralInLogTraceAndBox)
{
    ScopedTestDir dir;
    BoxCapture boxes;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    TraceLogInit(1, "EC_Game.txt");
    // The argument contains "%d"; the expected output shows it is inserted once and never
    // formatted again.
    ReportLogBox("file %s", "100%d.bmp");
    TraceLogInit(0, "EC_Game.txt");
    EXPECT_EQ(ReadFileText("Report_Game.txt"), "file 100%d.bmp\r\n");
    EXPECT_EQ(ReadFileText("EC_Game.txt"), "file 100%d.bmp\r\n");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "エラー|file 100%d.bmp");
}

TEST(ReportLogBox, LongTextIsNeverCutInLogTraceOrBox)
{
    ScopedTestDir dir;
    BoxCapture boxes;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    TraceLogInit(1, "EC_Game.txt");
    // The name is 6,009 characters long (5 + 6000 + 4), and every check below needs all of it.
    const std::string name = "data\\" + std::string(6000, 'n') + ".dat";
    ReportLogBox("%s のロードに失敗！", name.c_str());
    ErrorBoxF("<%s>", name.c_str());
    TraceLogInit(0, "EC_Game.txt");
    const std::string line = name + " のロードに失敗！";
    EXPECT_EQ(ReadFileText("Report_Game.txt"), line + "\r\n");
    EXPECT_EQ(ReadFileText("EC_Game.txt"), line + "\r\n");
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "エラー|" + line);
    EXPECT_EQ(boxes.texts[1], "エラー|<" + name + ">");
}

TEST(ReportLogBox, BoxIsShownEvenWhenTheLogCannotBeWritten)
{
    ScopedTestDir dir;
    BoxCapture boxes;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    // Replacing the log with a folder of the same name makes the write fail: ReportLogBox returns
    // 0, yet the box still appears.
    DeleteFileA("Report_Game.txt");
    CreateDirectoryA("Report_Game.txt", nullptr);
    EXPECT_EQ(ReportLogBox("disk gone"), 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "エラー|disk gone");
}

TEST(MessageBoxes, DebugBoxOnlyWhileTracingAndOutOfMemoryCloses)
{
    BoxCapture boxes;
    ScopedMainWindow main;
    TraceLogInit(0, "EC_Game.txt");
    // Tracing is off, so DebugBoxF returns 0 and shows no box.
    EXPECT_EQ(DebugBoxF("x %d", 1), 0);
    EXPECT_TRUE(boxes.texts.empty());
    OutOfMemoryExit();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "エラー|メモリが不足しています！");
    // OutOfMemoryExit shows one box and posts exactly one WM_CLOSE to the main window.
    EXPECT_EQ(main.sink.CountPosted(WM_CLOSE), 1);
}

TEST(SystemReport, WritesOsCpuMemoryAndDiskLinesInOrder)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    ReportLog("App : ver %s", "708");
    ASSERT_EQ(ReportSystemInfo(), 1);
    std::string text = ReadFileText("Report_Game.txt");
    const char* heads[] = {"App : ver 708\r\n", "OS : Windows", "CPU : ",      "Mem Total : ",
                           "Mem Free : ",       "Vir Total : ", "Vir Free : ", "HD Free : "};
    // Each head must begin exactly where the previous line's CRLF ended.
    size_t at = 0;
    for (const char* head : heads) {
        size_t found = text.find(head, at);
        ASSERT_EQ(found, at) << "expected \"" << head << "\" at " << at << " in:\n" << text;
        at = text.find("\r\n", found) + 2;
    }
    // No text may follow the "HD Free" line.
    EXPECT_EQ(at, text.size());

    CPUINFO cpu;
    GetCpuInfo(&cpu);
    // The CPU vendor string is always 12 characters.
    EXPECT_EQ(std::strlen(cpu.szVendor), 12u);
    EXPECT_GT(cpu.dClockHz, 1e8);
    // The free-disk figure must be positive and fit in a signed 32-bit int.
    EXPECT_LE(GetDiskFreeBytes(nullptr), 2147483647);
    EXPECT_GT(GetDiskFreeBytes(nullptr), 0);
}

TEST(SystemReport, WindowsVersionNumbersAgreeWithTheName)
{
    std::string text;
    int major = 0, minor = 0;
    GetWindowsVersion(&text, &major, &minor);
    EXPECT_EQ(text.rfind("Windows", 0), 0u) << text;
    EXPECT_TRUE(IsWindowsVersionAtLeast(major, minor));
    // The next major version must not count as reached.
    EXPECT_FALSE(IsWindowsVersionAtLeast(major + 1, 0));
}
