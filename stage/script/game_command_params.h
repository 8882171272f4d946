#pragma once
// Where each game and display command keeps its values in the command's
// parameter list (cCommandData::m_Params), as the data files write them; a
// parameter the list does not reach reads 0. The readers take these names
// only (cCommandData::Param): a bare index does not compile.
#include <cstdint>
#include <type_traits>

#include "records/command_data.h"

// Stage clear.
enum {
    CLEARPARAM_NEXT_KIND = 0,  // 0 the next area, 1 the stage given, 2 none
    CLEARPARAM_NEXT_STAGE = 1,
    CLEARPARAM_SET_MAP = 2,  // the world map's cell is set
    CLEARPARAM_MAP_X = 3,
    CLEARPARAM_MAP_Y = 4,
    CLEARPARAM_SET_START = 5,  // the next stage's start is set
    CLEARPARAM_START_X = 6,
    CLEARPARAM_START_Y = 7,
    CLEARPARAM_START_FACING = 8,  // 0 left, 1 right, 2 as player 1 faces
};
// Game wait: in tenths of a second.
enum { WAITPARAM_TENTHS = 0 };
// Message.
enum {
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
};
// Target choice.
enum {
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
};
// Item pick-up.
enum { ITEMPARAM_PALETTE = 0, ITEMPARAM_ITEM = 1 };
// Graphic.
enum { GRAPHICPARAM_KIND = 0, GRAPHICPARAM_GRAPHIC = 1, GRAPHICPARAM_CHIP_OFFSET = 2 };
// Animation set, animation.
enum { ANIMSETPARAM_SET = 0 };
enum { ANIMPARAM_SEQUENCE = 0 };
// Effect and picture: what they show and where (PlacePoint's choice and
// offsets); the rest is each one's own.
enum {
    SHOWPARAM_ENTRY = 0,
    SHOWPARAM_PLACE = 1,
    SHOWPARAM_CELLS_X = 2,
    SHOWPARAM_CELLS_Y = 3,
    SHOWPARAM_PIXELS_X = 4,
    SHOWPARAM_PIXELS_Y = 5,
};
enum { EFFECTPARAM_SCALE = 6, EFFECTPARAM_WAITS = 7 };
enum {
    PICTUREPARAM_LAYER = 6,
    PICTUREPARAM_SCALE = 7,
    PICTUREPARAM_TIME_MODE = 8,
    PICTUREPARAM_TENTHS = 9,
    PICTUREPARAM_WAITS = 10,
    PICTUREPARAM_SCREEN_FIXED = 11,
    PICTUREPARAM_USE_ID = 12,
    PICTUREPARAM_ID = 13,
};
// Character effect and screen effect.
enum { RUNPARAM_ENTRY = 0, RUNPARAM_MODE = 1, RUNPARAM_LOOP = 2 };
// Background.
enum { BGPARAM_LAYER = 0, BGPARAM_SHOW = 1 };
// Sound effect, music.
enum { SEPARAM_SOUND = 0 };
enum { BGMPARAM_MUSIC = 0, BGMPARAM_LOOP = 1 };

// Status operation: the variable or status changed, the value taken and how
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
};
// Status operation 2: a state option of a character, or an auto-scroll switch.
enum StatusOp2Param { STATUS2PARAM_SUBJECT = 0, STATUS2PARAM_STATE = 1, STATUS2PARAM_VALUE = 2 };
// Flow control: what is done to which of the character's flows.
enum FlowControlParam { FLOWCTLPARAM_OP = 0, FLOWCTLPARAM_TARGET = 1, FLOWCTLPARAM_ID = 2 };

// The parameter of a command, or 0 without a command.
template <class Name>
requires std::is_enum_v<Name> int32_t Param(const cCommandData* def, Name name) { return def ? def->Param(name) : 0; }
