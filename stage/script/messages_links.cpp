// What the game and display commands need of the characters, the flows and
// the items, reached through their own code.
#include "stage/script/messages_links.h"

#include "stage/objects/play_links.h"
#include "stage/objects/play_screen_painter.h"
#include "stage/objects/player.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/screen_tint.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"
#include "stage/physics/block_collision.h"

void SetCharaBasicAnimSet(const cGameData& data, cChara* chara, int set, int force)
{
    chara->SetBasicAnimSet(data, set, force);
}

int ResolveCharaDirection(const cStageWorld& world, cChara* chara, int choice)
{
    return chara->ResolveDirection(world, choice);
}

void SetCharaBlockX(cStageWorld& world, cChara* chara, int column)
{
    chara->SetBlockX(world, column);
    // The clamp runs after the cell placement so that it acts on the new x; its edge code is
    // dropped here.
    chara->ClampX(world);
}

void SetCharaBlockY(cStageWorld& world, cChara* chara, int row)
{
    chara->SetBlockY(world, row);
    // Same order as for x: the row placement first, then the clamp on the new y.
    chara->ClampY(world);
}

int ClampChara(cStageWorld& world, cChara* chara, int axis)
{
    // Any nonzero axis, not only 1, clamps y.
    return axis ? chara->ClampY(world) : chara->ClampX(world);
}

// Both axes are held at once; each movement command except the turn clears both again before it
// moves.
void HoldCharaScreenPosition(cChara* chara) { chara->m_bHoldScreenX = chara->m_bHoldScreenY = 1; }

// With no running flow this gives 0, which a caller cannot tell apart from a flow whose serial is
// 0.
int CurrentFlowSerial(const cStageWorld& world) { return world.m_lpCurFlow ? world.m_lpCurFlow->m_nSerial : 0; }

PlayOutcome RunPlayerItemCommands(cStageWorld& world, cPlayer* player, const std::vector<cCommandData>& commands)
{
    return player->RunItemCommands(world, commands);
}

// The character is dereferenced for IsBlocked, so chara must not be null.
bool IsCharaBlocked(cStageWorld& world, cChara* chara) { return IsBlocked(world, *chara); }

void SetScreenTint(cStageWorld& world, cFlowCommand<FLOWCMD_SCREEN_COLOR> command)
{
    // In the order cScreenTint::Set takes them.
    const int values[8] = {command.Param(COLORPARAM_RED),   command.Param(COLORPARAM_GREEN),
                           command.Param(COLORPARAM_BLUE),  command.Param(COLORPARAM_STRENGTH),
                           command.Param(COLORPARAM_BACK),  command.Param(COLORPARAM_TENTHS),
                           command.Param(COLORPARAM_FLASH), command.Param(COLORPARAM_REPEAT)};
    // The host may have no painter; the tint then falls back to blending.
    cPlayScreenPainter* painter = world.Host().Painter();
    world.m_ScreenTint.Set(values, painter ? painter->TintMode() : TINT_BLEND);
}
