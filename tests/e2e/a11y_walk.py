#!/usr/bin/env python3
"""What a screen reader meets in the running program, through the real AT-SPI bus: every page
of the dialog walked, each focusable control named, no name used twice on one page for two
controls, every check box toggled and back through its action; the clock named, its menu tab
a button whose action opens the menu. Prints what it finds; exits 1 on the first fault."""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

S = Atspi.StateType
R = Atspi.Role


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(find, what, seconds=15.0, near=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    if near is not None:
        print("there are: %r" % [(n.get_role_name(), n.get_name()) for n in children(near) if n])
    fail("no " + what)


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except gi.repository.GLib.Error:
        return []


def walk(node):
    yield node
    # A drop-down list's items are its own parts, read with it.
    if node.get_role() == R.COMBO_BOX:
        return
    for child in children(node):
        if child is not None:
            yield from walk(child)


def has(node, state):
    return node.get_state_set().contains(state)


def menu_shown():
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if '"Dawnrook": ("dawnrook" "Dawnrook")' in line:
            info = subprocess.run(["xwininfo", "-id", line.split()[0]], capture_output=True,
                                  text=True).stdout
            if "IsViewable" in info:
                return True
    return False


def app_named(name):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_name() == name:
            return app
    return None


def frame(app, title):
    for node in children(app):
        if node is not None and node.get_name() == title:
            return node
    return None


def action_index(node, wanted):
    for i in range(node.get_n_actions()):
        if node.get_action_name(i).lower() == wanted:
            return i
    return -1


def toggles(node, label):
    before = has(node, S.CHECKED)
    index = action_index(node, "toggle")
    if index < 0:
        index = action_index(node, "press")
    if index < 0:
        fail(label + ": a check box without a toggle action")
    for expected in (not before, before):
        node.do_action(index)
        deadline = time.monotonic() + 3
        while has(node, S.CHECKED) != expected:
            if time.monotonic() > deadline:
                fail(label + ": its toggle action does not change it")
            time.sleep(0.05)


def name_read(node):
    """A drop-down list's name is its value; a screen reader says the label tied to it."""
    if node.get_role() == R.COMBO_BOX:
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                return relation.get_target(0).get_name() or ""
        return ""
    return node.get_name() or ""


def check_page(dialog, page_name):
    names = {}
    checked = 0
    for node in walk(dialog):
        states = node.get_state_set()
        if not (states.contains(S.SHOWING) and states.contains(S.FOCUSABLE)):
            continue
        role = node.get_role()
        if role in (R.PAGE_TAB, R.PAGE_TAB_LIST, R.SCROLL_BAR):
            continue
        name = name_read(node).strip()
        label = "%s: %s %r" % (page_name, node.get_role_name(), name)
        if not name:
            parent = node.get_parent()
            fail(label + ": a focusable control without a name (in %s %r, %d children)" %
                 (parent.get_role_name(), parent.get_name(), node.get_child_count()))
        if name in names and names[name] != role:
            fail(label + ": the name is used twice on the page")
        if name in names:
            fail(label + ": two controls of one name on the page")
        names[name] = role
        if states.contains(S.CHECKABLE) or role == R.CHECK_BOX:
            if states.contains(S.ENABLED) and states.contains(S.SENSITIVE):
                toggles(node, label)
                checked += 1
    print("%s: %d named controls, %d check boxes toggled" % (page_name, len(names), checked))
    return names


def main():
    title = sys.argv[1]
    app = wait_for(lambda: app_named("Dawnrook"), "Dawnrook on the accessibility bus")
    clock = wait_for(lambda: next((n for n in children(app) if n is not None and
                                   (n.get_name() or "").startswith(sys.argv[2])), None),
                     "named clock widget", near=app)
    print("clock: %r" % clock.get_name())
    tab = next((n for n in walk(clock) if n.get_role() == R.PUSH_BUTTON or
                n.get_role() == R.TOGGLE_BUTTON or n.get_role_name() == "push button menu"),
               None)
    if tab is None or not tab.get_name():
        fail("the clock's menu tab is no named button")
    index = action_index(tab, "press")
    if index < 0:
        fail("the menu tab has no press action")
    tab.do_action(index)
    # A pop-up menu is no child of the application on the bus: its window is looked for.
    wait_for(menu_shown, "menu opened by the tab's action")
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    print("menu tab %r opens the menu" % tab.get_name())
    dialog = wait_for(lambda: frame(app, title), "dialog %r" % title)
    tabs = wait_for(lambda: next((n for n in walk(dialog) if n.get_role() == R.PAGE_TAB_LIST),
                                 None), "page tabs")
    pages = [p for p in children(tabs) if p is not None and p.get_role() == R.PAGE_TAB]
    for k, page in enumerate(pages):
        page.do_action(action_index(page, "press"))
        time.sleep(0.5)
        check_page(dialog, page.get_name())
    print("PASS")


main()
