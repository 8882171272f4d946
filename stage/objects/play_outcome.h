#pragma once
// What a step of play ends in, as the hits, the blocks, the items and the
// deaths hand it up to the play step: play goes on, the stage is cleared, or
// the player dies. None is zero, so `if (PlayOutcome o = Step())` asks
// whether the step ended the play.
enum PlayOutcome {
    OUTCOME_NONE = 0,
    OUTCOME_CLEAR = 1,
    OUTCOME_KILLED = 2,  // the player dies; from the blocks and the block characters,
                         // the character they moved is killed
};
