/*
 * Holds the sample game's stages in memory, gives tests a few edits of them and a reader for input
 * scripts, and drives the stage-play screen frame by frame without a window. The constructor saves
 * the globals a play changes, builds the database, tables, palette, stages, map and settings into
 * GameData, and then hooks the host to the shell. Load copies one stored stage into GameData, and
 * Play must follow it, because the scene it makes reads GameData. Play feeds the expanded script
 * to the shell each play frame and fills its report by comparing foes, shots, items and the lift
 * before and after each Run.
 */
#include "tests/stage/sample_plays.h"

#include <cctype>
#include <cstddef>
#include <map>
#include <memory>

#include "shell/scene_base.h"
#include "system/input_runs.h"
#include "files/database.h"
#include "files/frame_tables.h"
#include "files/game_data.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "records/command_labels.h"
#include "stage/objects/effect.h"
#include "stage/objects/key_input.h"
#include "stage/objects/play_links.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tools/sample/definitions.h"
#include "tools/sample/sample_database.h"
#include "tools/sample/stages.h"
#include "tools/sample/system_settings.h"
#include "tools/sample/world.h"

// Found with tools/play_search.cpp (the caves' wait for the lift by hand).
const SamplePlayScript SAMPLE_PLAYS[7] = {
    {"Meadow.stg4_001",
     "R40 F3 .30 RJ20 R34 RJ12 R30 RJ20 R34 RJ20 R34 RJ20 R34 RJ20 R34 R32 RJ20 R34 RJ20 R34 RJ20 R34 RJ20 R34"},
    {"Caves.stg4_000",
     "R1 RJ16 .30 RJ20 R34 R32 RJ20 R34 R32 RJ20 R34 R8 L8 F3 .30 R12 .186 RJ6 R10 R20 .150 "
     "RJ20 R40 F3 .20 RJ20 R34 RJ20 R34 RJ20 R34 R32"},
    {"Castle.stg4_000",
     "R3 J8 .25 F3 .30 RJ20 R34 RJ20 R34 RJ20 R34 RJ20 .40 RJ20 R34 RJ20 R34 RJ20 R34 RJ20 R34 "
     "RJ20 R34 RJ12 R30 RJ20 R34"},
    {"c01-1.stg4_000",
     "R1 F4 .4 R32 R8 RJ12 R30 RJ12 R30 RJ4 R20 RJ16 .30 R8 .40 R8 L8 L8 R16 RJ20 R34 RJ12 R30 "
     "RJ20 R34 RJ12 R30"},
    {"c02-1.stg4_000", "R1 RJ12 R30 RJ20 R34 RJ16 .30 RJ20 R34 RJ12 R30 RJ12 R30 RJ20 R34 RJ20 R34 R32"},
    {"c03-1.stg4_000", "R1 RJ20 R34 RJ20 R34 RJ8 R24 RJ20 R34 RJ20 R34 RJ20 R34 RJ20 R34 RJ12 R30"},
    {"c03-2.stg4_000", "R1 F4 .30 RJ20 R34 RJ20 R34 RJ12 R30 RJ20 R34 RJ12 R30 RJ20 R34 RJ20 R34 R32"},
};

// Copies the first placed block that has a graphic and places two copies at columns
// BY_CHANCE_LATCHED and BY_CHANCE_FLICKERING of BY_CHANCE_ROW, each shown only while a random draw
// equals stage variable 200; a stage whose blocks all have graphic 0 is left unchanged.
void AddBlocksByChance(cStageData& stage)
{
    const cBlockData* ground = nullptr;
    for (const cBlockData& b : stage.m_PlacedBlocks)
        if (!ground && b.m_sGraphic != 0) ground = &b;
    if (!ground) return;
    // Copied by value before the push_back below, which can reallocate m_PlacedBlocks and leave
    // the ground pointer dangling.
    const cBlockData model = *ground;
    for (int column : {BY_CHANCE_LATCHED, BY_CHANCE_FLICKERING}) {
        cConditionData chance;
        chance.m_cKind = CONDITION_STATUS;
        chance.m_cLeftClass = 1;  // a variable
        chance.m_cLeftScope = 1;  // of the stage
        chance.m_sIndex = 200;
        chance.m_cOperator = 0;     // equals
        chance.m_cRightSource = 1;  // a random value
        chance.m_nRandomLow = 0;
        // With the variable at 0, the latched block's draw from 0 to 3 matches one time in four
        // and the flickering block's draw from 0 to 1 one time in two.
        chance.m_nRandomHigh = column == BY_CHANCE_LATCHED ? 3 : 1;
        cBlockData block = model;
        block.m_sCellX = static_cast<int16_t>(column);
        block.m_sCellY = BY_CHANCE_ROW;
        block.m_Conditions = {chance};
        block.m_cCondMode = 0;
        block.m_bCondLatch = column == BY_CHANCE_LATCHED ? 1 : 0;
        stage.m_PlacedBlocks.push_back(block);
    }
}

void AddMessageBeforeEachShot(cStageData& stage, int tenths)
{
    // The scroll and hit-check settings are applied even when the stage has no hero and no message
    // is added.
    stage.m_bAutoScrollX = 1;
    stage.m_nAutoScrollSpeedX = 10;
    // One sub-step a frame: the view has moved on a whole pixel when the
    // hero's flows run.
    stage.m_nHitCheckLevel = 1;
    const int hero = stage.FindHero();
    if (hero < 0) return;
    cCommandData message;
    message.m_cKind = FLOWCMD_MESSAGE;
    // All 17 parameters start at 0, so only the display mode, time and wait set below differ from
    // the defaults.
    message.m_Params.assign(17, 0);
    message.m_Params[6] = 2;  // shown for its time
    message.m_Params[7] = tenths;
    message.m_Params[8] = 1;  // the flow waits
    message.m_sText = "Fire!";
    message.m_bNoWait = 1;  // the shot follows in the same step
    for (cFlowData& flow : stage.m_PlacedCharas[static_cast<size_t>(hero)].m_Flows)
        for (size_t i = 0; i < flow.m_Commands.size(); ++i)
            if (flow.m_Commands[i].m_cKind == FLOWCMD_SHOT) {
                // Each shot gets its own message, inserted just before it.
                flow.m_Commands.insert(flow.m_Commands.begin() + static_cast<std::ptrdiff_t>(i), message);
                // Steps onto the shot that the insert moved to i + 1, so the loop's own ++i passes
                // it; otherwise the same shot would match again and messages would be inserted
                // forever. For example, [A, SHOT] becomes [A, MSG, SHOT] when i is 1, i goes to 2
                // and then 3, and the loop ends.
                ++i;
            }
}

void AddShotThatClearsOnAHit(cStageData& stage)
{
    // Zero tenths, so the scrolling and the messages come along, but the messages hold the game
    // for no time.
    AddMessageBeforeEachShot(stage, 0);
    // The spark starts this far ahead of the hero (it faces right): at the
    // first slime's right edge when fired after a message at frame 61 of
    // SHOT_THAT_CLEARS_SCRIPT from where the hero stands then, a pixel past
    // it from where the hero stood in the frame before.
    constexpr int16_t AHEAD = -332;
    for (cCharaData& chara : stage.m_PlacedCharas)
        for (cFlowData& flow : chara.m_Flows) {
            // Player-controlled charas get the far-ahead spark on every shot command that has shot
            // data; every other chara's died-triggered flows get a stage clear as their first
            // command, so any foe's death clears the stage.
            if (chara.m_cControl == CHARA_PLAYER) {
                for (cCommandData& command : flow.m_Commands)
                    if (command.m_cKind == FLOWCMD_SHOT && command.m_pShot) command.m_pShot->m_sOffsetX = AHEAD;
            } else if (flow.m_cTrigger == TRIGGER_DIED) {
                cCommandData clear;
                clear.m_cKind = FLOWCMD_STAGE_CLEAR;
                // The parameter count comes from the command label table, so the clear has as many
                // parameters as the game expects.
                clear.m_Params.assign(aCommandLabel[FLOWCMD_STAGE_CLEAR].nParams, 0);
                flow.m_Commands.insert(flow.m_Commands.begin(), clear);
            }
        }
}

// Reads each run's letters first, ORing them into the direction and button words, then its count,
// and appends that many copies of the pair. "LJ1" gives one frame of {1, 1}, and "UDF1" gives
// {4|8, 2} = {12, 2}; "R0" is valid and adds no frames.
std::vector<std::pair<uint16_t, uint16_t>> ExpandPlayScript(const std::string& script)
{
    std::vector<std::pair<uint16_t, uint16_t>> frames;
    size_t i = 0;
    while (i < script.size()) {
        if (script[i] == ' ') {
            ++i;
            continue;
        }
        uint16_t direction = 0, buttons = 0;
        // A space between a run's letters and its count falls to the default case, so "R 3"
        // empties the script just as an unknown letter does.
        for (; i < script.size() && !std::isdigit(static_cast<unsigned char>(script[i])); ++i) {
            switch (script[i]) {
            case 'L': direction |= 1; break;
            case 'R': direction |= 2; break;
            case 'U': direction |= 4; break;
            case 'D': direction |= 8; break;
            case 'J': buttons |= 1; break;
            case 'F': buttons |= 2; break;
            case '.': break;
            default: return {};
            }
        }
        int n = 0;
        size_t digits = 0;
        for (; i < script.size() && std::isdigit(static_cast<unsigned char>(script[i])); ++i, ++digits) {
            n = n * 10 + (script[i] - '0');
            // Checked after every digit, so a count above 100000 empties the script before n can
            // overflow; "R99999999999" stops at its sixth digit.
            if (n > 100000) return {};
        }
        // Letters with no count, such as "R" or the trailing "J" of "R2 J", empty the whole
        // script.
        if (digits == 0) return {};
        frames.insert(frames.end(), static_cast<size_t>(n), {direction, buttons});
    }
    return frames;
}

namespace {

STAGEMODES Modes(int playMode, int startKind, int previousScene)
{
    STAGEMODES m;
    m.nPlayMode = playMode;
    m.nStartKind = startKind;
    m.nPreviousScene = previousScene;
    // Every mode set names the stage screen as the next scene; the callers differ only in play
    // mode, start kind and previous scene.
    m.nNextScene = SCENE_STAGE;
    return m;
}

}  // namespace

STAGEMODES StageFileModes() { return Modes(2, 3, SCENE_TITLE); }

STAGEMODES StoryModes() { return Modes(0, 0, SCENE_WORLDMAP); }

namespace {

// A file's name without its folders.
std::string FileName(const std::string& path, char separator) { return path.substr(path.rfind(separator) + 1); }

// Foes are charas not on the player's side whose definitions lack full-cell boxes.
bool IsFoe(const cNpc& c) { return c.m_nSide != Side::Player && !c.m_Def.m_bFullCellBoxes; }

}  // namespace

SampleGame::SampleGame()
{
    // The globals are kept before they are overwritten below, so ProgramState can put them back
    // when the game goes.
    KeepPlayData(m_State);
    m_State.Keep(GameData.WorldMap);
    m_State.Keep(GameData.DataBase);
    m_State.Keep(GameData.FrameTables.AnimeFrameTable);
    m_State.Keep(GameData.FrameTables.EffectFrameTable);
    // The database and the tables start-up builds from it.
    UseSampleDatabaseCounts();
    MakeSampleDatabase(GameData.DataBase);
    GameData.DataBase.CopyReversedEffectLists();
    // The frame tables are built after the database and its reversed effect lists, since they are
    // built from it.
    BuildAnimeFrameTable(GameData.FrameTables.AnimeFrameTable);
    BuildEffectFrameTable(GameData.FrameTables.EffectFrameTable);
    GameData.CommonPalette = MakeCommonPalette();
    // MakeStages takes the common palette, so the palette must be made first; stages are stored
    // under their names without folders.
    for (cStageFile& f : MakeStages(GameData.CommonPalette)) m_Stages.emplace_back(FileName(f.sPath, '/'), f.Stage);
    m_Map = MakeWorldMap();
    GameData.WorldMap = m_Map;
    GameData.SystemData = cSystemData();
    MakeSystemSettings(GameData.SystemData);
    GameData.GameProgress.Reset();
    ScriptShell();
}

void SampleGame::ScriptShell()
{
    m_Host.onReadInput = [this](uint16_t& d, uint16_t& b) {
        d = m_Shell.wDirection;
        b = m_Shell.wButtons;
    };
    m_Host.onWriteInput = [this](uint16_t d, uint16_t b, int) {
        m_Shell.wDirection = d;
        m_Shell.wButtons = b;
    };
    m_Host.onRecordInput = [this] { m_Shell.Input.AddRunFrame(m_Shell.wDirection, m_Shell.wButtons); };
    // Only the pause key is ever reported down, and only as the shell's bPause.
    m_Host.onKeyDown = [this](int key) { return key == STAGEKEY_PAUSE ? m_Shell.bPause : 0; };
    m_Host.onHandOver = [this](int nextScene) { m_Shell.HandOvers.push_back(nextScene); };
    m_Host.onKeyInput = cHarnessHost::KeyHistories({&m_Shell.Input});
    // A fixed seed makes each play's random draws repeat, so the scripts give the same result
    // every run.
    m_Host.onNewSeed = cHarnessHost::FixedSeed(12345u);
    // A wait holds the game for the shell's wait frames, drawn as the pause
    // loop draws them; with none the player reads at once.
    m_Host.onRunPauseLoop = [this](cStageWorld& world, int) {
        // Non-empty texts are recorded before the wait frames are drawn, so a zero-frame message
        // is still reported.
        for (const cMessage& m : world.m_MessageList)
            if (!m.m_strText.empty()) m_Shell.Messages.push_back(m.m_strText);
        for (int i = 0; i < m_Shell.nWaitFrames; ++i) static_cast<cStageScene&>(world).DrawPlayScreen(1, 1, 0, 1);
    };
    // The stage files are the generator's, kept in "data\stg4\" as the game
    // keeps them: the next area of a chain is found and read from there.
    m_Host.onFindStageFile = [this](std::string& path, const std::string& name) {
        // The name is cut after its last backslash; one without a backslash is kept whole, because
        // npos + 1 wraps to 0.
        const std::string newest = NewestRevision(FileName(name, '\\'));
        if (newest.empty()) return 0;
        path = "data\\stg4\\" + newest;
        return 1;
    };
    m_Host.onLoadStage = [this](const std::string& path) { return Load(FileName(path, '\\')) ? 1 : 0; };
}

const cStageData* SampleGame::Stage(const std::string& name) const
{
    for (const auto& s : m_Stages)
        if (s.first == name) return &s.second;
    return nullptr;
}

std::string SampleGame::NewestRevision(const std::string& name) const
{
    std::string newest;
    for (const auto& s : m_Stages)
        if (s.first.compare(0, name.size() + 1, name + "_") == 0 && s.first > newest) newest = s.first;
    return newest;
}

bool SampleGame::Load(const std::string& name)
{
    const cStageData* stage = Stage(name);
    // An unknown name returns false and leaves GameData as it was.
    if (!stage) return false;
    GameData.StageData = *stage;
    GameData.StageData.m_sPath = "data\\stg4\\" + name;
    CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
    return true;
}

SamplePlayReport SampleGame::Play(const std::string& script, const STAGEMODES& modes, int extraFrames)
{
    // A fresh shell each play, so hand-overs, messages and recorded input from an earlier play are
    // not carried over.
    m_Shell = SampleShell();
    SampleShell& shell = m_Shell;
    m_Host.Modes = modes;

    SamplePlayReport report;
    auto scene = std::make_unique<cStageScene>(GameData, m_Host);
    scene->m_Modes = modes;
    const std::vector<std::pair<uint16_t, uint16_t>> input = ExpandPlayScript(script);
    size_t next = 0;
    int frame = 0, after = 0, waiting = 0;
    // Frames outside play (fade, banners, the clear) are bounded on their own.
    while (shell.HandOvers.empty() && after <= extraFrames && waiting < 2000 &&
           (m_nMaxPlayFrames == 0 || frame < m_nMaxPlayFrames)) {
        // Taken before Run, so a frame counts as play when the screen was playing at its start,
        // including the frame that leaves play.
        const bool playing = scene->m_nState == STAGE_PLAY;
        if (playing && next < input.size()) {
            shell.wDirection = input[next].first;
            shell.wButtons = input[next].second;
            ++next;
        } else {
            // Past the script nothing is held; in a state between plays
            // confirm is pressed every other frame, each a new press.
            shell.wDirection = 0;
            // On even waiting counts confirm is pressed and on odd ones released (1, 0, 1, 0), so
            // each press is a new one; after the script in play, nothing is held and after counts
            // up until it passes extraFrames.
            shell.wButtons = !playing && waiting % 2 == 0 ? 1 : 0;
            if (playing) ++after;
        }
        if (!playing) ++waiting;

        std::map<int, std::pair<double, double>> foes;
        std::map<int, std::pair<double, double>> shots;
        std::map<int, std::pair<double, double>> items;
        double heroX = 0, heroY = 0;
        double liftX = 0;
        int ridden = 0;
        // Positions are taken before Run so they can be compared with the lists after it.
        if (playing && !scene->m_Player.empty()) {
            for (const cNpc& c : scene->m_CharaList)
                if (IsFoe(c) && !c.m_bDead) foes[c.m_nRef] = {c.m_dLeft, c.m_dTop};
            for (const cShot& s : scene->m_ShotList)
                if (s.m_nSide == Side::Player) shots[s.m_nRef] = {s.m_dLeft, s.m_dTop};
            for (const cItem& i : scene->m_ItemList) items[i.m_nRef] = {i.m_dLeft, i.m_dTop};
            heroX = scene->m_Player[P1].m_dLeft;
            heroY = scene->m_Player[P1].m_dTop;
            ridden = scene->m_Player[P1].m_Ride.IsOn() ? scene->m_Player[P1].m_Ride.CarrierRef() : 0;
            for (const cNpc& c : scene->m_CharaList)
                if (c.m_nRef == ridden) liftX = c.m_dLeft;
        }
        const int deadBefore = scene->m_Player.empty() ? 0 : scene->m_Player[P1].m_bDead;

        scene->Run();

        // Frames outside play are neither counted nor reported, and the after-frame callback is
        // not called for them.
        if (!playing) continue;
        ++frame;
        if (m_lpAfterFrame) m_lpAfterFrame(*scene, frame - 1);
        if (scene->m_nState == STAGE_CLEAR && !report.bCleared) {
            report.bCleared = true;
            // Only the first clear is recorded; the count includes the frame in which the state
            // turned to STAGE_CLEAR.
            report.nPlayFrames = frame;
        }
        if (scene->m_Player.empty()) continue;
        // A death counts only when the hero goes from alive to dead within a frame.
        if (!deadBefore && scene->m_Player[P1].m_bDead) ++report.nDeaths;
        // Carried: still on the lift it stood on, and the lift has moved.
        if (ridden && scene->m_Player[P1].m_Ride.IsOn() && scene->m_Player[P1].m_Ride.CarrierRef() == ridden)
            for (const cNpc& c : scene->m_CharaList)
                if (c.m_nRef == ridden && c.m_dLeft != liftX) ++report.nRideFrames;
        // A foe gone or dead in a frame in which a shot of the hero that was
        // close to it is used up fell to that shot.
        for (const auto& foe : foes) {
            bool alive = false;
            for (const cNpc& c : scene->m_CharaList)
                if (c.m_nRef == foe.first && !c.m_bDead) alive = true;
            if (alive) continue;
            for (const auto& shot : shots) {
                bool left = true;
                for (const cShot& s : scene->m_ShotList)
                    if (s.m_nRef == shot.first) left = false;
                const double dx = shot.second.first - foe.second.first, dy = shot.second.second - foe.second.second;
                // A foe counts as a kill if any of the hero's shots that existed before the frame
                // is now gone and was within 64 pixels on both axes of the foe's earlier place;
                // the break stops one foe from counting twice.
                if (left && dx > -64 && dx < 64 && dy > -64 && dy < 64) {
                    ++report.nShotKills;
                    break;
                }
            }
        }
        // An item gone from beside the hero was taken.
        for (const auto& item : items) {
            bool still = false;
            for (const cItem& i : scene->m_ItemList) still = still || i.m_nRef == item.first;
            const double dx = item.second.first - heroX, dy = item.second.second - heroY;
            // The test uses the hero's place before the frame, within 48 pixels on both axes; an
            // item that vanishes farther away does not count.
            if (!still && dx > -48 && dx < 48 && dy > -48 && dy < 48) ++report.nItemsTaken;
        }
    }
    report.HandOvers = shell.HandOvers;
    report.Messages = shell.Messages;
    scene.reset();
    return report;
}
