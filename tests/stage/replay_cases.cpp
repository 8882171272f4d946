/*
 * Reads and writes replay case files and plays one case through a full stage scene, returning the
 * lines a test compares with the case's expected part. A case file holds setup lines, then "---",
 * then expected lines. PlayReplayCase reads the setup words and loads the replay file either into
 * the game or into its own input. It then runs scene frames, feeding the shell input, pause
 * presses and menu confirms, until a handover, a start over, the frame limit, or a stretch of play
 * after the input has run out. Along the way it records the running digest, and at the end it adds
 * frame counts, the end reason and the saved end state.
 */
#include "tests/stage/replay_cases.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "base/format.h"
#include "shell/scene_base.h"
#include "system/input_bits.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/option_data.h"
#include "files/ranking.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/harness_host.h"
#include "tests/stage/play_digest.h"
#include "tests/stage/sample_plays.h"
#include "tests/support/program_state.h"

namespace {

// The running digest is written down every this many frames.
constexpr int DIGEST_EVERY = 50;
// Frames of play after the file's input has run out, and frames in all.
constexpr int FRAMES_PAST_INPUT = 600;
// A hard cap on scene frames, so a play that never ends still returns, with "end frame limit".
constexpr int FRAME_LIMIT = 30000;

// One named way to begin a play: the play mode, start kind and previous scene that are copied into
// the host's modes.
struct START {
    const char* sName;
    int nPlayMode, nStartKind, nPreviousScene;
};
// Looked up by the word after "start"; a name not listed leaves no start, and the case fails.
const START STARTS[] = {
    {"replay", PLAYMODE_REPLAY, START_REPLAY, SCENE_TITLE},
    {"story", PLAYMODE_STORY, 0, SCENE_WORLDMAP},
    {"challenge", PLAYMODE_CHALLENGE, 2, SCENE_CHALLENGE},
    {"stagefile", PLAYMODE_FREE, 3, SCENE_TITLE},
};

// The file named name in the folder of path.
std::string Beside(const std::string& path, const std::string& name)
{
    // Either separator counts. Beside("cases/a.rep", "b.rep") gives "cases/b.rep", and a path with
    // no folder gives just "b.rep".
    const size_t folder = path.find_last_of("/\\");
    return (folder == std::string::npos ? std::string() : path.substr(0, folder + 1)) + name;
}

std::string Hex(uint64_t value)
{
    char text[24];
    // Sixteen upper-case hex digits with leading zeros, so every digest line has the same width.
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

// Every file the play wrote under the current folder, with "\" between its
// folders as the game names it.
std::vector<std::string> FilesWritten()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        if (entry.is_regular_file()) {
            std::string name = entry.path().lexically_relative(".").generic_string();
            // Paths are made relative and given backslashes, so the listed names come out the same
            // on every platform.
            std::replace(name.begin(), name.end(), '/', '\\');
            names.push_back(name);
        }
    // Sorted, since directory iteration order is not fixed.
    std::sort(names.begin(), names.end());
    return names;
}

// The play's end state, one line a fact.
void AddEndState(std::vector<std::string>& lines)
{
    const cGameProgress& p = GameData.GameProgress;
    lines.push_back("score " + std::to_string(p.m_nScore) + " total " + std::to_string(p.m_nTotalScore) + " lives " +
                    std::to_string(p.m_nLives));
    std::string cleared = "cleared";
    // Flags are listed from index 1; index 0 is never reported.
    for (size_t i = 1; i < p.m_ClearFlags.size(); ++i)
        if (p.m_ClearFlags[i]) cleared += " " + std::to_string(i);
    lines.push_back(cleared);
    lines.push_back("best " + std::to_string(p.GetBestValue(p.m_sStageKey)));
    // A challenge is listed, numbered from 1, only when one of its two records is non-zero.
    for (size_t i = 0; i < p.m_ChallengeRecords.size(); ++i)
        if (p.m_ChallengeRecords[i].m_nFirst || p.m_ChallengeRecords[i].m_nSecond)
            lines.push_back("challenge " + std::to_string(i + 1) + " cleared " +
                            std::to_string(p.m_ChallengeRecords[i].m_nFirst) + " best " +
                            std::to_string(p.m_ChallengeRecords[i].m_nSecond));
    for (size_t genre = 0; genre < GameData.RankingSet.m_Rankings.size(); ++genre)
        for (const cRankingEntry& e : GameData.RankingSet.m_Rankings[genre].m_Entries)
            if (e.m_bUsed)
                lines.push_back("ranking " + std::to_string(genre) + " " + e.m_strName + " " +
                                std::to_string(e.m_nScore));
    for (const std::string& name : FilesWritten()) lines.push_back("written " + name);
}

}  // namespace

// Returns false if the file cannot be opened or if no setup line begins with "start ". Blank lines
// and lines starting with '#' are skipped anywhere, and a trailing carriage return is dropped, so
// CRLF files read the same. Lines go to Setup until the first "---" and to Expected after it; any
// later "---" lines are skipped.
bool ReadReplayCase(const std::string& path, REPLAYCASE& out)
{
    std::ifstream in(path);
    if (!in) return false;
    // Clears an earlier read, so lines never pile up across calls with the same out.
    out = {};
    bool below = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line == "---") {
            below = true;
            continue;
        }
        (below ? out.Expected : out.Setup).push_back(line);
    }
    return std::any_of(out.Setup.begin(), out.Setup.end(),
                       [](const std::string& l) { return l.compare(0, 6, "start ") == 0; });
}

bool WriteReplayCase(const std::string& path, const REPLAYCASE& replayCase)
{
    // Binary mode keeps "\n" line ends on every platform.
    std::ofstream out(path, std::ios::binary);
    out << "# How the replay beside is played, then (below ---) what the play showed;\n"
           "# see tests/stage/replay_cases.h. Written by the replay tests' record mode.\n";
    for (const std::string& line : replayCase.Setup) out << line << "\n";
    out << "---\n";
    for (const std::string& line : replayCase.Expected) out << line << "\n";
    // True only when the stream saw no failure through all the writes.
    return static_cast<bool>(out);
}

// A bad setup line, an unknown start, or an unreadable file gives a single "error ..." line and
// plays nothing.
std::vector<std::string> PlayReplayCase(const std::string& replayPath, const std::vector<std::string>& setup,
                                        const std::function<void(cStageScene&, int)>& afterPlayFrame,
                                        cPlayScreenPainter* painter)
{
    const START* start = nullptr;
    // Play frame the pause key is pressed in, and the frames the menu shows.
    std::map<int, int> pauses;
    int waitFrames = 0;
    bool banners = true;
    std::string linked;
    for (const std::string& line : setup) {
        std::istringstream words(line);
        std::string key, value, extra;
        words >> key >> value >> extra;
        if (key == "start") {
            for (const START& s : STARTS)
                if (value == s.sName) start = &s;
        } else if (key == "pause") {
            // "pause N M" presses the pause key at play frame N and holds the menu for M frames,
            // at least 1, or 1 when M is left out. A second pause for the same N replaces the
            // first.
            pauses[ParseLeadingInt(value.c_str())] = extra.empty() ? 1 : std::max(1, ParseLeadingInt(extra.c_str()));
        } else if (key == "wait") {
            // A negative wait becomes 0.
            waitFrames = std::max(0, ParseLeadingInt(value.c_str()));
        } else if (key == "banners" && value == "off") {
            banners = false;
        } else if (key == "linked" && !value.empty()) {
            linked = value;
        } else {
            return {"error unknown line: " + line};
        }
    }
    if (!start) return {"error no known start"};
    // The case is refused before any game state is touched.
    if (!linked.empty() && start->nStartKind == START_REPLAY) return {"error a played-back replay has no next area"};

    SampleGame game;
    ProgramState kept;
    kept.Keep(GameData.RankingSet);
    // Rankings are entered under a fixed name as the clear is left.
    kept.Keep(GameData.Options).m_nRankingMode = 3;
    GameData.Options.m_sRankingName = "REPLAY";
    // The save folders are made before play; FilesWritten later lists whatever ends up under the
    // current folder.
    for (const char* folder : {"user_data\\story", "user_data\\challenge", "user_data\\free"})
        std::filesystem::create_directories(folder);

    // The title's replay item reads the file into the game; a play from
    // another screen takes the file's stage and progress and its input.
    const bool playback = start->nStartKind == START_REPLAY;
    cReplay input;
    std::vector<std::string> lines;
    // In playback the file loads into GameData.Replay for the scene to play back; otherwise it
    // loads into input, which the loop feeds to the shell frame by frame. Either way the stage,
    // progress, world map and system data come from the file.
    if (!LoadReplayFile(playback ? GameData.Replay : input, replayPath, GameData.StageData, GameData.PlayStageData,
                        GameData.GameProgress, GameData.WorldMap, GameData.SystemData)) {
        return {"error the replay file cannot be read"};
    }
    // Feeding starts again from the file's first frame.
    input.Rewind();
    if (!banners) GameData.StageData.m_bStageBanner = GameData.StageData.m_bStartBanner = 0;

    SampleShell& shell = game.Shell();
    shell.nWaitFrames = waitFrames;
    cHarnessHost& host = game.Host();
    if (painter) host.onPainter = [painter] { return painter; };
    host.Modes.nPlayMode = start->nPlayMode;
    host.Modes.nStartKind = start->nStartKind;
    host.Modes.nPreviousScene = start->nPreviousScene;
    // Ranking follows the system data's setting for the chosen play mode.
    host.Modes.bRankingOn = GameData.SystemData.m_ModeSettings[start->nPlayMode].m_bRanking;
    host.Modes.nNextScene = SCENE_STAGE;

    auto scene = std::make_unique<cStageScene>(GameData, host);
    cPlayDigest digest;
    std::string end = "end frame limit";
    int frames = 0, playFrames = 0, pastInput = 0, waiting = 0, menuFrames = 0;
    bool inputOut = false;
    while (frames < FRAME_LIMIT) {
        const int before = scene->m_nState;
        const bool playing = before == STAGE_PLAY;
        // Keys are cleared each frame, so only the branch taken below presses anything.
        shell.wDirection = shell.wButtons = 0;
        // Pressed once: the play frame is the same again after the menu.
        // The frame the key is pressed in plays nothing, and the recording
        // of the play holds nothing of it.
        const auto pause = playing ? pauses.find(playFrames) : pauses.end();
        shell.bPause = pause != pauses.end() ? 1 : 0;
        if (shell.bPause) {
            // Afterwards the menu frames count down with nothing pressed while menuFrames is above
            // 1. With the scene not playing, the confirm presses of the last branch then begin.
            menuFrames = pause->second;
            pauses.erase(pause);
        } else if (before == STAGE_PAUSEMENU && menuFrames > 1) {
            // The menu shown, nothing pressed.
            --menuFrames;
        } else if (playing && !playback && !inputOut) {
            // Once PlayFrame returns non-zero the input counts as run out, and play goes on with
            // no keys pressed.
            inputOut = input.PlayFrame(shell.wDirection, shell.wButtons) != 0;
        } else if (!playing) {
            // Between plays confirm is pressed every other frame, each a new press.
            shell.wButtons = waiting++ % 2 == 0 ? MENU_CONFIRM : 0;
        }
        // Only play frames after the input ran out count toward FRAMES_PAST_INPUT.
        if (playing && inputOut) ++pastInput;

        scene->Run();
        ++frames;
        // The digest takes in every scene frame, menus and banners included, not just play frames.
        digest.AddFrame(*scene);
        // A pause-press frame is not counted, so playFrames stays in step with the recorded input.
        if (playing && !shell.bPause) {
            if (afterPlayFrame) afterPlayFrame(*scene, playFrames);
            ++playFrames;
        }
        if (frames % DIGEST_EVERY == 0) lines.push_back("digest " + std::to_string(frames) + " " + Hex(digest.Value()));

        const int after = scene->m_nState;
        if (!shell.HandOvers.empty()) {
            // The next area of a chain: the same screen again, on the stage
            // the clear has read, with the input of the linked file.
            if (shell.HandOvers.front() == SCENE_STAGE && !linked.empty()) {
                lines.push_back("link " + std::to_string(frames) + " play " + std::to_string(playFrames) + " area " +
                                std::to_string(GameData.GameProgress.m_nArea) + " stage " + GameData.StageData.m_sPath);
                // The linked file's stage and progress load into throwaway copies, since the clear
                // has already read the next stage. Its input goes to input, and its world map and
                // system data go to GameData.
                cStageData linkedStage, linkedPlay;
                cGameProgress linkedProgress;
                if (!LoadReplayFile(input, Beside(replayPath, linked), linkedStage, linkedPlay, linkedProgress,
                                    GameData.WorldMap, GameData.SystemData)) {
                    end = "end the linked replay file cannot be read";
                    break;
                }
                input.Rewind();
                linked.clear();
                inputOut = false;
                pastInput = 0;
                shell.HandOvers.clear();
                // Skips this frame's end checks; the same scene plays on with the new input.
                continue;
            }
            // Any other handover, or a stage handover once the link has been used, ends the play
            // with the scene number.
            end = "end handover " + std::to_string(shell.HandOvers.front());
            break;
        }
        // Falling back to the ready state from play, retry or the pause menu means the stage
        // starts over, which ends the case.
        if (after == STAGE_READY && (before == STAGE_PLAY || before == STAGE_RETRY || before == STAGE_PAUSEMENU)) {
            end = "end start over";
            break;
        }
        if (pastInput >= FRAMES_PAST_INPUT) {
            end = "end input run out";
            break;
        }
    }
    lines.push_back("frames " + std::to_string(frames) + " play " + std::to_string(playFrames) + " digest " +
                    Hex(digest.Value()));
    lines.push_back(end);
    AddEndState(lines);

    // The scene is destroyed only after the end state has been read into lines.
    scene.reset();
    return lines;
}
