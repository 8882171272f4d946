#pragma once
// Firing: the volleys of a shot command and the formations that place its
// shots, and the three summons that place blocks, characters and items with
// the same formations.
//
// Angles are in degrees: 0 points left, 90 up, 180 right, 270 down; a
// velocity at angle a and speed v is (-cos a x v, -sin a x v), y downward.
#include <cstdint>
#include <list>

#include "records/effect_vocabulary.h"
#include "stage/objects/shot.h"

class cBlockData;
class cChara;
class cCharaData;
class cEdShot;
class cItem;
class cItemData;
class cNpc;
class cRunningCommand;
class cStageWorld;

// Arrangement kinds of a shot record.
enum {
    SHOTARRANGE_STRAIGHT_A = 0,
    SHOTARRANGE_STRAIGHT_B,
    SHOTARRANGE_SPREAD,
    SHOTARRANGE_THUNDER,
    SHOTARRANGE_BURST,
    SHOTARRANGE_SURROUND,
    SHOTARRANGE_COUNT
};

// Direction codes of a shot record; the first six and the last are resolved
// by the firer's facing (and the input) into one of the eight others.
enum {
    SHOTDIR_FORWARD = 0,
    SHOTDIR_BACK,
    SHOTDIR_LEFT,
    SHOTDIR_RIGHT,
    SHOTDIR_FORWARD_Y,
    SHOTDIR_BACK_Y,
    SHOTDIR_UP,
    SHOTDIR_DOWN,
    SHOTDIR_UP_LEFT,
    SHOTDIR_DOWN_LEFT,
    SHOTDIR_UP_RIGHT,
    SHOTDIR_DOWN_RIGHT,
    SHOTDIR_INPUT,
    SHOTDIR_COUNT
};

// Reference characters of "落雷" and "包囲".
enum { SHOTREF_TARGET = 0, SHOTREF_HERO = 1, SHOTREF_SELF = 2 };

// An arrangement kind of a shot record: its label, what each of the record's
// three arrangement parameters means (an empty row where the kind has none)
// and the function that places one volley's objects. Row k is kind k.
struct SHOTARRANGEKIND {
    const char* szLabel;
    EFFECTPARAMDESC aParam[3];
    void (*lpArrange)(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
                      const cEdShot& record, SHOTPLACE& place);
};
extern const std::array<SHOTARRANGEKIND, SHOTARRANGE_COUNT> ShotArrangeTable;

// The base angle of a resolved direction code, or -1 for a code that has
// none (the codes the firer's facing resolves, and unknown ones).
int ShotBaseAngle(int direction);

// The direction code a record's direction gives for a firer facing this way
// (1 right) whose flow fired with this input direction (0..9).
int ResolveShotDirection(int direction, int facing, int inputDirection);

// All volleys of a shot command into shots.
void FireShot(cStageWorld& world, std::list<cShot>* shots, cChara* firer, cRunningCommand* command,
              const cEdShot& record);
// One formation of blocks, characters or items.
void SummonBlock(cStageWorld& world, cChara* firer, cRunningCommand* command, const cEdShot& record);
void SummonChara(cStageWorld& world, cChara* firer, cRunningCommand* command, const cEdShot& record);
void SummonItem(cStageWorld& world, cChara* firer, cRunningCommand* command, const cEdShot& record);

// A character summoned during play at (x, y), the corner of its drawing
// rectangle in stage pixels; serial is the world's character counter.
void SpawnCharacter(cStageWorld& world, std::list<cNpc>& list, double x, double y, int hitLayer, int facing,
                    int summonerFacing, const cEdShot& record, const cCharaData& def, int& serial);
// An item summoned during play, placed as a character is.
void SpawnItem(cStageWorld& world, std::list<cItem>& list, double x, double y, int summonerFacing,
               const cEdShot& record, const cItemData& def, int& serial);
// A block summoned during play into the cell at (x, y).
int PlaceBlock(cStageWorld& world, double x, double y, const cEdShot& record, const cBlockData& block);

// Makes one object at (m_nX, m_nY) by the kind of the command.
void CreateShot(cStageWorld& world, std::list<cShot>* shots, SHOTPLACE& place, cChara* firer, cRunningCommand* command,
                const cEdShot& record);

// Sets a shot (kind 11) or a sword (kind 12) up at the end of the scene's
// shot list with the scene's next shot serial, and lists it by its hit
// layer. Null, with nothing added, when the set-up refuses (a sword type
// with no part).
cShot* AddShot(cStageWorld& world, std::list<cShot>& shots, int kind, cChara* firer, const cEdShot& record,
               const SHOTPLACE& place);

// The angle from a point of the stage to the firer's target. Under an
// auto-scrolling view the aim is predicted, and the placement's speed is
// corrected to the speed of the predicted flight.
int AimAngle(cStageWorld& world, double x, double y, cChara* firer, const cEdShot& record, SHOTPLACE& place);
