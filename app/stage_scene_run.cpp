// The Windows shell's stage host: what the running stage asks of the scene
// manager, player 1's input, the keyboard, the fades, the sound and music of
// the window thread, the sub-loops, the dialogs and the stage files.
#include <windows.h>

#include <memory>
#include <vector>

#include "base/checked.h"
#include "base/close_request.h"
#include "base/log.h"
#include "base/machine.h"
#include "system/main_window_handle.h"
#include "app/game_init.h"
#include "app/program_services.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "shell/game_start.h"
#include "shell/load_stage.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "shell/window_requests.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "system/message_box.h"
#include "system/paths.h"
#include "system/sound.h"
#include "system/timing.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "gfx/display.h"
#include "gfx/fade.h"
#include "gfx/fill.h"
#include "gfx/palette_table.h"
#include "gfx/render_state.h"
#include "scenes/sub_loops.h"
#include "stage/draw/play_screen_draw.h"
#include "stage/draw/stage_states_draw.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/stage_host.h"

namespace {

cInput* PlayerOne() { return Inputs.Players.empty() ? nullptr : &Inputs.Players[0]; }

class cShellStageHost : public cStageHost {
public:
    void ReadModes(STAGEMODES& modes) override
    {
        modes.nPlayMode = SceneManager.m_nPlayMode;
        modes.nStartKind = SceneManager.m_nGameKind;
        modes.bRankingOn = SceneManager.m_bRankingOn;
        modes.bDirectPlay = SceneManager.m_bDirectPlay;
        modes.bTestPlay = MainWindow.bFromEditor;
        modes.nPreviousScene = SceneManager.m_nPreviousScene;
    }

    void HandOver(int nextScene) override
    {
        SceneManager.m_nFrameRate = 60;
        SceneManager.m_nNextScene = nextScene;
        SceneManager.m_nPreviousScene = SCENE_STAGE;
        SceneManager.m_nCurrentScene = nextScene;
    }

    void ReadInput(uint16_t& direction, uint16_t& buttons) override
    {
        direction = buttons = 0;
        if (cInput* input = PlayerOne()) {
            direction = static_cast<uint16_t>(input->m_wDirection);
            buttons = static_cast<uint16_t>(input->m_wButtons);
        }
    }

    void WriteInput(uint16_t direction, uint16_t buttons, int numpad) override
    {
        cInput* input = PlayerOne();
        if (!input) return;
        input->m_wDirection = static_cast<int16_t>(direction);
        input->m_wButtons = static_cast<int16_t>(buttons);
        if (!numpad) return;
        const int column = (direction & 1) ? 0 : (direction & 2) ? 2 : 1;
        const int row = (direction & 4) ? 2 : (direction & 8) ? 0 : 1;
        input->m_nNumpad = 1 + column + row * 3;
    }

    void RecordInput() override
    {
        if (cInput* input = PlayerOne()) {
            input->RecordHistory();
            input->UpdateRunLengths();
        }
    }

    void MenuInput() override
    {
        if (cInput* input = PlayerOne()) {
            input->ApplyRepeat();
            input->Trigger(0);
        }
    }

    int KeyDown(int key) override { return (Machine.ReadKey(key) & 0x8000) ? 1 : 0; }
    // The players' key histories, which the flows' key conditions read. A
    // number without an input record is the checked access's report and the
    // program's close; player 1's input is read meanwhile.
    const cInputRuns* KeyInput(int input) override
    {
        const std::vector<cInput>& players = Inputs.Players;
        return players.empty() ? nullptr : &CheckedAt(players, input);
    }

    int LoadImages(cStageScene& scene, int all) override { return LoadStageImages(scene, all); }
    void ReleaseImages() override { ReleaseStageImages(); }
    int FadeIn() override
    {
        return DDFadeIn(Display.ShownPalette, 0, 255, 0, 0, 0, SceneManager.m_nFadeStep, Display.Palette, false) ? 1
                                                                                                                 : 0;
    }
    int FadeOut() override
    {
        return DDFadeOut(Display.ShownPalette, 0, 255, 0, 0, 0, SceneManager.m_nFadeStep, Display.Palette, false) ? 1
                                                                                                                  : 0;
    }
    void FillBlank() override { DDFillPal(&Display.BackBuffer, 16); }
    void DrawPicture(const cStageWorld& world, int picture, int value) override
    {
        DrawStagePicture(world, picture, value);
    }
    void DrawMenu(const cStageWorld& world, int firstText, int count, int cursor, int widthCount) override
    {
        DrawStageMenu(world, firstText, count, cursor, widthCount);
    }
    cPlayScreenPainter* Painter() override { return m_lpPainter.get(); }
    void ResetBlending() override { DDResetVertexColor(); }

    void PlaySE(SystemSound sound) override { ::PlaySE(sound); }
    void PlayUserSE(int n) override { ::PlayUserSE(n); }
    // The loop switch travels in the progress, where the window thread reads
    // it when it starts the tune.
    void RequestBgm(int n, int loop) override
    {
        GameData.GameProgress.m_bBgmLoop = loop;
        SendGameRequest(WM_GAME_BGM, 4, static_cast<LPARAM>(n));
    }

    // Only a stage-play screen has the loops; another world is not held.
    void RunPauseLoop(cStageWorld& world, int handshake) override
    {
        if (cStageScene* scene = world.Scene()) StartPauseLoop(*scene, handshake);
    }
    void RunRankingLoop(cStageWorld& world) override
    {
        if (cStageScene* scene = world.Scene()) StartRankingLoop(*scene);
    }
    void WaitWhileInactive(const std::atomic<int>* quit) override
    {
        while (!MainWindow.bAppActive && !*quit && !SceneManager.m_bQuit) Sleep(1);
    }

    // The window thread shows the dialog; the done flag is polled as for the
    // file dialogs.
    bool EnterName(std::string& name) override
    {
        MainWindow.Replies.bNameEntryDone = 0;
        SendGameRequest(WM_GAME_NAMEENTRY, 0, reinterpret_cast<LPARAM>(&name));
        while (!MainWindow.Replies.bNameEntryDone) Sleep(1);
        return !MainWindow.Replies.bNameEntryClosed;
    }
    // The window thread asks for the name, writes the file or explains why it
    // could not; either way the play goes on.
    void SaveReplay(int which) override
    {
        MainWindow.Replies.bDialogDone = 0;
        SendGameRequest(WM_GAME_SAVEREPLAY, static_cast<WPARAM>(which), 0);
        while (!MainWindow.Replies.bDialogDone) Sleep(1);
    }
    void ErrorBox(const char* text) override { ::ErrorBox(text); }
    void DataErrorBox(const char* text, int debugOnly) override
    {
        if (debugOnly && !IsTraceLogEnabled()) return;
        ::ErrorBox(text);
    }
    int FindStageFile(std::string& path, const std::string& name) override
    {
        return FindNumberedFile(path, name, "stg4");
    }
    int LoadStage(const std::string& path) override { return ::LoadStage(path, true, &GameData.PlayStageData); }
    int StartStageFile(const char* path, int directPlay) override
    {
        // A file named at start-up or chosen in the dialog is read as it is named.
        return ::StartStageFile(path, 0, directPlay);
    }

    int CountEvery(EveryMode mode, unsigned n) override { return SceneManager.m_Pacing.CountEvery(mode, n); }
    int NewSeed(unsigned& seed) override
    {
        seed = static_cast<unsigned>(timeGetTime());
        return 1;
    }
    void SetUpPlay(int frameRate) override
    {
        SceneManager.m_nLastMenuBgm = 0;
        for (cInput& input : Inputs.Players) {
            input.ClearHistory();
            input.ResetRunLengths();
        }
        SceneManager.m_Pacing.CountEvery(EveryMode::Reset, 0);
        SceneManager.m_nFrameRate = frameRate > 0 ? frameRate : 60;
    }

    void RequestClose() override { PostCloseToMainWindow(); }

private:
    const std::unique_ptr<cPlayScreenPainter> m_lpPainter = MakeGfxPainter();
};

}  // namespace

cStageHost& ShellStageHost()
{
    // It holds nothing of its own: every answer reads or writes the program's
    // objects, so the threads that run the stage (the game thread and the
    // loops it waits for) share it as they share those.
    static cShellStageHost host;
    return host;
}
