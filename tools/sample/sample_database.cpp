/*
 * Fills a cDataBase with the sample game's ten record lists: the animation sets and animations
 * come from their own builders, and the rest are built here as tables of small helper calls. Most
 * lists open with a default entry named "なし", so that the sample's own entries start at index 1.
 * Picture, sound and music entries keep an empty file name empty. Every other file path goes
 * through GamePath.
 */
#include "tools/sample/sample_database.h"

#include <string>

#include "tools/sample/animations.h"
#include "tools/sample/database_art.h"
#include "tools/sample/definitions.h"
#include "tools/sample/game_palette.h"
#include "tools/sample/sounds.h"

namespace {
// Builds a named picture, sound or music entry. An empty file stays empty, as for the "なし"
// entries, while any other path is passed through GamePath.
template <class T>
T Media(const char* name, const std::string& file)
{
    T entry;
    entry.m_sName = name;
    entry.m_sFile = file.empty() ? file : GamePath(file);
    return entry;
}

// Builds an effect of frames cells, each EFFECT_CELL square, shown in order for tenths each. For
// example, frames 3 and tenths 1 give cells 0, 1 and 2 at 1 apiece. Reset runs first, so fields
// the helper never sets keep the record's defaults.
cEffectData Effect(const char* name, const char* file, int frames, int tenths)
{
    cEffectData e;
    e.Reset();
    e.m_sName = name;
    e.m_sFile = GamePath(file);
    e.m_nCellWidth = EFFECT_CELL;
    e.m_nCellHeight = EFFECT_CELL;
    for (int f = 0; f < frames; ++f) {
        cEffectFrameData frame;
        frame.m_nCell = f;
        frame.m_nFrameTime = tenths;
        e.m_Frames.push_back(frame);
    }
    return e;
}

// Builds a character or screen effect of the given kind, with params written in order from
// m_Param[0]. An empty list sets none, and the list must not be longer than m_Param.
template <class T>
T EffectKind(const char* name, int kind, std::initializer_list<int32_t> params)
{
    T e;
    e.m_sName = name;
    e.m_nKind = kind;
    int i = 0;
    for (int32_t p : params) e.m_Param[i++] = p;
    return e;
}

// One 32 by 32 cell of the sword picture, read from column pose of its top row, so pose 2 reads
// from x 64; offsetY shifts the part vertically.
cSwordPartData SwordPart(int pose, int offsetY, int tenths)
{
    cSwordPartData part;
    part.m_nOffsetX = 0;
    part.m_nOffsetY = offsetY;
    part.m_bMirrorX = 1;
    part.m_nPosition = 0;  // in front of its owner
    part.m_nSrcX = pose * 32;
    part.m_nSrcY = 0;
    part.m_nWidth = 32;
    part.m_nHeight = 32;
    part.m_nPartTime = tenths;
    return part;
}

// The character-effect and screen-effect kinds the entries use.
enum { CHARA_BURST = 1, CHARA_BLINK = 6, CHARA_ROTATE_A = 7, CHARA_COLOUR = 13, CHARA_TRANSLUCENT = 14 };
enum { SCREEN_SHAKE_H = 2, SCREEN_BLINK = 8 };
}  // namespace

void MakeSampleDatabase(cDataBase& db)
{
    db.m_AnimeSet = MakeAnimeSets();
    db.m_Anime = MakeAnimes();

    // Entry 0 is a default record named "なし", and the king slime follows at index 1 with its own
    // cell size.
    db.m_BmpCharaExc.assign(1, cBmpCharaExcData());
    db.m_BmpCharaExc[0].m_sName = "なし";
    cBmpCharaExcData king;
    king.m_sName = "キングスライム";
    king.m_sFile = GamePath(KING_SLIME_FILE);
    king.m_bOwnCellSize = 1;
    king.m_nCellSize = 2;
    db.m_BmpCharaExc.push_back(king);

    // A swing from overhead to straight ahead, in front of its owner.
    cSwordTypeData sword;
    sword.m_sName = "つるぎ";
    sword.m_sFileA = GamePath(SWORD_LEFT_FILE);
    sword.m_sFileB = GamePath(SWORD_RIGHT_FILE);
    // Three poses shown for 1, 1 and 2, the offset stepping by 6 from -12 to 0.
    sword.m_Parts = {SwordPart(0, -12, 1), SwordPart(1, -6, 1), SwordPart(2, 0, 2)};
    db.m_SwordType = {sword};

    // Entry 0 is reset like the others before it is named, so "なし" carries the same defaults that
    // Effect gives; the three effects follow at indexes 1 to 3.
    db.m_Effect.assign(1, cEffectData());
    db.m_Effect[0].Reset();
    db.m_Effect[0].m_sName = "なし";
    db.m_Effect.push_back(Effect("ヒット", EFFECT_HIT_FILE, HIT_FRAMES, 1));
    db.m_Effect.push_back(Effect("けむり", EFFECT_PUFF_FILE, PUFF_FRAMES, 1));
    db.m_Effect.push_back(Effect("キラキラ", EFFECT_SPARKLE_FILE, SPARKLE_FRAMES, 1));

    db.m_CharaEffect = {
        EffectKind<cCharaEffectData>("なし", 0, {}),
        EffectKind<cCharaEffectData>("やられ", CHARA_BURST, {5, 0, 32}),
        EffectKind<cCharaEffectData>("点滅", CHARA_BLINK, {10, 2}),
        // One turn in two seconds, three degrees a frame.
        EffectKind<cCharaEffectData>("回転", CHARA_ROTATE_A, {20, 0, 360}),
        // Toward bright red, from the weakest strength to the strongest in a second.
        EffectKind<cCharaEffectData>("赤く光る", CHARA_COLOUR, {10, 1, 4, pal::RED + 6}),
        // Half see-through for a second; it would vanish after 9999 frames, which a
        // looping run, started afresh each second, never reaches.
        EffectKind<cCharaEffectData>("半透明", CHARA_TRANSLUCENT, {10, 9999}),
    };
    db.m_ScrEffect = {
        EffectKind<cScrEffectData>("なし", 0, {}),
        EffectKind<cScrEffectData>("ゆれ", SCREEN_SHAKE_H, {5, 6, 4}),
        EffectKind<cScrEffectData>("点滅", SCREEN_BLINK, {6, 3}),
    };

    db.m_Picture = {Media<cPictureData>("なし", ""), Media<cPictureData>("ようこそ", WELCOME_PICTURE_FILE)};

    // The loop reads SOUNDS - 1 of these titles alongside ACTION_SOUND_NAMES, so SOUNDS - 1 must
    // be at most three. Sound i + 1 is then wave/<name>.wav, and index 0 stays "なし".
    static const char* const SOUND_TITLES[] = {"コイン", "ショット", "ジャンプ"};
    db.m_Sound = {Media<cSoundData>("なし", "")};
    for (int i = 0; i < SOUNDS - 1; ++i)
        db.m_Sound.push_back(Media<cSoundData>(SOUND_TITLES[i], std::string("wave/") + ACTION_SOUND_NAMES[i] + ".wav"));

    db.m_Bgm = {Media<cBgmData>("なし", ""), Media<cBgmData>("サニーヒルズのテーマ", TUNE_FILE)};
}
