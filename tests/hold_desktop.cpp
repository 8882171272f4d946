// Keeps the Wine desktop up while the tests run, until the Wine server ends
// it. Wine starts the desktop's own process for the first program that
// reaches the desktop and ends it a moment after the last such program has
// ended: without a program that stays, each test program, run one at a time,
// started and ended a desktop process of its own (as much work again as a
// small test). This one reaches the desktop and waits.
#include <windows.h>

int main()
{
    if (!GetDesktopWindow()) {
        return 1;
    }
    Sleep(INFINITE);
    return 0;
}
