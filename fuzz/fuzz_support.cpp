/*
 * Shared helpers for the fuzz targets: a scratch folder for each process, whole-file writing and
 * reading, the record context that start-up leaves, and a replayer. The replayer either writes a
 * target's seeds or runs FuzzOne over kept inputs without libFuzzer. Targets write inputs through
 * WriteFuzzFile into FuzzScratchPath locations, then load them, so the folder must exist before
 * the first write.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fuzz/fuzz_target.h"
#include "records/data_record.h"
#include "records/record_context.h"
#include "tools/native_wiring.h"

namespace fs = std::filesystem;

std::string FuzzScratchPath(const char* name)
{
    // The folder is made once per process. The process id keeps parallel fuzz processes apart, and
    // an unset or empty TMPDIR falls back to /tmp.
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-scratch-" + std::to_string(getpid());
        std::string command = "mkdir -p '" + dir + "'";
        // Aborts if the folder cannot be made, since no input file could then be written.
        if (std::system(command.c_str()) != 0) std::abort();
        return dir;
    }();
    return folder + "/" + name;
}

void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    // A size of 0 writes nothing and leaves an empty file.
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

FuzzBytes ReadFuzzFile(const std::string& path)
{
    FuzzBytes bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    // A missing or unreadable file gives empty bytes rather than an abort.
    if (!file) return bytes;
    unsigned char block[16384];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + n);
    std::fclose(file);
    return bytes;
}

void PrepareRecordLoading()
{
    // The current data version is used for both writing seeds and loading inputs, so the two
    // agree.
    RecordContext.nDataVersion = DATA_VERSION;
    cRecordContext& c = RecordContext;
    // Small database lists, so that references are kept and repaired alike.
    c.nAnimeSets = c.nAnimes = c.nEffects = c.nCharaEffects = c.nScrEffects = 4;
    c.nPictures = c.nSounds = c.nBgms = c.nCharaImages = 4;
    // The sword frame list holds two entries, of two frames and one frame.
    c.SwordFrames = {{2, 3}, {1}};
}

int ReplayFuzzInputs(int argc, char** argv, FuzzOneFunction one, FuzzSeedsFunction seeds)
{
    WireNativeBuild();
    // Exactly "--seeds FOLDER" writes the seeds and runs no input.
    if (argc == 3 && std::string(argv[1]) == "--seeds") {
        fs::create_directories(argv[2]);
        for (const FuzzSeed& seed : seeds())
            WriteFuzzFile((fs::path(argv[2]) / seed.name).string(), seed.bytes.data(), seed.bytes.size());
        return 0;
    }
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        fs::path named(argv[i]);
        std::error_code error;
        // The error_code forms return false instead of throwing for names that cannot be checked,
        // so those names are skipped.
        if (fs::is_directory(named, error)) {
            for (const auto& entry : fs::directory_iterator(named)) {
                // Only regular files directly inside the folder are fed; subfolders are not
                // entered.
                if (!entry.is_regular_file()) continue;
                FuzzBytes bytes = ReadFuzzFile(entry.path().string());
                std::printf("replay %s\n", entry.path().string().c_str());
                one(bytes.data(), bytes.size());
                ++inputs;
            }
        } else if (fs::exists(named, error)) {
            FuzzBytes bytes = ReadFuzzFile(named.string());
            one(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    // The count covers files from both named folders and named files.
    std::printf("%d inputs replayed\n", inputs);
    return 0;
}
