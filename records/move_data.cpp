/*
 * Builds, registers and version-adjusts the movement record of a command. The constructor
 * registers the fields at DATA_VERSION, clears them, then sets its non-zero defaults.
 * RegisterFields fixes the stored order and leaves out any field newer than the version it is
 * given. Load reads through the base record, then sets those newer fields for files older than
 * them.
 */
#include "records/move_data.h"

#include <memory>

cEdMove::cEdMove()
{
    // Registration comes before Clear, and the assignments come after it, so a new record starts
    // with these values and not with what Clear sets.
    RegisterFields(DATA_VERSION);
    Clear();
    m_bMirrorAngle = 1;
    m_bUseX = 1;
    m_bUseY = 1;
    m_bArrivalCheck = 1;
    m_bMirrorX = 1;
    m_bReverseOnTurn = 1;
    m_sSpeed = 10;
    m_dReversal = 1.0;
}

void cEdMove::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterByte(&m_cMode);
    RegisterByte(&m_cDirection);
    RegisterShort(&m_sAngle);
    RegisterShort(&m_sAngleStep);
    // For a version 157 file no m_bMirrorAngle byte is read, so its next byte goes to m_bUseX;
    // Load then gives the skipped field its value.
    if (version >= 158) RegisterByte(&m_bMirrorAngle);
    RegisterByte(&m_bUseX);
    RegisterByte(&m_bUseY);
    RegisterShort(&m_sTargetX);
    RegisterShort(&m_sTargetY);
    RegisterShort(&m_sTargetDotX);
    RegisterShort(&m_sTargetDotY);
    RegisterByte(&m_cCoordKind);
    RegisterByte(&m_bArrivalCheck);
    RegisterByte(&m_bLockX);
    RegisterByte(&m_bLockY);
    RegisterByte(&m_bMirrorX);
    RegisterByte(&m_bMirrorY);
    RegisterByte(&m_bReverseOnTurn);
    RegisterByte(&m_bStopOnArrival);
    if (version >= 162) RegisterByte(&m_bKeepFacing);
    RegisterByte(&m_cTiming);
    RegisterShort(&m_sSpeed);
    RegisterShort(&m_sSpeedStep);
    RegisterShort(&m_sDistance);
    RegisterShort(&m_sDistanceStep);
    if (version >= 159) RegisterByte(&m_cDistanceUnit);
    RegisterShort(&m_sRadius);
    RegisterShort(&m_sRadiusStep);
    RegisterByte(&m_bInertia);
    RegisterShort(&m_sInertiaLimit);
    RegisterDouble(&m_dReversal);
    if (version >= 162) RegisterByte(&m_bKeepAnime);
}

bool cEdMove::Load(cDataReader& in)
{
    bool ok = cDataRecord::Load(in);
    // Movements of older files behave as they did before these switches
    // existed, not as a new record's defaults would make them.
    if (RecordReading.nFileVersion < DATA_VERSION) {
        if (RecordReading.nFileVersion < 158) m_bMirrorAngle = 0;
        if (RecordReading.nFileVersion < 159) m_cDistanceUnit = 0;
        // Both fields are gated at 162 in RegisterFields, so both are set here together.
        if (RecordReading.nFileVersion < 162) {
            m_bKeepFacing = 0;
            m_bKeepAnime = 0;
        }
    }
    return ok;
}

int NewEdMove(std::shared_ptr<cEdMove>& p)
{
    p = std::make_shared<cEdMove>();
    return 1;
}
