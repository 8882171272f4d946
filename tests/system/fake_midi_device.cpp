/*
 * Replaces the machine table's MIDI stream entry points with recording fakes for as long as a
 * FakeMidiDevice lives, and the device publishes itself through the single static lpCurrent so the
 * free functions can reach it; only one device can be live at a time. Out copies each queued
 * buffer's events through ReadStreamBuffer and keeps its header in m_Held until a test finishes it
 * with PlayBufferToEnd or PlayNewestToEnd, or until Stop or Reset hands every held header back.
 * Finishing a buffer posts MM_MOM_POSITIONCB to the thread id that Open received. The lists are
 * guarded by m_Lock because the program's threads and the test thread both reach them.
 * WaitUntilServed hooks that thread's message retrieval to learn when everything posted before has
 * been taken.
 */
#include "tests/system/fake_midi_device.h"

#include <algorithm>
#include <cstring>

#include "tests/support/fake_machine.h"

FakeMidiDevice* FakeMidiDevice::lpCurrent = nullptr;

namespace {

// The handle Open hands out; none of the fakes reads its handle argument, so this value only
// matters to the code under test.
const HMIDISTRM FAKE_STREAM = reinterpret_cast<HMIDISTRM>(0x5151);

// How long a test waits for the stream's thread before it gives up.
constexpr DWORD WAIT_LIMIT_MS = 30000;

// A message the stream's thread ignores, posted behind the callbacks: once the
// thread takes it from its queue, everything before it has been served.
constexpr UINT SERVED_MARK = WM_APP + 0x51;
// Non-null only while WaitUntilServed runs; the hook checks it, so a mark seen after the wait has
// ended signals nothing.
HANDLE hServedEvent = nullptr;

// Runs in the stream's thread each time that thread takes a message; on the mark it wakes the
// waiting test, and every message is passed on to the next hook either way.
LRESULT CALLBACK WatchForServedMark(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && msg->message == SERVED_MARK && hServedEvent) SetEvent(hServedEvent);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Takes m_Lock itself, so a caller must not already hold it, because std::mutex is not recursive;
// FakeOut calls this before it locks.
void Record(const char* name)
{
    std::lock_guard<std::mutex> hold(FakeMidiDevice::lpCurrent->m_Lock);
    FakeMidiDevice::lpCurrent->m_Calls.push_back(name);
}

// Only thread callbacks are accepted; the callback value is then a thread id, which is kept for
// posting position callbacks and for WaitUntilServed.
MMRESULT WINAPI FakeOpen(LPHMIDISTRM stream, LPUINT, DWORD, DWORD_PTR callback, DWORD_PTR, DWORD flags)
{
    Record("Open");
    if ((flags & CALLBACK_TYPEMASK) != CALLBACK_THREAD) return MMSYSERR_INVALFLAG;
    FakeMidiDevice::lpCurrent->m_nThreadId = static_cast<DWORD>(callback);
    *stream = FAKE_STREAM;
    return MMSYSERR_NOERROR;
}

// Only a set of the time division is stored; gets and other properties are recorded as calls and
// succeed without any effect.
MMRESULT WINAPI FakeProperty(HMIDISTRM, LPBYTE data, DWORD property)
{
    Record("Property");
    if (property == (MIDIPROP_SET | MIDIPROP_TIMEDIV))
        FakeMidiDevice::lpCurrent->m_nTimeDivision = reinterpret_cast<MIDIPROPTIMEDIV*>(data)->dwTimeDiv;
    return MMSYSERR_NOERROR;
}

// Refuses headers that Prepare has not flagged. A header the device still holds is refused and
// counted in m_nRequeued, so a test can see the stream refilling a buffer that is still playing.
MMRESULT WINAPI FakeOut(HMIDISTRM, LPMIDIHDR header, UINT)
{
    Record("Out");
    if (!(header->dwFlags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    FakeMidiDevice& device = *FakeMidiDevice::lpCurrent;
    std::lock_guard<std::mutex> hold(device.m_Lock);
    // Told by what the device holds, not by the flags, which a stream that
    // refills a playing buffer clears.
    if (std::find(device.m_Held.begin(), device.m_Held.end(), header) != device.m_Held.end()) {
        ++device.m_nRequeued;
        return MIDIERR_STILLPLAYING;
    }
    device.m_Held.push_back(header);
    header->dwFlags |= MHDR_INQUEUE;
    // The events are copied when the buffer is queued, so a later refill of the same memory does
    // not change what Buffers reports. m_Queued keeps every header in queue order, including ones
    // already handed back, so index n in PlayBufferToEnd matches Buffers()[n].
    FakeMidiDevice::lpCurrent->m_Buffers.push_back(ReadStreamBuffer(*header));
    FakeMidiDevice::lpCurrent->m_Queued.push_back(header);
    return MMSYSERR_NOERROR;
}

// Stop and reset hand every queued buffer back.
void HandBack()
{
    std::lock_guard<std::mutex> hold(FakeMidiDevice::lpCurrent->m_Lock);
    for (MIDIHDR* header : FakeMidiDevice::lpCurrent->m_Held)
        header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    FakeMidiDevice::lpCurrent->m_Held.clear();
}

MMRESULT WINAPI FakeRestart(HMIDISTRM)
{
    Record("Restart");
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI FakeStop(HMIDISTRM)
{
    Record("Stop");
    HandBack();
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI FakePause(HMIDISTRM)
{
    Record("Pause");
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI FakeClose(HMIDISTRM)
{
    Record("Close");
    return MMSYSERR_NOERROR;
}
MMRESULT WINAPI FakeReset(HMIDIOUT)
{
    Record("Reset");
    HandBack();
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakePrepare(HMIDIOUT, LPMIDIHDR header, UINT)
{
    Record("Prepare");
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI FakeUnprepare(HMIDIOUT, LPMIDIHDR header, UINT)
{
    Record("Unprepare");
    // A header still flagged as queued cannot be unprepared, so the stream must wait until it is
    // done, or stop or reset, before releasing it.
    if (header->dwFlags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

// Aggregate initialisation is positional, so the order here must follow the field order of
// MIDISTREAMAPI.
const MIDISTREAMAPI FakeApi = {FakeOpen,  FakeProperty, FakeOut,   FakeRestart, FakeStop,
                               FakePause, FakeClose,    FakeReset, FakePrepare, FakeUnprepare};

}  // namespace

// Walks events laid out as a 4-byte delta, a 4-byte stream id that is discarded, and a 4-byte
// event word. A long event's low 24 bits give a parameter length; its bytes follow, padded up to a
// multiple of 4, so a length of 5 advances 8 bytes. The walk stops once fewer than 12 bytes remain
// before dwBytesRecorded.
std::vector<RECORDEDMIDIEVENT> ReadStreamBuffer(const MIDIHDR& header)
{
    std::vector<RECORDEDMIDIEVENT> events;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(header.lpData);
    for (DWORD at = 0; at + 12 <= header.dwBytesRecorded;) {
        RECORDEDMIDIEVENT e;
        DWORD streamId;
        memcpy(&e.nDelta, p + at, 4);
        memcpy(&streamId, p + at + 4, 4);
        memcpy(&e.nWord, p + at + 8, 4);
        at += 12;
        if (e.nWord & MEVT_F_LONG) {
            DWORD length = e.nWord & 0xFFFFFF;
            e.Params.assign(p + at, p + at + length);
            at += (length + 3) & ~3u;
        }
        events.push_back(e);
    }
    return events;
}

// lpCurrent is set before the table is overridden, so a fake finds the device from its very first
// call. m_State is handed to OverrideMachine, and the destructor restores through it.
FakeMidiDevice::FakeMidiDevice()
{
    lpCurrent = this;
    OverrideMachine(m_State, &MACHINE::Midi, FakeApi);
}

// The machine is restored before lpCurrent is cleared, so no fake can run while the device pointer
// is null.
FakeMidiDevice::~FakeMidiDevice()
{
    m_State.Restore();
    lpCurrent = nullptr;
}

// Returns a copy, so the test can go on reading it after the lock has been released.
std::vector<std::string> FakeMidiDevice::Calls()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Calls;
}

int FakeMidiDevice::CountCalls(const char* name)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    int n = 0;
    for (const std::string& call : m_Calls) n += call == name;
    return n;
}

std::vector<std::vector<RECORDEDMIDIEVENT>> FakeMidiDevice::Buffers()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Buffers;
}

DWORD FakeMidiDevice::TimeDivision()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_nTimeDivision;
}

DWORD FakeMidiDevice::CallbackThread()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_nThreadId;
}

// Steps through the events the same way ReadStreamBuffer does, keeping the start offset of the
// last whole event. For example, two short events in 24 bytes give last = 12. dwOffset then names
// the event whose callback is delivered.
DWORD FakeMidiDevice::FinishBuffer(MIDIHDR* header)
{
    // The offset of the last event: the one that carries the callback flag.
    DWORD last = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(header->lpData);
    for (DWORD at = 0; at + 12 <= header->dwBytesRecorded;) {
        last = at;
        DWORD word;
        memcpy(&word, p + at + 8, 4);
        at += 12 + ((word & MEVT_F_LONG) ? (((word & 0xFFFFFF) + 3) & ~3u) : 0);
    }
    header->dwOffset = last;
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    // Only m_Held loses the header; m_Queued keeps it, so indices into the queue stay stable.
    m_Held.erase(std::remove(m_Held.begin(), m_Held.end(), header), m_Held.end());
    return m_nThreadId;
}

// at throws on an index past the buffers queued. The post is made after the lock is released; the
// lock covers only the hand-back.
void FakeMidiDevice::PlayBufferToEnd(int n)
{
    MIDIHDR* header;
    DWORD thread;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        header = m_Queued.at(n);
        thread = FinishBuffer(header);
    }
    PostThreadMessageA(thread, MM_MOM_POSITIONCB, 0, reinterpret_cast<LPARAM>(header));
}

bool FakeMidiDevice::PlayNewestToEnd()
{
    MIDIHDR* header;
    DWORD thread;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        if (m_Held.empty()) return false;
        // The newest header still held is the one pushed last that has not been finished or handed
        // back.
        header = m_Held.back();
        thread = FinishBuffer(header);
    }
    PostThreadMessageA(thread, MM_MOM_POSITIONCB, 0, reinterpret_cast<LPARAM>(header));
    return true;
}

// Posted messages are taken in order, so once the hook sees the mark posted here, every earlier
// post has been taken. Returns false when Open never gave a thread, or when the hook, the post or
// the wait fails.
bool FakeMidiDevice::WaitUntilServed()
{
    const DWORD thread = CallbackThread();
    HANDLE served = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!thread || !served) return false;
    hServedEvent = served;
    // A thread-specific hook with no module works here because the hook procedure lives in this
    // process.
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, WatchForServedMark, nullptr, thread);
    const bool ok = hook && PostThreadMessageA(thread, SERVED_MARK, 0, 0) &&
                    WaitForSingleObject(served, WAIT_LIMIT_MS) == WAIT_OBJECT_0;
    if (hook) UnhookWindowsHookEx(hook);
    hServedEvent = nullptr;
    CloseHandle(served);
    return ok;
}
