/*
 * Loads short PCM WAV files into DirectSound static secondary buffers and plays them by
 * sound-effect number. BuildSoundLists sizes and names the definition and sound lists. DS_Init
 * opens the device and its primary buffer. DS_LoadSounds records both lists in the global
 * SoundEffects.Device and fills each sound not loaded yet from its definition: one buffer read
 * from the file, and the others duplicated from that one so they share its samples. DS_Play cycles
 * through a sound's buffers so that overlapping plays do not cut each other off. Every function
 * but DS_Init first tests SoundEffects.Device.lpDS, and DS_Release frees the recorded sounds
 * before the device closes.
 */
#include "system/sound.h"

#include <algorithm>

#include "base/checked.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "base/log.h"
#include "base/machine.h"
#include "system/main_window_handle.h"
#include "system/wave_file.h"
#include "base/whole_file.h"

// Step 0 maps to DSBVOLUME_MIN (-10000, silence) and step 10 to 0, full volume.
const int SoundVolumeTable[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

// One global instance: every DS_ function reads its device and the lists recorded by
// DS_LoadSounds.
SOUNDEFFECTS SoundEffects;

namespace {

// An open that failed half-way: its trace line, and DirectSound closed again,
// so every function stays silent.
bool AbandonInit(const char* line)
{
    // Returning false lets each failing step of DS_Init end with a single return statement; the
    // reset lpDS makes every other function's guard fail from then on.
    TraceLog(line);
    SoundEffects.Device.lpDS.Reset();
    return false;
}

LPDIRECTSOUNDBUFFER BufferAt(DSSOUND& sound, int index)
{
    // Negative and past-the-end indexes give null, and so does a slot that failed to build, so
    // callers need only one null test.
    if (index < 0 || index >= static_cast<int>(sound.Buffers.size())) return nullptr;
    return sound.Buffers[index].Get();
}

}  // namespace

void BuildSoundLists(const SOUNDNAMES& names, std::vector<DSSOUNDDEF>& defs, std::vector<DSSOUND>& sounds)
{
    // Without a sound database the 17 system sounds still need their places.
    int count = std::max<int>(SYSTEM_SOUND_COUNT, static_cast<int>(names.UserSounds.size()) + USER_SOUND_OFFSET);
    // resize keeps entries that already exist, so sounds that are already loaded survive a rebuild
    // and DS_LoadSounds skips them.
    defs.resize(count);
    sounds.resize(count);
    for (int i = 0; i < count; ++i) {
        const std::string* name = nullptr;
        if (i < SYSTEM_SOUND_COUNT) {
            if (i < static_cast<int>(names.SystemSounds.size())) name = &names.SystemSounds[i];
        } else {
            // With offset 16, numbers 17 and up take UserSounds[1] onward, so entry 0 of the
            // database never becomes a sound; with five user names the lists hold max(17, 21) = 21
            // entries.
            name = &names.UserSounds[i - USER_SOUND_OFFSET];
        }
        // A system slot with no name keeps its existing definition, which is empty (no file, 0
        // buffers) when the slot is new.
        if (!name) continue;
        defs[i].FileName = *name;
        defs[i].nBufferCount = 1;
        defs[i].nVolume = 0;
        defs[i].nSetting = 1;
    }
}

bool DS_Init(HWND window, DWORD rate, WORD bits, WORD channels)
{
    // A call that reports success but yields no device also counts as a failure.
    if (FAILED(Machine.CreateSoundDevice(nullptr, SoundEffects.Device.lpDS.Put(), nullptr)) ||
        !SoundEffects.Device.lpDS) {
        SoundEffects.Device.lpDS.Abandon();
        return AbandonInit("DIRECTSOUNDCREATE_ERR!");
    }
    if (FAILED(SoundEffects.Device.lpDS->SetCooperativeLevel(window, DSSCL_PRIORITY)))
        return AbandonInit("SETCOOPERATIVELEVEL_ERR!");
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
    if (FAILED(SoundEffects.Device.lpDS->CreateSoundBuffer(&desc, SoundEffects.Device.lpPrimary.Put(), nullptr))) {
        SoundEffects.Device.lpPrimary.Abandon();
        return AbandonInit("CREATESOUNDBUFFER_ERR!");
    }
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = bits;
    // Example: 16 bits stereo gives a block of 4 bytes, and at 44100 Hz 176400 bytes per second.
    format.nBlockAlign = static_cast<WORD>(bits / 8 * channels);
    format.nAvgBytesPerSec = format.nBlockAlign * rate;
    SoundEffects.Device.lpPrimary->SetFormat(&format);
    SoundEffects.Device.hSoundWnd = window;
    // The lists stay unknown until DS_LoadSounds hands them over; DS_Release and DS_PlayCursorSE
    // test them for null.
    SoundEffects.Device.lpSounds = nullptr;
    SoundEffects.Device.lpSoundDefs = nullptr;
    return true;
}

bool DS_ReadWave(const char* file, DSWAVE& wave)
{
    // Cleared first, so a failed read leaves an empty wave rather than the previous one.
    wave = DSWAVE{};
    std::vector<uint8_t> image;
    if (!ReadWholeFile(file, image)) return false;
    WAVEPCM format;
    std::vector<uint8_t> samples;
    if (!ParseWave(image.data(), image.size(), format, samples)) return false;
    wave.Format.wFormatTag = format.wFormatTag;
    wave.Format.nChannels = format.nChannels;
    wave.Format.nSamplesPerSec = format.nSamplesPerSec;
    wave.Format.nAvgBytesPerSec = format.nAvgBytesPerSec;
    wave.Format.nBlockAlign = format.nBlockAlign;
    wave.Format.wBitsPerSample = format.wBitsPerSample;
    wave.Format.cbSize = format.cbSize;
    wave.Data = std::move(samples);
    return true;
}

// Swapping with an empty vector gives back the capacity as well, not only the size.
void DS_FreeWave(DSWAVE& wave) { std::vector<unsigned char>().swap(wave.Data); }

bool DS_CreateBuffer(cComPtr<IDirectSoundBuffer>& out, const char* file)
{
    out.Reset();
    DSWAVE wave;
    if (!DS_ReadWave(file, wave)) {
        TraceLogF("%s読み込み失敗！", file);
        return false;
    }
    DSBUFFERDESC desc = {};
    desc.dwSize = sizeof(desc);
    desc.dwFlags =
        DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;
    // The buffer is exactly as large as the sample bytes, so one lock of the entire buffer takes
    // them all.
    desc.dwBufferBytes = static_cast<DWORD>(wave.Data.size());
    desc.lpwfxFormat = &wave.Format;
    // Tested here as well because the function is public and can be called while the device is
    // closed.
    if (!SoundEffects.Device.lpDS || FAILED(SoundEffects.Device.lpDS->CreateSoundBuffer(&desc, out.Put(), nullptr)) ||
        !out) {
        out.Abandon();
        TraceLogF("%s生成失敗！", file);
        return false;
    }
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    // A buffer whose samples could not be written would play silence: it
    // counts as not created.
    if (FAILED(out->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER)) || !p1) {
        out.Reset();
        DS_FreeWave(wave);
        TraceLogF("%s生成失敗！", file);
        return false;
    }
    // Copying the smaller of the locked size and the data size never writes past the lock.
    memcpy(p1, wave.Data.data(), std::min<size_t>(n1, wave.Data.size()));
    out->Unlock(p1, n1, p2, n2);
    DS_FreeWave(wave);
    return true;
}

bool DS_DuplicateBuffer(cComPtr<IDirectSoundBuffer>& out, LPDIRECTSOUNDBUFFER source)
{
    // With no device this counts as success and leaves out untouched.
    if (!SoundEffects.Device.lpDS) return true;
    out.Reset();
    if (!source || FAILED(SoundEffects.Device.lpDS->DuplicateSoundBuffer(source, out.Put())) || !out) {
        out.Abandon();
        return false;
    }
    return true;
}

bool DS_LoadSound(DSSOUND& sound, const char* file, int count, int volume)
{
    // With no device the sound is left as it was and this counts as success.
    if (!SoundEffects.Device.lpDS) return true;
    DS_FreeSound(sound);
    try {
        sound.Buffers.clear();
        // A count of zero or less still makes one buffer.
        sound.Buffers.resize(std::max(count, 1));
    } catch (const std::bad_alloc&) {
        TraceLogF("%sのメモリ確保失敗！", file);
        return false;
    }
    // On failure Buffers keeps its size with null slots and nBufferCount stays 0: the sound counts
    // as loaded, so DS_LoadSounds never retries it, and it plays nothing.
    if (!DS_CreateBuffer(sound.Buffers[0], file)) return false;
    for (size_t j = 1; j < sound.Buffers.size(); ++j) {
        if (!DS_DuplicateBuffer(sound.Buffers[j], sound.Buffers[0].Get())) {
            TraceLogF("%sのメモリ共用バッファの生成失敗！", file);
            return false;
        }
    }
    // Set only after every buffer has been built.
    sound.nBufferCount = static_cast<int>(sound.Buffers.size());
    sound.FileName = file;
    // A volume of 0 means none was given; any other value is set on each buffer as an absolute
    // value and clamped.
    if (volume != 0)
        for (int j = 0; j < sound.nBufferCount; ++j) DS_SetVolume(sound, j, volume, 0);
    return true;
}

int DS_LoadSounds(std::vector<DSSOUND>& sounds, std::vector<DSSOUNDDEF>& defs, int volume)
{
    // The lists must stay alive until DS_Release, which frees their buffers through these
    // pointers.
    SoundEffects.Device.lpSounds = &sounds;
    SoundEffects.Device.lpSoundDefs = &defs;
    for (int i = 0; i < static_cast<int>(sounds.size()); ++i) {
        // A sound that failed half-way also has a non-empty array and is skipped.
        if (!sounds[i].Buffers.empty()) continue;
        const DSSOUNDDEF& def = CheckedAt(defs, i);
        // A nonzero volume overrides every definition: with -800 here and -300 in a definition,
        // -800 is set.
        DS_LoadSound(sounds[i], def.FileName.c_str(), def.nBufferCount, volume != 0 ? volume : def.nVolume);
    }
    return 1;
}

void DS_Play(DSSOUND& sound, DWORD flags)
{
    if (!SoundEffects.Device.lpDS) return;
    LPDIRECTSOUNDBUFFER buffer = BufferAt(sound, sound.nNext);
    if (!buffer) return;
    // Stopping and rewinding restarts a buffer that is still playing instead of leaving the call
    // without effect.
    buffer->Stop();
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, flags);
    // With three buffers the plays use 0, 1, 2, 0 and so on.
    if (++sound.nNext >= sound.nBufferCount) sound.nNext = 0;
}

int DS_SetVolume(DSSOUND& sound, int index, int volume, int relative)
{
    if (!SoundEffects.Device.lpDS) return 0;
    LPDIRECTSOUNDBUFFER buffer = BufferAt(sound, index);
    if (!buffer) return 0;
    // Any relative value other than 1 sets the volume as given. Example: a current -300 plus -500
    // gives -800, and -12000 is clamped to -10000.
    if (relative == 1) volume += DS_GetVolume(sound, index);
    volume = std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
    buffer->SetVolume(volume);
    return volume;
}

int DS_GetVolume(DSSOUND& sound, int index)
{
    if (!SoundEffects.Device.lpDS) return 0;
    LPDIRECTSOUNDBUFFER buffer = BufferAt(sound, index);
    LONG volume = 0;
    // Failure also returns 0, which is the same value as full volume.
    if (!buffer || FAILED(buffer->GetVolume(&volume))) return 0;
    return volume;
}

void DS_FreeSound(DSSOUND& sound)
{
    // Every slot that was built is released, the duplicates first, also when
    // the sound failed half-way.
    for (size_t j = sound.Buffers.size(); j-- > 0;) sound.Buffers[j].Reset();
    sound.Buffers.clear();
    sound.nBufferCount = 0;
    sound.nNext = 0;
}

DSSOUND::~DSSOUND() { DS_FreeSound(*this); }

void DS_Release()
{
    // Also when the device never opened, the lists handed over and the window
    // are forgotten: either may be gone before the next opening.
    if (SoundEffects.Device.lpSounds)
        for (DSSOUND& sound : *SoundEffects.Device.lpSounds) DS_FreeSound(sound);
    // The primary buffer is released before the device that made it.
    SoundEffects.Device.lpPrimary.Reset();
    SoundEffects.Device.lpDS.Reset();
    SoundEffects.Device.hSoundWnd = nullptr;
    SoundEffects.Device.lpSounds = nullptr;
    SoundEffects.Device.lpSoundDefs = nullptr;
}

void DS_PlayCursorSE(const cInput& input, int axes, SystemSound number)
{
    // Needs the lists that DS_LoadSounds recorded; before that, or with an empty list, nothing
    // plays.
    if (!SoundEffects.Device.lpDS || !SoundEffects.Device.lpSounds || SoundEffects.Device.lpSounds->empty()) return;
    const int horizontal = INPUT_LEFT | INPUT_RIGHT, vertical = INPUT_UP | INPUT_DOWN;
    // Example: axes 3 sounds for any direction, and axes 1 only for left or right.
    if (((axes & 1) && (input.m_wDirection & horizontal)) || ((axes & 2) && (input.m_wDirection & vertical)))
        DS_Play(CheckedAt(*SoundEffects.Device.lpSounds, number), 0);
}

// The window thread plays the sound; the system number travels as the message's WPARAM.
void PlaySE(SystemSound number) { SendGameRequest(WM_GAME_PLAYSE, static_cast<WPARAM>(number), 0); }

void PlayUserSE(int n)
{
    // Only the low 16 bits count: 65536 becomes 0 and plays nothing, and 3 becomes number 19.
    int16_t user = static_cast<int16_t>(n);
    if (user == 0) return;
    SendGameRequest(WM_GAME_PLAYSE, static_cast<WPARAM>(user + USER_SOUND_OFFSET), 0);
}
