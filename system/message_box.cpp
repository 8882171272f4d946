/*
 * Routes every box through the machine's ShowBox hook when one is set, else MessageBoxA over the
 * active window; the formatted and debug variants format first and end in ErrorBox.
 */
#include "system/message_box.h"

#include "base/close_request.h"
#include "base/log.h"
#include "base/machine.h"

int MesBox(const char* text, const char* caption, UINT type)
{
    if (Machine.ShowBox) return Machine.ShowBox(text, caption, type);
    return MessageBoxA(GetActiveWindow(), text, caption, type);
}

int ErrorBox(const char* text) { return MesBox(text, "エラー", MB_OK); }

int ErrorBoxF(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return ErrorBox(text.c_str());
}

int DebugBoxF(const char* format, ...)
{
    // Returns 0 without formatting while tracing is off.
    if (!IsTraceLogEnabled()) return 0;
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return ErrorBox(text.c_str());
}

void OutOfMemoryExit()
{
    ErrorBox("メモリが不足しています！");
    PostCloseToMainWindow();
}
