#!/usr/bin/env python3
"""Starts the program in a Wayland session of its own and checks where it runs.

    wayland_session.py --program PATH CASE

The compositor is weston (Debian's weston 10): headless, with XWayland where
the case wants X11 beside Wayland. Only the `wayland-only` case needs input, to
close the panel the way a user does; weston's headless backend has none, so
there weston runs on its X11 backend inside the X display this script is given
(scripts/with-xvfb), and the program sees no DISPLAY at all.

Every run has a runtime folder and sockets of its own, so any number can run
side by side. Everything is waited for with a deadline, checked again and
again; nothing is taken for done after a fixed pause. Exit code 77: the dead
display the case wants is alive here (CTest reports the case as skipped).
"""

import argparse
import contextlib
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE = 60  # seconds for anything to happen, on a loaded machine
POLL = 0.2  # seconds between two looks
SKIP = 77

PANEL = "Control Panel"
DRAWING = "Curvillon"
# Where the windows ask to be put (ui/: the move() calls).
PANEL_POSITION = (6, 77)
DRAWING_POSITION = (234, 77)
DEAD_DISPLAY = ":9999"
# Weston's output on its X11 backend, at the display's top left, and a place
# on that display beside it (the display is 1280 x 1024).
WESTON_SIZE = (1024, 768)
OUTSIDE_WESTON = (1200, 1000)

# The variables that decide where and how the program's windows appear; each
# case sets its own.
DROPPED = (
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "XDG_SESSION_TYPE",
    "XDG_RUNTIME_DIR",
    "XAUTHORITY",
    "QT_QPA_PLATFORM",
    "QT_QPA_PLATFORMTHEME",
    "QT_WAYLAND_DECORATION",
    "QT_WAYLAND_DISABLE_WINDOWDECORATION",
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_STYLE_OVERRIDE",
)


class Failure(Exception):
    pass


class Unavailable(Exception):
    pass


def wait_for(what, probe, deadline=DEADLINE):
    """Calls probe until it returns something true, and returns that."""
    end = time.monotonic() + deadline
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure(f"not within {deadline} s: {what}")
        time.sleep(POLL)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class View:
    """A surface weston shows: its title, its box on the output, its frame."""

    def __init__(self, role, title, box, opaque):
        self.role = role
        self.title = title
        self.box = box  # (x1, y1, x2, y2)
        self.opaque = opaque  # the same, or None

    def __repr__(self):
        return f"{self.role} '{self.title}' at {self.box}"


DESKTOP_UP = re.compile(r"panel for output[^\n]*\n\s*position: \(0, 0\)(?s:.*)background for output")
REPAINT_STATUS = re.compile(r"^\s*repaint status: (.*)$", re.MULTILINE)
VIEW_LINE = re.compile(r"^\s*View \d+ \(role ([^,]+), (?:.*?top-level window '([^']*)')?")
BOX_LINE = re.compile(r"^\s*(position|\[opaque): \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def parse_scene_graph(text):
    """The top-level windows in the order weston stacks them, topmost first:
    it lists the layers from the top down and each layer's views likewise."""
    views = []
    view = None  # the top-level window whose lines these are, if any
    for line in text.splitlines():
        match = VIEW_LINE.match(line)
        if match:
            view = View(match.group(1), match.group(2), None, None) if match.group(2) is not None else None
            if view:
                views.append(view)
            continue
        match = BOX_LINE.match(line)
        if match and view:
            box = tuple(int(match.group(i)) for i in range(2, 6))
            if match.group(1) == "position":
                view.box = box
            else:
                view.opaque = box
    return views


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Weston:
    """A weston of its own, in a runtime folder of its own."""

    def __init__(self, runtime, backend, xwayland):
        self.runtime = runtime
        self.socket = "wayland-curvillon"
        self.log_path = os.path.join(runtime, "weston.log")
        command = [
            "weston",
            f"--backend={backend}",
            f"--socket={self.socket}",
            f"--width={WESTON_SIZE[0]}",
            f"--height={WESTON_SIZE[1]}",
            "--idle-time=0",
            "--debug",  # the scene graph, for weston-debug
            f"--log={self.log_path}",
        ]
        if xwayland:
            command.append("--xwayland")
        environment = {k: v for k, v in os.environ.items() if k not in DROPPED}
        environment["XDG_RUNTIME_DIR"] = runtime
        if backend == "x11-backend.so":  # weston's own window, for its input
            environment["DISPLAY"] = os.environ["DISPLAY"]
        self.process = subprocess.Popen(
            command, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT
        )
        # Up once its shell has put up the desktop: the background and the
        # panel along the top, which weston leaves out of a window's room.
        wait_for("weston's desktop", lambda: self.running() and DESKTOP_UP.search(self.scene_graph() or ""))
        self.x11_display = None
        if xwayland:
            found = wait_for(
                "weston's XWayland display", lambda: re.search(r"xserver listening on display (:\d+)", self.log())
            )
            self.x11_display = found.group(1)

    def running(self):
        if self.process.poll() is not None:
            raise Failure(f"weston ended with {self.process.returncode}:\n{self.log()}")
        return True

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def scene_graph(self):
        environment = {"XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket, "PATH": os.environ["PATH"]}
        try:
            done = subprocess.run(
                ["weston-debug", "scene-graph"],
                env=environment,
                capture_output=True,
                text=True,
                timeout=DEADLINE,
                check=False,
            )
        except subprocess.TimeoutExpired:
            return None
        return done.stdout if done.returncode == 0 and "Weston scene graph" in done.stdout else None

    def views(self, on_screen=False):
        """The top-level windows, topmost first. on_screen: only once weston
        has repainted since the last change, or none: it picks the window
        under the pointer from what it painted last, not from its layers."""
        text = self.scene_graph()
        if not text:
            return []
        if on_screen and any(status != "no repaint" for status in REPAINT_STATUS.findall(text)):
            return []
        return parse_scene_graph(text)

    def stop(self):
        stop(self.process)


class Program:
    def __init__(self, path, runtime, environment):
        self.log_path = os.path.join(runtime, "program.log")
        full = {k: v for k, v in os.environ.items() if k not in DROPPED}
        full["XDG_RUNTIME_DIR"] = runtime
        full.update(environment)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                [path], env=full, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT
            )

    def running(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with {self.process.returncode}; it printed:\n{self.output()}")
        return True

    def output(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def platform_plugins(self):
        """The Qt platform plugins loaded into the program."""
        with open(f"/proc/{self.process.pid}/maps", encoding="utf-8", errors="replace") as maps:
            return set(re.findall(r"/platforms/libq([\w-]+)\.so", maps.read()))

    def stop(self):
        stop(self.process)


def both_windows(weston, role, on_screen=True):
    """Both windows, once weston shows them with the role asked for."""
    views = [view for view in weston.views(on_screen) if view.role == role and view.box is not None]
    panel = [view for view in views if view.title == PANEL]
    drawing = [view for view in views if view.title == DRAWING]
    if len(panel) == 1 and len(drawing) == 1:
        return views, panel[0], drawing[0]
    return None


def expect_panel_uncovered(views, panel, drawing):
    # The list is topmost first: the drawing window may lie over the panel
    # only where they do not meet.
    if views.index(drawing) < views.index(panel) and overlap(drawing.box, panel.box):
        raise Failure(f"the drawing window lies over the panel: {views}")


def wayland_windows(weston, program):
    """Both windows as Wayland toplevels, the panel uncovered, the program up."""
    views, panel, drawing = wait_for(
        "both windows on Wayland", lambda: program.running() and both_windows(weston, "xdg_toplevel")
    )
    print(f"on Wayland, topmost first: {views}")
    expect_panel_uncovered(views, panel, drawing)
    program.running()
    return panel


def x11_output(display, *command):
    """What an X client run against `display` prints."""
    return subprocess.run(
        command,
        env={**os.environ, "DISPLAY": display},
        capture_output=True,
        text=True,
        timeout=DEADLINE,
        check=False,
    ).stdout


def x11_windows(display):
    """The program's top-level windows on an X display, by title."""
    tree = x11_output(display, "xwininfo", "-root", "-tree")
    return {title: window for window, title in re.findall(r"^\s*(0x[0-9a-f]+) \"([^\"]*)\":", tree, re.MULTILINE)}


def requested_position(display, window):
    hints = x11_output(display, "xprop", "-id", window, "WM_NORMAL_HINTS")
    found = re.search(r"specified location: (-?\d+), (-?\d+)", hints)
    return (int(found.group(1)), int(found.group(2))) if found else None


def click(x, y):
    """A left click at (x, y) on the X display in DISPLAY (XTest)."""
    x11 = ctypes.CDLL("libX11.so.6")
    xtest = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    for function in (x11.XFlush, x11.XSync, x11.XCloseDisplay):
        function.argtypes = [ctypes.c_void_p] + ([ctypes.c_int] if function is x11.XSync else [])
    xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        raise Failure("cannot open the X display weston runs in")
    # The pointer comes in from outside weston's window every time. Weston's
    # X11 backend takes the pointer's place from the X server only when the
    # pointer enters its window and follows motion from there by the
    # difference to the last place it knew; should it miss that entry (its
    # window mapped under a pointer already there), its pointer stays in the
    # desktop's corner, and every click would go there. The display is larger
    # than weston's output (see CMakeLists.txt), so there is an outside.
    xtest.XTestFakeMotionEvent(display, -1, OUTSIDE_WESTON[0], OUTSIDE_WESTON[1], 0)
    x11.XSync(display, 0)
    time.sleep(0.05)
    xtest.XTestFakeMotionEvent(display, -1, x, y, 0)
    x11.XSync(display, 0)
    time.sleep(0.05)
    xtest.XTestFakeButtonEvent(display, 1, True, 0)
    xtest.XTestFakeButtonEvent(display, 1, False, 0)
    x11.XSync(display, 0)
    x11.XCloseDisplay(display)


def stacks(pid):
    """Where each thread of a process is, for a report: the program's windows
    may be gone while the process lingers, and only this tells where."""
    if shutil.which("gdb") is None:
        return "(no gdb here)"
    try:
        traced = subprocess.run(
            ["gdb", "--batch", "-p", str(pid), "-ex", "thread apply all bt"],
            capture_output=True, text=True, timeout=60, check=False,
        )
    except subprocess.TimeoutExpired:
        return "(gdb did not answer)"
    return traced.stdout + traced.stderr


def close_button(panel):
    """The middle of the close button Qt draws in the panel's title bar: 18
    pixels square, 8 from the frame's right edge, centred in the bar."""
    x1, y1, x2, _ = panel.box
    title_bar = panel.opaque[1] - y1 if panel.opaque else 30
    return x2 - 18, y1 + title_bar // 2


# The cases: each starts a weston and the program in it, and checks what
# the program did.


@contextlib.contextmanager
def session(program_path, runtime, backend="headless-backend.so", xwayland=False, display=None, platform=None):
    """A weston of its own, with XWayland or without, and the program in it:
    told of weston's socket, of an X display (weston's XWayland, or
    `display`) and of a Qt platform where given. Both are stopped at the
    end, and what the program printed is shown."""
    weston = Weston(runtime, backend, xwayland)
    try:
        environment = {"WAYLAND_DISPLAY": weston.socket, "XDG_SESSION_TYPE": "wayland"}
        display = weston.x11_display if xwayland else display
        if display:
            environment["DISPLAY"] = display
        if platform:
            environment["QT_QPA_PLATFORM"] = platform
        program = Program(program_path, runtime, environment)
        try:
            yield weston, program
        finally:
            program.stop()
            print(f"the program printed: {program.output()!r}")
    finally:
        weston.stop()


def case_xwayland(program_path, runtime):
    """X11 beside Wayland: the program runs on X11, where it asks for its
    windows' positions."""
    with session(program_path, runtime, xwayland=True) as (weston, program):
        wanted = {PANEL: PANEL_POSITION, DRAWING: DRAWING_POSITION}

        def positions():
            program.running()
            windows = x11_windows(weston.x11_display)
            found = {title: requested_position(weston.x11_display, windows[title]) for title in wanted if title in windows}
            return found if len(found) == len(wanted) and None not in found.values() else None

        found = wait_for("both windows on X11 with their positions", positions)
        print(f"on X11, positions asked for: {found}")
        if found != wanted:
            raise Failure(f"asked for {found}, not {wanted}")
        if both_windows(weston, "xdg_toplevel", on_screen=False):
            raise Failure("the windows are Wayland toplevels too")
        program.running()


def case_wayland_only(program_path, runtime):
    """Wayland alone: both windows appear, the panel uncovered, and closing
    the panel ends the program with 0."""
    if not os.environ.get("DISPLAY"):
        raise Failure("weston needs an X display to take input from (scripts/with-xvfb)")
    with session(program_path, runtime, backend="x11-backend.so") as (weston, program):
        panel = wayland_windows(weston, program)
        x, y = close_button(panel)

        # Should a click go astray, the next one comes two seconds later:
        # once the panel is closed, a click there lands on the drawing
        # window or the desktop, and neither ends the program.
        def ended():
            if program.process.poll() is None:
                click(x, y)
                try:
                    program.process.wait(2)
                except subprocess.TimeoutExpired:
                    return None
            return True

        try:
            wait_for(f"the program ends after a click on the panel's close button at ({x}, {y})", ended)
        except Failure:
            print(f"weston shows:\n{weston.scene_graph()}")
            print(f"the program's threads:\n{stacks(program.process.pid)}")
            raise
        if program.process.returncode != 0:
            raise Failure(f"the program ended with {program.process.returncode}")
        if program.output():
            raise Failure("the program printed warnings on Wayland")


def display_alive(display):
    number = display.lstrip(":")
    socket = f"/tmp/.X11-unix/X{number}"
    with open("/proc/net/unix", encoding="utf-8") as sockets:
        abstract = f"@{socket}" in sockets.read()
    return os.path.exists(socket) or abstract


def case_dead_display(program_path, runtime):
    """DISPLAY names an X server that is not there: Wayland, and up."""
    if display_alive(DEAD_DISPLAY):
        raise Unavailable(f"display {DEAD_DISPLAY} is alive here")
    with session(program_path, runtime, display=DEAD_DISPLAY) as (weston, program):
        wayland_windows(weston, program)


def case_chosen_wayland(program_path, runtime):
    """QT_QPA_PLATFORM=wayland beside X11: Wayland, as the user chose."""
    with session(program_path, runtime, xwayland=True, platform="wayland") as (weston, program):
        wayland_windows(weston, program)
        x11 = x11_windows(weston.x11_display)
        if PANEL in x11 or DRAWING in x11:
            raise Failure(f"windows on X11 too: {x11}")


def case_chosen_offscreen(program_path, runtime):
    """QT_QPA_PLATFORM=offscreen in a session with X11 and Wayland: offscreen."""
    with session(program_path, runtime, xwayland=True, platform="offscreen") as (_, program):
        # Qt loads the one platform plugin it runs on.
        plugins = wait_for("a Qt platform plugin", lambda: program.running() and program.platform_plugins())
        print(f"platform plugins loaded: {sorted(plugins)}")
        if plugins != {"offscreen"}:
            raise Failure(f"runs on {sorted(plugins)}, not offscreen")
        program.running()


CASES = {
    "xwayland": case_xwayland,
    "wayland-only": case_wayland_only,
    "dead-display": case_dead_display,
    "chosen-wayland": case_chosen_wayland,
    "chosen-offscreen": case_chosen_offscreen,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("case", choices=sorted(CASES))
    arguments = parser.parse_args()
    for tool in ("weston", "weston-debug", "xwininfo", "xprop"):
        if shutil.which(tool) is None:
            print(f"FAILED: {tool} is missing (scripts/packages/test)", file=sys.stderr)
            return 1
    runtime = tempfile.mkdtemp(prefix="curvillon-wayland.")
    os.chmod(runtime, 0o700)
    # A signal from CTest (its timeout) still stops weston and the program.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        CASES[arguments.case](os.path.abspath(arguments.program), runtime)
    except Unavailable as reason:
        print(f"skipped: {reason}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
