/*
 * Defines the shot record: its construction defaults, its stored field order with version gates,
 * how fields older files lack are filled in, a range check, and the start offset of each volley.
 * Load reads through the base record, fills fields newer than the file from other fields or with
 * fixed values, then runs Validate. Save runs Validate before writing, so a written record has a
 * size factor of at least 1 and a hit effect that is 0 or an entry of the effect list.
 */
#include "records/shot_data.h"

#include <memory>

#include "records/record_context.h"

cEdShot::cEdShot()
{
    RegisterFields(DATA_VERSION);
    Clear();
    // These follow Clear, so a new shot uses the firer's layer, mirrors its angle and horizontal
    // offset, and has size 1.
    m_bOwnerLayer = 1;
    m_bMirrorAngle = 1;
    m_bMirrorOffsetX = 1;
    m_bMirrorOffsetY = 0;
    m_cSize = 1;
}

void cEdShot::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterByte(&m_cCount);
    RegisterByte(&m_cArrangement);
    RegisterShort(m_sArrangeParam, 3);
    if (version >= 671) RegisterByte(&m_cReference);
    RegisterByte(&m_cDirection);
    RegisterByte(&m_bAim);
    RegisterShort(&m_sAngle);
    RegisterShort(&m_sAngleStep);
    if (version >= 158) RegisterByte(&m_bMirrorAngle);
    RegisterShort(&m_sAngleRandom);
    RegisterByte(&m_bRotateFormation);
    RegisterByte(&m_cRepeat);
    RegisterShort(&m_sOffsetX);
    RegisterShort(&m_sOffsetXStep);
    RegisterShort(&m_sOffsetY);
    RegisterShort(&m_sOffsetYStep);
    RegisterByte(&m_bMirrorOffsetX);
    RegisterByte(&m_bMirrorOffsetY);
    RegisterShort(&m_sGraphic);
    RegisterByte(&m_cDrawLayer);
    RegisterByte(&m_bHidden);
    RegisterByte(&m_bOwnerLayer);
    RegisterByte(&m_cLayer);
    RegisterByte(&m_cCarried24);
    RegisterByte(&m_cSize);
    RegisterByte(&m_cCarried26);
    RegisterByte(&m_cMotion);
    RegisterShort(m_sMotionParam, 3);
    if (version >= 211) RegisterByte(&m_bFollowScreen);
    RegisterShort(&m_sSpeed);
    RegisterShort(&m_sSpeedStep);
    // The three acceleration fields share one gate, and Load zeroes all three for files older than
    // 213.
    if (version >= 213) {
        RegisterByte(&m_bAccel);
        RegisterShort(&m_sAccel);
        RegisterShort(&m_sAccelStep);
    }
    RegisterShort(&m_sRange);
    RegisterByte(&m_bRange);
    RegisterShort(&m_sRangeStep);
    RegisterByte(&m_bStayAtRange);
    RegisterByte(&m_bLifetime);
    RegisterShort(&m_sLifetime);
    RegisterShort(&m_sLifetimeStep);
    RegisterByte(&m_cBlockMode);
    RegisterByte(&m_cPierceChara);
    if (version >= 636) RegisterByte(&m_cPierceBlockChara);
    RegisterByte(&m_bClash);
    RegisterByte(&m_cClashStrength);
    RegisterInt(&m_nPower);
    RegisterShort(&m_sCarried48);
    RegisterByte(&m_cImpact);
    RegisterShort(&m_sHitEffect);
    RegisterByte(&m_cHitItemSource);
    RegisterShort(&m_sHitItem);
    RegisterByte(&m_cBlockSummonMode);
    RegisterByte(&m_bCancelOnPlayer);
    if (version >= 197) RegisterByte(&m_bCancelOnChara);
    RegisterByte(&m_cPalette);
    RegisterShort(&m_sPaletteIndex);
    RegisterByte(&m_cSummonLayerMode);
    RegisterByte(&m_bNoScore);
    RegisterByte(&m_bReverseFacing);
}

bool cEdShot::Load(cDataReader& in)
{
    bool ok = cDataRecord::Load(in);
    if (RecordReading.nFileVersion < DATA_VERSION) {
        if (RecordReading.nFileVersion < 158) m_bMirrorAngle = 0;
        // One switch served players and characters alike.
        if (RecordReading.nFileVersion < 197) m_bCancelOnChara = m_bCancelOnPlayer;
        // Homing shots always moved with the scroll; others never did.
        if (RecordReading.nFileVersion < 212) m_bFollowScreen = (m_cMotion >= 4 && m_cMotion <= 7) ? 1 : 0;
        if (RecordReading.nFileVersion < 213) {
            m_bAccel = 0;
            m_sAccel = 0;
            m_sAccelStep = 0;
        }
        // Block characters were pierced like any other.
        if (RecordReading.nFileVersion < 636) m_cPierceBlockChara = m_cPierceChara;
        // Same boundary as the gate at 671: a version 670 file holds no reference byte, so the
        // reference becomes 0.
        if (RecordReading.nFileVersion <= 670) m_cReference = 0;
    }
    // Runs whether or not the read succeeded, so even a partly read record leaves with a valid
    // size and hit effect; the read's result is still returned.
    Validate();
    return ok;
}

void cEdShot::Save(cDataWriter& out)
{
    Validate();
    cDataRecord::Save(out);
}

void cEdShot::Validate()
{
    // m_cSize is signed, so stored bytes 128..255 come in as negative values and also become 1
    // here.
    if (m_cSize <= 0) m_cSize = 1;
    // With nEffects 5, index 4 stays and index 5 or -1 becomes 0; with no effects loaded (count
    // 0), every hit effect becomes 0.
    if (!IsInList(m_sHitEffect, RecordContext.nEffects)) m_sHitEffect = 0;
}

int NewEdShot(std::shared_ptr<cEdShot>& p)
{
    p = std::make_shared<cEdShot>();
    return 1;
}

double cEdShot::OffsetX(int volley, int facing) const
{
    // With offset 8, step 4 and volley 3, this gives 20, or -20 for a firer facing right (facing
    // 1) when m_bMirrorOffsetX is set.
    double x = m_sOffsetX + static_cast<double>(volley) * m_sOffsetXStep;
    return (facing == 1 && m_bMirrorOffsetX) ? -x : x;
}

double cEdShot::OffsetY(int volley, int facing) const
{
    // Same rule on the vertical axis; m_bMirrorOffsetY is 0 after construction, so by default only
    // the horizontal offset flips.
    double y = m_sOffsetY + static_cast<double>(volley) * m_sOffsetYStep;
    return (facing == 1 && m_bMirrorOffsetY) ? -y : y;
}
