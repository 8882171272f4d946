/*
 * Records each drawing call a play frame makes through the painter interface as a line of text in
 * Log, so a test can check the order of calls or count them. Calls for boxes, icons, batches,
 * palette cycling and surface release are accepted without being recorded. TintMode reports
 * nTintMode, which starts at TINT_BLEND and which a test may change before a frame.
 */
#pragma once
// A play-screen painter that writes down what a frame asks to be drawn,
// one entry a call ("frame" for each frame begun).
#include <string>
#include <vector>

#include "stage/objects/chara.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/screen_tint.h"

// Writes down what the frame asks to be drawn.
class RecordingPainter : public cPlayScreenPainter {
public:
    // One entry per recorded call, in call order. An entry carries only the argument that tells
    // its calls apart, such as a layer, key, index or character reference.
    std::vector<std::string> Log;
    int nTintMode = TINT_BLEND;

    void BeginFrame(cStageScene&, int virtualBackBuffer) override
    {
        // Frames drawn to the virtual back buffer log "frame virtual", which Count("frame") does
        // not include.
        Log.push_back(virtualBackBuffer ? "frame virtual" : "frame");
    }
    void BackLayers(const cStageScene&, int key) override { Log.push_back("back " + std::to_string(key)); }
    // Reports a background size of 0 for any arguments.
    int BackgroundSize(int, int) override { return 0; }
    void Blocks(cStageScene&, int layer) override { Log.push_back("blocks " + std::to_string(layer)); }
    void BeginBatch(int) override {}
    void EndBatch() override {}
    void Chara(const cStageWorld&, cChara& chara, int, int) override
    {
        Log.push_back("chara " + std::to_string(chara.m_nRef));
    }
    void Gauge(const cStageWorld&, cChara&, int sp) override { Log.push_back(sp ? "sp" : "hp"); }
    void NpcIcon(const cStageWorld&, cNpc&) override {}
    void PlayerBoxes(const cStageWorld&, cPlayer&) override {}
    void ViewPicture(cPlayer&) override {}
    void Item(const cStageWorld&, cItem&, int) override { Log.push_back("item"); }
    void Shot(const cStageWorld&, cShot&, int) override { Log.push_back("shot"); }
    void Picture(const cStageScene&, cPicture&, int index) override
    {
        Log.push_back("picture " + std::to_string(index));
    }
    void Effect(const cStageScene&, cEffect&, int) override { Log.push_back("effect"); }
    void Message(const cStageScene&, cMessage&, int, int) override { Log.push_back("message"); }
    void ScreenEffect(const cStageScene&, ScrEffectType kind, const cEffectKindData&, const cEffectRun&) override
    {
        Log.push_back("screen effect " + std::to_string(kind));
    }
    void EndVirtualBackBuffer() override { Log.push_back("end virtual"); }
    void StatusBar(const cStageScene&) override { Log.push_back("status"); }
    void Time(const cStageScene&, int) override { Log.push_back("time"); }
    void SystemText(const cStageWorld&, int text) override { Log.push_back("system text " + std::to_string(text)); }
    void CyclePalette() override {}
    int TintMode() override { return nTintMode; }
    void Tint(int level, int, int, int) override { Log.push_back("tint " + std::to_string(level)); }
    void ReleaseStageSurfaces(cStageScene&) override {}
    void CreateWorkSurfaces(const cStageWorld&, int sight, int) override
    {
        Log.push_back("work surfaces " + std::to_string(sight));
    }
    void RestorePalette() override { Log.push_back("palette"); }

    int Count(const std::string& entry) const
    {
        int n = 0;
        // Only whole entries match, so Count("chara 1") does not count "chara 12".
        for (const std::string& s : Log) n += s == entry;
        return n;
    }
};
