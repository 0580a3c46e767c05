#pragma once

#include "desktop/global_keys.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class wxWindow;

/// Takes the chosen keys from the whole desktop, so that they act while another program has the
/// keyboard, and gives them back when told or when it ends. The program with the keyboard keeps
/// it. How is the desktop's: a passive grab on the X11 root window, the desktop's global-shortcuts
/// portal on a Wayland session (with grabs under Xwayland where no portal answers), the system's
/// hot keys on Windows.
class GlobalKeyGrab
{
public:
    /// Called once for each press of a key, when it goes down.
    using Pressed = std::function<void(GlobalAction)>;
    /// Called with a translated message: a key another program (or the desktop) holds. A desktop
    /// that lets no program take keys is said on stderr and in Note() instead.
    using Report = std::function<void(const wxString& message)>;

    /// `window` receives the system's hot keys where the desktop sends them to a window.
    GlobalKeyGrab(wxWindow& window, Pressed pressed, Report report);
    ~GlobalKeyGrab();
    GlobalKeyGrab(const GlobalKeyGrab&) = delete;
    GlobalKeyGrab& operator=(const GlobalKeyGrab&) = delete;

    /// Gives back the keys taken before and takes `keys`. A key another program holds is
    /// reported, once for this call, and the others are taken all the same.
    void Take(const GlobalKeys& keys);
    /// Gives every key back.
    void GiveBack();
    /// The keys the last Take was given, held or not; given back or not.
    const GlobalKeys& Keys() const;

    /// How the keys reach other programs here, as far as is known now.
    KeyReach Reach() const;
    /// The key the desktop bound for `action`, in its words ("" for none); no value where the
    /// desktop does not say (X11, Windows, a key not chosen, or no answer yet).
    std::optional<std::string> DesktopTrigger(GlobalAction action) const;
    /// Whether the last Take could not take `action`'s key: another program, or the desktop,
    /// holds it. Told as soon as known (a Wayland desktop answers later).
    bool HeldElsewhere(GlobalAction action) const;
    /// Whether the desktop offers its own settings of these keys, and opens them.
    bool CanConfigure() const;
    void Configure();
    /// `changed` is called whenever any of the five above may have changed; nothing by default.
    void OnChange(std::function<void()> changed);

    /// What this desktop does not allow, translated, for the About box, once it is known: a
    /// Wayland session says so only once its portal has failed to answer. "" otherwise, which is
    /// also before any key was taken.
    static wxString Note();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

/// The window that has the keyboard when a key in every window goes down, so that a question the
/// key opens can give the keyboard back to it once answered. X11: the window manager's active
/// window, else the input focus; Windows: the foreground window. A Wayland desktop tells no
/// program, and then none is known.
class KeyboardOwner
{
public:
    /// The window that has the keyboard now.
    static KeyboardOwner Now();
    bool Known() const { return m_window != 0; }
    /// Gives the keyboard back to it, where the desktop lets a program do so.
    void GiveBack() const;

private:
    std::uintptr_t m_window = 0;
};
