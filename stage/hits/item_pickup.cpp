// The player taking items by touching them with its item box; what an item
// does to whoever takes it is the world's (cStageWorld::ApplyItem).
#include "records/flow_labels.h"
#include "stage/hits/hits.h"
#include "stage/objects/item.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_containers.h"
#include "stage/objects/stage_world.h"

// The first outcome other than none ends the pass, so later items wait for the next call.
PlayOutcome PickUpItems(cStageWorld& world, cPlayer& player)
{
    const HITRECT& box = player.m_ItemBox.rect;
    for (auto it = world.m_ItemList.begin(); it != world.m_ItemList.end();) {
        cItem& item = *it;
        int kind = item.m_ItemData.m_cTakeKind;
        // These are skipped without calling EndItemContact, so their contact entries are left as
        // they are.
        if (!item.m_bActive || item.m_bCarried || kind == ITEM_TAKE_NEVER) {
            ++it;
            continue;
        }
        if (!item.OverlapsRect(box.left, box.top, box.right, box.bottom)) {
            // Leaving the box ends an always-taken item's contact, so touching it again counts as
            // new and applies it again.
            if (kind == ITEM_TAKE_ALWAYS) player.EndItemContact(&item);
            ++it;
            continue;
        }
        // The trigger fires on every overlapping frame, even when an always-taken item's contact
        // has already applied it.
        player.FireTrigger(world, TRIGGER_HIT_ITEM);
        if (kind == ITEM_TAKE_ALWAYS) {
            // Taken once a contact.
            if (!player.IsNewItemContact(&item)) {
                ++it;
                continue;
            }
            // The item is recorded before ApplyItem, so it counts as touched even when applying it
            // ends play.
            player.m_TouchedItems.push_back(&item);
        }
        const PlayOutcome outcome = world.ApplyItem(&item, &player);
        if (kind == ITEM_TAKE_ONCE) {
            // EraseItemNode also drops the pointer from every player's touched list.
            it = EraseItemNode(world, it);
        } else {
            ++it;
        }
        if (outcome != OUTCOME_NONE) return outcome;
    }
    return OUTCOME_NONE;
}

std::list<cItem>::iterator EraseItemNode(cStageWorld& world, std::list<cItem>::iterator node)
{
    // This must run before the erase, because afterwards &*node would no longer name a live item.
    for (cPlayer& player : world.m_Player) player.EndItemContact(&*node);
    return world.m_ItemList.erase(node);
}
