#pragma once
// Asks the program to close (the machine's close request: on Windows a
// WM_CLOSE posted to the main window), so that it shuts down in order at the
// next chance. Safe from any thread; does nothing before the main window
// exists, nor where nothing is wired to close (the native build).
void PostCloseToMainWindow();
