/*
 * Gives each test a fresh folder of its own under the temporary directory and makes it the current
 * directory while the ScopedTestDir lives. The destructor goes back to the folder that was current
 * before, then deletes the test folder and everything in it through RemoveTree.
 */
#include "tests/support/test_dir.h"

#include <windows.h>

#include <stdexcept>

namespace {

// Depth first: a folder's files and sub-folders go before the folder itself, since
// RemoveDirectoryA removes only an empty folder.
void RemoveTree(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = dir + "\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else {
                // Clears a read-only mark, such as one set by MakeReadOnly, so that DeleteFileA
                // can remove the file.
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

}  // namespace

ScopedTestDir::ScopedTestDir()
{
    char temp[MAX_PATH], current[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    GetCurrentDirectoryA(MAX_PATH, current);
    m_previous = current;
    static LONG counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[MAX_PATH];
        // The process id and a process-wide counter keep names apart across processes and within
        // one, e.g. game_test_4120_3; a name already taken makes CreateDirectoryA fail, and the
        // next number is tried.
        std::snprintf(name, sizeof name, "%sgame_test_%lu_%ld", temp, GetCurrentProcessId(),
                      InterlockedIncrement(&counter));
        if (CreateDirectoryA(name, nullptr)) {
            m_path = name;
            break;
        }
    }
    if (m_path.empty() || !SetCurrentDirectoryA(m_path.c_str()))
        throw std::runtime_error("cannot create a test folder");
}

ScopedTestDir::~ScopedTestDir()
{
    SetCurrentDirectoryA(m_previous.c_str());
    RemoveTree(m_path);
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool MakeReadOnly(const std::string& path) { return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) != 0; }
