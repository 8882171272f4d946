/*
 * Matches key steps against an input history kept per key entry as runs, newest first at index 0.
 * A KEYCURSOR marks one moment across all 19 entries; StartKeyCursor puts it at the present, and
 * AdvanceKeyCounters walks each entry back or forward in its own run list. MatchKeyStepAt judges
 * one step at the cursor. MatchKeySteps chains the steps from last to first, stepping back by each
 * matched step's hold before trying the one before it.
 */
#include "stage/objects/key_input.h"

#include <algorithm>
#include <climits>

#include "records/key_cond_data.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"

const cInputRuns* KeyInputOf(const cStageWorld& world, int input) { return world.Host().KeyInput(input); }

namespace {

// Entries below KEYSTATE_FIRST_BUTTON index the direction lists and the rest index the button
// lists from 0. An entry without a list reads a shared empty one, so it has no runs.
const std::vector<INPUTRUN>& RunsOf(const cInputRuns& input, int entry)
{
    static const std::vector<INPUTRUN> none;
    const auto& lists = entry < KEYSTATE_FIRST_BUTTON ? input.m_DirectionRuns : input.m_ButtonRuns;
    const int list = entry < KEYSTATE_FIRST_BUTTON ? entry : entry - KEYSTATE_FIRST_BUTTON;
    return list < static_cast<int>(lists.size()) ? lists[list] : none;
}

int RunLength(const std::vector<INPUTRUN>& runs, int run)
{
    return run >= 0 && run < static_cast<int>(runs.size()) ? runs[run].nFrames : 0;
}

// Moving back raises run. frames counts the run's frames at or before the moment, so reaching
// exactly 0 means the last frame of the next older run, which is taken at full length. Example:
// with runs 5 and 3 long and the cursor at run 0 with 5, going back 2 gives run 0 with 3, and
// going back 5 gives run 1 with 3.
void MoveBack(const std::vector<INPUTRUN>& runs, int& run, int& frames, int& past, int n)
{
    const int oldest = static_cast<int>(runs.size()) - 1;
    if (past > 0) {
        past += n;
        return;
    }
    frames -= n;
    while (frames < 0) {
        if (run >= oldest) {
            // Before the oldest run: nothing is known there.
            past = -frames;
            frames = 0;
            return;
        }
        ++run;
        frames += RunLength(runs, run);
    }
    if (frames == 0 && run < oldest) {
        ++run;
        frames = RunLength(runs, run);
    }
}

// Frames kept before the oldest run are given back first. The rest are added, and whole runs are
// handed towards run 0, which keeps any excess.
void MoveForward(const std::vector<INPUTRUN>& runs, int& run, int& frames, int& past, int n)
{
    const int back = std::min(past, n);
    past -= back;
    n -= back;
    if (n == 0) return;
    frames += n;
    while (run > 0 && frames > RunLength(runs, run)) {
        frames -= RunLength(runs, run);
        --run;
    }
}

// Entry e seen by a mirrored step: left and right swap.
int Mirrored(int e)
{
    static const int mirror[9] = {0, 2, 1, 3, 4, 7, 8, 5, 6};
    return e >= 1 && e <= 8 ? mirror[e] : e;
}

int Mark(const cKeyCondData& step, int e)
{
    // An absent entry is ignored.
    return e < static_cast<int>(step.m_KeyStates.size()) ? step.m_KeyStates[e] : static_cast<int>(KEYMARK_NONE);
}

enum KeyVerdict { KEY_IGNORED, KEY_MISSES, KEY_MATCHES };

// The rule of one key step: every entry the step marks is judged by
// judge(entry, mark), and the step's mode combines the verdicts: 0 holds
// when none misses, 1 when one matches, 2 when exactly one matches; any
// other mode always holds.
template <class JUDGE>
int JudgeKeyStep(const cKeyCondData& step, JUDGE judge)
{
    // Ignored verdicts count neither way, so a step whose marks are all ignored holds in mode 0
    // but not in modes 1 or 2.
    int matches = 0, misses = 0;
    for (int e = 0; e < KEY_ENTRIES; ++e) {
        const int mark = Mark(step, e);
        if (mark == KEYMARK_NONE) continue;
        const KeyVerdict verdict = judge(e, mark);
        if (verdict == KEY_MATCHES)
            ++matches;
        else if (verdict == KEY_MISSES)
            ++misses;
    }
    switch (step.m_cMode) {
    case 0: return misses == 0;
    case 1: return matches >= 1;
    case 2: return matches == 1;
    default: return 1;
    }
}

}  // namespace

void StartKeyCursor(KEYCURSOR& cursor, const cInputRuns& input)
{
    for (int e = 0; e < KEY_ENTRIES; ++e) {
        cursor.nRun[e] = 0;
        cursor.nFrames[e] = RunLength(RunsOf(input, e), 0);
        cursor.nPast[e] = 0;
    }
}

int AdvanceKeyCounters(KEYCURSOR& cursor, const cInputRuns& input, int n)
{
    for (int e = 0; e < KEY_ENTRIES; ++e) {
        const auto& runs = RunsOf(input, e);
        if (n >= 0)
            MoveBack(runs, cursor.nRun[e], cursor.nFrames[e], cursor.nPast[e], n);
        else
            MoveForward(runs, cursor.nRun[e], cursor.nFrames[e], cursor.nPast[e], -n);
    }
    return 1;
}

int KeyHeldInRange(const INPUTRUN& run, int frames, const cKeyCondData& step, int required)
{
    // Pressed needs the run on, and its count must lie within m_sMinFrames..m_sMaxFrames
    // inclusive, unless m_bAnyLength accepts any count of 1 or more. Released needs an off run of
    // at least one frame and has no limits.
    if (required == KEYMARK_PRESSED) {
        if (!run.bOn) return 0;
        if (step.m_bAnyLength) return frames >= 1;
        return step.m_sMinFrames <= frames && frames <= step.m_sMaxFrames;
    }
    if (required == KEYMARK_RELEASED) return !run.bOn && frames >= 1;
    return 0;
}

int MatchKeyStepAt(const cKeyCondData& step, const KEYCURSOR& cursor, int& hold, const cInputRuns& input, bool mirrored)
{
    int held = -1;
    const int result = JudgeKeyStep(step, [&](int e, int mark) {
        // Only steps with m_bMirror 1 are mirrored, and then both the cursor and the runs are read
        // at the mirrored entry.
        const int entry = mirrored && step.m_bMirror == 1 ? Mirrored(e) : e;
        const auto& runs = RunsOf(input, entry);
        const int run = cursor.nRun[entry];
        const int frames = cursor.nFrames[entry];
        const bool known = cursor.nPast[entry] == 0 && run < static_cast<int>(runs.size());
        if (!known || !KeyHeldInRange(runs[run], frames, step, mark)) return KEY_MISSES;
        // The hold comes from the matching keys by mode. Mode 0 keeps the fewest frames, so keys
        // held 4 and 7 give 4; mode 1 keeps the most; mode 2 keeps the last match, which is the
        // only one when the step holds; other modes keep the first.
        if (held < 0 || step.m_cMode == 2 || (step.m_cMode == 0 ? frames < held : step.m_cMode == 1 && frames > held))
            held = frames;
        return KEY_MATCHES;
    });
    // A step that holds by no key still covers one frame.
    hold = held > 0 ? held : 1;
    return result;
}

int KeyStepHeldNow(const cKeyCondData& step, const cInputRuns* input)
{
    if (!input) return 0;
    return JudgeKeyStep(step, [&](int e, int mark) {
        // Only pressed and released marks are judged. Run 0 is the present run, and an entry with
        // no runs counts as up.
        if (mark != KEYMARK_PRESSED && mark != KEYMARK_RELEASED) return KEY_IGNORED;
        const auto& runs = RunsOf(*input, e);
        const bool on = !runs.empty() && runs[0].bOn;
        return on == (mark == KEYMARK_PRESSED) ? KEY_MATCHES : KEY_MISSES;
    });
}

int MatchKeySteps(const std::vector<cKeyCondData*>& steps, int window, const cInputRuns& input, bool mirrored,
                  bool keyOverlap)
{
    if (steps.empty()) return 0;
    KEYCURSOR cursor;
    StartKeyCursor(cursor, input);
    int s = static_cast<int>(steps.size()) - 1;
    int hold = 1;
    if (!steps[s] || !MatchKeyStepAt(*steps[s], cursor, hold, input, mirrored)) return 0;
    while (s > 0) {
        const cKeyCondData* later = steps[s];
        const cKeyCondData* step = steps[--s];
        if (!step) return 0;
        // Going back by the later step's hold puts the cursor on the frame before that step began
        // to hold. A last step held 6 frames sends the search 6 frames back.
        AdvanceKeyCounters(cursor, input, hold);
        int h = 1;
        if (MatchKeyStepAt(*step, cursor, h, input, mirrored)) {
            hold = h;
            continue;
        }
        if (window <= 0) return 0;
        int back = 0;
        bool found = false;
        while (back < window) {
            AdvanceKeyCounters(cursor, input, 1);
            ++back;
            if (MatchKeyStepAt(*step, cursor, h, input, mirrored)) {
                found = true;
                break;
            }
        }
        if (!found) {
            // Into the first frame of the later step's hold: the earlier step
            // must hold there, and (unless overlapping is allowed) the later
            // one not.
            AdvanceKeyCounters(cursor, input, -(back + 1));
            if (!MatchKeyStepAt(*step, cursor, h, input, mirrored)) return 0;
            int unused = 0;
            if (!keyOverlap && MatchKeyStepAt(*later, cursor, unused, input, mirrored)) return 0;
        }
        hold = h;
    }
    return 1;
}
