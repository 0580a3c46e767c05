#!/usr/bin/python3
"""The cost of `lapmark --split`, the command a desktop's own key runs: from the exec to the
instant the command stamps (read from its request, by a stand-in for the window that listens at
the window's socket), and from the exec to the command's exit with the real window answering.
Medians of 21, idle and with every core busy. The floor is /bin/true, exec to exit, measured the
same way in the same run.
  command_cost.py LAPMARK
Run with a throwaway HOME whose settings hold a language, and a display for the real window."""
import glob
import os
import socket
import subprocess
import sys
import threading
import time

ROUNDS = 21
lapmark = sys.argv[1]


def boot_ms():
    return time.clock_gettime_ns(time.CLOCK_BOOTTIME) / 1e6


def spawn_and_wait(argv, quiet=False):
    """Milliseconds from just before the exec to the exit, when the exec began, and the status."""
    actions = [(os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)] if quiet else []
    begin = boot_ms()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    return boot_ms() - begin, begin, os.waitstatus_to_exitcode(status)


def median(values):
    return sorted(values)[len(values) // 2]


def socket_path():
    """Where the window listens: started once and closed again."""
    window = subprocess.Popen([lapmark])
    deadline = time.monotonic() + 60
    while spawn_and_wait([lapmark, "--start-stop"], quiet=True)[2] != 0:
        if time.monotonic() > deadline or window.poll() is not None:
            sys.exit("command_cost.py: the window never took a command")
        time.sleep(0.05)
    found = max(glob.glob(os.path.expanduser("~/.cache/Lapmark/*.socket")) +
                glob.glob("/run/user/%d/lapmark-*.socket" % os.getuid()), key=os.path.getmtime)
    return window, found


def stamps(path, argv):
    """The exec-to-stamp delays of `argv`, with a stand-in that answers at once."""
    listener = socket.socket(socket.AF_UNIX)
    os.unlink(path)
    listener.bind(path)
    listener.listen(1)
    heard = []

    def serve():
        for _ in range(ROUNDS):
            connection, _ = listener.accept()
            heard.append(int(connection.makefile().readline().split()[1]))
            connection.send(b"1")
            connection.close()
    server = threading.Thread(target=serve)
    server.start()
    delays = []
    for _ in range(ROUNDS):
        _, begin, _ = spawn_and_wait(argv)
        delays.append(begin)
    server.join()
    listener.close()
    os.unlink(path)
    # The request holds whole milliseconds, truncated: on average half a millisecond short.
    return [stamp - begin for stamp, begin in zip(heard, delays)]


def exits():
    return [spawn_and_wait([lapmark, "--split"])[0] for _ in range(ROUNDS)]


def floor():
    return [spawn_and_wait(["/bin/true"])[0] for _ in range(ROUNDS)]


def measure(label):
    window, path = socket_path()
    exit_ms = exits()
    floor_ms = floor()
    window.terminate()
    window.wait()
    # The window's socket is gone with it; the stand-in takes its name.
    open(path, "w").close()
    stamp_ms = stamps(path, [lapmark, "--split"])
    # The same command through the window's program, which loads GTK and the toolkit first.
    open(path, "w").close()
    toolkit_ms = stamps(path, [lapmark, "--verbose", "--split"])
    print("%-5s exec to stamp %5.2f ms (%5.2f ms through the toolkit)   exec to exit %5.2f ms   "
          "floor (/bin/true) %4.2f ms   exit ratio %.2f"
          % (label, median(stamp_ms), median(toolkit_ms), median(exit_ms), median(floor_ms),
             median(exit_ms) / median(floor_ms)))


print("== the command a desktop's key runs: lapmark --split (medians of %d)" % ROUNDS)
measure("idle")
busy = [subprocess.Popen(["/bin/sh", "-c", "while :; do :; done"]) for _ in range(os.cpu_count() or 2)]
try:
    measure("busy")
finally:
    for process in busy:
        process.kill()
