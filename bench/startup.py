"""Start-up time of the program against a bare Qt Widgets window, both on the same X display.

Run through bench/startup. The time is from the start of the process to the MapNotify of its first
top-level window on the root window of the display (the moment X shows it; no window manager
runs): the wall-clock time, and the processor time the program's threads had used by then (from
/proc/PID/task/*/schedstat), which a busy machine disturbs far less. Rounds alternate between the
programs; medians are printed with their ratios to two yardsticks: the bare window, and the bare
window with the same texts (the controls of the program's window with their captions and font, in
the toolkit's own look). The bare window with one Chinese caption shows what the first use of the
system's fonts adds to any window with text.
"""

import argparse
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def open_display(name):
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(name.encode())
    if not display:
        raise SystemExit("cannot open display " + name)
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, 1)
    return xlib, display


def processor_milliseconds(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
            total += int(schedstat.read().split()[0])
    return total / 1e6


def milliseconds_to_map(xlib, display, program, environment):
    """Starts the program and waits for its window to be mapped; the program is then ended.

    Returns the wall-clock and the processor milliseconds.
    """
    event = XEvent()
    while xlib.XPending(display):
        xlib.XNextEvent(display, ctypes.byref(event))
    start = time.perf_counter()
    process = subprocess.Popen(program, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + 30
        while True:
            if time.perf_counter() > deadline:
                raise SystemExit(" ".join(program) + ": no window within 30 s")
            if not xlib.XPending(display):
                time.sleep(0.0002)
                continue
            xlib.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                return (time.perf_counter() - start) * 1000, processor_milliseconds(process.pid)
    finally:
        process.terminate()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--display", default=":91")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--also", action="append", default=[], metavar="NAME=PROGRAM",
                        help="one more program in the rounds, for instance an earlier build of the program")
    parser.add_argument("program")
    parser.add_argument("bare_window")
    arguments = parser.parse_args()
    environment = dict(os.environ, DISPLAY=arguments.display, QT_QPA_PLATFORM="xcb")
    xlib, display = open_display(arguments.display)
    programs = {
        "tallimar": [arguments.program],
        "bare window": [arguments.bare_window],
        "bare+caption": [arguments.bare_window, "--caption"],
        "same texts": [arguments.bare_window, "--same-texts"],
    }
    for also in arguments.also:
        name, _, program = also.partition("=")
        programs[name] = [program]
    times = {name: [] for name in programs}
    # The first start of each fills the caches of the system (files, fonts); it is not counted.
    for program in programs.values():
        milliseconds_to_map(xlib, display, program, environment)
    for _ in range(arguments.rounds):
        for name, program in programs.items():
            times[name].append(milliseconds_to_map(xlib, display, program, environment))
    print(f"load average {os.getloadavg()[0]:.2f}; milliseconds to the mapped window, medians of {arguments.rounds} alternating rounds")
    print("ratios to the bare window (bare) and to the bare window with the same texts (texts)")
    print(f"{'':<14}{'wall':>9}{'bare':>8}{'texts':>8}{'processor':>11}{'bare':>8}{'texts':>8}")
    bare = [statistics.median(kind) for kind in zip(*times["bare window"])]
    texts = [statistics.median(kind) for kind in zip(*times["same texts"])]
    for name in programs:
        wall, processor = (statistics.median(kind) for kind in zip(*times[name]))
        print(f"{name:<14}{wall:>9.1f}{wall / bare[0]:>7.2f}x{wall / texts[0]:>7.2f}x"
              f"{processor:>11.1f}{processor / bare[1]:>7.2f}x{processor / texts[1]:>7.2f}x")


if __name__ == "__main__":
    sys.exit(main())
