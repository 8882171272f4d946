/*
 * Tests the sound module against a real DirectSound device opened on a hidden test window. It
 * covers reading RIFF WAVE files, loading sound lists into round-robin buffers, clamping volume,
 * cursor sound effects, behaviour with no device, and sound-effect requests that reach the main
 * window. WaveFile builds test files in memory, and SoundWindow makes its window the main window
 * while it lives and records WM_GAME_PLAYSE numbers. SoundTest opens the device and trace log in
 * SetUp and releases them in TearDown. The ComWrapper types, installed through OverrideMachine,
 * give a device that is real except that its buffers refuse Lock.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "system/game_messages.h"
#include "system/input.h"
#include "base/log.h"
#include "system/main_window_handle.h"
#include "system/sound.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"

namespace {

// A RIFF WAVE file: a "fmt " chunk of the given tag and the given samples.
std::vector<unsigned char> WaveFile(WORD tag, DWORD samples, WORD bits = 8, WORD channels = 1)
{
    // RIFF fields are little-endian, so put32 writes 0x12345678 as 78 56 34 12, and put16 writes
    // its two bytes the same way.
    auto put32 = [](std::vector<unsigned char>& v, DWORD x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
    };
    auto put16 = [](std::vector<unsigned char>& v, WORD x) {
        v.push_back(static_cast<unsigned char>(x));
        v.push_back(static_cast<unsigned char>(x >> 8));
    };
    // Block align is bytes per frame: 8-bit mono gives 1, so 1000 samples make 1000 data bytes;
    // 32-bit mono gives 4.
    const WORD align = static_cast<WORD>(bits / 8 * channels);
    const DWORD dataBytes = samples * align;
    std::vector<unsigned char> v{'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt header (8) and body
    // (16), the data header (8) and the samples. For 1000 8-bit samples that is 1036.
    put32(v, 4 + 8 + 16 + 8 + dataBytes);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(v, 16);
    put16(v, tag);
    put16(v, channels);
    put32(v, 22050);
    // Bytes per second is the sample rate times the block align.
    put32(v, 22050 * align);
    put16(v, align);
    put16(v, bits);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put32(v, dataBytes);
    // Bytes swing between 168 and 88 every 25 bytes, a square wave around the 8-bit midpoint of
    // 128.
    for (DWORD i = 0; i < dataBytes; ++i) v.push_back(static_cast<unsigned char>(128 + ((i / 25) % 2 ? 40 : -40)));
    return v;
}

// Declared ahead because the SoundWindow constructor registers it.
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The main window for these tests: a real (hidden) window for DirectSound,
// which records the sound-effect requests sent to it.
class SoundWindow {
public:
    // Registration is repeated for every instance. A later call fails once the class exists, but
    // the class from the first call stays usable, so several windows in one process still work.
    SoundWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SoundTestWindow";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(0, "SoundTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        // While this object lives, hMainWnd is this window, so requests from the code under test
        // land in RecordingProc. The destructor calls Restore before the window is destroyed.
        m_State.Set(hMainWnd, m_hWnd);
    }
    ~SoundWindow()
    {
        m_State.Restore();
        DestroyWindow(m_hWnd);
    }
    HWND Handle() const { return m_hWnd; }
    // Static so the plain window procedure can reach it. Tests clear it before use.
    static std::vector<WPARAM> Requests;

private:
    HWND m_hWnd;
    ProgramState m_State;
};

std::vector<WPARAM> SoundWindow::Requests;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only sound-effect requests are recorded, by the number in wParam. Every other message goes
    // to the default procedure, so the window still behaves as a normal window for DirectSound.
    if (message == WM_GAME_PLAYSE) {
        SoundWindow::Requests.push_back(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

// DirectSound opened on the test window for one test, released after it.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The logs are written into the test folder. trace.txt is printed if DS_Init fails, and
        // tests search it for failure lines.
        ASSERT_EQ(CreateReportLog("report.txt"), 1);
        TraceLogInit(1, "trace.txt");
        ASSERT_TRUE(DS_Init(m_Window.Handle(), 22050, 8, 1)) << ReadFileText("trace.txt");
    }
    void TearDown() override
    {
        // Released here, before the fixture's members, this window among them, are destroyed.
        DS_Release();
        TraceLogInit(0, "");
    }
    // Builds both lists from file names and loads them.
    void Load(const std::vector<std::string>& files, int buffers, int volume)
    {
        // The definitions are reset to default values so no setting from an earlier Load carries
        // over. The sound list is sized to match, one DSSOUND per file.
        m_Defs.assign(files.size(), DSSOUNDDEF{});
        m_Sounds.clear();
        m_Sounds.resize(files.size());
        for (size_t i = 0; i < files.size(); ++i) {
            m_Defs[i].FileName = files[i];
            m_Defs[i].nBufferCount = buffers;
        }
        EXPECT_EQ(DS_LoadSounds(m_Sounds, m_Defs, volume), 1);
    }
    static bool IsPlaying(LPDIRECTSOUNDBUFFER buffer)
    {
        DWORD status = 0;
        // A null buffer counts as silent, so sounds that failed to load can be checked with the
        // same call.
        return buffer && SUCCEEDED(buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
    }

    // Declared before m_Window, so the folder is made first and removed only after the window is
    // gone.
    ScopedTestDir m_Dir;
    SoundWindow m_Window;
    std::vector<DSSOUNDDEF> m_Defs;
    std::vector<DSSOUND> m_Sounds;
};

// Set as the device-creation function, it makes every attempt to open a device fail with
// DSERR_NODRIVER.
HRESULT WINAPI NoDirectSound(LPCGUID, LPDIRECTSOUND* out, LPUNKNOWN)
{
    *out = nullptr;
    return DSERR_NODRIVER;
}

// A COM object that stands in front of a real one and owns it.
template <class Interface, class Self>
struct ComWrapper : Interface {
    // Takes over the caller's reference to real. The wrapper starts with one reference of its own
    // and releases real when its count reaches zero.
    explicit ComWrapper(Interface* real) : m_real(real) {}
    // Queries go straight to real, so an interface obtained this way is not wrapped.
    STDMETHOD(QueryInterface)(REFIID iid, void** out) override { return m_real->QueryInterface(iid, out); }
    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    STDMETHOD_(ULONG, Release)() override
    {
        LONG left = InterlockedDecrement(&m_refs);
        if (left == 0) {
            m_real->Release();
            // Deletes through Self, the concrete class, because the COM interface base has no
            // virtual destructor.
            delete static_cast<Self*>(this);
        }
        return static_cast<ULONG>(left);
    }

    Interface* m_real;
    LONG m_refs = 1;
};

// DirectSound whose sound buffers refuse to be locked; everything else is the
// real thing.
struct LockRefusingBuffer final : ComWrapper<IDirectSoundBuffer, LockRefusingBuffer> {
    using ComWrapper::ComWrapper;
    STDMETHOD(GetCaps)(LPDSBCAPS caps) override { return m_real->GetCaps(caps); }
    STDMETHOD(GetCurrentPosition)(LPDWORD play, LPDWORD write) override
    {
        return m_real->GetCurrentPosition(play, write);
    }
    STDMETHOD(GetFormat)(LPWAVEFORMATEX f, DWORD n, LPDWORD w) override { return m_real->GetFormat(f, n, w); }
    STDMETHOD(GetVolume)(LPLONG v) override { return m_real->GetVolume(v); }
    STDMETHOD(GetPan)(LPLONG p) override { return m_real->GetPan(p); }
    STDMETHOD(GetFrequency)(LPDWORD f) override { return m_real->GetFrequency(f); }
    STDMETHOD(GetStatus)(LPDWORD s) override { return m_real->GetStatus(s); }
    STDMETHOD(Initialize)(LPDIRECTSOUND ds, LPCDSBUFFERDESC d) override { return m_real->Initialize(ds, d); }
    // Every Lock fails as though the buffer were lost, so samples can never be written into these
    // buffers.
    STDMETHOD(Lock)(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) override { return DSERR_BUFFERLOST; }
    STDMETHOD(Play)(DWORD r, DWORD p, DWORD f) override { return m_real->Play(r, p, f); }
    STDMETHOD(SetCurrentPosition)(DWORD p) override { return m_real->SetCurrentPosition(p); }
    STDMETHOD(SetFormat)(LPCWAVEFORMATEX f) override { return m_real->SetFormat(f); }
    STDMETHOD(SetVolume)(LONG v) override { return m_real->SetVolume(v); }
    STDMETHOD(SetPan)(LONG p) override { return m_real->SetPan(p); }
    STDMETHOD(SetFrequency)(DWORD f) override { return m_real->SetFrequency(f); }
    STDMETHOD(Stop)() override { return m_real->Stop(); }
    STDMETHOD(Unlock)(LPVOID a, DWORD n, LPVOID b, DWORD m) override { return m_real->Unlock(a, n, b, m); }
    STDMETHOD(Restore)() override { return m_real->Restore(); }
};

struct LockRefusingSound final : ComWrapper<IDirectSound, LockRefusingSound> {
    using ComWrapper::ComWrapper;
    STDMETHOD(CreateSoundBuffer)(LPCDSBUFFERDESC d, LPLPDIRECTSOUNDBUFFER out, LPUNKNOWN outer) override
    {
        HRESULT hr = m_real->CreateSoundBuffer(d, out, outer);
        // Each new buffer is wrapped, and the wrapper holds the reference that real's call
        // returned.
        if (SUCCEEDED(hr) && *out) *out = new LockRefusingBuffer(*out);
        return hr;
    }
    STDMETHOD(GetCaps)(LPDSCAPS caps) override { return m_real->GetCaps(caps); }
    // Duplication always fails, so no unwrapped copy of a buffer can be made.
    STDMETHOD(DuplicateSoundBuffer)(LPDIRECTSOUNDBUFFER, LPLPDIRECTSOUNDBUFFER out) override
    {
        *out = nullptr;
        return DSERR_INVALIDCALL;
    }
    STDMETHOD(SetCooperativeLevel)(HWND w, DWORD l) override { return m_real->SetCooperativeLevel(w, l); }
    STDMETHOD(Compact)() override { return m_real->Compact(); }
    STDMETHOD(GetSpeakerConfig)(LPDWORD c) override { return m_real->GetSpeakerConfig(c); }
    STDMETHOD(SetSpeakerConfig)(DWORD c) override { return m_real->SetSpeakerConfig(c); }
    STDMETHOD(Initialize)(LPCGUID g) override { return m_real->Initialize(g); }
};

HRESULT WINAPI LockRefusingDirectSound(LPCGUID device, LPDIRECTSOUND* out, LPUNKNOWN outer)
{
    // The device is real, but CreateSoundBuffer and DuplicateSoundBuffer go through the wrappers
    // above.
    HRESULT hr = DirectSoundCreate(device, out, outer);
    if (SUCCEEDED(hr) && *out) *out = new LockRefusingSound(*out);
    return hr;
}

}  // namespace

TEST(SoundWave, ReadsPcmAndRefusesEverythingElse)
{
    ScopedTestDir dir;
    std::vector<unsigned char> good = WaveFile(WAVE_FORMAT_PCM, 1000);
    WriteFileBytes("good.wav", good);
    DSWAVE wave;
    ASSERT_TRUE(DS_ReadWave("good.wav", wave));
    EXPECT_EQ(wave.Format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(wave.Format.nSamplesPerSec, 22050u);
    EXPECT_EQ(wave.Format.cbSize, 0);
    // The data chunk comes last, so the samples are the file's final 1000 bytes.
    EXPECT_EQ(wave.Data, std::vector<unsigned char>(good.end() - 1000, good.end()));

    // A chunk of odd size before the format is stepped over with its pad byte.
    std::vector<unsigned char> listed = good;
    // The LIST body is 3 bytes, an odd size, so a pad byte follows and 4 bytes must be skipped to
    // reach "fmt ".
    const unsigned char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just after "RIFF", its size and "WAVE".
    listed.insert(listed.begin() + 12, std::begin(list), std::end(list));
    // Adds the 12 new bytes to the low byte of the RIFF size: 0x0C of 1036 becomes 0x18, with no
    // carry.
    listed[4] = static_cast<unsigned char>(listed[4] + sizeof(list));
    WriteFileBytes("listed.wav", listed);
    ASSERT_TRUE(DS_ReadWave("listed.wav", wave));
    EXPECT_EQ(wave.Data, std::vector<unsigned char>(good.end() - 1000, good.end()));

    std::vector<unsigned char> truncated(good.begin(), good.end() - 10);
    std::vector<unsigned char> hugeChunk = good;
    // Bytes 16 to 19 hold the fmt chunk's size.
    hugeChunk[12 + 4] = hugeChunk[12 + 5] = hugeChunk[12 + 6] = hugeChunk[12 + 7] = 0xFF;  // "fmt " of 4 GB
    // 36 bytes end right after the format: 12 of RIFF header, 8 of fmt header and 16 of body.
    std::vector<unsigned char> noData(good.begin(), good.begin() + 36);
    // 28 is 4 for "WAVE" plus 24 for the fmt chunk.
    noData[4] = 28;  // the RIFF size without the data chunk
    std::vector<unsigned char> shortFormat = good;
    // 8 bytes cannot hold the 16 that a PCM format needs.
    shortFormat[16] = 8;  // a "fmt " chunk too short for PCM
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } bad[] = {
        {"IEEE float", WaveFile(0x0003, 100, 32)},
        {"extensible", WaveFile(0xFFFE, 100, 16)},
        {"samples cut short", truncated},
        {"no data chunk", noData},
        {"short format", shortFormat},
        {"not RIFF", std::vector<unsigned char>(64, 'x')},
        {"a chunk of 4 GB", hugeChunk},
    };
    for (const auto& c : bad) {
        WriteFileBytes("bad.wav", c.bytes);
        EXPECT_FALSE(DS_ReadWave("bad.wav", wave)) << c.what;
        // wave still holds good samples from the earlier reads, so each failure must also clear
        // them.
        EXPECT_TRUE(wave.Data.empty()) << c.what;
    }
    EXPECT_FALSE(DS_ReadWave("missing.wav", wave));
}

TEST_F(SoundTest, BuffersPlayRoundRobinAndRestartFromTheBeginning)
{
    // Three seconds at 22050 Hz, so every buffer is still sounding when the loop ends.
    WriteFileBytes("long.wav", WaveFile(WAVE_FORMAT_PCM, 22050 * 3));  // still sounding when played again
    Load({"long.wav"}, 3, 0);
    DSSOUND& sound = m_Sounds[0];
    ASSERT_EQ(sound.nBufferCount, 3);
    for (const cComPtr<IDirectSoundBuffer>& buffer : sound.Buffers) ASSERT_NE(buffer.Get(), nullptr);
    // Each play uses buffer nNext and then advances it modulo 3, so the fourth play reuses buffer
    // 0 while it still sounds.
    const int order[] = {1, 2, 0, 1};
    for (int next : order) {
        DS_Play(sound, 0);
        EXPECT_EQ(sound.nNext, next);
    }
    for (const cComPtr<IDirectSoundBuffer>& buffer : sound.Buffers) EXPECT_TRUE(IsPlaying(buffer.Get()));
}

TEST_F(SoundTest, VolumeStepsAndRelativeChangesAreClamped)
{
    WriteFileBytes("a.wav", WaveFile(WAVE_FORMAT_PCM, 500));
    // Entry 4 of the table is -800, and each buffer of the sound starts at it.
    Load({"a.wav"}, 2, SoundVolumeTable[4]);
    DSSOUND& sound = m_Sounds[0];
    EXPECT_EQ(DS_GetVolume(sound, 0), -800);
    EXPECT_EQ(DS_GetVolume(sound, 1), -800);
    // Volumes are clamped to -10000..0: -9500 lowered by 1000 stops at -10000, -200 raised by 500
    // stops at 0, and an absolute -20000 also stops at -10000. The clamped value is what is
    // returned and kept.
    const struct {
        int start, change, relative, result;
    } cases[] = {{-9500, -1000, 1, -10000}, {-200, 500, 1, 0}, {-200, -300, 0, -300}, {0, -20000, 0, -10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " change " << c.change << " relative " << c.relative);
        DS_SetVolume(sound, 0, c.start, 0);
        EXPECT_EQ(DS_SetVolume(sound, 0, c.change, c.relative), c.result);
        EXPECT_EQ(DS_GetVolume(sound, 0), c.result);
    }
    // An index past the sound's two buffers changes nothing and returns 0.
    EXPECT_EQ(DS_SetVolume(sound, 5, -100, 0), 0);  // no such buffer
    EXPECT_EQ(SoundVolumeTable[0], -10000);
    EXPECT_EQ(SoundVolumeTable[10], 0);
}

TEST_F(SoundTest, AFailedSoundIsSilentAndTheOthersLoad)
{
    WriteFileBytes("good.wav", WaveFile(WAVE_FORMAT_PCM, 500));
    WriteFileBytes("float.wav", WaveFile(0x0003, 100, 32));
    // good.wav appears again after the two failures, showing that they do not stop later entries.
    Load({"good.wav", "float.wav", "missing.wav", "good.wav"}, 1, 0);
    EXPECT_NE(m_Sounds[0].Buffers.at(0).Get(), nullptr);
    EXPECT_EQ(m_Sounds[1].Buffers.at(0).Get(), nullptr);
    EXPECT_EQ(m_Sounds[2].Buffers.at(0).Get(), nullptr);
    EXPECT_NE(m_Sounds[3].Buffers.at(0).Get(), nullptr);
    // A sound with no usable buffer is skipped, and its round-robin index stays 0.
    DS_Play(m_Sounds[1], 0);  // nothing, no crash
    EXPECT_EQ(m_Sounds[1].nNext, 0);
    // Each failed load writes a trace line starting with its file name.
    std::string trace = ReadFileText("trace.txt");
    EXPECT_NE(trace.find("float.wav読み込み失敗！"), std::string::npos);
    EXPECT_NE(trace.find("missing.wav読み込み失敗！"), std::string::npos);
}

TEST_F(SoundTest, CursorSoundFollowsTheAxesAsked)
{
    WriteFileBytes("long.wav", WaveFile(WAVE_FORMAT_PCM, 22050 * 3));
    // Entry 1 is the sound this cursor call is expected to play, and entry 0 must stay silent.
    Load({"long.wav", "long.wav"}, 1, 0);
    // Direction bits 1 and 2 sound for axis bit 1, and bit 8 for axis bit 2. Bit 4 is silent with
    // axis bit 1 alone but sounds with both. Axes 0 or direction 0 play nothing.
    const struct {
        int16_t direction;
        int axes;
        bool plays;
    } cases[] = {{0, 3, false}, {1, 1, true}, {2, 1, true},     {4, 1, false}, {8, 2, true},
                 {1, 2, false}, {4, 3, true}, {2 | 8, 3, true}, {8, 0, false}};
    for (const auto& c : cases) {
        // Stopped first, so each case sees only its own play.
        m_Sounds[1].Buffers[0]->Stop();
        cInput input;
        input.m_wDirection = c.direction;
        DS_PlayCursorSE(input, c.axes, SE_CONFIRM);
        EXPECT_EQ(IsPlaying(m_Sounds[1].Buffers[0].Get()), c.plays) << c.direction << " " << c.axes;
        EXPECT_FALSE(IsPlaying(m_Sounds[0].Buffers[0].Get()));
    }
}

TEST(Sound, WithoutDirectSoundEverythingReturnsAtOnce)
{
    ScopedTestDir dir;
    TraceLogInit(1, "trace.txt");
    SoundWindow window;
    {
        // The override lasts only for this block, but after the failed init the module has no
        // device for the rest of the test.
        ProgramState noDevice;
        OverrideMachine(noDevice, &MACHINE::CreateSoundDevice, NoDirectSound);
        EXPECT_FALSE(DS_Init(window.Handle(), 22050, 8, 1));
    }
    WriteFileBytes("a.wav", WaveFile(WAVE_FORMAT_PCM, 100));
    std::vector<DSSOUNDDEF> defs(2);
    defs[0].FileName = "a.wav";
    defs[0].nBufferCount = 1;
    std::vector<DSSOUND> sounds(2);
    // Loading still reports success but makes no buffers, and the calls after it return without a
    // device.
    EXPECT_EQ(DS_LoadSounds(sounds, defs, -500), 1);
    EXPECT_TRUE(sounds[0].Buffers.empty());
    DS_Play(sounds[0], 0);
    EXPECT_EQ(DS_SetVolume(sounds[0], 0, -100, 0), 0);
    cInput input;
    input.m_wDirection = 1;
    DS_PlayCursorSE(input, 3, SE_CURSOR);
    DS_Release();
    EXPECT_NE(ReadFileText("trace.txt").find("DIRECTSOUNDCREATE_ERR!"), std::string::npos);
    TraceLogInit(0, "");
}

// The lists handed over and the window are the caller's, and may go once the
// device is released: the release forgets them whether the device opened or
// not, so that nothing points at them after.
TEST(Sound, ReleaseForgetsTheListsAndTheWindowItWasGiven)
{
    ScopedTestDir dir;
    TraceLogInit(1, "trace.txt");
    SoundWindow window;
    // Runs once with a real device and once with creation failing, each in its own ProgramState.
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opened" : "no device");
        ProgramState machine;
        if (!opens) OverrideMachine(machine, &MACHINE::CreateSoundDevice, NoDirectSound);
        EXPECT_EQ(DS_Init(window.Handle(), 22050, 8, 1), opens);
        std::vector<DSSOUNDDEF> defs(1);
        std::vector<DSSOUND> sounds(1);
        // A single empty definition is enough to hand both lists to the module.
        EXPECT_EQ(DS_LoadSounds(sounds, defs, 0), 1);
        DS_Release();
        EXPECT_EQ(SoundEffects.Device.hSoundWnd, nullptr);
        EXPECT_EQ(SoundEffects.Device.lpSounds, nullptr);
        EXPECT_EQ(SoundEffects.Device.lpSoundDefs, nullptr);
    }
    TraceLogInit(0, "");
}

TEST(Sound, RequestsGoToTheWindowThreadByNumber)
{
    SoundWindow window;
    SoundWindow::Requests.clear();
    // PlaySE sends its own number. PlayUserSE sends user sound n as 16 + n, so 3 becomes 19, and 0
    // sends nothing.
    PlaySE(SE_PAUSE);
    PlayUserSE(0);
    PlayUserSE(3);
    PlayUserSE(0x10000);  // taken as 16 bits: 0, nothing sent
    EXPECT_EQ(SoundWindow::Requests, (std::vector<WPARAM>{4, 19}));
}

TEST(Sound, ListsHoldTheSystemSoundsThenTheDatabaseFromEntryOne)
{
    SOUNDNAMES names;
    // 17 system sounds fill indices 0 to 16.
    for (int i = 0; i < 17; ++i) names.SystemSounds.push_back("wave\\sys" + std::to_string(i) + ".wav");
    std::vector<DSSOUNDDEF> defs;
    std::vector<DSSOUND> sounds;

    // No sound database at all: still a place for every system sound.
    BuildSoundLists(names, defs, sounds);
    ASSERT_EQ(defs.size(), 17u);
    EXPECT_EQ(sounds.size(), 17u);
    EXPECT_EQ(defs[16].FileName, "wave\\sys16.wav");

    // User entry 0 is unused, and user sound n lands at index 16 + n, right after the system
    // sounds.
    names.UserSounds = {"", "wave\\u1.wav", "wave\\u2.wav", "wave\\u3.wav"};
    BuildSoundLists(names, defs, sounds);
    ASSERT_EQ(defs.size(), 20u);
    EXPECT_EQ(sounds.size(), 20u);
    EXPECT_EQ(defs[0].FileName, "wave\\sys0.wav");
    EXPECT_EQ(defs[17].FileName, "wave\\u1.wav");
    EXPECT_EQ(defs[19].FileName, "wave\\u3.wav");  // user sound 3 is number 19
    for (const DSSOUNDDEF& def : defs) {
        EXPECT_EQ(def.nBufferCount, 1);
        EXPECT_EQ(def.nVolume, 0);
        EXPECT_EQ(def.nSetting, 1);
    }
}

TEST(Sound, ABufferWhoseSamplesCannotBeWrittenIsNotCreated)
{
    ScopedTestDir dir;
    TraceLogInit(1, "trace.txt");
    ProgramState refusing;
    // Buffers from this device are created but refuse Lock, so writing their samples fails.
    OverrideMachine(refusing, &MACHINE::CreateSoundDevice, LockRefusingDirectSound);
    SoundWindow window;
    ASSERT_TRUE(DS_Init(window.Handle(), 22050, 8, 1));
    WriteFileBytes("a.wav", WaveFile(WAVE_FORMAT_PCM, 100));
    DSSOUND sound;
    // The load fails and keeps no buffer that lacks its samples.
    EXPECT_FALSE(DS_LoadSound(sound, "a.wav", 1, 0));
    for (const cComPtr<IDirectSoundBuffer>& buffer : sound.Buffers) EXPECT_EQ(buffer.Get(), nullptr);
    // A sound that failed to load can still be freed before the device is released.
    DS_FreeSound(sound);
    DS_Release();
    // The trace has a line starting with the file whose buffer could not be made.
    EXPECT_NE(ReadFileText("trace.txt").find("a.wav生成失敗！"), std::string::npos);
    TraceLogInit(0, "");
}
