/*
 * Wraps the common open and save dialogs. FillFileName sets up the structure both dialogs share,
 * and a cDialogPalette is created around each dialog call so that its constructor adjusts the
 * 8-bit DirectDraw palette and its destructor restores it once the dialog has returned.
 * OpenFileDialog passes the filled buffer through SplitFileSelection to gather full paths, while
 * SaveFileDialog works on a fixed buffer of FILE_DIALOG_PATH_SIZE bytes.
 */
#include "shell/file_dialog.h"

#include <commdlg.h>

#include <cstring>

#include "system/system_report.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/display_context.h"
#include "gfx/palette_table.h"

namespace {

// An opened file must already exist, and OFN_NOCHANGEDIR leaves the process's current folder as it
// was whatever folder the player browses to.
constexpr DWORD OPEN_FLAGS =
    OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
// A save dialog must take a name that does not exist yet, and exactly one.
constexpr DWORD SAVE_FLAGS =
    OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Returning 0 for every message leaves all handling to the dialog's default procedure; the hook
// only has to exist.
UINT_PTR CALLBACK PlainDialogHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

// In 8-bit DirectDraw mode the dialog is drawn through the game's palette:
// entry 0 is made black for the dialog's lifetime.
class cDialogPalette {
public:
    explicit cDialogPalette(OPENFILENAMEA& ofn)
    {
        // Applies only with no lpDTCon, a DirectDraw display present and an 8-bit mode; in any
        // other case neither the hook nor the palette entry is touched.
        if (Display.lpDTCon || !Display.lpDDCon || Display.nBpp != 8) return;
        // Newer systems draw the old-style dialog, which keeps to the palette, only with a hook.
        if (IsWindowsVersionAtLeast(6, 0)) {
            ofn.Flags |= OFN_ENABLEHOOK;
            ofn.lpfnHook = PlainDialogHook;
        }
        if (!Display.lpDDPalette) return;
        PALETTEENTRY black{0, 0, 0, 0};
        // m_bChanged is set only when SetEntries succeeded, so the destructor never rewrites an
        // entry this object did not change.
        m_bChanged = SUCCEEDED(Display.lpDDPalette->SetEntries(0, 0, 1, &black));
    }
    ~cDialogPalette()
    {
        // Puts back the entry the game is showing rather than a value saved at construction.
        if (m_bChanged && Display.lpDDPalette) Display.lpDDPalette->SetEntries(0, 0, 1, &Display.ShownPalette[0]);
    }
    cDialogPalette(const cDialogPalette&) = delete;
    cDialogPalette& operator=(const cDialogPalette&) = delete;

private:
    bool m_bChanged = false;
};

void FillFileName(OPENFILENAMEA& ofn, HWND owner, char* buffer, int bufferSize, const char* folder, const char* title,
                  const char* filter, const char* defaultExtension, DWORD flags)
{
    std::memset(&ofn, 0, sizeof(ofn));
    // The structure as every Windows version since 95 knows it.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = owner;
    // The instance is read from the owner window; without an owner it stays null.
    ofn.hInstance = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = static_cast<DWORD>(bufferSize);
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = flags;
}

}  // namespace

std::vector<std::string> SplitFileSelection(const char* buffer, size_t size)
{
    std::vector<std::string> parts;
    size_t i = 0;
    // Example: "C:\d", NUL, "a", NUL, "b", NUL, NUL gives the parts {"C:\d", "a", "b"}, which
    // become {"C:\d\a", "C:\d\b"}; an empty buffer gives no parts.
    while (i < size && buffer[i]) {
        size_t end = i;
        while (end < size && buffer[end]) ++end;
        parts.emplace_back(buffer + i, end - i);
        i = end + 1;
    }
    // A single part is already a full path and is returned as it stands.
    if (parts.size() <= 1) return parts;
    std::vector<std::string> paths;
    for (size_t n = 1; n < parts.size(); ++n) paths.push_back(parts[0] + "\\" + parts[n]);
    return paths;
}

int OpenFileDialog(HWND owner, char* buffer, int bufferSize, const char* folder, const char* title, const char* filter,
                   const char* defaultExtension, int multiSelect, std::vector<std::string>* results)
{
    if (!buffer || bufferSize <= 0) return 0;
    std::memset(buffer, 0, static_cast<size_t>(bufferSize));
    OPENFILENAMEA ofn;
    FillFileName(ofn, owner, buffer, bufferSize, folder, title, filter, defaultExtension,
                 OPEN_FLAGS | (multiSelect ? OFN_ALLOWMULTISELECT : 0));
    BOOL chosen;
    {
        // The inner block ends the palette object right after the dialog returns, so entry 0 is
        // restored before the results are gathered.
        cDialogPalette palette(ofn);
        chosen = GetOpenFileNameA(&ofn);
    }
    if (!chosen) return 0;
    if (results) {
        for (std::string& path : SplitFileSelection(buffer, static_cast<size_t>(bufferSize)))
            results->push_back(std::move(path));
    }
    return 1;
}

int SaveFileDialog(HWND owner, char* buffer, const char* folder, const char* title, const char* filter,
                   const char* defaultExtension, int keep)
{
    if (!buffer) return 0;
    if (!keep) std::memset(buffer, 0, FILE_DIALOG_PATH_SIZE);
    // A kept proposal is forced to end within the buffer before the dialog reads it.
    buffer[FILE_DIALOG_PATH_SIZE - 1] = '\0';
    OPENFILENAMEA ofn;
    FillFileName(ofn, owner, buffer, FILE_DIALOG_PATH_SIZE, folder, title, filter, defaultExtension, SAVE_FLAGS);
    cDialogPalette palette(ofn);
    return GetSaveFileNameA(&ofn) ? 1 : 0;
}
