#pragma once
// The bits of player input's two words, as every reader names them: the
// direction word, and the button word (button i + 1 at bit i) with the
// meaning the menus, the stage's own menus and the ranking boards give its
// first four buttons. Free of Win32, so the portable stage reads it too.

// The direction word.
enum {
    INPUT_LEFT = 1,
    INPUT_RIGHT = 2,
    INPUT_UP = 4,
    INPUT_DOWN = 8,
};

// The button word on every menu.
enum {
    MENU_CONFIRM = 1,         // button 1: choose
    MENU_CANCEL = 2,          // button 2: back
    MENU_RANKING_SWITCH = 4,  // button 3: the ranking board shown or hidden
    MENU_RANKING_GENRE = 8,   // button 4: the board's next genre
};
