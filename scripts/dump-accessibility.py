#!/usr/bin/python3
"""Prints the accessibility tree a screen reader sees of a running Quorvale, over AT-SPI.

Start the application with the bridge on, then run this in the same desktop session:

    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/app/quorvale &
    scripts/dump-accessibility.py                 # every window of the application
    scripts/dump-accessibility.py --showing       # only what is on screen
    scripts/dump-accessibility.py --app quorvale-widgets  # the widget program

Each node is one line: role, "name", = "what it holds" (an entry's text or a value), the line a
reader reads at an entry's caret as @ "line", [description], {states} and <actions>, indented by
depth.
"""
import argparse
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The action name getter libatspi now prefers is not in Debian 12's bindings; the old one works.
warnings.simplefilter("ignore", DeprecationWarning)

# States a reader announces; the rest (enabled, sensitive, visible...) would only add noise.
REPORTED_STATES = {
    Atspi.StateType.FOCUSABLE: "focusable",
    Atspi.StateType.FOCUSED: "focused",
    Atspi.StateType.SELECTABLE: "selectable",
    Atspi.StateType.SELECTED: "selected",
    Atspi.StateType.CHECKABLE: "checkable",
    Atspi.StateType.CHECKED: "checked",
    Atspi.StateType.EXPANDABLE: "expandable",
    Atspi.StateType.EXPANDED: "expanded",
    Atspi.StateType.EDITABLE: "editable",
    Atspi.StateType.MODAL: "modal",
    Atspi.StateType.ACTIVE: "active",
}
# Deep trees are a fault of their own; the walk stops here rather than run without end.
MAX_DEPTH = 60


def states_of(node):
    states = node.get_state_set()
    return [name for state, name in REPORTED_STATES.items() if states.contains(state)]


def actions_of(node):
    if "Action" not in node.get_interfaces():
        return []
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


# What a reader reads of an entry after its name: its text, which a name given to it never holds.
TEXT_ROLES = {Atspi.Role.ENTRY, Atspi.Role.TEXT, Atspi.Role.PASSWORD_TEXT, Atspi.Role.SPIN_BUTTON}


def content_of(node):
    interfaces = node.get_interfaces()
    if "Text" in interfaces and node.get_role() in TEXT_ROLES:
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    if "Value" in interfaces:
        return "%g" % Atspi.Value.get_current_value(node)
    return None


def line_at_caret(node):
    """The line at an entry's caret as a reader reads it as the keys come: the last line when the
    caret is at the end, and of it the stretch from the first run of text attributes to the last,
    since a reader reads a line run by run."""
    count = Atspi.Text.get_character_count(node)
    if count == 0:
        return ""
    caret = min(max(Atspi.Text.get_caret_offset(node), 0), count - 1)
    line = Atspi.Text.get_text_at_offset(node, caret, Atspi.TextBoundaryType.LINE_START)
    line_start, line_end = line.start_offset, line.start_offset + len(line.content)
    first = last = None
    offset = line_start
    while offset < line_end:
        _, run_start, run_end = Atspi.Text.get_attribute_run(node, offset, False)
        if first is None:
            first = max(run_start, offset)
        last = run_end
        offset = max(run_end, offset + 1)
    first, last = max(first or 0, line_start), min(last or 0, line_end)
    if first >= last:
        return ""
    return line.content.rstrip("\r\n")[first - line_start:last - line_start].strip()


def describe(node):
    parts = [node.get_role_name() or "?", '"%s"' % (node.get_name() or "")]
    content = content_of(node)
    if content is not None:
        parts.append('= "%s"' % content)
    if content is not None and "Text" in node.get_interfaces():
        parts.append('@ "%s"' % line_at_caret(node))
    description = node.get_description()
    if description:
        parts.append("[%s]" % description)
    states = states_of(node)
    if states:
        parts.append("{%s}" % ", ".join(states))
    actions = actions_of(node)
    if actions:
        parts.append("<%s>" % ", ".join(actions))
    return " ".join(parts)


def walk(node, depth, showing_only, out):
    if depth > MAX_DEPTH:
        out.write("  " * depth + "... deeper than %d levels\n" % MAX_DEPTH)
        return
    try:
        if showing_only and depth > 1 and not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return
        out.write("  " * depth + describe(node) + "\n")
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                walk(child, depth + 1, showing_only, out)
    except gi.repository.GLib.Error as error:
        # A node can go away while it is read; say so and go on with its siblings.
        out.write("  " * depth + "(gone: %s)\n" % error.message)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", default="Quorvale", help="the application's name on the bus (any case)")
    parser.add_argument("--showing", action="store_true", help="skip nodes that are not on screen")
    args = parser.parse_args()

    desktop = Atspi.get_desktop(0)
    applications = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    matches = [app for app in applications if app is not None and (app.get_name() or "").casefold() == args.app.casefold()]
    if not matches:
        names = sorted({app.get_name() for app in applications if app is not None and app.get_name()})
        sys.stderr.write(
            "No application named %r on the accessibility bus (found: %s). Was it started with "
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1?\n" % (args.app, ", ".join(names) or "none")
        )
        return 1
    for app in matches:
        walk(app, 0, args.showing, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
