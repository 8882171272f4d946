// What the block under the player does to it: bounce, no jumping, a speed
// change or a conveyor push that outlasts the block by a frame, and the item
// the block hands over once a second.
#include <cstdint>

#include "files/game_data.h"
#include "files/stage_file.h"
#include "stage/objects/item.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_host.h"
#include "stage/objects/stage_world.h"
#include "stage/physics/block_collision.h"

namespace {

// Effect codes read from a block's m_cEffect beside BLOCKFX_SLIPPERY and the two conveyor codes;
// any other code does nothing here.
enum { BLOCKFX_BOUNCE = 1, BLOCKFX_NO_JUMP = 2 };

// False when there is no foot block, before it is dereferenced; a block counts only when its
// collision for the player's hit layer is BLOCK_SOLID, so other kinds give neither effect nor
// item.
bool StandsOnSolid(cStageWorld& world, cPlayer& player)
{
    return player.m_lpFootBlock && world.BlockCollision(*player.m_lpFootBlock, player.m_nHitLayer) == BLOCK_SOLID;
}

// A positive m_dSpeedScale wins; otherwise the sub-step count divides the conveyor speed, e.g.
// value 20 with 2 sub-steps gives 20 * 0.1 / 2 = 1.0 per pass.
double SpeedScale(const cStageData& stage)
{
    return stage.m_dSpeedScale > 0 ? stage.m_dSpeedScale : SubStepCount(stage);
}

}  // namespace

int ApplyBlockEffect(cStageWorld& world, cPlayer& player)
{
    if (player.m_bNoGravity) return 0;
    // A new effect is read only while no timed effect runs, so a slippery or conveyor effect runs
    // out its passes before the block is read again.
    if (player.m_nBlockEffectTime == 0 && StandsOnSolid(world, player)) {
        const cBlockData& block = *player.m_lpFootBlock;
        switch (block.m_cEffect) {
        case BLOCKFX_BOUNCE:
            world.Host().PlaySE(SE_BOUNCE);
            // m_nEffectValue is cast to int8_t, so a stored 200 is taken as -56 half blocks.
            player.m_dVy =
                player.JumpSpeedForHalfBlocks(world.Data().StageData, static_cast<int8_t>(block.m_nEffectValue));
            player.m_bJumpLocked = player.m_bJumping = 1;
            player.m_bJumpReady = 0;
            player.m_nJumpHold = cChara::JumpApexFrames(world.Data().StageData, player.m_dVy);
            break;
        case BLOCKFX_NO_JUMP: player.m_bNoJumpBlock = 1; break;
        case BLOCKFX_SLIPPERY:
            player.m_nBlockEffect = BLOCKFX_SLIPPERY;
            // A percentage multiplied into m_dVx each pass: 90 gives 0.9, so horizontal speed
            // drops by a tenth per pass while the timer runs.
            player.m_dBlockEffectValue = block.m_nEffectValue * 0.01;
            player.m_nBlockEffectTime = SubStepCount(world.Data().StageData);
            break;
        case BLOCKFX_CONVEYOR_A:
        case BLOCKFX_CONVEYOR_B:
            player.m_nBlockEffect = block.m_cEffect;
            player.m_dBlockEffectValue = block.m_nEffectValue * 0.1 / SpeedScale(world.Data().StageData);
            player.m_nBlockEffectTime = SubStepCount(world.Data().StageData);
            break;
        default: break;
        }
        // Every block read here except a no-jump one, including one with no effect at all, clears
        // the no-jump flag.
        if (block.m_cEffect != BLOCKFX_NO_JUMP) player.m_bNoJumpBlock = 0;
    }
    if (player.m_nBlockEffectTime > 0) {
        double amount = player.m_dBlockEffectValue;
        switch (player.m_nBlockEffect) {
        case BLOCKFX_SLIPPERY: player.m_dVx *= amount; break;
        case BLOCKFX_CONVEYOR_A:
            player.m_dVx -= amount;
            // Conveyor A pushes left, and any rightward added speed in m_dAx is dropped so it
            // cannot carry the player against the push.
            if (player.m_dAx > 0) player.m_dAx = 0;
            break;
        case BLOCKFX_CONVEYOR_B:
            player.m_dVx += amount;
            if (player.m_dAx < 0) player.m_dAx = 0;
            break;
        default: break;
        }
        // Pressed back onto the floor, the player meets the block again.
        if (--player.m_nBlockEffectTime == 0 && player.m_dVy >= 0) player.m_dVy += 1.0;
    }
    return 0;
}

PlayOutcome ApplyBlockItem(cStageWorld& world, cPlayer& player)
{
    if (player.m_bNoGravity) return OUTCOME_NONE;
    bool applied = false;
    if (player.m_nBlockItemCooldown == 0 && StandsOnSolid(world, player)) {
        const cBlockData& block = *player.m_lpFootBlock;
        const cItemData* def =
            block.m_cItemSource ? FindItemPaletteEntry(world.Data(), block.m_cItemSource, block.m_sItemIndex) : nullptr;
        if (def) {
            cItem item;
            item.Setup(world, 0, *def, 1);
            // A nonzero outcome is returned at once, before the cooldown starts.
            if (PlayOutcome outcome = world.ApplyItem(&item, &player)) return outcome;
            // 60 times the sub-step count in passes, e.g. 240 with 4 sub-steps.
            player.m_nBlockItemCooldown = 60 * SubStepCount(world.Data().StageData);
            applied = true;
        }
    }
    if (player.m_nBlockItemCooldown > 0) {
        if (player.m_bInAir) {
            // Leaving the ground clears the cooldown, so landing on the block again hands over its
            // item at once.
            player.m_nBlockItemCooldown = 0;
        } else {
            --player.m_nBlockItemCooldown;
            // Stepping onto another block: its item may come at once.
            if (player.m_lpFootBlock && player.m_lpLastFootBlock != player.m_lpPrevFootBlock && !applied) {
                // The applied check keeps the cooldown that was started on this very pass.
                player.m_nBlockItemCooldown = 0;
                if (player.m_dVy >= 0) player.m_dVy += 1.0;
            }
        }
    }
    return OUTCOME_NONE;
}
