/*
 * Formats the message once, logs that text, and shows the same text in the machine's box when one
 * is set.
 */
#include "files/file_error_box.h"

#include <cstdarg>
#include <string>

#include "base/log.h"
#include "base/machine.h"

void FileErrorBox(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    ReportLogText(text.c_str());
    if (Machine.FileErrorBox) Machine.FileErrorBox(text.c_str());
}
