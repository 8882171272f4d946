#pragma once
// Work the display's set-up would otherwise wait for, done ahead on a thread
// of its own while start-up goes on (the system report's clock measurement
// holds the start thread for a second): the DirectX diagnostics read and kept
// (ReadDxDiag), and Direct3D's object made (it loads the graphics driver and
// asks the adapter for its capabilities). None of it shows: it makes no
// window and writes no log line; what it keeps is what the set-up would have
// made, made earlier.

struct IDirect3D9;

// Starts the work; a second start does nothing.
void StartPreparingDisplay();
// Waits for the work to end and hands over the Direct3D object it made: the
// caller owns the reference. Null when nothing was prepared, or already taken.
IDirect3D9* TakePreparedDirect3D();
// Waits for the work to end and releases what nobody took; nothing when it
// was never started. Called before the process ends, so that no thread is
// left inside a library as it unloads.
void FinishPreparingDisplay();
