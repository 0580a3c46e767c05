/*
 * Checks the global keys: reading and writing their text form, refusing keys that would type or
 * clash with a program's shortcuts, keeping them in the configuration file beside other entries,
 * and the messages for a key held elsewhere or bound differently by the desktop. Tests that read
 * or write the configuration first write a file in a TempDir, then open it with wxFileConfig as a
 * local file, so each case starts from known text. Round trips through StoredText and
 * GlobalKeyFromText are checked wherever a key is accepted.
 */
#include "desktop/global_keys.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <wx/accel.h>
#include <wx/fileconf.h>

#include <optional>
#include <vector>

namespace
{
// Short names for the toolkit's accelerator modifier flags, combined with | in the tables below.
constexpr int Ctrl = wxACCEL_CTRL, Alt = wxACCEL_ALT, Shift = wxACCEL_SHIFT;
} // namespace

TEST(GlobalKeys, TextReadAndWrittenAsTheToolkitsAccelerators)
{
    const struct
    {
        const char* text;
        GlobalKey key;
        // The written form puts modifiers in one order, upper-cases letters and uses the toolkit's
        // key names, so "shift+ctrl+f9" becomes "Ctrl+Shift+F9" and "PgDn" becomes "Page Down";
        // text that does not parse gives an unset key and "".
        const char* stored; // as written back
    } cases[] = {
        {"Ctrl+Shift+F9", {Ctrl | Shift, WXK_F9}, "Ctrl+Shift+F9"},
        {"shift+ctrl+f9", {Ctrl | Shift, WXK_F9}, "Ctrl+Shift+F9"},
        {"F8", {0, WXK_F8}, "F8"},
        {"Alt+a", {Alt, 'A'}, "Alt+A"},
        {"Ctrl+Alt+KP_5", {Ctrl | Alt, WXK_NUMPAD5}, "Alt+Ctrl+KP_5"},
        {"KP_ADD", {0, WXK_NUMPAD_ADD}, "Num +"},
        {"Ctrl+PgDn", {Ctrl, WXK_PAGEDOWN}, "Ctrl+Page Down"},
        {"", {}, ""},
        {"Ctrl+", {}, ""},
        {"Ctrl+NoSuchKey", {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const GlobalKey key = GlobalKeyFromText(c.text);
        EXPECT_EQ(key.modifiers, c.key.modifiers);
        EXPECT_EQ(key.keyCode, c.key.keyCode);
        EXPECT_EQ(StoredText(key), c.stored);
        // The written text must read back to the same key, including the unset key from an empty
        // or unparseable text.
        EXPECT_EQ(GlobalKeyFromText(StoredText(key)), key);
    }
}

TEST(GlobalKeys, KeysThatTypeAreRefusedFunctionAndKeypadKeysAllowed)
{
    const struct
    {
        GlobalKey key;
        KeyRefusal refusal;
    } cases[] = {
        {{0, 'A'}, KeyRefusal::TakesTyping},
        {{Shift, 'A'}, KeyRefusal::TakesTyping},
        {{0, '7'}, KeyRefusal::TakesTyping},
        {{0, ','}, KeyRefusal::TakesTyping},
        {{0, WXK_SPACE}, KeyRefusal::TakesTyping},
        {{Shift, WXK_RETURN}, KeyRefusal::TakesTyping},
        {{0, WXK_TAB}, KeyRefusal::TakesTyping},
        {{0, WXK_BACK}, KeyRefusal::TakesTyping},
        {{0, WXK_LEFT}, KeyRefusal::TakesTyping},
        {{Ctrl, 'A'}, KeyRefusal::ProgramShortcut},
        {{Ctrl, 'C'}, KeyRefusal::ProgramShortcut},
        {{Alt, 'F'}, KeyRefusal::ProgramShortcut},
        {{Ctrl | Shift, '7'}, KeyRefusal::ProgramShortcut},
        {{Alt | Shift, ','}, KeyRefusal::ProgramShortcut},
        {{Ctrl | Alt, 'A'}, KeyRefusal::None}, // two of Ctrl and Alt: no program's own
        {{Ctrl | Alt | Shift, '7'}, KeyRefusal::None},
        {{Alt, WXK_SPACE}, KeyRefusal::None},
        {{Ctrl, WXK_F5}, KeyRefusal::None},
        {{Alt, WXK_NUMPAD_ADD}, KeyRefusal::None},
        {{0, WXK_F9}, KeyRefusal::None},
        {{Shift, WXK_F12}, KeyRefusal::None},
        {{0, WXK_NUMPAD5}, KeyRefusal::None},
        {{0, WXK_NUMPAD_ENTER}, KeyRefusal::None},
        {{0, WXK_PAUSE}, KeyRefusal::None},
        {{Ctrl, WXK_SHIFT}, KeyRefusal::ModifierOnly},
        {{0, WXK_ALT}, KeyRefusal::ModifierOnly},
        {{0, WXK_CONTROL}, KeyRefusal::ModifierOnly},
        {{Ctrl, WXK_F13}, KeyRefusal::Unnamed},
        {{Ctrl, WXK_WINDOWS_MENU}, KeyRefusal::Unnamed},
        {{Ctrl, WXK_MEDIA_PLAY_PAUSE}, KeyRefusal::Unnamed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.key.modifiers) + "+" + std::to_string(c.key.keyCode));
        // Keys with no stored name are refused as Unnamed, even with Ctrl held.
        EXPECT_EQ(RefusalOf(c.key), c.refusal);
        // The reason names the key the user pressed; a key that can be taken has a name.
        if (c.refusal == KeyRefusal::TakesTyping || c.refusal == KeyRefusal::ProgramShortcut)
        {
            // The reason must contain the key as shown, for example the shown text of Ctrl with C,
            // so the user sees which key was refused.
            EXPECT_NE(RefusalReason(c.key).Find(ShownText(c.key)), wxNOT_FOUND);
        }
        if (c.refusal == KeyRefusal::None)
        {
            // An accepted key must read back from its written text unchanged.
            EXPECT_EQ(GlobalKeyFromText(StoredText(c.key)), c.key);
        }
        // A reason is given exactly when the key is refused.
        EXPECT_EQ(RefusalReason(c.key).empty(), c.refusal == KeyRefusal::None);
    }
}

TEST(GlobalKeys, StoredBesideTheLanguageOffUntilChosen)
{
    const struct
    {
        std::optional<std::string> startStop, split; // nullopt: no entry
        GlobalKey readStartStop, readSplit;
        // Each refused entry must appear in the collected text after the one before it.
        std::vector<const char*> named; // the refused keys said, in order
    } cases[] = {
        {std::nullopt, std::nullopt, {}, {}, {}},
        {"", "", {}, {}, {}},
        {"Ctrl+Shift+F9", "F8", {Ctrl | Shift, WXK_F9}, {0, WXK_F8}, {}},
        {"A", "Ctrl+Shift+F8", {}, {Ctrl | Shift, WXK_F8}, {"A"}}, // refused, as if off
        {"Ctrl+F9", "Ctrl+C", {Ctrl, WXK_F9}, {}, {"Ctrl+C"}},    // stored before the rule
        {"Alt+A", "Space", {}, {}, {"Alt+A", "Space"}},
        {"garbage!", "", {}, {}, {}},                           // nothing to name
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.startStop.value_or("-") + " / " + c.split.value_or("-"));
        TempDir dir;
        const std::string path = dir.File("Lapmark.conf");
        // Another entry comes first so the keys are read from beside it, not from a file of keys
        // alone.
        std::string text = "ui_language=default\n";
        if (c.startStop)
            text += "global_start_stop=" + *c.startStop + "\n";
        if (c.split)
            text += "global_split=" + *c.split + "\n";
        WriteWholeFile(path, text);
        wxFileConfig config(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE);
        wxString named;
        // The pointer collects the text of entries that were refused; entries that do not parse
        // are not named, as the "garbage!" row shows.
        const GlobalKeys keys = ReadGlobalKeys(config, &named);
        std::size_t from = 0;
        for (const char* key : c.named)
        {
            const std::size_t at = named.find(key, from);
            EXPECT_NE(at, wxString::npos) << key << " in: " << named;
            // Searching on from just past the last match checks the order; for "Alt+A" then
            // "Space" the second must come after the first.
            from = at + 1;
        }
        EXPECT_EQ(named.empty(), c.named.empty()) << named;
        // Reading without the pointer must give the same keys as reading with it.
        EXPECT_TRUE(ReadGlobalKeys(config).keys == keys.keys) << "the same keys, named or not";
        EXPECT_EQ(keys[GlobalAction::StartStop], c.readStartStop);
        EXPECT_EQ(keys[GlobalAction::Split], c.readSplit);
        // AnySet is true when either action has a key, refused entries counting as unset.
        EXPECT_EQ(keys.AnySet(), c.readStartStop.IsSet() || c.readSplit.IsSet());
    }
}

TEST(GlobalKeys, WrittenAsTextAndClearedByRemoving)
{
    TempDir dir;
    const std::string path = dir.File("Lapmark.conf");
    WriteWholeFile(path, "ui_language=ja\n");
    wxFileConfig config(wxString(), wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE);
    WriteGlobalKey(config, GlobalAction::StartStop, {Ctrl | Shift, WXK_F9});
    WriteGlobalKey(config, GlobalAction::Split, {0, WXK_NUMPAD5});
    EXPECT_EQ(config.Read("global_start_stop", ""), "Ctrl+Shift+F9");
    EXPECT_EQ(config.Read("global_split", ""), "KP_5");
    // Writing an unset key removes the entry rather than leaving empty text, and the other entry
    // is kept.
    WriteGlobalKey(config, GlobalAction::Split, GlobalKey());
    EXPECT_FALSE(config.HasEntry("global_split"));
    EXPECT_EQ(config.Read("ui_language", ""), "ja");
    const GlobalKeys keys = ReadGlobalKeys(config);
    EXPECT_EQ(keys[GlobalAction::StartStop], (GlobalKey{Ctrl | Shift, WXK_F9}));
    EXPECT_FALSE(keys[GlobalAction::Split].IsSet());
}

TEST(GlobalKeys, AKeyHeldElsewhereIsNamed)
{
    // The key is named in the toolkit's order, Alt before Ctrl, for every action.
    for (GlobalAction action : GlobalActions)
        EXPECT_NE(HeldElsewhereMessage(action, {Ctrl | Alt, WXK_F10}).Find("Alt+Ctrl+F10"),
                  wxNOT_FOUND);
    // Even with no key, the two actions get different messages.
    EXPECT_NE(HeldElsewhereMessage(GlobalAction::StartStop, {}),
              HeldElsewhereMessage(GlobalAction::Split, {}));
}

TEST(GlobalKeys, TheDesktopsKeyIsShownAndSaidOnlyWhereItDiffers)
{
    const GlobalKey ctrlShiftF9{Ctrl | Shift, WXK_F9}, f8{0, WXK_F8}, altK{Alt, 'K'};
    const struct
    {
        GlobalKey key;
        std::optional<std::string> desktop; // the desktop's words; none where it did not say
        // The chooser shows only the key when the desktop's words mean the same combination, in
        // another case, order or spelling such as GTK's angle brackets or Option for Alt;
        // otherwise it adds the desktop's words, with None for an empty binding.
        const char* shown;                  // in the chooser
        bool said;                          // a message once
    } cases[] = {
        {ctrlShiftF9, std::nullopt, "Ctrl+Shift+F9", false},
        {ctrlShiftF9, "Ctrl+Shift+F9", "Ctrl+Shift+F9", false},
        {ctrlShiftF9, "CTRL+SHIFT+F9", "Ctrl+Shift+F9", false},       // as the key was asked for
        {ctrlShiftF9, "<Control><Shift>F9", "Ctrl+Shift+F9", false},  // GTK's words
        {ctrlShiftF9, "Shift+Ctl+F9", "Ctrl+Shift+F9", false},        // another order
        {ctrlShiftF9, "Ctrl+F9", "Ctrl+Shift+F9 (the desktop: Ctrl+F9)", true},
        {ctrlShiftF9, "Meta+Ctrl+Shift+F9", "Ctrl+Shift+F9 (the desktop: Meta+Ctrl+Shift+F9)", true},
        {f8, "F8", "F8", false},
        {f8, "CTRL+F8", "F8 (the desktop: CTRL+F8)", true},
        {f8, "F9", "F8 (the desktop: F9)", true},
        {f8, "", "F8 (the desktop: None)", true},                     // bound as no key at all
        {altK, "Option+K", "Alt+K", false},
        {GlobalKey(), "F8", "None", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.desktop.value_or("(not said)"));
        EXPECT_EQ(ShownWithDesktop(c.key, c.desktop), c.shown);
        // Messages are checked only where the desktop said something and a key was asked for.
        if (!c.desktop || !c.key.IsSet())
            continue;
        for (GlobalAction action : GlobalActions)
        {
            const wxString message = DesktopBoundMessage(action, c.key, *c.desktop);
            EXPECT_EQ(!message.empty(), c.said) << message;
            // Names the key the desktop bound where there is one.
            if (c.said && !c.desktop->empty())
            {
                EXPECT_NE(message.Find(wxString::FromUTF8(*c.desktop)), wxNOT_FOUND) << message;
            }
        }
    }
    // The message for a key bound as nothing still tells the two actions apart.
    EXPECT_NE(DesktopBoundMessage(GlobalAction::StartStop, f8, ""),
              DesktopBoundMessage(GlobalAction::Split, f8, ""));
}
