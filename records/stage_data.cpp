/*
 * Reads, writes, upgrades and normalises a stage record with its rank list, screen edges, palette
 * lists, placed objects, backgrounds and texts, in the order the header lays out. Load reads all
 * of it while a ScopedStagePalette names this stage's palette as the stage palette. It refuses a
 * negative or oversized stage, then runs Upgrade for the file's version, Normalize and
 * BoundPlayValues. Save normalises and then writes through WriteBody, which mirrors Load's order.
 * The version last passed to RegisterFields decides which scalar fields the record's table holds.
 * The timing values are derived again by SetHitCheckLevel whenever Normalize or BoundPlayValues
 * runs.
 */
#include "records/stage_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <type_traits>

#include "base/log.h"

#include "records/palette_data.h"
#include "records/record_context.h"
#include "records/record_list.h"

namespace {

// Reset uses it, and BoundPlayValues uses it in place of a gravity that is not a number.
constexpr double DEFAULT_GRAVITY = 0.4;

// Levels 11 to 19 are levels 1 to 9 with the full speed limit of level 10.
bool FullSpeedLevel(int level) { return level >= 11 && level <= 19; }

// value, held at most cells - before; the stage's size may be anything a
// file holds, so the limit is worked out in 64 bits.
int32_t AtMostCellsBefore(int32_t value, int32_t cells, int before)
{
    // The limit is kept at or above INT32_MIN so the cast below cannot wrap. For example, 30 cells
    // with before 20 gives a limit of 10, so a value of 25 becomes 10. A width under before gives
    // a negative limit.
    int64_t limit = std::max<int64_t>(int64_t(cells) - before, INT32_MIN);
    return static_cast<int32_t>(std::min<int64_t>(value, limit));
}

// A list of placed objects: u32 n, then per object a u32 that nothing reads
// (written 0) and the record. The list grows as its records are read.
template <class T>
bool ReadPlacedList(std::vector<T>& list, cDataReader& in)
{
    uint32_t n = 0;
    // Each element takes at least the unread u32 plus the record's least stored size, and
    // ReadCount is given that figure along with the count.
    if (!in.ReadCount(n, 4 + MinStoredBytes<T>())) return false;
    // The list is cleared only after the count was read; a failed count leaves the old list as it
    // was.
    list.clear();
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t unused = 0;
        if (!in.ReadU32(unused)) return false;
        list.push_back(T());
        // On a failure the list keeps what was read so far, including the record whose load
        // failed.
        if (!list.back().Load(in)) return false;
    }
    return true;
}

template <class T>
void WritePlacedList(std::vector<T>& list, cDataWriter& out)
{
    // This is the same layout ReadPlacedList expects: the count, then a zero u32 before each
    // record.
    out.WriteU32(static_cast<uint32_t>(list.size()));
    for (T& record : list) {
        out.WriteU32(0);
        record.Save(out);
    }
}

// Names a stage's palette as the stage palette in RecordContext while the
// stage reads, checks or writes its definitions, which inherit from it and
// are checked against its row counts; the previous one is named again after.
class ScopedStagePalette {
public:
    // The stage palette entry and its three row counts are saved before this stage's lists are
    // registered. The destructor puts them back, so nested scopes restore in turn. Copying is
    // deleted so the restore runs only once.
    explicit ScopedStagePalette(cStageData& stage)
        : m_Previous(RecordContext.Palettes[PALETTE_STAGE]),
          m_nBlocks(RecordContext.nPaletteBlocks[PALETTE_STAGE]),
          m_nCharas(RecordContext.nPaletteCharas[PALETTE_STAGE]),
          m_nItems(RecordContext.nPaletteItems[PALETTE_STAGE])
    {
        RegisterPalette(PALETTE_STAGE, stage.Lists());
    }
    ~ScopedStagePalette()
    {
        RecordContext.Palettes[PALETTE_STAGE] = m_Previous;
        RecordContext.nPaletteBlocks[PALETTE_STAGE] = m_nBlocks;
        RecordContext.nPaletteCharas[PALETTE_STAGE] = m_nCharas;
        RecordContext.nPaletteItems[PALETTE_STAGE] = m_nItems;
        SyncPaletteRowCounts();
    }
    ScopedStagePalette(const ScopedStagePalette&) = delete;
    ScopedStagePalette& operator=(const ScopedStagePalette&) = delete;

private:
    cPaletteLists m_Previous;
    int m_nBlocks, m_nCharas, m_nItems;
};

}  // namespace

cStageData::cStageData()
{
    // The fields are registered at the current version; Reset then gives the defaults.
    RegisterFields(DATA_VERSION);
    Reset();
}

cStageData::cStageData(const cStageData& other) = default;
cStageData::cStageData(cStageData&& other) noexcept = default;
cStageData& cStageData::operator=(const cStageData& other) = default;
cStageData& cStageData::operator=(cStageData&& other) noexcept = default;
cStageData::~cStageData() = default;

void cStageData::RegisterFields(int version)
{
    // The tables are emptied first, so registering again for another version does not append a
    // second set.
    ClearFieldTables();
    // The order of registration is the field order in the file. For example, a version-160 file
    // has no m_bBgmLoop, so that field is not read and Upgrade sets it to 1.
    RegisterInt(&m_nWidth);
    RegisterInt(&m_nKept2);
    RegisterInt(&m_nKept3);
    RegisterInt(&m_nHeight);
    RegisterInt(&m_bScrollLeft);
    RegisterInt(&m_bScrollRight);
    RegisterInt(&m_bScrollTop);
    RegisterInt(&m_bScrollBottom);
    RegisterInt(&m_nScrollLeft);
    RegisterInt(&m_nScrollRight);
    RegisterInt(&m_nScrollTop);
    RegisterInt(&m_nScrollBottom);
    RegisterInt(&m_nFrameRate);
    RegisterInt(&m_bTimeLimit);
    RegisterInt(&m_nTimeLimit);
    RegisterInt(&m_nTimeWarning);
    RegisterInt(&m_bAutoScrollX);
    RegisterInt(&m_bAutoScrollY);
    RegisterInt(&m_nAutoScrollSpeedX);
    RegisterInt(&m_nAutoScrollSpeedY);
    RegisterDouble(&m_dGravity);
    RegisterInt(&m_nHitCheckLevel);
    RegisterInt(&m_nShotHitPasses);
    RegisterInt(&m_nBgm);
    if (version >= 166) RegisterInt(&m_bBgmLoop);
    if (version >= 199) RegisterInt(&m_bBgmKeep);
    RegisterInt(&m_bDrawLayers);
    RegisterInt(&m_bCarryIn);
    RegisterInt(&m_bCarryOut);
    if (version >= 183) RegisterInt(&m_bStatusBar);
    if (version >= 184) RegisterInt(&m_bAutoClearEnd);
    RegisterInt(&m_bStageBanner);
    if (version >= 225) RegisterInt(&m_bStartBanner);
    RegisterInt(&m_bClearBanner);
    RegisterInt(&m_bGameOverBanner);

    if (version >= 200) {
        RegisterInt(&m_nPlayerBodyW);
        RegisterInt(&m_nPlayerBodyH);
        RegisterInt(&m_nPlayerBodyFloatW);
        RegisterInt(&m_nPlayerBodyFloatH);
    }
    RegisterInt(&m_nPlayerHitW);
    RegisterInt(&m_nPlayerHitH);
    if (version >= 155) {
        RegisterInt(&m_nPlayerHitFloatW);
        RegisterInt(&m_nPlayerHitFloatH);
    }
    RegisterInt(&m_nPlayerHitSize1W);
    RegisterInt(&m_nPlayerHitSize1H);
    RegisterInt(&m_nPlayerCentredW);
    RegisterInt(&m_nPlayerCentredH);
    if (version >= 200) {
        RegisterInt(&m_nPlayerBodyAlign);
        RegisterInt(&m_nPlayerBodyFloatAlign);
    }
    if (version >= 155) {
        RegisterInt(&m_nPlayerHitAlign);
        RegisterInt(&m_nPlayerHitFloatAlign);
    }
    // The body box's display came with the body box; each value is its own field.
    for (int i = version >= 200 ? 0 : 1; i < 4; ++i) RegisterInt(&m_BoxDisplayMode[i]);
    // Below version 200, element 0 of both arrays is absent from the file; Upgrade fills it in.
    for (int i = version >= 200 ? 0 : 1; i < 4; ++i) RegisterInt(&m_BoxDisplayColor[i]);

    if (version >= 200) {
        RegisterInt(&m_nCharaBodyW);
        RegisterInt(&m_nCharaBodyH);
        RegisterInt(&m_nCharaBodyFloatW);
        RegisterInt(&m_nCharaBodyFloatH);
    }
    RegisterInt(&m_nCharaHitW);
    RegisterInt(&m_nCharaHitH);
    if (version >= 155) {
        RegisterInt(&m_nCharaHitFloatW);
        RegisterInt(&m_nCharaHitFloatH);
    }
    RegisterInt(&m_nCharaHitSize1W);
    RegisterInt(&m_nCharaHitSize1H);
    if (version >= 200) {
        RegisterInt(&m_nCharaBodyAlign);
        RegisterInt(&m_nCharaBodyFloatAlign);
    }
    if (version >= 155) {
        RegisterInt(&m_nCharaHitAlign);
        RegisterInt(&m_nCharaHitFloatAlign);
    }
    RegisterInt(&m_nItemBoxW);
    RegisterInt(&m_nItemBoxH);
    RegisterInt(&m_nShotBoxW);
    RegisterInt(&m_nShotBoxH);
    RegisterInt(&m_nKept78);
    RegisterInt(&m_nKept79);
    RegisterInt(&m_nShotBox2W);
    RegisterInt(&m_nShotBox2H);
    RegisterInt(&m_nKept82);
    RegisterInt(&m_nKept83);
    RegisterInt(&m_nKept84);
    RegisterInt(&m_nObjectLimitX);
    RegisterInt(&m_nObjectLimitY);

    // These are registered and stored, but SetHitCheckLevel overwrites them from the level after
    // every load.
    RegisterInt(&m_nSubSteps);
    RegisterDouble(&m_dSpeedScale);
    RegisterDouble(&m_dSubStepsSquared);
    RegisterDouble(&m_dSpeedLimit);
    RegisterDouble(&m_dGravityStep);
    RegisterDouble(&m_dSpeedLimitStep);
    RegisterInt(&m_nSubSteps8);

    RegisterInt(&m_bOnScreenOnly);
    RegisterInt(&m_nInvAttackerCpu);
    RegisterInt(&m_nInvGeneralCpu);
    RegisterInt(&m_nInvAttackerPlayer);
    RegisterInt(&m_nInvGeneralPlayer);

    RegisterString(&m_sText);
}

void cStageData::Reset()
{
    Clear();
    m_nFrameRate = 60;
    m_bTimeLimit = 0;
    m_nTimeLimit = 200;
    m_nTimeWarning = 20;
    m_dGravity = DEFAULT_GRAVITY;
    m_nHitCheckLevel = 10;
    m_nShotHitPasses = 0;
    m_bBgmLoop = 0;
    m_bBgmKeep = 0;
    m_bDrawLayers = 1;
    m_bStatusBar = 1;
    m_bAutoClearEnd = 0;
    m_bStageBanner = 0;
    m_bStartBanner = 1;
    m_bClearBanner = 1;
    m_bGameOverBanner = 1;
    m_bOnScreenOnly = 1;
    m_nInvAttackerCpu = 30;
    m_nInvGeneralCpu = 0;
    m_nInvAttackerPlayer = 30;
    m_nInvGeneralPlayer = 0;

    ResetRecords(m_Blocks, 1);
    ResetRecords(m_Charas, 1);
    ResetRecords(m_Items, 1);
    ResetRecords(m_PlacedBlocks, 0);
    ResetRecords(m_PlacedCharas, 0);
    ResetRecords(m_PlacedItems, 0);
    ResetRecords(m_Backgrounds, 1);
    // Five rank switches, all on; Upgrade pads an older file's list to the same five entries.
    m_RankList.assign(5, 1);
    for (int i = 0; i < EDGE_COUNT; ++i) {
        // Each edge is registered at the current version before it is cleared.
        m_ScreenEdges[i].RegisterFields(DATA_VERSION);
        m_ScreenEdges[i].Clear();
    }
    m_ScreenEdges[EDGE_PLAYER_SHOT].Set(1, 0);
    m_ScreenEdges[EDGE_OTHER_SHOT].Set(1, 10);

    // Upgrade gives a pre-200 stage a character body of 16 by 30 with a bottom-aligned float box,
    // not these defaults.
    m_nPlayerBodyW = 16;
    m_nPlayerBodyH = 24;
    m_nPlayerBodyFloatW = 16;
    m_nPlayerBodyFloatH = 16;
    m_nPlayerHitW = 16;
    m_nPlayerHitH = 24;
    m_nPlayerHitFloatW = 16;
    m_nPlayerHitFloatH = 16;
    m_nPlayerHitSize1W = 12;
    m_nPlayerHitSize1H = 8;
    m_nPlayerCentredW = 16;
    m_nPlayerCentredH = 16;
    m_nPlayerBodyAlign = 1;
    m_nPlayerBodyFloatAlign = 0;
    m_nPlayerHitAlign = 1;
    m_nPlayerHitFloatAlign = 0;
    std::fill(std::begin(m_BoxDisplayMode), std::end(m_BoxDisplayMode), 0);
    std::fill(std::begin(m_BoxDisplayColor), std::end(m_BoxDisplayColor), 0);
    m_nCharaBodyW = 16;
    m_nCharaBodyH = 24;
    m_nCharaBodyFloatW = 16;
    m_nCharaBodyFloatH = 16;
    m_nCharaHitW = 12;
    m_nCharaHitH = 24;
    m_nCharaHitFloatW = 12;
    m_nCharaHitFloatH = 16;
    m_nCharaHitSize1W = 30;
    m_nCharaHitSize1H = 30;
    m_nCharaBodyAlign = 1;
    m_nCharaBodyFloatAlign = 0;
    m_nCharaHitAlign = 1;
    m_nCharaHitFloatAlign = 0;
    m_nItemBoxW = 28;
    m_nItemBoxH = 28;
    m_nShotBoxW = m_nShotBoxH = 16;
    m_nKept78 = m_nKept79 = 16;
    m_nShotBox2W = m_nShotBox2H = 16;
    m_nKept82 = m_nKept83 = 16;
    m_nKept84 = 1;
}

bool cStageData::Load(cDataReader& in)
{
    // The scope covers the whole load, so Upgrade and Normalize also see this stage as the stage
    // palette.
    ScopedStagePalette palette(*this);
    cDataRecord::Load(in);
    // This is only checked while the reader is still good, so an earlier failure's message is not
    // replaced.
    if (in.Ok() && (m_nWidth < 0 || m_nHeight < 0))
        in.Fail("the stage is %ld by %ld cells", static_cast<long>(m_nWidth), static_cast<long>(m_nHeight));
    // Refused before anything is built for it: play could not make its map.
    if (in.Ok() && BlockMapCells(m_nWidth, m_nHeight) > MAX_BLOCK_MAP_CELLS)
        in.Fail("the stage is %ld by %ld cells: its block map of %lld cells is larger than the %lld play builds",
                static_cast<long>(m_nWidth), static_cast<long>(m_nHeight),
                static_cast<long long>(BlockMapCells(m_nWidth, m_nHeight)),
                static_cast<long long>(MAX_BLOCK_MAP_CELLS));
    // These reads run even after a failure; the reader's state is tested once, below.
    in.ReadIntVector(m_RankList);
    for (cScreenEdgeData& edge : m_ScreenEdges) edge.Load(in);
    LoadObjectLists(in);
    ReadRecords(m_Backgrounds, in);
    ReadRecords(m_Texts, in);
    uint32_t marker = 0;
    // The marker's value is checked before the load starts, where a cut file
    // can still be refused as a whole.
    if (RecordReading.nFileVersion > 172) in.ReadU32(marker);
    // A failed read returns here, so the stage is neither upgraded nor normalised.
    if (!in.Ok()) return false;
    // The upgrade goes by the file's version, not the version these fields were registered at.
    Upgrade(RecordReading.nFileVersion);
    Normalize();
    // This runs after Normalize. When it changes a value it derives the timing again, since the
    // gravity step depends on the gravity.
    if (int changed = BoundPlayValues())
        ReportLog("stage \"%s\": %d values beyond what play can hold were brought within it", in.Path().c_str(),
                  changed);
    return true;
}

void cStageData::Save(cDataWriter& out)
{
    // Saving changes this stage itself: the scroll limits, the frame rate, the tune and the timing
    // values may differ afterwards.
    Normalize();
    WriteBody(out, *this, *this);
}

// Settings and objects may be two stages, which lets one stage's palette and placements be written
// with another's settings. The palette named while writing is the palette of objects.
void cStageData::WriteBody(cDataWriter& out, cStageData& settings, cStageData& objects)
{
    settings.cDataRecord::Save(out);
    out.WriteIntVector(settings.m_RankList);
    for (cScreenEdgeData& edge : settings.m_ScreenEdges) edge.Save(out);
    objects.SaveObjectLists(out);
    WriteRecords(settings.m_Backgrounds, out);
    WriteRecords(settings.m_Texts, out);
    // The marker is always written, since the writer produces the current version, which is above
    // 172.
    out.WriteU32(END_MARKER);
}

// The stage palette, then the placed blocks, characters and items. Row 0 of
// each palette list is the empty row whatever the file holds there.
bool cStageData::LoadObjectLists(cDataReader& in)
{
    // The && chain skips the later palette lists once one fails. The reserved rows are still
    // reset, and the placed lists are still attempted. The result comes from the reader's state.
    ReadBlockList(m_Blocks, in) && ReadCharaList(m_Charas, in) && ReadItemList(m_Items, in);
    ResetReservedRows(m_Blocks, m_Charas, m_Items);
    ReadPlacedList(m_PlacedBlocks, in);
    ReadPlacedList(m_PlacedCharas, in);
    ReadPlacedList(m_PlacedItems, in);
    return in.Ok();
}

void cStageData::SaveObjectLists(cDataWriter& out)
{
    // This scope names this stage's palette; when it is called through WriteBody, that is the
    // palette of objects.
    ScopedStagePalette palette(*this);
    WriteRecords(m_Blocks, out);
    WriteRecords(m_Charas, out);
    WriteRecords(m_Items, out);
    WritePlacedList(m_PlacedBlocks, out);
    WritePlacedList(m_PlacedCharas, out);
    WritePlacedList(m_PlacedItems, out);
}

// Settings that an older editor's files did not hold get the values its
// stages played with.
void cStageData::Upgrade(int version)
{
    // Before version 155, a floating object used its normal hit box centred. For example, a player
    // hit box of 16 by 24 also becomes the float box.
    if (version < 155) {
        m_nPlayerHitFloatW = m_nPlayerHitW;
        m_nPlayerHitFloatH = m_nPlayerHitH;
        m_nCharaHitFloatW = m_nCharaHitW;
        m_nCharaHitFloatH = m_nCharaHitH;
        m_nPlayerHitAlign = m_nPlayerHitFloatAlign = 0;
        m_nCharaHitAlign = m_nCharaHitFloatAlign = 0;
    }
    if (version < 166) m_bBgmLoop = 1;
    if (version < 181) {
        m_RankList.resize(5, 0);
        // The list is padded to five switches with the last two forced off, even when the file
        // held them.
        m_RankList[3] = m_RankList[4] = 0;
    }
    if (version < 183) m_bStatusBar = 1;
    if (version < 184) m_bAutoClearEnd = 0;
    if (version < 199) m_bBgmKeep = 0;
    // These fields and element 0 of the display arrays were not read before version 200, so they
    // get the values those stages played with.
    if (version < 200) {
        m_nPlayerBodyW = 16;
        m_nPlayerBodyH = 24;
        m_nPlayerBodyFloatW = 16;
        m_nPlayerBodyFloatH = 16;
        m_nPlayerBodyAlign = 1;
        m_nPlayerBodyFloatAlign = 0;
        m_BoxDisplayMode[0] = 0;
        m_BoxDisplayColor[0] = 5;
        m_nCharaBodyW = 16;
        m_nCharaBodyH = 30;
        m_nCharaBodyFloatW = 16;
        m_nCharaBodyFloatH = 30;
        m_nCharaBodyAlign = 1;
        m_nCharaBodyFloatAlign = 1;
    }
    if (version < 225) m_bStartBanner = 0;
}

void cStageData::Normalize()
{
    // CheckPaletteRows and ValidateDefinitions work against the stage palette, so it has to be
    // named here.
    ScopedStagePalette palette(*this);
    // A 640 by 480 view is 20 by 15 cells.
    m_nScrollLeft = AtMostCellsBefore(m_nScrollLeft, m_nWidth, 20);
    m_nScrollRight = AtMostCellsBefore(m_nScrollRight, m_nWidth, 1);
    m_nScrollTop = AtMostCellsBefore(m_nScrollTop, m_nHeight, 15);
    m_nScrollBottom = AtMostCellsBefore(m_nScrollBottom, m_nHeight, 1);
    // Whatever timing values the file held are replaced here by those of the stored level.
    SetHitCheckLevel(m_nHitCheckLevel);
    // The frame rate paces the whole stage: without frames there is no play.
    if (m_nFrameRate <= 0) m_nFrameRate = 60;
    // A tune the music list does not hold plays nothing.
    if (!IsInList(m_nBgm, RecordContext.nBgms)) m_nBgm = 0;
    CheckPaletteRows(m_Blocks, m_Charas, m_Items);
    ValidateDefinitions(m_PlacedBlocks, m_PlacedCharas, m_PlacedItems);
}

int64_t cStageData::BlockMapCells(int32_t width, int32_t height)
{
    // With width 100, columns is 119 and the pitch becomes 128; with height 50 there are 70 rows,
    // 8960 cells. Negative sizes clamp to 0 rows.
    int64_t columns = std::max<int64_t>(int64_t(width) + 19, 0);
    int64_t pitch = 1;
    while (pitch <= columns) pitch <<= 1;
    return std::max<int64_t>(int64_t(height) + 20, 0) * pitch;
}

int cStageData::BoundPlayValues()
{
    int changed = 0;
    // The clamp runs in the value's own type, so the bounds are converted to int32_t for boxes and
    // to double for gravity. Each value that moves counts once.
    auto bound = [&changed](auto& value, auto low, auto high) {
        auto was = value;
        value = std::clamp<std::remove_reference_t<decltype(value)>>(value, low, high);
        changed += value != was;
    };
    int32_t* boxes[] = {&m_nPlayerBodyW,     &m_nPlayerBodyH,     &m_nPlayerBodyFloatW, &m_nPlayerBodyFloatH,
                        &m_nPlayerHitW,      &m_nPlayerHitH,      &m_nPlayerHitFloatW,  &m_nPlayerHitFloatH,
                        &m_nPlayerHitSize1W, &m_nPlayerHitSize1H, &m_nPlayerCentredW,   &m_nPlayerCentredH,
                        &m_nCharaBodyW,      &m_nCharaBodyH,      &m_nCharaBodyFloatW,  &m_nCharaBodyFloatH,
                        &m_nCharaHitW,       &m_nCharaHitH,       &m_nCharaHitFloatW,   &m_nCharaHitFloatH,
                        &m_nCharaHitSize1W,  &m_nCharaHitSize1H,  &m_nItemBoxW,         &m_nItemBoxH,
                        &m_nShotBoxW,        &m_nShotBoxH,        &m_nShotBox2W,        &m_nShotBox2H};
    for (int32_t* box : boxes) bound(*box, -MAX_BOX_SIZE, MAX_BOX_SIZE);
    bound(m_nObjectLimitX, -MAX_OBJECT_LIMIT, MAX_OBJECT_LIMIT);
    bound(m_nObjectLimitY, -MAX_OBJECT_LIMIT, MAX_OBJECT_LIMIT);
    // NaN is replaced first because std::clamp hands NaN back unchanged, as every comparison with
    // it is false. An infinity is clamped to ±MAX_GRAVITY below.
    if (std::isnan(m_dGravity)) {
        m_dGravity = DEFAULT_GRAVITY;
        ++changed;
    }
    bound(m_dGravity, -MAX_GRAVITY, MAX_GRAVITY);
    // The gravity step is derived from the gravity, so a change here needs the timing derived
    // again.
    if (changed) SetHitCheckLevel(m_nHitCheckLevel);
    return changed;
}

int cStageData::SubStepsOfLevel(int level)
{
    // Level 15 gives 5, level 10 gives 10, and level 0 or below gives 1. Level 20 and above are
    // their own count, up to MAX_SUB_STEPS, which is 10923.
    return std::clamp(FullSpeedLevel(level) ? level - 10 : level, 1, MAX_SUB_STEPS);
}

void cStageData::SetHitCheckLevel(int level)
{
    m_nHitCheckLevel = level;
    int b = SubStepsOfLevel(level);
    m_nSubSteps = b;
    m_dSpeedScale = b;
    m_dSubStepsSquared = double(b) * b;
    // This field is not registered, so it is derived only here, or copied by AssignSettings.
    m_nSubSteps6 = b * 6;
    m_nSubSteps8 = b * 8;
    // At level 15, b is 5: the limit is 60 and the step 12. At level 5, b is also 5, but the limit
    // is 30 and the step 6.
    m_dSpeedLimit = FullSpeedLevel(level) ? 60.0 : 6.0 * b;
    m_dSpeedLimitStep = m_dSpeedLimit / b;
    // This uses the current gravity, so the gravity must be final before this call.
    m_dGravityStep = m_dGravity / m_dSubStepsSquared;
}

int cStageData::FindHero() const
{
    // A linear search that returns the first player-controlled character, not the last.
    for (size_t i = 0; i < m_PlacedCharas.size(); ++i)
        if (m_PlacedCharas[i].m_cControl == CHARA_PLAYER) return static_cast<int>(i);
    return -1;
}

void cStageData::AssignSettings(cStageData& from)
{
    // Assigning a stage to itself does nothing.
    if (&from == this) return;
    Assign(from);
    // This value is not registered, so Assign does not carry it and it is copied by hand.
    m_nSubSteps6 = from.m_nSubSteps6;
    m_RankList = from.m_RankList;
    for (int i = 0; i < EDGE_COUNT; ++i) m_ScreenEdges[i] = from.m_ScreenEdges[i];
    AssignRecords(m_Backgrounds, from.m_Backgrounds);
    AssignRecords(m_Texts, from.m_Texts);
}

std::vector<int> cStageData::HitSchedule() const
{
    // The sub-step count comes from the level, not from m_nSubSteps, so it is right even before
    // the timing values are derived.
    int b = SubStepsOfLevel(m_nHitCheckLevel);
    int n = m_nShotHitPasses;
    // As many passes as sub-steps or more: every sub-step has one (the
    // spacing below would be a step or less).
    if (n <= 0 || n >= b) return std::vector<int>(b, 1);
    // The passes are spread evenly over the sub-steps. Should the positions
    // run out before every pass has had one, the last sub-step takes the rest.
    std::vector<int> schedule(b, 0);
    // With b = 5 and n = 2 the step is 2.5. The positions are 0 and 2, and p reaches 5 and stops,
    // giving {1,0,1,0,0}.
    double step = double(b) / n;
    int set = 0;
    // The conversion to unsigned truncates p to the sub-step index it falls in.
    for (double p = 0.0; static_cast<unsigned>(p) < static_cast<unsigned>(b); p += step) {
        schedule[static_cast<unsigned>(p)] = 1;
        ++set;
    }
    // A pass that found no position is put on the last sub-step.
    if (set < n) schedule[b - 1] = 1;
    return schedule;
}
