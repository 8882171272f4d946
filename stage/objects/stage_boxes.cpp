#include "stage/objects/stage_boxes.h"

#include <cstdarg>
#include <string>

#include "stage/objects/stage_host.h"

void StageErrorBox(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    StageHost().DataErrorBox(text.c_str(), 0);
}

void StageDebugBox(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    StageHost().DataErrorBox(text.c_str(), 1);
}
