// Answers the first question box a program shows on the desktop with its Yes
// button, as a player does: waits up to a minute for a visible dialog with a
// Yes button, clicks it, and ends with 0; 1 when none came. Used by the run
// script's test, whose game asks at its first start whether to make its data
// folder.
#include <windows.h>

namespace {

HWND Question = nullptr;

BOOL CALLBACK FindQuestion(HWND window, LPARAM)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(window) || !GetDlgItem(window, IDYES)) return TRUE;
    Question = window;
    return FALSE;
}

}  // namespace

int main()
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(50)) {
        Question = nullptr;
        EnumWindows(FindQuestion, 0);
        if (!Question) continue;
        PostMessageA(Question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(Question, IDYES)));
        return 0;
    }
    return 1;
}
