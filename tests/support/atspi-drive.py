#!/usr/bin/python3
"""Drives a program's windows through the accessibility bus, as an assistive
tool would: finds controls by role and name and acts on them.

  atspi-drive.py PID [in=WINDOW] click ROLE NAME      press a button, tick a box, pick a radio
  atspi-drive.py PID [in=WINDOW] set-text NAME TEXT   replace the text of an edit
  atspi-drive.py PID [in=WINDOW] set-value NAME N     set a spin box or a slider
  atspi-drive.py PID [in=WINDOW] focus ROLE NAME      give the control the keyboard focus
  atspi-drive.py PID [in=WINDOW] tree                 print every control below:
                                                      role|name|states|value|min|max|step
  atspi-drive.py PID [in=WINDOW] wait ROLE NAME       until the control is there
  atspi-drive.py PID [in=WINDOW] gone ROLE NAME       until it is not

in=WINDOW looks only inside the program's window of that name.

Waits up to ten seconds; exits 1 when the control does not come (or go)."""

import sys
import time

import pyatspi

TIMEOUT = 10.0
POLL = 0.1


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def find(node, role, name, depth=0):
    if node is None or depth > 20:
        return None
    try:
        if (role is None or node.getRoleName() == role) and node.name == name:
            return node
        children = list(node)
    except Exception:
        return None
    for child in children:
        found = find(child, role, name, depth + 1)
        if found is not None:
            return found
    return None


def until(condition):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(POLL)
    return None


def describe(node):
    states = node.getState()
    flags = ["enabled" if states.contains(pyatspi.STATE_ENABLED) else "disabled"]
    if states.contains(pyatspi.STATE_CHECKED):
        flags.append("checked")
    numbers = ["", "", "", ""]
    try:
        value = node.queryValue()
        numbers = ["%g" % number for number in (value.currentValue, value.minimumValue,
                                                value.maximumValue, value.minimumIncrement)]
    except NotImplementedError:
        pass
    return "|".join([node.getRoleName(), node.name, ",".join(flags)] + numbers)


def walk(node, depth=0):
    if node is None or depth > 20:
        return []
    lines = [describe(node)] if depth > 0 else []
    for child in list(node):
        lines += walk(child, depth + 1)
    return lines


def scope(pid, window):
    app = application(pid)
    if window is None or app is None:
        return app
    try:
        for child in app:
            if child is not None and child.name == window:
                return child
    except Exception:
        pass
    return None


def main(argv):
    pid, rest = int(argv[1]), argv[2:]
    window = None
    if rest and rest[0].startswith("in="):
        window, rest = rest[0][3:], rest[1:]
    verb, args = rest[0], rest[1:]
    lookup = lambda role, name: find(scope(pid, window), role, name)
    if verb == "click":
        control = until(lambda: lookup(args[0], args[1]))
        if control is None:
            return 1
        control.queryAction().doAction(0)
        return 0
    if verb == "focus":
        control = until(lambda: lookup(args[0], args[1]))
        if control is None:
            return 1
        return 0 if control.queryComponent().grabFocus() else 1
    if verb == "set-text":
        control = until(lambda: lookup("text", args[0]) or lookup("spin button", args[0]))
        if control is None:
            return 1
        control.queryEditableText().setTextContents(args[1])
        return 0
    if verb == "set-value":
        control = until(lambda: lookup("spin button", args[0]) or lookup("slider", args[0]))
        if control is None:
            return 1
        control.queryValue().currentValue = float(args[1])
        return 0
    if verb == "tree":
        lines = until(lambda: walk(scope(pid, window)))
        if not lines:
            return 1
        print("\n".join(lines))
        return 0
    if verb == "wait":
        return 0 if until(lambda: lookup(args[0], args[1])) else 1
    if verb == "gone":
        return 0 if until(lambda: lookup(args[0], args[1]) is None) else 1
    print("atspi-drive: unknown verb " + verb, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
