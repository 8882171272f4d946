/*
 * Turns a shot record into objects in the stage: shots, sword-like placements, blocks, characters
 * or items. FireShot resolves the record's direction from the firer's facing and runs one volley
 * per repeat, stepping speed, angle, range and lifetime. Each volley goes through Arrange, which
 * looks up ShotArrangeTable by the record's arrangement. The chosen function fills a SHOTPLACE
 * with start, step and velocity and calls CreateShot per object. CreateShot acts by the command's
 * kind: AddShot for shots, PlaceBlock, SpawnCharacter or SpawnItem for summons. Summons enter
 * through Summon with no shot list. AimAngle supplies the angle toward the firer's target and
 * leads it when the view scrolls.
 */
#include "stage/script/shot_fire.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "base/checked.h"
#include "base/kind_table.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/command_data.h"
#include "records/palette_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_moves.h"
#include "stage/objects/play_links.h"
#include "stage/objects/play_math.h"
#include "stage/objects/random.h"
#include "stage/objects/running_command.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_boxes.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"
#include "stage/physics/block_collision.h"

namespace {

// K is cos 45° (equal to sin 45°). Diagonal velocities and diagonal offsets scale by it, so a
// diagonal moves as fast as a straight line.
constexpr double K = 0.7071067811865476;

// Base angles of the resolved direction codes, -1 where a code has none.
constexpr std::array<int, SHOTDIR_COUNT> BaseAngles =
    WholeTable<int, SHOTDIR_COUNT>({-1, -1, 0, 180, -1, -1, 90, 270, 45, 315, 135, 225, -1});

// All placements go through this truncation, so positions drop their fraction rather than round.
int T(double x) { return TruncToInt(x); }

double Radians(double degrees) { return degrees * PI / 180; }

// The velocity points against (cos, sin) of the angle in degrees. Angle 0 gives (-speed, 0), 90
// gives (0, -speed) and 180 gives (+speed, 0). AimAngle adds 180 to match.
void SetVelocityAt(SHOTPLACE& place, double angle)
{
    place.m_dVelX = -PlayCos(Radians(angle)) * place.m_dSpeed;
    place.m_dVelY = -PlaySin(Radians(angle)) * place.m_dSpeed;
}

// The factors are the components of a unit direction, such as (K, -K), so the speed keeps its
// magnitude.
void SetVelocity(SHOTPLACE& place, double kx, double ky)
{
    place.m_dVelX = kx * place.m_dSpeed;
    place.m_dVelY = ky * place.m_dSpeed;
}

// A character's box in stage pixels: its screen rectangle plus the view
// position, untruncated or with the view truncated first.
struct Box {
    double X, Y;
    int W, H;
    // R and B are the last pixel inside the box. The centres halve the size by shifting, so a
    // width of 33 gives CX = X + 16.
    double R() const { return X + W - 1; }
    double B() const { return Y + H - 1; }
    double CX() const { return X + (W >> 1); }
    double CY() const { return Y + (H >> 1); }
};

Box BoxOf(const cStageWorld& world, const cStageObject& o, bool truncView)
{
    double vx = world.m_ScrollX.m_dPos, vy = world.m_ScrollY.m_dPos;
    if (truncView) {
        vx = std::trunc(vx);
        vy = std::trunc(vy);
    }
    return {o.m_nScreenLeft + vx, o.m_nScreenTop + vy, o.m_nDrawW, o.m_nDrawH};
}

// Only the two diagonal codes named count. Any other direction gives false to both.
bool DiagonalLeft(int direction) { return direction == SHOTDIR_UP_LEFT || direction == SHOTDIR_DOWN_LEFT; }
bool DiagonalUp(int direction) { return direction == SHOTDIR_UP_LEFT || direction == SHOTDIR_UP_RIGHT; }

// The firer's facing as the shot records number it (1 right).
int FirerFacing(const cChara* firer) { return StoredFacing(firer->m_nFacing); }

// The reference character of "落雷" and "包囲", or null.
cChara* ReferenceChara(cStageWorld& world, cChara* firer, int reference)
{
    // A missing target, or a reference code outside the three, gives null. The caller then fires
    // nothing.
    switch (reference) {
    case SHOTREF_TARGET: return firer->m_lpTarget;
    case SHOTREF_HERO: return world.PlayerOne();
    case SHOTREF_SELF: return firer;
    default: return nullptr;
    }
}

// The arrangements are named as the editor names them ("直進A", "直進B",
// SHOTARRANGE_STRAIGHT_A and _B). A: the objects side by side across the
// direction of flight, centred on the firer's middle line, just outside its box.
void PlaceStraightA(cStageWorld& world, SHOTPLACE& p, const cChara* firer, int n, int I)
{
    const int w = p.m_nWidth, h = p.m_nHeight;
    const Box f = BoxOf(world, *firer, false);
    const Box t = BoxOf(world, *firer, true);
    const double across = n - 1;
    switch (p.m_nDirection) {
    case SHOTDIR_LEFT:
    case SHOTDIR_RIGHT:
        p.m_nStartX = T(p.m_nDirection == SHOTDIR_LEFT ? f.X + 1 - w : f.R() + 1);
        // This centres the column on the firer's middle. For example, n = 3, h = 16 and I = 16
        // span 3*16 + 2*16 = 80 pixels, and the start is CY - 16 - 24 = CY - 40.
        p.m_nStartY = T(f.CY() - ((n - 1) * I >> 1) - (n * h >> 1));
        p.m_nStepX = 0;
        p.m_nStepY = h + I;
        SetVelocity(p, p.m_nDirection == SHOTDIR_LEFT ? -1 : 1, 0);
        break;
    case SHOTDIR_UP:
    case SHOTDIR_DOWN:
        p.m_nStartX = T(f.CX() - ((n - 1) * I >> 1) - (n * w >> 1));
        p.m_nStartY = T(p.m_nDirection == SHOTDIR_UP ? f.Y - h : f.B() + 1);
        p.m_nStepX = w + I;
        p.m_nStepY = 0;
        SetVelocity(p, 0, p.m_nDirection == SHOTDIR_UP ? -1 : 1);
        break;
    case SHOTDIR_UP_LEFT:
    case SHOTDIR_DOWN_LEFT:
    case SHOTDIR_UP_RIGHT:
    case SHOTDIR_DOWN_RIGHT: {
        const bool left = DiagonalLeft(p.m_nDirection), up = DiagonalUp(p.m_nDirection);
        // The diagonal starts use the box whose view position was truncated, unlike the straight
        // cases above.
        const int W = t.W, H = t.H;
        // Half the span between the first and last object centres, scaled by K. For n = 3, w = 16
        // and I = 0 it is K * 2 * 8, about 11.3.
        const double spreadX = K * across * ((I >> 1) + (w >> 1));
        const double spreadY = K * across * ((I >> 1) + (h >> 1));
        // x0 and y0 put the object's centre about K times the half-sizes away from the firer's
        // centre, toward the chosen corner. The right and down forms use R - X, which is W - 1,
        // and so differ from the left and up forms by the added 1.
        int x0 = left ? T(t.CX() - (w >> 1) - K * ((W >> 1) + (w >> 1) - 1))
                      : T(t.CX() - (w >> 1) + K * (t.R() - t.X - (W >> 1) + (w >> 1) + 1));
        int y0 = up ? T(t.CY() - (h >> 1) - K * ((H >> 1) + (h >> 1)))
                    : T(t.CY() - (h >> 1) + K * (t.B() - t.Y - (H >> 1) + (h >> 1) + 1));
        // Pulling back by the spread puts the row's middle, not its first object, at the corner
        // point.
        p.m_nStartX = T(x0 - spreadX);
        // The row runs across the flight: down-left and up-right rows rise
        // to the right, the others fall.
        bool rises = p.m_nDirection == SHOTDIR_UP_LEFT || p.m_nDirection == SHOTDIR_DOWN_RIGHT;
        p.m_nStartY = T(rises ? y0 + spreadY : y0 - spreadY);
        p.m_nStepX = w + I;
        p.m_nStepY = rises ? -(h + I) : h + I;
        SetVelocity(p, left ? -K : K, up ? -K : K);
        break;
    }
    default: break;
    }
}

// B: a column rising from the firer's feet, one object above the other.
void PlaceStraightB(cStageWorld& world, SHOTPLACE& p, const cChara* firer, int I)
{
    // The horizontal part of the direction picks the side. Straight up or down, and any other
    // code, use the firer's facing instead.
    const int w = p.m_nWidth, h = p.m_nHeight;
    const Box f = BoxOf(world, *firer, false);
    bool toLeft;
    switch (p.m_nDirection) {
    case SHOTDIR_LEFT:
    case SHOTDIR_UP_LEFT:
    case SHOTDIR_DOWN_LEFT: toLeft = true; break;
    case SHOTDIR_RIGHT:
    case SHOTDIR_UP_RIGHT:
    case SHOTDIR_DOWN_RIGHT: toLeft = false; break;
    default: toLeft = FirerFacing(firer) != 1; break;
    }
    p.m_nStartX = T(toLeft ? f.X + 1 - w : f.R() + 1);
    // The object's bottom row lines up with the firer's bottom row, so the column grows upward
    // from its feet.
    p.m_nStartY = T(f.B() - h + 1);
    p.m_nStepX = 0;
    p.m_nStepY = -(h + I);
    // A direction outside the eight leaves the velocity as it was.
    switch (p.m_nDirection) {
    case SHOTDIR_LEFT: SetVelocity(p, -1, 0); break;
    case SHOTDIR_UP_LEFT: SetVelocity(p, -K, -K); break;
    case SHOTDIR_DOWN_LEFT: SetVelocity(p, -K, K); break;
    case SHOTDIR_RIGHT: SetVelocity(p, 1, 0); break;
    case SHOTDIR_UP_RIGHT: SetVelocity(p, K, -K); break;
    case SHOTDIR_DOWN_RIGHT: SetVelocity(p, K, K); break;
    case SHOTDIR_UP: SetVelocity(p, 0, -1); break;
    case SHOTDIR_DOWN: SetVelocity(p, 0, 1); break;
    default: break;
    }
}

// Only the start is set. ArrangeBurst gives each object its own velocity.
void PlaceCentre(cStageWorld& world, SHOTPLACE& p, const cChara* firer)
{
    const Box f = BoxOf(world, *firer, false);
    p.m_nStartX = T(f.X + (f.W >> 1) - (p.m_nWidth >> 1));
    p.m_nStartY = T(f.Y + (f.H >> 1) - (p.m_nHeight >> 1));
}

// A start just outside the firer's box in the direction a.
void RotatedStart(cStageWorld& world, SHOTPLACE& p, const cChara* firer, double a)
{
    // rr and tt are K times the distance from the firer's centre to just past its edge, plus half
    // the object. For a 32x32 firer, a 16x16 object and a = 0, both are K*24. Theta is 225° and
    // the object's centre lands 24 pixels left of the firer's centre at the same height, the side
    // an angle-0 shot flies toward.
    const int w = p.m_nWidth, h = p.m_nHeight;
    const Box f = BoxOf(world, *firer, false);
    double rr = K * (f.B() - f.Y - (f.H >> 1) + (h >> 1) + 1);
    double tt = K * (f.R() - f.X - (f.W >> 1) + (w >> 1) + 1);
    double theta = Radians(a + 225);
    p.m_nStartX = T(f.X + (f.W >> 1) + rr * PlaySin(theta) + tt * PlayCos(theta) - (w >> 1));
    p.m_nStartY = T(f.Y + (f.H >> 1) + tt * PlaySin(theta) - rr * PlayCos(theta) - (h >> 1));
}

// The aim from the firer's centre (view truncated) plus the offsets.
int AimFromFirerCentre(cStageWorld& world, cChara* firer, const cEdShot& r, SHOTPLACE& p)
{
    const Box t = BoxOf(world, *firer, true);
    return AimAngle(world, t.CX() + p.m_nOffsetX, t.CY() + p.m_nOffsetY, firer, r, p);
}

// Aims from the centre of the start as it stands when called. In some callers that is before
// AddOffsets, in ArrangeSpread after it.
int AimFromStart(cStageWorld& world, cChara* firer, const cEdShot& r, SHOTPLACE& p)
{
    return AimAngle(world, p.m_nStartX + (p.m_nWidth >> 1), p.m_nStartY + (p.m_nHeight >> 1), firer, r, p);
}

void AddOffsets(SHOTPLACE& p)
{
    p.m_nStartX += p.m_nOffsetX;
    p.m_nStartY += p.m_nOffsetY;
}

void PlaceStraightAAimed(cStageWorld& world, SHOTPLACE& p, cChara* firer, const cEdShot& r, int n, int I)
{
    const int base = ShotBaseAngle(p.m_nDirection);
    // Without rotation the row keeps its axis-aligned layout, and only the velocity turns toward c
    // plus the angle.
    if (!r.m_bRotateFormation) {
        PlaceStraightA(world, p, firer, n, I);
        int c = r.m_bAim ? AimFromStart(world, firer, r, p) : base;
        SetVelocityAt(p, c + p.m_nAngle);
        AddOffsets(p);
        return;
    }
    const int w = p.m_nWidth, h = p.m_nHeight;
    // With rotation the first aim is from the firer's centre. After the start is rotated, an aimed
    // shot is re-aimed from the rotated start plus the offsets.
    int c = (r.m_bAim ? AimFromFirerCentre(world, firer, r, p) : base) + p.m_nAngle;
    RotatedStart(world, p, firer, c);
    if (r.m_bAim)
        c = AimAngle(world, p.m_nStartX + p.m_nOffsetX + (w >> 1), p.m_nStartY + p.m_nOffsetY + (h >> 1), firer, r, p) +
            p.m_nAngle;
    double s = PlaySin(Radians(c)), co = PlayCos(Radians(c));
    double across = n - 1;
    // Both branches step across the flight, perpendicular to (-co, -s). The test picks the branch
    // whose X step has the cosine's sign. For c = 0 (flying left), s is 0 and co is 1, so the X
    // step is 0 and the Y step is -(I + h). The start moves down by half the span, and the column
    // climbs.
    if ((s >= 0) == (co >= 0)) {
        p.m_nStartX = T(p.m_nStartX - s * ((I >> 1) + (w >> 1)) * across);
        p.m_nStepX = T(s * (I + w));
        p.m_nStartY = T(co * ((I >> 1) + (h >> 1)) * across + p.m_nStartY);
        p.m_nStepY = T(co * -(I + h));
    } else {
        p.m_nStartX = T(p.m_nStartX + s * ((I >> 1) + (w >> 1)) * across);
        p.m_nStepX = T(s * -(I + w));
        p.m_nStartY = T(p.m_nStartY - co * ((I >> 1) + (h >> 1)) * across);
        p.m_nStepY = T(co * (I + h));
    }
    AddOffsets(p);
    // This is the same vector SetVelocityAt would give for c.
    p.m_dVelX = -co * p.m_dSpeed;
    p.m_dVelY = -s * p.m_dSpeed;
}

// The column stays upright; only the flight turns by aim or angle.
void PlaceStraightBAimed(cStageWorld& world, SHOTPLACE& p, cChara* firer, const cEdShot& r, int I)
{
    PlaceStraightB(world, p, firer, I);
    int c = r.m_bAim ? AimFromStart(world, firer, r, p) : ShotBaseAngle(p.m_nDirection);
    SetVelocityAt(p, c + p.m_nAngle);
    AddOffsets(p);
}

// Places the one start the spread's objects share. Their velocities are set later by
// ArrangeSpread.
void PlaceSpreadAimed(cStageWorld& world, SHOTPLACE& p, cChara* firer, const cEdShot& r, int I)
{
    if (!r.m_bRotateFormation) {
        PlaceStraightA(world, p, firer, 1, I);
        AddOffsets(p);
        return;
    }
    int a = (r.m_bAim ? AimFromFirerCentre(world, firer, r, p) : ShotBaseAngle(p.m_nDirection)) + p.m_nAngle;
    RotatedStart(world, p, firer, a);
    AddOffsets(p);
}

// The objects of a formation one after the other from the start.
void CreateInLine(cStageWorld& world, std::list<cShot>* shots, SHOTPLACE& p, cChara* firer, cRunningCommand* command,
                  const cEdShot& r, int n)
{
    // p is changed in place. After the loop m_nX and m_nY stand one step past the last object.
    p.m_nX = p.m_nStartX;
    p.m_nY = p.m_nStartY;
    for (int i = 0; i < n; ++i) {
        CreateShot(world, shots, p, firer, command, r);
        p.m_nX += p.m_nStepX;
        p.m_nY += p.m_nStepY;
    }
}

void ArrangeStraightA(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
                      const cEdShot& r, SHOTPLACE& p)
{
    // The first parameter counts 16-pixel units, so a value of 2 leaves a 32-pixel gap.
    int I = 16 * r.m_sArrangeParam[0];
    // The plain placement is used only when the volley neither turns nor aims.
    if (p.m_nAngle == 0 && !r.m_bAim) {
        PlaceStraightA(world, p, firer, r.m_cCount, I);
        AddOffsets(p);
    } else {
        PlaceStraightAAimed(world, p, firer, r, r.m_cCount, I);
    }
    CreateInLine(world, shots, p, firer, command, r, r.m_cCount);
}

void ArrangeStraightB(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
                      const cEdShot& r, SHOTPLACE& p)
{
    int I = 16 * r.m_sArrangeParam[0];
    if (p.m_nAngle == 0 && !r.m_bAim) {
        PlaceStraightB(world, p, firer, I);
        AddOffsets(p);
    } else {
        PlaceStraightBAimed(world, p, firer, r, I);
    }
    CreateInLine(world, shots, p, firer, command, r, r.m_cCount);
}

void ArrangeSpread(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
                   const cEdShot& r, SHOTPLACE& p)
{
    const int n = r.m_cCount;
    if (p.m_nAngle == 0 && !r.m_bAim) {
        // A count of 1 gives the single start that every object in the spread shares.
        PlaceStraightA(world, p, firer, 1, 16 * r.m_sArrangeParam[0]);
        AddOffsets(p);
    } else {
        PlaceSpreadAimed(world, p, firer, r, 16 * r.m_sArrangeParam[0]);
    }
    p.m_nX = p.m_nStartX;
    p.m_nY = p.m_nStartY;
    double c = r.m_bAim ? AimFromStart(world, firer, r, p) : ShotBaseAngle(p.m_nDirection);
    // Here the first parameter is used as degrees between neighbours, not pixels.
    const double step = r.m_sArrangeParam[0];
    // Centres the fan on c plus the angle. n = 3 with a step of 30 gives c-30, c, c+30. n = 4
    // starts 1.5 steps back: c-45, c-15, c+15, c+45.
    double angle = c + p.m_nAngle - step * (n % 2 ? n / 2 : n / 2 - 0.5);
    for (int i = 0; i < n; ++i, angle += step) {
        SetVelocityAt(p, angle);
        CreateShot(world, shots, p, firer, command, r);
    }
}

void PlaceThunder(cStageWorld& world, SHOTPLACE& p, const cChara* ref, const cEdShot& r, int rows)
{
    const int w = p.m_nWidth, h = p.m_nHeight;
    const double Sx = world.m_ScrollX.m_dPos, Sy = world.m_ScrollY.m_dPos;
    const int CX = ref->m_nScreenLeft + (ref->m_nDrawW >> 1);
    const int CY = ref->m_nScreenTop + (ref->m_nDrawH >> 1);
    const int c = 16 * r.m_sArrangeParam[2];
    // c is the row spacing in pixels. f is the distance from the centre row to the first. With a
    // third parameter of 2, three rows give c = 32 and f = 32, placing rows at -32, 0 and +32.
    // Four rows give f = 48, placing rows at -48, -16, 16 and 48.
    const int e = ((rows - 1) >> 1) * c;
    const int f = (rows % 2) ? e : e + 8 * r.m_sArrangeParam[2];
    // t is the gap between successive objects along the flight. The system flag removes it.
    const int t = world.Data().SystemData.m_bThunderNoGap ? 0 : 16 * r.m_sArrangeParam[0];
    const bool several = rows >= 2;
    p.m_nRowStepX = p.m_nRowStepY = 0;
    switch (p.m_nDirection) {
    case SHOTDIR_LEFT:
    case SHOTDIR_RIGHT: {
        bool left = p.m_nDirection == SHOTDIR_LEFT;
        // The start is at the far side from where they fly: Sx + 640 - w when flying left, Sx when
        // flying right. The height follows the reference's centre.
        p.m_nStartX = left ? T(Sx + 640 - w) : T(Sx);
        p.m_nStartY = T(Sy) + CY - (h >> 1);
        p.m_nStepX = left ? -(w + t) : w + t;
        p.m_nStepY = 0;
        SetVelocity(p, left ? -1 : 1, 0);
        if (several) {
            p.m_nRowStepY = c;
            p.m_nStartY -= f;
        }
        break;
    }
    case SHOTDIR_UP:
    case SHOTDIR_DOWN: {
        bool up = p.m_nDirection == SHOTDIR_UP;
        p.m_nStartX = T(Sx) + CX - (w >> 1);
        p.m_nStartY = up ? T(Sy + 480 - h) : T(Sy);
        p.m_nStepX = 0;
        p.m_nStepY = up ? -(h + t) : h + t;
        SetVelocity(p, 0, up ? -1 : 1);
        if (several) {
            p.m_nRowStepX = c;
            p.m_nStartX -= f;
        }
        break;
    }
    case SHOTDIR_UP_LEFT:
    case SHOTDIR_DOWN_LEFT:
    case SHOTDIR_UP_RIGHT:
    case SHOTDIR_DOWN_RIGHT: {
        const bool left = DiagonalLeft(p.m_nDirection), up = DiagonalUp(p.m_nDirection);
        // They enter from the view's edge that the line through the
        // reference meets first, on the far side from where they fly.
        int g = left ? 640 - CX : CX;
        int d = up ? 480 - CY : CY;
        if (g < d) {
            p.m_nStartX = left ? T(Sx + 640 - w) : T(Sx);
            p.m_nStartY = up ? T(Sy + CY + g - h) : T(Sy + CY - g);
        } else {
            p.m_nStartX = left ? T(Sx + CX + d - w) : T(Sx + g - d);
            p.m_nStartY = up ? T(Sy + 480 - h) : T(Sy);
        }
        p.m_nStepX = left ? T(-K * (w + t)) : T(K * (w + t));
        p.m_nStepY = up ? T(-K * (h + t)) : T(K * (h + t));
        SetVelocity(p, left ? -K : K, up ? -K : K);
        if (several) {
            // Rows lie across the flight.
            bool rowsFall = p.m_nDirection == SHOTDIR_DOWN_LEFT || p.m_nDirection == SHOTDIR_UP_RIGHT;
            // Rows are offset across the flight by K*c on each axis. The start moves back by K*f
            // so the rows centre on the line.
            p.m_nRowStepX = T(c * K);
            p.m_nRowStepY = rowsFall ? T(c * K) : T(-c * K);
            p.m_nStartX -= T(K * f);
            p.m_nStartY += rowsFall ? -T(K * f) : T(K * f);
        }
        break;
    }
    default: break;
    }
}

void ArrangeThunder(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
                    const cEdShot& r, SHOTPLACE& p)
{
    cChara* ref = ReferenceChara(world, firer, r.m_cReference);
    // No reference character means nothing is fired.
    if (!ref) return;
    // The second parameter gives the rows. A value of 0 leaves the inner loop empty, so nothing is
    // created.
    const int rows = r.m_sArrangeParam[1];
    PlaceThunder(world, p, ref, r, rows);
    // A nonzero angle replaces the direction's velocity. The record's aim is not used by this
    // arrangement.
    if (p.m_nAngle != 0) SetVelocityAt(p, ShotBaseAngle(p.m_nDirection) + p.m_nAngle);
    AddOffsets(p);
    // count positions along the flight, with rows objects at each, give count * rows objects in
    // all.
    int x = p.m_nStartX, y = p.m_nStartY;
    for (int i = 0; i < r.m_cCount; ++i) {
        for (int j = 0; j < rows; ++j) {
            p.m_nX = x + j * p.m_nRowStepX;
            p.m_nY = y + j * p.m_nRowStepY;
            CreateShot(world, shots, p, firer, command, r);
        }
        x += p.m_nStepX;
        y += p.m_nStepY;
    }
}

void ArrangeBurst(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
                  const cEdShot& r, SHOTPLACE& p)
{
    const int n = r.m_cCount;
    PlaceCentre(world, p, firer);
    AddOffsets(p);
    p.m_nX = p.m_nStartX;
    p.m_nY = p.m_nStartY;
    const double base = ShotBaseAngle(p.m_nDirection) + p.m_nAngle;
    for (int k = 0; k < n; ++k) {
        // Objects are spaced evenly round the circle: n = 4 gives base, +90, +180 and +270. A
        // count of 0 creates none.
        SetVelocityAt(p, base + k * 360.0 / n);
        CreateShot(world, shots, p, firer, command, r);
    }
}

void ArrangeSurround(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
                     const cEdShot& r, SHOTPLACE& p)
{
    cChara* ref = ReferenceChara(world, firer, r.m_cReference);
    if (!ref) return;
    const int n = r.m_cCount;
    // The offsets are added here directly, and the view position is used untruncated, before the
    // single truncation.
    int cx = T(ref->m_nScreenLeft + (ref->m_nDrawW >> 1) + world.m_ScrollX.m_dPos - (p.m_nWidth >> 1) + p.m_nOffsetX);
    int cy = T(ref->m_nScreenTop + (ref->m_nDrawH >> 1) + world.m_ScrollY.m_dPos - (p.m_nHeight >> 1) + p.m_nOffsetY);
    p.m_nStartX = cx;
    p.m_nStartY = cy;
    // The first parameter is the radius in 16-pixel units.
    const double d = 16 * r.m_sArrangeParam[0];
    const double base = ShotBaseAngle(p.m_nDirection) + p.m_nAngle;
    for (int k = 0; k < n; ++k) {
        double a = base + k * 360.0 / n;
        // Adding 0.5 before truncation rounds a non-negative offset to the nearest pixel.
        p.m_nX = cx + T(d * PlayCos(Radians(a)) + 0.5);
        p.m_nY = cy + T(d * PlaySin(Radians(a)) + 0.5);
        SetVelocityAt(p, a);
        CreateShot(world, shots, p, firer, command, r);
    }
}

constexpr EFFECTPARAMDESC kGap = {"間隔(hbl)", 0, 40, 0};

}  // namespace

// Arrange indexes this table by the record's arrangement value, so the entries must keep the order
// of the SHOTARRANGE codes. Each entry has a name, three parameter descriptions and the placing
// function.
constexpr std::array<SHOTARRANGEKIND, SHOTARRANGE_COUNT> ShotArrangeTable =
    WholeTable<SHOTARRANGEKIND, SHOTARRANGE_COUNT>({
        {"直進A", {kGap, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, ArrangeStraightA},
        {"直進B", {kGap, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, ArrangeStraightB},
        {"拡散", {{"角度", 0, 180, 30}, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, ArrangeSpread},
        {"落雷", {kGap, {"列の数", 1, 50, 1}, {"列の間隔(hbl)", 0, 40, 0}}, ArrangeThunder},
        {"爆発", {NO_EFFECT_PARAM, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, ArrangeBurst},
        {"包囲", {{"距離(hbl)", 0, 40, 6}, NO_EFFECT_PARAM, NO_EFFECT_PARAM}, ArrangeSurround},
    });

namespace {

// Runs the record's arrangement; an arrangement kind or a direction that
// has no placement fires nothing.
void Arrange(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command, const cEdShot& r,
             SHOTPLACE& p)
{
    // An arrangement outside the table is reported and fires nothing.
    if (r.m_cArrangement < 0 || r.m_cArrangement >= SHOTARRANGE_COUNT) {
        ReportKindOutsideTable("ShotArrangeTable", r.m_cArrangement);
        return;
    }
    // A base angle below 0 covers the directions the table marks -1, any code outside it, and the
    // 0 that ResolveShotDirection gives for unusable input.
    if (ShotBaseAngle(p.m_nDirection) < 0) return;
    ShotArrangeTable[r.m_cArrangement].lpArrange(world, shots, firer, command, r, p);
}

int InputDirectionOfCurrentFlow(const cStageWorld& world)
{
    return world.m_lpCurFlow ? world.m_lpCurFlow->m_nInputDirection : 0;
}

// Mirroring comes before the random spread. With s = 5 and a non-negative draw, the remainder
// 0..10 shifted by -5 spreads the angle by -5..+5. Each call draws afresh when s is nonzero.
int VolleyAngle(cStageWorld& world, const cEdShot& r, int angle, int facing)
{
    if (r.m_bMirrorAngle && facing == 1) angle = 360 - angle;
    int s = r.m_sAngleRandom;
    if (s != 0) angle += world.m_Random.Draw() % (2 * s + 1) - s;
    return angle;
}

void SetVolleyOffsets(SHOTPLACE& p, const cEdShot& r, int volley, int facing)
{
    p.m_nOffsetX = T(r.OffsetX(volley, facing));
    p.m_nOffsetY = T(r.OffsetY(volley, facing));
}

// The placement of a summon's one formation; false when there is nothing
// to summon.
template <class T>
const T* SummonDefinition(const std::vector<T>& common, const std::vector<T>& stage, const cEdShot& r)
{
    // Palette 0 picks the common list, any other value the stage list. The index is read as
    // unsigned, so -1 becomes 65535 and is caught by the size test as out of range.
    const std::vector<T>& list = r.m_cPalette == 0 ? common : stage;
    if (static_cast<uint16_t>(r.m_sPaletteIndex) >= list.size()) return nullptr;
    return &list[static_cast<uint16_t>(r.m_sPaletteIndex)];
}

// The summoned object is a square of the given size. Speed 1 and the first volley's offsets are
// used, and there is no shot list, so CreateShot's shot case adds nothing.
void Summon(cStageWorld& world, cChara* firer, cRunningCommand* command, const cEdShot& r, int size)
{
    SHOTPLACE p;
    p.m_nWidth = p.m_nHeight = size;
    p.m_nDirection = ResolveShotDirection(r.m_cDirection, FirerFacing(firer), InputDirectionOfCurrentFlow(world));
    p.m_dSpeed = 1.0;
    // The screen position is refreshed first because the placements read the firer's box from it.
    firer->UpdateScreenPos(world);
    SetVolleyOffsets(p, r, 0, FirerFacing(firer));
    Arrange(world, nullptr, firer, command, r, p);
}

}  // namespace

int ShotBaseAngle(int direction) { return (direction >= 0 && direction < SHOTDIR_COUNT) ? BaseAngles[direction] : -1; }

// Codes relative to facing become absolute ones. For example, forward becomes right for a firer
// facing right (facing 1) and left otherwise. Absolute codes pass through unchanged.
int ResolveShotDirection(int direction, int facing, int inputDirection)
{
    bool right = facing == 1;
    switch (direction) {
    case SHOTDIR_FORWARD: return right ? SHOTDIR_RIGHT : SHOTDIR_LEFT;
    case SHOTDIR_BACK: return right ? SHOTDIR_LEFT : SHOTDIR_RIGHT;
    case SHOTDIR_FORWARD_Y: return right ? SHOTDIR_DOWN : SHOTDIR_UP;
    case SHOTDIR_BACK_Y: return right ? SHOTDIR_UP : SHOTDIR_DOWN;
    // Keys that make no one direction give 0, which has no placement: the
    // command fires nothing.
    case SHOTDIR_INPUT: return ButtonFromChoice(inputDirection, right ? 1 : 0);
    default: return direction;
    }
}

void FireShot(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command, const cEdShot& r)
{
    SHOTPLACE p;
    // A size of 0 or less counts as 1. The side is 16 pixels per unit, so size 2 gives 32x32.
    int size = r.m_cSize > 0 ? r.m_cSize : 1;
    p.m_nWidth = p.m_nHeight = 16 * size;
    const int facing = FirerFacing(firer);
    p.m_nDirection = ResolveShotDirection(r.m_cDirection, facing, InputDirectionOfCurrentFlow(world));
    // Only a computer-side firer, and its target when that is also computer-side, is brought up to
    // date before boxes are read.
    if (firer->m_nSide == Side::Computer) {
        firer->UpdateScreenPos(world);
        if (firer->m_lpTarget && firer->m_lpTarget->m_nSide == Side::Computer)
            firer->m_lpTarget->UpdateScreenPos(world);
    }
    int angle = VolleyAngle(world, r, r.m_sAngle, facing);
    // The record's speeds are in tenths, so 25 gives 2.5.
    double speed = r.m_sSpeed * 0.1;
    int range = r.m_sRange, lifetime = r.m_sLifetime;
    // There are m_cRepeat + 1 volleys, so 0 gives one. Speed, range and lifetime accumulate their
    // steps. Each angle is worked out again from the base angle plus (i + 1) steps, with a fresh
    // random draw, so random spread does not build up.
    for (int i = 0; i <= r.m_cRepeat; ++i) {
        p.m_nIndex = static_cast<int16_t>(i);
        p.m_dSpeed = speed;
        p.m_nAngle = angle;
        p.m_nRange = range;
        p.m_nLifetime = lifetime;
        SetVolleyOffsets(p, r, i, facing);
        Arrange(world, shots, firer, command, r, p);
        speed += r.m_sSpeedStep * 0.1;
        angle = VolleyAngle(world, r, r.m_sAngle + r.m_sAngleStep * (i + 1), facing);
        range += r.m_sRangeStep;
        lifetime += r.m_sLifetimeStep;
    }
}

void SummonBlock(cStageWorld& world, cChara* firer, cRunningCommand* command, const cEdShot& r)
{
    if (!SummonDefinition(world.Data().CommonPalette.m_Blocks, world.Data().StageData.m_Blocks, r)) return;
    // Mode 2 empties the list of summoned cells before the formation, so the toggle test in
    // PlaceBlock sees only cells this summon has touched.
    if (r.m_cBlockSummonMode == 2) world.m_SummonedBlocks.clear();
    Summon(world, firer, command, r, 32);
}

void SummonChara(cStageWorld& world, cChara* firer, cRunningCommand* command, const cEdShot& r)
{
    const cCharaData* def = SummonDefinition(world.Data().CommonPalette.m_Charas, world.Data().StageData.m_Charas, r);
    // Only a definition whose control maps to the computer side is summoned.
    if (!def || SideOfStored(def->m_cControl) != Side::Computer) return;
    Summon(world, firer, command, r, 32 * std::max<int>(1, def->m_cSize));
}

void SummonItem(cStageWorld& world, cChara* firer, cRunningCommand* command, const cEdShot& r)
{
    const cItemData* def = SummonDefinition(world.Data().CommonPalette.m_Items, world.Data().StageData.m_Items, r);
    if (!def) return;
    Summon(world, firer, command, r, 32 * std::max<int>(1, def->m_cSize));
}

namespace {

void MoveBy(cStageObject& object, double dx, double dy) { object.SetPosition(object.m_dLeft + dx, object.m_dTop + dy); }

// Life of a summoned object in sub-steps, from the summoning shot's lifetime
// in tenths of a second.
void SetSummonLife(const cStageWorld& world, cStageObject& object, const cEdShot& record)
{
    // Without the record's lifetime flag, the object keeps the life its setup gave it.
    if (record.m_bLifetime) object.m_nLife = record.m_sLifetime * world.Data().StageData.m_nSubSteps6;
}

bool IsLiving(const cChara& chara) { return !chara.m_bDead && chara.m_nHp > 0; }

}  // namespace

void SpawnCharacter(cStageWorld& world, std::list<cNpc>& list, double x, double y, int hitLayer, int facing,
                    int summonerFacing, const cEdShot& record, const cCharaData& def, int& serial)
{
    // The definition is copied so the facing, hit layer and score can be changed without touching
    // the palette entry.
    cCharaData copy = def;
    copy.m_cFacing = static_cast<int8_t>(facing);
    copy.m_cPass = static_cast<int8_t>(hitLayer);
    if (record.m_bNoScore) copy.m_nScore = 0;
    // m_cExtraCopies + 1 characters are tried, each with its own index and offsets. The serial
    // rises only for those kept.
    for (int i = 0; i <= copy.m_cExtraCopies; ++i) {
        cNpc& added = list.emplace_back();
        added.Setup(world, serial, copy, nullptr, 320 + x + 16, 320 + y + 16, static_cast<int16_t>(i));
        added.SetPosition(x + added.m_nDrawOffX, y + added.m_nDrawOffY);
        MoveBy(added, copy.OffsetX(i, StoredFacing(added.m_nFacing)), copy.OffsetY(i, StoredFacing(added.m_nFacing)));
        if (!added.IsInsideBounds(world, 0)) {
            // The rejected character is the last element, and it has not yet been put in any layer
            // list, so removing it leaves no stale pointer.
            list.pop_back();
            continue;
        }
        added.ClampX(world);
        added.ClampY(world);
        if (IsBlocked(world, added)) {
            list.pop_back();
            continue;
        }
        SetSummonLife(world, added, record);
        // This holds a pointer into the list. A std::list element keeps its address when later
        // elements are added.
        CheckedAt(world.m_CharaLayers, added.m_nHitLayer).push_front(&added);
        ++serial;
    }
}

// The item is built locally and copied into the list only when inside the bounds, so a rejected
// one leaves the list untouched.
void SpawnItem(cStageWorld& world, std::list<cItem>& list, double x, double y, int summonerFacing,
               const cEdShot& record, const cItemData& def, int& serial)
{
    cItem item;
    item.Setup(world, serial, def, 0);
    item.SetPosition(x + item.m_nDrawOffX, y + item.m_nDrawOffY);
    MoveBy(item, item.m_ItemData.m_sOffsetX, item.m_ItemData.m_sOffsetY);
    if (!item.IsInsideBounds(world, 0)) return;
    item.ClampX(world, 2);
    item.ClampY(world, 2);
    SetSummonLife(world, item, record);
    list.push_back(item);
    ++serial;
}

int PlaceBlock(cStageWorld& world, double x, double y, const cEdShot& record, const cBlockData& block)
{
    // Cells are 32 pixels, and adding 16.5 picks the cell under the object's middle. For example,
    // x = 40 gives 56.5, then 56 >> 5 = column 1.
    int column = static_cast<int>(x + 16.5) >> 5;
    int row = static_cast<int>(y + 16.5) >> 5;
    // A cell off the map is left as it is.
    const long long at = BlockMapIndex(world, column, row);
    if (at < 0) return 0;
    const int index = static_cast<int>(at);
    cBlockData* cell = &world.m_BlockMap[static_cast<size_t>(index)];
    // What changes the cell changes its own record.
    auto own = [&]() -> cBlockData& {
        // cell is re-pointed at the record Own returns, so later reads and writes through cell use
        // the changed record.
        cell = &world.m_BlockMap.Own(static_cast<size_t>(index));
        return *cell;
    };
    // With the system flag set, only protection is checked. Otherwise protection matters only for
    // a cell with a graphic whose conditions hold.
    if (world.Data().SystemData.m_bPlaceIgnoresCond) {
        if (cell->m_bProtected) return 0;
    } else if (cell->m_sGraphic != 0 && world.CheckBlockConditions(*cell) && cell->m_bProtected) {
        // The conditions are weighed before the protection: their latch
        // and their draws of random numbers happen for every block there.
        return 0;
    }

    // Overwrites the cell; false when a player or character in it made the
    // summon give way (the cell then keeps what it held).
    auto place = [&]() {
        // The cell's record before overwriting is kept so a cancelled summon can put it back.
        cBlockData previous = own();
        *cell = block;
        double left = column * CELL_SIZE, top = row * CELL_SIZE;
        // Stopping 0.1 short keeps the rectangle out of the next cell.
        double right = left + CELL_SIZE - 0.1, bottom = top + CELL_SIZE - 0.1;
        auto squeezed = [&](cChara& c) {
            // A character counts as squeezed when it overlaps the cell and the new block stops it
            // on its hit layer. It gets m_nSqueezeGrace 2 even when the record does not cancel.
            if (!c.OverlapsRect(left, top, right, bottom) || !BlockStops(c, world.BlockCollision(*cell, c.m_nHitLayer)))
                return false;
            c.m_nSqueezeGrace = 2;
            return true;
        };
        // Each living player is tested in order. The first squeezed one, when cancelling on
        // players is set, restores the cell and ends the check, so later players are not marked.
        for (cPlayer& p : world.m_Player)
            if (IsLiving(p) && squeezed(p) && record.m_bCancelOnPlayer) {
                *cell = previous;
                return false;
            }
        for (cNpc& c : world.m_CharaList)
            if (IsLiving(c) && c.m_bActive && squeezed(c) && record.m_bCancelOnChara) {
                *cell = previous;
                return false;
            }
        return true;
    };

    // Mode 0 overwrites the cell. Mode 1 sets the common palette's first block. Mode 2 toggles: a
    // cell already summoned is skipped, a cell holding a block whose conditions hold gets the
    // common first block, and any other cell is placed. A successful placement is recorded too.
    switch (record.m_cBlockSummonMode) {
    case 0: place(); break;
    case 1: own() = CheckedAt(world.Data().CommonPalette.m_Blocks, 0); break;
    case 2:
        if (std::find(world.m_SummonedBlocks.begin(), world.m_SummonedBlocks.end(), index) !=
            world.m_SummonedBlocks.end())
            break;
        if (cell->m_sGraphic != 0 && world.CheckBlockConditions(*cell)) {
            own() = CheckedAt(world.Data().CommonPalette.m_Blocks, 0);
            world.m_SummonedBlocks.push_back(index);
        } else if (place()) {
            world.m_SummonedBlocks.push_back(index);
        }
        break;
    default: break;
    }
    return 0;
}

void CreateShot(cStageWorld& world, std::list<cShot>* shots, SHOTPLACE& p, cChara* firer, cRunningCommand* command,
                const cEdShot& r)
{
    // Without a command the kind is -1 and nothing is created.
    const cCommandData* def = command ? command->m_lpCommandData : nullptr;
    int kind = def ? def->m_cKind : -1;
    switch (kind) {
    case FLOWCMD_SHOT: {
        if (!shots) return;
        cShot* added = AddShot(world, *shots, kind, firer, r, p);
        if (!added) return;
        cShot& shot = *added;
        int motion = r.m_cMotion;
        // Only the two aiming motions keep a target. The shot is listed once in that target's
        // aiming list; other motions drop the target.
        if ((motion == SHOTMOTION_AIM_TARGET || motion == SHOTMOTION_HOME_TARGET) && shot.m_lpTarget) {
            auto& aiming = shot.m_lpTarget->m_ShotsAimingAtMe;
            if (std::find(aiming.begin(), aiming.end(), &shot) == aiming.end()) aiming.push_back(&shot);
        } else {
            shot.m_lpTarget = nullptr;
        }
        break;
    }
    case FLOWCMD_SUMMON_BLOCK: {
        auto& list = r.m_cPalette == 0 ? world.Data().CommonPalette.m_Blocks : world.Data().StageData.m_Blocks;
        PlaceBlock(world, p.m_nX, p.m_nY, r, CheckedAt(list, static_cast<uint16_t>(r.m_sPaletteIndex)));
        break;
    }
    case FLOWCMD_SUMMON_CHARA: {
        const cCharaData* def =
            SummonDefinition(world.Data().CommonPalette.m_Charas, world.Data().StageData.m_Charas, r);
        if (!def) return;
        int facing = FirerFacing(firer);
        // Facing values 0 and 1 swap.
        if (r.m_bReverseFacing) facing = 1 - facing;
        // Layer mode 1 takes the firer's hit layer, mode 2 the record's layer, and any other mode
        // the definition's own.
        int layer = r.m_cSummonLayerMode == 1   ? firer->m_nHitLayer
                    : r.m_cSummonLayerMode == 2 ? r.m_cLayer
                                                : def->m_cPass;
        SpawnCharacter(world, world.m_CharaList, p.m_nX, p.m_nY, layer, facing, FirerFacing(firer), r, *def,
                       world.m_nNextCharaSerial);
        break;
    }
    case FLOWCMD_SUMMON_ITEM: {
        const cItemData* def = SummonDefinition(world.Data().CommonPalette.m_Items, world.Data().StageData.m_Items, r);
        if (!def) return;
        SpawnItem(world, world.m_ItemList, p.m_nX, p.m_nY, FirerFacing(firer), r, *def, world.m_nNextItemSerial);
        break;
    }
    default: break;
    }
}

cShot* AddShot(cStageWorld& world, std::list<cShot>& shots, int kind, cChara* firer, const cEdShot& record,
               const SHOTPLACE& place)
{
    // The shot is added before setup and removed if setup fails. Both the serial and the layer
    // listing happen only on success.
    cShot& shot = shots.emplace_back();
    if (!shot.Setup(world, world.m_nNextShotSerial, firer, kind, record, place)) {
        shots.pop_back();
        return nullptr;
    }
    // A hit layer outside the eight is the checked access's report and the
    // program's close; the shot is then listed in no layer.
    CheckedAt(world.m_ShotLayers, shot.m_nHitLayer).push_back(&shot);
    ++world.m_nNextShotSerial;
    return &shot;
}

int AimAngle(cStageWorld& world, double x, double y, cChara* firer, const cEdShot& r, SHOTPLACE& p)
{
    const cChara* target = firer->m_lpTarget;
    // With no target, a firer facing right (1) gets 180, which flies right under SetVelocityAt;
    // any other facing gets 0, which flies left.
    if (!target) return FirerFacing(firer) == 1 ? 180 : 0;
    const cScrollAxis& ax = world.m_ScrollX;
    const cScrollAxis& ay = world.m_ScrollY;
    // An axis counts as scrolling when it has an automatic speed and is not at its edge.
    auto scrolls = [](const cScrollAxis& a) { return a.m_dAutoSpeed != 0 && !a.m_bAtEdge; };
    auto straight = [&]() {
        double tx = std::trunc(ax.m_dPos) + target->m_nScreenLeft + (target->m_nDrawW >> 1);
        double ty = std::trunc(ay.m_dPos) + target->m_nScreenTop + (target->m_nDrawH >> 1);
        // Adding 180 turns the direction toward the target into the angle SetVelocityAt reverses.
        // A target straight to the right gives atan2 0, so 180. The added 0.5 rounds.
        return T(PlayAtan2(ty - y, tx - x) * DEGREES_PER_RADIAN + 180 + 0.5);
    };
    // A plain aim at the target's current centre is used unless an axis scrolls and the target
    // moves with the view. A record set to follow the screen also gets the plain aim.
    if ((!scrolls(ax) && !scrolls(ay)) || r.m_bFollowScreen || !target->m_bScrollSync) return straight();

    // The target drifts with the view: aim where the shot meets it.
    const double bd = world.Data().StageData.m_dSpeedScale > 0 ? world.Data().StageData.m_dSpeedScale : 1.0;
    // The probe is set up only to describe the shot to ComputeAimSpeed. It is never put in a list
    // and aims at nothing.
    cShot probe;
    probe.Setup(world, 0, firer, FLOWCMD_SHOT, r, p);
    probe.m_lpTarget = nullptr;
    double vx = 0, vy = 0;
    int dir = 0;
    // This volley's speed, scaled down by bd.
    double speed = (r.m_sSpeed + p.m_nIndex * r.m_sSpeedStep) * 0.1 / bd;
    ComputeAimSpeed(world, vx, vy, dir, &probe, x - std::trunc(ax.m_dPos), y - std::trunc(ay.m_dPos),
                    target->ScreenCentreX(), target->ScreenCentreY(), speed, probe.m_bScrollSync, 1, 0);
    // A velocity with no finite answer falls back to the plain aim.
    if (!std::isfinite(vx) || !std::isfinite(vy)) return straight();
    // p.m_dSpeed is overwritten with the solved speed, so the shot then flies at the speed that
    // meets the target.
    p.m_dSpeed = std::sqrt(vx * vx + vy * vy) * bd;
    return T(PlayAtan2(vy, vx) * DEGREES_PER_RADIAN + 180);
}
