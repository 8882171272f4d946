#pragma once
// The system sound effects: the 17 sounds the system settings name
// (cSystemData::m_SoundFiles, in this order), played by these numbers with
// PlaySE (system/sound_request.h) or the stage's host. The sounds of the
// sound database follow them in the same list, from its entry 1 on (user
// sound n is number n + USER_SOUND_OFFSET, PlayUserSE).
enum SystemSound {
    SE_CURSOR = 0,           // a menu cursor moved
    SE_CONFIRM = 1,          // a choice made; a wait ended by the button
    SE_CANCEL = 2,           // back
    SE_REFUSED = 3,          // a choice that cannot be made, a failed save or load
    SE_PAUSE = 4,            // play paused; the world map left for its menu
    SE_SAVED = 5,            // the story saved
    SE_RANKING_VIEW = 6,     // the ranking shown, or its genre changed
    SE_DAMAGE = 7,           // damage taken and survived
    SE_PLAYER_DOWN = 8,      // the player died
    SE_DEFEAT = 9,           // a computer-side character defeated
    SE_BOUNCE = 10,          // a bounce block
    SE_MESSAGE_OPEN = 11,    // a waiting message opened
    SE_MESSAGE_CLOSED = 12,  // a waiting message closed by the button
    SE_TIME_WARNING = 13,    // the time runs low
    SE_GOAL = 14,            // the goal reached
    SE_EXTRA_LIFE = 15,      // a life gained
    SE_RANKING_ENTRY = 16,   // a play entered in the ranking
    SYSTEM_SOUND_COUNT = 17,
    USER_SOUND_OFFSET = SYSTEM_SOUND_COUNT - 1
};
