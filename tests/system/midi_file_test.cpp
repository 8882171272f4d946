#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <ctime>
#include <utility>
#include <vector>

#include "base/log.h"
#include "system/midi_file.h"
#include "tests/system/midi_songs.h"
#include "tests/support/test_dir.h"

using namespace midisongs;

TEST(MidiFile, ConvertsTwoTracksIntoTheGoldenImage)
{
    ScopedTestDir dir;
    WriteFileBytes("song.mid", TwoTrackSong());
    cMidiFile midi("song.mid");
    ASSERT_TRUE(midi.HasImage());
    EXPECT_EQ(Bytes(midi.Image().begin(), midi.Image().end()), TwoTrackImage());
    EXPECT_EQ(midi.Division(), 96);
    EXPECT_DOUBLE_EQ(midi.Length(), 1.5);  // 288 ticks at 500000 us a quarter of 96
}

TEST(MidiFile, EndOfTrackComesAfterEveryEventAtTheLatestEnd)
{
    // Three tracks ending at 960, 1920 and 480; one note each at 400.
    ScopedTestDir dir;
    WriteFileBytes("three.mid",
                   Join({Header(1, 3, 480), Track(HexBytes("8310 903C40 8430 FF2F00")),
                         Track(HexBytes("8310 913C40 8B70 FF2F00")), Track(HexBytes("8310 923C40 50 FF2F00"))}));
    cMidiFile midi("three.mid");
    ASSERT_TRUE(midi.HasImage());
    Bytes body(midi.Image().begin() + MIDI_IMAGE_HEADER, midi.Image().end());
    EXPECT_EQ(body, HexBytes("8310 903C40 00 913C40 00 923C40 8B70 FF2F00"));  // 400 + 1520 = 1920
}

TEST(MidiFile, PlayLengthFollowsTempoChanges)
{
    // 500000 us until tick 480, then 250000 us until the end at 960.
    ScopedTestDir dir;
    WriteFileBytes("tempo.mid", Join({Header(0, 1, 480), Track(HexBytes("00 FF5103 07A120 8360 FF5103 03D090"
                                                                        "8360 FF2F00"))}));
    cMidiFile midi("tempo.mid");
    ASSERT_TRUE(midi.HasImage());
    EXPECT_DOUBLE_EQ(midi.Length(), 0.75);
}

TEST(MidiFile, RefusesWhatIsNoStandardMidiFileWithItsLogLine)
{
    struct Case {
        const char* what;
        Bytes file;
        const char* line;
    };
    const Case cases[] = {
        {"not MThd", Join({HexBytes("4D546865"), Bytes(20, 0)}), "標準MIDIでない(4)"},
        {"too short", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6}, "標準MIDIでない(4)"},
        {"header length 7", Join({HexBytes("4D546864 00000007 0000 0001 0060"), Track(HexBytes("00FF2F00"))}),
         "標準MIDIでない(6)"},
        {"format 2", Join({Header(2, 1, 96), Track(HexBytes("00FF2F00"))}), "対応フォーマットが2でない"},
        {"format 3", Join({Header(3, 1, 96), Track(HexBytes("00FF2F00"))}), "対応フォーマットが0または1でない"},
        {"no MTrk", Join({Header(0, 1, 96), HexBytes("4D54726C 00000004 00FF2F00")}), "標準MIDIでない(4)"},
        {"no tracks", Join({Header(1, 0, 96), Track(HexBytes("00FF2F00"))}), "標準MIDIでない(トラックがない)"},
    };
    for (const Case& c : cases) {
        ScopedTestDir dir;
        ASSERT_EQ(CreateReportLog("report.txt"), 1);
        WriteFileBytes("bad.mid", c.file);
        cMidiFile midi("bad.mid");
        EXPECT_FALSE(midi.HasImage()) << c.what;
        std::string log = ReadFileText("report.txt");
        EXPECT_NE(log.find(std::string("Midi bad.mid Init ") + c.line), std::string::npos) << c.what << ": " << log;
    }
}

namespace {

// The events of a converted image as (absolute tick, event bytes), read
// apart from the converter: every event in the image has its status byte.
// Empty when the image does not parse exactly to its end.
std::vector<std::pair<uint32_t, Bytes>> ImageEvents(const std::vector<uint8_t>& image)
{
    std::vector<std::pair<uint32_t, Bytes>> events;
    size_t at = MIDI_IMAGE_HEADER;
    uint32_t time = 0;
    auto quantity = [&](uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4 && at < image.size(); ++i) {
            const uint8_t b = image[at++];
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    };
    while (at < image.size()) {
        uint32_t delta = 0, length = 0;
        if (!quantity(delta) || at >= image.size() || !(image[at] & 0x80)) return {};
        time += delta;
        const size_t first = at;
        const uint8_t status = image[at++];
        if (status == 0xFF) {
            ++at;
            if (!quantity(length)) return {};
            at += length;
        } else if (status == 0xF0 || status == 0xF7) {
            if (!quantity(length)) return {};
            at += length;
        } else {
            at += status >= 0xC0 && status <= 0xDF ? 1 : 2;
        }
        if (at > image.size()) return {};
        events.push_back({time, Bytes(image.begin() + first, image.begin() + at)});
    }
    return events;
}

}  // namespace

// A track that reaches the end of the file, or data that stops making sense,
// ends the track with its last whole event: the tune plays as far as that,
// with one report line, and the tracks after it stay empty.
TEST(MidiFile, ATrackCutShortOrDamagedEndsWithItsLastWholeEvent)
{
    struct Case {
        const char* what;
        Bytes file;
        const char* body;  // the converted track
        const char* line;  // the report line's end; "" for none
    };
    const Bytes notes = HexBytes("00 903C40 8140 803C40 00FF2F00");  // 0 to 192
    const Case cases[] = {
        {"delta cut by the end", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 81"))}), "00 903C40 00 FF2F00",
         "トラック0はここまで(データが途中で終わる)"},
        {"note cut by the end", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 60 903C"))}), "00 903C40 00 FF2F00",
         "トラック0はここまで(データが途中で終わる)"},
        {"running status cut by the end", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 60 3C"))}),
         "00 903C40 00 FF2F00", "トラック0はここまで(データが途中で終わる)"},
        {"sysex longer than the file", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 10 F07F 0102"))}),
         "00 903C40 00 FF2F00", "トラック0はここまで(データが途中で終わる)"},
        {"sysex length cut by the end", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 10 F081"))}),
         "00 903C40 00 FF2F00", "トラック0はここまで(データが途中で終わる)"},
        {"meta longer than the file", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 10 FF0110 41"))}),
         "00 903C40 00 FF2F00", "トラック0はここまで(データが途中で終わる)"},
        {"meta type cut by the end", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 10 FF"))}),
         "00 903C40 00 FF2F00", "トラック0はここまで(データが途中で終わる)"},
        {"endless delta", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 FFFFFFFF 803C40 00FF2F00"))}),
         "00 903C40 00 FF2F00", "トラック0はここまで(可変長の値が不正)"},
        {"ticks beyond what a delta can hold",
         Join({Header(0, 1, 96), Track(HexBytes("00 903C40 FFFFFF7F 803C00 01 3C00 00FF2F00"))}),
         "00 903C40 FFFFFF7F 803C00 00 FF2F00", "トラック0はここまで(時間が長すぎる)"},
        {"a data byte before any status", Join({Header(0, 1, 96), Track(HexBytes("00 3C40 00FF2F00"))}), "00 FF2F00",
         "トラック0はここまで(ステータスがない)"},
        {"second track missing", Join({Header(1, 2, 96), Track(notes)}), "00 903C40 8140 803C40 00 FF2F00",
         "トラック1はここまで(データが途中で終わる)"},
        // Track 1's note at 48 is whole, its next event is cut: the tune
        // still ends where track 0 does.
        {"second track cut", Join({Header(1, 2, 96), Track(notes), HexBytes("4D54726B 00000010 30 913E40 30 81")}),
         "00 903C40 30 913E40 8110 803C40 00 FF2F00", "トラック1はここまで(データが途中で終わる)"},
        {"third track damaged",
         Join({Header(1, 3, 96), Track(notes), Track(HexBytes("00 3C40 00FF2F00")),
               Track(HexBytes("00 923C40 00FF2F00"))}),
         "00 903C40 8140 803C40 00 FF2F00", "トラック1はここまで(ステータスがない)"},
        // The file ends between two events: the track simply ends there.
        {"no end of track", Join({Header(0, 1, 96), Track(HexBytes("00 903C40 60 803C40"))}),
         "00 903C40 60 803C40 00 FF2F00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTestDir dir;
        ASSERT_EQ(CreateReportLog("report.txt"), 1);
        WriteFileBytes("cut.mid", c.file);
        cMidiFile midi("cut.mid");
        ASSERT_TRUE(midi.HasImage());
        EXPECT_EQ(Bytes(midi.Image().begin() + MIDI_IMAGE_HEADER, midi.Image().end()), HexBytes(c.body));
        const std::string log = ReadFileText("report.txt");
        if (*c.line)
            EXPECT_NE(log.find(std::string("Midi cut.mid Init ") + c.line), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
    }

    // The sample song cut after every one of its bytes: each is played as
    // far as it goes, every event one of the whole song's at its own tick.
    const Bytes song = TwoTrackSong();
    cMidiFile whole("song.mid", song);
    const auto all = ImageEvents(whole.Image());
    ASSERT_EQ(all.size(), 9u);
    for (size_t size = 22; size < song.size(); ++size) {
        SCOPED_TRACE(size);
        cMidiFile cut("song.mid", Bytes(song.begin(), song.begin() + static_cast<std::ptrdiff_t>(size)));
        ASSERT_TRUE(cut.HasImage());
        const auto events = ImageEvents(cut.Image());
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().second, HexBytes("FF2F00"));
        for (size_t i = 0; i + 1 < events.size(); ++i)
            EXPECT_NE(std::find(all.begin(), all.end(), events[i]), all.end()) << i;
    }
}

TEST(MidiFile, OneLongTrackAmongManyEmptyOnesMergesQuickly)
{
    // 20,000 notes in track 0, then 65,534 tracks holding only their end.
    Bytes notes;
    for (int i = 0; i < 20000; ++i) notes.insert(notes.end(), {0x01, 0x90, 0x3C, 0x40});
    Bytes longTrack = notes;
    longTrack.insert(longTrack.end(), {0x00, 0xFF, 0x2F, 0x00});
    Bytes file = Join({Header(1, 0xFF, 96), Track(longTrack)});
    file[10] = 0xFF;  // 65,535 tracks
    const Bytes empty = Track(HexBytes("00FF2F00"));
    for (int t = 1; t < 0xFFFF; ++t) file.insert(file.end(), empty.begin(), empty.end());

    // <chrono> cannot be built with the game's code page: processor time is enough.
    const std::clock_t start = std::clock();
    cMidiFile midi("many.mid", file);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    ASSERT_TRUE(midi.HasImage());
    // The notes as they were, then the one end of the tune at tick 20,000.
    Bytes body(midi.Image().begin() + MIDI_IMAGE_HEADER, midi.Image().end());
    Bytes expected = notes;
    expected.insert(expected.end(), {0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(body, expected);
    EXPECT_LT(seconds, 5.0);  // a merge that looks at every track per event takes minutes here
}

TEST(MidiFile, MissingFileIsReported)
{
    ScopedTestDir dir;
    ASSERT_EQ(CreateReportLog("report.txt"), 1);
    cMidiFile midi("none.mid");
    EXPECT_FALSE(midi.HasImage());
    EXPECT_NE(ReadFileText("report.txt").find("Midi none.mid Create ファイルが開けません"), std::string::npos);
}

TEST(MidiFile, VariableLengthQuantities)
{
    struct Case {
        uint32_t value;
        Bytes bytes;
    };
    const Case cases[] = {{0, {0x00}},
                          {0x7F, {0x7F}},
                          {0x80, {0x81, 0x00}},
                          {0x3FFF, {0xFF, 0x7F}},
                          {0x4000, {0x81, 0x80, 0x00}},
                          {0x200000, {0x81, 0x80, 0x80, 0x00}},
                          {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const Case& c : cases) {
        uint8_t out[4] = {};
        ASSERT_EQ(cMidiFile::WriteVarLen(out, c.value), static_cast<int>(c.bytes.size())) << c.value;
        EXPECT_EQ(Bytes(out, out + c.bytes.size()), c.bytes) << c.value;
        uint32_t back = 1;
        EXPECT_EQ(cMidiFile::ReadVarLen(c.bytes.data(), c.bytes.data() + c.bytes.size(), back),
                  static_cast<int>(c.bytes.size()));
        EXPECT_EQ(back, c.value);
    }
    uint8_t out[4] = {};
    EXPECT_EQ(cMidiFile::WriteVarLen(out, 0x10000000), 0);
    const uint8_t endless[5] = {0x81, 0x81, 0x81, 0x81, 0x00};
    uint32_t value = 0;
    EXPECT_EQ(cMidiFile::ReadVarLen(endless, endless + 5, value), 0);
    EXPECT_EQ(cMidiFile::ReadVarLen(endless, endless + 2, value), 0);
}
