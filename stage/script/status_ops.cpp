// The status commands: a variable, a status of a character or of the system
// changed by an operation (kind 22), and the state options of a character
// and the auto-scroll switches (kind 23).
#include "stage/script/status_ops.h"

#include <algorithm>
#include <cstdlib>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "records/command_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/conditions.h"
#include "stage/objects/play_links.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"
#include "stage/objects/status_access.h"
#include "stage/script/flow_commands.h"

namespace {

// Applies one operation to v with operand a. Division and modulo by zero leave v unchanged, and an
// unknown operation also returns v. The percent case rounds half away from zero: a=33, v=10 gives
// p=330 and (330+50)/100=3; a=30, v=-7 gives p=-210, q=2, result -2.
int64_t Operate(int64_t v, int64_t a, int op)
{
    switch (op) {
    case STATUSOP_SET: return a;
    case STATUSOP_ADD: return v + a;
    case STATUSOP_SUB: return v - a;
    case STATUSOP_MUL: return v * a;
    case STATUSOP_DIV: return a == 0 ? v : v / a;
    case STATUSOP_MOD: return a == 0 ? v : v % a;
    case STATUSOP_PERCENT: {
        int64_t p = a * v;
        int64_t q = (std::llabs(p) + 50) / 100;
        return p < 0 ? -q : q;
    }
    default: return v;
    }
}

// Works in 64 bits, clamps the result to [low, high] and only then narrows it back to T. A null
// value is left alone.
template <class T>
void ApplyAtWidth(T* value, T operand, int op, int low, int high)
{
    if (!value) return;
    *value = static_cast<T>(std::clamp<int64_t>(Operate(*value, operand, op), low, high));
}

// Uses the first non-null pointer, checked in the order int, short, byte. For the narrower fields
// the operand is cut to that width before the operation.
void ApplyToField(const StatusField& f, int operand, int op)
{
    if (f.pInt)
        ApplyStatusOpInt(f.pInt, operand, op, f.opLow, f.opHigh);
    else if (f.pShort)
        ApplyStatusOpShort(f.pShort, static_cast<int16_t>(operand), op, f.opLow, f.opHigh);
    else if (f.pByte)
        ApplyStatusOpByte(f.pByte, static_cast<int8_t>(operand), op, f.opLow, f.opHigh);
}

void RaiseStatusChanged(cStageWorld& world) { world.m_bStatusChanged = 1; }

// A system status: time, the auto-scroll speeds, score, lives.
void OperateSystem(cStageWorld& world, int status, int b, int op, int percent)
{
    StatusField f;
    if (!SystemStatusField(world, status, f)) return;
    if (status == SSTATUS_LIVES && world.Data().GameProgress.m_nLives == INFINITE_LIVES) return;
    if (percent) b = PercentOf(b, f.Read());
    ApplyToField(f, b, op);
    // After an X or Y scroll status changes, the view's auto-scroll is set again with its present
    // on/off state and the stage's speed for that axis.
    if (status == SSTATUS_SCROLL_X)
        world.m_ScrollX.SetAutoScroll(world.Data().StageData, world.m_ScrollX.m_bAutoScroll != 0,
                                      world.Data().StageData.m_nAutoScrollSpeedX);
    if (status == SSTATUS_SCROLL_Y)
        world.m_ScrollY.SetAutoScroll(world.Data().StageData, world.m_ScrollY.m_bAutoScroll != 0,
                                      world.Data().StageData.m_nAutoScrollSpeedY);
}

// A status of a character (the running one or its target).
void OperateChara(cStageWorld& world, cChara& who, const cChara* running, int status, int b, int op,
                  cFlowCommand<FLOWCMD_STATUS_OP> def)
{
    // With the spare-invincible option, an invincible character is skipped entirely.
    if (def.Param(STATUSPARAM_SPARE_INVINCIBLE) && who.m_Def.m_cInvincible != 0) return;
    StatusField f;
    if (!CharaStatusField(world.Data().StageData, who, status, def.Param(STATUSPARAM_VAR_INDEX), f)) return;
    // HP and SP are not written through the field. The operation runs on a copy and only the
    // difference goes through ChangeHp/ChangeSp. For example, present 80 with SUB 30 gives changed
    // 50 and a change of -30. Gauge-percent mode 1 takes b as a percentage of the maximum, mode 2
    // of the present value.
    if (status == CSTATUS_HP || status == CSTATUS_SP) {
        int present = f.Read();
        int maximum = status == CSTATUS_HP ? who.m_Def.m_nMaxHp : who.m_Def.m_nMaxSp;
        if (def.Param(STATUSPARAM_GAUGE_PERCENT) == 1)
            b = PercentOf(b, maximum);
        else if (def.Param(STATUSPARAM_GAUGE_PERCENT) == 2)
            b = PercentOf(b, present);
        int32_t changed = present;
        ApplyStatusOpInt(&changed, b, op, f.opLow, f.opHigh);
        if (status == CSTATUS_HP)
            who.ChangeHp(changed - present, 1, def.Param(STATUSPARAM_GAUGE_ANIMATE));
        else
            who.ChangeSp(changed - present, def.Param(STATUSPARAM_GAUGE_ANIMATE));
    } else {
        if (def.Param(STATUSPARAM_PERCENT)) b = PercentOf(b, f.Read());
        ApplyToField(f, b, op);
    }
    // Lowering a maximum pulls the current HP or SP down to it. A sight change gives 16 dots per
    // range unit and rebuilds the work surfaces. A stop change recomputes the friction.
    switch (status) {
    case CSTATUS_MAXHP: who.m_nHp = std::min(who.m_nHp, who.m_Def.m_nMaxHp); break;
    case CSTATUS_MAXSP: who.m_nSp = std::min(who.m_nSp, who.m_Def.m_nMaxSp); break;
    case CSTATUS_SIGHT:
        // The sight mask is cut to the sight's size: it is made anew.
        who.m_nSightDots = who.m_Def.m_cSightRange * 16;
        world.CreateWorkSurfaces();
        break;
    case CSTATUS_STOP: who.m_dFriction = StopToFriction(world.Data().StageData, who.m_Def.m_sStop); break;
    default: break;
    }
    // Another character brought down is settled by the play step.
    if ((status == CSTATUS_HP || status == CSTATUS_MAXHP) && &who != running && who.m_nHp <= 0)
        RaiseStatusChanged(world);
}

}  // namespace

// The fixed-width entry points all share ApplyAtWidth.
void ApplyStatusOpInt(int32_t* value, int32_t operand, int op, int low, int high)
{
    ApplyAtWidth(value, operand, op, low, high);
}
void ApplyStatusOpByte(int8_t* value, int8_t operand, int op, int low, int high)
{
    ApplyAtWidth(value, operand, op, low, high);
}
void ApplyStatusOpShort(int16_t* value, int16_t operand, int op, int low, int high)
{
    ApplyAtWidth(value, operand, op, low, high);
}

// Always returns 0. If the value source yields nothing, no change is made.
int CmdStatusOp(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_STATUS_OP> def)
{
    ValueSource source;
    source.kind = def.Param(STATUSPARAM_SOURCE_KIND);
    source.constant = def.Param(STATUSPARAM_CONSTANT);
    // The command's random bounds are taken whichever is larger.
    source.low = std::min(def.Param(STATUSPARAM_RANDOM_A), def.Param(STATUSPARAM_RANDOM_B));
    source.high = std::max(def.Param(STATUSPARAM_RANDOM_A), def.Param(STATUSPARAM_RANDOM_B));
    source.scope = def.Param(STATUSPARAM_SOURCE_SCOPE);
    source.index = def.Param(STATUSPARAM_SOURCE_INDEX);
    source.subject = def.Param(STATUSPARAM_SOURCE_SUBJECT);
    source.status = def.Param(STATUSPARAM_SOURCE_STATUS_INDEX);
    int b;
    if (!TakeValue(world, source, chara, b)) return 0;
    int op = def.Param(STATUSPARAM_OPERATION);
    int percent = def.Param(STATUSPARAM_PERCENT);

    // Target kind 1 is a variable: scope 0 is common and scope 1 is the stage's. Any other scope,
    // or a missing slot, changes nothing. The result is clamped to ±999999.
    if (def.Param(STATUSPARAM_TARGET_KIND) == 1) {
        int scope = def.Param(STATUSPARAM_VAR_SCOPE), index = def.Param(STATUSPARAM_VAR_INDEX);
        int32_t* slot = scope == 0 ? CommonVarSlot(world, index) : scope == 1 ? StageVarSlot(world, index) : nullptr;
        if (!slot) return 0;
        if (percent) b = PercentOf(b, *slot);
        ApplyStatusOpInt(slot, b, op, -999999, 999999);
        return 0;
    }
    // Target kinds other than 0 and 1 do nothing.
    if (def.Param(STATUSPARAM_TARGET_KIND) != 0) return 0;
    int subject = def.Param(STATUSPARAM_SUBJECT), status = def.Param(STATUSPARAM_STATUS_INDEX);
    if (subject == SUBJECT_SYSTEM) {
        OperateSystem(world, status, b, op, percent);
        return 0;
    }
    // Null, so nothing is changed, for an unknown subject, or for the target subject when there is
    // no running character or it has no target.
    cChara* who = subject == SUBJECT_SELF ? chara : subject == SUBJECT_TARGET && chara ? chara->m_lpTarget : nullptr;
    if (who) OperateChara(world, *who, chara, status, b, op, def);
    return 0;
}

// State codes differ by subject: for the system, 0 and 1 switch X and Y auto-scroll and others are
// ignored; for a character they select the option below. Always returns 0.
int CmdStatusOp2(cStageWorld& world, cChara* chara, cFlowCommand<FLOWCMD_STATUS_OP2> def)
{
    int subject = def.Param(STATUS2PARAM_SUBJECT), state = def.Param(STATUS2PARAM_STATE),
        v = def.Param(STATUS2PARAM_VALUE);
    if (subject == SUBJECT_SYSTEM) {
        if (state == 0) {
            // The switch is stored in the stage data first, then the view is set from it.
            world.Data().StageData.m_bAutoScrollX = v;
            world.m_ScrollX.SetAutoScroll(world.Data().StageData, v != 0, world.Data().StageData.m_nAutoScrollSpeedX);
        } else if (state == 1) {
            world.Data().StageData.m_bAutoScrollY = v;
            world.m_ScrollY.SetAutoScroll(world.Data().StageData, v != 0, world.Data().StageData.m_nAutoScrollSpeedY);
        }
        return 0;
    }
    cChara* who = subject == SUBJECT_SELF ? chara : subject == SUBJECT_TARGET && chara ? chara->m_lpTarget : nullptr;
    if (!who) return 0;
    cCharaData& d = who->m_Def;
    // The byte-sized flags take v narrowed to 8 bits.
    int8_t byte = static_cast<int8_t>(v);
    switch (state) {
    case 0:
        // A computer-side character leaves quietly; the player's side is brought down.
        if (who->m_nSide != Side::Player)
            who->m_bVanish = 1;
        else
            who->m_nHp = 0;
        if (who != chara) RaiseStatusChanged(world);
        break;
    case 1: d.m_bTransparent = byte; break;
    case 2: d.m_bFixedFacing = byte; break;
    case 3:
        // Flying is set on the first player only, and only when the chosen character is on the
        // player's side.
        if (who->m_nSide == Side::Player && !world.m_Player.empty())
            world.m_Player[P1].SetFlying(world.Data().StageData, v, 1);
        break;
    case 4: d.m_cInvincible = byte; break;
    case 5: {
        // A size factor outside 1..10 would leave the character without a
        // size (0) or larger than any stage expects.
        int size = std::clamp(v, 1, 10);
        // A stored size below 1 is treated as 1. Rescale runs before the new size is stored, so it
        // gets both sizes from its arguments. For example, v=15 is clamped to 10 and rescales from
        // the old size to 10.
        int old = d.m_cSize < 1 ? 1 : d.m_cSize;
        who->Rescale(world, size, old);
        d.m_cSize = static_cast<int8_t>(size);
        if (who->m_nSide == Side::Player && !world.m_Player.empty())
            world.m_Player[P1].BuildBoxDisplay(world.Data().StageData);
        break;
    }
    // Sets both the definition's flag and the live character's sync, the latter with v unnarrowed.
    case 6:
        d.m_bAutoScrollSync = byte;
        who->m_bScrollSync = v;
        break;
    default: break;
    }
    return 0;
}
