// The program's message boxes: over a full-screen display they go through its
// dialog mode, otherwise they are plain boxes.
#include "app/program_services.h"
#include "gfx/dialog_mode.h"

int RoutedMessageBox(const char* text, const char* caption, UINT type)
{
    if (FullScreenBoxesNeeded()) return DDMesBox(text, caption, type);
    return MessageBoxA(GetActiveWindow(), text, caption, type);
}
