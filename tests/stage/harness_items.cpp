/*
 * Adds a set-up, active item to a test world at a given stage cell.
 */
#include "tests/stage/harness_items.h"

#include "records/item_data.h"
#include "stage/objects/item.h"
#include "stage/scene/stage_scene.h"

cItem& HarnessPlaceItem(cStageWorld& world, const cItemData& def, int column, int row)
{
    std::list<cItem>& items = world.m_ItemList;
    cItem& item = items.emplace_back();
    // The item's number is the list size after the append, so the first item placed gets 1.
    item.Setup(world, static_cast<int>(items.size()), def, 0);
    item.SetBlockPos(world, column, row);
    item.m_bActive = 1;
    return item;
}
