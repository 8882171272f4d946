#include "records/effect_kind_data.h"

#include "records/effect_vocabulary.h"

namespace {

// The stored field count of the form that gives each parameter a field of
// its own: the kind and the five parameters.
constexpr uint32_t FIELDS_EACH_PARAM = 1 + cEffectKindData::PARAMS;

}  // namespace

cEffectKindData::cEffectKindData()
{
    RegisterFields(DATA_VERSION);
    Clear();
}

cEffectKindData::cEffectKindData(const cEffectKindData& other) = default;
cEffectKindData::cEffectKindData(cEffectKindData&& other) noexcept = default;
cEffectKindData& cEffectKindData::operator=(const cEffectKindData& other) = default;
cEffectKindData& cEffectKindData::operator=(cEffectKindData&& other) noexcept = default;
cEffectKindData::~cEffectKindData() = default;

void cEffectKindData::RegisterFields(int version)
{
    ClearFieldTables();
    RegisterInt(&m_nKind);
    RegisterInt(m_Param, PARAMS);
    RegisterString(&m_sName);
}

bool cEffectKindData::Load(cDataReader& in)
{
    uint32_t stored = 0;
    if (!in.PeekU32(stored) || stored != FIELDS_EACH_PARAM) return cDataRecord::Load(in);
    // Six fields of four bytes: the kind and the parameters, as the
    // registered form stores them, then the strings.
    in.Skip(4);
    in.Read(&m_nKind, sizeof m_nKind);
    in.Read(m_Param, sizeof m_Param);
    return LoadStrings(in) && in.Ok();
}

bool cCharaEffectData::Load(cDataReader& in)
{
    // The roughness ("波の粗さ(dot)", "円の粗さ(dot)") of the waves and the circle.
    static const OldParamDefault defaults[] = {
        {CHARAEFFECT_WAVE_H, 4, CharaEffectParam(CHARAEFFECT_WAVE_H, 4).nDefault},
        {CHARAEFFECT_WAVE_V, 4, CharaEffectParam(CHARAEFFECT_WAVE_V, 4).nDefault},
        {CHARAEFFECT_CIRCLE, 3, CharaEffectParam(CHARAEFFECT_CIRCLE, 3).nDefault},
    };
    bool ok = cEffectKindData::Load(in);
    ApplyOldParamDefaults(defaults);
    return ok;
}

bool cScrEffectData::Load(cDataReader& in)
{
    static const OldParamDefault defaults[] = {
        {SCREFFECT_WAVE_H, 4, ScrEffectParam(SCREFFECT_WAVE_H, 4).nDefault},
        {SCREFFECT_WAVE_V, 4, ScrEffectParam(SCREFFECT_WAVE_V, 4).nDefault},
        {SCREFFECT_CIRCLE, 3, ScrEffectParam(SCREFFECT_CIRCLE, 3).nDefault},
    };
    bool ok = cEffectKindData::Load(in);
    ApplyOldParamDefaults(defaults);
    return ok;
}
