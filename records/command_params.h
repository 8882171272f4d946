#pragma once
// The parameters of every command kind: where each kind keeps its values in
// the command's parameter list (cCommandData::m_Params), as the data files
// write them. Each kind's list ends in its count, and that count is the one
// the loader cuts a stored command to (aCommandLabel's, command_labels.cpp):
// a parameter added to a list is kept by every load, with no second number
// to change. A parameter the stored list does not reach reads 0.
//
// FlowCmdParams<kind> (ItemCmdParams<kind> for an item command) names each
// kind's list; a kind with none does not compile where its count is taken.
// The commands read their parameters through cCommandOf (command_data.h),
// which takes the names of its own kind's list only.
#include <type_traits>

#include "records/command_labels.h"

// The kinds without parameters.
enum NoParam { NOPARAM_COUNT = 0 };

// "向き変更": 0 left, 1 right, 2 toward the target, 3 away from it, 4 and 5
// by the side last hit.
enum TurnParam { TURNPARAM_CHOICE = 0, TURNPARAM_COUNT };
// "ジャンプ": how the key holds it, and the heights by run speed.
enum JumpParam {
    JUMPPARAM_KEY_MODE = 0,    // 0 always the full height, 1 while the key is held, 2 by run speed
    JUMPPARAM_FULL_SPEED = 1,  // the run speed (tenths) from which the height is full
    JUMPPARAM_HEIGHT = 2,      // in half cells
    JUMPPARAM_LOW_SPEED = 3,   // the run speed (tenths) up to which it is the low height
    JUMPPARAM_LOW_HEIGHT = 4,
    JUMPPARAM_COUNT
};
// "フローの操作": what is done to which of the character's flows.
enum FlowControlParam { FLOWCTLPARAM_OP = 0, FLOWCTLPARAM_TARGET = 1, FLOWCTLPARAM_ID = 2, FLOWCTLPARAM_COUNT };
// "ステージクリア".
enum StageClearParam {
    CLEARPARAM_NEXT_KIND = 0,  // 0 the next area, 1 the stage given, 2 none
    CLEARPARAM_NEXT_STAGE = 1,
    CLEARPARAM_SET_MAP = 2,  // the world map's cell is set
    CLEARPARAM_MAP_X = 3,
    CLEARPARAM_MAP_Y = 4,
    CLEARPARAM_SET_START = 5,  // the next stage's start is set
    CLEARPARAM_START_X = 6,
    CLEARPARAM_START_Y = 7,
    CLEARPARAM_START_FACING = 8,  // 0 left, 1 right, 2 as player 1 faces
    CLEARPARAM_COUNT
};
// "ゲームウエイト": in tenths of a second.
enum GameWaitParam { WAITPARAM_TENTHS = 0, WAITPARAM_COUNT };
// "メッセージ".
enum MessageParam {
    MSGPARAM_PLACEMENT = 0,
    MSGPARAM_CELL_X = 1,
    MSGPARAM_CELL_Y = 2,
    MSGPARAM_OFFSET_X = 3,
    MSGPARAM_OFFSET_Y = 4,
    MSGPARAM_KEEP_ON_SCREEN = 5,
    MSGPARAM_TIME_MODE = 6,
    MSGPARAM_TENTHS = 7,
    MSGPARAM_WAITS = 8,
    MSGPARAM_ESCAPES = 9,
    MSGPARAM_SCREEN_FIXED = 10,
    MSGPARAM_REFRESH = 11,
    MSGPARAM_USE_ID = 12,
    MSGPARAM_ID = 13,
    MSGPARAM_WINDOW = 14,
    MSGPARAM_ERASE = 15,
    MSGPARAM_REFRESH_INTERVAL = 16,
    MSGPARAM_COUNT
};
// "ターゲットの設定".
enum SetTargetParam {
    TARGETPARAM_CHOICE = 0,
    TARGETPARAM_LAYER = 1,
    TARGETPARAM_ALL_LAYERS = 2,
    TARGETPARAM_NEAREST_MODE = 3,
    TARGETPARAM_SKIP_REF = 4,
    TARGETPARAM_SKIP_INVINCIBLE_SHOTS_HIT = 5,
    TARGETPARAM_SKIP_INVINCIBLE_SHOTS_PASS = 6,
    TARGETPARAM_SKIP_BLOCK_CHARA = 7,
    TARGETPARAM_BY_ID = 8,
    TARGETPARAM_ID = 9,
    TARGETPARAM_COUNT
};
// "ステータスの操作": the variable or status changed, the value taken and how
// it is applied.
enum StatusOpParam {
    STATUSPARAM_TARGET_KIND = 0,  // 0 a status, 1 a variable
    STATUSPARAM_VAR_SCOPE = 1,    // 0 common, 1 stage
    STATUSPARAM_VAR_INDEX = 2,    // also the character variable's index
    STATUSPARAM_SUBJECT = 3,      // 0 self, 1 the target, 2 the system
    STATUSPARAM_STATUS_INDEX = 4,
    STATUSPARAM_OPERATION = 5,
    STATUSPARAM_SOURCE_KIND = 6,  // 0 constant, 1 random, 2 status, 3 variable
    STATUSPARAM_CONSTANT = 7,
    STATUSPARAM_RANDOM_A = 8,  // the random bounds, in either order
    STATUSPARAM_RANDOM_B = 9,
    STATUSPARAM_SOURCE_SCOPE = 10,
    STATUSPARAM_SOURCE_INDEX = 11,
    STATUSPARAM_SOURCE_SUBJECT = 12,
    STATUSPARAM_SOURCE_STATUS_INDEX = 13,
    STATUSPARAM_PERCENT = 14,        // a percentage of the present value
    STATUSPARAM_GAUGE_PERCENT = 15,  // HP and SP: 1 of the maximum, 2 of the present value
    STATUSPARAM_GAUGE_ANIMATE = 16,  // HP and SP: the gauge moves to the new value
    STATUSPARAM_SPARE_INVINCIBLE = 17,
    STATUSPARAM_COUNT
};
// "ステータスの操作2": a state option of a character, or an auto-scroll switch.
enum StatusOp2Param { STATUS2PARAM_SUBJECT = 0, STATUS2PARAM_STATE = 1, STATUS2PARAM_VALUE = 2, STATUS2PARAM_COUNT };
// "アイテムの取得".
enum GetItemParam { ITEMPARAM_PALETTE = 0, ITEMPARAM_ITEM = 1, ITEMPARAM_COUNT };
// "グラフィックの変更".
enum ChangeGraphicParam {
    GRAPHICPARAM_KIND = 0,
    GRAPHICPARAM_GRAPHIC = 1,
    GRAPHICPARAM_CHIP_OFFSET = 2,
    GRAPHICPARAM_COUNT
};
// "基本アニメセットの変更", "アニメの実行".
enum AnimSetParam { ANIMSETPARAM_SET = 0, ANIMSETPARAM_COUNT };
enum AnimParam { ANIMPARAM_SEQUENCE = 0, ANIMPARAM_COUNT };
// "エフェクトの実行" and "ピクチャーの表示" begin alike: what they show and
// where (PlacePoint's choice and offsets); the rest is each one's own.
enum ShowParam {
    SHOWPARAM_ENTRY = 0,
    SHOWPARAM_PLACE = 1,
    SHOWPARAM_CELLS_X = 2,
    SHOWPARAM_CELLS_Y = 3,
    SHOWPARAM_PIXELS_X = 4,
    SHOWPARAM_PIXELS_Y = 5,
    SHOWPARAM_COUNT
};
enum EffectParam { EFFECTPARAM_SCALE = SHOWPARAM_COUNT, EFFECTPARAM_WAITS, EFFECTPARAM_COUNT };
enum PictureParam {
    PICTUREPARAM_LAYER = SHOWPARAM_COUNT,
    PICTUREPARAM_SCALE,
    PICTUREPARAM_TIME_MODE,
    PICTUREPARAM_TENTHS,
    PICTUREPARAM_WAITS,
    PICTUREPARAM_SCREEN_FIXED,
    PICTUREPARAM_USE_ID,
    PICTUREPARAM_ID,
    PICTUREPARAM_COUNT
};
// "キャラエフェクトの実行" and "画面エフェクトの実行".
enum RunParam { RUNPARAM_ENTRY = 0, RUNPARAM_MODE = 1, RUNPARAM_LOOP = 2, RUNPARAM_COUNT };
// "画面の色を変更": the colour and strength, whether it returns to the colour
// before, in how long, and its flashes.
enum ScreenColorParam {
    COLORPARAM_RED = 0,
    COLORPARAM_GREEN = 1,
    COLORPARAM_BLUE = 2,
    COLORPARAM_STRENGTH = 3,
    COLORPARAM_BACK = 4,
    COLORPARAM_TENTHS = 5,
    COLORPARAM_FLASH = 6,
    COLORPARAM_REPEAT = 7,
    COLORPARAM_COUNT
};
// "背景の変更": the layer (from 1) and 0 show, 1 hide, 2 toggle.
enum ChangeBgParam { BGPARAM_LAYER = 0, BGPARAM_SHOW = 1, BGPARAM_COUNT };
// "効果音の再生", "BGMの再生".
enum PlaySeParam { SEPARAM_SOUND = 0, SEPARAM_COUNT };
enum PlayBgmParam { BGMPARAM_MUSIC = 0, BGMPARAM_LOOP = 1, BGMPARAM_COUNT };
// The item command "フローの変更": add, change or delete, and the flows' ID.
enum ChangeFlowParam { CHANGEFLOWPARAM_OP = 0, CHANGEFLOWPARAM_ID = 1, CHANGEFLOWPARAM_COUNT };

// A kind's list: its names, its count (the list's own last name, so that no
// other number can stand for it), and the names of a list its first
// parameters share with another kind's (SHOWPARAM_...), if any.
template <class Names_, Names_ COUNT_, class Shared_ = NoParam>
struct ParamList {
    using Names = Names_;
    using Shared = Shared_;
    static constexpr int COUNT = COUNT_;
};

// The list of each character command kind. The primary has no body: a kind
// added to the kinds without its list stops the build where its count is
// taken.
template <int KIND>
struct FlowCmdParams;
template <>
struct FlowCmdParams<FLOWCMD_NONE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_WAIT> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_LINEAR_MOVE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_GROUND_TURN_MOVE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_CIRCLE_MOVE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_CHARGE_MOVE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_HOMING_MOVE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_AVOID_OFFSCREEN_MOVE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_CANCEL_MOVE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_TURN> : ParamList<TurnParam, TURNPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_JUMP> : ParamList<JumpParam, JUMPPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SHOT> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SWORD> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SUMMON_BLOCK> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SUMMON_CHARA> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SUMMON_ITEM> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_FLOW_CONTROL> : ParamList<FlowControlParam, FLOWCTLPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_STAGE_CLEAR> : ParamList<StageClearParam, CLEARPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_GAME_WAIT> : ParamList<GameWaitParam, WAITPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_MESSAGE> : ParamList<MessageParam, MSGPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_WARP> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SET_TARGET> : ParamList<SetTargetParam, TARGETPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_STATUS_OP> : ParamList<StatusOpParam, STATUSPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_STATUS_OP2> : ParamList<StatusOp2Param, STATUS2PARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_GET_ITEM> : ParamList<GetItemParam, ITEMPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_CHANGE_GRAPHIC> : ParamList<ChangeGraphicParam, GRAPHICPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_CHANGE_ANIMSET> : ParamList<AnimSetParam, ANIMSETPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_PLAY_ANIM> : ParamList<AnimParam, ANIMPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_PLAY_EFFECT> : ParamList<EffectParam, EFFECTPARAM_COUNT, ShowParam> {};
template <>
struct FlowCmdParams<FLOWCMD_CHARA_EFFECT> : ParamList<RunParam, RUNPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SCREEN_EFFECT> : ParamList<RunParam, RUNPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_SHOW_PICTURE> : ParamList<PictureParam, PICTUREPARAM_COUNT, ShowParam> {};
template <>
struct FlowCmdParams<FLOWCMD_SCREEN_COLOR> : ParamList<ScreenColorParam, COLORPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_CHANGE_BG> : ParamList<ChangeBgParam, BGPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_PLAY_SE> : ParamList<PlaySeParam, SEPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_PLAY_BGM> : ParamList<PlayBgmParam, BGMPARAM_COUNT> {};
template <>
struct FlowCmdParams<FLOWCMD_RUN_CODE> : ParamList<NoParam, NOPARAM_COUNT> {};

// The list of each item command kind: none, the change of flows, and from
// ITEMCMD_FIRST_SHARED on the character command's.
template <int KIND>
struct ItemCmdParams : FlowCmdParams<KIND + ITEMCMD_TO_FLOWCMD> {
    static_assert(KIND >= ITEMCMD_FIRST_SHARED && KIND < ITEMCMD_COUNT, "not an item command kind");
};
template <>
struct ItemCmdParams<ITEMCMD_NONE> : ParamList<NoParam, NOPARAM_COUNT> {};
template <>
struct ItemCmdParams<ITEMCMD_CHANGE_FLOW> : ParamList<ChangeFlowParam, CHANGEFLOWPARAM_COUNT> {};

// Whether Name is the names a kind's list (List, a FlowCmdParams or
// ItemCmdParams) reads its parameters by.
template <class Name, class List>
concept ParamNameOf = std::is_enum_v<Name> && !std::is_same_v<Name, NoParam> &&
                      (std::is_same_v<Name, typename List::Names> || std::is_same_v<Name, typename List::Shared>);
