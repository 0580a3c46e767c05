#pragma once

#include "desktop/global_action.h"

#include <wx/string.h>

#include <optional>
#include <string>

class wxConfigBase;

/// A key with its modifiers, as the toolkit's accelerators name them.
struct GlobalKey
{
    /// wxACCEL_ALT, wxACCEL_CTRL and wxACCEL_SHIFT.
    int modifiers = 0;
    /// The toolkit's key code ('A', WXK_F9, WXK_NUMPAD5, ...); 0 for no key.
    int keyCode = 0;

    bool IsSet() const { return keyCode != 0; }
    bool operator==(const GlobalKey& other) const
    {
        return modifiers == other.modifiers && keyCode == other.keyCode;
    }
    bool operator!=(const GlobalKey& other) const { return !(*this == other); }
};

/// One key for each action, unset where the user chose none.
struct GlobalKeys
{
    std::array<GlobalKey, GlobalActions.size()> keys;

    GlobalKey& operator[](GlobalAction action) { return keys[static_cast<std::size_t>(action)]; }
    const GlobalKey& operator[](GlobalAction action) const
    {
        return keys[static_cast<std::size_t>(action)];
    }
    bool AnySet() const
    {
        for (const GlobalKey& key : keys)
            if (key.IsSet())
                return true;
        return false;
    }
};

/// The key that `text` names in the toolkit's accelerator text ("Ctrl+Shift+F9"); unset when
/// it is empty or names no key.
GlobalKey GlobalKeyFromText(const wxString& text);
/// The toolkit's accelerator text of `key`, untranslated, as it is stored; "" for none.
wxString StoredText(const GlobalKey& key);
/// The same with the modifiers' names translated, as the user is shown it.
wxString ShownText(const GlobalKey& key);

/// Why a key cannot be a key in every window.
enum class KeyRefusal
{
    None,
    /// Shift, Ctrl, Alt and the like alone: the dialog waits for the key they go with.
    ModifierOnly,
    /// A key that types or edits text, with no modifier but Shift: taken from every program,
    /// the user could no longer type it anywhere.
    TakesTyping,
    /// A letter, digit or punctuation key with Ctrl or Alt alone (Shift besides or not): every
    /// program's own shortcuts (copy, paste, save, select all), which would be taken from them.
    ProgramShortcut,
    /// A key the toolkit's accelerator text has no name for (a media key, say).
    Unnamed,
};
KeyRefusal RefusalOf(const GlobalKey& key);
/// Why `key` is refused, translated now; "" for KeyRefusal::None.
wxString RefusalReason(const GlobalKey& key);

/// What the action is called where the user chooses its key, translated now.
wxString ActionName(GlobalAction action);
/// What the user is told when another program holds `key`, translated now.
wxString HeldElsewhereMessage(GlobalAction action, const GlobalKey& key);

/// How the keys in every window reach other programs on this desktop.
enum class KeyReach
{
    /// Grabbed from every window (X11, Windows).
    EveryWindow,
    /// The desktop's own shortcuts, through its portal: it decides the key, and may change it.
    DesktopShortcuts,
    /// Grabbed on Xwayland, where no portal answers: only while an X11 program has the keyboard.
    X11WindowsOnly,
    /// Not at all: a Wayland desktop without the shortcuts portal.
    Nowhere,
};
/// What the keys' chooser says of `reach`, in one line, translated now.
wxString ReachText(KeyReach reach);

/// Whether `description`, the desktop's text for a key (as the shortcuts portal gives it:
/// "Ctrl+Shift+F9", "<Control>F9", "CTRL+F9"), names `key`. Names of modifiers and keys are
/// compared without regard to case or their order, with the usual other names for the modifiers.
bool SameTrigger(const GlobalKey& key, const std::string& description);
/// What the chooser shows for `key`: its text, and beside it `desktop`'s when the desktop bound
/// another key, or none (""). Only the key's text where the desktop has not said (no value).
/// A key `held` by another program (or the desktop) says so instead: it does not work.
wxString ShownWithDesktop(const GlobalKey& key, const std::optional<std::string>& desktop,
                          bool held = false);
/// What the user is told, once, when the desktop bound `desktop` ("" for none) for `action`
/// instead of `key`; "" when it bound that key.
wxString DesktopBoundMessage(GlobalAction action, const GlobalKey& key, const std::string& desktop);

/// The setting that holds the action's key ("global_start_stop", "global_split", "global_undo").
const char* SettingName(GlobalAction action);
/// The keys stored in `config`. A key that cannot be read, or is refused, is off; with `refused`,
/// each refused one is named there, translated, a line each, so the user hears why it is off.
GlobalKeys ReadGlobalKeys(const wxConfigBase& config, wxString* refused = nullptr);
/// Stores `key` for `action`; no key removes the setting.
void WriteGlobalKey(wxConfigBase& config, GlobalAction action, const GlobalKey& key);
