// File and byte helpers shared by the Windows and the native test builds.
#include "tests/support/test_dir.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

// Reads the whole file in binary, 4096 bytes at a time, appending each chunk; a file that cannot
// be opened gives an empty vector, the same as an empty file.
std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return bytes;
    unsigned char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, fp)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(fp);
    return bytes;
}

std::string ReadFileText(const std::string& path)
{
    auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

int CountOccurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    // Each search starts one past the last match, so overlapping matches count: "aa" in "aaaa" is
    // found at 0, 1 and 2, giving 3.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    // An empty vector writes nothing and counts as written; the result also needs fclose to
    // succeed, since buffered bytes reach the file only then.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
    return std::fclose(fp) == 0 && ok;
}

std::map<std::string, std::vector<unsigned char>> FolderBytes(const std::string& folder)
{
    std::map<std::string, std::vector<unsigned char>> files;
    std::error_code ec;
    // With the error code, a folder that cannot be listed gives an empty map instead of throwing;
    // keys are paths relative to the folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadFileBytes(entry.path().string());
    return files;
}

bool WriteFileText(const std::string& path, const std::string& text)
{
    return WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> HexBytes(const char* hex)
{
    std::vector<unsigned char> bytes;
    int high = -1;
    // Spaces are skipped and hex digits paired high then low: "0A ff" gives 0x0A and 0xFF (15 * 16
    // + 15); a last digit left without a pair is dropped.
    for (const char* p = hex; *p; ++p) {
        if (std::isspace(static_cast<unsigned char>(*p))) continue;
        int v = std::isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : std::tolower(*p) - 'a' + 10;
        if (high < 0)
            high = v;
        else {
            bytes.push_back(static_cast<unsigned char>(high * 16 + v));
            high = -1;
        }
    }
    return bytes;
}
