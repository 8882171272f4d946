#pragma once
// What the game and display commands need of the characters, the flows,
// the items and the play screen, each reached through one function here.
#include <vector>

#include "records/command_data.h"
#include "stage/objects/play_outcome.h"

class cChara;
struct cGameData;
class cStageWorld;
class cPlayer;
class cScreenTint;

// The character's basic animation set (force: even when it is the current one).
void SetCharaBasicAnimSet(const cGameData& data, cChara* chara, int set, int force);
// A direction choice (0..12) resolved by the character's facing into a
// direction code (2 left, 3 right, 6 up, 7 down, 8..11 the diagonals).
int ResolveCharaDirection(const cStageWorld& world, cChara* chara, int choice);
// Placement by cell on one axis; then the character's own clamp.
void SetCharaBlockX(cStageWorld& world, cChara* chara, int column);
void SetCharaBlockY(cStageWorld& world, cChara* chara, int row);
// The character's own clamp on x (axis 0) or y (1); its edge code.
int ClampChara(cStageWorld& world, cChara* chara, int axis);
// The character keeps its drawn screen position for the rest of the frame.
void HoldCharaScreenPosition(cChara* chara);
// Serial of the flow now running (0 when none).
int CurrentFlowSerial(const cStageWorld& world);
// An item's command list run on the player: the stage cleared, or the
// player killed when its hit points fell below 1.
PlayOutcome RunPlayerItemCommands(cStageWorld& world, cPlayer* player, const std::vector<cCommandData>& commands);
// The character's rectangle is in a solid block or overlaps a block character.
bool IsCharaBlocked(cStageWorld& world, cChara* chara);
// Starts the colour change that the screen-colour command describes, in the
// tint mode of the host's painter.
void SetScreenTint(cStageWorld& world, cFlowCommand<FLOWCMD_SCREEN_COLOR> command);
