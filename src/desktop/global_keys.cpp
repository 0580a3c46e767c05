/*
 * Converts between the key a user chooses for an action in every window and the toolkit's
 * accelerator text, and decides whether such a key may be taken from other programs. Text read
 * from settings goes through GlobalKeyFromText, is checked by RefusalOf, and is kept or reported
 * with a translated reason. Keys are stored in the untranslated form and shown in the translated
 * one. The stored form is also what gets compared against the desktop's own description of a bound
 * key. The other functions build the translated texts that the key chooser and its messages show.
 */
#include "desktop/global_keys.h"

#include <wx/accel.h>
#include <wx/config.h>
#include <wx/defs.h>
#include <wx/intl.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace
{
// Other flag bits of a parsed entry are masked off, so a key's equality and stored text depend
// only on these three modifiers.
constexpr int KnownModifiers = wxACCEL_ALT | wxACCEL_CTRL | wxACCEL_SHIFT;

// An unset key gives "" in both forms; otherwise a temporary entry produces the raw or translated
// name.
wxString AcceleratorText(const GlobalKey& key, bool translated)
{
    if (!key.IsSet())
        return wxString();
    const wxAcceleratorEntry entry(key.modifiers, key.keyCode);
    return translated ? entry.ToString() : entry.ToRawString();
}

// Lock keys count too: pressed alone they only modify, so RefusalOf tests this first and answers
// ModifierOnly before any other refusal.
bool IsModifier(int keyCode)
{
    switch (keyCode)
    {
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
        return true;
    default:
        return false;
    }
}

/// Keys the toolkit's accelerator text names, and so can store and show.
bool HasName(int keyCode)
{
    // Codes 1 to 127 are the ASCII keys, and F1–F12 and the keypad digits are contiguous ranges;
    // F13 and above are not covered, so they are refused as Unnamed.
    if ((keyCode > 0 && keyCode < 128) || (keyCode >= WXK_F1 && keyCode <= WXK_F12) ||
        (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9))
        return true;
    static const int named[] = {
        WXK_INSERT,          WXK_PAGEUP,           WXK_PAGEDOWN,         WXK_LEFT,
        WXK_RIGHT,           WXK_UP,               WXK_DOWN,             WXK_HOME,
        WXK_END,             WXK_PAUSE,            WXK_SNAPSHOT,         WXK_PRINT,
        WXK_NUMPAD_SPACE,    WXK_NUMPAD_TAB,       WXK_NUMPAD_ENTER,     WXK_NUMPAD_HOME,
        WXK_NUMPAD_LEFT,     WXK_NUMPAD_UP,        WXK_NUMPAD_RIGHT,     WXK_NUMPAD_DOWN,
        WXK_NUMPAD_PAGEUP,   WXK_NUMPAD_PAGEDOWN,  WXK_NUMPAD_END,       WXK_NUMPAD_BEGIN,
        WXK_NUMPAD_INSERT,   WXK_NUMPAD_DELETE,    WXK_NUMPAD_EQUAL,     WXK_NUMPAD_MULTIPLY,
        WXK_NUMPAD_ADD,      WXK_NUMPAD_SUBTRACT,  WXK_NUMPAD_DECIMAL,   WXK_NUMPAD_DIVIDE,
    };
    for (int code : named)
        if (code == keyCode)
            return true;
    return false;
}

/// Keys that type, or move and delete in what is typed, in every program.
bool TypesOrEdits(int keyCode)
{
    // WXK_SPACE is 32 and WXK_DELETE is 127, so this covers the printable ASCII codes 32 to 126.
    if (keyCode >= WXK_SPACE && keyCode < WXK_DELETE)
        return true; // letters, digits, punctuation and Space
    switch (keyCode)
    {
    case WXK_RETURN:
    case WXK_TAB:
    case WXK_BACK:
    case WXK_DELETE:
    case WXK_ESCAPE:
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_INSERT:
        return true;
    default:
        return false;
    }
}
} // namespace

GlobalKey GlobalKeyFromText(const wxString& text)
{
    wxAcceleratorEntry entry;
    // Empty text is tested first so that a missing setting yields an unset key without involving
    // the parser.
    if (text.empty() || !entry.FromString(text) || !entry.IsOk())
        return GlobalKey();
    GlobalKey key;
    key.modifiers = entry.GetFlags() & KnownModifiers;
    key.keyCode = entry.GetKeyCode();
    // Letters are stored upper-case, as the toolkit names their keys.
    if (key.keyCode >= 'a' && key.keyCode <= 'z')
        key.keyCode -= 'a' - 'A';
    return key;
}

wxString StoredText(const GlobalKey& key)
{
    return AcceleratorText(key, false);
}

wxString ShownText(const GlobalKey& key)
{
    return AcceleratorText(key, true);
}

// The order of the checks decides the answer. Shift+A: modifiers without Shift are 0 and 'A'
// types, so TakesTyping. Ctrl+Shift+C: held is Ctrl alone, so ProgramShortcut. Ctrl+Alt+C: held is
// both, so None. Ctrl+Space fails keyCode > WXK_SPACE, so None. An unset key passes every test and
// gets None.
KeyRefusal RefusalOf(const GlobalKey& key)
{
    if (IsModifier(key.keyCode))
        return KeyRefusal::ModifierOnly;
    // The IsSet test lets an unset key (code 0) pass instead of being refused as Unnamed.
    if (key.IsSet() && !HasName(key.keyCode))
        return KeyRefusal::Unnamed;
    if ((key.modifiers & ~wxACCEL_SHIFT) == 0 && TypesOrEdits(key.keyCode))
        return KeyRefusal::TakesTyping;
    // Ctrl+C, Alt+F and their like; both Ctrl and Alt together are no program's own.
    const int held = key.modifiers & (wxACCEL_CTRL | wxACCEL_ALT);
    if ((held == wxACCEL_CTRL || held == wxACCEL_ALT) && key.keyCode > WXK_SPACE &&
        key.keyCode < WXK_DELETE)
        return KeyRefusal::ProgramShortcut;
    return KeyRefusal::None;
}

wxString RefusalReason(const GlobalKey& key)
{
    // None breaks out of the switch to the empty result below.
    switch (RefusalOf(key))
    {
    case KeyRefusal::None:
        break;
    case KeyRefusal::ModifierOnly:
        return _("Press the key that goes with it as well.");
    case KeyRefusal::Unnamed:
        return _("Lapmark cannot take this key. Choose another one.");
    case KeyRefusal::TakesTyping:
        return wxString::Format(_("%s would be taken from every program you type in. Hold Ctrl or "
                                  "Alt with it, or choose a function key."),
                                ShownText(key));
    case KeyRefusal::ProgramShortcut:
        return wxString::Format(_("%s is a shortcut of every program (copy, paste, save and the "
                                  "like). Hold both Ctrl and Alt with it, or choose a function "
                                  "key."),
                                ShownText(key));
    }
    return wxString();
}

wxString ActionName(GlobalAction action)
{
    // Undo and any value outside the three fall through to the Undo label, so every path returns.
    switch (action)
    {
    case GlobalAction::StartStop:
        return _("Start/Stop:");
    case GlobalAction::Split:
        return _("Reset/Split:");
    case GlobalAction::Undo:
        break;
    }
    return _("Undo:");
}

wxString HeldElsewhereMessage(GlobalAction action, const GlobalKey& key)
{
    // As in ActionName, Undo and any unlisted value reach the final message.
    switch (action)
    {
    case GlobalAction::StartStop:
        return wxString::Format(_("Another program holds %s, so it cannot start or stop Lapmark "
                                  "from other windows. Choose another key on the split list's "
                                  "menu."),
                                ShownText(key));
    case GlobalAction::Split:
        return wxString::Format(_("Another program holds %s, so it cannot split or reset "
                                  "Lapmark from other windows. Choose another key on the split "
                                  "list's menu."),
                                ShownText(key));
    case GlobalAction::Undo:
        break;
    }
    return wxString::Format(_("Another program holds %s, so it cannot undo in Lapmark from other "
                              "windows. Choose another key on the split list's menu."),
                            ShownText(key));
}

wxString ReachText(KeyReach reach)
{
    switch (reach)
    {
    case KeyReach::EveryWindow:
        return _("Here these keys work in every window.");
    case KeyReach::DesktopShortcuts:
        return _("Here these keys are the desktop's own shortcuts: it may bind another key, and its "
                 "settings can change them.");
    case KeyReach::X11WindowsOnly:
        return _("Here these keys work only while a window of an X11 program has the keyboard.");
    case KeyReach::Nowhere:
        return _("This desktop lets no program take these keys.");
    }
    return wxString();
}

namespace
{
/// The names in a key's text, lowercased, with one name for each modifier, in order.
std::vector<std::string> TriggerNames(const std::string& text)
{
    // Aliases collapse onto one name, so spellings from the portal compare equal. For
    // "<Control>F9", the '<' flushes an empty name that is skipped, the '>' flushes "control" as
    // "ctrl", and the appended '+' flushes "f9".
    static const std::pair<const char*, const char*> others[] = {
        {"control", "ctrl"}, {"ctl", "ctrl"},    {"primary", "ctrl"}, {"meta", "super"},
        {"logo", "super"},   {"win", "super"},   {"mod4", "super"},   {"mod1", "alt"},
        {"option", "alt"},
    };
    std::vector<std::string> names;
    std::string name;
    // The appended '+' flushes the last name, which has no separator after it.
    for (const char c : text + "+")
    {
        if (c == '+' || c == '<' || c == '>' || c == ' ')
        {
            for (const auto& [other, one] : others)
                if (name == other)
                    name = one;
            if (!name.empty())
                names.push_back(name);
            name.clear();
        }
        else
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Sorting makes the order irrelevant: "Shift+Ctrl+F9" and "Ctrl+Shift+F9" both give ctrl, f9,
    // shift.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

bool SameTrigger(const GlobalKey& key, const std::string& description)
{
    // The untranslated text is compared, since the desktop's description does not use translated
    // modifier names. An unset key and an empty description both give no names, so they match.
    return TriggerNames(StoredText(key).utf8_string()) == TriggerNames(description);
}

wxString ShownWithDesktop(const GlobalKey& key, const std::optional<std::string>& desktop,
                          bool held)
{
    const wxString shown = key.IsSet() ? ShownText(key) : _("None");
    // A held key's note takes priority over any difference in what the desktop bound.
    if (key.IsSet() && held)
        // TRANSLATORS: a key chosen for every window that another program took first.
        return wxString::Format(_("%s (held by another program)"), shown);
    // With no word from the desktop, or when it bound this very key, only the key's own text is
    // shown.
    if (!key.IsSet() || !desktop || SameTrigger(key, *desktop))
        return shown;
    // TRANSLATORS: the key asked for, then the key the desktop bound instead ("None" for none).
    return wxString::Format(_("%s (the desktop: %s)"), shown,
                            desktop->empty() ? _("None") : wxString::FromUTF8(*desktop));
}

wxString DesktopBoundMessage(GlobalAction action, const GlobalKey& key, const std::string& desktop)
{
    if (SameTrigger(key, desktop))
        return wxString();
    // These arrays and the ones below are indexed by the action's underlying value, so their order
    // must stay StartStop, Split, Undo.
    const wxString noKey[] = {
        _("The desktop gave Start/Stop no key. Choose one in the desktop's keyboard settings."),
        _("The desktop gave Reset/Split no key. Choose one in the desktop's keyboard settings."),
        _("The desktop gave Undo no key. Choose one in the desktop's keyboard settings.")};
    const wxString otherKey[] = {_("The desktop gave Start/Stop the key %s instead of %s."),
                                 _("The desktop gave Reset/Split the key %s instead of %s."),
                                 _("The desktop gave Undo the key %s instead of %s.")};
    const auto i = static_cast<std::size_t>(action);
    if (desktop.empty())
        return noKey[i];
    // The desktop's key comes first and the key asked for second, matching the order of the %s
    // placeholders.
    return wxString::Format(otherKey[i], wxString::FromUTF8(desktop), ShownText(key));
}

const char* SettingName(GlobalAction action)
{
    // The action's underlying value indexes this array, in the same order as the message arrays.
    constexpr const char* names[] = {"global_start_stop", "global_split", "global_undo"};
    return names[static_cast<std::size_t>(action)];
}

GlobalKeys ReadGlobalKeys(const wxConfigBase& config, wxString* refused)
{
    GlobalKeys keys;
    for (GlobalAction action : GlobalActions)
    {
        wxString text;
        // Read only where it is: a store that records what it is asked would write it empty.
        if (config.HasEntry(SettingName(action)))
            config.Read(SettingName(action), &text);
        // A missing entry leaves the text empty, which parses to an unset key; RefusalOf passes
        // that as None, so the slot stays unset.
        const GlobalKey key = GlobalKeyFromText(text);
        // A refused key leaves its slot at the default unset key, which turns that action off.
        if (RefusalOf(key) == KeyRefusal::None)
            keys[action] = key;
        else if (refused && key.IsSet())
        {
            // Reasons are separated by newlines, one per refused action, with no trailing newline.
            if (!refused->empty())
                *refused += "\n";
            const wxString off[] = {_("The key %s stored for Start/Stop is off: %s"),
                                    _("The key %s stored for Reset/Split is off: %s"),
                                    _("The key %s stored for Undo is off: %s")};
            *refused += wxString::Format(off[static_cast<std::size_t>(action)], ShownText(key),
                                         RefusalReason(key));
        }
    }
    return keys;
}

void WriteGlobalKey(wxConfigBase& config, GlobalAction action, const GlobalKey& key)
{
    // An unset key removes the entry rather than writing "", and HasEntry guards the delete so an
    // absent entry is left untouched.
    if (key.IsSet())
        config.Write(SettingName(action), StoredText(key));
    else if (config.HasEntry(SettingName(action)))
        config.DeleteEntry(SettingName(action));
}
