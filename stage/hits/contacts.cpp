// Bodies against block characters: standing and riding on them, being
// pushed by them from the sides, from above and from below, and being
// crushed between them. Each block character a character touches proposes
// where the character should be; the proposals are then applied in a fixed
// order.
#include <algorithm>

#include "base/log.h"
#include "files/game_data.h"
#include "records/flow_labels.h"
#include "stage/hits/hits.h"
#include "stage/objects/npc.h"
#include "stage/objects/play_outcome.h"
#include "stage/objects/player.h"
#include "stage/objects/riding.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"
#include "stage/physics/block_collision.h"

namespace {

constexpr int BACK_OUT_STEPS = 15;
constexpr double BACK_OUT_STEP = 0.1;

bool TakesPart(const cNpc& x, const cChara& chara) { return CanCarry(x, chara); }

bool Overlaps(const cStageObject& x, const HITRECT& r) { return x.OverlapsRect(r.left, r.top, r.right, r.bottom); }

bool SavedOverlaps(const cChara& x, const HITRECT& r)
{
    const double* s = x.m_SavedRect;
    return s[0] <= r.right && s[2] >= r.left && s[1] <= r.bottom && s[3] >= r.top;
}

HITRECT RectOf(const cStageObject& o) { return {o.m_dLeft, o.m_dTop, o.m_dRight, o.m_dBottom}; }
HITRECT SavedRectOf(const cChara& c)
{
    return {c.m_SavedRect[0], c.m_SavedRect[1], c.m_SavedRect[2], c.m_SavedRect[3]};
}

// How far a rectangle reaches into a block character, on one axis.
double Depth(double low, double high, double xLow, double xHigh)
{
    return (high >= xLow && xLow > low) ? high - xLow + 1 : xHigh - low + 1;
}
double DepthX(const HITRECT& r, const cStageObject& x) { return Depth(r.left, r.right, x.m_dLeft, x.m_dRight); }
double DepthY(const HITRECT& r, const cStageObject& x) { return Depth(r.top, r.bottom, x.m_dTop, x.m_dBottom); }

// A proposed new left or top, from one block character.
struct PROPOSAL {
    bool bSet = false;
    double dValue = 0;
    cNpc* lpFrom = nullptr;

    // Kept when it is the first, or beyond the one proposed (larger or smaller).
    void Offer(double value, cNpc& from, bool larger)
    {
        if (bSet && (larger ? value <= dValue : value >= dValue)) return;
        bSet = true;
        dValue = value;
        lpFrom = &from;
    }
    double Speed(bool vertical) const { return vertical ? lpFrom->m_dVy : lpFrom->m_dVx; }
};

struct PROPOSALS {
    PROPOSAL left, right, head, landing;
};

void SetLeft(cStageWorld& world, cChara& c, double left)
{
    c.m_dLeft = left;
    c.ClampX(world);
}

void SetTop(cStageWorld& world, cChara& c, double top)
{
    c.m_dTop = top;
    c.ClampY(world);
}

bool PushedByRidden(const cChara& c, const PROPOSAL& p)
{
    return c.m_Ride.IsOn() && p.lpFrom->m_nRef == c.m_Ride.CarrierRef();
}

// A side push stopped the character; the pusher is remembered, so that a
// character turning round at it can step out of it.
void MarkStopped(cChara& c, const PROPOSAL& p)
{
    c.m_bStoppedByChara = 1;
    c.m_nStopperRef = p.lpFrom->m_nRef;
}

// The line tests of one block character against the character's edges:
// top and bottom (vertical) or left and right lines, without their corners.
void ProposeVertical(cChara& c, cNpc& x, PROPOSALS& p)
{
    double l = c.m_dLeft, t = c.m_dTop, r = c.m_dRight, b = c.m_dBottom;
    if (x.OverlapsRect(l + 1, t, r - 1, t)) {
        c.LRUD[LRUD_UP] = 1;
        p.head.Offer(x.m_dBottom + 1, x, true);
    }
    if (x.OverlapsRect(l + 1, b, r - 1, b)) {
        c.LRUD[LRUD_DOWN] = 1;
        p.landing.Offer(x.m_dTop - c.m_nHitH, x, false);
    }
}

void ProposeHorizontal(cChara& c, cNpc& x, PROPOSALS& p)
{
    double l = c.m_dLeft, t = c.m_dTop, r = c.m_dRight, b = c.m_dBottom;
    if (x.OverlapsRect(l, t + 1, l, b - 1)) {
        c.LRUD[LRUD_LEFT] = 1;
        p.left.Offer(x.m_dRight + 1, x, true);
    }
    if (x.OverlapsRect(r, t + 1, r, b - 1)) {
        c.LRUD[LRUD_RIGHT] = 1;
        p.right.Offer(x.m_dLeft - c.m_nHitW, x, false);
    }
}

// The crush test, the back-out from solid blocks and, but for a character
// that landed, whether its ride goes on; common to walking and flying
// characters. OUTCOME_KILLED when crushed.
PlayOutcome FinishContacts(cStageWorld& world, cChara& c, const HITRECT& start, bool landed)
{
    if ((c.LRUD[LRUD_LEFT] && c.LRUD[LRUD_RIGHT]) || (c.LRUD[LRUD_UP] && c.LRUD[LRUD_DOWN]) ||
        IsEnclosedByBlockCharas(world, c, start))
        return OUTCOME_KILLED;
    struct Back {
        int contact;
        double dx, dy;
    };
    const Back backs[] = {{LRUD_LEFT, -BACK_OUT_STEP, 0},
                          {LRUD_RIGHT, BACK_OUT_STEP, 0},
                          {LRUD_UP, 0, -BACK_OUT_STEP},
                          {LRUD_DOWN, 0, BACK_OUT_STEP}};
    for (const Back& back : backs) {
        if (!c.LRUD[back.contact]) continue;
        for (int i = 0; i < BACK_OUT_STEPS && c.HitsBlock(world); ++i) {
            if (back.dx != 0)
                SetLeft(world, c, c.m_dLeft + back.dx);
            else
                SetTop(world, c, c.m_dTop + back.dy);
        }
    }
    if (!landed) KeepOrEndRide(world, c);
    return OUTCOME_NONE;
}

void FireContactTriggers(cStageWorld& world, cChara& c, bool touched)
{
    if (!touched && !c.m_Ride.IsOn()) return;
    c.FireTrigger(world, TRIGGER_HIT_BLOCK_CHARA);
    if (c.m_Ride.IsOn()) c.FireTrigger(world, TRIGGER_ON_BLOCK_CHARA);
}

// A push on a flying body along one axis (vertical: up or down). A pusher
// that moves away from the body (fromHigh: the pusher is right of or below
// it) while the body does not follow lets it slide out along the other axis
// instead: false then.
bool FlyingPush(cStageWorld& world, cChara& c, std::list<cNpc>& list, const PROPOSAL& p, int contact, bool vertical,
                bool fromHigh)
{
    const double pusher = p.Speed(vertical), own = vertical ? c.m_dVy : c.m_dVx;
    (vertical ? c.m_dAy : c.m_dAx) = 0;
    bool yields = fromHigh ? (pusher > 0 && !(own > 0)) : (pusher < 0 && !(own < 0));
    if (yields) {
        c.LRUD[contact] = 0;
        PushOutOfBlockCharas(world, c, list, !vertical);
        return false;
    }
    if (vertical) {
        SetTop(world, c, p.dValue);
    } else {
        SetLeft(world, c, p.dValue);
        MarkStopped(c, p);
    }
    return true;
}

PlayOutcome CollideFlying(cStageWorld& world, cChara& c, std::list<cNpc>& list)
{
    const HITRECT start = RectOf(c);
    PROPOSALS p;
    bool touched = false;
    for (cNpc& x : list) {
        if (!TakesPart(x, c) || !Overlaps(x, start)) continue;
        touched = true;
        if (DepthX(start, x) > DepthY(start, x))
            ProposeVertical(c, x, p);
        else
            ProposeHorizontal(c, x, p);
    }
    if (touched) c.FireTrigger(world, TRIGGER_HIT_BLOCK_CHARA);
    if (c.m_cBlockMode == BLOCKMODE_KILL) {
        return (p.left.bSet || p.right.bSet || p.head.bSet || p.landing.bSet) ? OUTCOME_KILLED : OUTCOME_NONE;
    }
    if (p.left.bSet) FlyingPush(world, c, list, p.left, LRUD_LEFT, false, false);
    if (p.right.bSet) FlyingPush(world, c, list, p.right, LRUD_RIGHT, false, true);
    if (p.head.bSet) FlyingPush(world, c, list, p.head, LRUD_UP, true, false);
    if (p.landing.bSet && !FlyingPush(world, c, list, p.landing, LRUD_DOWN, true, true)) return OUTCOME_NONE;
    if (c.m_Ride.IsOn()) {
        c.FireTrigger(world, TRIGGER_HIT_BLOCK_CHARA);
        c.FireTrigger(world, TRIGGER_ON_BLOCK_CHARA);
    }
    return FinishContacts(world, c, start, false);
}

// Places a walking character under the first block character over its upper
// half, as when it bumps its head into it.
void PlaceUnderFirst(cStageWorld& world, cChara& c, const std::list<cNpc>& list, bool upContact)
{
    const HITRECT upper{c.m_dLeft, c.m_dTop, c.m_dRight, c.m_dTop + c.m_nHitH / 2};
    for (const cNpc& x : list) {
        if (!TakesPart(x, c) || !Overlaps(x, upper)) continue;
        if (upContact && x.m_dVy > 0) c.LRUD[LRUD_UP] = 1;
        c.m_dAy = 0;
        c.m_bJumpLocked = c.m_bJumping = c.m_bJumpCut = 1;
        c.m_dVy = x.m_dVy;
        SetTop(world, c, x.m_dBottom + 1);
        return;
    }
}

void ProposeSide(cChara& c, cNpc& x, bool right, PROPOSALS& p)
{
    if (right) {
        c.LRUD[LRUD_RIGHT] = 1;
        p.right.Offer(x.m_dLeft - c.m_nHitW - 0.5, x, false);
    } else {
        c.LRUD[LRUD_LEFT] = 1;
        p.left.Offer(x.m_dRight + 1.5, x, true);
    }
}

// A block character under the feet: the highest wins.
void ProposeLanding(cChara& c, cNpc& x, PROPOSALS& p)
{
    if (x.m_dVy < 0) c.LRUD[LRUD_DOWN] = 1;
    p.landing.Offer(x.m_dTop - c.m_nHitH, x, false);
}

// What a walking character's contacts are measured with, taken once before
// the block characters are looked at (none of them moves it meanwhile).
struct WALKER {
    HITRECT start;       // where it is now
    HITRECT upper;       // its upper half
    HITRECT lowerThird;  // its lowest third, a pixel in from either side
    HITRECT saved;       // where it was before this step's move
    HITRECT mixed;       // the sides it had then, at the height it has now
    // The least downward speed that lands it on a block character it came
    // down onto, and how much further a block character must reach into its
    // upper half across than down for a bump of the head: both per sub-step.
    double landingSpeed, headMargin;
};

WALKER MeasureWalker(const cStageWorld& world, const cChara& c)
{
    const double l = c.m_dLeft, t = c.m_dTop, r = c.m_dRight, b = c.m_dBottom;
    const int h = c.m_nHitH;
    const double scale = SubStepCount(world.Data().StageData);
    const HITRECT saved = SavedRectOf(c);
    return {RectOf(c), {l, t, r, t + h / 2}, {l + 1, b - h / 3, r - 1, b}, saved, {saved.left, t, saved.right, b},
            2 / scale, 0.4 / scale};
}

// A block character over the walker's upper half: it lands on it when it
// came down onto it from above fast enough; it bumps its head when the block
// reaches further in across than down or it came up from under it; else the
// block stops it at the side, the side it walks towards tested first.
void ProposeAtUpperHalf(cChara& c, cNpc& x, const WALKER& w, PROPOSALS& p)
{
    const double ox = DepthX(w.upper, x), oy = DepthY(w.upper, x);
    if (c.m_dVy > w.landingSpeed && SavedOverlaps(x, w.mixed) && w.saved.top < x.m_SavedRect[1]) {
        TraceLog("D Hit");
        ProposeLanding(c, x, p);
        return;
    }
    if ((ox - oy > w.headMargin && w.start.bottom > x.m_dBottom) ||
        (SavedOverlaps(x, w.mixed) && w.saved.top > x.m_SavedRect[1] && !Overlaps(x, w.saved))) {
        if (x.m_dVy > 0) c.LRUD[LRUD_UP] = 1;
        p.head.Offer(x.m_dBottom + 1, x, true);
        if (c.m_Ride.IsOn() && c.m_dVy < 0) c.LRUD[LRUD_DOWN] = 1;
        return;
    }
    const HITRECT& u = w.upper;
    const HITRECT rightLine{u.right, u.top, u.right, u.bottom}, leftLine{u.left, u.top, u.left, u.bottom};
    bool rightFirst = c.m_dVx >= 0;
    const HITRECT& firstLine = rightFirst ? rightLine : leftLine;
    const HITRECT& secondLine = rightFirst ? leftLine : rightLine;
    if (Overlaps(x, firstLine))
        ProposeSide(c, x, rightFirst, p);
    else if (Overlaps(x, secondLine))
        ProposeSide(c, x, !rightFirst, p);
}

// A block character touching only the walker's lower half: at the side it
// reaches into less deeply across than down, under its feet when it reaches
// the lowest third.
void ProposeAtLowerHalf(cChara& c, cNpc& x, const WALKER& w, PROPOSALS& p)
{
    const HITRECT& s = w.start;
    if (DepthX(s, x) < DepthY(s, x)) {
        const HITRECT rightLine{s.right, s.top, s.right, s.bottom}, leftLine{s.left, s.top, s.left, s.bottom};
        if (Overlaps(x, rightLine)) ProposeSide(c, x, true, p);
        if (Overlaps(x, leftLine)) ProposeSide(c, x, false, p);
    } else if (Overlaps(x, w.lowerThird)) {
        ProposeLanding(c, x, p);
    }
}

// A block character over the head that rises: the walker goes up just under
// it at its speed, its jump over, where neither solid blocks nor another
// block character are in the way.
void StayUnderRising(cStageWorld& world, cChara& c, const std::list<cNpc>& list, const PROPOSAL& head)
{
    if (head.lpFrom->m_dVy >= 0) return;
    const HITRECT pushed{c.m_dLeft, head.dValue, c.m_dRight, c.m_dBottom};
    if (c.HitsBlock(world) || OverlapsBlockCharaRange(c, list, pushed, head.lpFrom->m_nRef)) return;
    c.m_bJumpLocked = c.m_bJumping = c.m_bJumpCut = 1;
    c.m_dAy = 0;
    c.m_dVy = head.lpFrom->m_dVy;
    SetTop(world, c, head.dValue);
    CheckFloorAndCeiling(world, c);
}

// The side pushes, left then right: the walker stops there (unless the push
// is the block character it rides) and stands where the push put it.
void ApplySidePushes(cStageWorld& world, cChara& c, const PROPOSALS& p)
{
    for (const PROPOSAL* side : {&p.left, &p.right}) {
        if (!side->bSet) continue;
        c.m_dAx = 0;
        if (!PushedByRidden(c, *side)) MarkStopped(c, *side);
        SetLeft(world, c, side->dValue);
    }
}

// Every block character the walker overlaps proposes where it should be;
// then the landing or the head's push, the side pushes, and a walker caught
// between two sides with nothing under it goes under the first block
// character over its head.
PlayOutcome CollideWalking(cStageWorld& world, cChara& c, std::list<cNpc>& list)
{
    const WALKER w = MeasureWalker(world, c);
    PROPOSALS p;
    bool touched = false;
    for (cNpc& x : list) {
        if (!TakesPart(x, c) || !Overlaps(x, w.start)) continue;
        touched = true;
        if (Overlaps(x, w.upper))
            ProposeAtUpperHalf(c, x, w, p);
        else
            ProposeAtLowerHalf(c, x, w, p);
    }

    const bool bothSides = p.left.bSet && p.right.bSet;
    const bool squeezed = bothSides && !p.landing.bSet;
    bool landed = false;
    if (squeezed && !p.head.bSet) {
        PlaceUnderFirst(world, c, list, false);
        c.LRUD[LRUD_LEFT] = c.LRUD[LRUD_RIGHT] = 0;
    } else {
        if (p.landing.bSet)
            landed = !bothSides && LandOnBlockChara(world, c, *p.landing.lpFrom, p.landing.dValue);
        else if (p.head.bSet)
            StayUnderRising(world, c, list, p.head);
        ApplySidePushes(world, c, p);
        if (squeezed) {
            SetLeft(world, c, w.start.left);
            PlaceUnderFirst(world, c, list, true);
            c.LRUD[LRUD_LEFT] = c.LRUD[LRUD_RIGHT] = 0;
        }
    }
    FireContactTriggers(world, c, touched);
    return FinishContacts(world, c, w.start, landed);
}

}  // namespace

PlayOutcome CollideWithCharacters(cStageWorld& world, cChara& chara, std::list<cNpc>& list)
{
    if (chara.m_bNoGravity && chara.m_cBlockMode == BLOCKMODE_PASS) return OUTCOME_NONE;
    if (chara.m_bNoGravity) return CollideFlying(world, chara, list);
    return CollideWalking(world, chara, list);
}

bool OverlapsBlockCharaRange(const cChara& chara, const std::list<cNpc>& list, const HITRECT& rect, int excludedRef)
{
    return std::any_of(list.begin(), list.end(), [&](const cNpc& x) {
        return TakesPart(x, chara) && x.m_nRef != excludedRef && Overlaps(x, rect);
    });
}

void PushOutOfBlockCharas(cStageWorld& world, cChara& chara, std::list<cNpc>& list, bool vertical)
{
    const HITRECT rect = RectOf(chara);
    PROPOSALS p;
    for (cNpc& x : list) {
        if (!TakesPart(x, chara) || DepthX(rect, x) == 0) continue;
        if (vertical)
            ProposeVertical(chara, x, p);
        else
            ProposeHorizontal(chara, x, p);
    }
    if (vertical) {
        if (p.head.bSet) SetTop(world, chara, p.head.dValue);
        if (p.landing.bSet) SetTop(world, chara, p.landing.dValue);
        return;
    }
    for (const PROPOSAL* side : {&p.left, &p.right}) {
        if (!side->bSet) continue;
        SetLeft(world, chara, side->dValue);
        if (!PushedByRidden(chara, *side)) MarkStopped(chara, *side);
    }
}

double StepOutOfBlockChara(const cStageWorld& world, const cChara& chara, int ref)
{
    const HITRECT rect = RectOf(chara);
    for (const cNpc& x : world.m_CharaList) {
        if (x.m_nRef != ref) continue;
        if (!Overlaps(x, rect)) return 0;
        const bool fromRight = rect.right >= x.m_dLeft && x.m_dLeft > rect.left;
        return fromRight ? -DepthX(rect, x) : DepthX(rect, x);
    }
    return 0;
}

bool IsEnclosedByBlockCharas(const cStageWorld& world, const cChara& chara, const HITRECT& start)
{
    auto inside = [&](double x, double y) {
        return std::any_of(world.m_CharaList.begin(), world.m_CharaList.end(),
                           [&](const cNpc& b) { return TakesPart(b, chara) && b.OverlapsRect(x, y, x, y); });
    };
    const HITRECT now = RectOf(chara);
    for (int corner = 0; corner < 4; ++corner) {
        bool right = corner & 1, bottom = corner & 2;
        auto at = [&](const HITRECT& r) { return inside(right ? r.right : r.left, bottom ? r.bottom - 1 : r.top); };
        if (!at(now) && !at(start)) return false;
    }
    return true;
}
