#!/usr/bin/env bash
# Lapmark on a Wayland session, under a real compositor (sway, headless) with Xwayland. With both
# displays there it uses Xwayland, so a window manager can keep it above others: its window is an
# Xwayland window, it asks for _NET_WM_STATE_ABOVE (sway itself keeps no window above, and takes
# the state out again, so the request is read as the program sent it) and its class is the desktop
# entry's StartupWMClass. With GDK_BACKEND=wayland it runs natively: its app_id is the desktop
# entry's name, it says once that it cannot stay on top, and a split and a stop from the keyboard
# are stamped exactly (the boot-time clock held still by the clock shim; the rows read as a screen
# reader reads them). With keys chosen for every window: natively, the desktop's shortcuts portal
# (a stand-in on the session bus, shortcuts_portal.py) is asked for them, and its Activated
# signals start, split and stop the run; a shortcut it does not bind is named; without a portal,
# the user is told once that this desktop does not allow them. Under Xwayland, another X11 client
# with the keyboard passes them on. Every wait is on the compositor's window tree, the
# accessibility tree or a file.
#   program_wayland.sh LAPMARK BUILD_DIR CLOCK_SHIFT_LIBRARY STATE_RECORDER DESKTOP_ENTRY WINDOW_DRIVER
set -u
lapmark=$1 build=$2 clock_shift=$3 recorder=$4 entry=$5 driver=$6
. "$(dirname "$0")/../program_lib.sh"
. "$(dirname "$0")/wayland_session.sh"
wayland_session || exit
desktop_id=$(basename "$entry" .desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
note="This desktop does not let Lapmark stay above other windows."
keys_note="This desktop does not let Lapmark take keys in other windows."
windows() { "$(dirname "$0")/wayland_windows.py" 60 "$@"; }
mkdir -p "$work/home/.config/Lapmark"
# The keys every case starts with (a case that changes them stores them again at its end).
store_keys() { printf '%s\n' ui_language=default global_start_stop=Ctrl+Shift+F9 global_split=F8 > "$work/home/.config/Lapmark/Lapmark.conf"; }
store_keys
# lapmark NAME VAR=VALUE...: starts Lapmark in the session, on both displays, with these variables
# and a fresh run.
lapmark() {
  local name=$1
  shift
  rm -rf "$work/home/.local"
  start_program "$work/$name.out" "$build" env -u GDK_BACKEND HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state" \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1 DISPLAY="$x11" "$@" "$lapmark"
}
# closes NAME CRITERIA: closes its window as the compositor's close does; it ends with status 0,
# having said the note COUNT times.
closes() {
  local name=$1 criteria=$2 count=$3 before=$failures
  expect "$name" "its window is closed" swaymsg -q "$criteria kill"
  end_program $((failures - before))
  expect "$name" "it ended with status 0 (got $status)" test "$status" -eq 0
  expect "$name" "it said it cannot stay on top $count times" test "$(grep -c -F "$note" "$work/$name.out")" -eq "$count"
}

# Both displays: Xwayland, above, the entry's class. No portal answers, so the keys are X11 grabs
# (logged by the clock shim), which are waited for.
DISPLAY=$x11 "$recorder" "$work/states" "$work/recording" &
recorder_pid=$!
wait_until "[ -e $work/recording ]"
lapmark xwayland NO_AT_BRIDGE=0 LD_PRELOAD="$clock_shift" LAPMARK_GRAB_LOG="$work/xwayland.grabs" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
view=$(windows name=Lapmark shell=xwayland)
expect xwayland "the window is an Xwayland window" test -n "$view"
window=$(printf '%s' "$view" | /usr/bin/python3 -c 'import json, sys; print(hex(json.load(sys.stdin)["window"]))')
expect xwayland "its class is the desktop entry's StartupWMClass ($wm_class)" windows name=Lapmark "class=$wm_class"
expect xwayland "it asked to stay above other windows" grep -q "^$window .*_NET_WM_STATE_ABOVE" "$work/states"
# Another X11 client has the keyboard: the keys reach Lapmark through its grabs.
wait_until "[ \$(grep -c ^grab $work/xwayland.grabs 2>/dev/null || echo 0) -ge 8 ]"
expect xwayland "Ctrl+Shift+F9 and F8, typed into another X11 client, start and split" \
  env DISPLAY="$x11" "$driver" timeout=60 wait=Lapmark cover \
  "run=swaymsg -q '[title=\"window_driver cover\"] focus'" "elsewhere=ctrl+shift+F9,F8"
expect xwayland "a row" read_screen "rows=Lapmark:1" "buttons=Lapmark:Stop|Split"
# The chooser says so, and shows the commands to bind in the desktop's settings instead.
expect xwayland "the chooser opens" \
  env DISPLAY="$x11" "$driver" timeout=60 "keys=Lapmark:Tab,Tab,Menu" "type=k" "wait=Keys in Every Window"
expect xwayland "with the commands to bind" \
  read_screen "fields=Keys in Every Window:lapmark --start-stop"$'\n'"lapmark --split"$'\n'"lapmark --undo"
expect xwayland "and closes" env DISPLAY="$x11" "$driver" timeout=60 "close=Keys in Every Window"
closes xwayland "[class=\"$wm_class\"]" 0
kill "$recorder_pid"

# A stand-in for the desktop's shortcuts portal (shortcuts_portal.py) on the session bus.
portal() { "$(dirname "$0")/shortcuts_portal.py" "$work/$1.portal" "${@:2}" & portal_pid=$!; wait_until "grep -qs Owned $work/$1.portal"; }

# A desktop that binds the split key as another: said once, shown in the chooser beside the key
# asked for, and followed when the user changes it in the desktop's settings, which the chooser
# opens (version 2). A change of keys binds in a new session.
portal desktop_keys --registered-only --bind split=CTRL+F8 --version 2
# On Xwayland, where the window driver types into its windows.
lapmark desktop_keys NO_AT_BRIDGE=0
x11_drive() { env DISPLAY="$x11" "$driver" timeout=60 "$@"; }
chooser="Keys in Every Window"
expect desktop_keys "the other key is said" \
  wait_until "grep -q 'The desktop gave Reset/Split the key CTRL+F8 instead of F8' $work/desktop_keys.out"
expect desktop_keys "in a box, which closes" x11_drive "close=Lapmark Warning"
expect desktop_keys "Lapmark has the keyboard again" \
  sh -c "swaymsg -q '[class=\"$wm_class\"] focus' && $(dirname "$0")/wayland_windows.py 60 name=Lapmark shell=xwayland focused=True"
expect desktop_keys "the chooser opens from the list's menu" \
  x11_drive "keys=Lapmark:Tab,Tab,Menu" "type=k" "wait=$chooser"
expect desktop_keys "and shows the desktop's key beside the one asked for" \
  read_screen "fields=$chooser:F8 (the desktop: CTRL+F8)" "buttons=$chooser:Desktop Settings..."
expect desktop_keys "the desktop's settings change it" kill -HUP "$portal_pid"
expect desktop_keys "and the chooser follows" read_screen "fields=$chooser:F8 (the desktop: ALT+F8)"
expect desktop_keys "Desktop Settings asks the desktop to show its own" x11_drive "keys=$chooser:alt+d"
expect desktop_keys "for this session" wait_until "grep -q '^ConfigureShortcuts .*/lapmark_session' $work/desktop_keys.portal"
expect desktop_keys "Clear takes the split key away" x11_drive "keys=$chooser:alt+e"
expect desktop_keys "the keys are bound again, in a new session, after the old one closed" \
  wait_until "[ \$(grep -c ^CreateSession $work/desktop_keys.portal) -eq 2 ]"
expect desktop_keys "whose name is not the first one's, and the first closed before" \
  sh -c "[ \"\$(grep ^CreateSession $work/desktop_keys.portal | sort -u | wc -l)\" = 2 ] &&
         grep -E '^(CreateSession|Close)' $work/desktop_keys.portal | sed -n 2p | grep -qx Close"
expect desktop_keys "the chooser closes" x11_drive "close=$chooser"
closes desktop_keys "[class=\"$wm_class\"]" 0
kill "$portal_pid"
store_keys
# GDK_BACKEND=wayland: native, its app_id, the note once, exact stamps from the keyboard.
key() { XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-1 wtype -M alt -k "$1" -m alt; }
# A keyboard that stays (a virtual one, idle), so the window has the keyboard before the first key
# and keeps it between keys: each key's own device comes and goes.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-1 wtype -s 3600000 &
keyboard_pid=$!
wait_until 'swaymsg -r -t get_seats | grep -q "capabilities.: [1-9]"'
hold_clock 100000
# shellcheck disable=SC2046 # the held clock's words
lapmark native NO_AT_BRIDGE=0 GDK_BACKEND=wayland $(held_clock)
expect native "the window is a native Wayland window with the entry's name as its app_id" \
  windows name=Lapmark shell=xdg_shell "app_id=$desktop_id"
expect native "Alt+S starts" key s
expect native "timing" read_screen "buttons=Lapmark:Stop|Split"
hold_clock 101200
expect native "Alt+T splits" key t
expect native "a row" read_screen "rows=Lapmark:1"
hold_clock 102000
expect native "Alt+S stops" key s
expect native "both rows stamped at their keys" read_screen "rows=Lapmark:2" "row=Lapmark:0:#1|Split|00:00:01.2" \
  "row=Lapmark:1:#2|Stop|00:00:02.0"
closes native "[app_id=\"$desktop_id\"]" 1
expect native "and, with no portal, that it cannot take keys in other windows, once" \
  test "$(grep -c -F "$keys_note" "$work/native.out")" -eq 1

# The desktop's shortcuts portal: asked for both keys at their triggers; its signals time the run.
portal portal --registered-only
hold_clock 100000
# shellcheck disable=SC2046 # the held clock's words
lapmark portal NO_AT_BRIDGE=0 GDK_BACKEND=wayland $(held_clock)
expect portal "both keys asked for at their triggers" \
  wait_until "grep -q 'Bind start_stop CTRL+SHIFT+F9' $work/portal.portal && grep -q 'Bind split F8' $work/portal.portal"
expect portal "registered as its desktop entry first, by a portal that requires it" \
  test "$(sed -n 2p "$work/portal.portal")" = "Register $desktop_id"
expect portal "start_stop starts" kill -USR1 "$portal_pid"
expect portal "timing" read_screen "buttons=Lapmark:Stop|Split"
hold_clock 100700
expect portal "split splits, once for its two Activated" kill -USR2 "$portal_pid"
expect portal "a row" read_screen "rows=Lapmark:1"
hold_clock 101000
expect portal "start_stop stops" kill -USR1 "$portal_pid"
expect portal "both rows stamped at their signals" read_screen "rows=Lapmark:2" "row=Lapmark:0:#1|Split|00:00:00.7" \
  "row=Lapmark:1:#2|Stop|00:00:01.0"
closes portal "[app_id=\"$desktop_id\"]" 1
expect portal "the session was closed at the end" grep -q '^Close$' "$work/portal.portal"
expect portal "no note of a missing portal" test "$(grep -c -F "$keys_note" "$work/portal.out")" -eq 0
kill "$portal_pid"
# Under Xwayland the portal takes the keys too, and its signals time the run while a native
# Wayland window (another Lapmark, of another home) has the keyboard.
portal under_xwayland --registered-only
lapmark under_xwayland
expect under_xwayland "both keys bound through the portal" \
  wait_until "grep -q 'Bind start_stop' $work/under_xwayland.portal && grep -q 'Bind split' $work/under_xwayland.portal"
mkdir -p "$work/native-home/.config/Lapmark"
echo ui_language=default > "$work/native-home/.config/Lapmark/Lapmark.conf"
(cd "$build" && exec env HOME="$work/native-home" XDG_CONFIG_HOME="$work/native-home/.config" \
  XDG_STATE_HOME="$work/native-home/.local/state" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1 \
  GDK_BACKEND=wayland "$lapmark" > "$work/native_front.out" 2>&1) &
front_pid=$!
windows name=Lapmark shell=xdg_shell > /dev/null && swaymsg -q "[app_id=\"$desktop_id\"] focus"
expect under_xwayland "a native window has the keyboard" windows name=Lapmark shell=xdg_shell focused=True
run_file=$work/home/.local/state/Lapmark/run.txt
# One signal at a time, each once the portal has sent it on: the system merges a signal sent again
# before its first is taken.
for signal in USR1 USR2 USR1; do
  sent=$(grep -c ^Activated "$work/under_xwayland.portal")
  kill -"$signal" "$portal_pid"
  wait_until "[ \$(grep -c ^Activated $work/under_xwayland.portal) -gt $sent ]"
done
expect under_xwayland "start, split and stop reached the Xwayland window" \
  wait_until "[ \"\$(cut -c1 $run_file | tr -d '\n')\" = LSLP ]" || { cat "$run_file" "$work/under_xwayland.portal"; false; }
kill "$front_pid"
closes under_xwayland "[class=\"$wm_class\"]" 0
kill "$portal_pid"
# A portal older than registration, which does not bind the split key: it is named.
portal refused --refuse split --old
lapmark refused NO_AT_BRIDGE=0 GDK_BACKEND=wayland
expect refused "the key it did not bind is named" \
  wait_until "grep -q 'Another program holds F8, so it cannot split' $work/refused.out"
expect refused "in a box" windows "name=Lapmark Warning"
expect refused "which closes" swaymsg -q '[title="Lapmark Warning"] kill'
closes refused "[app_id=\"$desktop_id\"]" 1
kill "$portal_pid" "$keyboard_pid"
[ "$failures" -eq 0 ] || sed 's/^/    /' "$work/reads" 2>/dev/null | tail -20

finish
