/*
 * Fills the Windows-style LOCALTIME from the C library's local time, using each platform's
 * reentrant conversion; tm counts years from 1900 and months from 0, and milliseconds stay 0
 * because time() gives whole seconds.
 */
#include "base/local_time.h"

#include <ctime>

void LibraryLocalTime(LOCALTIME& t)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    t.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    t.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    t.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    t.wDay = static_cast<uint16_t>(local.tm_mday);
    t.wHour = static_cast<uint16_t>(local.tm_hour);
    t.wMinute = static_cast<uint16_t>(local.tm_min);
    t.wSecond = static_cast<uint16_t>(local.tm_sec);
    t.wMilliseconds = 0;
}
