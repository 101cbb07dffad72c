#!/usr/bin/python3
"""Runs the Orca screen reader silent, writing down what it would say, for the tests that need it.

    orca-reader.py PREFERENCES SPOKEN STATE [DEBUG]

Starts Orca's own main loop with speech and braille off and its preferences in PREFERENCES, and
appends each utterance to SPOKEN, one a line, as Orca hands it to its synthesiser. From the moment
Orca listens, STATE holds a line "N quiet" or "N busy", rewritten ten times a second (N counts the
rewrites): quiet once Orca has handled every event it was sent and none came for a while. Orca
asks the program about each event as it comes, so it speaks late; a test waits for quiet before
it judges what was said. DEBUG, when given, receives Orca's whole debug output, which slows Orca
down by far. Orca's launcher refuses to start beside another Orca of the same user (another
session's, say), so this starts Orca itself.
"""
import logging
import os
import sys
import time

from gi.repository import GLib
from orca import debug

# How long no event may have come for Orca to count as quiet, in seconds.
QUIET_AFTER = 0.3


class Spoken(logging.Handler):
    """Each utterance on a line of its own, on disk at once: the tests read it while Orca runs."""

    PREFIX = "SPEECH OUTPUT: '"

    def __init__(self, path):
        super().__init__()
        self._file = open(path, "a", encoding="utf-8", buffering=1)

    def emit(self, record):
        line = record.getMessage()
        if not line.startswith(self.PREFIX):
            return
        said = line[len(self.PREFIX):]
        said = said[: said.rfind("'")]
        self._file.write(said.replace("\n", " ") + "\n")


class State:
    """Tells whether Orca has caught up with the events it was sent."""

    def __init__(self, path, events):
        self._path = path
        self._events = events
        self._count = 0
        self._last_event = time.monotonic()
        # Orca registers its listener as it activates its scripts, after this.
        enqueue = events._enqueue

        def tracked(event):
            self._last_event = time.monotonic()
            return enqueue(event)

        events._enqueue = tracked

    def start(self):
        # Low priority: it runs only when Orca's main loop has nothing else to do.
        GLib.timeout_add(100, self._write, priority=GLib.PRIORITY_LOW)

    def _write(self):
        self._count += 1
        quiet = self._events._eventQueue.empty() and time.monotonic() - self._last_event >= QUIET_AFTER
        partial = self._path + ".new"
        with open(partial, "w", encoding="utf-8") as file:
            file.write("%d %s\n" % (self._count, "quiet" if quiet else "busy"))
        os.replace(partial, self._path)
        return GLib.SOURCE_CONTINUE


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: orca-reader.py PREFERENCES SPOKEN STATE [DEBUG]")
    if len(sys.argv) == 5:
        debug.debugLevel = debug.LEVEL_ALL
        debug.debugFile = open(sys.argv[4], "w", encoding="utf-8", buffering=1)

    from orca import orca, speech  # noqa: F401  (speech creates the log the handler joins)

    logging.getLogger("speech").addHandler(Spoken(sys.argv[2]))
    state = State(sys.argv[3], orca._eventManager)
    manager = orca.getSettingsManager()
    manager.activate(sys.argv[1], {"enableSpeech": False, "enableBraille": False})
    sys.path.insert(0, manager.getPrefsDir())
    # Orca's main loop runs this once it has registered its listeners.
    GLib.idle_add(state.start)
    sys.exit(orca.main())


if __name__ == "__main__":
    main()
