#!/usr/bin/env python3
"""Times programs from exec to the first paint of their window, from outside.

    bench/firstpaint.py RUNS NAME=PATH [NAME=PATH...]

Needs a display with a window manager (run it inside tests/e2e/session). A
warm-up run of each program takes a reference picture of two rows of its
settled window (for the timer, one across the digits and the start picture,
one across the labels and the bell). Each timed run then starts the program
in an empty directory and polls those rows with XGetImage every millisecond
or so: the first paint is the first moment both rows match the reference.
Before it the window is either not viewable or shows whatever the X server
had there. The programs take turns, run 1 of each, then run 2 of each, so a
machine that gets slower or faster in between weighs on all of them alike.
Prints one line per run:
"run N NAME mapped_ms painted_ms pss_kb uss_kb peak_rss_kb", read half a
second after the paint: the proportional set size (Pss of
/proc/PID/smaps_rollup), the memory no other process shares (its
Private_Clean + Private_Dirty, which unlike the PSS does not depend on what
else runs on the machine) and VmHWM.

Talks Xlib through ctypes so it needs nothing beyond the standard library.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROWS = (47, 108)  # client y of the two rows compared
WIDTH = 444
TIMEOUT_S = 10

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
    ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# A window that is not viewable yet answers GetImage with BadMatch; that is
# expected here, so errors are counted rather than fatal.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
errors = [0]


@ERROR_HANDLER
def on_error(_display, _event):
    errors[0] += 1
    return 0


x11.XSetErrorHandler(on_error)

dpy = x11.XOpenDisplay(None)
if not dpy:
    sys.exit("firstpaint: cannot open the display")
root = x11.XDefaultRootWindow(dpy)
CLIENT_LIST = x11.XInternAtom(dpy, b"_NET_CLIENT_LIST", 0)
WM_PID = x11.XInternAtom(dpy, b"_NET_WM_PID", 0)


def cardinals(window, atom):
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    x11.XGetWindowProperty(dpy, window, atom, 0, 4096, 0, 0, ctypes.byref(kind),
                           ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(left),
                           ctypes.byref(data))
    if not data.value:
        return []
    values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[: count.value])
    x11.XFree(data)
    return values


def window_of(pid):
    for window in cardinals(root, CLIENT_LIST):
        if cardinals(window, WM_PID) == [pid]:
            return window
    return None


def rows(window):
    """The pixels of the compared rows, or None while not viewable."""
    result = []
    for y in ROWS:
        before = errors[0]
        image = x11.XGetImage(dpy, window, 0, y, WIDTH, 1, 0xFFFFFFFF, 2)  # ZPixmap
        x11.XSync(dpy, 0)
        if not image or errors[0] != before:
            return None
        result.append(tuple(x11.XGetPixel(image, x, 0) for x in range(0, WIDTH, 2)))
        x11.XDestroyImage(image)
    return result


def kb_field(path, name):
    with open(path) as lines:
        for line in lines:
            if line.startswith(name):
                return int(line.split()[1])
    return -1


def run(program, reference):
    """One start: (mapped_ms, painted_ms, pss_kb, uss_kb, peak_kb, rows seen when settled)."""
    work = tempfile.mkdtemp(prefix="velto-bench.")
    try:
        started = time.monotonic()
        app = subprocess.Popen([program], cwd=work, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        window = mapped = painted = None
        while time.monotonic() - started < TIMEOUT_S:
            if window is None:
                window = window_of(app.pid)
            if window is not None:
                seen = rows(window)
                if seen is not None and mapped is None:
                    mapped = time.monotonic()
                if seen is not None and (reference is None or seen == reference):
                    painted = time.monotonic()
                    break
            time.sleep(0.001)
        if painted is None:
            app.kill()
            sys.exit("firstpaint: the window did not show within %d s" % TIMEOUT_S)
        time.sleep(0.5 if reference is not None else 1.0)
        rollup = f"/proc/{app.pid}/smaps_rollup"
        pss = kb_field(rollup, "Pss:")
        uss = kb_field(rollup, "Private_Clean:") + kb_field(rollup, "Private_Dirty:")
        peak = kb_field(f"/proc/{app.pid}/status", "VmHWM:")
        settled = rows(window)
        app.send_signal(signal.SIGTERM)
        app.wait()
        return ((mapped - started) * 1000, (painted - started) * 1000, pss, uss, peak, settled)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs = int(sys.argv[1])
    programs = []
    for arg in sys.argv[2:]:
        name, _, path = arg.partition("=")
        programs.append((name, os.path.abspath(path)))
    # Warm-up: fills the file cache and yields the settled picture.
    references = {name: run(path, None)[5] for name, path in programs}
    for n in range(1, runs + 1):
        for name, path in programs:
            mapped, painted, pss, uss, peak, _ = run(path, references[name])
            print("run %d %s %.1f %.1f %d %d %d" % (n, name, mapped, painted, pss, uss, peak),
                  flush=True)


main()
