// The carried item's icon over a character.
#include "stage/draw/chip_source_draw.h"
#include "stage/draw/npc_draw.h"
#include "stage/objects/npc.h"

void DrawNpcIcon(const cGameData& data, DDSURFACEDATA* target, cNpc& chara)
{
    if (!chara.IconFrame()) return;
    const cItemData& item = chara.m_Item.m_ItemData;
    // The icon sits over the character's centre less a quarter of the item's draw width, and half
    // the item's height above its top: a 32-wide item gives 8, which centres the 16-pixel icon.
    DrawChipIcon(data, target, chara.m_nScreenLeft + (chara.m_nDrawW >> 1) - (chara.m_Item.m_nDrawW >> 2),
                 chara.m_nScreenTop - (chara.m_Item.m_nDrawH >> 1), item.m_cGraphicKind, item.m_sGraphic,
                 item.m_sGraphicOffset);
}
