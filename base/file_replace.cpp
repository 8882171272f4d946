#include "base/file_replace.h"

#include "base/sjis.h"

std::string TemporaryPathFor(const std::string& path)
{
    std::string temp = path;
    // The second byte of a pair ("表") may be the code of "\": only a
    // separator of its own ends the folder.
    const size_t folder = SjisFindLastOf(temp, "\\/");
    for (size_t i = folder == std::string::npos ? 0 : folder + 1; i < temp.size(); ++i)
        if (temp[i] == '.') temp[i] = '_';
    return temp + ".tmp";
}

// The finished file's contents are forced to the disk before it takes the old
// file's place: otherwise a power cut soon after a save could leave the new
// name pointing at contents that were never written, and the old file gone.
#ifdef _WIN32
#include <windows.h>

namespace {

bool FlushToDisk(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool flushed = FlushFileBuffers(file) != 0;
    CloseHandle(file);
    return flushed;
}

}  // namespace

bool FileIsReadOnly(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool ReplaceFileWith(const std::string& to, const std::string& from)
{
    return !FileIsReadOnly(to) && FlushToDisk(from) &&
           MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

// The native build of the data layer (sanitizer and fuzzing runs).
namespace {

bool FlushToDisk(const std::string& path)
{
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

}  // namespace

// The mode bits rather than access(): a program run by the superuser may
// write anything, yet a file without write permission is still one its owner
// protected (and Wine shows such a file as read-only).
bool FileIsReadOnly(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool ReplaceFileWith(const std::string& to, const std::string& from)
{
    return !FileIsReadOnly(to) && FlushToDisk(from) && std::rename(from.c_str(), to.c_str()) == 0;
}
#endif
