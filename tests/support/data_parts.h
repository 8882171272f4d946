#pragma once
// The parts of the data layers' globals and of what they hold, for their
// fingerprints (fingerprint.h): every member, each by name, in the order
// the type declares them. tests/files/global_watch_test.cpp holds each list
// to its type (a member added to a type and not here fails it).
#include "files/game_data.h"
#include "records/record_context.h"

template <class Walk>
void Parts(Walk& walk, const cGameData& v)
{
    walk(v.DataBase, v.SystemData, v.CommonPalette, v.StageData, v.PlayStageData, v.GameProgress, v.ReplayProgress,
         v.LastReplayProgress, v.Replay, v.LastReplay, v.WorldMap, v.SaveSlotList, v.Options, v.RankingSet,
         v.FrameTables);
}

template <class Walk>
void Parts(Walk& walk, const cDataBase& v)
{
    walk(v.m_AnimeSet, v.m_Anime, v.m_BmpCharaExc, v.m_SwordType, v.m_Effect, v.m_CharaEffect, v.m_ScrEffect,
         v.m_Picture, v.m_Sound, v.m_Bgm, v.m_CharaEffectRev, v.m_ScrEffectRev);
}

template <class Walk>
void Parts(Walk& walk, const cSystemData& v)
{
    walk(v.m_strTitle, v.m_nFontFace, v.m_bIconLetters, v.m_bCenterGlyphs, v.m_bFullColor, v.m_TransparentColor,
         v.m_nD3DFullBpp, v.m_nDDFullBpp, v.m_nColorCycleStep, v.m_bPaletteCycle, v.m_bPauseHidesStage, v.m_TitleMenu,
         v.m_bTitleMenuImage, v.m_WorldMapMenu, v.m_OptionMenu, v.m_RankingModeNames, v.m_TextList, v.m_StatusItems,
         v.m_DefaultLives, v.m_InfiniteLives, v.m_ModeSettings, v.m_bStoryKeepLives, v.m_bStoryRetryPrompt,
         v.m_bStoryRestartCleared, v.m_bChallengeRestartCleared, v.m_bStoryRestoreVars, v.m_bChallengeRestoreVars,
         v.m_bFreeRestoreVars, v.m_bDirectRestoreVars, v.m_bExtraLifeByScore, v.m_nExtraLifeScore, v.m_nChallengeCount,
         v.m_bChallengeAllOpen, v.m_bReplay, v.m_CarryOverKeep, v.m_CarryOverReset, v.m_bMapShowLives, v.m_bMapShowBest,
         v.m_bMenuShowTotal, v.m_bChallengeShowBest, v.m_bChallengeShowTotal, v.m_SoundFiles, v.m_MenuBgm,
         v.m_MenuBgmLoop, v.m_IniOptions, v.m_bKeepFlaggedFlows, v.m_bNoScrollCarry, v.m_bRescaleByHitHeight,
         v.m_bKeepDefeatedChara, v.m_bD3DCharaColor, v.m_bFlowRefire, v.m_bThunderNoGap, v.m_bPlaceIgnoresCond,
         v.m_bKeyOverlap, v.m_bRisingLands, v.m_bKeepNegativeTime, v.m_bReserved696, v.m_bLegacyStartTrigger);
}

template <class Walk>
void Parts(Walk& walk, const cPaletteData& v)
{
    walk(v.m_Blocks, v.m_Charas, v.m_Items);
}

template <class Walk>
void Parts(Walk& walk, const cStageData& v)
{
    walk(v.m_nWidth, v.m_nKept2, v.m_nKept3, v.m_nHeight, v.m_bScrollLeft, v.m_bScrollRight, v.m_bScrollTop,
         v.m_bScrollBottom, v.m_nScrollLeft, v.m_nScrollRight, v.m_nScrollTop, v.m_nScrollBottom, v.m_nFrameRate,
         v.m_bTimeLimit, v.m_nTimeLimit, v.m_nTimeWarning, v.m_bAutoScrollX, v.m_bAutoScrollY, v.m_nAutoScrollSpeedX,
         v.m_nAutoScrollSpeedY, v.m_dGravity, v.m_nHitCheckLevel, v.m_nShotHitPasses, v.m_nBgm, v.m_bBgmLoop,
         v.m_bBgmKeep, v.m_bDrawLayers, v.m_bCarryIn, v.m_bCarryOut, v.m_bStatusBar, v.m_bAutoClearEnd,
         v.m_bStageBanner, v.m_bStartBanner, v.m_bClearBanner, v.m_bGameOverBanner, v.m_nPlayerBodyW, v.m_nPlayerBodyH,
         v.m_nPlayerBodyFloatW, v.m_nPlayerBodyFloatH, v.m_nPlayerHitW, v.m_nPlayerHitH, v.m_nPlayerHitFloatW,
         v.m_nPlayerHitFloatH, v.m_nPlayerHitSize1W, v.m_nPlayerHitSize1H, v.m_nPlayerCentredW, v.m_nPlayerCentredH,
         v.m_nPlayerBodyAlign, v.m_nPlayerBodyFloatAlign, v.m_nPlayerHitAlign, v.m_nPlayerHitFloatAlign,
         v.m_BoxDisplayMode, v.m_BoxDisplayColor, v.m_nCharaBodyW, v.m_nCharaBodyH, v.m_nCharaBodyFloatW,
         v.m_nCharaBodyFloatH, v.m_nCharaHitW, v.m_nCharaHitH, v.m_nCharaHitFloatW, v.m_nCharaHitFloatH,
         v.m_nCharaHitSize1W, v.m_nCharaHitSize1H, v.m_nCharaBodyAlign, v.m_nCharaBodyFloatAlign, v.m_nCharaHitAlign,
         v.m_nCharaHitFloatAlign, v.m_nItemBoxW, v.m_nItemBoxH, v.m_nShotBoxW, v.m_nShotBoxH, v.m_nKept78, v.m_nKept79,
         v.m_nShotBox2W, v.m_nShotBox2H, v.m_nKept82, v.m_nKept83, v.m_nKept84, v.m_nObjectLimitX, v.m_nObjectLimitY,
         v.m_nSubSteps, v.m_dSpeedScale, v.m_dSubStepsSquared, v.m_dSpeedLimit, v.m_dGravityStep, v.m_dSpeedLimitStep,
         v.m_nSubSteps8, v.m_bOnScreenOnly, v.m_nInvAttackerCpu, v.m_nInvGeneralCpu, v.m_nInvAttackerPlayer,
         v.m_nInvGeneralPlayer, v.m_sText, v.m_nSubSteps6, v.m_RankList, v.m_ScreenEdges, v.m_Blocks, v.m_Charas,
         v.m_Items, v.m_PlacedBlocks, v.m_PlacedCharas, v.m_PlacedItems, v.m_Backgrounds, v.m_Texts, v.m_sPath,
         v.m_bLoaded);
}

template <class Walk>
void Parts(Walk& walk, const cGameProgress& v)
{
    walk(v.m_bCarryOver, v.m_nMapX, v.m_nMapY, v.m_nMapStageRef, v.m_nLap, v.m_nStageNo, v.m_nArea, v.m_nStartLives,
         v.m_nLives, v.m_nScore, v.m_nTotalScore, v.m_nBestTotal, v.m_nTotalTimeLeft, v.m_nTotalClearTime, v.m_nTotalHp,
         v.m_nTotalSp, v.m_bLinked, v.m_nBgm, v.m_bBgmLoop, v.m_nMapFacing, v.m_bBackFromStage, v.m_nMapSafeX,
         v.m_nMapSafeY, v.m_nChallengeOpen, v.m_nSlot, v.m_bAutoSave, v.m_bShowRanking, v.m_nRankingGenre,
         v.m_bNextStart, v.m_nNextStartX, v.m_nNextStartY, v.m_nNextStartDir, v.m_sStageKey, v.m_sPlayerName,
         v.m_SaveTime, v.m_CarryFlags, v.m_CarryOver, v.m_BestValues, v.m_ChallengeRecords, v.m_ClearFlags,
         v.m_CommonVars, v.m_StartCommonVars, v.m_nStartStageLives, v.m_nStartStageTotal);
}

template <class Walk>
void Parts(Walk& walk, const cReplay& v)
{
    walk(v.m_DirValues, v.m_ButtonValues, v.m_DirRuns, v.m_ButtonRuns, v.m_nSeed, v.m_nDirPos, v.m_nButtonPos,
         v.m_nDirFrames, v.m_nButtonFrames);
}

template <class Walk>
void Parts(Walk& walk, const cWorldMap& v)
{
    walk(v.m_nWidth, v.m_nHeight, v.m_nPitch, v.m_nShift, v.m_nStartX, v.m_nStartY, v.m_nBackColor, v.m_bBackPicture,
         v.m_sName, v.m_sBackFile, v.m_Chips, v.m_Cells, v.m_Points, v.m_SparePoints);
}

template <class Walk>
void Parts(Walk& walk, const cWorldMapPoint& v)
{
    walk(v.m_nX, v.m_nY, v.m_sName, v.m_Stages);
}

template <class Walk>
void Parts(Walk& walk, const cRankingSet& v)
{
    walk(v.m_Rankings);
}

template <class Walk>
void Parts(Walk& walk, const cRanking& v)
{
    walk(v.m_bHighFirst, v.m_Entries);
}

template <class Walk>
void Parts(Walk& walk, const cSaveSlotData& v)
{
    walk(v.m_bExists, v.m_Time, v.m_bDamaged);
}

template <class Walk>
void Parts(Walk& walk, const FRAMETABLES& v)
{
    walk(v.AnimeFrameTable, v.EffectFrameTable);
}

template <class Walk>
void Parts(Walk& walk, const cOptionData& v)
{
    walk(v.m_nPalette, v.m_bBgm, v.m_nVolume, v.m_nRankingMode, v.m_sRankingName);
}

template <class Walk>
void Parts(Walk& walk, const cRecordContext& v)
{
    walk(v.nAnimeSets, v.nAnimes, v.nEffects, v.nCharaEffects, v.nScrEffects, v.nPictures, v.nSounds, v.nBgms,
         v.nCharaImages, v.SwordFrames, v.nPaletteBlocks, v.nPaletteCharas, v.nPaletteItems, v.Palettes, v.bFromEditor,
         v.nKeepFlaggedFlows, v.nDataVersion, v.bStripCR);
}
