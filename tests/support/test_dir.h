#pragma once
// Each test runs in a fresh folder of its own (the current directory while the
// object lives), so tests can run side by side and leave nothing behind.
#include <map>
#include <string>
#include <vector>

class ScopedTestDir {
public:
    ScopedTestDir();
    ~ScopedTestDir();
    ScopedTestDir(const ScopedTestDir&) = delete;
    ScopedTestDir& operator=(const ScopedTestDir&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_previous;
};

std::vector<unsigned char> ReadFileBytes(const std::string& path);
std::string ReadFileText(const std::string& path);
// How often part stands in text (a report log's lines, say).
int CountOccurrences(const std::string& text, const std::string& part);
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
bool WriteFileText(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);
// Marks a file read-only as the player does (its read-only attribute on
// Windows; natively no one may write it).
bool MakeReadOnly(const std::string& path);
// Every file under folder (its sub-folders included) with its bytes, keyed
// by its path within folder: a save that adds, removes or changes any file
// shows in it.
std::map<std::string, std::vector<unsigned char>> FolderBytes(const std::string& folder);
// Bytes from a hex string; blanks are ignored ("01000000 07000000").
std::vector<unsigned char> HexBytes(const char* hex);
