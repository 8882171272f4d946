/*
 * Plays the background-music entries through two back ends: cVox keeps one player per channel from
 * a library loaded at run time, and cBgm picks between it and cMidiPlayer for each entry.
 * cBgm::Init has to succeed first, because it sets the flag that the other cBgm methods check
 * before doing anything, sizes the per-channel state and points at the name tables. SetFile fills
 * an entry's rows and kind, and Play then reads them to choose the player.
 */
#include "system/bgm.h"

#include <cstring>

#include "base/checked.h"
#include "base/log.h"
#include "system/message_box.h"
#include "system/paths.h"

const char DefaultBgmOggNames[BGM_ENTRY_COUNT][BGM_OGG_NAME_SIZE] = {
    "bgm\\Title.ogg", "bgm\\WorldMap.ogg", "bgm\\Challenge.ogg", "bgm\\Option.ogg", "bgm\\Stage.ogg"};
const char DefaultBgmMidiNames[BGM_ENTRY_COUNT][BGM_MIDI_NAME_SIZE] = {
    "bgm\\Title.mid", "bgm\\WorldMap.mid", "bgm\\Challenge.mid", "bgm\\Option.mid", "bgm\\Stage.mid"};

// A library without the export is freed again, so m_hModule never holds one that cannot make
// players.
int cVox::Init()
{
    m_hModule = LoadLibraryA("Vox.dll");
    m_lpCreateVox = m_hModule
                        ? reinterpret_cast<LPCREATEVOX>(reinterpret_cast<void*>(GetProcAddress(m_hModule, "CreateVox")))
                        : nullptr;
    if (!m_lpCreateVox) {
        if (m_hModule) FreeLibrary(m_hModule);
        m_hModule = nullptr;
        ErrorBoxF("oggの初期化に失敗！");
        return 0;
    }
    return 1;
}

int cVox::Create(int n)
{
    m_nChannels = n;
    DeletePlayers();
    // m_nChannels keeps n as given, while the vector takes max(n, 0) slots.
    m_Players.assign(n > 0 ? n : 0, nullptr);
    for (VOXPLAYER*& player : m_Players) {
        // When Init failed the creator is null and the first slot fails; players made before a
        // failure stay listed for the next DeletePlayers.
        player = m_lpCreateVox ? m_lpCreateVox() : nullptr;
        if (!player) {
            OutOfMemoryExit();
            return 0;
        }
    }
    return 1;
}

int cVox::Play(int channel, const char* path, int loop)
{
    if (!path || !*path) return 0;
    // Any channel that was playing is stopped first, even when the new channel differs.
    Stop();
    if (m_Players.empty()) return 0;
    VOXPLAYER* player = CheckedAt(m_Players, channel);
    if (!player) return 0;
    player->lpOps->Close(player);
    if (!player->lpOps->Load(player, path)) {
        m_nPlaying = -1;
        return 0;
    }
    player->lpOps->SetLoop(player, loop ? VOX_LOOP_ENDLESS : 0);
    player->lpOps->Play(player);
    m_nPlaying = channel;
    return 1;
}

void cVox::Stop()
{
    if (m_nPlaying < 0) return;
    if (m_nPlaying < static_cast<int>(m_Players.size()) && m_Players[m_nPlaying])
        m_Players[m_nPlaying]->lpOps->Stop(m_Players[m_nPlaying]);
    m_nPlaying = -1;
}

void cVox::DeletePlayers()
{
    for (VOXPLAYER* player : m_Players)
        if (player) player->lpOps->Delete(player);
    m_Players.clear();
    m_nPlaying = -1;
}

void cVox::Release()
{
    DeletePlayers();
    if (m_hModule) FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_lpCreateVox = nullptr;
}

cBgm::cBgm()
{
    // The tables name every tune from construction on, before ApplyMusicSwitch hands them to Init.
    memcpy(m_OggNameTable, DefaultBgmOggNames, sizeof(m_OggNameTable));
    memcpy(m_MidiNameTable, DefaultBgmMidiNames, sizeof(m_MidiNameTable));
}

cBgm::~cBgm() { Release(); }

int cBgm::Init(int channels, char (*oggNames)[BGM_OGG_NAME_SIZE], char (*midiNames)[BGM_MIDI_NAME_SIZE], int entries)
{
    m_MidiPlayer.DeleteAll();
    if (!m_Vox.Init()) {
        // Without the player library the music stays off altogether.
        m_bInitialized = 0;
        TraceLog("m_Vox.Init失敗！");
        return 0;
    }
    // Set before SetChannels, which does nothing while the flag is 0.
    m_bInitialized = 1;
    SetChannels(channels);
    m_lpOggNames = oggNames;
    m_lpMidiNames = midiNames;
    // Until SetFile names an entry, Play tries its Ogg row and then its MIDI row.
    m_Kinds.assign(entries > 0 ? entries : 0, KIND_ANY);
    return 1;
}

void cBgm::SetChannels(int n)
{
    if (!m_bInitialized) return;
    m_MidiPlayer.Resize(n);
    m_Vox.Create(n);
    m_Backends.assign(n > 0 ? n : 0, BACKEND_NONE);
}

int cBgm::CheckEntry(int entry)
{
    if (m_Kinds.empty() || !m_lpOggNames || !m_lpMidiNames) return -1;
    // An out-of-range entry, such as 7 with 5 kinds, is reported and entry 0 is used.
    if (entry >= 0 && entry < static_cast<int>(m_Kinds.size())) return entry;
    ReportBadIndex('V', entry, static_cast<int>(m_Kinds.size()), static_cast<int>(sizeof(int)));
    return 0;
}

int cBgm::SetFile(int entry, const char* file)
{
    if (!m_bInitialized) return 1;
    const int e = CheckEntry(entry);
    if (e < 0) return 0;
    char* ogg = m_lpOggNames[e];
    char* midi = m_lpMidiNames[e];
    int& kind = m_Kinds[e];
    std::string name = file ? file : "";
    std::string extension;
    if (!GetExtension(extension, name)) {
        ogg[0] = midi[0] = '\0';
        kind = KIND_ANY;
        return 0;
    }
    // Only these exact spellings count; a MIDI name goes into the MIDI row alone.
    if (extension == "mid" || extension == "MID") {
        std::string midiName;
        ChangeExtension(midiName, name, "mid");
        if (midiName.size() < BGM_MIDI_NAME_SIZE) {
            memcpy(midi, midiName.c_str(), midiName.size() + 1);
            kind = KIND_MIDI;
            return 1;
        }
    } else if (name.size() < BGM_OGG_NAME_SIZE) {
        memcpy(ogg, name.c_str(), name.size() + 1);
        if (extension == "ogg" || extension == "OGG") {
            kind = KIND_OGG;
            return 1;
        }
        memcpy(midi, name.c_str(), name.size() + 1);
        kind = KIND_ANY;
        return 0;
    }
    // A name the tables cannot hold whole is not cut to some other file's name.
    ReportLogAndTrace("BGM %s ファイル名が長すぎます", name.c_str());
    ogg[0] = midi[0] = '\0';
    kind = KIND_ANY;
    return 0;
}

int cBgm::Play(int channel, int entry, int loop, int pauseOthers, int force)
{
    if (!m_bInitialized) return 1;
    // The repeat test uses the entry as passed, before CheckEntry, and force skips it.
    if (entry == m_nCurrent && !force) return 1;
    const int e = CheckEntry(entry);
    if (e < 0 || m_Backends.empty()) return 0;
    if (channel < 0 || channel >= static_cast<int>(m_Backends.size())) {
        ReportBadIndex('V', channel, static_cast<int>(m_Backends.size()), static_cast<int>(sizeof(int)));
        channel = 0;
    }
    m_nCurrent = entry;
    int& backend = m_Backends[channel];
    const int kind = m_Kinds[e];
    if (kind == KIND_ANY || kind == KIND_OGG) {
        if (m_Vox.Play(channel, m_lpOggNames[e], loop)) {
            backend = BACKEND_OGG;
            // pauseOthers reaches the MIDI players only for a KIND_ANY entry.
            m_MidiPlayer.StopAll(kind == KIND_ANY ? pauseOthers : 0);
            return 1;
        }
    }
    if (kind == KIND_ANY || kind == KIND_MIDI) {
        if (m_MidiPlayer.Play(channel, m_lpMidiNames[e], loop)) {
            backend = BACKEND_MIDI;
            m_Vox.Stop();
            return 1;
        }
    }
    backend = BACKEND_NONE;
    // Cleared so that the next request for this entry is tried again without force.
    m_nCurrent = -1;
    m_Vox.Stop();
    m_MidiPlayer.StopAll(0);
    return 0;
}

void cBgm::Stop()
{
    if (!m_bInitialized) return;
    // m_nCurrent is kept, so Play of the same entry without force does not restart it.
    m_MidiPlayer.StopAll(0);
    m_Vox.Stop();
}

void cBgm::Release()
{
    if (!m_bInitialized) return;
    m_Vox.Release();
    m_MidiPlayer.DeleteAll();
    m_bInitialized = 0;
}

void ServeBgmRequest(cBgm& bgm, int entry, int tune, int loop, const std::vector<std::string>& tunes)
{
    if (entry < 0 || entry >= BGM_ENTRY_COUNT) return;
    auto name = [&]() { return tunes.empty() ? std::string() : CheckedAt(tunes, tune); };
    // The stage entry is renamed before the stop test, even by tune 0; the other entries are
    // renamed only when they are to play.
    if (entry == BGM_ENTRY_COUNT - 1) bgm.SetFile(entry, name().c_str());
    if (tune == 0) {
        bgm.Stop();
        return;
    }
    if (entry != BGM_ENTRY_COUNT - 1) bgm.SetFile(entry, name().c_str());
    // force is set, so a renamed entry restarts even when it is already current.
    bgm.Play(0, entry, loop, 0, 1);
}

int ApplyMusicSwitch(cBgm& bgm, int on)
{
    // Compared as truth values; no change returns 0.
    if ((bgm.m_bInitialized != 0) == (on != 0)) return 0;
    bgm.Release();
    // Uses the object's own tables, so names set before switching off come back; 1 is returned
    // even if Init fails.
    if (on) bgm.Init(1, bgm.m_OggNameTable, bgm.m_MidiNameTable, BGM_ENTRY_COUNT);
    return 1;
}
