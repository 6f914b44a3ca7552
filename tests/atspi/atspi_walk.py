#!/usr/bin/python3
"""Walks every window of the program through AT-SPI, as a screen reader does.

`atspi_walk.py HOST` starts a display (Xvfb), a session bus and the AT-SPI
registry of its own, then runs HOST (tevra_atspi_host) once per language.
The host shows each window in turn and waits; the walk reads the window's
accessibility tree and fails on:
  - a focusable control on screen with an empty name, or a button on screen
    the focus skips (a toolbar's) with an empty name,
  - an accelerator key used twice within a window,
  - in the channel list: a column header with a line break in its name, a
    column exposed that is hidden on screen, a cell that does not report its
    row label and column.
Exit 0 when every window passes, 1 with the faults, 77 when a tool is missing.
"""
import importlib.util
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
LANGUAGES = {1: "English", 2: "Chinese"}
# A window registers with the bus a moment after it is shown.
FIND_SECONDS = 15
HOST_SECONDS = 40


def missing_tools():
    missing = [tool for tool in ("Xvfb", "dbus-daemon", "dbus-send") if not shutil.which(tool)]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append("at-spi2-core")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("python3-pyatspi")
    return missing


def first_line(process):
    line = process.stdout.readline().decode().strip()
    if not line:
        raise RuntimeError(f"{process.args[0]} did not start")
    return line


def start_session(stack, home):
    """Display, session bus and accessibility bus; the environment points at them."""
    # The buses keep caches in the home folder: the walk's own, never the user's.
    os.environ["HOME"] = home
    for variable, folder in (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                             ("XDG_CACHE_HOME", ".cache"), ("XDG_STATE_HOME", ".local/state")):
        os.environ[variable] = os.path.join(home, folder)
    xvfb = subprocess.Popen(
        # -noreset: the server would reset when its last client (the bus
        # launcher) leaves, refusing the program meanwhile.
        ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    stack.append(xvfb)
    os.environ["DISPLAY"] = ":" + first_line(xvfb)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    stack.append(bus)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = first_line(bus)
    stack.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                  stderr=subprocess.DEVNULL))
    # The walk asks the registry only once the accessibility bus answers.
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress"]
    wait_for(lambda: subprocess.run(ask, capture_output=True).returncode == 0 or None,
             "the accessibility bus")


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def accelerator(node, pyatspi):
    """The Alt key of a control (its own mnemonic or its label's), upper case."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        for binding in action.getKeyBinding(i).split(";"):
            found = re.fullmatch(r"(?:Alt\+|<Alt>)(\w)", binding.strip(), re.IGNORECASE)
            if found:
                return found.group(1).upper()
    return None


def check_channel_list(table_node, where, pyatspi):
    faults = []
    table = table_node.queryTable()
    headers = [table.getColumnHeader(c) for c in range(table.nColumns)]
    for c, header in enumerate(headers):
        name = header.name if header is not None else ""
        if "\n" in name or "\r" in name:
            faults.append(f"{where}: channel list header {c} has a line break: {name!r}")
        # A column hidden on screen has no width.
        top = table.getAccessibleAt(0, c)
        if top is None or top.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width <= 0:
            faults.append(f"{where}: channel list column {c} ({name!r}) is hidden yet exposed")
    labels = [table.getRowDescription(r) or "" for r in range(table.nRows)]
    if not labels:
        return faults + [f"{where}: channel list has no rows"]
    # Channel 5's row, PA's and VFO's report their label and the column.
    for label in ("5", "PA", "VFO"):
        if label not in labels:
            faults.append(f"{where}: channel list has no row {label}")
            continue
        row = labels.index(label)
        for c, header in enumerate(headers):
            cell = table.getAccessibleAt(row, c)
            expected = f"{label}, {header.name if header else ''}"
            if cell is None or cell.description != expected:
                got = cell.description if cell is not None else None
                faults.append(f"{where}: channel list cell ({label}, {c}) reads {got!r}, "
                              f"not {expected!r}")
    return faults


def check_window(window, where, pyatspi):
    """The faults a screen reader would meet in one window."""
    faults = []
    keys = {}
    grids = (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST)
    buttons = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
               pyatspi.ROLE_RADIO_BUTTON)

    def visit(node, path):
        state = node.getState()
        if not state.contains(pyatspi.STATE_SHOWING):
            return
        role = node.getRoleName()
        here = f"{path}/{role}:{node.name}"
        named = state.contains(pyatspi.STATE_FOCUSABLE) or node.getRole() in buttons
        if named and not node.name.strip():
            faults.append(f"{where}: {role} without a name at {here}")
        key = accelerator(node, pyatspi)
        if key:
            if key in keys:
                faults.append(f"{where}: Alt+{key} used by '{keys[key]}' and '{node.name}'")
            else:
                keys[key] = node.name
        if node.getRole() == pyatspi.ROLE_TABLE and node.queryTable().nRows > 200:
            faults.extend(check_channel_list(node, where, pyatspi))
        # The items of a list or tree are read as items, not as controls.
        if node.getRole() in grids:
            return
        for child in children(node):
            visit(child, here)

    visit(window, "")
    return faults


def wait_for(find, what):
    deadline = time.monotonic() + FIND_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise RuntimeError(f"{what} did not appear on the accessibility bus")


def walk_language(host, language, pyatspi):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LANG="C.UTF-8")
    process = subprocess.Popen([host, str(language)], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for app in children(desktop):
            if app.get_process_id() == process.pid:
                return app
        return None

    faults = []
    walked = 0
    try:
        app = None
        while True:
            ready, _, _ = select.select([process.stdout], [], [], HOST_SECONDS)
            if not ready:
                raise RuntimeError("the host stopped answering")
            line = process.stdout.readline().decode("utf-8").rstrip("\n")
            if not line or line == "done":
                break
            title = line.split("\t", 1)[1]
            where = f"{LANGUAGES[language]} '{title}'"
            app = app or wait_for(application, "the program")

            def window():
                shown = [w for w in children(app) if w.name == title
                         and w.getState().contains(pyatspi.STATE_SHOWING)]
                return shown[-1] if shown else None

            faults.extend(check_window(wait_for(window, where), where, pyatspi))
            walked += 1
            process.stdin.write(b"\n")
            process.stdin.flush()
        process.stdin.close()
        if process.wait(timeout=HOST_SECONDS) != 0:
            faults.append(f"{LANGUAGES[language]}: host failed: "
                          + process.stderr.read().decode("utf-8", "replace"))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    print(f"{LANGUAGES[language]}: {walked} windows walked")
    if walked < 2:
        faults.append(f"{LANGUAGES[language]}: only {walked} windows shown")
    return faults


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_walk.py HOST", file=sys.stderr)
        return 2
    missing = missing_tools()
    if missing:
        print("skipped, missing: " + ", ".join(missing))
        return SKIP
    stack = []
    home = tempfile.TemporaryDirectory(prefix="tevra-walk-home-")
    try:
        start_session(stack, home.name)
        # The registry is found through the session bus set up above.
        import pyatspi
        faults = []
        for language in LANGUAGES:
            faults.extend(walk_language(sys.argv[1], language, pyatspi))
    finally:
        for process in reversed(stack):
            process.terminate()
            process.wait()
        home.cleanup()
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
