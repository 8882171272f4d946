#pragma once
// The tests' stage host, which a test makes its world with. Every member
// does what the test hooked it to; an unhooked member is the fallback
// host's: the headless host by default, or the one given (the build's own,
// BuildStageHost, for a test that plays the real thing but for a few
// members).
//
// The hand-over is the shell's in miniature: ReadModes copies Modes, the
// next screen aside, into the stage's modes (with the shell's fallback: the
// shell's own), and HandOver makes the stage the previous screen of Modes
// before it calls its hook. A hooked ReadModes replaces the copy.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/scene_base.h"
#include "stage/objects/stage_host.h"

// The build's own stage host: the Windows shell's in the Windows tests, the
// headless one in the native tests; each test program's entry defines it
// (tests/test_main.cpp, tests/host/host_test_main.cpp).
cStageHost& BuildStageHost();

class cHarnessHost : public cStageHost {
public:
    // fallback: the host of the unhooked members; none for the headless base.
    explicit cHarnessHost(cStageHost* fallback = nullptr) : m_lpFallback(fallback ? fallback : &m_Base) {}
    cHarnessHost(const cHarnessHost&) = delete;
    cHarnessHost& operator=(const cHarnessHost&) = delete;

    // The shell's hand-over values.
    STAGEMODES Modes;

    std::function<void(STAGEMODES&)> onReadModes;
    std::function<void(int)> onHandOver;
    std::function<void(uint16_t&, uint16_t&)> onReadInput;
    std::function<void(uint16_t, uint16_t, int)> onWriteInput;
    std::function<void()> onRecordInput;
    std::function<void()> onMenuInput;
    std::function<int(int)> onKeyDown;
    std::function<const cInputRuns*(int)> onKeyInput;
    std::function<int(int)> onLoadImages;
    std::function<void()> onReleaseImages;
    std::function<int()> onFadeIn;
    std::function<int()> onFadeOut;
    std::function<void()> onFillBlank;
    std::function<void(const cStageWorld&, int, int)> onDrawPicture;
    std::function<void(int, int, int, int)> onDrawMenu;
    std::function<cPlayScreenPainter*()> onPainter;
    std::function<void()> onResetBlending;
    std::function<void(int)> onPlaySE;
    std::function<void(int)> onPlayUserSE;
    std::function<void(int, int)> onRequestBgm;
    std::function<void(cStageWorld&, int)> onRunPauseLoop;
    std::function<void(cStageWorld&)> onRunRankingLoop;
    std::function<void(const std::atomic<int>*)> onWaitWhileInactive;
    std::function<void(std::string&)> onEnterName;
    std::function<void(int)> onSaveReplay;
    std::function<void(const char*)> onErrorBox;
    std::function<void(const char*, int)> onDataErrorBox;
    std::function<int(std::string&, const std::string&)> onFindStageFile;
    std::function<int(const std::string&)> onLoadStage;
    std::function<int(const char*, int)> onStartStageFile;
    std::function<int(EveryMode, unsigned)> onCountEvery;
    std::function<int(unsigned&)> onNewSeed;
    std::function<void(int)> onSetUpPlay;
    std::function<void()> onRequestClose;

    void ReadModes(STAGEMODES& modes) override
    {
        if (onReadModes) {
            onReadModes(modes);
            return;
        }
        if (m_lpFallback != &m_Base) {
            m_lpFallback->ReadModes(modes);
            return;
        }
        const int next = modes.nNextScene;
        modes = Modes;
        modes.nNextScene = next;
    }
    void HandOver(int nextScene) override
    {
        Modes.nPreviousScene = SCENE_STAGE;
        if (onHandOver)
            onHandOver(nextScene);
        else
            m_lpFallback->HandOver(nextScene);
    }
    void ReadInput(uint16_t& direction, uint16_t& buttons) override
    {
        if (onReadInput) {
            direction = buttons = 0;
            onReadInput(direction, buttons);
        } else {
            m_lpFallback->ReadInput(direction, buttons);
        }
    }
    void WriteInput(uint16_t direction, uint16_t buttons, int numpad) override
    {
        onWriteInput ? onWriteInput(direction, buttons, numpad) : m_lpFallback->WriteInput(direction, buttons, numpad);
    }
    void RecordInput() override { onRecordInput ? onRecordInput() : m_lpFallback->RecordInput(); }
    void MenuInput() override { onMenuInput ? onMenuInput() : m_lpFallback->MenuInput(); }
    int KeyDown(int key) override { return onKeyDown ? onKeyDown(key) : m_lpFallback->KeyDown(key); }
    const cInputRuns* KeyInput(int input) override
    {
        return onKeyInput ? onKeyInput(input) : m_lpFallback->KeyInput(input);
    }
    int LoadImages(cStageScene& scene, int all) override
    {
        return onLoadImages ? onLoadImages(all) : m_lpFallback->LoadImages(scene, all);
    }
    void ReleaseImages() override { onReleaseImages ? onReleaseImages() : m_lpFallback->ReleaseImages(); }
    int FadeIn() override { return onFadeIn ? onFadeIn() : m_lpFallback->FadeIn(); }
    int FadeOut() override { return onFadeOut ? onFadeOut() : m_lpFallback->FadeOut(); }
    void FillBlank() override { onFillBlank ? onFillBlank() : m_lpFallback->FillBlank(); }
    void DrawPicture(const cStageWorld& world, int picture, int value) override
    {
        onDrawPicture ? onDrawPicture(world, picture, value) : m_lpFallback->DrawPicture(world, picture, value);
    }
    void DrawMenu(const cStageWorld& world, int firstText, int count, int cursor, int widthCount) override
    {
        onDrawMenu ? onDrawMenu(firstText, count, cursor, widthCount)
                   : m_lpFallback->DrawMenu(world, firstText, count, cursor, widthCount);
    }
    cPlayScreenPainter* Painter() override { return onPainter ? onPainter() : m_lpFallback->Painter(); }
    void ResetBlending() override { onResetBlending ? onResetBlending() : m_lpFallback->ResetBlending(); }
    void PlaySE(SystemSound sound) override { onPlaySE ? onPlaySE(sound) : m_lpFallback->PlaySE(sound); }
    void PlayUserSE(int n) override { onPlayUserSE ? onPlayUserSE(n) : m_lpFallback->PlayUserSE(n); }
    void RequestBgm(int n, int loop) override
    {
        onRequestBgm ? onRequestBgm(n, loop) : m_lpFallback->RequestBgm(n, loop);
    }
    void RunPauseLoop(cStageWorld& world, int handshake) override
    {
        onRunPauseLoop ? onRunPauseLoop(world, handshake) : m_lpFallback->RunPauseLoop(world, handshake);
    }
    void RunRankingLoop(cStageWorld& world) override
    {
        onRunRankingLoop ? onRunRankingLoop(world) : m_lpFallback->RunRankingLoop(world);
    }
    void WaitWhileInactive(const std::atomic<int>* quit) override
    {
        onWaitWhileInactive ? onWaitWhileInactive(quit) : m_lpFallback->WaitWhileInactive(quit);
    }
    bool EnterName(std::string& name) override
    {
        if (!onEnterName) return m_lpFallback->EnterName(name);
        onEnterName(name);
        return true;
    }
    void SaveReplay(int which) override { onSaveReplay ? onSaveReplay(which) : m_lpFallback->SaveReplay(which); }
    void ErrorBox(const char* text) override { onErrorBox ? onErrorBox(text) : m_lpFallback->ErrorBox(text); }
    void DataErrorBox(const char* text, int debugOnly) override
    {
        onDataErrorBox ? onDataErrorBox(text, debugOnly) : m_lpFallback->DataErrorBox(text, debugOnly);
    }
    int FindStageFile(std::string& path, const std::string& name) override
    {
        return onFindStageFile ? onFindStageFile(path, name) : m_lpFallback->FindStageFile(path, name);
    }
    int LoadStage(const std::string& path) override
    {
        return onLoadStage ? onLoadStage(path) : m_lpFallback->LoadStage(path);
    }
    int StartStageFile(const char* path, int directPlay) override
    {
        return onStartStageFile ? onStartStageFile(path, directPlay) : m_lpFallback->StartStageFile(path, directPlay);
    }
    int CountEvery(EveryMode mode, unsigned n) override
    {
        return onCountEvery ? onCountEvery(mode, n) : m_lpFallback->CountEvery(mode, n);
    }
    int NewSeed(unsigned& seed) override { return onNewSeed ? onNewSeed(seed) : m_lpFallback->NewSeed(seed); }
    void SetUpPlay(int frameRate) override
    {
        onSetUpPlay ? onSetUpPlay(frameRate) : m_lpFallback->SetUpPlay(frameRate);
    }
    void RequestClose() override { onRequestClose ? onRequestClose() : m_lpFallback->RequestClose(); }

    // A key input hook handing out these histories by input number (none
    // beyond them).
    static std::function<const cInputRuns*(int)> KeyHistories(std::vector<const cInputRuns*> inputs)
    {
        return [inputs = std::move(inputs)](int input) {
            return input >= 0 && input < static_cast<int>(inputs.size()) ? inputs[input] : nullptr;
        };
    }

    // A seed hook giving this seed to every new play.
    static std::function<int(unsigned&)> FixedSeed(unsigned value)
    {
        return [value](unsigned& seed) {
            seed = value;
            return 1;
        };
    }

private:
    cHeadlessStageHost m_Base;
    cStageHost* m_lpFallback;
};
