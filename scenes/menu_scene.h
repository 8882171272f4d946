#pragma once
// What the menu screens (title, world map, world-map menu, challenge select,
// options) share: their frame step, player 1's input made ready for menus,
// the request of a screen's tune, the fades of a screen change and the
// hand-over at the end of a fade-out. Game thread only.
#include <array>
#include <cstddef>

#include "shell/scene_base.h"
#include "scenes/menu_cursor.h"

class cInput;

// The palette colour a menu screen is cleared to, and the height of a menu's
// row (the middle font's).
constexpr int MENU_EMPTY_COLOUR = 16;
constexpr int MENU_ROW = 16;

// Key repeat on the directions, confirm and cancel passing once per press,
// and with rankingButtons buttons 3 and 4 too (a latch of their own, so
// that neither group holds up the other); the input of player 1 afterwards.
cInput& PrepareMenuInput(bool rankingButtons);

// A menu screen: Screen is the screen's own class, StateCount the length of
// its state table (fade-in first, fade-out last, the screen's own states
// between). Its frame step is the one of every menu screen: player 1's input
// made ready for menus, Init on the first frame (state -1), then the handler
// of the state.
template <class Screen, size_t StateCount>
class cMenuScene : public cScene {
public:
    using StateHandler = void (Screen::*)();

    void Run() override
    {
        PrepareMenuInput(m_bRankingButtons);
        StartIfNew(m_nState);
        (static_cast<Screen&>(*this).*m_StateTable[static_cast<size_t>(m_nState)])();
    }

    int m_nState = -1;    // -1 until Init has run, then the index into the state table
    int m_nSubState = 0;  // the step inside a state
    std::array<StateHandler, StateCount> m_StateTable;
    // The screen's menu cursor: its levels, the top one the menu that takes
    // input now. The game thread's, as the screen is.
    cMenuCursor m_Cursor;

protected:
    // rankingButtons: the screen shows a ranking board that buttons 3 and 4
    // switch, and they act once per press.
    explicit cMenuScene(const std::array<StateHandler, StateCount>& table, bool rankingButtons = false)
        : m_StateTable(table), m_bRankingButtons(rankingButtons)
    {}

private:
    bool m_bRankingButtons;
};

// Asks the window thread for the tune of menu slot 0 to 3 (title, world map,
// challenge, options) when its number is 0 or differs from the last request,
// so that a tune already playing goes on without a restart.
void RequestMenuBgm(int slot);
// One step of the fade of a screen change; true once it is complete.
bool MenuFadeIn();
bool MenuFadeOut();
// After the fade-out: the back buffer in the empty colour, the screen's menu
// cursor reset, and the screen of the manager's next id made current.
void FinishMenuFadeOut(int ownId, cMenuCursor& cursor);
// Whether the display keeps its colours in a palette, where a fade may have
// left a screen's own surfaces to be drawn again.
bool IsPaletteDisplay();

struct DDSURFACEDATA;
// The screens' extra surfaces released and emptied, then one blank surface
// of that size made in their place; null (the record left empty) when it
// cannot be created.
DDSURFACEDATA* NewScreenSurface(int width, int height, int colorKey);
// The screens' extra surfaces released and emptied.
void ReleaseScreenSurfaces();

// The system texts firstText .. firstText + count - 1 as a menu window of the
// 16-pixel font on the back buffer at (x, y), one text a row, with a column
// for the cursor when cursor is set; nothing for a count of 0.
void DrawMenuTexts(int x, int y, int firstText, int count, int cursor);
