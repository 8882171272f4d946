#pragma once
// The machine: everything the game asks of the computer it runs on and that a
// test must be able to stand in for (the clock, the start of threads, keys and joysticks, the sound
// and MIDI devices, message boxes, the local time, what the display driver
// says of itself and whether the display lost its memory, the program's
// close). One table of
// entries, one global: the program's wiring installs the Windows machine
// (app/windows_machine.cpp) before any window or thread exists; a test puts a
// machine of its own in, whole or one entry at a time, for its own length
// (tests/support/fake_machine.h), and nothing else changes it. Every entry is
// read by whichever thread needs the service; none of them is written while
// the threads that read it run.
//
// Before the wiring every entry is empty. The data files run without it (the
// native build, their own tests): an empty LocalTime is the C library's local
// time, an empty FileErrorBox shows nothing and an empty RequestClose closes
// nothing. The Windows entries are
// called only by the program's layers, which always run wired.
#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#include <unknwn.h>

struct IDirectSound;
struct IDirectDrawSurface7;
struct IDirect3DSurface9;

// The MIDI stream calls, each keeping the contract of the winmm function of
// the same name; in particular the device posts MM_MOM_POSITIONCB (lParam:
// the MIDIHDR, its dwOffset at the event) to the callback thread given to
// Open (CALLBACK_THREAD) once it has played an event flagged
// MEVT_F_CALLBACK, and Stop and Reset hand every queued buffer back
// (MHDR_INQUEUE cleared).
struct MIDISTREAMAPI {
    MMRESULT(WINAPI* Open)
    (LPHMIDISTRM stream, LPUINT device, DWORD streams, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
    MMRESULT(WINAPI* Property)(HMIDISTRM stream, LPBYTE data, DWORD property);
    MMRESULT(WINAPI* Out)(HMIDISTRM stream, LPMIDIHDR header, UINT size);
    MMRESULT(WINAPI* Restart)(HMIDISTRM stream);
    MMRESULT(WINAPI* Stop)(HMIDISTRM stream);
    MMRESULT(WINAPI* Pause)(HMIDISTRM stream);
    MMRESULT(WINAPI* Close)(HMIDISTRM stream);
    MMRESULT(WINAPI* Reset)(HMIDIOUT out);
    MMRESULT(WINAPI* PrepareHeader)(HMIDIOUT out, LPMIDIHDR header, UINT size);
    MMRESULT(WINAPI* UnprepareHeader)(HMIDIOUT out, LPMIDIHDR header, UINT size);
};
#endif

#include "base/local_time.h"

struct MACHINE {
    // The local time now (a save's stamp). Called by the thread that saves.
    void (*LocalTime)(LOCALTIME& time);
    // The error box of a data file that cannot be read (caption "エラー", an
    // OK button); returns when the box is closed. The text has already gone
    // to the report log.
    int (*FileErrorBox)(const char* text);
    // Asks the program to close at the next chance (base/close_request.h,
    // which every layer calls): the Windows machine posts WM_CLOSE to the
    // main window once there is one. Called by any thread.
    void (*RequestClose)();
#ifdef _WIN32
    // Ends the program at once, with exit code 0, when its shut-down finds
    // a thread that did not end in the time given: TerminateProcess on the
    // program itself, so that no destructor, exit handler or library's
    // detach runs, any of which may wait for ever on a lock (the heap's, a
    // stdio file's, a log's) that thread holds. Called by the window thread;
    // the Windows machine's does not return (a test's may: the shut-down
    // then goes on).
    void (*LeaveProcess)();
    // A new thread: _beginthreadex's contract with no security attributes
    // and the default stack size (the handle, or 0 when none was made; the
    // id in *id). The runtime always asks for it suspended
    // (CREATE_SUSPENDED), so that the thread is known before it runs; the
    // procedure runs once the caller resumes it. Called by the thread that
    // starts a worker (system/thread.h).
    uintptr_t (*StartThread)(unsigned(__stdcall* procedure)(void*), void* argument, unsigned flags, unsigned* id);
    // The millisecond clock every frame timing reads: timeGetTime's contract
    // (it wraps after 49.7 days, and the timing only ever subtracts).
    DWORD(WINAPI* Time)();
    // The keyboard: the state of one virtual key as GetAsyncKeyState gives it
    // (the high bit set while the key is down); no other bit is looked at.
    SHORT(WINAPI* ReadKey)(int virtualKey);
    // A joystick: joyGetPosEx's contract. The caller sets dwSize and dwFlags;
    // JOYERR_NOERROR with dwXpos, dwYpos and dwButtons filled when the
    // joystick answered, any other value when it cannot be read (unplugged,
    // no driver), and then nothing of the info is used.
    MMRESULT(WINAPI* ReadJoystick)(UINT joystick, JOYINFOEX* info);
    // The sound device: DirectSoundCreate's contract on the default device
    // (S_OK and the object, or an error and the game plays on in silence).
    HRESULT(WINAPI* CreateSoundDevice)(LPCGUID device, IDirectSound** out, LPUNKNOWN outer);
    // The MIDI device, every call of MIDI playback.
    MIDISTREAMAPI Midi;
    // Every message box: MessageBoxA's contract (the button chosen), also
    // over a full-screen display (the Windows machine shows it through the
    // display's dialog mode then).
    int (*ShowBox)(const char* text, const char* caption, UINT type);
    // The display driver's DDI version, which the Direct3D start-up asks
    // before it trusts the device (below 9 it refuses).
    int (*DriverVersion)();
    // The texture capability bits the device promises, given those it
    // reports: the Windows machine gives them back unchanged; a test adds
    // D3DPTEXTURECAPS_POW2 or _SQUAREONLY to exercise a device's size rules.
    DWORD (*TextureCaps)(DWORD deviceCaps);
    // Whether the display lost what was in video memory. DeviceState is the
    // Direct3D device's TestCooperativeLevel (D3D_OK, D3DERR_DEVICELOST or
    // D3DERR_DEVICENOTRESET; D3D_OK without a device); SurfaceState a
    // DirectDraw surface's IsLost (DD_OK or DDERR_SURFACELOST; DD_OK without
    // a surface). A windowed display under Wine never loses anything, so a
    // test answers a loss here; all that the recovery then does runs on the
    // real device and surfaces. Asked by the recovery's thread.
    HRESULT (*DeviceState)();
    HRESULT (*SurfaceState)(IDirectDrawSurface7* surface);
    // The system memory of the Direct3D device: a surface of that pool, of
    // the given size and D3DFORMAT, through which a render target's pixels are
    // read and written; the device's CreateOffscreenPlainSurface contract
    // (S_OK and the surface, or an error and none). A test answers an error
    // here: no machine runs out of memory on demand.
    HRESULT (*CreateSystemSurface)(UINT width, UINT height, DWORD format, IDirect3DSurface9** out);
#endif
};

extern MACHINE Machine;
