// The play screen drawn into the back buffer on both back ends and read
// back: blocks in their cells, the status bar's spacing, a character's
// overlay frame and its gauge, a screen effect moving the picture, the
// score panel of a ranked stage clear, backgrounds wider than the screen,
// and characters drawn through their character effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <vector>

#include "base/log.h"
#include "shell/scene_manager.h"
#include "files/database.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/palette_table.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "gfx/transparent_colour.h"
#include "records/block_data.h"
#include "records/condition_data.h"
#include "records/effect_kind_data.h"
#include "records/anime_data.h"
#include "records/command_data.h"
#include "records/command_labels.h"
#include "records/flow_data.h"
#include "records/flow_labels.h"
#include "system/input.h"
#include "stage/draw/play_screen_draw.h"
#include "stage/objects/chara_effects.h"
#include "stage/objects/effect.h"
#include "stage/script/flow_commands.h"
#include "stage/objects/play_links.h"
#include "stage/objects/screen_tint.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_host.h"
#include "stage/scene/screen_effect.h"
#include "stage/scene/stage_scene.h"
#include "tests/gfx/gfx_support.h"
#include "tests/stage/harness_host.h"
#include "tests/support/display_keeper.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"

namespace {

constexpr uint32_t BLANK = 0x102030;  // palette colour 16
constexpr uint32_t STATUS_BG = 0x204060;

// The accessory sheet: the red channel tells the pair of rows, blue the half.
uint32_t AccColour(int x, int y) { return static_cast<uint32_t>((y >> 1) << 16) | 0x0100u | (x >= 64 ? 0x80u : 0x40u); }
// Chip c of the block sheet.
uint32_t BlockColour(int c) { return 0x300300u + static_cast<uint32_t>(c) * 0x10u; }
// Cell (column, row) of character sheet 1.
uint32_t CharaColour(int column, int row)
{
    return static_cast<uint32_t>((0x20 + column) << 16) | static_cast<uint32_t>((row + 1) << 8) | 0x11u;
}

template <class F>
void WriteSheet(const char* path, int w, int h, F colour)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = colour(x, y);
    WriteBmp(path, w, h, 24, pixels);
}

class PlayScreenDrawing : public OnBothBackEnds<DisplayTest> {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The display comes up on the program's surface tables.
        KeepSurfaceTables(m_State);
        m_State.Keep(GameData.SystemData);
        // The stage's making writes the database's reversed effect lists.
        m_State.Keep(GameData.DataBase);
        m_State.Keep(GameData.StageData);
        m_State.Keep(Inputs.Players);
        m_State.Keep(SceneManager.m_PaletteAnimation);
    }
    void TearDown() override
    {
        m_Scene.reset();
        DDUnInit();
        DisplayTest::TearDown();
    }

    void Start(int bpp = 32)
    {
        InitSurfaceParams();
        LinkShareSurfaces();
        ASSERT_TRUE(
            StartQueueing(GetParam(),
                          DDInit(GetParam() != 0, m_hWnd, 640, 480, bpp, 0, 1, 1, 60, 0, SurfaceTables.Surface.data(),
                                 SurfaceTables.SurfaceParam.data(), SURFACE_COUNT, 0),
                          m_Pacing));
        DDSetTransmit(0xFF, 0x00, 0xFF);
        Display.Palette[16] = {0x10, 0x20, 0x30, 0};
        CreateDirectoryA("bmp", nullptr);
        WriteSheet("bmp\\Block.bmp", 64, 480, [](int x, int y) { return BlockColour(x / 32 * 15 + y / 32); });
        WriteSheet("bmp\\Character1.bmp", 640, 480, [](int x, int y) { return CharaColour(x / 32, y / 32); });
        WriteSheet("bmp\\StatusWindow.bmp", 640, 20, [](int, int) { return STATUS_BG; });
        WriteSheet("bmp\\Accessory.bmp", 128, 256, AccColour);
        const int load[] = {2, 3, 4, 5, 22, 23, 46, 49, 63, 64, 65, 66, 67, 68, 69, 70};
        ASSERT_TRUE(DDLoadSurfaces(SurfaceTables.Surface.data(), load, static_cast<int>(std::size(load))));

        m_Scene = std::make_unique<cStageScene>(GameData, m_Host);
        m_Scene->m_CharaLayers.assign(8, {});
        m_Scene->m_ShotLayers.assign(8, {});
        m_Scene->m_StageVars.assign(256, 0);
        m_Scene->m_bTimerOff = 1;
        cScrollAxis& ax = m_Scene->m_ScrollX;
        ax.m_nMargin = 10;
        ax.m_nLimitCells = 32;
        ax.m_nPitch = 32;
        ax.m_nShift = 5;
        ax.m_dPos = 48;
        cScrollAxis& ay = m_Scene->m_ScrollY;
        ay.m_nAxis = 1;
        ay.m_nMargin = 10;
        ay.m_nLimitCells = 20;
        ay.m_nPitch = 20;
        m_Scene->m_BlockMap.Assign(32 * 20);
        GameData.StageData.Reset();
        GameData.StageData.m_Backgrounds.clear();
        GameData.StageData.m_bDrawLayers = 0;
        GameData.StageData.m_nFrameRate = 60;
        cPlayer& hero = m_Scene->m_Player.emplace_back();
        hero.m_Def.m_bTransparent = 1;
        hero.m_Def.m_nMaxHp = 10;
        hero.m_nHp = 10;
    }

    // The screen effect of entry 1, of the kind and with the parameters.
    void StartScreenEffect(int kind, std::vector<int> params)
    {
        GameData.DataBase.m_ScrEffect.resize(2);
        GameData.DataBase.m_ScrEffect[1].m_nKind = kind;
        std::copy(params.begin(), params.end(), GameData.DataBase.m_ScrEffect[1].m_Param);
        GameData.DataBase.CopyReversedEffectLists();
        BuildScrEffectTemplates(GameData.DataBase, m_Scene->m_ScrEffectTemplates, m_Scene->m_ScrEffectTemplatesRev);
        m_Scene->m_ScrEffect.StartScr(*m_Scene, 1, EFFECTRUN_NORMAL, 0);
    }

    cBlockData& Cell(int column, int row) { return *OwnBlockMapCell(*m_Scene, column, row); }

    // A stage the set-up builds, loaded for play: 20 by 15 cells, a hidden
    // hero on cell (3, 5) (Hero, or the one given) and chip 2 on cell
    // (6, 5). The stage's host is the program's but for the tune and the
    // frame pacing, which stay as they were.
    void PlayableStage(const cCharaData& hero = Hero())
    {
        m_State.Keep(GameData.StageData);
        m_State.Keep(GameData.PlayStageData);
        m_State.Keep(GameData.GameProgress);
        m_Host.onRequestBgm = [](int, int) {};
        m_Host.onSetUpPlay = [](int) {};
        GameData.StageData.m_nWidth = 20;
        GameData.StageData.m_nHeight = 15;
        GameData.StageData.m_PlacedCharas = {hero};
        cBlockData block;
        block.m_sGraphic = 2;
        block.m_sCellX = 6;
        block.m_sCellY = 5;
        GameData.StageData.m_PlacedBlocks = {block};
        GameData.SystemData.m_bReplay = 0;
        GameData.SystemData.m_bStoryRetryPrompt = 0;
        GameData.GameProgress.m_nLives = 3;
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        ASSERT_TRUE(m_Scene->SetStage(false, true));
    }
    // A flying hero on cell (3, 5), hidden.
    static cCharaData Hero()
    {
        cCharaData hero;
        hero.m_cControl = CHARA_PLAYER;
        hero.m_sCellX = 3;
        hero.m_sCellY = 5;
        hero.m_cFlying = 1;
        hero.m_bTransparent = 1;
        hero.m_nItemLink = -1;
        return hero;
    }
    // Where the stage's cell (column, row) is on the screen.
    int ScreenX(int column) { return (column + 10) * 32 - static_cast<int>(m_Scene->m_ScrollX.m_dPos); }
    int ScreenY(int row) { return (row + 10) * 32 - static_cast<int>(m_Scene->m_ScrollY.m_dPos); }

    // A character of sheet 1's row 0 at screen (x, y).
    cNpc& Character(int x, int y)
    {
        cNpc& c = m_Scene->m_CharaList.emplace_back();
        c.m_Def.m_cGraphicKind = 1;
        c.m_Def.m_cSize = 1;
        c.m_nDrawW = c.m_nDrawH = c.m_nBaseDrawW = c.m_nBaseDrawH = 32;
        c.m_dLeft = m_Scene->m_ScrollX.m_dPos + x;
        c.m_dTop = y;
        c.m_dRight = c.m_dLeft + 31;
        c.m_dBottom = c.m_dTop + 31;
        c.m_nSide = Side::Computer;
        c.m_bActive = c.m_bAppeared = 1;
        // Placed on the screen as a set-up places what it spawns: a frame
        // held still places nothing.
        c.UpdateScreenPos(*m_Scene);
        return c;
    }

    // The picture as it will be shown (under Direct3D a screen effect draws
    // into the virtual back buffer until the frame is presented).
    uint32_t Pixel(int x, int y)
    {
        DDSURFACEDATA* shown =
            Display.bDirect3D && m_Scene->m_ScrEffect.m_sEffect ? &Display.VirBackBuffer : &Display.BackBuffer;
        return ReadPixel(shown, x, y) & 0xFFFFFF;
    }

    // The program's own host, but for what a test hooks.
    cHarnessHost m_Host{&BuildStageHost()};
    std::unique_ptr<cStageScene> m_Scene;
    ProgramState m_State;
};

// Cells 3, 4 and 5 of row 2 with the view 48 pixels in: chip 1 behind the
// objects, chip 2 in front, and a hidden block that is not drawn.
TEST_P(PlayScreenDrawing, BlocksInTheirCells)
{
    Start();
    Cell(3, 2).m_sGraphic = 1;
    Cell(4, 2).m_sGraphic = 2;
    Cell(4, 2).m_bFront = 1;
    Cell(5, 2).m_sGraphic = 1;
    Cell(5, 2).m_bHidden = 1;
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_EQ(Pixel(48, 64), BlockColour(1));
    EXPECT_EQ(Pixel(79, 95), BlockColour(1));
    EXPECT_EQ(Pixel(80, 64), BlockColour(2));
    EXPECT_EQ(Pixel(111, 95), BlockColour(2));
    EXPECT_EQ(Pixel(112, 64), BLANK);
    EXPECT_EQ(Pixel(47, 64), BLANK);
    EXPECT_EQ(Pixel(48, 96), BLANK);
}

// A hidden block in view has its conditions tested as a shown one has: a
// latched condition that holds while it is in view keeps it solid after the
// condition stops holding. Out of view nothing tests it.
TEST_P(PlayScreenDrawing, AHiddenBlockInViewLatchesItsConditions)
{
    Start();
    cConditionData door;
    door.m_cKind = CONDITION_STAGE_VAR;
    door.m_sIndex = 3;
    door.m_nValue = 1;
    for (int column : {5, 30}) {
        cBlockData& b = Cell(column, 2);
        b.m_sGraphic = 1;
        b.m_bHidden = 1;
        b.m_cCollision = BLOCK_SOLID;
        b.m_bCondLatch = 1;
        b.m_Conditions = {door};
    }
    m_Scene->m_StageVars[3] = 1;
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_EQ(Pixel(112, 64), BLANK);
    m_Scene->m_StageVars[3] = 0;
    EXPECT_EQ(m_Scene->BlockCollision(Cell(5, 2), 0), BLOCK_SOLID);
    EXPECT_EQ(m_Scene->BlockCollision(Cell(30, 2), 0), BLOCK_PASSABLE);
}

// The screen colour over a frame with and without a shake running (while it
// runs, the frame collects in the virtual back buffer under Direct3D): a white
// tint at full strength covers the picture, at half strength it mixes half and
// half. DirectDraw at 32 bits cannot tint: the picture stays as it is.
TEST_P(PlayScreenDrawing, AWhiteFlashShowsOverAShake)
{
    const struct {
        const char* name;
        bool shake;
        int strength;
    } rows[] = {{"full", false, 100}, {"full, shaking", true, 100}, {"half", false, 50}, {"half, shaking", true, 50}};
    Start();
    Cell(3, 2).m_sGraphic = 1;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_Scene->m_ScrEffect = cEffectRun();
        if (r.shake) StartScreenEffect(SCREFFECT_SHAKE_H, {10, 8, 2, 0, 0});
        const int white[8] = {255, 255, 255, r.strength, 0, 0, 0, 0};
        m_Scene->m_ScreenTint = cScreenTint();
        m_Scene->m_ScreenTint.Set(white, TINT_BLEND);
        m_Scene->DrawPlayScreen(1, 0, 0, 0);
        // Level 0 for full strength, 127 for half: the colour covers
        // (255 - level) / 255 of the picture.
        const int level = r.strength == 100 ? 0 : 127;
        for (uint32_t shown : {BlockColour(1), BLANK}) {
            const int x = shown == BLANK ? 300 : 60, y = shown == BLANK ? 300 : 70;
            const uint32_t got = Pixel(x, y);
            for (int shift : {16, 8, 0}) {
                const int was = static_cast<int>(shown >> shift & 255);
                const int expected = Display.bDirect3D ? (255 * (255 - level) + was * level) / 255 : was;
                EXPECT_NEAR(static_cast<int>(got >> shift & 255), expected, 2)
                    << std::hex << got << " at " << std::dec << x;
            }
        }
        if (r.shake) DDSetVirBackBuffer(0);
    }
}

// On an 8-bit display the tint is the palette's: a frozen frame leaves the
// palette with the tint last loaded, and the next frame that advances goes on.
TEST_P(PlayScreenDrawing, AFrozenFrameKeepsThePalettesTint)
{
    if (GetParam()) GTEST_SKIP() << "palettes are DirectDraw's";
    Start(8);
    const int red[8] = {255, 0, 0, 100, 0, 1, 0, 0};  // a fade over 6 frames
    m_Scene->m_ScreenTint.Set(red, TINT_PALETTE);
    const auto shown = [] {
        PALETTEENTRY e[256];
        EXPECT_EQ(Display.lpDDPalette->GetEntries(0, 0, 256, e), DD_OK);
        return std::vector<int>{e[16].peRed, e[16].peGreen, e[16].peBlue};
    };
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    const std::vector<int> second = shown();  // level 255 - 255 / 6 = 212
    EXPECT_GT(second[0], 0x10);
    for (int i = 0; i < 3; ++i) {
        m_Scene->DrawPlayScreen(1, 1, 0, 0);
        EXPECT_EQ(shown(), second) << "frozen frame " << i;
    }
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_GT(shown()[0], second[0]);
}

// Five visible items without icons: labels of one character, two digits for
// the values: widths 48, 48, 66, 66, 48, so the gap is (638 - 276) / 6 = 60
// and the HP gauge starts at 276 + 16, the SP gauge at 402 + 16.
TEST_P(PlayScreenDrawing, StatusBarSpacing)
{
    Start();
    m_Scene->m_nStatusBarKind = 1;
    GameData.SystemData.m_StatusItems.assign(5, cStatusItem());
    const char* labels[5] = {"A", "B", "H", "S", "L"};
    for (int i = 0; i < 5; ++i) {
        cStatusItem& item = GameData.SystemData.m_StatusItems[static_cast<size_t>(i)];
        item.m_bVisible = 1;
        item.m_strLabel = labels[i];
        item.m_nDigits = 2;
    }
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_EQ(Pixel(291, 10), STATUS_BG);
    EXPECT_EQ(Pixel(292, 10), AccColour(0, 144 + 7));  // the full HP fill over its frame
    EXPECT_EQ(Pixel(341, 10), AccColour(0, 144 + 7));
    EXPECT_EQ(Pixel(342, 10), STATUS_BG);
    EXPECT_EQ(Pixel(417, 10), STATUS_BG);
    EXPECT_EQ(Pixel(418, 10), AccColour(64, 128 + 7));  // no SP: the frame alone
    EXPECT_EQ(Pixel(467, 10), AccColour(64, 128 + 7));
    EXPECT_EQ(Pixel(468, 10), STATUS_BG);
    EXPECT_EQ(Pixel(100, 25), BLANK);  // below the 20-pixel bar
}

// Two timed overlays showing frames 3 and 5: the one with fewer frames to
// play (3) is drawn. An HP loss of 10 of 100: a 45-pixel bar, the lost
// 5 pixels beside it.
TEST_P(PlayScreenDrawing, CharacterOverlayAndGauge)
{
    Start();
    cNpc& c = Character(200, 200);
    for (int frame : {3, 5}) {
        OVERLAYANIM o;
        o.bTimed = 1;
        o.nFrames = frame;
        o.Anime.AddSequence({{frame, 100, 0}, {-2, 0, 0}});
        o.Anime.Set(0, 1);
        c.m_Overlays.push_back(std::move(o));
    }
    c.m_Def.m_nMaxHp = 100;
    c.m_nHp = 100;
    c.ChangeHp(-10, 0, 1);
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_EQ(Pixel(205, 205), CharaColour(3, 0));
    EXPECT_EQ(Pixel(231, 231), CharaColour(3, 0));
    EXPECT_EQ(Pixel(232, 231), BLANK);
    const int x = 200 + 16 - 25, y = 200 - 3;
    EXPECT_EQ(Pixel(x, y), AccColour(0, 210));  // the bar
    EXPECT_EQ(Pixel(x + 44, y), AccColour(0, 210));
    EXPECT_EQ(Pixel(x + 45, y), AccColour(0, 214));  // the loss
    EXPECT_EQ(Pixel(x + 49, y), AccColour(0, 214));
    EXPECT_EQ(Pixel(x + 50, y), BLANK);
    EXPECT_EQ(Pixel(x, y + 1), AccColour(0, 211));
    EXPECT_EQ(Pixel(x, y + 2), BLANK);
}

// A character's pose is its chip offset plus the offsets of its animation
// set for each of its options: here flying 2, block character 8 and
// invincible 4 chips on (chip n of sheet 1 is its cell (n, 0)).
TEST_P(PlayScreenDrawing, PosesAddTheAnimationSetsOffsets)
{
    struct Pose {
        const char* name;
        int flying, block, invincible, chip;
    };
    const Pose poses[] = {
        {"plain", 0, 0, 0, 1},
        {"block character", 0, 1, 0, 9},
        {"flying block character", 1, 1, 0, 11},
        {"invincible block character", 0, 1, 1, 13},
        {"flying", 1, 0, 0, 3},
    };
    Start();
    cAnimeSetData& set = m_State.Keep(GameData.DataBase.m_AnimeSet).emplace_back();
    set.m_nFlyingOffset = 2;
    set.m_nBlockOffset = 8;
    set.m_nInvincibleOffset = 4;
    const int setIndex = static_cast<int>(GameData.DataBase.m_AnimeSet.size()) - 1;
    int x = 40;
    for (const Pose& pose : poses) {
        cNpc& c = Character(x, 200);
        c.m_Def.m_sAnimeSet = static_cast<int16_t>(setIndex);
        c.m_Def.m_sChipOffset = 1;
        c.m_Def.m_cFlying = static_cast<int8_t>(pose.flying);
        c.m_Def.m_bFullCellBoxes = static_cast<int8_t>(pose.block);
        c.m_Def.m_cInvincible = static_cast<int8_t>(pose.invincible);
        x += 64;
    }
    m_Scene->DrawPlayScreen(1, 1, 0, 0);
    x = 40;
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        EXPECT_EQ(Pixel(x, 200), CharaColour(pose.chip, 0));
        EXPECT_EQ(Pixel(x + 31, 231), CharaColour(pose.chip, 0));
        x += 64;
    }
}

// The same through the flows: a flying hero drawn from animation set 1
// (flying 2 chips on) changes its set by its flow's command, and is drawn in
// the new set's pose from then on. The stage carries the hero's animation set
// out: the next stage's hero, placed with set 1 and no flows, starts in it.
// A set outside the list (set 0 flies 4 chips on) is kept as its number and
// carried as it is, plays and draws as set 0, and is reported once when it
// is made current; the game goes on.
TEST_P(PlayScreenDrawing, AnAnimationSetChangedByAFlowIsDrawnAndCarriedToTheNextStage)
{
    struct ROW {
        int nSet;   // the set the flow changes to
        int nChip;  // the flying hero's chip in it
    };
    const ROW rows[] = {{2, 6}, {-1, 4}, {3, 4}};
    Start();
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    std::vector<cAnimeSetData>& sets = m_State.Keep(GameData.DataBase.m_AnimeSet);
    sets.assign(3, cAnimeSetData());
    sets[0].m_nFlyingOffset = 4;
    sets[1].m_nFlyingOffset = 2;
    sets[2].m_nFlyingOffset = 6;
    m_State.Keep(GameData.GameProgress);
    cCharaData hero = Hero();
    hero.m_bTransparent = 0;
    hero.m_cGraphicKind = 1;
    hero.m_sAnimeSet = 1;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nSet);
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        cCharaData changing = hero;
        cCommandData command;
        command.m_cKind = FLOWCMD_CHANGE_ANIMSET;
        command.m_bNoWait = 1;
        command.m_Params = {row.nSet};
        cFlowData flow;
        flow.m_cTrigger = TRIGGER_ALWAYS;
        flow.m_Commands = {command};
        changing.m_Flows = {flow};
        GameData.GameProgress.Reset();
        PlayableStage(changing);
        m_State.Keep(Inputs.Players).assign(1, cInput());
        m_Host.onKeyDown = [](int) { return 0; };
        m_Scene->m_Modes.nStartKind = 3;
        const auto heroChip = [this] {
            const cPlayer& p = m_Scene->m_Player[P1];
            return Pixel(p.m_nScreenLeft + 16, p.m_nScreenTop + 16);
        };
        m_Scene->DrawPlayScreen(1, 1, 0, 0);
        EXPECT_EQ(heroChip(), CharaColour(2, 0));
        m_Scene->Play();
        m_Scene->Play();
        EXPECT_EQ(heroChip(), CharaColour(row.nChip, 0));

        GameData.StageData.m_bCarryOut = 1;
        GameData.SystemData.m_CarryOverKeep.assign(25, 0);
        GameData.SystemData.m_CarryOverKeep[1] = 1;  // the animation set
        EXPECT_EQ(m_Scene->StageClearProcess(), SCENE_STAGE);
        GameData.StageData.m_PlacedCharas = {hero};
        GameData.StageData.m_bCarryIn = 1;
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        ASSERT_TRUE(m_Scene->SetStage(false, true));
        EXPECT_EQ(m_Scene->m_Player[P1].m_Def.m_sAnimeSet, row.nSet);
        m_Scene->DrawPlayScreen(1, 1, 0, 0);
        EXPECT_EQ(heroChip(), CharaColour(row.nChip, 0));
        // Reported at the change only: not again by the next stage's
        // placement, which starts from the set the hero already names.
        const std::string line =
            "Character animation set " + std::to_string(row.nSet) + " does not exist; set 0 is used\r\n";
        EXPECT_EQ(ReadFileText("Report_Game.txt"), row.nChip == 4 ? line : "");
    }
}

// The player's box display over its hit rectangle, in the stage's mode for
// it: 1 filled, 2 a one-pixel outline, both in palette colour 208 (colour
// choice 0) on their first frame. A stored mode outside the editor's
// choices draws nothing.
TEST_P(PlayScreenDrawing, ThePlayersBoxDisplayDrawsOnlyTheModesItKnows)
{
    constexpr uint32_t BOX = 0xC01020;
    const struct {
        int mode;
        bool edge, inside;
    } rows[] = {{1, true, true},   {2, true, false},   {0, false, false},
                {3, false, false}, {-1, false, false}, {INT_MAX, false, false}};
    Start();
    Display.Palette[208] = {0xC0, 0x10, 0x20, 0};
    m_State.Keep(GameData.StageData);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        // The body's box; the hit, shot and item boxes are not shown.
        std::fill(std::begin(GameData.StageData.m_BoxDisplayMode), std::end(GameData.StageData.m_BoxDisplayMode), 0);
        std::fill(std::begin(GameData.StageData.m_BoxDisplayColor), std::end(GameData.StageData.m_BoxDisplayColor), 0);
        GameData.StageData.m_BoxDisplayMode[0] = row.mode;
        PlayableStage();
        m_Scene->DrawPlayScreen(1, 1, 0, 0);
        const cPlayer& p = m_Scene->m_Player[P1];
        const int x = p.m_nScreenLeft + p.m_nDrawOffX, y = p.m_nScreenTop + p.m_nDrawOffY;
        ASSERT_GT(p.m_nHitW, 2);
        ASSERT_GT(p.m_nHitH, 2);
        EXPECT_EQ(Pixel(x, y) == BOX, row.edge) << std::hex << Pixel(x, y);
        EXPECT_EQ(Pixel(x + p.m_nHitW - 1, y + p.m_nHitH - 1) == BOX, row.edge);
        EXPECT_EQ(Pixel(x + p.m_nHitW / 2, y + p.m_nHitH / 2) == BOX, row.inside);
        EXPECT_NE(Pixel(x - 1, y - 1), BOX);
    }
}

// A move of the picture from (0, 0) to (640, 0) in a second: the third
// frame shows it 10 pixels to the right, colour 16 in the strip it left.
TEST_P(PlayScreenDrawing, ScreenEffectMovesThePicture)
{
    Start();
    Cell(3, 2).m_sGraphic = 1;
    StartScreenEffect(SCREFFECT_MOVE, {10, 0, 0, 640, 0});
    for (int i = 0; i < 3; ++i) m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_EQ(Pixel(57, 64), BLANK);
    EXPECT_EQ(Pixel(58, 64), BlockColour(1));
    EXPECT_EQ(Pixel(89, 95), BlockColour(1));
    EXPECT_EQ(Pixel(90, 95), BLANK);
    // Frozen frames draw where the next frame would (21 pixels in) and stay there.
    for (int i = 0; i < 2; ++i) {
        m_Scene->DrawPlayScreen(1, 1, 0, 0);
        EXPECT_EQ(Pixel(68, 64), BLANK);
        EXPECT_EQ(Pixel(69, 64), BlockColour(1));
    }
}

// A stage restarted after a death during a screen effect draws its next
// frames straight to the back buffer again: under Direct3D the effect had
// them drawn into the virtual back buffer, which the restart gives up.
TEST_P(PlayScreenDrawing, ARestartDuringAScreenEffectDrawsStraightToTheBackBuffer)
{
    Start();
    PlayableStage();
    StartScreenEffect(SCREFFECT_MOVE, {100, 0, 0, 640, 0});
    // Whether what is drawn to the back buffer goes to the virtual one.
    auto virtualBackBuffer = [] {
        DDSURFACEDATA* target = &Display.BackBuffer;
        return DDRedirectBackBuffer(&target);
    };
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    ASSERT_EQ(virtualBackBuffer(), GetParam() != 0);
    m_Scene->EndPlayerDeath();
    ASSERT_EQ(m_Scene->m_nState, STAGE_READY);
    EXPECT_EQ(virtualBackBuffer(), 0);
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, ScreenX(6), ScreenY(5)) & 0xFFFFFF, BlockColour(2));
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, ScreenX(6) + 31, ScreenY(5) + 31) & 0xFFFFFF, BlockColour(2));
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, ScreenX(6) + 32, ScreenY(5)) & 0xFFFFFF, BLANK);
}

// On an 8-bit display a red screen colour is the palette tinted; the stage
// restarted after a death shows the palette as loaded again.
TEST_P(PlayScreenDrawing, ARestartShowsThePaletteWithoutTheTintADeathLeft)
{
    if (GetParam()) GTEST_SKIP() << "only an 8-bit DirectDraw display tints its palette";
    Start(8);
    for (int i = 0; i < 256; ++i)
        Display.Palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    std::copy(Display.Palette, Display.Palette + 256, Display.ShownPalette);
    ASSERT_EQ(Display.lpDDPalette->SetEntries(0, 0, 256, Display.ShownPalette), DD_OK);
    PlayableStage();
    auto shown = [] {
        std::vector<PALETTEENTRY> entries(256);
        EXPECT_EQ(Display.lpDDPalette->GetEntries(0, 0, 256, entries.data()), DD_OK);
        return entries;
    };
    auto same = [](const PALETTEENTRY& a, const PALETTEENTRY& b) {
        return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
    };
    cCommandData red;
    red.m_Params = {255, 0, 0, 100, 0, 1, 0, 0};  // full red in a tenth of a second, held
    CmdScreenColor(*m_Scene, nullptr, &red);
    for (int i = 0; i < 10; ++i) m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_FALSE(same(shown()[40], Display.Palette[40]));

    m_Scene->EndPlayerDeath();
    ASSERT_EQ(m_Scene->m_nState, STAGE_READY);
    const std::vector<PALETTEENTRY> after = shown();
    for (int i = 0; i < 256; ++i) {
        EXPECT_TRUE(same(after[static_cast<size_t>(i)], Display.Palette[i])) << i;
        EXPECT_TRUE(same(Display.ShownPalette[i], Display.Palette[i])) << i;
    }
}

// The rotation screen effect turns the picture about the screen's centre:
// at 0 degrees the picture stays where it was drawn.
TEST_P(PlayScreenDrawing, ScreenRotationTurnsAboutTheCentre)
{
    Start();
    Cell(3, 2).m_sGraphic = 1;
    StartScreenEffect(SCREFFECT_ROTATE, {100, 0, 360, 0, 0});
    m_Scene->DrawPlayScreen(1, 1, 0, 0);
    EXPECT_EQ(Pixel(47, 64), BLANK);
    EXPECT_EQ(Pixel(48, 64), BlockColour(1));
    EXPECT_EQ(Pixel(79, 95), BlockColour(1));
    EXPECT_EQ(Pixel(80, 95), BLANK);
}

// The circle and the waves draw the picture in bands of their coarseness, on
// the screen and on a character alike: a coarseness of 0 or less draws no
// band, and colour 16 shows where the picture was. The block of cell (3, 2)
// (48..79, 64..95 on the screen) under a circle that holds all of it or
// waves of no height; the chip of a character at (200, 200) under its own.
TEST_P(PlayScreenDrawing, CirclesAndWavesOfNoCoarsenessDrawNothing)
{
    Start();
    Cell(3, 2).m_sGraphic = 1;
    const struct {
        const char* name;
        bool screen;
        int kind;
        int coarsenessParam;
        std::vector<int> params;
        double value;
    } effects[] = {
        {"character circle", false, CHARAEFFECT_CIRCLE, 3, {10, 0, 0, 0, 0}, 40},
        {"character waves across", false, CHARAEFFECT_WAVE_H, 4, {10, 0, 0, 1, 0}, 0},
        {"character waves down", false, CHARAEFFECT_WAVE_V, 4, {10, 0, 0, 1, 0}, 0},
        // Once a screen effect runs, the frame is drawn into the virtual back
        // buffer under Direct3D: the screen's rows come last.
        {"screen circle", true, SCREFFECT_CIRCLE, 3, {100, 400, 400, 0, 0}, 0},
        {"screen waves across", true, SCREFFECT_WAVE_H, 4, {100, 0, 0, 1, 0}, 0},
        {"screen waves down", true, SCREFFECT_WAVE_V, 4, {100, 0, 0, 1, 0}, 0},
    };
    for (const auto& e : effects) {
        for (int coarseness : {1, 0, -1}) {
            SCOPED_TRACE(testing::Message() << e.name << ", coarseness " << coarseness);
            std::vector<int> params = e.params;
            params[static_cast<size_t>(e.coarsenessParam)] = coarseness;
            m_Scene->m_CharaList.clear();
            cEffectKindData entry;
            if (e.screen) {
                StartScreenEffect(e.kind, params);
            } else {
                cNpc& c = Character(200, 200);
                entry.m_nKind = e.kind;
                std::copy(params.begin(), params.end(), entry.m_Param);
                c.m_CharaEffect.m_sEffect = 1;
                c.m_CharaEffect.m_lpData = &entry;
                c.m_CharaEffect.m_dValue = e.value;
            }
            m_Scene->DrawPlayScreen(1, 1, 0, 0);
            const int x = e.screen ? 60 : 216, y = e.screen ? 80 : 216;
            const uint32_t picture = e.screen ? BlockColour(1) : CharaColour(0, 0);
            EXPECT_EQ(Pixel(x, y), coarseness > 0 ? picture : BLANK) << std::hex << Pixel(x, y);
            if (!e.screen) m_Scene->m_CharaList.front().m_CharaEffect.m_lpData = nullptr;
        }
    }
    m_Scene->m_CharaList.clear();
}

// Each channel within tolerance of the other's.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// A character at (200, 200) whose effect holds at a value (the frames are
// frozen), drawn through the handler of its kind; the probes are pixels and
// what each shows under DirectDraw and under Direct3D. Its chip is cell
// (0, 0) of sheet 1, 0x200111; the cell right of it in the sheet is
// 0x210111; where nothing is drawn the screen shows colour 16, 0x102030.
// A coloured character is an invincible one: it shows its invincible pose,
// 4 chips on (cell (4, 0), 0x240111), coloured under Direct3D only (animated
// colour 1, here 0x404040 added): 0x644151.
TEST_P(PlayScreenDrawing, CharacterEffectsDrawTheChip)
{
    constexpr uint32_t CHIP = 0x200111, POSE = 0x240111, COLOURED = 0x644151;
    struct Probe {
        int x, y;
        uint32_t dd, d3d;
    };
    struct Row {
        const char* name;
        int kind, size, coloured;
        double value;
        int p3;
        std::vector<Probe> probes;
        int tolerance;
    };
    const Row rows[] = {
        // Rotations at 0 degrees turn about the character's centre: the chip
        // stays on its place, 32 or (size 2) 64 pixels.
        {"rotation B",
         8,
         1,
         0,
         0,
         0,
         {{199, 230, BLANK, BLANK}, {200, 200, CHIP, CHIP}, {231, 231, CHIP, CHIP}, {232, 230, BLANK, BLANK}},
         0},
        {"rotation B scaled",
         8,
         2,
         0,
         0,
         0,
         {{199, 230, BLANK, BLANK}, {200, 200, CHIP, CHIP}, {263, 263, CHIP, CHIP}, {264, 230, BLANK, BLANK}},
         0},
        {"rotation A",
         7,
         1,
         0,
         0,
         0,
         {{199, 230, BLANK, BLANK}, {200, 200, CHIP, CHIP}, {231, 231, CHIP, CHIP}, {232, 230, BLANK, BLANK}},
         0},
        // Scaled under DirectDraw: the chip turned in a square of
        // trunc(32 sqrt 2) = 45 pixels (chip at 6..37), stretched to
        // trunc(64 sqrt 2) = 90 pixels from 200 + 32 - 45 = 187: 199..262.
        // Direct3D turns it as rotation B.
        {"rotation A scaled",
         7,
         2,
         0,
         0,
         0,
         {{198, 230, BLANK, BLANK}, {199, 230, CHIP, BLANK}, {262, 230, CHIP, CHIP}, {263, 230, BLANK, CHIP}},
         0},
        // The lens of depth 10 and radius trunc(sqrt 2 x 16) = 22 about
        // (216, 216): 21 pixels right of the centre it shows the source 18
        // pixels right of the chip's centre, past the chip's edge, where
        // nothing is (not the next chip of the sheet); the chip inside.
        {"lens", 12, 1, 0, 10, 0, {{237, 216, BLANK, BLANK}, {216, 216, CHIP, CHIP}, {225, 216, CHIP, CHIP}}, 0},
        // Effects drawn by the pixel take the colour from the chip put into
        // a work surface with it. Mosaic cells of 1 pixel and a blur of
        // radius 1 show a plain chip's own colour inside it.
        {"mosaic", 15, 1, 1, 1, 0, {{216, 216, POSE, COLOURED}, {232, 216, BLANK, BLANK}}, 0},
        {"blur", 16, 1, 1, 1, 0, {{216, 216, POSE, COLOURED}, {232, 216, BLANK, BLANK}}, 0},
        {"mosaic scaled",
         15,
         2,
         0,
         1,
         0,
         {{216, 216, CHIP, CHIP}, {263, 263, CHIP, CHIP}, {264, 216, BLANK, BLANK}},
         0},
        // Half over colour 16; the tint toward black at level 1 keeps half
        // (128 of 255 under Direct3D).
        {"translucent", 14, 1, 1, 0, 0, {{216, 216, 0x1A1020, 0x3A3040}}, 1},
        {"colour", 13, 1, 1, 1, 5, {{216, 216, 0x120008, 0x322028}}, 1},
    };
    Start();
    Display.Palette[0] = {0xFF, 0x00, 0xFF, 0};  // the transparent colour
    Display.ShownPalette[5] = {0, 0, 0, 0};
    GameData.SystemData.m_bD3DCharaColor = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_Scene->m_CharaList.clear();
        cNpc& c = Character(200, 200);
        c.m_Def.m_cSize = static_cast<int8_t>(row.size);
        c.m_nDrawW = c.m_nDrawH = 32 * row.size;
        c.m_dRight = c.m_dLeft + c.m_nDrawW - 1;
        c.m_dBottom = c.m_dTop + c.m_nDrawH - 1;
        c.m_Def.m_cInvincible = static_cast<int8_t>(row.coloured);
        c.m_Def.m_cInvincibleColor = 1;
        m_State.Keep(SceneManager.m_PaletteAnimation.CycleColors[1]) = {0xFF404040, 7};  // added
        cEffectKindData entry;
        entry.m_nKind = row.kind;
        entry.m_Param[0] = 10;
        entry.m_Param[3] = row.p3;
        c.m_CharaEffect.m_sEffect = 1;
        c.m_CharaEffect.m_lpData = &entry;
        c.m_CharaEffect.m_dValue = row.value;
        m_Scene->DrawPlayScreen(1, 1, 0, 0);
        for (const Probe& probe : row.probes) {
            const uint32_t expected = GetParam() ? probe.d3d : probe.dd;
            const uint32_t pixel = Pixel(probe.x, probe.y);
            EXPECT_TRUE(Near(pixel, expected, row.tolerance))
                << probe.x << ", " << probe.y << ": " << std::hex << pixel << " for " << expected;
        }
        c.m_CharaEffect.m_lpData = nullptr;
    }
    GameData.SystemData.m_bD3DCharaColor = 0;
}

// A character of size 2 drawn from an extra image whose cells are two
// blocks wide: drawn at its sheet's own size, it is not scaled. Its circle
// of value 10 about its centre (232, 232) has the radius 10 under
// DirectDraw, drawn from the sheet, and 20, the size factor times the
// value, under Direct3D, drawn from the chip put into the stretch work
// surface.
TEST_P(PlayScreenDrawing, TheCircleOfACharacterAtItsImagesOwnCellSizeGrowsWithItsSizeUnderDirect3D)
{
    constexpr uint32_t EXTRA = 0x30A050;
    Start();
    ProgramState images;
    images.Keep(GameData.DataBase.m_BmpCharaExc);
    images.Set(SurfaceTables.CharaExcSurfaces, DDSurfaceVector());
    images.Keep(SurfaceTables.CharaExcSurfacesParam);
    images.OnRestore([] { DDReleaseSurfaceVector(SurfaceTables.CharaExcSurfaces); });
    // Cell 0 (64 x 64) of the image; the cells beside it another colour.
    WriteSheet("bmp\\Extra.bmp", 512, 64, [](int x, int) { return x < 64 ? EXTRA : 0x102030u + 0x40u; });
    GameData.DataBase.m_BmpCharaExc.assign(2, cBmpCharaExcData());
    cBmpCharaExcData& extra = GameData.DataBase.m_BmpCharaExc[1];
    extra.m_sFile = "bmp\\Extra.bmp";
    extra.m_bOwnCellSize = 1;
    extra.m_nCellSize = 2;
    LoadCharaExcImages(GameData.DataBase);
    ASSERT_EQ(SurfaceTables.CharaExcSurfaces.size(), 4u);

    cNpc& c = Character(200, 200);
    c.m_Def.m_cGraphicKind = 4;
    c.m_nGraphic = 1;
    c.m_Def.m_cSize = 2;
    c.m_nDrawW = c.m_nDrawH = 64;
    c.m_dRight = c.m_dLeft + 63;
    c.m_dBottom = c.m_dTop + 63;
    cEffectKindData entry;
    entry.m_nKind = 10;
    entry.m_Param[0] = 10;
    entry.m_Param[3] = 1;  // bands of one row
    c.m_CharaEffect.m_sEffect = 1;
    c.m_CharaEffect.m_lpData = &entry;
    c.m_CharaEffect.m_dValue = 10;
    m_Scene->DrawPlayScreen(1, 1, 0, 0);
    const bool wide = Display.bDirect3D;
    const struct {
        int x, y;
        bool shown;
    } probes[] = {{237, 232, true}, {232, 227, true},  {247, 232, wide}, {217, 232, wide},
                  {232, 247, wide}, {257, 232, false}, {232, 207, false}};
    for (const auto& probe : probes) {
        const uint32_t pixel = Pixel(probe.x, probe.y);
        EXPECT_EQ(pixel, probe.shown ? EXTRA : BLANK) << probe.x << ", " << probe.y << ": " << std::hex << pixel;
    }
    c.m_CharaEffect.m_lpData = nullptr;
}

// The pause menu of a story stage not yet cleared has two items (quit,
// resume): its left edge is where the widest of all three texts puts it,
// 320 - (6 + 1) x 8 = 264, and its window is as wide as the two texts it
// shows and the cursor's column, (2 + 1) x 16 = 48 pixels: 264 to 311.
TEST_P(PlayScreenDrawing, APauseMenuOfTwoItemsIsAsWideAsItsTexts)
{
    constexpr uint32_t WINDOW = 0x4060A0;
    Start();
    Display.Palette[0] = {0xFF, 0x00, 0xFF, 0};  // the transparent colour, around the glyphs
    WriteSheet("bmp\\Window.bmp", 640, 480, [](int, int) { return WINDOW; });
    const SurfaceSlot window[] = {SURFACE_WINDOW};
    ASSERT_TRUE(LoadSurfaceSlots(window));
    Font& font = SurfaceTables.Fonts[1];
    m_State.OnRestore([] { SurfaceTables.Fonts[1].Release(); });  // made here, gone with the test
    font.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, &SurfaceTables.Surface[SURFACE_WINDOW], 1, 240, nullptr, 0);
    PlayableStage();
    m_State.Keep(Inputs.Players).assign(1, cInput());
    m_Host.onKeyDown = [](int) { return 0; };
    GameData.SystemData.m_TextList.assign(30, "");
    GameData.SystemData.m_TextList[19] = "AB";
    GameData.SystemData.m_TextList[20] = "CD";
    GameData.SystemData.m_TextList[21] = "EFGHIJ";
    GameData.SystemData.m_bPauseHidesStage = 0;
    GameData.SystemData.m_bStoryRestartCleared = 0;
    m_Scene->m_Modes.nPlayMode = 0;
    m_Scene->m_nState = STAGE_PAUSEMENU;
    m_Scene->m_nSubState = 0;
    m_Scene->PauseMenu();
    ASSERT_EQ(m_Scene->m_nState, STAGE_PAUSEMENU);
    EXPECT_NE(Pixel(263, 280), WINDOW);
    EXPECT_EQ(Pixel(264, 274), WINDOW);
    EXPECT_EQ(Pixel(311, 280), WINDOW);
    EXPECT_NE(Pixel(312, 280), WINDOW);
    EXPECT_NE(Pixel(330, 280), WINDOW);
    EXPECT_NE(Pixel(270, 310), WINDOW);  // no third row
    font.Release();
}

// A marked character shows its mark over its chip while it lives; dying,
// its death effect draws the chip alone (here rotation B held at 0 degrees,
// which leaves the chip in place), without the mark on top.
TEST_P(PlayScreenDrawing, ADyingCharactersDeathEffectDrawsNoMark)
{
    constexpr uint32_t MARK = 0x705030;
    Start();
    WriteSheet("bmp\\Mark.bmp", 64, 480, [](int, int) { return MARK; });
    const SurfaceSlot marks[] = {SURFACE_MARK, SURFACE_MARK_SYSTEM};
    ASSERT_TRUE(LoadSurfaceSlots(marks));
    cEffectKindData rotation;
    rotation.m_nKind = 8;
    rotation.m_Param[0] = 10;
    for (int dead : {0, 1}) {
        SCOPED_TRACE(dead);
        m_Scene->m_CharaList.clear();
        cNpc& c = Character(200, 200);
        c.m_Def.m_bMark = 1;
        c.m_bDead = dead;
        c.m_CharaEffect.m_sEffect = 1;
        c.m_CharaEffect.m_lpData = &rotation;
        m_Scene->DrawPlayScreen(1, 1, 0, 0);
        EXPECT_EQ(Pixel(200, 200), dead ? CharaColour(0, 0) : MARK);
        EXPECT_EQ(Pixel(231, 231), dead ? CharaColour(0, 0) : MARK);
        c.m_CharaEffect.m_lpData = nullptr;
    }
}

// A background wider than the screen goes into system memory under
// DirectDraw (Direct3D leaves the memory as the table has it) and is drawn
// from there; one of the screen's size stays in video memory.
TEST_P(PlayScreenDrawing, BackgroundsLargerThanTheScreenInSystemMemory)
{
    Start();
    const uint32_t wide = 0x405060, plain = 0x607080;
    WriteSheet("bmp\\Wide.bmp", 700, 480, [&](int x, int) { return x < 640 ? wide : 0x000000u; });
    WriteSheet("bmp\\Plain.bmp", 640, 480, [&](int, int) { return plain; });
    GameData.StageData.m_Backgrounds.assign(3, cBackgroundData());
    const char* images[3] = {"bmp\\Wide.bmp", "bmp\\Plain.bmp", "bmp\\Wide.bmp"};
    for (int i = 0; i < 3; ++i) GameData.StageData.m_Backgrounds[static_cast<size_t>(i)].m_sImage = images[i];
    GameData.StageData.m_Backgrounds[1].m_bShown = 0;  // only the wide layer is drawn
    GameData.StageData.m_Backgrounds[2].m_bShown = 0;
    GameData.StageData.m_Backgrounds[2].m_bFill = 1;  // a plain fill loads no image
    ASSERT_EQ(LoadStageImages(*m_Scene, 0), 1);
    const int d3d = GetParam();
    EXPECT_EQ(SurfaceTables.Surface[SURFACE_BACKGROUND].nDDMemory, d3d ? 0 : 1);
    EXPECT_EQ(SurfaceTables.Surface[SlotAfter(SURFACE_BACKGROUND, 1)].nDDMemory, 0);
    EXPECT_EQ(SurfaceTables.SurfaceParam[SlotAfter(SURFACE_BACKGROUND, 2)].nDDMemory, 0);
    EXPECT_EQ(SurfaceTables.Surface[SURFACE_BACKGROUND].nWidth, 700);
    m_Scene->m_ScrollX.m_dPos = 320;  // the margin: the layer's own left edge
    m_Scene->DrawPlayScreen(1, 0, 0, 0);
    EXPECT_EQ(Pixel(0, 100), wide);
    EXPECT_EQ(Pixel(639, 479), wide);
    for (int i = 0; i < 8; ++i) DDReleaseSurface(&SurfaceTables.Surface[SlotAfter(SURFACE_BACKGROUND, i)]);
}

// A ranked clear in story mode whose stage ranks the score and the time
// left: once the clear can be left, the panel's indicators stand at
// (336, 224) and below, one per ranking the play reached a place in.
TEST_P(PlayScreenDrawing, ScorePanelAfterARankedClear)
{
    struct Row {
        int places[5];
        int directPlay;
        std::vector<unsigned char> modeGenres;
        int indicators;
    };
    const Row rows[] = {
        {{-1, 3, -1, -1, -1}, 0, {1, 1, 1, 1, 1}, 1},
        {{0, 3, -1, -1, -1}, 0, {1, 1, 1, 1, 1}, 2},
        {{0, 3, -1, -1, -1}, 0, {0, 0, 0, 0, 0}, 0},  // the mode ranks nothing: no panel
        {{0, 3, -1, -1, -1}, 1, {0, 0, 0, 0, 0}, 2},  // direct play: the stage's genres
    };
    Start();
    GameData.SystemData.m_TextList.assign(30, "");
    GameData.StageData.m_RankList = {1, 1, 0, 0, 0};
    GameData.StageData.m_bClearBanner = 0;
    GameData.StageData.m_bAutoClearEnd = 0;
    m_Scene->m_Modes.bRankingOn = 1;
    // The indicator is the accessory sheet's cell at (16, 48).
    const uint32_t top = AccColour(16, 48), bottom = AccColour(31, 63);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.indicators);
        GameData.SystemData.m_ModeSettings.assign(1, cModeSetting());
        GameData.SystemData.m_ModeSettings[0].m_bRanking = 1;
        GameData.SystemData.m_ModeSettings[0].m_Genres = row.modeGenres;
        m_Scene->m_Modes.bDirectPlay = row.directPlay;
        m_Scene->m_RankPos.assign(row.places, row.places + 5);
        m_Scene->m_nState = STAGE_CLEAR;
        m_Scene->m_nSubState = 0;
        m_Scene->StageClear();
        for (int k = 0; k < 3; ++k) {
            const bool shown = k < row.indicators;
            EXPECT_EQ(Pixel(336, 224 + 16 * k) == top, shown) << k;
            EXPECT_EQ(Pixel(351, 239 + 16 * k) == bottom, shown) << k;
        }
    }
}

INSTANTIATE_BACK_ENDS_AND_QUEUE(PlayScreenDrawing);

}  // namespace
