/*
 * Keeps performance-counter readings in one file-local record, only when the environment names an
 * output file, and writes them out once. Init must run first, since it fills the path that every
 * later call checks.
 */
#include "app/startup_marks.h"

#include <windows.h>

#include <cstdio>

namespace {

struct STARTUPMARK {
    // Only the pointer is kept, so the name must stay valid until the notes are written.
    const char* step;
    LONGLONG count;
};

constexpr int MAX_MARKS = 32;
// Written by the start thread only, before the game thread starts.
struct {
    char szPath[MAX_PATH];  // empty: nothing noted
    STARTUPMARK Marks[MAX_MARKS];
    int nCount = 0;
} Noted;

}  // namespace

void StartupMarksInit()
{
    const DWORD length = GetEnvironmentVariableA("GAME_STARTUP_MARKS", Noted.szPath, sizeof Noted.szPath);
    // A length of 0 means the variable is unset, and one at least the buffer's size means the path
    // did not fit; either turns marking off.
    if (length == 0 || length >= sizeof Noted.szPath) Noted.szPath[0] = 0;
    StartupMark("process");
}

void StartupMark(const char* step)
{
    // Once 32 marks are taken, later steps are dropped.
    if (!Noted.szPath[0] || Noted.nCount == MAX_MARKS) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    Noted.Marks[Noted.nCount++] = {step, now.QuadPart};
}

void StartupMarksWrite()
{
    if (!Noted.szPath[0]) return;
    StartupMark("first_frame");
    if (FILE* file = std::fopen(Noted.szPath, "w")) {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        std::fprintf(file, "frequency %lld\n", frequency.QuadPart);
        for (int i = 0; i < Noted.nCount; ++i)
            std::fprintf(file, "%s %lld\n", Noted.Marks[i].step, Noted.Marks[i].count);
        std::fclose(file);
    }
    // Emptying the path ends all marking, even when the file could not be opened.
    Noted.szPath[0] = 0;
}
