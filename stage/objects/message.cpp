/*
 * Builds, times and places on-screen messages. Set copies a request into a cMessage, expands its
 * '#' escapes into variable values when asked, measures the text, and has the world's message
 * graphics callbacks make and draw its surface. Step counts a timed message down and redraws a
 * refreshing one when its expanded text changes. Place turns the placement into screen coordinates
 * on each call, and SetModeTimer writes the world's wait slots for a waiting mode.
 */
#include "stage/objects/message.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/checked.h"
#include "base/log.h"
#include "base/sjis.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_search.h"
#include "stage/objects/stage_world.h"

namespace {

// A message waiting for the button lets the button count only after this many
// frames, unless the request asks for no delay.
constexpr int MESSAGE_BUTTON_DELAY = 10;

// A variable list that has not been built reads 0 (with a log line); any
// other bad index is the checked access's.
int ReadVariable(std::vector<int32_t>& vars, int index)
{
    if (vars.empty()) {
        ReportLog("Message: variable %d read from an empty list", index);
        return 0;
    }
    return CheckedAt(vars, index);
}

// Stage variables follow the same rule: an empty list reads 0 with a log line.
int ReadStageVariable(const cStageWorld& world, int index)
{
    if (world.m_StageVars.empty()) {
        ReportLog("Message: stage variable %d read with no stage variables", index);
        return 0;
    }
    return CheckedAt(world.m_StageVars, index);
}

// The escape's text: the digits of |value| padded to minDigits, leading
// zeros (all but the last digit) blank unless zeros are asked for, then the
// sign in front. Formatted in 64 bits, so the lowest int has its digits too.
std::string FormatEscape(int value, int minDigits, int plus, int zeros)
{
    int64_t v = value;
    // Negating in 64 bits keeps the lowest int's magnitude representable. Example: -7 with
    // minDigits 3 and no zeros becomes "7", is padded to "007", is blanked to "  7", and gives "-
    // 7".
    uint64_t magnitude = static_cast<uint64_t>(v < 0 ? -v : v);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    if (!zeros)
        for (size_t i = 0; i + 1 < digits.size() && digits[i] == '0'; ++i) digits[i] = ' ';
    if (v < 0) return "-" + digits;
    return plus ? "+" + digits : digits;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void ExpandMessageText(const cStageWorld& world, std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        // A two-byte Shift-JIS character is stepped over whole, so neither of its bytes can start
        // an escape.
        if (i + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[i])) &&
            IsSjisTrailByte(static_cast<unsigned char>(text[i + 1]))) {
            i += 2;
            continue;
        }
        if (text[i] != '#') {
            ++i;
            continue;
        }
        // Read the escape.
        size_t end = i + 1;
        int number = 0, hasDigits = 0, tooLarge = 0, common = 0, stage = 0;
        int format = 0, minDigits = 0, plus = 0, zeros = 0;
        // Before '_', digits, C and S may come in any order. After it, a digit sets the minimum
        // width (the last one wins), P asks for a plus sign and Z for zeros. Any other character
        // ends the escape, and a '.' right after it is taken as part of it. Example: "#12S_3Z."
        // with stage variable 12 at 5 becomes "005".
        for (; end < text.size(); ++end) {
            char c = text[end];
            if (!format) {
                if (IsDigit(c)) {
                    hasDigits = 1;
                    // Past 255 no variable can match: stop counting before the int overflows.
                    if (number > 255)
                        tooLarge = 1;
                    else
                        number = number * 10 + (c - '0');
                } else if (c == 'C' || c == 'c') {
                    common = 1;
                } else if (c == 'S' || c == 's') {
                    stage = 1;
                } else if (c == '_') {
                    format = 1;
                } else {
                    break;
                }
            } else if (IsDigit(c)) {
                minDigits = c - '0';
            } else if (c == 'P' || c == 'p') {
                plus = 1;
            } else if (c == 'Z' || c == 'z') {
                zeros = 1;
            } else {
                break;
            }
        }
        if (end < text.size() && text[end] == '.') ++end;
        // An escape with no number, a number outside 1..255, or neither C nor S is left as
        // written, and the scan goes on after its '#'.
        if (!hasDigits || tooLarge || number < 1 || number > 255 || (!common && !stage)) {
            ++i;
            continue;
        }
        // When both C and S are given, the common variable is read.
        int value =
            common ? ReadVariable(world.Data().GameProgress.m_CommonVars, number) : ReadStageVariable(world, number);
        std::string shown = FormatEscape(value, minDigits, plus, zeros);
        text.replace(i, end - i, shown);
        // Scanning resumes after the inserted text, so a shown value is never read as an escape
        // itself.
        i += shown.size();
    }
}

void MeasureMessageText(const cStageWorld& world, const std::string& text, int* width, int* height)
{
    int w = 0, h = 0;
    // When the extent callback succeeds, it measures the whole text. Otherwise the width is the
    // widest line and the height is the line count times the line height, with an absent callback
    // giving 0. A text ending in a line feed counts one more, empty, line. Both results then grow
    // by 2.
    if (!world.m_MessageGfx.lpPitchExtent || !world.m_MessageGfx.lpPitchExtent(text, &w, &h)) {
        w = 0;
        int lines = 0;
        size_t start = 0;
        for (;;) {
            size_t lf = text.find('\n', start);
            std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
            int lw = world.m_MessageGfx.lpLineWidth ? world.m_MessageGfx.lpLineWidth(line) : 0;
            if (lw > w) w = lw;
            ++lines;
            if (lf == std::string::npos) break;
            start = lf + 1;
        }
        h = lines * (world.m_MessageGfx.lpLineHeight ? world.m_MessageGfx.lpLineHeight() : 0);
    }
    *width = w + 2;
    *height = h + 2;
}

void SetModeTimer(cStageWorld& world, int mode, int button, int extra, int noDelay)
{
    int* wait = world.m_Wait;
    wait[WAIT_MODE] = mode;
    // The button delay applies only to a message mode that waits for the button; every other case
    // starts with no frames to wait.
    wait[WAIT_FRAMES] = button && mode == WAITMODE_MESSAGE && !noDelay ? MESSAGE_BUTTON_DELAY : 0;
    wait[WAIT_BUTTON] = button;
    wait[WAIT_EXTRA] = extra;
    wait[WAIT_SPARE] = 0;
}

void cMessage::Set(const cStageWorld& world, const MESSAGESETUP& setup)
{
    m_nMode = setup.nMode;
    // With no text in the request, the previous text and template are kept. The template holds the
    // unexpanded text that refreshes expand again.
    if (setup.lpText) {
        m_strText = setup.lpText;
        m_strTemplate = setup.lpText;
    }
    m_nValue1 = setup.nValue1;
    m_nValue2 = setup.nValue2;
    m_nValue3 = setup.nValue3;
    m_nPlacement = setup.nPlacement;
    m_nCellX = setup.nCellX;
    m_nCellY = setup.nCellY;
    m_nOffsetX = setup.nOffsetX;
    m_nOffsetY = setup.nOffsetY;
    m_bKeepOnScreen = setup.bKeepOnScreen;
    m_bScreenFixed = setup.bScreenFixed;
    m_nTimeMode = setup.nTimeMode;
    m_nFrames = setup.nFrames;
    m_bCountWhileFrozen = setup.bCountWhileFrozen;
    m_nAnchor = setup.nAnchor;
    m_bEscapes = setup.bEscapes;
    m_bRefresh = setup.bRefresh;
    m_nRefreshInterval = setup.nRefreshInterval;
    m_bWindow = setup.bWindow;
    m_bHasId = setup.bHasId;
    m_nId = setup.nId;
    // Cleared so that Place latches the position afresh for the new request.
    m_bLatched = 0;
    m_dGrow = 0;
    if (m_bEscapes) ExpandMessageText(world, m_strText);
    if (m_nMode == MSGMODE_TEXT) {
        MeasureMessageText(world, m_strText, &m_nWidth, &m_nHeight);
    } else {
        m_nWidth = 16;
        m_nHeight = 16;
    }
    m_bGrowIn = setup.nTimeMode == SHOW_UNTIL_KEY && !setup.bNoGrowIn;
    if (m_nMode == MSGMODE_TEXT) {
        // bKeepSurface at 1 reuses the current surface, and Render draws nothing when there is
        // none.
        if (setup.bKeepSurface != 1) CreateSurface(world);
        Render(world);
    }
}

void cMessage::CreateSurface(const cStageWorld& world)
{
    if (!world.m_MessageGfx.lpCreateSurface) return;
    m_lpSurface = world.m_MessageGfx.lpCreateSurface(m_nWidth, m_nHeight);
}

void cMessage::Render(const cStageWorld& world)
{
    if (m_lpSurface && world.m_MessageGfx.lpRender) world.m_MessageGfx.lpRender(*this);
}

void cMessage::ReleaseSurface(const cStageWorld& world)
{
    if (m_lpSurface && world.m_MessageGfx.lpReleaseSurface) world.m_MessageGfx.lpReleaseSurface(m_lpSurface);
    // The pointer is cleared even when no release callback exists.
    m_lpSurface = nullptr;
}

int cMessage::Step(const cStageWorld& world, int frozen)
{
    // The count drops once per call unless the world is frozen and the message does not count
    // while frozen. The message ends, with its surface released, on the call that takes the count
    // below 0: m_nFrames 2 lasts two calls and ends on the third.
    if (m_nTimeMode == SHOW_TIMED && (m_bCountWhileFrozen || !frozen)) {
        if (--m_nFrames < 0) {
            ReleaseSurface(world);
            return 1;
        }
    }
    // On every m_nRefreshInterval-th world frame the template is expanded again. The surface is
    // remade only when the measured size changes and redrawn only when the text changes.
    if (m_bRefresh && m_nRefreshInterval != 0 && world.m_nFrame % m_nRefreshInterval == 0 && m_nMode == MSGMODE_TEXT &&
        m_bEscapes) {
        std::string text = m_strTemplate;
        ExpandMessageText(world, text);
        if (text != m_strText) {
            m_strText = text;
            int w, h;
            MeasureMessageText(world, m_strText, &w, &h);
            if (w != m_nWidth || h != m_nHeight) {
                ReleaseSurface(world);
                m_nWidth = w;
                m_nHeight = h;
                CreateSurface(world);
            }
            Render(world);
        }
    }
    return 0;
}

int cMessage::Place(const cStageWorld& world, int* outX, int* outY)
{
    const cScrollAxis& ax = world.m_ScrollX;
    const cScrollAxis& ay = world.m_ScrollY;
    int viewX = static_cast<int>(ax.m_dPos), viewY = static_cast<int>(ay.m_dPos);
    int w = m_nWidth, h = m_nHeight;
    int x = 0, y = 0;
    switch (m_nPlacement) {
    case MSGPLACE_CENTRE:
        // The point (320, 240) less half the message's size, moved by the offsets.
        x = 320 + m_nOffsetX - w / 2;
        y = 240 + m_nOffsetY - h / 2;
        break;
    case MSGPLACE_SCREEN:
        x = 32 * m_nCellX + m_nOffsetX;
        y = 32 * m_nCellY + m_nOffsetY;
        break;
    case MSGPLACE_STAGE:
        // Stage cells count from the scroll margin and are shifted by the view position.
        x = static_cast<int>((m_nCellX + ax.m_nMargin) * 32 + m_nOffsetX - ax.m_dPos);
        y = static_cast<int>((m_nCellY + ay.m_nMargin) * 32 + m_nOffsetY - ay.m_dPos);
        break;
    default: {
        const cChara* anchor = FindCharaByRef(world, m_nAnchor);
        if (!anchor) {
            // When the anchor character is not found, a text message is not placed and 0 is
            // returned; another kind keeps its last position.
            if (m_nMode == MSGMODE_TEXT) return 0;
            *outX = m_nLastX;
            *outY = m_nLastY;
            return 1;
        }
        int left = static_cast<int>(anchor->m_dLeft - viewX);
        int top = static_cast<int>(anchor->m_dTop - viewY);
        // Centred across the anchor's drawn box. Above puts the message's bottom at the box's top,
        // below starts one pixel under the box, and any other anchored placement centres the
        // message vertically.
        x = left + anchor->m_nDrawW / 2 - anchor->m_nDrawOffX - w / 2 + m_nOffsetX;
        switch (m_nPlacement) {
        case MSGPLACE_ABOVE_SELF:
        case MSGPLACE_ABOVE_HERO: y = top - anchor->m_nDrawOffY - h + m_nOffsetY; break;
        case MSGPLACE_BELOW_SELF:
        case MSGPLACE_BELOW_HERO: y = top - anchor->m_nDrawOffY + anchor->m_nDrawH + 1 + m_nOffsetY; break;
        default: y = top + anchor->m_nDrawH / 2 - h / 2 - anchor->m_nDrawOffY + m_nOffsetY; break;
        }
        break;
    }
    }
    bool worldFixed = m_nPlacement == MSGPLACE_CENTRE || m_nPlacement == MSGPLACE_SCREEN;
    // Screen placements that are not screen-fixed latch their first stage position, so they scroll
    // with the stage. Stage and anchored placements that are screen-fixed latch their first screen
    // position. A latch lasts until Set clears it.
    if (worldFixed && !m_bScreenFixed) {
        // Stays where in the stage it first appeared.
        if (!m_bLatched) {
            m_bLatched = 1;
            m_nLatchX = x + viewX;
            m_nLatchY = y + viewY;
        }
        x = m_nLatchX - viewX;
        y = m_nLatchY - viewY;
    } else if (!worldFixed && m_bScreenFixed) {
        if (!m_bLatched) {
            m_bLatched = 1;
            m_nLatchX = x;
            m_nLatchY = y;
        }
        x = m_nLatchX;
        y = m_nLatchY;
    }
    // Keeps the whole message within x 0..640 and y 20..480. Example: a message 100 wide at x 545
    // reaches 645, so x becomes 540.
    if (m_bKeepOnScreen) {
        if (x < 0)
            x = 0;
        else if (x + w >= 639)
            x = 640 - w;
        if (y < 20)
            y = 20;
        else if (y + h >= 479)
            y = 480 - h;
    }
    // Kept for an anchored non-text message whose character is later not found.
    m_nLastX = x;
    m_nLastY = y;
    *outX = x;
    *outY = y;
    return 1;
}
