/*
 * Evaluates the conditions of flows, blocks, characters and items, and gives access to the
 * variables and statuses they read. EvaluateConditions combines a list as all (mode 0) or any
 * (mode 1) of EvaluateCondition. EvaluateCondition dispatches by kind to variable compares, the
 * status compare, and a character's state, facing and distance checks. A status is reached through
 * a StatusField, which points at the field and carries its ranges; TakeValue builds the right-hand
 * value. ListHolds adds each owner's latch, and the in-view block passes walk the cells under the
 * scroll position.
 */
#include "stage/objects/conditions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/log.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "records/flow_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/item.h"
#include "stage/objects/play_links.h"
#include "stage/objects/random.h"
#include "stage/objects/running_flow.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"
#include "stage/objects/status_access.h"

namespace {

// The cells the play screen shows: 21 columns of 32 pixels cover 640 with
// the view between cells, 16 rows cover 480.
constexpr int VIEW_COLUMNS = 21, VIEW_ROWS = 16;

// The product is taken in 64 bits and rounded half away from zero: 25% of 7 is 175, giving (175 +
// 50) / 100 = 2, and -175 gives -2.
int64_t PercentWide(int64_t a, int64_t b)
{
    int64_t p = a * b;
    int64_t q = (std::llabs(p) + 50) / 100;
    return p < 0 ? -q : q;
}

// Clamping happens in 64 bits before narrowing, so a product out of range saturates at the bound.
int ClampInt(int64_t v, int low, int high) { return static_cast<int>(std::clamp<int64_t>(v, low, high)); }

// Stores whose bad indexes are reported: each store and index once a run.
enum { STORE_COMMON, STORE_STAGE, STORE_CHARA, STORE_GROUP };
const char* const StoreNames[] = {"common variable", "stage variable", "character variable", "activation group"};

void ReportBadVariable(int store, int index)
{
    ReportLogOnce("%s %d does not exist: read as 0, not written", StoreNames[store], index);
}

// A null store (the stage's while no stage runs) holds no index.
template <class T>
T* SlotOf(std::vector<T>* store, int index, int storeKind)
{
    // The index is cast to size_t only after the negative check, so -1 cannot become a huge index.
    // A null store, a negative index or one past the end is reported and gives null.
    if (store && index >= 0 && static_cast<size_t>(index) < store->size()) return &(*store)[index];
    ReportBadVariable(storeKind, index);
    return nullptr;
}

// A missing slot reads as 0.
int ReadSlot(const int32_t* slot) { return slot ? *slot : 0; }

// An owner's list: empty holds, latched holds, else evaluated; a list that
// holds is latched.
int ListHolds(cStageWorld& world, const std::vector<cConditionData>& list, int mode, int latchOption, uint8_t& latched,
              cChara* chara)
{
    if (list.empty()) return 1;
    if (latchOption && latched) return 1;
    if (!world.EvaluateConditions(list, mode, chara)) return 0;
    // The latch is set whenever the list holds, even with the latch option off; it only counts
    // while the option is on.
    latched = 1;
    return 1;
}

// An option byte of a character's definition compared by kind 5: the
// transparent and scroll-synced options as unsigned bytes, the others signed.
int CompareState(cChara& c, int state, int16_t value, int op)
{
    const cCharaData& d = c.m_Def;
    // The condition's 16-bit value is narrowed to the byte's own signedness: value 200 against a
    // stored -56 compares as 200 with 200.
    auto asUnsigned = [&](int8_t v) { return CompareByOp(static_cast<uint8_t>(v), static_cast<uint8_t>(value), op); };
    auto asSigned = [&](int8_t v) { return CompareByOp(v, static_cast<int8_t>(value), op); };
    switch (state) {
    case 1: return asUnsigned(d.m_bTransparent);
    case 2: return asSigned(d.m_bFixedFacing);
    case 3: return asSigned(d.m_cFlying);
    case 4: return asSigned(d.m_cInvincible);
    case 5: return asSigned(d.m_cSize);
    case 6: return asUnsigned(d.m_bAutoScrollSync);
    // Any other state number fails the condition.
    default: return 0;
    }
}

// What a status is compared with: value itself, or with the percentage
// option round(reference x value / 100) kept inside [low, high].
int ComparedValue(int reference, int value, const cConditionData& cond, int low, int high)
{
    return cond.m_bPercent ? ClampInt(PercentWide(reference, value), low, high) : value;
}

}  // namespace

// The int version saturates at the int range, while the narrow versions cast the rounded result
// back to their own width.
int PercentOf(int a, int b) { return ClampInt(PercentWide(a, b), INT32_MIN, INT32_MAX); }
int8_t PercentOf(int8_t a, int8_t b) { return static_cast<int8_t>(PercentWide(a, b)); }
int16_t PercentOf(int16_t a, int16_t b) { return static_cast<int16_t>(PercentWide(a, b)); }

int CompareWithPercent(int v, int reference, const cConditionData& cond, int low, int high)
{
    return CompareByOp(v, ComparedValue(reference, cond.m_nValue, cond, low, high), cond.m_cOperator);
}

int CompareWithPercent(int16_t v, int reference, const cConditionData& cond, int low, int high)
{
    // The compared value is narrowed to 16 bits to match the short field.
    return CompareByOp(v, static_cast<int16_t>(ComparedValue(reference, cond.m_nValue, cond, low, high)),
                       cond.m_cOperator);
}

int32_t* CommonVarSlot(cStageWorld& world, int index)
{
    return SlotOf(&world.Data().GameProgress.m_CommonVars, index, STORE_COMMON);
}

int32_t* StageVarSlot(cStageWorld& world, int index) { return SlotOf(&world.m_StageVars, index, STORE_STAGE); }

int32_t* CharaVarSlot(cChara& chara, int index) { return SlotOf(&chara.m_Vars, index, STORE_CHARA); }

char* ActiveGroupSlot(cStageWorld& world, int index) { return SlotOf(&world.m_ActiveGroups, index, STORE_GROUP); }

int ReadCommonVar(cStageWorld& world, int index) { return ReadSlot(CommonVarSlot(world, index)); }
int ReadStageVar(cStageWorld& world, int index) { return ReadSlot(StageVarSlot(world, index)); }
int ReadCharaVar(cChara& chara, int index) { return ReadSlot(CharaVarSlot(chara, index)); }

bool CharaStatusField(const cStageData& stage, cChara& chara, int status, int varIndex, StatusField& out)
{
    cCharaData& d = chara.m_Def;
    // out is reset first, so each case leaves at most one of pInt, pByte and pShort set, and none
    // on the false paths.
    out = StatusField{};
    // The condition range bounds a percentage compare value. The operation range is kept
    // separately: power and score allow negative operation values but only 0 and up in conditions.
    auto range = [&out](int condLow, int condHigh, int opLow, int opHigh) {
        out.condLow = condLow;
        out.condHigh = condHigh;
        out.opLow = opLow;
        out.opHigh = opHigh;
    };
    switch (status) {
    case CSTATUS_VAR:
        out.pInt = CharaVarSlot(chara, varIndex);
        range(-999999, 999999, -999999, 999999);
        return out.pInt != nullptr;
    case CSTATUS_HP:
        out.pInt = &chara.m_nHp;
        range(0, 999999, 0, 999999);
        return true;
    case CSTATUS_SP:
        out.pInt = &chara.m_nSp;
        range(0, 999999, 0, 999999);
        return true;
    case CSTATUS_MAXHP:
        out.pInt = &d.m_nMaxHp;
        range(0, 999999, 0, 999999);
        return true;
    case CSTATUS_MAXSP:
        out.pInt = &d.m_nMaxSp;
        range(0, 999999, 0, 999999);
        return true;
    case CSTATUS_ID:
        out.pByte = &d.m_cCharaId;
        range(0, 99, 0, 99);
        return true;
    case CSTATUS_Z:
        out.pByte = &d.m_cZOrder;
        range(0, 7, 0, 7);
        return true;
    case CSTATUS_MARK:
        out.pShort = &d.m_sMark;
        range(0, 119, 0, 119);
        return true;
    case CSTATUS_SIGHT:
        // Only players have a sight field; for other characters there is no field, so conditions
        // on it fail.
        if (chara.m_nSide != Side::Player) return false;
        out.pByte = &d.m_cSightRange;
        range(0, 40, 0, 40);
        return true;
    case CSTATUS_POWER:
        out.pInt = &d.m_nPower;
        range(0, 999999, -999999, 999999);
        return true;
    case CSTATUS_IMPACT:
        out.pByte = &d.m_cImpact;
        range(-20, 20, -20, 20);
        return true;
    case CSTATUS_DEFENCE:
        out.pInt = &d.m_nDefence;
        range(0, 999999, 0, 999999);
        return true;
    case CSTATUS_IMPACT_RESIST:
        out.pByte = &d.m_cImpactResist;
        range(0, 20, 0, 20);
        return true;
    case CSTATUS_STOP:
        out.pShort = &d.m_sStop;
        range(0, 200, 0, 200);
        // Each lookup of the stopping ease also sets the character's friction from the current
        // stop value.
        chara.m_dFriction = StopToFriction(stage, d.m_sStop);
        return true;
    case CSTATUS_SCORE:
        out.pInt = &d.m_nScore;
        range(0, 999999, -999999, 999999);
        return true;
    default: return false;
    }
}

bool SystemStatusField(cStageWorld& world, int status, StatusField& out)
{
    // System statuses use the same range for conditions and for operations.
    out = StatusField{};
    auto range = [&out](int low, int high) {
        out.condLow = out.opLow = low;
        out.condHigh = out.opHigh = high;
    };
    switch (status) {
    case SSTATUS_TIME:
        out.pInt = &world.m_nTime;
        range(0, 999);
        return true;
    case SSTATUS_SCROLL_X:
        out.pInt = &world.Data().StageData.m_nAutoScrollSpeedX;
        range(-480, 480);
        return true;
    case SSTATUS_SCROLL_Y:
        out.pInt = &world.Data().StageData.m_nAutoScrollSpeedY;
        range(-480, 480);
        return true;
    case SSTATUS_SCORE:
        out.pInt = &world.Data().GameProgress.m_nScore;
        range(0, 999999);
        return true;
    case SSTATUS_LIVES:
        out.pInt = &world.Data().GameProgress.m_nLives;
        range(0, 99);
        return true;
    default: return false;
    }
}

bool TakeValue(cStageWorld& world, const ValueSource& source, cChara* chara, int& out)
{
    switch (source.kind) {
    case SOURCE_CONSTANT: out = source.constant; return true;
    case SOURCE_RANDOM: {
        // From the low bound up: a reversed range still counts up from it
        // (low 10, high 5: 10 to 13, the remainder taking the draw's sign).
        // The span is taken wide, so that no pair of bounds overflows it; a
        // high bound just below the low one leaves no span, and the low
        // bound is the value.
        const int64_t span = static_cast<int64_t>(source.high) - source.low + 1;
        const int64_t draw = world.m_Random.Draw();
        // For a normal range, low 1 and high 6 give a span of 6, and a draw of 14 gives 1 + 14 % 6
        // = 3.
        out = static_cast<int>(source.low + (span == 0 ? 0 : draw % span));
        return true;
    }
    case SOURCE_STATUS: {
        StatusField f;
        if (source.subject == SUBJECT_SYSTEM) {
            if (!SystemStatusField(world, source.status, f)) return false;
            out = f.Read();
            // Infinite lives read as 0, and so does the time when the stage has no time limit.
            if (source.status == SSTATUS_LIVES && out == INFINITE_LIVES) out = 0;
            if (source.status == SSTATUS_TIME && !world.Data().StageData.m_bTimeLimit) out = 0;
            return true;
        }
        // The target of a null character, or any other subject, gives no character, so the value
        // cannot be taken.
        cChara* who = source.subject == SUBJECT_SELF              ? chara
                      : source.subject == SUBJECT_TARGET && chara ? chara->m_lpTarget
                                                                  : nullptr;
        if (!who || !CharaStatusField(world.Data().StageData, *who, source.status, source.index, f)) return false;
        out = f.Read();
        return true;
    }
    case SOURCE_VARIABLE:
        // Scope 0 reads a common variable and any other scope a stage variable.
        out = source.scope == 0 ? ReadCommonVar(world, source.index) : ReadStageVar(world, source.index);
        return true;
    default: return false;
    }
}

int CheckStatusCondition(cStageWorld& world, const cConditionData& cond, cChara* chara)
{
    ValueSource source;
    source.kind = cond.m_cRightSource;
    source.constant = cond.m_nValue;
    source.low = cond.m_nRandomLow;
    source.high = cond.m_nRandomHigh;
    source.subject = cond.m_cRightSubject;
    source.status = cond.m_cRightStatus;
    source.scope = cond.m_cRightScope;
    source.index = cond.m_sRightIndex;
    int b;
    // The right-hand value is taken first, and a source that fails makes the whole condition fail.
    if (!TakeValue(world, source, chara, b)) return 0;

    if (cond.m_cLeftClass == 1) {
        // A left-hand variable uses scope 0 for common and 1 for stage; any other scope fails.
        if (cond.m_cLeftScope > 1) return 0;
        int v = cond.m_cLeftScope == 0 ? ReadCommonVar(world, cond.m_sIndex) : ReadStageVar(world, cond.m_sIndex);
        // With the percentage option set, the variable is compared with 0 rather than with the
        // taken value.
        return CompareByOp(v, cond.m_bPercent ? 0 : b, cond.m_cOperator);
    }
    if (cond.m_cLeftClass != 0) return 0;

    StatusField f;
    int maximum = 0;
    if (cond.m_cSubject == SUBJECT_SYSTEM) {
        if (!SystemStatusField(world, cond.m_cStatus, f)) return 0;
        // Any lives condition fails while lives are infinite.
        if (cond.m_cStatus == SSTATUS_LIVES && world.Data().GameProgress.m_nLives == INFINITE_LIVES) return 0;
    } else {
        cChara* who = cond.m_cSubject == SUBJECT_SELF              ? chara
                      : cond.m_cSubject == SUBJECT_TARGET && chara ? chara->m_lpTarget
                                                                   : nullptr;
        if (!who || !CharaStatusField(world.Data().StageData, *who, cond.m_cStatus, cond.m_sIndex, f)) return 0;
        // The maximum is the percentage reference. HP at 50% with a maximum of 300 compares with
        // 150, while other statuses use 0, which is then clamped into their range.
        if (cond.m_cStatus == CSTATUS_HP) maximum = who->m_Def.m_nMaxHp;
        if (cond.m_cStatus == CSTATUS_SP) maximum = who->m_Def.m_nMaxSp;
    }
    // The stopping ease and the score of a character compare with the
    // condition's own value field, whatever source the value was taken from.
    if (cond.m_cSubject != SUBJECT_SYSTEM && (cond.m_cStatus == CSTATUS_STOP || cond.m_cStatus == CSTATUS_SCORE)) {
        if (f.pShort) return CompareWithPercent(*f.pShort, maximum, cond, f.condLow, f.condHigh);
        if (f.pInt) return CompareWithPercent(*f.pInt, maximum, cond, f.condLow, f.condHigh);
    }
    // The compare value is cast to the field's own width before comparing.
    int c = ComparedValue(maximum, b, cond, f.condLow, f.condHigh);
    if (f.pByte) return CompareByOp(*f.pByte, static_cast<int8_t>(c), cond.m_cOperator);
    if (f.pShort) return CompareByOp(*f.pShort, static_cast<int16_t>(c), cond.m_cOperator);
    return CompareByOp(*f.pInt, c, cond.m_cOperator);
}

int cChara::CheckStatusCondition2(const cStageWorld& world, const cConditionData& cond)
{
    if (cond.m_cSubject == SUBJECT_SYSTEM) {
        // For the system subject, status 0 compares the horizontal auto-scroll switch and status 1
        // the vertical one with the index field; other statuses fail.
        if (cond.m_cStatus == 0)
            return CompareByOp(world.Data().StageData.m_bAutoScrollX, static_cast<int>(cond.m_sIndex),
                               cond.m_cOperator);
        if (cond.m_cStatus == 1)
            return CompareByOp(world.Data().StageData.m_bAutoScrollY, static_cast<int>(cond.m_sIndex),
                               cond.m_cOperator);
        return 0;
    }
    // A missing target, or any other subject, fails the condition.
    cChara* who = cond.m_cSubject == SUBJECT_SELF ? this : cond.m_cSubject == SUBJECT_TARGET ? m_lpTarget : nullptr;
    if (!who) return 0;
    return CompareState(*who, cond.m_cStatus, cond.m_sIndex, cond.m_cOperator);
}

int cChara::CheckStatusCondition3(const cStageWorld& world, const cConditionData& cond)
{
    cChara* who = cond.m_cSubject == SUBJECT_SELF ? this : cond.m_cSubject == SUBJECT_TARGET ? m_lpTarget : nullptr;
    if (!who) return 0;
    int result;
    switch (cond.m_cStatus) {
    case 0: result = who->m_nFacing == Facing::Left; break;
    case 1: result = who->m_nFacing == Facing::Right; break;
    // On the ground means not flying, and either riding or neither in the air nor jumping.
    case 2: result = who->m_Def.m_cFlying == 0 && (who->m_Ride.IsOn() || (!who->m_bInAir && !who->m_bJumping)); break;
    // Players are tested against the world's view, while other characters use their stored
    // on-screen flag.
    case 3: result = who->m_nSide == Side::Player ? who->IsOnScreen(world) : who->m_bOnScreen != 0; break;
    default: return 0;
    }
    // Operator 1 negates the result; any other operator keeps it.
    return cond.m_cOperator == 1 ? !result : result;
}

int cChara::CheckDistanceCondition(cStageWorld& world, const cConditionData& cond)
{
    // Subject 0 measures from player 1 and subject 1 from the target; other subjects fail.
    cChara* r = cond.m_cSubject == 0 ? world.PlayerOne() : cond.m_cSubject == 1 ? m_lpTarget : nullptr;
    if (!r) return 0;
    // The value counts in 16s plus the right index, so value 3 and index 5 give 53.
    int d = cond.m_nValue * 16 + cond.m_sRightIndex;
    // The own screen rectangle is refreshed before the reach tests read it.
    UpdateScreenPos(world);
    // Front is the left while facing left; the front of 前Y is the upper side then.
    int front = m_nFacing == Facing::Left ? 0 : 1;
    auto horizontal = [&](int back, int fore, int whole) {
        return IsInReach(m_nScreenLeft, m_nDrawW, r->m_nScreenLeft, r->m_nScreenRight, r->m_nDrawOffX, back, fore,
                         whole);
    };
    auto vertical = [&](int back, int fore, int whole) {
        return IsInReach(m_nScreenTop, m_nDrawH, r->m_nScreenTop, r->m_nScreenBottom, r->m_nDrawOffY, back, fore,
                         whole);
    };
    bool within;
    switch (cond.m_cAxis) {
    // Axes 0 and 3 reach both ways. Axes 1 and 2, and 4 and 5, reach to one side only, and which
    // side swaps with the facing.
    case 0: within = horizontal(d, d, 1); break;
    case 1: within = front == 0 ? horizontal(d, 0, 0) : horizontal(0, d, 0); break;
    case 2: within = front == 0 ? horizontal(0, d, 0) : horizontal(d, 0, 0); break;
    case 3: within = vertical(d, d, 1); break;
    case 4: within = front == 0 ? vertical(d, 0, 0) : vertical(0, d, 0); break;
    case 5: within = front == 0 ? vertical(0, d, 0) : vertical(d, 0, 0); break;
    case 6: {
        // Axis 6 uses the straight-line distance between hit-box centres in stage coordinates: dx
        // 30 and dy 40 give 50.
        double dx = (m_dLeft + m_nHitW / 2.0) - (r->m_dLeft + r->m_nHitW / 2.0);
        double dy = (m_dTop + m_nHitH / 2.0) - (r->m_dTop + r->m_nHitH / 2.0);
        within = std::sqrt(dx * dx + dy * dy) <= d;
        break;
    }
    default: return 0;
    }
    // Operator 0 means within and 1 means outside; other operators fail.
    if (cond.m_cOperator == 0) return within;
    if (cond.m_cOperator == 1) return !within;
    return 0;
}

int cStageWorld::EvaluateCondition(const cConditionData& cond, cChara* chara)
{
    switch (cond.m_cKind) {
    // Character-variable, state, facing and distance kinds fail without a character, while the
    // status kind handles a null character itself. Unknown kinds fail.
    case CONDITION_COMMON_VAR: return CompareByOp(ReadCommonVar(*this, cond.m_sIndex), cond.m_nValue, cond.m_cOperator);
    case CONDITION_STAGE_VAR: return CompareByOp(ReadStageVar(*this, cond.m_sIndex), cond.m_nValue, cond.m_cOperator);
    case CONDITION_CHARA_VAR:
        return chara && CompareByOp(ReadCharaVar(*chara, cond.m_sIndex), cond.m_nValue, cond.m_cOperator);
    case CONDITION_STATUS: return CheckStatusCondition(*this, cond, chara);
    case CONDITION_STATUS2: return chara && chara->CheckStatusCondition2(*this, cond);
    case CONDITION_STATUS3: return chara && chara->CheckStatusCondition3(*this, cond);
    case CONDITION_DISTANCE: return chara && chara->CheckDistanceCondition(*this, cond);
    default: return 0;
    }
}

int cStageWorld::EvaluateConditions(const std::vector<cConditionData>& list, int mode, cChara* chara)
{
    // Mode 0 stops at the first failure and mode 1 at the first hit. An empty list holds in mode 0
    // and fails in mode 1, and any other mode fails.
    if (mode == 0) {
        for (const cConditionData& c : list)
            if (!EvaluateCondition(c, chara)) return 0;
        return 1;
    }
    if (mode == 1) {
        for (const cConditionData& c : list)
            if (EvaluateCondition(c, chara)) return 1;
        return 0;
    }
    return 0;
}

int cStageWorld::CheckBlockConditions(cBlockData& block)
{
    // Block conditions are tested for player 1, and the latch is kept in the block.
    return ListHolds(*this, block.m_Conditions, block.m_cCondMode, block.m_bCondLatch, block.m_bCondHeld, PlayerOne());
}

void cStageWorld::ForEachBlockInView(int layer, const std::function<void(cBlockData& block, int x, int y)>& each)
{
    // The view position is truncated to whole pixels and split into a 32-pixel cell and an offset:
    // 100 gives cell 3 and offset 4.
    const int vx = static_cast<int>(m_ScrollX.m_dPos), vy = static_cast<int>(m_ScrollY.m_dPos);
    const int col0 = vx >> 5, row0 = vy >> 5, ox = vx & 31, oy = vy & 31;
    for (int r = 0; r < VIEW_ROWS; ++r) {
        const int row = row0 + r;
        // Rows and columns outside the map's cell limits are skipped.
        if (row < 0 || row >= m_ScrollY.m_nLimitCells) continue;
        for (int c = 0; c < VIEW_COLUMNS; ++c) {
            const int column = col0 + c;
            if (column < 0 || column >= m_ScrollX.m_nLimitCells) continue;
            cBlockData* block = BlockMapCell(*this, column, row);
            // Empty cells (graphic 0) and blocks of the other layer are skipped.
            if (!block || block->m_sGraphic == 0 || block->m_bFront != layer) continue;
            // The callback gets the cell's screen position; with offset 4, column 1 is at 28.
            each(*block, c * 32 - ox, r * 32 - oy);
        }
    }
}

void cStageWorld::ShowBlocksInView(int layer, int heldStill)
{
    // While not held still, each block is re-tested through ListHolds, which can latch it.
    if (!heldStill) {
        ForEachBlockInView(layer, [this](cBlockData& block, int, int) {
            // A block without conditions has nothing to test, and the empty
            // cells' shared record is never written.
            if (!block.m_Conditions.empty()) block.m_bCondShown = CheckBlockConditions(block) ? 1 : 0;
        });
        return;
    }
    // The look only reads: a distance condition brings player 1's place on
    // the screen up to date as a test does, and the place play reads after
    // the screen was held still is the one it had before.
    cPlayer* p1 = PlayerOne();
    const int placed[4] = {p1 ? p1->m_nScreenLeft : 0, p1 ? p1->m_nScreenTop : 0, p1 ? p1->m_nScreenRight : 0,
                           p1 ? p1->m_nScreenBottom : 0};
    ForEachBlockInView(layer, [this, p1](cBlockData& block, int, int) {
        if (block.m_Conditions.empty()) return;
        // While held still, a latched block shows and the rest are tested directly, so no latch is
        // written.
        if (block.m_bCondLatch && block.m_bCondHeld) {
            block.m_bCondShown = 1;
            return;
        }
        // A block with a random-source status condition keeps its last shown state, so no draw is
        // taken from the stage's random sequence while the screen is held still.
        const bool random = std::any_of(
            block.m_Conditions.begin(), block.m_Conditions.end(),
            [](const cConditionData& c) { return c.m_cKind == CONDITION_STATUS && c.m_cRightSource == SOURCE_RANDOM; });
        if (!random) block.m_bCondShown = EvaluateConditions(block.m_Conditions, block.m_cCondMode, p1) ? 1 : 0;
    });
    if (p1) {
        p1->m_nScreenLeft = placed[0];
        p1->m_nScreenTop = placed[1];
        p1->m_nScreenRight = placed[2];
        p1->m_nScreenBottom = placed[3];
    }
}

int cStageWorld::BlockCollision(cBlockData& block, int passNumber)
{
    // Each collision query also evaluates the block's conditions, and so can latch them.
    return block.GetCollision(passNumber, CheckBlockConditions(block) != 0);
}

int cStageWorld::CheckCharacterConditions(cChara& chara)
{
    const cCharaData& d = chara.m_Def;
    // A character's conditions are tested with itself as subject, and the latch is kept in the
    // character.
    return ListHolds(*this, d.m_Conditions, d.m_cCondMode, d.m_bCondLatch, chara.m_bCondLatch, &chara);
}

int cStageWorld::CheckItemConditions(cItem& item)
{
    const cItemData& d = item.m_ItemData;
    // Item conditions are tested for player 1, and the latch is kept in the item.
    return ListHolds(*this, d.m_Conditions, d.m_cCondMode, d.m_bCondLatch, item.m_bCondLatch, PlayerOne());
}

int cStageWorld::CheckFlowConditions(cRunningFlow& flow, cChara* chara)
{
    // A flow without flow data holds.
    if (!flow.m_lpFlowData) return 1;
    const cFlowData& d = *flow.m_lpFlowData;
    return ListHolds(*this, d.m_Conditions, d.m_cCondMode, d.m_bCondLatch, flow.m_bCondLatched, chara);
}
