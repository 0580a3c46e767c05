#include "desktop/global_key_grab.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gdk/gdk.h>
#include <gio/gio.h>
#ifdef GDK_WINDOWING_X11
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
/// Set once the session has said it offers no global-shortcuts portal.
bool s_portalMissing = false;

enum class Desktop
{
    X11,
    /// An X11 display with a Wayland session around it: Xwayland.
    Xwayland,
    Wayland,
    Other,
};

Desktop CurrentDesktop()
{
    GdkDisplay* display = gdk_display_get_default();
#ifdef GDK_WINDOWING_X11
    if (display && GDK_IS_X11_DISPLAY(display))
        return wxGetEnv("WAYLAND_DISPLAY", nullptr) ? Desktop::Xwayland : Desktop::X11;
#endif
    if (display && wxGetDisplayInfo().type == wxDisplayWayland)
        return Desktop::Wayland;
    return Desktop::Other;
}

/// The X keysym of the toolkit's key code; 0 for a key X has no name for.
unsigned long KeySymOf(int keyCode)
{
    if (keyCode >= 'A' && keyCode <= 'Z')
        return XK_a + (keyCode - 'A');
    if (keyCode > WXK_SPACE && keyCode < WXK_DELETE)
        return static_cast<unsigned long>(keyCode); // Latin-1 keysyms are the characters' codes
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return XK_F1 + (keyCode - WXK_F1);
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return XK_KP_0 + (keyCode - WXK_NUMPAD0);
    struct Pair
    {
        int wx;
        unsigned long x;
    };
    static const Pair pairs[] = {
        {WXK_SPACE, XK_space},         {WXK_RETURN, XK_Return},
        {WXK_TAB, XK_Tab},             {WXK_BACK, XK_BackSpace},
        {WXK_ESCAPE, XK_Escape},       {WXK_DELETE, XK_Delete},
        {WXK_INSERT, XK_Insert},       {WXK_HOME, XK_Home},
        {WXK_END, XK_End},             {WXK_PAGEUP, XK_Page_Up},
        {WXK_PAGEDOWN, XK_Page_Down},  {WXK_LEFT, XK_Left},
        {WXK_RIGHT, XK_Right},         {WXK_UP, XK_Up},
        {WXK_DOWN, XK_Down},           {WXK_PAUSE, XK_Pause},
        {WXK_PRINT, XK_Print},         {WXK_SNAPSHOT, XK_Print},
        {WXK_NUMPAD_ADD, XK_KP_Add},   {WXK_NUMPAD_SUBTRACT, XK_KP_Subtract},
        {WXK_NUMPAD_MULTIPLY, XK_KP_Multiply}, {WXK_NUMPAD_DIVIDE, XK_KP_Divide},
        {WXK_NUMPAD_DECIMAL, XK_KP_Decimal},   {WXK_NUMPAD_ENTER, XK_KP_Enter},
        {WXK_NUMPAD_SPACE, XK_KP_Space},       {WXK_NUMPAD_TAB, XK_KP_Tab},
        {WXK_NUMPAD_HOME, XK_KP_Home},         {WXK_NUMPAD_END, XK_KP_End},
        {WXK_NUMPAD_LEFT, XK_KP_Left},         {WXK_NUMPAD_RIGHT, XK_KP_Right},
        {WXK_NUMPAD_UP, XK_KP_Up},             {WXK_NUMPAD_DOWN, XK_KP_Down},
        {WXK_NUMPAD_PAGEUP, XK_KP_Page_Up},    {WXK_NUMPAD_PAGEDOWN, XK_KP_Page_Down},
        {WXK_NUMPAD_INSERT, XK_KP_Insert},     {WXK_NUMPAD_DELETE, XK_KP_Delete},
        {WXK_NUMPAD_BEGIN, XK_KP_Begin},       {WXK_NUMPAD_EQUAL, XK_KP_Equal},
    };
    for (const Pair& pair : pairs)
        if (pair.wx == keyCode)
            return pair.x;
    return 0;
}

/// The key as the desktop's shortcuts portal takes a trigger: "CTRL+SHIFT+F9".
std::string TriggerText(const GlobalKey& key)
{
    std::string text;
    if (key.modifiers & wxACCEL_CTRL)
        text += "CTRL+";
    if (key.modifiers & wxACCEL_ALT)
        text += "ALT+";
    if (key.modifiers & wxACCEL_SHIFT)
        text += "SHIFT+";
    const char* name = XKeysymToString(KeySymOf(key.keyCode));
    return name ? text + name : std::string();
}

void SayOnStderr(const wxString& message)
{
    std::fprintf(stderr, "lapmark: %s\n", message.utf8_str().data());
}

const char* const ActionIds[] = {"start_stop", "split", "undo"};
constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* ShortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";
} // namespace

struct GlobalKeyGrab::Impl
{
    Impl(Pressed pressed, Report report)
        : pressed(std::move(pressed)), report(std::move(report)), desktop(CurrentDesktop())
    {
    }

    Pressed pressed;
    Report report;
    Desktop desktop;
    GlobalKeys chosen;
    /// By action: the key chosen that another program, or the desktop, held at the last Take.
    bool held[GlobalActions.size()] = {};

    void Take(const GlobalKeys& keys);
    void GiveBack();

    // X11: a passive grab of each key on the root window, once for each state of the locks.
#ifdef GDK_WINDOWING_X11
    struct Grabbed
    {
        GlobalAction action;
        KeyCode code;
        unsigned int modifiers;
        /// Num Lock's modifier when it was grabbed: the keymap may move it before it is given back.
        unsigned int numLock;
        bool down = false;
    };
    std::vector<Grabbed> grabbed;
    Display* display = nullptr;
    Window root = 0;
    bool filtering = false;

    unsigned int NumLockMask() const;
    bool GrabX11(GlobalAction action, const GlobalKey& key);
    void UngrabX11();
    static GdkFilterReturn FilterX11(GdkXEvent* native, GdkEvent*, gpointer self);
#endif

    // A Wayland session: the desktop's global-shortcuts portal, on a connection of its own, where
    // the program's registration is the first call.
    GDBusConnection* bus = nullptr;
    bool registered = false;
    std::string session;
    guint activated = 0;
    guint deactivated = 0;
    guint response = 0;
    GCancellable* calls = nullptr;
    int tokens = 0;
    bool noted = false;
    /// The shortcuts down now, by action: one act per press however often Activated comes.
    bool down[GlobalActions.size()] = {};
    /// The keys the desktop bound, in its words, by action, once it has said.
    std::optional<std::string> triggers[GlobalActions.size()];
    guint shortcutsChanged = 0;
    /// The portal's version of the interface: 2 and later open the desktop's own settings.
    guint32 version = 0;
    std::function<void()> changed = [] {};

    void TakeX11();
    void OpenPortalSession();
    void CreatePortalSession();
    void BindPortalShortcuts();
    void ClosePortalSession();
    std::string RequestPathFor(GVariantBuilder& options);
    void PortalMissing();
    /// A request's answer: stops waiting for it, and gives its code (0: granted) and results.
    guint32 TakeResponse(GVariant* parameters, GVariant*& results);
    static void OnSessionCreated(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                 const gchar*, GVariant* parameters, gpointer self);
    static void OnShortcutsBound(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                 const gchar*, GVariant* parameters, gpointer self);
    static void OnActivated(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                            const gchar* signal, GVariant* parameters, gpointer self);
    static void OnShortcutsChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                   const gchar*, GVariant* parameters, gpointer self);
    /// Takes the desktop's words for the keys from a list of shortcuts, as the portal gives it;
    /// gives the ids of the shortcuts listed.
    std::vector<std::string> ReadTriggers(GVariant* shortcuts);
    static void OnVersion(GObject* source, GAsyncResult* result, gpointer self);
    static void OnRegistered(GObject* source, GAsyncResult* result, gpointer self);
    static void OnCallDone(GObject* source, GAsyncResult* result, gpointer self);
};

GlobalKeyGrab::GlobalKeyGrab(wxWindow&, Pressed pressed, Report report)
    : m_impl(std::make_unique<Impl>(std::move(pressed), std::move(report)))
{
}

GlobalKeyGrab::~GlobalKeyGrab()
{
    m_impl->GiveBack();
    if (m_impl->bus)
        g_object_unref(m_impl->bus);
}

void GlobalKeyGrab::Take(const GlobalKeys& keys)
{
    m_impl->GiveBack();
    m_impl->Take(keys);
}

void GlobalKeyGrab::GiveBack()
{
    m_impl->GiveBack();
}

KeyReach GlobalKeyGrab::Reach() const
{
    switch (m_impl->desktop)
    {
    case Desktop::Wayland:
        return s_portalMissing ? KeyReach::Nowhere : KeyReach::DesktopShortcuts;
    case Desktop::Xwayland:
        return s_portalMissing ? KeyReach::X11WindowsOnly : KeyReach::DesktopShortcuts;
    case Desktop::X11:
    case Desktop::Other:
        break;
    }
    return KeyReach::EveryWindow;
}

std::optional<std::string> GlobalKeyGrab::DesktopTrigger(GlobalAction action) const
{
    return m_impl->triggers[static_cast<int>(action)];
}

const GlobalKeys& GlobalKeyGrab::Keys() const
{
    return m_impl->chosen;
}

bool GlobalKeyGrab::HeldElsewhere(GlobalAction action) const
{
    return m_impl->held[static_cast<int>(action)];
}

bool GlobalKeyGrab::CanConfigure() const
{
    return m_impl->version >= 2 && !m_impl->session.empty();
}

void GlobalKeyGrab::Configure()
{
    if (!CanConfigure())
        return;
    g_dbus_connection_call(m_impl->bus, PortalName, PortalPath, ShortcutsInterface,
                           "ConfigureShortcuts",
                           g_variant_new("(osa{sv})", m_impl->session.c_str(), "", nullptr), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

void GlobalKeyGrab::OnChange(std::function<void()> changed)
{
    m_impl->changed = changed ? std::move(changed) : [] {};
}

wxString GlobalKeyGrab::Note()
{
    switch (CurrentDesktop())
    {
    case Desktop::Xwayland:
        if (s_portalMissing)
            return _("The keys chosen for every window work while an X11 program has the keyboard: "
                     "a Wayland program in front does not pass them on.");
        return wxString();
    case Desktop::Wayland:
        if (s_portalMissing)
            return _("This desktop does not let Lapmark take keys in other windows.");
        return wxString();
    case Desktop::X11:
    case Desktop::Other:
        break;
    }
    return wxString();
}

void GlobalKeyGrab::Impl::Take(const GlobalKeys& keys)
{
    chosen = keys;
    std::fill(std::begin(held), std::end(held), false);
    if (!keys.AnySet())
        return;
    // On a Wayland session the desktop's shortcuts reach every window, X11 grabs only X11 ones:
    // the portal first, whichever display draws the window; grabs where no portal answers.
    if (desktop == Desktop::Wayland || desktop == Desktop::Xwayland)
        OpenPortalSession();
    else
        TakeX11();
}

void GlobalKeyGrab::Impl::TakeX11()
{
#ifdef GDK_WINDOWING_X11
    if (desktop != Desktop::X11 && desktop != Desktop::Xwayland)
        return;
    for (GlobalAction action : GlobalActions)
        if (chosen[action].IsSet() && !GrabX11(action, chosen[action]))
        {
            held[static_cast<int>(action)] = true;
            const wxString message = HeldElsewhereMessage(action, chosen[action]);
            SayOnStderr(message);
            report(message);
        }
    changed();
#endif
}

void GlobalKeyGrab::Impl::GiveBack()
{
#ifdef GDK_WINDOWING_X11
    UngrabX11();
#endif
    ClosePortalSession();
}

#ifdef GDK_WINDOWING_X11
unsigned int GlobalKeyGrab::Impl::NumLockMask() const
{
    unsigned int mask = 0;
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return Mod2Mask;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (numLock && map->modifiermap[modifier * map->max_keypermod + i] == numLock)
                mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask ? mask : Mod2Mask;
}

bool GlobalKeyGrab::Impl::GrabX11(GlobalAction action, const GlobalKey& key)
{
    GdkDisplay* gdk = gdk_display_get_default();
    display = GDK_DISPLAY_XDISPLAY(gdk);
    root = DefaultRootWindow(display);
    const unsigned long sym = KeySymOf(key.keyCode);
    const KeyCode code = sym ? XKeysymToKeycode(display, sym) : 0;
    if (!code)
        return false;
    unsigned int modifiers = 0;
    if (key.modifiers & wxACCEL_CTRL)
        modifiers |= ControlMask;
    if (key.modifiers & wxACCEL_ALT)
        modifiers |= Mod1Mask;
    if (key.modifiers & wxACCEL_SHIFT)
        modifiers |= ShiftMask;
    if (!filtering)
    {
        gdk_window_add_filter(nullptr, &Impl::FilterX11, this);
        filtering = true;
    }
    // The key acts whatever Num Lock and Caps Lock are: a grab for each of their four states.
    const unsigned int numLock = NumLockMask();
    const unsigned int locks[] = {0, LockMask, numLock, LockMask | numLock};
    gdk_x11_display_error_trap_push(gdk);
    for (unsigned int lock : locks)
        XGrabKey(display, code, modifiers | lock, root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    // BadAccess: another client grabbed one of them first.
    if (gdk_x11_display_error_trap_pop(gdk) != 0)
    {
        gdk_x11_display_error_trap_push(gdk);
        for (unsigned int lock : locks)
            XUngrabKey(display, code, modifiers | lock, root);
        XSync(display, False);
        gdk_x11_display_error_trap_pop_ignored(gdk);
        return false;
    }
    grabbed.push_back({action, code, modifiers, numLock});
    return true;
}

void GlobalKeyGrab::Impl::UngrabX11()
{
    if (!display)
        return;
    GdkDisplay* gdk = gdk_display_get_default();
    // Exactly what was grabbed, whatever the keymap says now.
    gdk_x11_display_error_trap_push(gdk);
    for (const Grabbed& key : grabbed)
        for (unsigned int lock : {0u, static_cast<unsigned int>(LockMask), key.numLock,
                                  LockMask | key.numLock})
            XUngrabKey(display, key.code, key.modifiers | lock, root);
    XSync(display, False);
    gdk_x11_display_error_trap_pop_ignored(gdk);
    grabbed.clear();
    if (filtering)
    {
        gdk_window_remove_filter(nullptr, &Impl::FilterX11, this);
        filtering = false;
    }
}

GdkFilterReturn GlobalKeyGrab::Impl::FilterX11(GdkXEvent* native, GdkEvent*, gpointer self)
{
    auto* impl = static_cast<Impl*>(self);
    const XEvent* event = static_cast<XEvent*>(native);
    if ((event->type != KeyPress && event->type != KeyRelease) || event->xkey.window != impl->root)
        return GDK_FILTER_CONTINUE;
    const unsigned int modifiers = event->xkey.state & (ControlMask | Mod1Mask | ShiftMask);
    bool ours = false;
    for (Grabbed& key : impl->grabbed)
    {
        if (key.code != event->xkey.keycode)
            continue;
        // A modifier may come up first: the key's release is its release whatever is held.
        if (event->type == KeyRelease)
        {
            ours |= key.down;
            key.down = false;
            continue;
        }
        if (key.modifiers != modifiers)
            continue;
        // Held down, the key repeats (presses without releases): one act per press.
        if (!key.down)
        {
            key.down = true;
            impl->pressed(key.action);
        }
        return GDK_FILTER_REMOVE;
    }
    return ours ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}
#endif

// The portal: CreateSession, then BindShortcuts, each answered by a Response signal on a request
// object whose path the caller's token decides; Activated says a shortcut went down, and
// ShortcutsChanged that the desktop's keys for them changed.
std::string GlobalKeyGrab::Impl::RequestPathFor(GVariantBuilder& options)
{
    const std::string token = "lapmark" + std::to_string(++tokens);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    std::string sender = g_dbus_connection_get_unique_name(bus) + 1; // without its ':'
    for (char& c : sender)
        if (c == '.')
            c = '_';
    return std::string(PortalPath) + "/request/" + sender + "/" + token;
}

void GlobalKeyGrab::Impl::PortalMissing()
{
    s_portalMissing = true;
    changed();
    // Under Xwayland the keys still work while an X11 program has the keyboard, as the About box
    // says.
    if (desktop == Desktop::Xwayland)
        return TakeX11();
    if (noted)
        return;
    noted = true;
    // As for staying on top: said on stderr, and in the About box, never in a box of its own.
    SayOnStderr(GlobalKeyGrab::Note());
}

void GlobalKeyGrab::Impl::OpenPortalSession()
{
    if (!bus)
    {
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (address)
            bus = g_dbus_connection_new_for_address_sync(
                address,
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
        g_free(address);
    }
    if (!bus || !g_dbus_connection_get_unique_name(bus))
    {
        PortalMissing();
        return;
    }
    calls = g_cancellable_new();
    if (registered)
        return CreatePortalSession();
    // A portal of today gives a session only to a program that said which it is, before any
    // other call: by its desktop entry's name, which is the program's own (PrepareDisplay).
    g_dbus_connection_call(bus, PortalName, PortalPath, "org.freedesktop.host.portal.Registry",
                           "Register", g_variant_new("(sa{sv})", g_get_prgname(), nullptr), nullptr,
                           G_DBUS_CALL_FLAGS_NONE, -1, calls, &Impl::OnRegistered, this);
}

void GlobalKeyGrab::Impl::OnRegistered(GObject* source, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply)
        g_variant_unref(reply);
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return g_error_free(error); // given back meanwhile: its Impl may be gone
    auto* impl = static_cast<Impl*>(self);
    impl->registered = true;
    // No portal at all: nothing to ask. A portal older than registration: asked as ever. Any
    // other refusal is said, and the portal asked all the same.
    const bool absent = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
    const bool older = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
                       g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE) ||
                       g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT);
    if (error && !absent && !older)
        std::fprintf(stderr, "lapmark: the desktop portal did not register Lapmark: %s\n", error->message);
    if (error)
        g_error_free(error);
    if (absent)
        return impl->PortalMissing();
    impl->CreatePortalSession();
}

void GlobalKeyGrab::Impl::CreatePortalSession()
{
    // What the portal offers beside the shortcuts themselves: asked once, beside the session.
    if (version == 0)
        g_dbus_connection_call(bus, PortalName, PortalPath, "org.freedesktop.DBus.Properties", "Get",
                               g_variant_new("(ss)", ShortcutsInterface, "version"),
                               G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, calls,
                               &Impl::OnVersion, this);
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    const std::string request = RequestPathFor(options);
    // A session of its own for every set of keys: a desktop binds a session's shortcuts once.
    const std::string token = "lapmark_session" + std::to_string(tokens);
    g_variant_builder_add(&options, "{sv}", "session_handle_token", g_variant_new_string(token.c_str()));
    response = g_dbus_connection_signal_subscribe(bus, nullptr, "org.freedesktop.portal.Request",
                                                  "Response", request.c_str(), nullptr,
                                                  G_DBUS_SIGNAL_FLAGS_NONE,
                                                  &Impl::OnSessionCreated, this, nullptr);
    g_dbus_connection_call(bus, PortalName, PortalPath, ShortcutsInterface, "CreateSession",
                           g_variant_new("(a{sv})", &options), G_VARIANT_TYPE("(o)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, calls, &Impl::OnCallDone, this);
}

void GlobalKeyGrab::Impl::OnCallDone(GObject* source, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply)
    {
        g_variant_unref(reply);
        return;
    }
    // No portal, or one without global shortcuts. A call cancelled as the keys were given back
    // may come after its Impl has gone: it touches nothing.
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_error_free(error);
    if (!cancelled)
        static_cast<Impl*>(self)->PortalMissing();
}

guint32 GlobalKeyGrab::Impl::TakeResponse(GVariant* parameters, GVariant*& results)
{
    g_dbus_connection_signal_unsubscribe(bus, response);
    response = 0;
    guint32 code = 2;
    g_variant_get(parameters, "(u@a{sv})", &code, &results);
    return code;
}

void GlobalKeyGrab::Impl::OnSessionCreated(GDBusConnection*, const gchar*, const gchar*,
                                           const gchar*, const gchar*, GVariant* parameters,
                                           gpointer self)
{
    auto* impl = static_cast<Impl*>(self);
    GVariant* results = nullptr;
    const guint32 code = impl->TakeResponse(parameters, results);
    const gchar* handle = nullptr;
    if (code == 0 && (g_variant_lookup(results, "session_handle", "&s", &handle) ||
                      g_variant_lookup(results, "session_handle", "&o", &handle)))
        impl->session = handle;
    g_variant_unref(results);
    if (impl->session.empty())
    {
        impl->PortalMissing();
        return;
    }
    impl->activated = g_dbus_connection_signal_subscribe(
        impl->bus, nullptr, ShortcutsInterface, "Activated", PortalPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &Impl::OnActivated, impl, nullptr);
    impl->deactivated = g_dbus_connection_signal_subscribe(
        impl->bus, nullptr, ShortcutsInterface, "Deactivated", PortalPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &Impl::OnActivated, impl, nullptr);
    impl->shortcutsChanged = g_dbus_connection_signal_subscribe(
        impl->bus, nullptr, ShortcutsInterface, "ShortcutsChanged", PortalPath, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &Impl::OnShortcutsChanged, impl, nullptr);
    impl->BindPortalShortcuts();
}

void GlobalKeyGrab::Impl::BindPortalShortcuts()
{
    GVariantBuilder shortcuts;
    g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
    for (GlobalAction action : GlobalActions)
    {
        const GlobalKey& key = chosen[action];
        if (!key.IsSet())
            continue;
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        wxString description = ActionName(action);
        description.Replace(":", "");
        g_variant_builder_add(&properties, "{sv}", "description",
                              g_variant_new_string(description.utf8_str().data()));
        g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                              g_variant_new_string(TriggerText(key).c_str()));
        g_variant_builder_add(&shortcuts, "(s@a{sv})", ActionIds[static_cast<int>(action)],
                              g_variant_builder_end(&properties));
    }
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    const std::string request = RequestPathFor(options);
    response = g_dbus_connection_signal_subscribe(bus, nullptr, "org.freedesktop.portal.Request",
                                                  "Response", request.c_str(), nullptr,
                                                  G_DBUS_SIGNAL_FLAGS_NONE,
                                                  &Impl::OnShortcutsBound, this, nullptr);
    g_dbus_connection_call(bus, PortalName, PortalPath, ShortcutsInterface, "BindShortcuts",
                           g_variant_new("(o@a(sa{sv})sa{sv})", session.c_str(),
                                         g_variant_builder_end(&shortcuts), "", &options),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, calls,
                           &Impl::OnCallDone, this);
}

void GlobalKeyGrab::Impl::OnShortcutsBound(GDBusConnection*, const gchar*, const gchar*,
                                           const gchar*, const gchar*, GVariant* parameters,
                                           gpointer self)
{
    auto* impl = static_cast<Impl*>(self);
    GVariant* results = nullptr;
    const guint32 code = impl->TakeResponse(parameters, results);
    std::vector<std::string> bound;
    GVariant* shortcuts = g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})"));
    if (shortcuts)
    {
        bound = impl->ReadTriggers(shortcuts);
        g_variant_unref(shortcuts);
    }
    g_variant_unref(results);
    for (GlobalAction action : GlobalActions)
    {
        const GlobalKey& key = impl->chosen[action];
        const std::optional<std::string>& trigger = impl->triggers[static_cast<int>(action)];
        // A key the desktop did not bind is one it keeps, or another program holds; one it bound
        // as another key, or as none, is said too.
        wxString message;
        if (key.IsSet() && (code != 0 || std::find(bound.begin(), bound.end(),
                                                   ActionIds[static_cast<int>(action)]) == bound.end()))
        {
            impl->held[static_cast<int>(action)] = true;
            message = HeldElsewhereMessage(action, key);
        }
        else if (key.IsSet() && trigger)
            message = DesktopBoundMessage(action, key, *trigger);
        if (message.empty())
            continue;
        SayOnStderr(message);
        impl->report(message);
    }
    impl->changed();
}

std::vector<std::string> GlobalKeyGrab::Impl::ReadTriggers(GVariant* shortcuts)
{
    std::vector<std::string> ids;
    GVariantIter iter;
    g_variant_iter_init(&iter, shortcuts);
    const gchar* id = nullptr;
    GVariant* properties = nullptr;
    while (g_variant_iter_next(&iter, "(&s@a{sv})", &id, &properties))
    {
        ids.push_back(id);
        const gchar* trigger = nullptr;
        for (GlobalAction action : GlobalActions)
            if (std::string(id) == ActionIds[static_cast<int>(action)] && chosen[action].IsSet() &&
                g_variant_lookup(properties, "trigger_description", "&s", &trigger))
                triggers[static_cast<int>(action)] = trigger;
        g_variant_unref(properties);
    }
    return ids;
}

void GlobalKeyGrab::Impl::OnShortcutsChanged(GDBusConnection*, const gchar*, const gchar*,
                                             const gchar*, const gchar*, GVariant* parameters,
                                             gpointer self)
{
    auto* impl = static_cast<Impl*>(self);
    const gchar* session = nullptr;
    GVariant* shortcuts = nullptr;
    g_variant_get(parameters, "(&o@a(sa{sv}))", &session, &shortcuts);
    // The user changed a key in the desktop's settings: shown, not said.
    if (impl->session == session)
    {
        impl->ReadTriggers(shortcuts);
        impl->changed();
    }
    g_variant_unref(shortcuts);
}

void GlobalKeyGrab::Impl::OnVersion(GObject* source, GAsyncResult* result, gpointer self)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
        return g_error_free(error); // given back meanwhile: its Impl may be gone
    if (error)
        g_error_free(error);
    if (!reply)
        return;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    auto* impl = static_cast<Impl*>(self);
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32))
        impl->version = g_variant_get_uint32(value);
    g_variant_unref(value);
    g_variant_unref(reply);
    impl->changed();
}

void GlobalKeyGrab::Impl::OnActivated(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                      const gchar* signal, GVariant* parameters, gpointer self)
{
    auto* impl = static_cast<Impl*>(self);
    const gchar* session = nullptr;
    const gchar* id = nullptr;
    guint64 stamp = 0;
    g_variant_get(parameters, "(&o&st@a{sv})", &session, &id, &stamp, nullptr);
    if (impl->session != session)
        return;
    const bool goesDown = std::string(signal) == "Activated";
    for (GlobalAction action : GlobalActions)
    {
        bool& down = impl->down[static_cast<int>(action)];
        if (!impl->chosen[action].IsSet() || std::string(id) != ActionIds[static_cast<int>(action)])
            continue;
        // An Activated again before its Deactivated is the same press.
        if (goesDown && !down)
            impl->pressed(action);
        down = goesDown;
    }
}

void GlobalKeyGrab::Impl::ClosePortalSession()
{
    if (!bus)
        return;
    if (response)
        g_dbus_connection_signal_unsubscribe(bus, response);
    if (activated)
        g_dbus_connection_signal_unsubscribe(bus, activated);
    if (deactivated)
        g_dbus_connection_signal_unsubscribe(bus, deactivated);
    if (shortcutsChanged)
        g_dbus_connection_signal_unsubscribe(bus, shortcutsChanged);
    response = activated = deactivated = shortcutsChanged = 0;
    triggers[0] = triggers[1] = std::nullopt;
    down[0] = down[1] = false;
    if (calls)
    {
        g_cancellable_cancel(calls);
        g_object_unref(calls);
        calls = nullptr;
    }
    if (!session.empty())
        g_dbus_connection_call_sync(bus, PortalName, session.c_str(),
                                    "org.freedesktop.portal.Session", "Close", nullptr, nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    session.clear();
}

KeyboardOwner KeyboardOwner::Now()
{
    KeyboardOwner owner;
#ifdef GDK_WINDOWING_X11
    GdkDisplay* gdk = gdk_display_get_default();
    if (!gdk || !GDK_IS_X11_DISPLAY(gdk))
        return owner;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk);
    // The window manager's word, where there is one: the input focus may be a frame of its own.
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (active != 0 &&
        XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        owner.m_window = *reinterpret_cast<const Window*>(data);
    if (data)
        XFree(data);
    if (!owner.m_window)
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus != None && focus != PointerRoot)
            owner.m_window = focus;
    }
#endif
    return owner;
}

void KeyboardOwner::GiveBack() const
{
#ifdef GDK_WINDOWING_X11
    GdkDisplay* gdk = gdk_display_get_default();
    if (!m_window || !gdk || !GDK_IS_X11_DISPLAY(gdk))
        return;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk);
    const Window window = static_cast<Window>(m_window);
    // A window that went meanwhile takes nothing; its error is the toolkit's to swallow.
    gdk_x11_display_error_trap_push(gdk);
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
    Window root = DefaultRootWindow(display);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool managed = active != 0 &&
                         XGetWindowProperty(display, root, active, 0, 1, False, XA_WINDOW, &type,
                                            &format, &count, &after, &data) == Success &&
                         type == XA_WINDOW;
    if (data)
        XFree(data);
    if (managed)
    {
        // As a pager asks it (source 2), which a window manager does not refuse as a steal.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = active;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    else
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    gdk_x11_display_error_trap_pop_ignored(gdk);
#endif
}
