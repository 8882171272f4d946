/*
 * Gives, for the fingerprints, the members of the game-data global, of the types held in it and of
 * the record context. Each cDescription specialisation sets Parts, a cParts list of member
 * pointers; V only shortens the described type's name. None of these lists declares an Unshown, so
 * the checks in description_check.h can match every member only through a pointer here.
 * NamedMembers also marks a list out of order once a pointer names a member declared before the
 * one just ahead of it, so a shuffled list is caught as well as a short one.
 */
#pragma once
// The parts of the data layers' globals and of what they hold, for their
// fingerprints (fingerprint.h): every member, each by name, in the order
// the type declares them. The build holds each list to its type, in every
// form (tests/support/layout_check.cpp): a member added to a type and not
// here stops it.

#include "files/game_data.h"
#include "records/record_context.h"
#include "tests/support/fingerprint.h"

// The root of the data layers: the data base first and the frame tables last.
template <>
struct cDescription<cGameData> {
    using V = cGameData;
    // A new top-level part goes in at its declared place, not at the end, or the order check
    // fails.
    static constexpr auto Parts =
        cParts(&V::DataBase, &V::SystemData, &V::CommonPalette, &V::StageData, &V::PlayStageData, &V::GameProgress,
               &V::ReplayProgress, &V::LastReplayProgress, &V::Replay, &V::LastReplay, &V::WorldMap, &V::SaveSlotList,
               &V::Options, &V::RankingSet, &V::FrameTables);
};

// The data base's tables. The two Rev tables close the list, after the sound and music tables,
// because that is where the type declares them.
template <>
struct cDescription<cDataBase> {
    using V = cDataBase;
    static constexpr auto Parts =
        cParts(&V::m_AnimeSet, &V::m_Anime, &V::m_BmpCharaExc, &V::m_SwordType, &V::m_Effect, &V::m_CharaEffect,
               &V::m_ScrEffect, &V::m_Picture, &V::m_Sound, &V::m_Bgm, &V::m_CharaEffectRev, &V::m_ScrEffectRev);
};

template <>
struct cDescription<cSystemData> {
    using V = cSystemData;
    // The longest list. A new setting needs its pointer inserted at its declared place. Every
    // member must appear, m_bReserved696 included, since nothing here is left out by name.
    static constexpr auto Parts =
        cParts(&V::m_strTitle, &V::m_nFontFace, &V::m_bIconLetters, &V::m_bCenterGlyphs, &V::m_bFullColor,
               &V::m_TransparentColor, &V::m_nD3DFullBpp, &V::m_nDDFullBpp, &V::m_nColorCycleStep, &V::m_bPaletteCycle,
               &V::m_bPauseHidesStage, &V::m_TitleMenu, &V::m_bTitleMenuImage, &V::m_WorldMapMenu, &V::m_OptionMenu,
               &V::m_RankingModeNames, &V::m_TextList, &V::m_StatusItems, &V::m_DefaultLives, &V::m_InfiniteLives,
               &V::m_ModeSettings, &V::m_bStoryKeepLives, &V::m_bStoryRetryPrompt, &V::m_bStoryRestartCleared,
               &V::m_bChallengeRestartCleared, &V::m_bStoryRestoreVars, &V::m_bChallengeRestoreVars,
               &V::m_bFreeRestoreVars, &V::m_bDirectRestoreVars, &V::m_bExtraLifeByScore, &V::m_nExtraLifeScore,
               &V::m_nChallengeCount, &V::m_bChallengeAllOpen, &V::m_bReplay, &V::m_CarryOverKeep, &V::m_CarryOverReset,
               &V::m_bMapShowLives, &V::m_bMapShowBest, &V::m_bMenuShowTotal, &V::m_bChallengeShowBest,
               &V::m_bChallengeShowTotal, &V::m_SoundFiles, &V::m_MenuBgm, &V::m_MenuBgmLoop, &V::m_IniOptions,
               &V::m_bKeepFlaggedFlows, &V::m_bNoScrollCarry, &V::m_bRescaleByHitHeight, &V::m_bKeepDefeatedChara,
               &V::m_bD3DCharaColor, &V::m_bFlowRefire, &V::m_bThunderNoGap, &V::m_bPlaceIgnoresCond, &V::m_bKeyOverlap,
               &V::m_bRisingLands, &V::m_bKeepNegativeTime, &V::m_bReserved696, &V::m_bLegacyStartTrigger);
};

// Blocks, characters and items, in that order.
template <>
struct cDescription<cPaletteData> {
    using V = cPaletteData;
    static constexpr auto Parts = cParts(&V::m_Blocks, &V::m_Charas, &V::m_Items);
};

template <>
struct cDescription<cStageData> {
    using V = cStageData;
    // The numbered kept members, m_nKept2 through m_nKept84, are named like the rest. With no
    // Unshown, leaving any of them out would leave a member unnamed.
    static constexpr auto Parts = cParts(
        &V::m_nWidth, &V::m_nKept2, &V::m_nKept3, &V::m_nHeight, &V::m_bScrollLeft, &V::m_bScrollRight,
        &V::m_bScrollTop, &V::m_bScrollBottom, &V::m_nScrollLeft, &V::m_nScrollRight, &V::m_nScrollTop,
        &V::m_nScrollBottom, &V::m_nFrameRate, &V::m_bTimeLimit, &V::m_nTimeLimit, &V::m_nTimeWarning,
        &V::m_bAutoScrollX, &V::m_bAutoScrollY, &V::m_nAutoScrollSpeedX, &V::m_nAutoScrollSpeedY, &V::m_dGravity,
        &V::m_nHitCheckLevel, &V::m_nShotHitPasses, &V::m_nBgm, &V::m_bBgmLoop, &V::m_bBgmKeep, &V::m_bDrawLayers,
        &V::m_bCarryIn, &V::m_bCarryOut, &V::m_bStatusBar, &V::m_bAutoClearEnd, &V::m_bStageBanner, &V::m_bStartBanner,
        &V::m_bClearBanner, &V::m_bGameOverBanner, &V::m_nPlayerBodyW, &V::m_nPlayerBodyH, &V::m_nPlayerBodyFloatW,
        &V::m_nPlayerBodyFloatH, &V::m_nPlayerHitW, &V::m_nPlayerHitH, &V::m_nPlayerHitFloatW, &V::m_nPlayerHitFloatH,
        &V::m_nPlayerHitSize1W, &V::m_nPlayerHitSize1H, &V::m_nPlayerCentredW, &V::m_nPlayerCentredH,
        &V::m_nPlayerBodyAlign, &V::m_nPlayerBodyFloatAlign, &V::m_nPlayerHitAlign, &V::m_nPlayerHitFloatAlign,
        &V::m_BoxDisplayMode, &V::m_BoxDisplayColor, &V::m_nCharaBodyW, &V::m_nCharaBodyH, &V::m_nCharaBodyFloatW,
        &V::m_nCharaBodyFloatH, &V::m_nCharaHitW, &V::m_nCharaHitH, &V::m_nCharaHitFloatW, &V::m_nCharaHitFloatH,
        &V::m_nCharaHitSize1W, &V::m_nCharaHitSize1H, &V::m_nCharaBodyAlign, &V::m_nCharaBodyFloatAlign,
        &V::m_nCharaHitAlign, &V::m_nCharaHitFloatAlign, &V::m_nItemBoxW, &V::m_nItemBoxH, &V::m_nShotBoxW,
        &V::m_nShotBoxH, &V::m_nKept78, &V::m_nKept79, &V::m_nShotBox2W, &V::m_nShotBox2H, &V::m_nKept82, &V::m_nKept83,
        &V::m_nKept84, &V::m_nObjectLimitX, &V::m_nObjectLimitY, &V::m_nSubSteps, &V::m_dSpeedScale,
        &V::m_dSubStepsSquared, &V::m_dSpeedLimit, &V::m_dGravityStep, &V::m_dSpeedLimitStep, &V::m_nSubSteps8,
        &V::m_bOnScreenOnly, &V::m_nInvAttackerCpu, &V::m_nInvGeneralCpu, &V::m_nInvAttackerPlayer,
        &V::m_nInvGeneralPlayer, &V::m_sText, &V::m_nSubSteps6, &V::m_RankList, &V::m_ScreenEdges, &V::m_Blocks,
        &V::m_Charas, &V::m_Items, &V::m_PlacedBlocks, &V::m_PlacedCharas, &V::m_PlacedItems, &V::m_Backgrounds,
        &V::m_Texts, &V::m_sPath, &V::m_bLoaded);
};

// The progress of a game: map position, stage, scores, lives, music, save slot and the
// carried-over values.
template <>
struct cDescription<cGameProgress> {
    using V = cGameProgress;
    // m_nStartStageLives and m_nStartStageTotal close the list as the type's last members.
    static constexpr auto Parts = cParts(
        &V::m_bCarryOver, &V::m_nMapX, &V::m_nMapY, &V::m_nMapStageRef, &V::m_nLap, &V::m_nStageNo, &V::m_nArea,
        &V::m_nStartLives, &V::m_nLives, &V::m_nScore, &V::m_nTotalScore, &V::m_nBestTotal, &V::m_nTotalTimeLeft,
        &V::m_nTotalClearTime, &V::m_nTotalHp, &V::m_nTotalSp, &V::m_bLinked, &V::m_nBgm, &V::m_bBgmLoop,
        &V::m_nMapFacing, &V::m_bBackFromStage, &V::m_nMapSafeX, &V::m_nMapSafeY, &V::m_nChallengeOpen, &V::m_nSlot,
        &V::m_bAutoSave, &V::m_bShowRanking, &V::m_nRankingGenre, &V::m_bNextStart, &V::m_nNextStartX,
        &V::m_nNextStartY, &V::m_nNextStartDir, &V::m_sStageKey, &V::m_sPlayerName, &V::m_SaveTime, &V::m_CarryFlags,
        &V::m_CarryOver, &V::m_BestValues, &V::m_ChallengeRecords, &V::m_ClearFlags, &V::m_CommonVars,
        &V::m_StartCommonVars, &V::m_nStartStageLives, &V::m_nStartStageTotal);
};

// A replay: its value and run arrays, then the seed and the read positions.
template <>
struct cDescription<cReplay> {
    using V = cReplay;
    // The positions and frame counts follow the arrays they index, as the type declares them.
    static constexpr auto Parts =
        cParts(&V::m_DirValues, &V::m_ButtonValues, &V::m_DirRuns, &V::m_ButtonRuns, &V::m_nSeed, &V::m_nDirPos,
               &V::m_nButtonPos, &V::m_nDirFrames, &V::m_nButtonFrames);
};

// The world map: size, start, background, then its chips, cells and points.
template <>
struct cDescription<cWorldMap> {
    using V = cWorldMap;
    static constexpr auto Parts = cParts(&V::m_nWidth, &V::m_nHeight, &V::m_nPitch, &V::m_nShift, &V::m_nStartX,
                                         &V::m_nStartY, &V::m_nBackColor, &V::m_bBackPicture, &V::m_sName,
                                         &V::m_sBackFile, &V::m_Chips, &V::m_Cells, &V::m_Points, &V::m_SparePoints);
};

// A map point: its position, its name and its stages.
template <>
struct cDescription<cWorldMapPoint> {
    using V = cWorldMapPoint;
    static constexpr auto Parts = cParts(&V::m_nX, &V::m_nY, &V::m_sName, &V::m_Stages);
};

// A ranking set holds only its rankings.
template <>
struct cDescription<cRankingSet> {
    using V = cRankingSet;
    static constexpr auto Parts = cParts(&V::m_Rankings);
};

// A ranking: whether high values come first, then its entries.
template <>
struct cDescription<cRanking> {
    using V = cRanking;
    static constexpr auto Parts = cParts(&V::m_bHighFirst, &V::m_Entries);
};

// A save slot's record: whether it exists, its time and whether it is damaged.
template <>
struct cDescription<cSaveSlotData> {
    using V = cSaveSlotData;
    static constexpr auto Parts = cParts(&V::m_bExists, &V::m_Time, &V::m_bDamaged);
};

// The animation and effect frame tables.
template <>
struct cDescription<FRAMETABLES> {
    using V = FRAMETABLES;
    static constexpr auto Parts = cParts(&V::AnimeFrameTable, &V::EffectFrameTable);
};

// The player's options: palette, music switch, volume and ranking mode and name.
template <>
struct cDescription<cOptionData> {
    using V = cOptionData;
    static constexpr auto Parts =
        cParts(&V::m_nPalette, &V::m_bBgm, &V::m_nVolume, &V::m_nRankingMode, &V::m_sRankingName);
};

// The record context is not one of the game-data global's parts above, but it is described here
// too.
template <>
struct cDescription<cRecordContext> {
    using V = cRecordContext;
    // Counts of the tables, the sword frames and palettes, then the flags, in declared order.
    static constexpr auto Parts =
        cParts(&V::nAnimeSets, &V::nAnimes, &V::nEffects, &V::nCharaEffects, &V::nScrEffects, &V::nPictures,
               &V::nSounds, &V::nBgms, &V::nCharaImages, &V::SwordFrames, &V::nPaletteBlocks, &V::nPaletteCharas,
               &V::nPaletteItems, &V::Palettes, &V::bFromEditor, &V::nKeepFlaggedFlows, &V::nDataVersion, &V::bStripCR);
};
