/*
 * Defines the label tables declared in the header, each holding its choices in value order
 * followed by an empty string, so a table of n choices has n + 1 rows.
 */
#include "records/stage_labels.h"

const std::vector<std::string> aScrollModeLabel = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
const std::vector<std::string> aWidthChangeLabel = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）",
                                                    ""};
const std::vector<std::string> aHeightChangeLabel = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）",
                                                     ""};
// Nineteen choices at rows 0 to 18: in rows 0 to 9 the speed limit in the text rises by 60 per
// row, from 60 to 600, and rows 10 to 18 start the level numbers again at 1 with the limit fixed
// at 600. Row 19 is the empty end row.
const std::vector<std::string> aHitCheckLevelLabel = {
    "レベル1 (速度制限=60)",  "レベル2 (速度制限=120)",  "レベル3 (速度制限=180)", "レベル4 (速度制限=240)",
    "レベル5 (速度制限=300)", "レベル6 (速度制限=360)",  "レベル7 (速度制限=420)", "レベル8 (速度制限=480)",
    "レベル9 (速度制限=540)", "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)", "レベル4 (速度制限=600)",  "レベル5 (速度制限=600)", "レベル6 (速度制限=600)",
    "レベル7 (速度制限=600)", "レベル8 (速度制限=600)",  "レベル9 (速度制限=600)", ""};
// Row 0 is the maximum choice, and rows 1 to 5 name a pass count whose speed in the text is 60
// times that count, so row 3 names 180.
const std::vector<std::string> aShotHitPassesLabel = {"最大 (当たり判定レベルと同じ)",
                                                      "1 (対応速度=60)",
                                                      "2 (対応速度=最大120)",
                                                      "3 (対応速度=最大180)",
                                                      "4 (対応速度=最大240)",
                                                      "5 (対応速度=最大300)",
                                                      ""};
const std::vector<std::string> aBoxPlacementLabel = {"中央", "下", ""};
const std::vector<std::string> aMiddleBottomLabel = {"中", "下", ""};
// Three display choices at rows 0 to 2, so valid values run from 0 to 2 and row 3 is the end row.
const std::vector<std::string> aBoxDisplayLabel = {"表示しない", "表示する", "枠のみ表示", ""};
// Eight colours at rows 0 to 7, with the end row at 8.
const std::vector<std::string> aBoxColorLabel = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
const std::vector<std::string> aAxisLabel = {"水平方向", "垂直方向", ""};
