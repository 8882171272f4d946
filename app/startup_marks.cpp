#include "app/startup_marks.h"

#include <windows.h>

#include <cstdio>

namespace {

struct STARTUPMARK {
    const char* step;
    LONGLONG count;
};

constexpr int MAX_MARKS = 32;
char MarksPath[MAX_PATH];  // empty: nothing noted
STARTUPMARK Marks[MAX_MARKS];
int MarkCount = 0;

} // namespace

void StartupMarksInit()
{
    const DWORD length = GetEnvironmentVariableA("GAME_STARTUP_MARKS", MarksPath, sizeof MarksPath);
    if (length == 0 || length >= sizeof MarksPath) MarksPath[0] = 0;
    StartupMark("process");
}

void StartupMark(const char* step)
{
    if (!MarksPath[0] || MarkCount == MAX_MARKS) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    Marks[MarkCount++] = {step, now.QuadPart};
}

void StartupMarksWrite()
{
    if (!MarksPath[0]) return;
    StartupMark("first_frame");
    if (FILE* file = std::fopen(MarksPath, "w")) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        std::fprintf(file, "frequency %lld\n", frequency.QuadPart);
        for (int i = 0; i < MarkCount; ++i) std::fprintf(file, "%s %lld\n", Marks[i].step, Marks[i].count);
        std::fclose(file);
    }
    MarksPath[0] = 0;
}
