#pragma once

#include "desktop/global_keys.h"

class GlobalKeyGrab;

#include <wx/dialog.h>

#include <functional>
#include <optional>

class wxButton;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

/// Where the user chooses the keys that act from every window: for each, the key now (and the
/// desktop's, where it bound another), a button that takes the next key pressed and one that
/// clears it. A key is applied as soon as it is chosen or cleared. A line says how the keys work
/// on this desktop, with the commands to bind in its own settings where they cannot reach every
/// window, and a button opens those settings where the desktop offers it.
class GlobalKeysDlg : public wxDialog
{
public:
    /// `apply` is called with the keys after each change; `pause` before the dialog waits for a
    /// key, so that a key taken from every window reaches it too (the next `apply` takes them
    /// again: a dialog that ends while it waits applies the keys as they were).
    /// `grab` tells how the keys work here, and must outlive the dialog.
    GlobalKeysDlg(wxWindow* parent, GlobalKeyGrab& grab, const GlobalKeys& keys,
                  std::function<void(const GlobalKeys&)> apply, std::function<void()> pause);
    ~GlobalKeysDlg() override;

    void EndModal(int code) override;

private:
    void Choose(GlobalAction action);
    void Clear(GlobalAction action);
    void StopChoosing(const wxString& message);
    /// Says `message` under the keys, wrapped to the dialog's width.
    void ShowMessage(const wxString& message);
    void OnCharHook(wxKeyEvent& event);
    void ShowKeys();
    /// Shows how the keys work here now, and what goes with it.
    void ShowReach();
    /// Makes the dialog large enough for what it shows now, never smaller.
    void GrowToFit();

    GlobalKeyGrab& m_grab;
    GlobalKeys m_keys;
    std::function<void(const GlobalKeys&)> m_apply;
    std::function<void()> m_pause;
    /// The action whose key the next key pressed becomes.
    std::optional<GlobalAction> m_choosing;
    /// The key that presses a Choose button now: its mnemonic with Alt, or Space or Return on it.
    std::optional<GlobalAction> ChooseKey(const wxKeyEvent& event) const;

    wxButton* m_choose[GlobalActions.size()] = {};
    wxTextCtrl* m_shown[GlobalActions.size()] = {};
    wxButton* m_clear[GlobalActions.size()] = {};
    wxStaticText* m_message = nullptr;
    wxStaticText* m_reach = nullptr;
    wxStaticText* m_commandsIntro = nullptr;
    wxTextCtrl* m_commands = nullptr;
    wxButton* m_configure = nullptr;
};
