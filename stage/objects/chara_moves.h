#pragma once
// The character's movement steps (chara_moves.cpp) and what the movement
// commands (stage/script/move_commands.cpp) share with them; the commands'
// executors and set-up functions are in stage/script/flow_commands.h.

// Direction codes of the movement commands' direction choices, and how a
// step turns the character.
enum {
    DIR_LEFT = 2,
    DIR_RIGHT = 3,
    DIR_UP = 6,
    DIR_DOWN = 7,
    DIR_UP_LEFT = 8,
    DIR_DOWN_LEFT = 9,
    DIR_UP_RIGHT = 10,
    DIR_DOWN_RIGHT = 11
};
enum { FACE_KEEP = 0, FACE_LEFT = 1, FACE_RIGHT = 2 };

// The direction code (2..11) of a held input direction (0..8; 0 none, which
// means the facing); 0 for several keys that form no direction (9).
int ButtonFromChoice(int inputDirection, int facing);
