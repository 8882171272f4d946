/*
 * Builds the stage screen for each display test and removes it afterwards. Game data the tests
 * change is kept so it can be restored. The scene is made on a harness host and gets fixed-width
 * message metrics, 256 stage variables, 8 character layers and both scroll axes.
 */
#include "tests/stage/stage_display_fixture.h"

#include "files/game_data.h"

void StageDisplayTest::SetUp()
{
    m_State.Keep(GameData.StageData);
    m_State.Keep(GameData.DataBase);
    m_State.Keep(GameData.FrameTables);
    // The system settings the screen reads (pause drawing, gauges).
    m_State.Keep(GameData.SystemData);
    m_lpHost = std::make_unique<cHarnessHost>();
    // The scene takes the host by reference, so the host is made first.
    m_lpScene = std::make_unique<cStageScene>(GameData, *m_lpHost);
    m_lpScene->m_MessageGfx.lpLineWidth = LineWidth;
    m_lpScene->m_MessageGfx.lpLineHeight = LineHeight;
    m_lpScene->m_StageVars.assign(256, 0);
    m_lpScene->m_CharaLayers.resize(8);
    for (cScrollAxis* a : {&m_lpScene->m_ScrollX, &m_lpScene->m_ScrollY}) {
        a->m_nMargin = 10;
        a->m_nBase = 320;
        a->m_dPos = 320;
    }
    m_lpScene->m_ScrollX.m_nViewSize = 640;
    m_lpScene->m_ScrollY.m_nViewSize = 480;
    // The upper limit is 320 + 40 * 32 = 1600.
    m_lpScene->m_ScrollX.m_nDefaultUpper = m_lpScene->m_ScrollX.m_nScrollLimitX = 320 + 40 * 32;
    m_lpScene->m_ScrollY.m_nDefaultUpper = m_lpScene->m_ScrollY.m_nScrollLimitX = 320 + 30 * 32;
    // Keep comes before Reset, so the progress as it was before the test is what gets put back.
    m_State.Keep(GameData.GameProgress).Reset();
}

void StageDisplayTest::TearDown()
{
    // The scene goes first because it still refers to the host.
    m_lpScene.reset();
    m_lpHost.reset();
}
