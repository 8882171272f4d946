/*
 * Builds the command kind tables at compile time, pairing each kind's name with the count of its
 * parameter list from records/command_params.h. The loader therefore cuts stored parameters to the
 * counts those lists define. Item rows take their names from the character rows, shifted by
 * ITEMCMD_TO_FLOWCMD, except rows 0 and 1. The value-name tables are plain vectors, each ending in
 * an empty row, and are built when the program starts rather than at compile time.
 */
#include "records/command_labels.h"

#include <utility>

#include "base/kind_table.h"
#include "records/command_params.h"

namespace {

// The names of the character command kinds, by kind.
constexpr std::array<const char*, FLOWCMD_COUNT> FLOWCMD_NAMES = WholeTable<const char*, FLOWCMD_COUNT>({
    "",
    "ウエイト",
    "直線移動",
    "地上折り返し移動",
    "円移動",
    "突撃移動",
    "誘導移動",
    "画面外回避移動",
    "移動の無効化",
    "向き変更",
    "ジャンプ",
    "ショット",
    "ソード",
    "ブロック召喚",
    "キャラ召喚",
    "アイテム召喚",
    "フローの操作",
    "ステージクリア",
    "ゲームウエイト",
    "メッセージ",
    "ワープ",
    "ターゲットの設定",
    "ステータスの操作",
    "ステータスの操作2",
    "アイテムの取得",
    "グラフィックの変更",
    "基本アニメセットの変更",
    "アニメの実行",
    "エフェクトの実行",
    "キャラエフェクトの実行",
    "画面エフェクトの実行",
    "ピクチャーの表示",
    "画面の色を変更",
    "背景の変更",
    "効果音の再生",
    "BGMの再生",
    "コードの実行",
});

// KIND runs over 0..FLOWCMD_COUNT-1, and each FlowCmdParams<KIND>::COUNT needs that kind's
// specialization, so a kind without its list stops the build here. For example, KIND 17
// (FLOWCMD_STAGE_CLEAR) gives the count CLEARPARAM_COUNT, which is 9.
template <size_t... KIND>
constexpr std::array<CMDLABEL, FLOWCMD_COUNT> FlowCmdLabels(std::index_sequence<KIND...>)
{
    return {{{FLOWCMD_NAMES[KIND], FlowCmdParams<KIND>::COUNT}...}};
}

template <size_t... KIND>
constexpr std::array<CMDLABEL, ITEMCMD_COUNT> ItemCmdLabels(std::index_sequence<KIND...>)
{
    constexpr const char* CHANGE_FLOW_NAME = "フローの変更";
    // For item kind 2 the name index is 2 + 15 = 17, giving "ステージクリア" with
    // ItemCmdParams<2>::COUNT, which is inherited from FlowCmdParams<17> and equals 9. Item kind
    // 21 reaches index 36, FLOWCMD_RUN_CODE, the last character kind. Kinds 0 and 1 have their own
    // specializations, so the primary's static_assert never sees them.
    return {{{KIND == ITEMCMD_NONE          ? ""
              : KIND == ITEMCMD_CHANGE_FLOW ? CHANGE_FLOW_NAME
                                            : FLOWCMD_NAMES[KIND + ITEMCMD_TO_FLOWCMD],
              ItemCmdParams<KIND>::COUNT}...}};
}

}  // namespace

// Because this is constexpr, the table is constant-initialized, so code running during another
// file's dynamic initialization already reads these counts; the vector tables below are built only
// at dynamic initialization.
constexpr std::array<CMDLABEL, FLOWCMD_COUNT> aCommandLabel = FlowCmdLabels(std::make_index_sequence<FLOWCMD_COUNT>());
// Rows 2 on repeat the character commands from "ステージクリア" on.
constexpr std::array<CMDLABEL, ITEMCMD_COUNT> aItemCommandLabel =
    ItemCmdLabels(std::make_index_sequence<ITEMCMD_COUNT>());

// The row index is the stored value, and the trailing "" only ends the table, so size() - 1 values
// exist: six operations here.
const std::vector<std::string> aFlowControlOpLabel = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const std::vector<std::string> aFlowControlTargetLabel = {"このフロー", "このフロー以外全て", "IDで指定", ""};
const std::vector<std::string> aSelfTargetLabel = {"自分", "ターゲット", ""};
const std::vector<std::string> aSelfTargetSystemLabel = {"自分", "ターゲット", "システム", ""};
const std::vector<std::string> aHeroTargetLabel = {"主人公", "ターゲット", ""};
const std::vector<std::string> aHeroTargetSystemLabel = {"主人公", "ターゲット", "システム", ""};
const std::vector<std::string> aStatusOrVarLabel = {"ステータス", "変数", ""};
const std::vector<std::string> aOperandLabel = {"定数", "乱数", "ステータス", "変数", ""};
const std::vector<std::string> aVarKindLabel = {"コモン変数", "ステージ変数", ""};
const std::vector<std::string> aCalcModeLabel = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
// This table has a single value: 0 is "ON".
const std::vector<std::string> aVanishOptionLabel = {"ON", ""};
const std::vector<std::string> aStateTestLabel = {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)",
                                                  "画面内にいる", ""};
const std::vector<std::string> aStageClearDestLabel = {"次のステージへ", "番号で指定", "ワールドクリア", ""};
const std::vector<std::string> aClearFacingLabel = {"左向き", "右向き", "ステージクリア時の向きと同じ", ""};
const std::vector<std::string> aMessagePlaceLabel = {
    "画面中央に表示",   "自分の上に表示",     "自分の下に表示", "自分の中心に表示",   "主人公の上に表示",
    "主人公の下に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", ""};
const std::vector<std::string> aMessageTimeLabel = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定",
                                                    ""};
const std::vector<std::string> aTargetPickLabel = {"主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)", ""};
const std::vector<std::string> aTargetRangeLabel = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ", ""};
const std::vector<std::string> aPaletteLabel = {"コモンパレット", "ステージパレット", ""};
const std::vector<std::string> aCommonPaletteOnlyLabel = {"コモンパレット", ""};
const std::vector<std::string> aPicturePlaceLabel = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示",
                                                     "画面座標で指定", "ステージ座標で指定", ""};
const std::vector<std::string> aPictureTimeLabel = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定",
                                                    ""};
const std::vector<std::string> aEffectRunLabel = {"通常実行", "反転実行", "往復実行", ""};
const std::vector<std::string> aShowHideLabel = {"表示", "非表示", "反転(表示⇔非表示)", ""};

// Columns follow STATUSLABEL: the name, the value range, the change range, then three flags. For
// example, "HP" holds 0..999999 and changes by -999999..999999.
const std::vector<STATUSLABEL> aCharaStatusLabel = {
    {"キャラ変数", -999999, 999999, -999999, 999999, {0, 0, 1}},
    {"HP", 0, 999999, -999999, 999999, {0, 1, 1}},
    {"SP", 0, 999999, -999999, 999999, {0, 1, 1}},
    {"最大HP", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"最大SP", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"キャラID", 0, 99, -99, 99, {0, 0, 0}},
    {"Z座標", 0, 8, -8, 8, {0, 0, 0}},
    {"マーク番号", 0, 119, -121, 119, {0, 0, 0}},
    {"視界範囲(hbl)", 0, 40, -40, 40, {0, 0, 1}},
    {"体当たりの威力", -999999, 999999, -999999, 999999, {0, 0, 1}},
    {"体当たりの衝撃", -20, 20, -20, 20, {0, 0, 1}},
    {"防御力", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"衝撃耐性", 0, 20, -20, 20, {0, 0, 1}},
    {"止まりやすさ", 0, 200, -200, 200, {0, 0, 1}},
    {"倒したら獲得するスコア", -999999, 999999, -999999, 999999, {0, 0, 1}},
};

// There are five system statuses, with the same columns as the character table.
const std::vector<STATUSLABEL> aSystemStatusLabel = {
    {"時間", 0, 999, -999, 999, {0, 0, 1}},
    {"横スクロール速度", -480, 480, -480, 480, {0, 0, 1}},
    {"縦スクロール速度", -480, 480, -480, 480, {0, 0, 1}},
    {"スコア", 0, 999999, -999999, 999999, {0, 0, 1}},
    {"残り人数", 0, 99, -99, 99, {0, 0, 1}},
};

// Option i names value nMin + i. For "巨大化", nMin is 1, so "しない" names 1 and "×100" names 10. "消滅"
// has the range 0..0 with its one option. The two {} rows have an empty name, no options and zero
// ranges.
const std::vector<STATELABEL> aStateLabel = {
    {"消滅", 0, 0, {"ON"}, 0},
    {"透明", 0, 1, {"OFF", "ON"}, 0},
    {"向き固定", 0, 1, {"OFF", "ON"}, 0},
    {"飛行", 0, 3, {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"}, 0},
    {"無敵", 0, 2, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}, 0},
    {"巨大化", 1, 10, {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}, 1},
    {"オートスクロールとシンクロ", 0, 1, {"OFF", "ON"}, 0},
    {},
    {},
};

const std::vector<std::string> aChangeFlowOpLabel = {"追加", "変更", "削除", ""};
// Built by a lambda into 28 rows: row 0 means all flows, rows 1..26 are "A".."Z" (so value 1 is
// "A"), then the empty end row.
const std::vector<std::string> aChangeFlowIdLabel = [] {
    std::vector<std::string> rows{"全て削除"};
    for (char c = 'A'; c <= 'Z'; ++c) rows.push_back(std::string(1, c));
    rows.push_back("");
    return rows;
}();
