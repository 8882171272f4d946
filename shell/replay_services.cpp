/*
 * Serves the window thread's replay requests. SuggestReplayFileName builds a numbered file name
 * from the stage key. AskReplayFileName offers that name in the save dialog, with a filter for the
 * versioned extension. SaveReplayForPlay writes either the current play's replay or the previous
 * play's, each with its progress. LoadReplayForPlay reads into locals and moves them into GameData
 * only when the file reads and its stage has a hero.
 */
#include "shell/replay_services.h"

#include <string>

#include "shell/file_dialog.h"
#include "base/format.h"
#include "system/message_box.h"
#include "system/paths.h"
#include "system/system_ini.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "gfx/dialog_mode.h"
#include "records/data_record.h"
#include "records/palette_data.h"

namespace {

constexpr const char* kReplayFolder = "user_data\\rpl4\\";

// "rpl4_" and the data version.
std::string ReplayExtension() { return FormatText("rpl4_%d", DATA_VERSION); }

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::string SuggestReplayFileName(const std::string& stageKey, bool (*exists)(const std::string& path))
{
    // An empty key gives an empty name, so the dialog opens proposing nothing.
    if (stageKey.empty()) return {};
    std::string name;
    ChangeExtension(name, stageKey, ReplayExtension().c_str());
    StripDirectory(name);
    const std::string base = kReplayFolder + name;
    // Tens from 0 to 8, units from 0 to 8: 81 names, the last one taken
    // when every one exists.
    std::string numbered;
    // Index i gives the tens digit i / 9 and the units digit i % 9, so i = 10 gives the digits (1,
    // 1). The loop stops at the first name that does not exist; if all exist it ends on (8, 8).
    for (int i = 0; i < 81; ++i) {
        AddNumberSuffix(numbered, base, i / 9, i % 9);
        if (!exists(numbered)) break;
    }
    // Only the file name is proposed, because the dialog itself opens in the replay folder.
    StripDirectory(numbered);
    return numbered;
}

int AskReplayFileName(HWND owner, char* path)
{
    const std::string suggestion = SuggestReplayFileName(GameData.GameProgress.m_sStageKey, FileExists);
    // lstrcpynA cuts the suggestion to fit the buffer and always terminates it.
    lstrcpynA(path, suggestion.c_str(), FILE_DIALOG_PATH_SIZE);
    const std::string extension = ReplayExtension();
    std::string filter = FormatText("ReplayFile ( *.%s )", extension.c_str());
    // The filter is a list of NUL-ended strings. c_str() adds the final NUL, which ends the list
    // with a double NUL.
    filter += '\0';
    filter += FormatText("*.%s", extension.c_str());
    filter += '\0';
    // The dialog-box mode is on only while the dialog runs, and is turned off whatever the dialog
    // returns.
    DDSetDialogBoxMode(1);
    const int chosen =
        SaveFileDialog(owner, path, kReplayFolder, SystemIni.English ? "Save replay file" : "リプレイファイルの保存",
                       filter.c_str(), extension.c_str(), 1);
    DDSetDialogBoxMode(0);
    return chosen;
}

int SaveReplayForPlay(const char* path, int previous)
{
    cReplay& replay = previous ? GameData.LastReplay : GameData.Replay;
    cGameProgress& progress = previous ? GameData.LastReplayProgress : GameData.ReplayProgress;
    if (SaveReplayFile(replay, path, GameData.StageData, GameData.PlayStageData, progress)) return 1;
    ErrorBoxF("リプレイファイル %s の保存に失敗しました！", path);
    return 0;
}

int LoadReplayForPlay(const char* path)
{
    // Read beside the game first: the hero is checked before anything is taken.
    cReplay replay;
    cStageData stage, play;
    // The progress starts as a copy of the current one, read beside it, so a failure leaves
    // GameData.GameProgress as it was.
    cGameProgress progress = GameData.GameProgress;
    if (!LoadReplayFile(replay, path, stage, play, progress, GameData.WorldMap, GameData.SystemData)) {
        // On every path the stage palette is registered to GameData.StageData's lists, because the
        // local stage ends at return.
        RegisterPalette(PALETTE_STAGE, GameData.StageData.Lists());
        ErrorBoxF("リプレイファイル %s の読み込みに失敗しました！", path);
        return 0;
    }
    if (!stage.HasHero()) {
        RegisterPalette(PALETTE_STAGE, GameData.StageData.Lists());
        ErrorBox("主人公が配置されていないのでプレイできません！");
        return 0;
    }
    GameData.StageData = std::move(stage);
    // Registration comes after the move, since the lists now belong to GameData.StageData.
    RegisterPalette(PALETTE_STAGE, GameData.StageData.Lists());
    GameData.PlayStageData = std::move(play);
    GameData.Replay.Copy(replay);
    // The replay is rewound so playback starts from its first input.
    GameData.Replay.Rewind();
    GameData.GameProgress = progress;
    return 1;
}
