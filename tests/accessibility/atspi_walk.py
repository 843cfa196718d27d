#!/usr/bin/env python3
"""Walks the program's accessibility tree the way a screen reader meets it.

Starts the program on a virtual X display with a private session bus and the accessibility bus of
at-spi2-core, then reaches every page through the tree itself, by the accessible actions of the page
tabs, the Start and Cancel buttons and the drop-downs, and fails on any element that a user can focus
or press but that has no name, and on any drop-down or progress bar without a value.

Usage: atspi_walk.py PROGRAM
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30


def wait_for(what, condition, timeout=TIMEOUT):
    """Polls condition until it returns something true; fails with what after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def descendants(pid):
    """The process ids below pid, deepest first."""
    found = []
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as children:
            for child in children.read().split():
                found = descendants(int(child)) + [int(child)] + found
    except OSError:
        pass
    return found


class Session:
    """A session bus, an X display and the accessibility bus, all of the test's own."""

    def __init__(self, work):
        self.processes = []
        # The buses' and the display's own chatter goes to a file, not into the test's output.
        self.log = open(os.path.join(work, "session.log"), "w")
        self.env = dict(os.environ)
        runtime = os.path.join(work, "run")
        os.makedirs(runtime, mode=0o700)
        self.env.update(XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=os.path.join(work, "data"),
                        XDG_CONFIG_HOME=os.path.join(work, "config"), HOME=work,
                        LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="")
        for name in ("QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS", "QT_ACCESSIBILITY"):
            self.env.pop(name, None)

        bus = self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                         stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()

        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                    "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise AssertionError("Xvfb did not start")
            display += chunk
        os.close(read_end)
        self.env["DISPLAY"] = ":" + display.decode().strip()

        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for("the accessibility bus", self.accessibility_bus_ready)

    def start(self, command, **kwargs):
        kwargs.setdefault("stderr", self.log)
        process = subprocess.Popen(command, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def accessibility_bus_ready(self):
        # Asked without naming org.a11y.Bus as the destination: that would let the session bus start a
        # second launcher, and two accessibility buses would race for the display's address property.
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                                env=self.env, capture_output=True, text=True)
        return result.returncode == 0 and "boolean true" in result.stdout

    def stop(self):
        for process in reversed(self.processes):
            for pid in descendants(process.pid):
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.log.close()


class Walker:
    def __init__(self, pyatspi, app):
        self.pyatspi = pyatspi
        self.app = app
        self.problems = []

    def elements(self, root=None, scrolled_out=False):
        """Every showing element below root, with the path of roles that leads to it; with scrolled_out,
        also those that have a place on the screen but lie outside the view of a scrolling page."""
        stack = [(root or self.app, "")]
        while stack:
            node, path = stack.pop()
            try:
                count = node.childCount
            except Exception:
                continue
            for index in range(count):
                child = node.getChildAtIndex(index)
                if child is None:
                    continue
                states = child.getState()
                if not states.contains(self.pyatspi.STATE_SHOWING):
                    # A hidden page's elements have no place on the screen, so no Component interface.
                    if scrolled_out and "Component" in child.get_interfaces():
                        yield child, "%s/%s[%d]" % (path, child.getRoleName(), index)
                    continue
                child_path = "%s/%s[%d]" % (path, child.getRoleName(), index)
                yield child, child_path
                stack.append((child, child_path))

    def actions(self, element):
        try:
            action = element.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]

    def press(self, element):
        action = element.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        for wanted in ("press", "toggle"):
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        raise AssertionError("%s %r cannot be pressed (%s)" % (element.getRoleName(), element.name, names))

    def find(self, role, name=None):
        for element, _ in self.elements():
            if element.getRole() == role and (name is None or element.name == name):
                return element
        return None

    def find_all(self, role, scrolled_out=False):
        return [element for element, _ in self.elements(scrolled_out=scrolled_out) if element.getRole() == role]

    def bring_into_view(self, element):
        """Gives element the keyboard focus, as Tab would, so that a scrolling page shows it."""
        if not element.getState().contains(self.pyatspi.STATE_SHOWING):
            element.queryComponent().grabFocus()
            wait_for("%r to scroll into view" % element.name,
                     lambda: element.getState().contains(self.pyatspi.STATE_SHOWING))

    def check(self, page):
        interactive = 0
        for element, path in self.elements():
            states = element.getState()
            actions = self.actions(element)
            focusable = states.contains(self.pyatspi.STATE_FOCUSABLE)
            if not (focusable or actions):
                continue
            interactive += 1
            name = (element.name or "").strip()
            if not name:
                self.problems.append("%s: %s without a name (actions %s)" % (page, path, actions))
            # A drop-down and the dial say their value, in the description or within the name.
            if element.getRole() in (self.pyatspi.ROLE_COMBO_BOX, self.pyatspi.ROLE_PROGRESS_BAR) \
                    and not (element.description or "").strip() and not re.search(r"\d", name):
                self.problems.append("%s: %s %r without a value" % (page, path, name))
        print("%s: %d elements to focus or press" % (page, interactive))
        for element, path in self.elements():
            if element.getRole() != self.pyatspi.ROLE_FILLER:
                print("    %-60s %-14r %s" % (path[-60:], element.name, element.description or ""))


def walk(pyatspi):
    desktop = pyatspi.Registry.getDesktop(0)

    def find_app():
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and (app.name or "").lower() == "kestrova":
                return app
        return None

    app = wait_for("the program on the accessibility bus", find_app)
    # Read everything live: the tree changes with every page.
    app.set_cache_mask(pyatspi.Atspi.Cache.NONE)
    walker = Walker(pyatspi, app)
    role = pyatspi

    wait_for("the Start button", lambda: walker.find(role.ROLE_PUSH_BUTTON, "Start"))
    walker.check("setup page")

    walker.press(walker.find(role.ROLE_PUSH_BUTTON, "Start"))
    cancel = wait_for("the timer page", lambda: walker.find(role.ROLE_PUSH_BUTTON, "Cancel"))
    walker.check("timer page")
    walker.press(cancel)
    wait_for("the setup page again", lambda: walker.find(role.ROLE_PUSH_BUTTON, "Start"))

    # The drop-downs a page shows and those further down it, each scrolled into view in turn.
    def with_each_dropdown(page):
        for index in range(len(walker.find_all(role.ROLE_COMBO_BOX, scrolled_out=True))):
            combo = walker.find_all(role.ROLE_COMBO_BOX, scrolled_out=True)[index]
            label = combo.name or "drop-down %d" % index
            walker.bring_into_view(combo)
            walker.press(combo)
            wait_for("the list of " + label, lambda: walker.find(role.ROLE_LIST_ITEM))
            walker.check("%s, %s open" % (page, label))
            current = [item for item in walker.find_all(role.ROLE_LIST_ITEM)
                       if item.getState().contains(role.STATE_SELECTED)]
            if not current:
                walker.problems.append("%s: the list of %s marks no current choice" % (page, label))
                current = walker.find_all(role.ROLE_LIST_ITEM)
            # Choosing the current row closes the list and changes nothing.
            walker.press(current[0])
            wait_for("the list of %s to close" % label, lambda: not walker.find(role.ROLE_LIST_ITEM))

    # Every other page through its tab, and the pages inside it through theirs. Tabs are told apart
    # by their place in the tree, so that a tab without a name is reported, not lost.
    def selected(tab):
        return tab.getState().contains(role.STATE_SELECTED)

    main_tabs = walker.find_all(role.ROLE_PAGE_TAB)
    main_paths = set(tab.path for tab in main_tabs)
    if len(main_tabs) < 3:
        raise AssertionError("expected the page tabs of the tab bar, found %d" % len(main_tabs))
    for number, tab in enumerate(main_tabs[1:], start=2):
        page = "page %d (%s)" % (number, tab.name)
        walker.press(tab)
        wait_for(page, lambda: selected(tab))
        walker.check(page)
        with_each_dropdown(page)
        sub_tabs = [sub for sub in walker.find_all(role.ROLE_PAGE_TAB) if sub.path not in main_paths]
        for sub_number, sub in enumerate(sub_tabs, start=1):
            if selected(sub):
                continue
            sub_page = "%s, part %d (%s)" % (page, sub_number, sub.name)
            walker.press(sub)
            wait_for(sub_page, lambda: selected(sub))
            walker.check(sub_page)
            with_each_dropdown(sub_page)

    walker.press(main_tabs[0])
    wait_for("the setup page from its tab", lambda: walker.find(role.ROLE_PUSH_BUTTON, "Start"))
    return walker.problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        session = Session(work)
        try:
            os.environ.update(session.env)
            import pyatspi  # after the environment names the private buses

            # A user name of its own: the program runs once per user, and other runs may be going on.
            app_env = dict(session.env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           USER="kestrova-a11y-%d" % os.getpid())
            app_env.pop("USERNAME", None)
            log_path = os.path.join(work, "program.log")
            with open(log_path, "w") as log:
                session.processes.append(subprocess.Popen([program, "--in-memory"], env=app_env, stdout=log,
                                                          stderr=subprocess.STDOUT))
            try:
                problems = walk(pyatspi)
            except Exception:
                with open(log_path) as log:
                    print("The program's output:\n" + log.read())
                raise
        finally:
            session.stop()
    for problem in problems:
        print("FAIL " + problem)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
