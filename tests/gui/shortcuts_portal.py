#!/usr/bin/python3
"""A stand-in for the desktop's global-shortcuts portal on the session bus, for the whole-program
test: it answers CreateSession and BindShortcuts as the portal does (a Response signal on the
request object the caller's token names), binds every shortcut at its preferred trigger but those
named by --refuse (and those --bind ID=TRIGGER names at that trigger), and logs each call to LOG.
It says it is version 1 of the interface, or --version N, and takes ConfigureShortcuts. It takes a program's registration (Register) unless
--old, as a portal before 1.19; with --registered-only it gives a session to none that has not
registered, as a portal of today. SIGUSR1 says start_stop went down (Activated) and came up
(Deactivated); SIGUSR2 the same of split, with its Activated sent twice, as a desktop may; SIGHUP
says the user made ALT+F8 the split's trigger in the desktop's settings (ShortcutsChanged).
  shortcuts_portal.py LOG [--refuse ID]... [--bind ID=TRIGGER]... [--version N] [--old]
                      [--registered-only]"""
import signal
import sys

from gi.repository import Gio, GLib

PATH = "/org/freedesktop/portal/desktop"
XML = """<node>
<interface name="org.freedesktop.portal.GlobalShortcuts">
  <method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  <method name="BindShortcuts"><arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/>
    <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
  <signal name="Activated"><arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/></signal>
  <signal name="Deactivated"><arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/></signal>
  <method name="ConfigureShortcuts"><arg type="o" direction="in"/><arg type="s" direction="in"/>
    <arg type="a{sv}" direction="in"/></method>
  <signal name="ShortcutsChanged"><arg type="o"/><arg type="a(sa{sv})"/></signal>
  <property name="version" type="u" access="read"/>
</interface>
<interface name="org.freedesktop.portal.Session"><method name="Close"/></interface>
<interface name="org.freedesktop.host.portal.Registry">
  <method name="Register"><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/></method>
</interface>
</node>"""

log_path = sys.argv[1]
refused = [sys.argv[i + 1] for i, word in enumerate(sys.argv) if word == "--refuse"]
rebound = dict(sys.argv[i + 1].split("=", 1) for i, word in enumerate(sys.argv) if word == "--bind")
version = int(sys.argv[sys.argv.index("--version") + 1]) if "--version" in sys.argv else 1
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
node = Gio.DBusNodeInfo.new_for_xml(XML)
sessions = {}  # session path -> the caller's unique name
registered = set()  # the unique names that said which program they are


def log(line):
    with open(log_path, "a") as out:
        out.write(line + "\n")


def request_path(sender, options):
    return "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), options["handle_token"])


def respond(sender, path, results):
    GLib.idle_add(lambda: bus.emit_signal(sender, path, "org.freedesktop.portal.Request", "Response",
                                          GLib.Variant("(ua{sv})", (0, results))) and False)


def call(connection, sender, path, interface, method, parameters, invocation):
    args = parameters.unpack()
    if method == "Register":
        log("Register " + args[0])
        registered.add(sender)
        invocation.return_value(None)
    elif method == "CreateSession" and "--registered-only" in sys.argv and sender not in registered:
        log("Refused CreateSession")
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotAllowed", "An app id is required")
    elif method == "ConfigureShortcuts":
        log("ConfigureShortcuts " + args[0])
        invocation.return_value(None)
    elif method == "Close":
        log("Close")
        sessions.pop(path, None)
        invocation.return_value(None)
    elif method == "CreateSession":
        options = args[0]
        session = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"), options["session_handle_token"])
        sessions[session] = sender
        register(session, 1)
        log("CreateSession " + session)
        reply = request_path(sender, options)
        invocation.return_value(GLib.Variant("(o)", (reply,)))
        respond(sender, reply, {"session_handle": GLib.Variant("s", session)})
    elif method == "BindShortcuts":
        session, shortcuts, _, options = args
        bound = []
        for shortcut_id, properties in shortcuts:
            log("Bind %s %s" % (shortcut_id, properties.get("preferred_trigger", "")))
            if shortcut_id not in refused:
                bound.append((shortcut_id, {"description": GLib.Variant("s", properties.get("description", "")),
                                            "trigger_description": GLib.Variant("s", rebound.get(
                                                shortcut_id, properties.get("preferred_trigger", "")))}))
        reply = request_path(sender, options)
        invocation.return_value(GLib.Variant("(o)", (reply,)))
        respond(sender, reply, {"shortcuts": GLib.Variant("a(sa{sv})", bound)})


def get_property(connection, sender, path, interface, name):
    return GLib.Variant("u", version)


def register(path, which):
    bus.register_object(path, node.interfaces[which], call, get_property, None)


def activate(shortcut_id, signals):
    for session, sender in sessions.items():
        for name in signals:
            bus.emit_signal(sender, PATH, "org.freedesktop.portal.GlobalShortcuts", name,
                            GLib.Variant("(osta{sv})", (session, shortcut_id, 0, {})))
        log("Activated " + shortcut_id)
    return True


def change_split():
    for session, sender in sessions.items():
        shortcuts = [("split", {"description": GLib.Variant("s", "Reset/Split"),
                                "trigger_description": GLib.Variant("s", "ALT+F8")})]
        bus.emit_signal(sender, PATH, "org.freedesktop.portal.GlobalShortcuts", "ShortcutsChanged",
                        GLib.Variant("(oa(sa{sv}))", (session, shortcuts)))
        log("ShortcutsChanged split")
    return True


register(PATH, 0)
if "--old" not in sys.argv:
    register(PATH, 2)
loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1,
                     lambda: activate("start_stop", ["Activated", "Deactivated"]))
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2,
                     lambda: activate("split", ["Activated", "Activated", "Deactivated"]))
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGHUP, change_split)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: loop.quit() or False)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                               lambda *a: log("Owned"), None)
loop.run()
