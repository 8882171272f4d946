#pragma once
// The play screen's pixels. One frame of the running stage is walked in one
// place (cStageScene::DrawPlayScreen): it advances the animations, effects
// and timers of what it shows, removes what has ended and finishes the
// dying player, and hands every picture to draw to the painter. The Windows
// build's painter draws with the graphics library (cStageHost::Painter);
// the headless build has none, so its frames advance without drawing.
#include "records/effect_vocabulary.h"

class cChara;
class cEffect;
class cEffectRun;
class cEffectKindData;
class cItem;
class cMessage;
class cNpc;
class cPicture;
class cPlayer;
class cShot;
class cStageScene;
class cStageWorld;

class cPlayScreenPainter {
public:
    virtual ~cPlayScreenPainter() = default;
    // The scene handed to a method is the one whose frame is drawn.
    // Tile sheets lost with the device are rebuilt; with virtualBackBuffer
    // the frame is drawn into the virtual back buffer (a screen effect runs).
    virtual void BeginFrame(cStageScene& scene, int virtualBackBuffer) = 0;
    virtual void BackLayers(const cStageScene& scene, int key) = 0;
    // The width (height) of background layer i's image; 0 when it has none.
    virtual int BackgroundSize(int layer, int vertical) = 0;
    // The blocks of one draw layer in view, as the stage last decided them
    // (cStageWorld::BlockShown); the painter tests no condition.
    virtual void Blocks(cStageScene& scene, int layer) = 0;
    // A sprite batch; sorted batches draw the mark sheet last.
    virtual void BeginBatch(int sorted) = 0;
    virtual void EndBatch() = 0;
    // The character's chip in frame through its character effect's drawing,
    // and with mark its mark over it (a dying character shows none).
    virtual void Chara(const cStageWorld& world, cChara& chara, int frame, int mark) = 0;
    // The HP or SP gauge as it stands, before it is stepped.
    virtual void Gauge(const cStageWorld& world, cChara& chara, int sp) = 0;
    virtual void NpcIcon(const cStageWorld& world, cNpc& chara) = 0;
    virtual void PlayerBoxes(const cStageWorld& world, cPlayer& player) = 0;
    virtual void ViewPicture(cPlayer& player) = 0;
    virtual void Item(const cStageWorld& world, cItem& item, int frame) = 0;
    virtual void Shot(const cStageWorld& world, cShot& shot, int frame) = 0;
    // The picture at index of the picture list.
    virtual void Picture(const cStageScene& scene, cPicture& picture, int index) = 0;
    virtual void Effect(const cStageScene& scene, cEffect& effect, int frame) = 0;
    // The message at its place (x, y).
    virtual void Message(const cStageScene& scene, cMessage& message, int x, int y) = 0;
    // The screen effect's picture of this frame, before the run is stepped.
    virtual void ScreenEffect(const cStageScene& scene, ScrEffectType kind, const cEffectKindData& entry,
                              const cEffectRun& run) = 0;
    // The virtual back buffer is given up (the screen effect has ended).
    virtual void EndVirtualBackBuffer() = 0;
    virtual void StatusBar(const cStageScene& scene) = 0;
    virtual void Time(const cStageScene& scene, int timeSound) = 0;
    // System text number text (one the system settings hold), centred at
    // the foot of the screen.
    virtual void SystemText(const cStageWorld& world, int text) = 0;
    virtual void CyclePalette() = 0;
    // How the display tints (TINT_*), and the tint at level in the colour.
    virtual int TintMode() = 0;
    virtual void Tint(int level, int red, int green, int blue) = 0;
    // The picture and message surfaces released between stages.
    virtual void ReleaseStageSurfaces(cStageScene& scene) = 0;
    // The sight mask's surfaces for player 1's sight range and shape.
    virtual void CreateWorkSurfaces(const cStageWorld& world, int sight, int shape) = 0;
    // An 8-bit display shows the palette as loaded again: the palette the
    // fades start from is set on the display whole (a tint or a rotation
    // left on the shown one ends). Other displays: nothing.
    virtual void RestorePalette() = 0;
};
