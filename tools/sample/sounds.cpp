/*
 * Builds the sample game's sound effects and its music loop from short note lists, then wraps
 * samples in WAV bytes. Render turns notes into floating-point samples of roughly -1..1. To8Bit
 * maps those samples to unsigned bytes for the effects, and MakeTune mixes many rendered notes
 * into signed 16-bit samples. SYSTEM_SOUND_NAMES and ACTION_SOUND_NAMES give each effect its file
 * name under "wave/", in the same order as the note lists built beside them. EncodeWav8 and
 * EncodeWav16 put a mono PCM header from WavHead in front of either kind of samples.
 */
#include "tools/sample/sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sample/le_bytes.h"

namespace {
// One voice of a sound: a run of notes, each a wave form, a start and end
// pitch in hertz, a length in milliseconds and a loudness 0..1.
enum { WAVE_SQUARE, WAVE_TRIANGLE, WAVE_NOISE, WAVE_SINE };
struct cNote {
    int nWave;
    double dFrom, dTo;
    int nMs;
    double dLoud;
};

// A fixed linear congruential generator keeps the noise the same on every run.
struct cNoise {
    // The state is an unsigned 32-bit value, so the multiply and add wrap modulo 2^32.
    uint32_t s = 12345;
    double Next()
    {
        s = s * 1103515245u + 12345u;
        // Bits 16 to 30 give 0..32767; dividing by 16383.5 and subtracting one maps 0 to -1 and
        // 32767 to 1.
        return ((s >> 16) & 0x7FFF) / 16383.5 - 1.0;
    }
};

// Each note yields nMs * SOUND_RATE / 1000 samples (integer division), appended one note after
// another with no gap. The phase carries over from note to note, so the next note starts where the
// wave left off instead of jumping back to zero. Each sample is the wave value times the envelope
// times dLoud.
std::vector<double> Render(const std::vector<cNote>& notes)
{
    std::vector<double> out;
    cNoise noise;
    double phase = 0, held = 0;
    for (const cNote& n : notes) {
        const int count = n.nMs * SOUND_RATE / 1000;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / count;
            const double f = n.dFrom + (n.dTo - n.dFrom) * t;
            // The phase advances by one sample's share of a cycle and is wrapped into [0,1); for
            // example, 441 Hz at a rate of 44100 adds 0.01 a sample.
            phase += f / SOUND_RATE;
            phase -= std::floor(phase);
            double v = 0;
            switch (n.nWave) {
            case WAVE_SQUARE: v = phase < 0.5 ? 1 : -1; break;
            case WAVE_TRIANGLE: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
            case WAVE_SINE: v = std::sin(2 * std::numbers::pi * phase); break;
            default:
                // Noise held for one cycle of the pitch, so that the pitch
                // still colours it.
                if (phase < f / SOUND_RATE) held = noise.Next();
                v = held;
                break;
            }
            // A short attack and a falling tail keep notes from clicking.
            const double attack = std::min(1.0, i / (0.004 * SOUND_RATE));
            // Falls linearly from full at the note's start to 0.3 at its end.
            const double env = attack * (1.0 - 0.7 * t);
            out.push_back(v * env * n.dLoud);
        }
    }
    return out;
}

std::vector<uint8_t> To8Bit(const std::vector<double>& v)
{
    std::vector<uint8_t> out;
    out.reserve(v.size());
    // Clamped values are scaled by 100 around 128, so samples stay within 28..228 and silence is
    // 128; for example, 0.5 becomes 178.
    for (double x : v) out.push_back(static_cast<uint8_t>(std::lround(128 + std::clamp(x, -1.0, 1.0) * 100)));
    return out;
}

// Note frequencies of the equal-tempered scale, by semitones from A4.
double Tone(int semis) { return 440.0 * std::pow(2.0, semis / 12.0); }

// A run of short square notes, the common shape of the menu sounds.
std::vector<cNote> Arp(std::initializer_list<int> semis, int ms, double loud = 0.5, int wave = WAVE_SQUARE)
{
    std::vector<cNote> out;
    // Start and end pitch are equal, so each note holds one pitch; for example, 12 semitones gives
    // 880 Hz.
    for (int s : semis) out.push_back({wave, Tone(s), Tone(s), ms, loud});
    return out;
}

cSound Make(const char* name, const std::vector<cNote>& notes)
{
    // For example, "Cursor" becomes "wave/Cursor.wav"; the second member holds the bare 8-bit
    // samples, with no header.
    return {std::string("wave/") + name + ".wav", To8Bit(Render(notes))};
}

std::vector<uint8_t> WavHead(uint32_t dataBytes, int bits)
{
    std::vector<uint8_t> out;
    const uint32_t align = static_cast<uint32_t>(bits / 8);
    for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
    // The RIFF size counts everything after these eight bytes. "WAVE" (4), the fmt chunk (8 + 16)
    // and the data chunk header (8) make 36. The data is added to that, plus a pad byte when the
    // data length is odd.
    PutU32(out, 36 + dataBytes + (dataBytes & 1));
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, SOUND_RATE);
    // The byte rate is samples per second times bytes per sample. With one channel, the block
    // align is just the bytes per sample.
    PutU32(out, SOUND_RATE * align);
    PutU16(out, align);
    PutU16(out, static_cast<uint32_t>(bits));
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    // The data chunk size leaves out the pad byte.
    PutU32(out, dataBytes);
    return out;
}
}  // namespace

// The order must match the note lists in MakeSystemSounds, which pairs them by index.
const char* const SYSTEM_SOUND_NAMES[17] = {
    "Cursor", "Decide", "Cancel",      "Buzzer",       "Pause",       "Save", "Ranking", "Damage",    "Miss",
    "Defeat", "Bounce", "MessageOpen", "MessageClose", "TimeWarning", "Goal", "OneUp",   "NameEntry",
};

std::vector<cSound> MakeSystemSounds()
{
    // Each entry pairs by index with SYSTEM_SOUND_NAMES; for example, entry 3, "Buzzer", is a
    // square wave sliding from 110 to 100 Hz over 180 ms.
    const std::vector<cNote> notes[17] = {
        Arp({12}, 30, 0.35),
        Arp({7, 19}, 50),
        Arp({7, 0}, 50),
        {{WAVE_SQUARE, 110, 100, 180, 0.5}},
        Arp({19, 12, 19}, 45, 0.4),
        Arp({12, 16, 19, 24}, 60, 0.4, WAVE_TRIANGLE),
        Arp({16, 21}, 60, 0.4, WAVE_TRIANGLE),
        {{WAVE_SQUARE, 600, 150, 160, 0.5}, {WAVE_NOISE, 800, 400, 60, 0.3}},
        {{WAVE_TRIANGLE, Tone(7), Tone(-17), 700, 0.7}},
        {{WAVE_NOISE, 3000, 600, 200, 0.6}},
        {{WAVE_SQUARE, 200, 700, 120, 0.4}},
        Arp({24, 28}, 40, 0.3, WAVE_TRIANGLE),
        Arp({19}, 40, 0.3, WAVE_TRIANGLE),
        Arp({24, 24}, 70, 0.4),
        Arp({12, 16, 19, 24, 19, 24}, 110, 0.5, WAVE_TRIANGLE),
        Arp({16, 19, 28, 24, 26, 31}, 70, 0.45),
        Arp({12, 19, 24}, 80, 0.45, WAVE_TRIANGLE),
    };
    std::vector<cSound> out;
    for (int i = 0; i < 17; ++i) out.push_back(Make(SYSTEM_SOUND_NAMES[i], notes[i]));
    return out;
}

const char* const ACTION_SOUND_NAMES[3] = {"Coin", "Shot", "Jump"};
const char* const TUNE_FILE = "bgm/Theme.ogg";

std::vector<cSound> MakeActionSounds()
{
    return {
        Make(ACTION_SOUND_NAMES[0], Arp({23, 28}, 70, 0.45)),
        Make(ACTION_SOUND_NAMES[1], {{WAVE_SQUARE, 1400, 500, 90, 0.35}}),
        Make(ACTION_SOUND_NAMES[2], {{WAVE_SQUARE, 300, 800, 140, 0.35}}),
    };
}

std::vector<int16_t> MakeTune()
{
    // A cheerful eight-bar loop in C major: melody over a walking bass, 132
    // beats a minute, quavers. -100 is a rest.
    static const int MELODY[] = {
        3,  7,  10, 7,  12, 10, 7,  10, 8,  12,   15, 12, 17, 15, 12, 15, 5,  8,    12, 8,    15, 12,
        8,  12, 10, 14, 17, 14, 19, 17, 14, -100, 3,  7,  10, 15, 14, 10, 7,  10,   8,  12,   15, 20,
        19, 15, 12, 15, 5,  8,  12, 17, 15, 12,   10, 8,  7,  10, 14, 10, 15, -100, 15, -100,
    };
    static const int BASS[] = {-21, -9, -16, -9, -13, -1, -8, -1, -11, 1, -4, 1, -14, -2, -9, -2};
    // Samples per quaver at 132 crotchets a minute, with integer division; at a rate of 22050 this
    // is 22050 * 60 / 132 / 2 = 5011.
    const int quaver = SOUND_RATE * 60 / 132 / 2;
    // 64 entries, eight bars of eight quavers.
    const int notes = static_cast<int>(sizeof(MELODY) / sizeof(MELODY[0]));
    // The buffer is exactly one loop long, so the tune repeats without a gap.
    std::vector<double> mix(static_cast<size_t>(notes) * quaver, 0.0);
    auto add = [&](const std::vector<double>& v, size_t at) {
        // Samples past the buffer's end are dropped, so the tails of the last notes are cut off
        // rather than written out of range.
        for (size_t i = 0; i < v.size() && at + i < mix.size(); ++i) mix[at + i] += v[i];
    };
    for (int k = 0; k < notes; ++k) {
        if (MELODY[k] != -100) {
            // Each melody note sounds for nine tenths of a quaver, leaving a short gap before the
            // next.
            add(Render({{WAVE_SQUARE, Tone(MELODY[k]), Tone(MELODY[k]), 1000 * quaver / SOUND_RATE * 9 / 10, 0.22}}),
                static_cast<size_t>(k) * quaver);
        }
        // The bass plays on every even quaver and lasts two quavers. Its 16 entries cover 32
        // quavers, so the line plays twice through the loop.
        if (k % 2 == 0) {
            const int b = BASS[(k / 2) % 16];
            add(Render({{WAVE_TRIANGLE, Tone(b), Tone(b), 1000 * 2 * quaver / SOUND_RATE, 0.35}}),
                static_cast<size_t>(k) * quaver);
        }
        // A 40 ms noise tick on every second crotchet (k = 2, 6, 10, ...); each Render call starts
        // a fresh generator, so every tick is identical.
        if (k % 4 == 2) add(Render({{WAVE_NOISE, 6000, 6000, 40, 0.12}}), static_cast<size_t>(k) * quaver);
    }
    std::vector<int16_t> out;
    out.reserve(mix.size());
    // Overlapping voices can add up to more than 1, so the mix is clamped before it is scaled to
    // 30000, below the int16 limit.
    for (double x : mix) out.push_back(static_cast<int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 30000)));
    return out;
}

std::vector<uint8_t> EncodeWav8(const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out = WavHead(static_cast<uint32_t>(samples.size()), 8);
    out.insert(out.end(), samples.begin(), samples.end());
    // 0x80 is silence for unsigned 8-bit samples; WavHead has already counted this byte in the
    // RIFF size.
    if (samples.size() % 2) out.push_back(0x80);  // chunks are padded to even sizes
    return out;
}

std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& samples)
{
    // Two bytes a sample keeps the data length even, so no pad is needed.
    std::vector<uint8_t> out = WavHead(static_cast<uint32_t>(samples.size() * 2), 16);
    // The cast keeps the two's-complement bit pattern of negative samples.
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}
