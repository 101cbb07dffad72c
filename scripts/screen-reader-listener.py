#!/usr/bin/python3
"""Listens on the accessibility bus as a screen reader does, for the tests that need a reader.

    screen-reader-listener.py READY

Registers for the events a reader follows (focus, children, showing, names and states), asks
each event's source for its name, role and states as a reader would, and writes READY once
registered, so that a program started after that finds a reader listening.
"""
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)

EVENTS = (
    "focus:",
    "object:state-changed",
    "object:children-changed",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "object:text-changed",
)


def read(event):
    source = event.source
    if source is None:
        return
    try:
        source.get_name()
        source.get_role()
        source.get_state_set()
    except gi.repository.GLib.Error:
        # The program may have let the object go by the time the question arrives.
        pass


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: screen-reader-listener.py READY")
    listener = Atspi.EventListener.new(read)
    for event in EVENTS:
        listener.register(event)
    with open(sys.argv[1], "w", encoding="utf-8") as ready:
        ready.write("listening\n")
    Atspi.event_main()


if __name__ == "__main__":
    main()
