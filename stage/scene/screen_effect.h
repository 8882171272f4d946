#pragma once
// The screen effect of the running stage (the scene's m_ScrEffect): a
// transformation of the whole finished frame, drawn by the painter from the
// run's state and then stepped here.
#include <array>

#include "records/effect_vocabulary.h"

class cEffectKindData;
class cEffectRun;
class cPlayScreenPainter;
class cStageScene;

// Once a drawn frame: the running effect's handler, chosen by the entry's
// kind from ScrEffectHandlerTable, which holds one for every kind of
// ScrEffectType (records/effect_vocabulary.h; the table is checked whole
// where it is built, so a kind added without its handler does not build).
// A kind outside the list, as a file may hold, draws nothing and ends the
// effect, with one line in the report log.
void RunScreenEffect(cStageScene& scene, int frozen);
// A parameter used as a divisor or a count: never below 1.
int ScrEffectDivisor(int value);

// What a screen-effect handler works with: the scene whose frame it is, the
// painter (null: nothing is drawn), the entry and its run, and whether the
// frame is frozen.
struct SCRFXFRAME {
    const cStageScene& Scene;
    cPlayScreenPainter* lpPainter;
    const cEffectKindData& Entry;
    cEffectRun& Run;
    int bFrozen;
};
// A handler has the painter draw the kind's picture of this frame from the
// run as it stands and then, unless frozen, steps the run; 1 when the
// effect has ended.
using SCRFXHANDLER = int (*)(const SCRFXFRAME& frame);
extern const std::array<SCRFXHANDLER, SCREFFECT_KINDS> ScrEffectHandlerTable;
