#pragma once
// A moment of the local clock: year, month, day of the week, day, hour,
// minute, second, milliseconds (the fields of Windows' SYSTEMTIME, which the
// save files store as they stand).
#include <cstdint>

struct LOCALTIME {
    uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
    uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

// The local time now by the C library's clock (milliseconds 0): what every
// build's machine gives (base/machine.h), and what an empty entry stands for.
void LibraryLocalTime(LOCALTIME& time);
