#pragma once
// Character effects: what a frame does to a running one besides drawing
// it. The kinds are CharaEffectType (records/effect_vocabulary.h).
#include "records/effect_vocabulary.h"

class cEffectKindData;
class cEffectRun;
struct cGameData;
class cStageWorld;
struct GAUGEANIM;

// The entry of the run (its reversed copy's when reversed).
const cEffectKindData& CharaEffectEntry(const cGameData& data, const cEffectRun& run);
// The kind whose drawing the run takes: CHARAEFFECT_NONE for no effect and for
// a kind outside the table, which draws plain (the report log notes such a
// kind once).
CharaEffectType CharaEffectKind(const cGameData& data, const cEffectRun& run);
// The frame's step after the drawing: waves move their phase, blink and
// translucent toggle their visibility; unless hold the run is stepped
// (cEffectRun::StepChara with mustEnd). 1 when the effect has ended.
int StepCharaEffect(const cStageWorld& world, cEffectRun& run, int hold, int mustEnd = 0);
// A gauge after a drawn frame: one frame less; the changed part shrinks by
// its step, and is gone once fewer than 60 frames are left.
void StepGauge(GAUGEANIM& gauge);
