/*
 * Sets up a crowded stage for tests and fills a running scene with shots that do not move.
 * SetUpCrowdStage writes the global stage data: a 100 by 30 cell stage with a solid floor row, one
 * player and 200 computer characters split over two layers. It then copies the play settings from
 * that data. PlaceCrowdShots adds up to 200 shots to a scene that already exists and lists each
 * one in the hit layer that matches its own layer.
 */
#include "tests/stage/crowd_stage.h"

#include "files/game_data.h"
#include "files/stage_file.h"
#include "records/palette_data.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/shot_fire.h"

namespace {

// Every character placed here gets the same hit points and other values; only the control, the
// cell and the layer, which goes into m_cPass, differ.
cCharaData Placed(int control, int column, int row, int layer)
{
    cCharaData c;
    c.m_cControl = static_cast<int8_t>(control);
    c.m_sCellX = static_cast<int16_t>(column);
    c.m_sCellY = static_cast<int16_t>(row);
    c.m_nMaxHp = 5;
    c.m_nItemLink = -1;
    c.m_cFlying = 1;
    c.m_cRange = 3;
    c.m_cPass = static_cast<int8_t>(layer);
    return c;
}

}  // namespace

void SetUpCrowdStage()
{
    // Two palette blocks are made and only block 0 is set passable; the floor blocks below carry
    // their own collision.
    GameData.CommonPalette.m_Blocks.assign(2, cBlockData());
    GameData.CommonPalette.m_Blocks[0].m_cCollision = BLOCK_PASSABLE;
    GameData.StageData.Reset();
    GameData.StageData.m_nWidth = 100;
    GameData.StageData.m_nHeight = 30;
    GameData.StageData.m_nObjectLimitX = GameData.StageData.m_nObjectLimitY = 4000;
    GameData.StageData.m_nHitCheckLevel = 10;
    GameData.StageData.m_PlacedCharas = {Placed(CHARA_PLAYER, 3, 5, 0)};
    for (int i = 0; i < 200; ++i)
        GameData.StageData.m_PlacedCharas.push_back(Placed(CHARA_COMPUTER, 5 + i % 90, 2 + i / 90 * 4, 1 + i % 2));
    for (int column = 0; column < 100; ++column) {
        cBlockData floor;
        floor.m_sGraphic = 1;
        floor.m_cCollision = BLOCK_SOLID;
        floor.m_sCellX = static_cast<int16_t>(column);
        // Row 29 is the last row of the 30-row stage, so the floor spans the full width at its
        // bottom.
        floor.m_sCellY = 29;
        GameData.StageData.m_PlacedBlocks.push_back(floor);
    }
    // Shots stay wherever they are, in view or not.
    for (int edge : {3, 4}) {
        cScreenEdgeData& e = GameData.StageData.m_ScreenEdges[edge];
        e.m_bLeft = e.m_bRight = e.m_bTop = e.m_bBottom = 0;
    }
    // The copy comes after every edit above, so the play data sees all of them.
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
}

int PlaceCrowdShots(cStageScene& scene)
{
    cEdShot record;
    record.m_sSpeed = 0;
    int placed = 0;
    for (int i = 0; i < 200; ++i) {
        SHOTPLACE place;
        // Columns run 15..94 times 32, and rows are 12, 14 or 16 times 32. For example, i = 81
        // gives x 16 * 32 = 512 and y 14 * 32 = 448.
        place.m_nX = place.m_nStartX = (15 + i % 80) * 32;
        place.m_nY = place.m_nStartY = (12 + i / 80 * 2) * 32;
        place.m_nWidth = place.m_nHeight = 16;
        place.m_nDirection = 2;
        cShot& shot = scene.m_ShotList.emplace_back();
        // A shot whose Setup fails is popped again, so the list keeps only set-up shots and the
        // count covers only those.
        if (!shot.Setup(scene, scene.m_nNextShotSerial++, &scene.m_Player[P1], 11, record, place)) {
            scene.m_ShotList.pop_back();
            continue;
        }
        // Hit layers alternate between 3 and 4, and the shot is listed in the layer with the same
        // index.
        shot.m_nHitLayer = 3 + i % 2;
        // 2147483647 is INT_MAX, the largest life an int holds.
        shot.m_nLife = 2147483647;
        shot.m_bNoGravity = 1;
        scene.m_ShotLayers[static_cast<size_t>(shot.m_nHitLayer)].push_back(&shot);
        ++placed;
    }
    return placed;
}
