#pragma once
// Messages of the running stage: a text in the message font on a surface of
// its own, optionally in the font's window frame, whose variable escapes
// (#nC, #nS) show common or stage variables and may be refreshed while it is
// shown; the same object is the blank timed message of a wait and the small
// rising pop-up of a chip graphic or an icon.
//
// The logic here (timers, escapes, measuring, placement) builds headless;
// the surfaces and the drawing go through the world's m_MessageGfx, which
// the Windows build points at the graphics library
// (stage/draw/message_draw.cpp).
#include <string>

struct DDSURFACEDATA;
class cMessage;
class cStageWorld;

// Drawing modes.
enum { MSGMODE_NONE = 0, MSGMODE_TEXT = 1, MSGMODE_CHIP = 2, MSGMODE_ICON = 3 };
// Time modes of messages and pictures.
enum { SHOW_UNTIL_KEY = 0, SHOW_UNTIL_STAGE_END = 1, SHOW_TIMED = 2 };
// Placements.
enum {
    MSGPLACE_CENTRE = 0,
    MSGPLACE_ABOVE_SELF = 1,
    MSGPLACE_BELOW_SELF = 2,
    MSGPLACE_CENTRE_SELF = 3,
    MSGPLACE_ABOVE_HERO = 4,
    MSGPLACE_BELOW_HERO = 5,
    MSGPLACE_CENTRE_HERO = 6,
    MSGPLACE_SCREEN = 7,
    MSGPLACE_STAGE = 8,
};

// What a message shows and how: everything cMessage::Set takes besides the
// world. A field left out asks for nothing (0, or no text).
struct MESSAGESETUP {
    int nMode = MSGMODE_NONE;
    const char* lpText = nullptr;               // null keeps the text the message has
    int nValue1 = 0, nValue2 = 0, nValue3 = 0;  // a chip pop-up's kind, chip and frame
    int nPlacement = MSGPLACE_CENTRE;
    int nCellX = 0, nCellY = 0;  // the stage cell of MSGPLACE_STAGE
    int nOffsetX = 0, nOffsetY = 0;
    int bKeepOnScreen = 0;
    int bScreenFixed = 0;
    int nTimeMode = SHOW_UNTIL_KEY;
    int nFrames = 0;  // how long a timed message shows
    int bCountWhileFrozen = 0;
    int nAnchor = 0;    // serial of the character it is placed at
    int bNoGrowIn = 0;  // a message waiting for the key shows at once
    int bEscapes = 0;   // the text's variable escapes are expanded
    int bRefresh = 0;
    int nRefreshInterval = 0;
    int bWindow = 0;
    int bHasId = 0, nId = 0;  // the message carries an ID (nId), by which a command finds it
    int bKeepSurface = 0;     // 1: the surface the message has is drawn again
};

// The message font and the message surfaces. Entries left empty measure 0
// and make no surface (the headless build).
struct MESSAGEGFX {
    // A fixed-pitch font's size of the whole text (widest line in cells by
    // lines); 0 when the font is not fixed-pitch.
    int (*lpPitchExtent)(const std::string& text, int* width, int* height);
    // The width of one line and the height of a line of a proportional font.
    int (*lpLineWidth)(const std::string& line);
    int (*lpLineHeight)();
    // A surface of the size with the colour key, kept in the message-surface
    // list; null when it cannot be made.
    DDSURFACEDATA* (*lpCreateSurface)(int width, int height);
    // Takes the surface out of the list and releases it.
    void (*lpReleaseSurface)(DDSURFACEDATA* surface);
    // Draws the message's text (in its frame) into its surface.
    void (*lpRender)(const cMessage& message);
};

// The Windows build points the world's m_MessageGfx at the graphics library
// and the message font (stage/draw/message_draw.h).

class cMessage {
public:
    DDSURFACEDATA* m_lpSurface = nullptr;  // mode 1's text surface, else null
    int m_nMode = 0;
    std::string m_strText;                            // as shown
    std::string m_strTemplate;                        // as given
    int m_nValue1 = 0, m_nValue2 = 0, m_nValue3 = 0;  // pop-up chip: kind, chip, frame
    int m_bEscapes = 0;
    int m_bRefresh = 0;
    int m_nRefreshInterval = 0;  // frames; 0 never
    int m_bWindow = 0;
    int m_nPlacement = 0;
    int m_nCellX = 0, m_nCellY = 0;
    int m_nOffsetX = 0, m_nOffsetY = 0;
    int m_nWidth = 0, m_nHeight = 0;
    int m_bKeepOnScreen = 0;
    int m_nTimeMode = 0;
    int m_bScreenFixed = 0;
    int m_bLatched = 0, m_nLatchX = 0, m_nLatchY = 0;
    int m_bHasId = 0, m_nId = 0;  // the message carries an ID (m_nId), by which a command finds it
    int m_nAnchor = 0;            // serial of the character placements 1..6 refer to
    int m_nFrames = 0;            // frames left when timed; a pop-up's age
    int m_bCountWhileFrozen = 0;
    int m_bGrowIn = 0;
    double m_dGrow = 0;
    // Where a pop-up was last shown, kept when its character is gone.
    int m_nLastX = 0, m_nLastY = 0;

    // The escapes of the text read the variables of the world it shows in.
    void Set(const cStageWorld& world, const MESSAGESETUP& setup);
    // Counts, refreshes, places and draws; 1 when the message has ended and
    // is to be removed (its surface is released then).
    int Update(const cStageWorld& world, DDSURFACEDATA* target, int frozen);
    // Draws the message at its place (x, y).
    void Paint(const cStageWorld& world, DDSURFACEDATA* target, int x, int y);
    void CreateSurface(const cStageWorld& world);
    void Render(const cStageWorld& world);
    // Releases the surface, if any (the owner removing the message).
    void ReleaseSurface(const cStageWorld& world);

    // What a frame of the play screen does with the message besides drawing
    // it (stage/draw/message_draw.h). Step: the time and the refresh; 1 when
    // the message has ended. Place: the screen position of the top left; 0
    // when the character it is placed at is gone (a text then ends).
    int Step(const cStageWorld& world, int frozen);
    int Place(const cStageWorld& world, int* x, int* y);
};

// Replaces the variable escapes of the text by the variables' values: the
// common ones and the stage ones of the world.
void ExpandMessageText(const cStageWorld& world, std::string& text);
// The size of the text's box in the message font: the text's size plus a
// one-pixel border on each side.
void MeasureMessageText(const cStageWorld& world, const std::string& text, int* width, int* height);

// The scene's wait request for a WaitMode (stage_world.h); with the button
// the wait ends on a new press of the confirm button (a message's after 10
// frames unless noDelay), else after extra frames.
void SetModeTimer(cStageWorld& world, int mode, int button, int extra, int noDelay);
