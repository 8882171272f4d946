/*
 * Fills the vocabulary tables the header declares: per-kind labels and speed notes, and the five
 * parameter descriptors of each kind, for character effects and screen effects alike. Each table
 * is a constexpr std::array built by WholeTable, with one row per kind for labels and notes and
 * five per kind for descriptors. Kind 0 has a block of empty descriptors, but no label or note row
 * of its own. CharaEffectParam and ScrEffectParam at the end are the bounds-checked way in: they
 * turn a kind and a parameter into row 5k + j, or into NO_EFFECT_PARAM outside the table.
 */
#include "records/effect_vocabulary.h"

#include "base/kind_table.h"

namespace {

// Adjacent string literals join at compile time, so a and b must be literals. NOTE("", "") still
// yields both prefixes and the line break, unlike the closing rows, which are a bare empty string.
#define NOTE(a, b) "Direct3D有効時：" a "\r\nDirect3D無効時：" b

// The run time is in tenths of a second over 1..9999: kTime5 defaults to 5, half a second, and
// kTime10 to 10, one second. Character bursts, splits, waves and the circle use kTime5; every
// other character kind and every screen kind uses kTime10.
constexpr EFFECTPARAMDESC kTime5 = {"実行時間(1/10s)", 1, 9999, 5};
constexpr EFFECTPARAMDESC kTime10 = {"実行時間(1/10s)", 1, 9999, 10};

}  // namespace

// Sixteen labels for kinds 1..16 plus the closing empty row make the 17 rows that
// CHARAEFFECT_KINDS counts, since kind 0 has no label.
constexpr std::array<const char*, CHARAEFFECT_KINDS> aCharaEffectKindLabel =
    WholeTable<const char*, CHARAEFFECT_KINDS>({
        "破裂",
        "分割（横）",
        "分割（縦）",
        "波（横）",
        "波（縦）",
        "点滅",
        "回転A",
        "回転B",
        "回転（奥）",
        "円",
        "拡大",
        "レンズ",
        "色変化",
        "半透明",
        "モザイク",
        "ぼかし",
        "",
    });

// Thirteen labels for kinds 1..13 plus the closing row give SCREFFECT_KINDS, 14 rows.
constexpr std::array<const char*, SCREFFECT_KINDS> aScrEffectKindLabel = WholeTable<const char*, SCREFFECT_KINDS>({
    "移動",
    "振動（横）",
    "振動（縦）",
    "分割（横）",
    "分割（縦）",
    "波（横）",
    "波（縦）",
    "点滅",
    "回転",
    "円",
    "拡大",
    "レンズ",
    "モザイク",
    "",
});

// Same row layout as the labels: the note for CHARAEFFECT_WAVE_H (4) is row 3.
constexpr std::array<const char*, CHARAEFFECT_KINDS> aCharaEffectSpeedNote =
    WholeTable<const char*, CHARAEFFECT_KINDS>({
        NOTE("", ""),
        NOTE("", ""),
        NOTE("", ""),
        NOTE("やや遅い", "やや遅い"),
        NOTE("やや遅い", "やや遅い"),
        NOTE("速い", "速い"),
        NOTE("回転Aと回転Bは同じ", "巨大キャラには実行速度重視"),
        NOTE("回転Aと回転Bは同じ", "やや遅い。巨大キャラには描画精度重視"),
        NOTE("", ""),
        NOTE("やや遅い", "やや遅い"),
        NOTE("", ""),
        NOTE("遅過ぎ", "遅い"),
        NOTE("", "画面が8bit色→精度悪い、16bit色以上→やや遅い"),
        NOTE("", "画面が8bit色→精度悪い、16bit色以上→遅過ぎ"),
        NOTE("遅い", "画面が16bit色以上だと遅い"),
        NOTE("遅い", "画面が16bit色以上でのみ有効。遅い"),
        "",
    });

constexpr std::array<const char*, SCREFFECT_KINDS> aScrEffectSpeedNote = WholeTable<const char*, SCREFFECT_KINDS>({
    NOTE("", ""),
    NOTE("", ""),
    NOTE("", ""),
    NOTE("", ""),
    NOTE("", ""),
    NOTE("やや遅い", "やや遅い"),
    NOTE("やや遅い", "やや遅い"),
    NOTE("速い", "速い"),
    NOTE("", "遅い"),
    NOTE("やや遅い", "やや遅い"),
    NOTE("", "やや遅い"),
    NOTE("遅過ぎ", "遅過ぎ"),
    NOTE("遅過ぎ", "画面が16bit色以上だと遅過ぎ"),
    "",
});

// Block k, rows 5k..5k+4, holds kind k's parameters, with unused slots filled by NO_EFFECT_PARAM;
// kind 0 takes the first, all-empty block. Example: CHARAEFFECT_WAVE_V (5) starts at row 25, and
// its fifth parameter, row 29, ranges 1..4 with default 2. Some ranges pin a value: the blur's
// start strength has lowest and highest both 1.
constexpr std::array<EFFECTPARAMDESC, CHARAEFFECT_KINDS* EFFECT_PARAMS> aCharaEffectParam =
    WholeTable<EFFECTPARAMDESC, CHARAEFFECT_KINDS * EFFECT_PARAMS>({
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 1 burst
        kTime5,
        {"開始位置(dot)", 0, 999, 0},
        {"終了位置(dot)", 0, 999, 32},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 2, 3 splits
        kTime5,
        {"開始位置(dot)", 0, 999, 0},
        {"終了位置(dot)", 0, 999, 32},
        {"分割数", 2, 16, 4},
        NO_EFFECT_PARAM,
        kTime5,
        {"開始位置(dot)", 0, 999, 0},
        {"終了位置(dot)", 0, 999, 32},
        {"分割数", 2, 16, 4},
        NO_EFFECT_PARAM,
        // 4, 5 waves
        kTime5,
        {"開始幅(dot)", 0, 999, 0},
        {"終了幅(dot)", 0, 999, 32},
        {"波の数", 2, 16, 2},
        {"波の粗さ(dot)", 1, 4, 2},
        kTime5,
        {"開始幅(dot)", 0, 999, 0},
        {"終了幅(dot)", 0, 999, 32},
        {"波の数", 2, 16, 2},
        {"波の粗さ(dot)", 1, 4, 2},
        // 6 blink
        kTime10,
        {"点滅間隔(1/60s)", 1, 9999, 2},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 7, 8 rotations, 9 rotation in depth
        kTime10,
        {"開始角度", 0, 9999, 0},
        {"終了角度", 0, 9999, 1440},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        kTime10,
        {"開始角度", 0, 9999, 0},
        {"終了角度", 0, 9999, 1440},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        kTime10,
        {"開始位置(dot)", 0, 9999, 0},
        {"終了位置(dot)", 0, 9999, 256},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 10 circle
        kTime5,
        {"開始半径(dot)", 0, 32, 32},
        {"終了半径(dot)", 0, 32, 0},
        {"円の粗さ(dot)", 1, 4, 2},
        NO_EFFECT_PARAM,
        // 11 zoom, 12 lens
        kTime10,
        {"開始幅(dot)", 0, 320, 32},
        {"終了幅(dot)", 0, 320, 64},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        kTime10,
        {"開始距離", 0, 100, 100},
        {"終了距離", 0, 100, 5},
        {"ズレX(dot)", -16, 16, 0},
        {"ズレY(dot)", -16, 16, 0},
        // 13 colour, 14 translucent
        kTime10,
        {"開始合成度", 1, 4, 1},
        {"終了合成度", 1, 4, 1},
        {"色", 16, 207, 16},
        NO_EFFECT_PARAM,
        kTime10,
        {"点滅間隔(1/60s)", 1, 9999, 9999},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 15 mosaic, 16 blur
        kTime10,
        {"開始強度", 1, 16, 1},
        {"終了強度", 1, 16, 8},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        kTime10,
        {"開始強度", 1, 1, 1},
        {"終了強度", 1, 4, 4},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
    });

// Laid out as the character table, with larger ranges, such as a move's X from -640 to 640 and Y
// from -480 to 480. Kind 13, the mosaic, is the last block, rows 65..69.
constexpr std::array<EFFECTPARAMDESC, SCREFFECT_KINDS* EFFECT_PARAMS> aScrEffectParam =
    WholeTable<EFFECTPARAMDESC, SCREFFECT_KINDS * EFFECT_PARAMS>({
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 1 move
        kTime10,
        {"開始座標X(dot)", -640, 640, 0},
        {"開始座標Y(dot)", -480, 480, 0},
        {"終了座標X(dot)", -640, 640, 640},
        {"終了座標Y(dot)", -480, 480, 0},
        // 2, 3 shakes
        kTime10,
        {"振動幅(dot)", 1, 640, 4},
        {"振動回数", 1, 9999, 4},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        kTime10,
        {"振動幅(dot)", 1, 480, 4},
        {"振動回数", 1, 9999, 4},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 4, 5 splits
        kTime10,
        {"開始位置(dot)", 0, 640, 0},
        {"終了位置(dot)", 0, 640, 640},
        {"分割数", 2, 240, 15},
        NO_EFFECT_PARAM,
        kTime10,
        {"開始位置(dot)", 0, 480, 0},
        {"終了位置(dot)", 0, 480, 480},
        {"分割数", 2, 320, 20},
        NO_EFFECT_PARAM,
        // 6, 7 waves
        kTime10,
        {"開始幅(dot)", 0, 640, 0},
        {"終了幅(dot)", 0, 640, 640},
        {"波の数", 2, 240, 4},
        {"波の粗さ(dot)", 1, 48, 8},
        kTime10,
        {"開始幅(dot)", 0, 480, 0},
        {"終了幅(dot)", 0, 480, 480},
        {"波の数", 2, 320, 4},
        {"波の粗さ(dot)", 1, 64, 10},
        // 8 blink, 9 rotation
        kTime10,
        {"点滅間隔(1/60s)", 1, 9999, 10},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        kTime10,
        {"開始角度", 0, 9999, 0},
        {"終了角度", 0, 9999, 1440},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        // 10 circle
        kTime10,
        {"開始半径(dot)", 0, 640, 640},
        {"終了半径(dot)", 0, 640, 0},
        {"円の粗さ(dot)", 1, 48, 8},
        NO_EFFECT_PARAM,
        // 11 zoom, 12 lens, 13 mosaic
        kTime10,
        {"開始幅(dot)", 0, 6400, 640},
        {"終了幅(dot)", 0, 6400, 1280},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
        kTime10,
        {"開始距離", 0, 1500, 1500},
        {"終了距離", 0, 1500, 5},
        {"ズレX(dot)", -320, 320, 0},
        {"ズレY(dot)", -240, 240, 0},
        kTime10,
        {"開始強度", 1, 240, 1},
        {"終了強度", 1, 240, 60},
        NO_EFFECT_PARAM,
        NO_EFFECT_PARAM,
    });

namespace {

// Row reads a table of N descriptors as N / EFFECT_PARAMS kinds of five rows each.
template <size_t N>
const EFFECTPARAMDESC& Row(const std::array<EFFECTPARAMDESC, N>& table, int kind, int param)
{
    // A negative index, a parameter of 5 or more, or a kind at or past the table's kind count
    // returns the shared empty descriptor instead of a row. Example: the character table has 85
    // rows, so kind 17 is refused, while kind 3, parameter 2 reads row 17, range 0..999, default
    // 32.
    if (kind < 0 || param < 0 || param >= EFFECT_PARAMS || kind >= static_cast<int>(N / EFFECT_PARAMS))
        return NO_EFFECT_PARAM;
    return table[kind * EFFECT_PARAMS + param];
}

}  // namespace

// Each wrapper binds Row to one table, so callers never do the row arithmetic themselves.
const EFFECTPARAMDESC& CharaEffectParam(int kind, int param) { return Row(aCharaEffectParam, kind, param); }
const EFFECTPARAMDESC& ScrEffectParam(int kind, int param) { return Row(aScrEffectParam, kind, param); }
