// A replay played back by the game as the player plays one back: the
// title's replay item, the file chosen in its dialog, every message of the
// play closed with confirm. The replay is the case of tests/replays whose
// stage holds blocks that appear by chance, one of them for good, recorded
// through a retry, a pause and a message held a while; the stage tests hold
// its every frame to the recorded play, headless and with the game's
// painter, and here the game itself plays it to the recorded clear. So it
// plays the scrolling case whose clear hangs on where a spark fired after a
// message starts.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/app/sample_game_run.h"
#include "tests/support/bitmap_colours.h"
#include "tests/support/game_process.h"
#include "tests/support/test_dir.h"

namespace {

const char CASE_REPLAY[] = "meadow_by_chance_after_a_retry_a_pause_and_a_wait.rpl4_708";
const char PLAYER_REPLAY[] = "user_data\\rpl4\\ByChance.rpl4_708";
// Title rows: 0 new story, 1 continue, 2 challenge, 3 stage file, 4 replay,
// 5 options, 6 exit; the cursor wraps round, up from the first row.
const char REPLAY_ENTRY[] = "UUUZ";
const char REPLAY_DIALOG_TITLE[] = "リプレイファイルの読み込み";
const char STAGE_BACKGROUND[] = "bmp\\back\\Hills.bmp";

// The banners, cells of the word sheet drawn at their place on the screen.
struct Banner {
    RECT cell;
    int x, y;
};
const Banner REPLAY_BANNER = {{0, 32, 128, 64}, 256, 224};
const Banner CLEAR_BANNER = {{0, 64, 128, 96}, 256, 192};

// The recorded play, from the replay's case file: 761 frames from the
// stage's set-up to its clear (about 13 s), with two signs read on the way.
constexpr int SIGNS_READ = 2;
// From the replay's banner to the clear, the messages closed as soon as
// they show: the recording's length four times over, for a loaded machine.
constexpr DWORD PLAYBACK_LIMIT = 52000;

std::string CaseReplayPath(const char* name = CASE_REPLAY)
{
    std::string path = "Z:";
    path += REPLAYS_DIR;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path + "\\" + name;
}

// The blocks by chance: the cells (column, row 1) of the view at its start,
// where the stage's background shows when they do not.
enum BlockShows { HIDDEN, SHOWN, UNCLEAR };
constexpr int BLOCK_ROW_Y = 32, LATCHED_X = 3 * 32, FLICKERING_X = 5 * 32;

// The share of a picture cell's pixels (those not of the colour left out)
// that the picture shows alike with the cell's top left at (x, y).
double ShareShown(const std::vector<COLORREF>& picture, int width, const std::vector<COLORREF>& cell, int cellWidth,
                  int x, int y, const COLORREF* leftOut = nullptr)
{
    if (cell.empty() || width <= 0 || cellWidth <= 0) return 0;
    size_t own = 0, shown = 0;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (leftOut && cell[i] == *leftOut) continue;
        const size_t at = static_cast<size_t>(y + static_cast<int>(i) / cellWidth) * width + x + i % cellWidth;
        ++own;
        shown += at < picture.size() && picture[at] == cell[i];
    }
    return own ? static_cast<double>(shown) / static_cast<double>(own) : 0;
}

BlockShows Block(const std::vector<COLORREF>& picture, int width, int x)
{
    const RECT cell = {x, BLOCK_ROW_Y, x + 32, BLOCK_ROW_Y + 32};
    const std::vector<COLORREF> background = BitmapPixels(STAGE_BACKGROUND, cell);
    if (background.empty() || width <= 0) return UNCLEAR;
    const double share = ShareShown(picture, width, background, 32, x, BLOCK_ROW_Y);
    return share > 0.98 ? HIDDEN : share < 0.8 ? SHOWN : UNCLEAR;
}

int ClientWidth(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client.right;
}

// The share of the banner's own pixels (those of its cell that are not the
// sheet's transparent colour, the cell's most frequent one) that the picture
// shows where the banner is drawn.
double BannerShown(const std::vector<COLORREF>& picture, int width, const Banner& banner)
{
    const std::vector<COLORREF> cell = BitmapPixels("bmp\\Word.bmp", banner.cell);
    if (cell.empty()) return 0;
    std::map<COLORREF, int> counts;
    for (COLORREF c : cell) ++counts[c];
    const COLORREF transparent = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                     return a.second < b.second;
                                 })->first;
    return ShareShown(picture, width, cell, banner.cell.right - banner.cell.left, banner.x, banner.y, &transparent);
}

// The scrolling meadow whose hero's spark, fired after a message shown for
// no time, clears the stage when it hits the first slime: it starts a pixel
// off, and misses, unless the stage places the hero on the screen itself
// before the wait, since the game closes such a message before it draws a
// frame of it. The recorded play clears 62 frames into the play.
const char SHOT_CASE_REPLAY[] = "meadow_scrolling_clears_with_a_shot_after_a_message_of_no_time.rpl4_708";
const char SHOT_PLAYER_REPLAY[] = "user_data\\rpl4\\ShotAfterMessage.rpl4_708";

using ReplayOnDesktop = SampleGameTest;

}  // namespace

// The game plays the replay back to the clear it recorded: the replay's
// banner, then the play, held still only by the signs' messages, each closed
// with confirm; then the clear's banner, within the time the recording
// lasts and no more messages than it read. Played out of step, the hero
// would stop short of the goal or fall, and the game start the replay over
// (another message of the first sign, or the time gone) with no clear.
// Confirm then leaves the clear, which starts the replay over, and the
// report log holds no fault.
TEST_F(ReplayOnDesktop, APlayWithBlocksByChancePlaysBackToItsRecordedClear)
{
    std::filesystem::create_directories("user_data\\rpl4");
    ASSERT_TRUE(WriteFileBytes(PLAYER_REPLAY, ReadFileBytes(CaseReplayPath()))) << CaseReplayPath();
    std::remove("Report_Game.txt");

    SampleGameRun run;
    ASSERT_TRUE(run.Start());
    const std::vector<COLORREF> title = run.Still();
    const int width = ClientWidth(run.Window());
    ASSERT_TRUE(run.Press(REPLAY_ENTRY));
    HWND dialog = run.WaitDialog(REPLAY_DIALOG_TITLE);
    ASSERT_TRUE(dialog) << "no replay dialog";
    run.ChooseFile(dialog, FullPath(PLAYER_REPLAY));
    // The replay's banner over the stage as set up: no frame of play has
    // tested the blocks by chance yet, and neither shows.
    std::vector<COLORREF> banner;
    for (const DWORD chosen = GetTickCount(); banner.empty() && GetTickCount() - chosen < 60000; PumpFor(50)) {
        std::vector<COLORREF> now = ClientPixels(run.Window());
        if (BannerShown(now, width, REPLAY_BANNER) > 0.9) banner = std::move(now);
    }
    ASSERT_FALSE(banner.empty()) << "the replay did not start";
    const DWORD started = GetTickCount();
    EXPECT_EQ(Block(banner, width, LATCHED_X), HIDDEN);
    EXPECT_EQ(Block(banner, width, FLICKERING_X), HIDDEN);
    // The play up to the first sign, the view still at the stage's start,
    // read as fast as it goes: the block that latches, once it has shown,
    // shows in every picture (until the sign's message holds the picture).
    int latchedAt = -1, pictures = 0, unchanged = 0;
    for (std::vector<COLORREF> last = banner; unchanged < 8 && GetTickCount() - started < 10000; PumpFor(20)) {
        std::vector<COLORREF> now = ClientPixels(run.Window());
        if (BannerShown(now, width, REPLAY_BANNER) > 0.9) continue;
        unchanged = now == last ? unchanged + 1 : 0;
        ++pictures;
        const BlockShows latched = Block(now, width, LATCHED_X);
        if (latchedAt < 0 && latched == SHOWN) latchedAt = pictures;
        EXPECT_FALSE(latchedAt >= 0 && latched == HIDDEN) << "the latched block went in picture " << pictures;
        last = std::move(now);
    }
    std::printf("%d pictures of play before the first sign, the latched block shown from picture %d\n", pictures,
                latchedAt);

    // Each still picture is a sign's message or the clear. Confirm closes a
    // message; the key's press waits for the next still picture.
    int messages = 0;
    bool cleared = false;
    const auto left = [&] { return PLAYBACK_LIMIT - std::min(PLAYBACK_LIMIT, GetTickCount() - started); };
    for (bool still = run.WaitStill(left()); still;) {
        if (BannerShown(run.Still(), width, CLEAR_BANNER) > 0.9) {
            cleared = true;
            break;
        }
        ASSERT_LT(messages, SIGNS_READ) << "a message more than the recording read: the replay started over";
        ++messages;
        // The first sign stands by the start, the blocks in view: held
        // still, the picture shows them as the recorded play's frame left
        // them, the one that latches already for good, the other not.
        if (messages == 1) {
            EXPECT_EQ(Block(run.Still(), width, LATCHED_X), SHOWN);
            EXPECT_EQ(Block(run.Still(), width, FLICKERING_X), HIDDEN);
        }
        const std::vector<COLORREF> message = run.Still();
        ASSERT_TRUE(run.Press("Z")) << "message " << messages << " did not close";
        still = run.Still() != message || run.WaitStill(left());
    }
    std::printf("played back to the clear in %lu ms\n", GetTickCount() - started);
    ASSERT_TRUE(cleared) << "no clear within " << PLAYBACK_LIMIT << " ms of play";
    EXPECT_EQ(messages, SIGNS_READ);

    run.Hold('Z', 300);
    bool again = false;
    for (const DWORD left = GetTickCount(); !again && GetTickCount() - left < 20000; PumpFor(50))
        again = BannerShown(ClientPixels(run.Window()), width, REPLAY_BANNER) > 0.9;
    EXPECT_TRUE(again) << "the clear did not start the replay over";
    EXPECT_EQ(run.Quit(), 0);
    // Only real faults in the report: every picture the stage loads is there.
    const std::string report = ReadFileText("Report_Game.txt");
    EXPECT_EQ(report.find("err"), std::string::npos) << report;
    EXPECT_EQ(report.find("LoadImage Err"), std::string::npos) << report;
}

// The game plays the scrolling replay back to the clear its spark brought:
// the replay's banner, the play, then the clear's banner. Played out of
// step, the spark misses, the recorded input runs out and the game starts
// the replay over: its banner shows again with no clear.
TEST_F(ReplayOnDesktop, AShotAfterAMessageOfNoTimePlaysBackToItsRecordedClear)
{
    std::filesystem::create_directories("user_data\\rpl4");
    ASSERT_TRUE(WriteFileBytes(SHOT_PLAYER_REPLAY, ReadFileBytes(CaseReplayPath(SHOT_CASE_REPLAY))));

    SampleGameRun run;
    ASSERT_TRUE(run.Start());
    const int width = ClientWidth(run.Window());
    ASSERT_TRUE(run.Press(REPLAY_ENTRY));
    HWND dialog = run.WaitDialog(REPLAY_DIALOG_TITLE);
    ASSERT_TRUE(dialog) << "no replay dialog";
    run.ChooseFile(dialog, FullPath(SHOT_PLAYER_REPLAY));
    // Banners seen in turn: the replay's, then either the clear's or the
    // replay's again.
    enum { WAITING, BANNER, PLAYING, CLEARED, STARTED_OVER } seen = WAITING;
    for (const DWORD chosen = GetTickCount(); seen < CLEARED && GetTickCount() - chosen < 60000; PumpFor(20)) {
        const std::vector<COLORREF> now = ClientPixels(run.Window());
        const bool replay = BannerShown(now, width, REPLAY_BANNER) > 0.9;
        if (seen == WAITING && replay)
            seen = BANNER;
        else if (seen == BANNER && !replay)
            seen = PLAYING;
        else if (seen == PLAYING && BannerShown(now, width, CLEAR_BANNER) > 0.9)
            seen = CLEARED;
        else if (seen == PLAYING && replay)
            seen = STARTED_OVER;
    }
    ASSERT_NE(seen, WAITING) << "the replay did not start";
    EXPECT_NE(seen, STARTED_OVER) << "the replay started over with no clear: the spark missed";
    EXPECT_EQ(seen, CLEARED);
    EXPECT_EQ(run.Quit(), 0);
}
