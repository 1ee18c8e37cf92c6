"""What a screen reader finds of the program, read over AT-SPI from outside.

Runs inside a display of its own (scripts/with-xvfb) and a private D-Bus
session (dbus-run-session): starts the accessibility bus, then the program
with Qt's accessibility on, waits until the program's tree has appeared on the
bus, prints it as a screen reader sees it (role and name, indented) and checks
it. Exit code 0 when every check holds, 1 when one fails, 2 when the program
or the bus could not be brought up.

    screen_reader_tree.py --program PATH --bus-launcher PATH [--deadline SECONDS]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

POLL_SECONDS = 0.1


def name_has_owner(bus, name):
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def wait_for(condition, deadline):
    """Polls until condition() is true or the deadline (monotonic) has passed."""
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(POLL_SECONDS)


class Node:
    """One accessible object as read at one moment: a snapshot, so that the
    checks and the printout see the same tree."""

    def __init__(self, accessible, depth=0):
        self.role = accessible.getRoleName()
        self.name = accessible.name or ""
        self.description = accessible.description or ""
        self.children = []
        self.faults = []
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is None:
                self.faults.append(f"child {index} of {self.role} \"{self.name}\" cannot be read")
                continue
            # A screen reader walks up as well as down: each child must name
            # this object as its parent, at the index it was found at.
            if child.parent != accessible or child.getIndexInParent() != index:
                self.faults.append(f"{child.getRoleName()} \"{child.name}\" does not lead back to its parent "
                                   f"{self.role} \"{self.name}\" at index {index}")
            self.children.append(Node(child, depth + 1))

    def lines(self, depth=0):
        line = "  " * depth + f"{self.role} \"{self.name}\""
        if self.description:
            line += f" ({self.description})"
        yield line
        for child in self.children:
            yield from child.lines(depth + 1)

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def all_faults(self):
        return [fault for node in self.walk() for fault in node.faults]


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    for application in desktop:
        if application is not None and application.name == name:
            application.clearCache()
            return application
    return None


def check(tree):
    """What a screen reader user needs to find; returns what is missing."""
    failures = list(tree.all_faults())
    windows = [(child.role, child.name) for child in tree.children]
    if windows != [("frame", "Control Panel"), ("frame", "Curvillon")]:
        failures.append(f"the windows are {windows}, not the frames \"Control Panel\" and \"Curvillon\"")
    by_name = {child.name: child for child in tree.children}

    panel = by_name.get("Control Panel")
    if panel is not None:
        buttons = {node.name for node in panel.walk() if node.role == "push button"}
        for caption in ("Clear", "Exit", "Curve Color"):
            if caption not in buttons:
                failures.append(f"no push button \"{caption}\" in the control panel")

    drawing = by_name.get("Curvillon")
    if drawing is not None:
        # The border panel may be there only with a name: an unnamed object
        # is read out as nothing but its role.
        for node in drawing.walk():
            if not node.name:
                failures.append(f"an unnamed {node.role} in the drawing window")
        surfaces = [node for node in drawing.walk() if node.name == "Drawing surface"]
        if len(surfaces) != 1:
            failures.append(f"{len(surfaces)} objects named \"Drawing surface\" in the drawing window, not one")
        elif not surfaces[0].description:
            failures.append("the drawing surface has no description")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bus-launcher", required=True)
    parser.add_argument("--deadline", type=float, default=60.0,
                        help="seconds for the bus, the program and its whole tree to appear")
    arguments = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ or "DISPLAY" not in os.environ:
        print("needs a D-Bus session and an X display (dbus-run-session, scripts/with-xvfb)", file=sys.stderr)
        return 2

    deadline = time.monotonic() + arguments.deadline
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    started = []
    with tempfile.TemporaryDirectory() as scratch:
        try:
            # The launcher is started here, not on first demand, so that the
            # program finds the bus at once and no second launcher races it.
            started.append(subprocess.Popen([arguments.bus_launcher, "--launch-immediately", "--a11y=1"],
                                            stdout=subprocess.DEVNULL))
            if not wait_for(lambda: name_has_owner(session, "org.a11y.Bus"), deadline):
                print("the accessibility bus did not come up", file=sys.stderr)
                return 2

            runtime = os.path.join(scratch, "runtime")
            os.mkdir(runtime, 0o700)
            log_path = os.path.join(scratch, "program.log")
            environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                               XDG_RUNTIME_DIR=runtime)
            with open(log_path, "wb") as log:
                program = subprocess.Popen([arguments.program], env=environment, stdin=subprocess.DEVNULL,
                                           stdout=log, stderr=subprocess.STDOUT)
            started.append(program)
            program_name = os.path.basename(arguments.program)

            # The tree grows while the program starts: read it until it holds
            # all that is checked, or until the deadline, then judge the last
            # reading.
            seen = {"tree": None}

            def complete():
                if program.poll() is not None:
                    return True
                application = find_application(program_name)
                if application is None:
                    return False
                seen["tree"] = Node(application)
                return not check(seen["tree"])

            wait_for(complete, deadline)
            tree = seen["tree"]
            if program.poll() is not None:
                print(f"the program ended with code {program.returncode}:", file=sys.stderr)
                with open(log_path, encoding="utf-8", errors="replace") as log:
                    sys.stderr.write(log.read())
                return 2
            if tree is None:
                print(f"\"{program_name}\" did not appear on the accessibility bus within "
                      f"{arguments.deadline:g} s", file=sys.stderr)
                return 1

            print("What a screen reader finds:")
            for line in tree.lines():
                print("  " + line)
            failures = check(tree)
            for failure in failures:
                print(f"FAIL: {failure}")
            print("FAIL" if failures else "PASS")
            return 1 if failures else 0
        finally:
            for process in reversed(started):
                if process.poll() is None:
                    process.terminate()
                    try:
                        process.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        process.kill()
                        process.wait()


if __name__ == "__main__":
    sys.exit(main())
