/*
 * Takes the chosen keys on Windows by registering them as the system's hot keys on the given
 * window, with one id per action counted from FirstHotKeyId. Take first gives back the old keys,
 * then registers each set key; a key with no virtual key, or one the system refuses, is marked
 * held, written to stderr and reported. OnHotKey acts once per press. Windows sends no release, so
 * a 20 ms timer polls the key state until every pressed key is seen up. GiveBack unregisters the
 * keys and clears their state, and the destructor calls it.
 */
#include "desktop/global_key_grab.h"

#include <wx/defs.h>
#include <wx/event.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <windows.h>

#include <array>

#include <cstdio>

namespace
{
/// The virtual key of the toolkit's key code; 0 for a key Windows has none for.
int VirtualKeyOf(int keyCode)
{
    // The toolkit's codes for letters and digits are their characters, which are also Windows'
    // virtual keys: 'A' is 0x41 in both.
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        return keyCode;
    // Both ranges run without gaps, so WXK_F5 maps to VK_F1 + 4, which is VK_F5.
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return VK_F1 + (keyCode - WXK_F1);
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return VK_NUMPAD0 + (keyCode - WXK_NUMPAD0);
    struct Pair
    {
        int wx;
        int vk;
    };
    static const Pair pairs[] = {
        {WXK_SPACE, VK_SPACE},       {WXK_RETURN, VK_RETURN},       {WXK_TAB, VK_TAB},
        {WXK_BACK, VK_BACK},         {WXK_ESCAPE, VK_ESCAPE},       {WXK_DELETE, VK_DELETE},
        {WXK_INSERT, VK_INSERT},     {WXK_HOME, VK_HOME},           {WXK_END, VK_END},
        {WXK_PAGEUP, VK_PRIOR},      {WXK_PAGEDOWN, VK_NEXT},       {WXK_LEFT, VK_LEFT},
        {WXK_RIGHT, VK_RIGHT},       {WXK_UP, VK_UP},               {WXK_DOWN, VK_DOWN},
        {WXK_PAUSE, VK_PAUSE},       {WXK_SNAPSHOT, VK_SNAPSHOT},   {WXK_PRINT, VK_PRINT},
        {WXK_NUMPAD_ADD, VK_ADD},    {WXK_NUMPAD_SUBTRACT, VK_SUBTRACT},
        {WXK_NUMPAD_MULTIPLY, VK_MULTIPLY}, {WXK_NUMPAD_DIVIDE, VK_DIVIDE},
        {WXK_NUMPAD_DECIMAL, VK_DECIMAL},   {'-', VK_OEM_MINUS}, {'=', VK_OEM_PLUS},
        {',', VK_OEM_COMMA},         {'.', VK_OEM_PERIOD},
    };
    // A key code found in no range and no pair gives 0, and Take then reports that key as held
    // elsewhere.
    for (const Pair& pair : pairs)
        if (pair.wx == keyCode)
            return pair.vk;
    return 0;
}

// Turns the accelerator flags into the wxMOD_ flags that RegisterHotKey takes; any other modifier
// bit is dropped.
int HotKeyModifiers(const GlobalKey& key)
{
    int modifiers = 0;
    if (key.modifiers & wxACCEL_CTRL)
        modifiers |= wxMOD_CONTROL;
    if (key.modifiers & wxACCEL_ALT)
        modifiers |= wxMOD_ALT;
    if (key.modifiers & wxACCEL_SHIFT)
        modifiers |= wxMOD_SHIFT;
    return modifiers;
}

/// Hot key ids of an application lie below 0xC000.
constexpr int FirstHotKeyId = 0x4C00;
} // namespace

struct GlobalKeyGrab::Impl
{
    Impl(wxWindow& window, Pressed pressed, Report report)
        : window(window), pressed(std::move(pressed)), report(std::move(report))
    {
        // Windows repeats a hot key while it is held: it acts again once its key was seen up.
        window.Bind(wxEVT_HOTKEY, &Impl::OnHotKey, this);
        releases.Bind(wxEVT_TIMER, &Impl::OnReleaseCheck, this);
    }
    ~Impl() { window.Unbind(wxEVT_HOTKEY, &Impl::OnHotKey, this); }

    void OnHotKey(wxKeyEvent& event)
    {
        // The id was FirstHotKeyId plus the action's index, so 0x4C01 gives index 1, Split. An id
        // that is not ours, or not taken now, is skipped so that other handlers still see it.
        const int index = event.GetId() - FirstHotKeyId;
        if (index < 0 || index >= static_cast<int>(GlobalActions.size()) || !taken[index])
        {
            event.Skip();
            return;
        }
        // Repeats while the key is held come back here and are ignored until OnReleaseCheck sees
        // the key up.
        if (down[index])
            return;
        down[index] = true;
        releases.Start(20);
        pressed(GlobalActions[index]);
    }

    void OnReleaseCheck(wxTimerEvent&)
    {
        bool anyDown = false;
        for (std::size_t i = 0; i < GlobalActions.size(); ++i)
        {
            // The high bit of GetAsyncKeyState is set while the key is down. Only the main key is
            // checked, not its modifiers.
            if (down[i] && !(::GetAsyncKeyState(virtualKeys[i]) & 0x8000))
                down[i] = false;
            anyDown |= down[i];
        }
        // Stopping once every key is up keeps the timer running only while a key is pressed.
        if (!anyDown)
            releases.Stop();
    }

    wxWindow& window;
    Pressed pressed;
    Report report;
    wxTimer releases;
    // By action: taken means registered now, down means pressed and not yet seen up, and
    // virtualKeys holds the key to poll for its release.
    bool taken[GlobalActions.size()] = {};
    bool down[GlobalActions.size()] = {};
    int virtualKeys[GlobalActions.size()] = {};
    /// The keys the last Take was given, and those of them another program held.
    GlobalKeys chosen;
    std::array<bool, GlobalActions.size()> held{};
};

GlobalKeyGrab::GlobalKeyGrab(wxWindow& window, Pressed pressed, Report report)
    : m_impl(std::make_unique<Impl>(window, std::move(pressed), std::move(report)))
{
}

GlobalKeyGrab::~GlobalKeyGrab()
{
    GiveBack();
}

void GlobalKeyGrab::Take(const GlobalKeys& keys)
{
    // Unregistering first frees the same ids for the new keys.
    GiveBack();
    m_impl->chosen = keys;
    // Only keys refused by this Take count as held.
    m_impl->held = {};
    for (std::size_t i = 0; i < GlobalActions.size(); ++i)
    {
        const GlobalKey& key = keys[GlobalActions[i]];
        if (!key.IsSet())
            continue;
        const int virtualKey = VirtualKeyOf(key.keyCode);
        // Refused when another program registered it first, or the system keeps it.
        if (virtualKey &&
            m_impl->window.RegisterHotKey(FirstHotKeyId + static_cast<int>(i),
                                          HotKeyModifiers(key), virtualKey))
        {
            m_impl->taken[i] = true;
            m_impl->virtualKeys[i] = virtualKey;
            continue;
        }
        m_impl->held[i] = true;
        const wxString message = HeldElsewhereMessage(GlobalActions[i], key);
        std::fprintf(stderr, "lapmark: %s\n", message.utf8_str().data());
        m_impl->report(message);
    }
}

void GlobalKeyGrab::GiveBack()
{
    for (std::size_t i = 0; i < GlobalActions.size(); ++i)
        if (m_impl->taken[i])
        {
            m_impl->window.UnregisterHotKey(FirstHotKeyId + static_cast<int>(i));
            m_impl->taken[i] = false;
            // Clearing down means a key held across a new Take still acts on its next press; a
            // running timer finds nothing down and stops.
            m_impl->down[i] = false;
        }
}

KeyReach GlobalKeyGrab::Reach() const
{
    return KeyReach::EveryWindow;
}

std::optional<std::string> GlobalKeyGrab::DesktopTrigger(GlobalAction) const
{
    return std::nullopt; // the system's hot keys are the keys asked for, or none
}

const GlobalKeys& GlobalKeyGrab::Keys() const
{
    return m_impl->chosen;
}

bool GlobalKeyGrab::HeldElsewhere(GlobalAction action) const
{
    // The enum's values are the actions' positions in GlobalActions.
    return m_impl->held[static_cast<std::size_t>(action)];
}

bool GlobalKeyGrab::CanConfigure() const
{
    return false;
}

void GlobalKeyGrab::Configure() {}

void GlobalKeyGrab::OnChange(std::function<void()>) {}

wxString GlobalKeyGrab::Note()
{
    return wxString();
}

KeyboardOwner KeyboardOwner::Now()
{
    KeyboardOwner owner;
    // No foreground window gives 0, which leaves the owner unknown.
    owner.m_window = reinterpret_cast<std::uintptr_t>(GetForegroundWindow());
    return owner;
}

void KeyboardOwner::GiveBack() const
{
    // This program has the foreground, the question having just closed: it may hand it on.
    if (HWND window = reinterpret_cast<HWND>(m_window); window && IsWindow(window))
        SetForegroundWindow(window);
}
