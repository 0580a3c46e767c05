#!/usr/bin/env bash
# Starts the real program the ways a user may and looks at how it starts and ends: without a
# display, with command-line options, without its icon, at the very first start, a second time
# beside the first, and in each language. Needs a display (xvfb-run).
#   program_starts.sh LAPMARK WINDOW_DRIVER BUILD_DIR CLOCK_SHIFT
set -u
lapmark=$1 driver=$2 build=$3 clock_shift=$4
. "$(dirname "$0")/../program_lib.sh"
main=$main_window

mkdir -p "$work/no_display"
(cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/no_display" timeout 60 "$lapmark") \
  > "$work/no_display.out" 2>&1
status=$?
expect no_display "no display ends non-zero (got $status)" test "$status" -ne 0 -a "$status" -ne 124
expect no_display "the toolkit says why" test -s "$work/no_display.out"

# The command line answers without a display; an unknown option is refused with the usage.
headless() { # NAME ARGS...: runs the program with no display, output in $work/NAME.{out,err}
  local name=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$lapmark" "$@" > "$work/$name.out" 2> "$work/$name.err"
  status=$?
}
headless help --help
expect help "--help ends with status 0 (got $status)" test "$status" -eq 0
expect help "--help prints the usage" grep -q "^Usage: lapmark \\[-h\\] \\[--version\\] \\[--verbose\\]" "$work/help.out"
headless short_help -h
expect short_help "-h ends with status 0 (got $status)" test "$status" -eq 0
headless version --version
expect version "--version ends with status 0 (got $status)" test "$status" -eq 0
expect version "--version prints the name, version and build" grep -Eq "^Lapmark [0-9.]+ \\(build [0-9]+\\)$" "$work/version.out"
headless unknown --no-such-option
expect unknown "an unknown option ends non-zero" test "$status" -ne 0
expect unknown "and shows the usage on the standard error" grep -q "^Usage: lapmark" "$work/unknown.err"
expect unknown "and nothing on the standard output" test ! -s "$work/unknown.out"
headless no_lapmark --split
expect no_lapmark "--split with no Lapmark running ends with status 1 (got $status)" test "$status" -eq 1
expect no_lapmark "and says so" grep -q "no Lapmark is running" "$work/no_lapmark.err"


# A copy of the program alone in a folder: no icon below its working directory, beside it or
# installed. The window opens without an icon of its own.
mkdir -p "$work/bare"
copy_program "$work/bare"
run_program missing_icon "$work/bare/$(basename "$lapmark")" "$work/bare" "ui_language=default" \
  "noicon=$main" "close=$main"
ran_cleanly missing_icon

run_program first_start "$lapmark" "$build" "" "close=Language selection" "close=$main"
ran_cleanly first_start
expect first_start "a cancelled question stores no choice" grep -qx "ui_language=" "$settings"

# A second start by the same user brings the first window to the front (here from under a window
# over the whole screen) and ends at once with status 0: one window, one run.
second="cd $build && env HOME=$work/second_start-home XDG_CONFIG_HOME=$work/second_start-home/.config XDG_STATE_HOME=$work/second_start-home/.local/state timeout -k 1 30"
run_program second_start "$lapmark" "$build" "ui_language=default" "wait=$main" "cover" \
  "run=$second $lapmark > $work/second.out 2>&1; echo \$? > $work/second.status" \
  "top=$main" "count=$main:1" "close=$main"
ran_cleanly second_start
expect second_start "the second start ended with status 0" test "$(cat "$work/second.status")" = 0

# Started again without XDG_RUNTIME_DIR (from a terminal, say, when a launcher gave it): still the
# same Lapmark, brought to the front.
bare_second="cd $build && env -u XDG_RUNTIME_DIR HOME=$work/no_runtime-home XDG_CONFIG_HOME=$work/no_runtime-home/.config XDG_STATE_HOME=$work/no_runtime-home/.local/state"
mkdir -p "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime run_program no_runtime "$lapmark" "$build" "ui_language=default" "wait=$main" \
  "run=$bare_second timeout -k 1 30 $lapmark > $work/bare_second.out 2>&1; echo \$? > $work/bare_second.status" \
  "count=$main:1" "close=$main"
ran_cleanly no_runtime
expect no_runtime "the second start ended with status 0" test "$(cat "$work/bare_second.status")" = 0

# The lock and the socket are in a folder of the user's own: the runtime folder the system makes,
# else ~/.cache/Lapmark. Their names are the user's and a 64-bit FNV-1a of the settings folder.
instance_path() { # HOME SUFFIX
  local text=$1/.config hash=1469598103934665603 i byte folder=$1/.cache/Lapmark
  for ((i = 0; i < ${#text}; i++)); do
    printf -v byte '%d' "'${text:i:1}"
    hash=$(( (hash ^ byte) * 1099511628211 ))
  done
  [ -d "/run/user/$(id -u)" ] && [ -O "/run/user/$(id -u)" ] && folder=/run/user/$(id -u)
  printf '%s/lapmark-%s-%016x.%s' "$folder" "$(id -un)" "$hash" "$2"
}
start_again() { # NAME: the words that start Lapmark again in NAME's home, its output and status kept
  echo "cd $build && env HOME=$work/$1-home XDG_CONFIG_HOME=$work/$1-home/.config XDG_STATE_HOME=$work/$1-home/.local/state timeout -k 1 30 $lapmark > $work/$1.again 2>&1; echo \$? > $work/$1.status"
}

# A Lapmark killed leaves its socket behind; the next first one listens all the same, and a start
# after it finds it.
run_program left_socket "$lapmark" "$build" "ui_language=default" "wait=$main" "kill=$main"
expect left_socket "the killed one left its socket" test -S "$(instance_path "$home" socket)"
run_program left_socket "$lapmark" "$build" "ui_language=default" "wait=$main" \
  "run=$(start_again left_socket)" "count=$main:1" "close=$main"
ran_cleanly left_socket
expect left_socket "the start after it was answered (status $(cat "$work/left_socket.status"))" \
  test "$(cat "$work/left_socket.status")" = 0

# A stand-in for a first Lapmark that holds the lock and takes requests but never answers: one
# that is frozen keeps the lock, one that is ending lets it go a second after the asker hangs up.
stand_in='import fcntl, os, socket, sys, time
lock, path, mode, ready = sys.argv[1:]
os.makedirs(os.path.dirname(lock), mode=0o700, exist_ok=True)
held = os.open(lock, os.O_RDWR | os.O_CREAT, 0o600)
fcntl.flock(held, fcntl.LOCK_EX)
if os.path.exists(path):
    os.unlink(path)
server = socket.socket(socket.AF_UNIX)
server.bind(path)
server.listen(1)
open(ready, "w").close()
asker, _ = server.accept()
while asker.recv(512):
    pass
time.sleep(600 if mode == "frozen" else 1)'
for mode in frozen ending; do
  name=stand_in_$mode
  /usr/bin/python3 -c "$stand_in" "$(instance_path "$work/$name-home" lock)" \
    "$(instance_path "$work/$name-home" socket)" "$mode" "$work/$name.ready" &
  helper_pid=$!
  wait_until "[ -e $work/$name.ready ]"
  run_program "$name" "$lapmark" "$build" "ui_language=default" "wait=$main" "count=$main:1" "close=$main"
  ran_cleanly "$name"
  kill "$helper_pid" 2> /dev/null
  helper_pid=
done
expect stand_in_frozen "it says why it opened a window of its own" grep -q "does not answer" "$work/stand_in_frozen.out"
expect stand_in_ending "one that ends is waited for, without a word" \
  sh -c "! grep -q 'does not answer' $work/stand_in_ending.out"

# With no runtime folder of the user's, a link planted at the lock's name (here at the run file)
# is not followed: the lock is a file of its own, and the run is written down.
plant_link() {
  local lock
  lock=$(instance_path "$home" lock)
  mkdir -p -m 700 "${lock%/*}" "$home/.local/state/Lapmark"
  ln -s "$home/.local/state/Lapmark/run.txt" "$lock"
}
prepare_home=plant_link run_program planted_link "$lapmark" "$build" "ui_language=default" \
  "keys=$main:alt+s" "close=$main"
ran_cleanly planted_link
expect planted_link "the link was not followed" test -f "$(instance_path "$home" lock)" -a ! -L "$(instance_path "$home" lock)"
expect planted_link "the run was written down" grep -q "^S 0 " "$home/.local/state/Lapmark/run.txt"

# Started with a umask that opens every file to everyone: the socket is the user's alone all the
# same, and another user who reaches it (here let through its folders on purpose) is dropped.
other=lapmark-other
ask='import socket, sys
asker = socket.socket(socket.AF_UNIX)
asker.settimeout(30)
asker.connect(sys.argv[1])
try:
    asker.sendall(b"not the user\n")
    sys.stdout.write(asker.recv(1).decode())
except OSError:
    pass  # dropped before it was heard'
socket_of_other_user=$(instance_path "$work/other_user-home" socket)
if [ "$(id -u)" -ne 0 ] || [[ $socket_of_other_user == /run/user/* ]]; then
  echo "other_user: skipped, needs root and no runtime folder, to let another user reach the socket"
else
  id "$other" > /dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$other"
  umask_was=$(umask)
  umask 000
  run_program other_user "$lapmark" "$build" "ui_language=default" "wait=$main" \
    "run=stat -c %a $socket_of_other_user > $work/other_user.mode" \
    "run=chmod o+x $work $work/other_user-home $work/other_user-home/.cache ${socket_of_other_user%/*} && chmod 666 $socket_of_other_user" \
    "run=setpriv --reuid=$other --regid=$(id -g "$other" 2>/dev/null || echo 0) --clear-groups /usr/bin/python3 -c '$ask' $socket_of_other_user > $work/other_user.answer" \
    "close=$main"
  umask "$umask_was"
  ran_cleanly other_user
  expect other_user "the socket is the user's alone (mode $(cat "$work/other_user.mode"))" \
    test "$(cat "$work/other_user.mode")" = 600
  expect other_user "another user gets no answer" test ! -s "$work/other_user.answer"
fi

# A client that sends its request a byte at a time, moving the held clock on a second with each
# byte as the time it takes, does not hold up a split clicked meanwhile: it is stamped at once.
slow_client='import os, socket, sys, time
path, clock, run_file, ready = sys.argv[1:]
asker = socket.socket(socket.AF_UNIX)
asker.connect(path)
asker.send(b"x")
open(ready, "w").close()
for held in range(2000, 12000, 1000):
    time.sleep(0.5)
    if any(line.startswith("L ") for line in open(run_file)):
        break
    with open(clock + ".new", "w") as out:
        out.write("@%d 0" % held)
    os.rename(clock + ".new", clock)
    try:
        asker.send(b"x")
    except OSError:
        pass'
slow_socket=$(instance_path "$work/slow_client-home" socket)
program_env=$(held_clock) run_program slow_client "$lapmark" "$build" "ui_language=default" "$(at 0)" \
  "keys=$main:alt+s" "$(at 1000)" \
  "run=/usr/bin/python3 -c '$slow_client' $slow_socket $clock $work/slow_client-home/.local/state/Lapmark/run.txt $work/slow.ready > /dev/null 2>&1 & timeout 60 sh -c 'until [ -e $work/slow.ready ]; do sleep 0.05; done'" \
  "keys=$main:alt+t" "run=timeout 60 sh -c 'until grep -q \"^L \" $work/slow_client-home/.local/state/Lapmark/run.txt; do sleep 0.05; done'" \
  "close=$main"
ran_cleanly slow_client
split_at=$(sed -n 's/^L \([0-9]*\) .*/\1/p' "$work/slow_client-home/.local/state/Lapmark/run.txt")
expect slow_client "the split is stamped as it was clicked (at ${split_at:-none} ms)" test "${split_at:-99999}" -lt 5000

# A command bound to a desktop's key is timed at its own start, not when the window hears it: its
# clock is held at 2.5 s while the window's is at 4 s already. It never opens a window. The stop
# it made is taken back by another (--undo).
command="cd $build && env HOME=$work/command-home XDG_CONFIG_HOME=$work/command-home/.config LD_PRELOAD=$clock_shift LAPMARK_CLOCK_SHIFT=$work/command.clock ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 timeout -k 1 30 $lapmark"
printf '@2500 0' > "$work/command.clock"
run_file=$work/command-home/.local/state/Lapmark/run.txt
program_env=$(held_clock) run_program command "$lapmark" "$build" "ui_language=default" "$(at 1000)" \
  "keys=$main:alt+s" "$(at 4000)" \
  "run=$command --split > $work/command.out 2>&1; echo \$? > $work/command.status" \
  "run=timeout 60 sh -c 'until grep -q \"^L \" $run_file; do sleep 0.05; done'" \
  "count=$main:1" "run=$command --start-stop" "run=$command --split" "wait=Confirm" \
  "run=$command --split > $work/asking.out 2>&1; echo \$? > $work/asking.status" \
  "close=Confirm" "run=$command --undo > $work/undo.out 2>&1; echo \$? > $work/undo.status" \
  "run=timeout 60 sh -c 'until grep -q \"^U \" $run_file; do sleep 0.05; done'" "close=$main"
ran_cleanly command
expect command "--split ended with status 0" test "$(cat "$work/command.status")" = 0
expect command "the split is timed at the command's start" grep -q "^L 1500 " "$run_file"
expect command "a command while the Reset question waits is not taken: status 1" \
  test "$(cat "$work/asking.status")" = 1
expect command "and it says so" grep -q "did not take --split" "$work/asking.out"
expect command "--undo took back the stop, timed at the command's start too" \
  test "$(cat "$work/undo.status")" = 0 -a "$(grep -c "^U 1500 " "$run_file")" = 1

# The About box's title says which catalog was loaded.
in_japanese=("keys=Lapmark:alt+a" "close=バージョン情報..." "close=Lapmark")
run_program japanese "$lapmark" "$build" "ui_language=ja" "${in_japanese[@]}"
ran_cleanly japanese

# "default" follows the system's language, from LANG or the list of preferred ones in LANGUAGE.
LANG=ja_JP.UTF-8 run_program system_japanese "$lapmark" "$build" "ui_language=default" "${in_japanese[@]}"
ran_cleanly system_japanese
LANG=C LANGUAGE=fr:zh_CN run_program preferred_chinese "$lapmark" "$build" "ui_language=default" \
  "keys=Lapmark:alt+a" "close=关于..." "close=Lapmark"
ran_cleanly preferred_chinese

finish
