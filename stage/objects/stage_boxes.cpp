/*
 * Formats printf-style messages about a game's data into a string and passes it to the world's
 * host as an error box; flag 1 makes it a debug box.
 */
#include "stage/objects/stage_boxes.h"

#include <cstdarg>
#include <string>

#include "base/log.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"

void StageErrorBox(const cStageWorld& world, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    // The arguments are fully read into text here, so the list ends before the host is called.
    va_end(args);
    world.Host().DataErrorBox(text.c_str(), 0);
}

void StageDebugBox(const cStageWorld& world, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    world.Host().DataErrorBox(text.c_str(), 1);
}

void ReportKindOutsideTable(const char* table, int kind)
{
    ReportLogOnce("%s has no kind %d: nothing done for it", table, kind);
}
