/*
 * Writes the sample game to disk. MakeSampleArt encodes each picture as an 8-bit BMP with the game
 * palette, each sound as an 8-bit WAV and the tune's source as a 16-bit WAV. WriteSampleGame
 * writes those bytes first, then the data files, then System.ini, and stops at the first failure.
 * WriteData sets shared state before saving any record: the data version that WriteList reads, the
 * database counts and the registered palettes. Each write creates its parent folders first.
 */
#include "tools/sample/sample_game.h"

#include <cstdio>
#include <filesystem>

#include "records/data_record.h"
#include "files/game_data.h"
#include "records/palette_data.h"
#include "records/record_list.h"
#include "tools/sample/animations.h"
#include "tools/sample/database_art.h"
#include "tools/sample/definitions.h"
#include "tools/sample/game_palette.h"
#include "tools/sample/sample_database.h"
#include "tools/sample/sheets.h"
#include "tools/sample/sounds.h"
#include "tools/sample/stages.h"
#include "tools/sample/sample_system_ini.h"
#include "tools/sample/system_settings.h"
#include "tools/sample/world.h"

namespace {
// Creates every missing folder above path; with the error-code overload a failure shows only as a
// false result, and an existing folder is not an error.
bool MakeParent(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return !ec;
}

// Reports path on stderr and returns 0, so callers can write return Failed(path) or chain it after
// || as a false result.
int Failed(const std::string& path)
{
    std::fprintf(stderr, "sample: cannot write %s\n", path.c_str());
    return 0;
}

// True only when every byte was written and the close succeeded; fclose runs even after a short
// write, so the handle is always closed once opened.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (!MakeParent(path)) return false;
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    return std::fclose(fp) == 0 && ok;
}

// A record through its own Save, as the game's files are written.
bool WriteRecord(const std::string& path, cDataRecord& record)
{
    // SaveFile must return exactly 1; any other value counts as a failure.
    return MakeParent(path) && record.SaveFile(path) == 1;
}

// A database list: the data version, the count and the records.
template <class T>
bool WriteList(const std::string& path, std::vector<T> list)
{
    // The file is opened under the current RecordContext data version, so WriteData sets it before
    // any list is written. The result of DataFileClose decides success.
    if (!MakeParent(path)) return false;
    std::unique_ptr<cDataWriter> out = DataFileOpenWrite(path, RecordContext.nDataVersion);
    if (!out) return false;
    WriteRecords(list, *out);
    return DataFileClose(out) == 1;
}

int WriteDatabase(const std::string& folder)
{
    cDataBase db;
    MakeSampleDatabase(db);
    const std::string base = folder + "/default/database/";
    int index = 0;
    // Each call takes the next name from cDataBase::FileNames, so the chain below must list the
    // lists in that array's order. The && stops at the first failed list.
    auto write = [&](const auto& list) {
        const std::string path = base + cDataBase::FileNames[index++];
        return WriteList(path, list) || Failed(path);
    };
    return write(db.m_AnimeSet) && write(db.m_Anime) && write(db.m_BmpCharaExc) && write(db.m_SwordType) &&
           write(db.m_Effect) && write(db.m_CharaEffect) && write(db.m_ScrEffect) && write(db.m_Picture) &&
           write(db.m_Sound) && write(db.m_Bgm);
}

int WriteData(const std::string& folder)
{
    // The version, counts and common palette are set before the database is written, because the
    // lists below are written under them.
    RecordContext.nDataVersion = DATA_VERSION;
    UseSampleDatabaseCounts();
    GameData.CommonPalette = MakeCommonPalette();
    RegisterPalette(PALETTE_COMMON, GameData.CommonPalette.Lists());
    if (!WriteDatabase(folder)) return 0;
    // After the database: the settings keep only menu tunes the music list holds.
    cSystemData settings;
    MakeSystemSettings(settings);
    const std::string system = folder + "/default/System.dat";
    if (!WriteRecord(system, settings)) return Failed(system);
    const std::string palette = folder + "/default/CommonPalette.cplt4";
    if (!WriteRecord(palette, GameData.CommonPalette)) return Failed(palette);
    // Each stage registers its own palette lists just before it is saved. The registration is
    // cleared after the loop, so the world map is saved with no stage palette.
    for (cStageFile& f : MakeStages(GameData.CommonPalette)) {
        RegisterPalette(PALETTE_STAGE, f.Stage.Lists());
        const std::string path = folder + "/" + f.sPath;
        if (!WriteRecord(path, f.Stage)) return Failed(path);
    }
    RegisterPalette(PALETTE_STAGE, {});
    cWorldMap map = MakeWorldMap();
    const std::string world = folder + "/default/WorldMap.dat";
    if (!WriteRecord(world, map)) return Failed(world);
    return 1;
}
}  // namespace

std::vector<cSampleFile> MakeSampleArt()
{
    std::vector<cSampleFile> art;
    std::vector<cPicture> pictures = DrawAllPictures();
    // Pictures from DrawAllPictures come before the database pictures, and system sounds before
    // action sounds; this order is also the order of the writes.
    for (cPicture& pic : DrawDatabasePictures()) pictures.push_back(std::move(pic));
    for (const cPicture& pic : pictures) art.push_back({pic.sPath, EncodeBmp8(pic.Canvas, GamePalette())});
    std::vector<cSound> sounds = MakeSystemSounds();
    for (cSound& s : MakeActionSounds()) sounds.push_back(std::move(s));
    for (const cSound& s : sounds) art.push_back({s.sPath, EncodeWav8(s.Samples)});
    // The tune's source; the build encodes it.
    std::string tune = TUNE_FILE;
    // The last four characters of the tune's name are swapped for ".wav", so "bgm/tune.xyz"
    // becomes "bgm/tune.wav"; TUNE_FILE must be at least four characters long.
    tune.replace(tune.size() - 4, 4, ".wav");
    art.push_back({tune, EncodeWav16(MakeTune())});
    return art;
}

int WriteSampleGame(const std::string& folder, const std::vector<cSampleFile>& art)
{
    // A failure ends the run with 0 and leaves the files already written in place.
    for (const cSampleFile& file : art) {
        const std::string path = folder + "/" + file.sPath;
        if (!WriteBytes(path, file.Bytes)) return Failed(path);
    }
    if (!WriteData(folder)) return 0;
    const std::string ini = folder + "/System.ini";
    if (!WriteBytes(ini, SystemIniText())) return Failed(ini);
    return 1;
}

// Makes the art afresh on each call; the two-argument form lets a caller reuse one MakeSampleArt
// result for several folders.
int WriteSampleGame(const std::string& folder) { return WriteSampleGame(folder, MakeSampleArt()); }
