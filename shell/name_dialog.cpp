/*
 * Builds and runs the name entry as a modal dialog. The constructor places the dialog, moves the
 * mouse cursor onto it and, when given a name, binds one single-line edit to that string.
 * OnInitDialog attaches that edit as a control, fills it and selects its text. Commands go to the
 * base dialog first and then to AnswerEndCommands. RunNameEntry wraps the whole modal life in one
 * call.
 */
#include "shell/name_dialog.h"

#include "system/resource_ids.h"
#include "system/system_ini.h"
#include "gfx/display.h"

namespace {

// Where the dialog stands: over the middle of the game's picture.
constexpr int NAME_DIALOG_X = 240, NAME_DIALOG_Y = 220;
// The cursor goes onto the dialog's OK button.
constexpr int NAME_CURSOR_X = 80, NAME_CURSOR_Y = 65;

}  // namespace

cNameDialog::cNameDialog(WORD resourceId, cWindow* owner, int value, WINDOWREGISTRY* registry, std::string* name)
{
    InitDialog(resourceId, owner, value, registry);
    Setup(0, 0, 100, 100, 640, 480, 0);

    m_nPlaceX = NAME_DIALOG_X;
    m_nPlaceY = NAME_DIALOG_Y;
    // In window mode the place is taken from the owner's top-left corner: an owner at (100, 50)
    // puts the dialog at (340, 270). An owner without a window handle keeps the fixed place.
    if (Display.bWindowMode && owner && owner->m_hWnd) {
        const POINT origin = owner->GetWindowPos();
        m_nPlaceX += origin.x;
        m_nPlaceY += origin.y;
    }
    // The cursor lands on the OK button, for example at (320, 285) when the dialog stands at (240,
    // 220).
    SetCursorPos(m_nPlaceX + NAME_CURSOR_X, m_nPlaceY + NAME_CURSOR_Y);

    if (name) {
        EDITPARAM param;
        param.wId = IDC_NAME_EDIT;
        param.lpText = name;
        // The byte limit is 4 against a limit of 3 characters, and a double-byte character counts
        // as one.
        param.nByteLimit = NAME_ENTRY_CHARS + 1;
        param.nCharLimit = NAME_ENTRY_CHARS;
        param.nLineLimit = 1;
        param.bDoubleByteAsOne = 1;
        m_Edits.emplace_back(param);
    }
}

int cNameDialog::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ModalWndProc(hWnd, message, wParam, lParam);
}

void cNameDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDialog::OnInitDialog(wParam, lParam);
    for (cEdit& edit : m_Edits) {
        edit.Attach(this);
        AddControl(&edit);
    }
    // The bound string is copied into the edit before focus and selection, so the old name is what
    // gets selected.
    DataToControls();
    if (!m_Edits.empty()) {
        SetFocus(m_Edits.front().m_hWnd);
        // The whole text is selected, so typing replaces the previous name instead of adding to
        // it.
        SendMessageA(m_Edits.front().m_hWnd, EM_SETSEL, 0, 0x7FFFFFFF);
    }
    if (SystemIni.English) SetDlgItemTextA(m_hWnd, IDC_NAME_LABEL, "     Name");
    m_bInitialised = 1;
}

void cNameDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialog::OnCommand(wParam, lParam);
    // The base handles the command first, and only then are the end commands answered.
    AnswerEndCommands(wParam);
}

INT_PTR RunNameEntry(cWindow& owner, std::string* name)
{
    return RunModalDialog<cNameDialog>(IDD_NAMEENTRY, &owner, 0, &WindowRegistry, name);
}
