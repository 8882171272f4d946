/*
 * Builds, reads and writes the story-mode world map: its chip kinds, stage entries, points, and
 * the map with its row-padded cell table. Each record registers its stored fields in order through
 * RegisterFields before Clear, and Load and Save run the registered fields through cDataRecord,
 * then the child lists in a fixed order. cWorldMap keeps m_nWidth, m_nShift, m_nPitch and m_Cells
 * in step through CalcPitch and SetSize, which both Load and SetDefault go through. StageRef and
 * FindStageRef turn a stage entry's address into a packed 32-bit number made of point and entry
 * index, and back.
 */
#include "files/world_map.h"

#include <algorithm>
#include <cstdint>

#include "base/compare_op.h"
#include "base/log.h"
#include "files/stage_key.h"
#include "records/record_list.h"

// One label per entry kind in enum order, followed by an empty label.
const char* const aWorldStageKindLabel[4] = {"ワールド", "道", "壁", ""};
// One label per on-clear step in enum order, followed by an empty label.
const char* const aWorldOnClearLabel[4] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

namespace {

// Far more cells than any map is drawn with; a size beyond it is damage, not a map.
constexpr int64_t kMaxCells = int64_t(1) << 22;

}  // namespace

cWorldMapChip::cWorldMapChip()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

void cWorldMapChip::RegisterFields(int version)
{
    // Registration order is the stored order: three ints, then two strings, matching the counts
    // the file holds.
    ClearFieldTables();
    RegisterInt(&m_nFirst);
    RegisterInt(&m_bImpassable);
    RegisterInt(&m_nPicture);
    RegisterString(&m_sFirstText);
    RegisterString(&m_sName);
}

cWorldMapStage::cWorldMapStage()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

cWorldMapStage::cWorldMapStage(const cWorldMapStage& other) = default;
cWorldMapStage::cWorldMapStage(cWorldMapStage&& other) noexcept = default;
cWorldMapStage& cWorldMapStage::operator=(const cWorldMapStage& other) = default;
cWorldMapStage& cWorldMapStage::operator=(cWorldMapStage&& other) noexcept = default;
cWorldMapStage::~cWorldMapStage() = default;

void cWorldMapStage::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nKind);
    RegisterInt(&m_nIcon);
    RegisterInt(&m_nClearNo);
    RegisterInt(&m_bPassable);
    RegisterInt(&m_bReplayable);
    RegisterInt(&m_nOnClear);
    RegisterInt(&m_nRequiredClear);
    RegisterInt(&m_nVariable);
    RegisterInt(&m_nCompareValue);
    RegisterInt(&m_nCompareOp);
    // The minimum total exists only from version 209, so older data registers ten ints, not
    // eleven.
    if (version > 208) RegisterInt(&m_nMinTotal);
    RegisterString(&m_sCaption);
    RegisterString(&m_sStageFile);
}

bool cWorldMapStage::Load(cDataReader& in)
{
    bool ok = cDataRecord::Load(in);
    // Older files never fill this field, so it is reset to 0 and IsInForce's last check then
    // passes for any best total of 0 or more.
    if (RecordReading.nFileVersion <= 208) m_nMinTotal = 0;
    return ok;
}

bool cWorldMapStage::IsInForce(const std::vector<int32_t>& clearFlags, const std::vector<int32_t>& commonVars,
                               int bestTotal) const
{
    // A flag counts only when it lies inside both WORLD_CLEAR_FLAGS and the vector, so a required
    // clear of 1200 is never set even if the vector is longer.
    auto flagSet = [&clearFlags](int n) {
        return n >= 0 && n < WORLD_CLEAR_FLAGS && static_cast<size_t>(n) < clearFlags.size() && clearFlags[n] != 0;
    };
    // A required clear of 0 or below means no requirement.
    if (m_nRequiredClear > 0 && !flagSet(m_nRequiredClear)) return false;
    if (m_nVariable != 0) {
        // A variable of 0 means no comparison, so common variable 0 can never be tested, and an
        // index outside the vector makes the entry not in force.
        if (m_nVariable < 0 || static_cast<size_t>(m_nVariable) >= commonVars.size()) return false;
        if (!CompareByOp(commonVars[m_nVariable], m_nCompareValue, m_nCompareOp)) return false;
    }
    return bestTotal >= m_nMinTotal;
}

cWorldMapPoint::cWorldMapPoint()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

void cWorldMapPoint::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nX);
    RegisterInt(&m_nY);
    RegisterString(&m_sName);
}

bool cWorldMapPoint::Load(cDataReader& in)
{
    // The base load's result is not used; the reader's state after the entry list decides the
    // return.
    cDataRecord::Load(in);
    ReadRecords(m_Stages, in);
    return in.Ok();
}

void cWorldMapPoint::Save(cDataWriter& out)
{
    cDataRecord::Save(out);
    WriteRecords(m_Stages, out);
}

void cWorldMapPoint::SetDefault()
{
    RegisterFields(RecordContext.nDataVersion);
    Clear();
    // A default point holds exactly one default stage entry.
    m_Stages.assign(1, cWorldMapStage());
}

cWorldMap::cWorldMap() { SetDefault(); }

cWorldMap::cWorldMap(const cWorldMap& other) = default;
cWorldMap::cWorldMap(cWorldMap&& other) noexcept = default;
cWorldMap& cWorldMap::operator=(const cWorldMap& other) = default;
cWorldMap& cWorldMap::operator=(cWorldMap&& other) noexcept = default;
cWorldMap::~cWorldMap() = default;

void cWorldMap::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nWidth);
    RegisterInt(&m_nHeight);
    RegisterInt(&m_nPitch);
    RegisterInt(&m_nShift);
    RegisterInt(&m_nStartX);
    RegisterInt(&m_nStartY);
    RegisterInt(&m_nBackColor);
    RegisterInt(&m_bBackPicture);
    RegisterString(&m_sName);
    RegisterString(&m_sBackFile);
}

void cWorldMap::CalcPitch(int width, int32_t* shift, int32_t* pitch)
{
    int32_t s = 0;
    for (uint32_t w = width > 1 ? static_cast<uint32_t>(width - 1) : 0; w; w >>= 1) ++s;
    if (shift) *shift = s;
    if (pitch) *pitch = int32_t(1) << s;
}

int cWorldMap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        TraceLogF("SetSize()で 0 を指定しました！");
        return 0;
    }
    int32_t shift, pitch;
    CalcPitch(width, &shift, &pitch);
    // A width above 2^30 would need a shift of 31, which does not fit a pitch held in int32_t. The
    // height times pitch is bounded by kMaxCells; for example, 20 x 15 gives 15 x 32 = 480 cells.
    if (width > (1 << 30) || int64_t(height) * pitch > kMaxCells) {
        ReportLog("err world map of %d x %d cells is too large", width, height);
        return 0;
    }
    std::vector<int32_t> before;
    int oldWidth = m_nWidth, oldHeight = m_nHeight, oldShift = m_nShift;
    // The old cells are moved out before the table is reassigned so they can be copied across,
    // addressed by the old shift rather than the old pitch.
    if (!m_Cells.empty()) {
        before.swap(m_Cells);
        TraceLogF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", oldWidth, m_nPitch, oldShift);
    }
    m_nWidth = width;
    m_nHeight = height;
    m_nShift = shift;
    m_nPitch = pitch;
    m_Cells.assign(static_cast<size_t>(height) * static_cast<size_t>(pitch), 0);
    // Copies the rectangle both sizes share. The break covers an old table shorter than the old
    // size claims, as when Load reads a short cell list.
    if (!before.empty() && oldShift >= 0 && oldShift < 31) {
        for (int y = 0; y < oldHeight && y < height; ++y) {
            for (int x = 0; x < oldWidth && x < width; ++x) {
                int64_t from = (int64_t(y) << oldShift) + x;
                if (from >= static_cast<int64_t>(before.size())) break;
                // For example, growing from 20 to 40 columns moves the shift from 5 to 6, so cell
                // (3, 2) goes from index 67 to index 131.
                m_Cells[(static_cast<size_t>(y) << shift) + x] = before[static_cast<size_t>(from)];
            }
        }
    }
    return 1;
}

void cWorldMap::Normalize()
{
    // A start beyond the edge is pulled to the last column or row; negative start values are left
    // as they are.
    if (m_nStartX >= m_nWidth) m_nStartX = m_nWidth - 1;
    if (m_nStartY >= m_nHeight) m_nStartY = m_nHeight - 1;
    // An index loop is used because erase shifts later points down. Only points past the right or
    // bottom edge are removed; negative coordinates stay.
    for (size_t i = 0; i < m_Points.size();) {
        if (m_Points[i].m_nX >= m_nWidth || m_Points[i].m_nY >= m_nHeight)
            m_Points.erase(m_Points.begin() + i);
        else
            ++i;
    }
}

void cWorldMap::SetDefault()
{
    RegisterFields(RecordContext.nDataVersion);
    Clear();
    m_sName = "ワールド";
    m_nStartX = 9;
    m_nStartY = 7;
    m_nBackColor = 16;
    m_bBackPicture = 0;
    // Each chip's picture equals its index, and chips 0 to 4 are impassable.
    m_Chips.assign(10, cWorldMapChip());
    for (int i = 0; i < 10; ++i) {
        m_Chips[i].m_nPicture = i;
        m_Chips[i].m_bImpassable = i < 5;
        m_Chips[i].m_sName = i < 5 ? "通行不可" : "通行可";
    }
    // With the cells cleared first, SetSize copies nothing and the 20 x 15 table starts as all
    // chip 0.
    m_Cells.clear();
    SetSize(20, 15);
    m_Points.clear();
    m_SparePoints.assign(1, cWorldMapPoint());
    m_SparePoints[0].SetDefault();
    m_SparePoints[0].m_sName = "デフォルト";
}

bool cWorldMap::Load(cDataReader& in)
{
    cDataRecord::Load(in);
    ReadRecords(m_Chips, in);
    in.ReadIntVector(m_Cells);
    ReadRecords(m_Points, in);
    ReadRecords(m_SparePoints, in);
    // The stored cells are laid out by the pitch their width gives, whatever
    // pitch and shift the file claims; the table is rebuilt for the stored size.
    int width = m_nWidth, height = m_nHeight;
    // The shift comes from the stored width, so SetSize copies the stored cells by that width's
    // pitch and then rebuilds the table at the same size.
    CalcPitch(width, &m_nShift, &m_nPitch);
    // A size that cannot be used marks the reader failed and replaces the whole map with the
    // default map.
    if (!SetSize(width, height)) {
        in.Fail("the world map's size %d x %d cannot be used", width, height);
        SetDefault();
        return false;
    }
    Normalize();
    return in.Ok();
}

void cWorldMap::Save(cDataWriter& out)
{
    // Saving normalizes the map in memory, so the start cell and point list change there too, not
    // only in the file.
    Normalize();
    cDataRecord::Save(out);
    WriteRecords(m_Chips, out);
    out.WriteIntVector(m_Cells);
    WriteRecords(m_Points, out);
    WriteRecords(m_SparePoints, out);
}

cWorldMapPoint* cWorldMap::FindPointAt(int x, int y)
{
    // When several points share a cell, only the first in list order is returned.
    for (cWorldMapPoint& point : m_Points)
        if (point.m_nX == x && point.m_nY == y) return &point;
    return nullptr;
}

int cWorldMap::HasStageKey(const std::string& key) const
{
    for (const cWorldMapPoint& point : m_Points)
        for (const cWorldMapStage& stage : point.m_Stages)
            if (stage.m_nKind == WORLD_STAGE && StageKeyOfEntry(stage.m_sStageFile) == key) return 1;
    return 0;
}

int cWorldMap::CellAt(int x, int y) const
{
    // Outside the map the result is chip 0, the same as an unset cell.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    size_t at = (static_cast<size_t>(y) << m_nShift) + static_cast<size_t>(x);
    return at < m_Cells.size() ? m_Cells[at] : 0;
}

bool cWorldMap::IsCellPassable(int x, int y) const
{
    const int chip = CellAt(x, y);
    // A negative or missing chip number counts as passable. Because CellAt returns 0 outside the
    // map, cells off the map take chip 0's setting, which is impassable in the default map.
    if (chip < 0 || static_cast<size_t>(chip) >= m_Chips.size()) return true;
    return m_Chips[static_cast<size_t>(chip)].m_bImpassable == 0;
}

namespace {

// Entry slots per point in a reference; entries past this index get no reference.
constexpr int32_t kEntriesPerPoint = 65536;

}  // namespace

int32_t cWorldMap::StageRef(const cWorldMapStage* entry) const
{
    if (!entry) return 0;
    // Caps the point count so 1 + p x 65536 + e stays within int32: INT32_MAX / 65536 - 1 = 32766
    // points.
    const size_t points = std::min(m_Points.size(), static_cast<size_t>(INT32_MAX / kEntriesPerPoint - 1));
    for (size_t p = 0; p < points; ++p) {
        const std::vector<cWorldMapStage>& stages = m_Points[p].m_Stages;
        for (size_t e = 0; e < stages.size() && e < static_cast<size_t>(kEntriesPerPoint); ++e)
            if (&stages[e] == entry) return 1 + static_cast<int32_t>(p) * kEntriesPerPoint + static_cast<int32_t>(e);
    }
    return 0;
}

const cWorldMapStage* cWorldMap::FindStageRef(int32_t ref) const
{
    if (ref <= 0) return nullptr;
    // Undoes StageRef: 131076 - 1 = 131075 gives point 131075 / 65536 = 2 and entry 131075 mod
    // 65536 = 3.
    const size_t p = static_cast<size_t>((ref - 1) / kEntriesPerPoint);
    const size_t e = static_cast<size_t>((ref - 1) % kEntriesPerPoint);
    // A reference whose point or entry index no longer exists gives null.
    if (p >= m_Points.size() || e >= m_Points[p].m_Stages.size()) return nullptr;
    return &m_Points[p].m_Stages[e];
}
