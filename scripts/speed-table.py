#!/usr/bin/env python3
"""Prints the README's Speed tables from the log of one `make bench` run.

Every figure is read from the log as the run printed it, so the tables can't mix runs. Each row says
the load average (over one minute) as its program began and ended. A row whose program said why it
measured nothing (a tool it needs is missing, it failed) holds that reason; a row with neither its
figures nor a reason in the log stops the script instead of being left out.

    scripts/speed-table.py build-bench/bench.log
"""
import re
import sys

SIZES = ["10000", "100000", "300000"]


class Missing(Exception):
    pass


class Log:
    def __init__(self, text):
        self.text = text
        self.outputs = {}
        body = None
        for line in text.splitlines():
            if line.startswith("== "):
                body = self.outputs.setdefault(line[3:].strip(), [])
            elif body is not None:
                body.append(line)

    def output(self, program):
        """A program's output; a Google Benchmark program is named without its own arguments."""
        for header, body in self.outputs.items():
            words = [word for word in header.split() if not word.startswith("--benchmark")]
            if words == program.split():
                return "\n".join(body)
        raise Missing(f"no output of {program}")

    def load(self, program):
        """The one-minute load average as the program began and as it ended: "5.73-6.10"."""
        began, ended = (self.find(program, rf"^-- {when} .+? load ([\d.]+) ") for when in ("began", "ended"))
        return f"{began}-{ended}"

    def reason(self, program):
        """Why the program measured nothing, as it said: its first "not measured, as ..." or the error
        Google Benchmark reported."""
        try:
            return self.find(program, r"not measured, as (.+?)\.?$")
        except Missing:
            return self.find(program, r"ERROR OCCURRED: '(.+)'$")

    def find(self, program, pattern):
        """The groups of the first match: one string for one group, else a tuple."""
        match = re.search(pattern, self.output(program), re.MULTILINE)
        if not match:
            raise Missing(f"{program}: nothing matches {pattern!r}")
        return match.group(1) if len(match.groups()) == 1 else match.groups()

    def bm(self, program, name):
        """A Google Benchmark row: its time as printed and its counters ("name=12.3k")."""
        pattern = r"^" + re.escape(name) + r"\s+([\d.]+ \w+)\s+[\d.]+ \w+\s+\d+(.*)$"
        time, rest = self.find(program, pattern)
        counters = {key: value + suffix for key, value, suffix in re.findall(r"(\w+)=([\d.]+)(k?)", rest)}
        return time.replace(" us", " µs"), counters

    def time(self, program, *names):
        return ", ".join(self.bm(program, name)[0] for name in names)

    def stamp(self, which):
        return self.find_text(rf"^{which} (.+?) load ([\d.]+) ([\d.]+) ([\d.]+)")

    def find_text(self, pattern):
        match = re.search(pattern, self.text, re.MULTILINE)
        if not match:
            raise Missing(f"the log has no line matching {pattern!r}")
        return match.groups()


def count(value):
    """A counter as a plain number: Google Benchmark prints 200000 as "200k"."""
    return float(value.rstrip("k")) * (1000 if value.endswith("k") else 1)


def mib(value):
    return f"{count(value):.0f} MiB"


def row(log, what, program, figures, per_size=False):
    """A row of one program's figures with the load it ran at; where they are missing, the reason the
    program gave in each cell."""
    name = " ".join(word for word in program.split("/")[-1].split() if not word.startswith(("--benchmark", "[")))
    try:
        cells = figures()
    except Missing as missing:
        try:
            reason = "not measured: " + log.reason(name)
        except Missing:
            raise missing from None
        cells = [reason] * len(SIZES) if per_size else reason
    try:
        load = log.load(name)
    except Missing:
        load = "not stamped"
    return what, cells, load, program


def sized(log, program, figure):
    """A cell for each size: the figure, or the reason the program gave for leaving that size out, so
    a slower host that skips a size still gets its table."""
    def cell(size):
        try:
            return figure(size)
        except Missing:
            try:
                return "not measured: " + log.find(program, rf"^\s*{size} tasks: not measured, as (.+)$")
            except Missing:
                raise Missing(f"{program}: no figure and no reason for {size} tasks") from None
    return [cell(size) for size in SIZES]


def by_size(log):
    """Rows with a figure for each store size."""
    def frame(program, size):
        return log.find(program, rf"^\s*{size} tasks: first frame ([\d.]+) s, resident ([\d.]+) MiB")

    def sized_row(what, program, figure):
        name = program.split("/")[-1]
        return row(log, what, program, lambda: sized(log, name, figure), per_size=True)

    yield sized_row("start to the main window's first frame, launch services included (median of 5 starts)",
                    "window/bench_firstframe", lambda s: frame("bench_firstframe", s)[0] + " s")
    yield sized_row("resident memory at that frame", "window/bench_firstframe",
                    lambda s: frame("bench_firstframe", s)[1] + " MiB")
    yield sized_row("the same two on an X server without a graphics card, where windows draw in software",
                    "window/bench_firstframe --xvfb",
                    lambda s: "{} s, {} MiB".format(*frame("bench_firstframe --xvfb", s)))

    def real(size):
        return log.find("bench_realstart", rf"^\s*{size} tasks: first frame ([\d.]+) s, settled ([\d.]+) s, "
                                           r"resident ([\d.]+) MiB")

    def paired(size):
        found = log.find("bench_realstart", rf"^\s*{size} tasks: `task next` (?:([\d.]+) s, peak ([\d.]+) MiB"
                                            r"|not measured, as (.+))$")
        return "{} s, {} MiB".format(*found[:2]) if found[0] else "not measured: " + found[2]

    yield sized_row("a real start: the installed program started as a new process on X with a window manager "
                    "(openbox), watched from outside, from the process's start to its first drawn frame and to its "
                    "window settled (the last frame before 300 ms without one) (medians of 5 starts)",
                    "window/bench_realstart", lambda s: "{} s, {} s".format(*real(s)[:2]))
    yield sized_row("its resident memory once settled, the work it defers past the first frame done",
                    "window/bench_realstart", lambda s: real(s)[2] + " MiB")
    yield sized_row("its peer in the same minutes: Taskwarrior's `task next` over the same tasks, TZ unset, run "
                    "right after each of those starts; its peak resident memory (medians of 5)",
                    "window/bench_realstart", paired)

    def opened():
        return [log.bm("bench_open", f"BM_OpenInFreshProcess/{s}/iterations:5/manual_time") for s in SIZES]

    yield row(log, "open the store in a new process", "open/bench_open", lambda: [t for t, _ in opened()], True)
    yield row(log, "memory the loaded records take", "open/bench_open",
              lambda: [mib(c["storeMB"]) for _, c in opened()], True)
    for command, what in [("next", "`task next`, the report it shows first"),
                          ("list", "`task list`, every pending task to its last line"),
                          ("add", "one `task add`"), ("1 done", "one `task 1 done`"),
                          ("2 modify", "one `task 2 modify`, a rename")]:
        yield sized_row(f"Taskwarrior over the same tasks, TZ unset as in a desktop session: {what}; its peak "
                        "resident memory (medians of 5 runs, fewer where the program says its 3 minutes would not "
                        "hold them)", "peers/bench_taskwarrior",
                        lambda s, command=command: taskwarrior(log, command, s))


def taskwarrior(log, command, size):
    """A command's median time and peak memory at a size: "task next 0.198 s, peak 41.3 MiB"."""
    found = log.find("bench_taskwarrior", rf"^\s*{size} tasks:.*?task {command} ([\d.]+ s), peak ([\d.]+) MiB")
    return "{}, {} MiB".format(*found)


def single(log):
    """Rows of one measurement each; the row says the data it ran over."""
    edits = ["rename a shown task", "complete a shown task", "move a due date", "quick add",
             "delete a shown task", "edit a task not shown"]
    yield row(log, "one edit in the open window over 100,000 tasks, until idle: rename, complete, move, add, "
                   "delete, a task not shown", "window/bench_windowedit",
              lambda: ", ".join(log.find("bench_windowedit", re.escape(e) + r".*until idle: median\s+([\d.]+) ms")
                                for e in edits) + " ms")
    yield row(log, "the same edits, the work before the frame", "window/bench_windowedit",
              lambda: ", ".join(log.find("bench_windowedit", re.escape(e) + r".*\n\s+before the frame\s+([\d.]+) ms")
                                for e in edits) + " ms")
    yield row(log, "over 100,000 tasks: close a saved store; the last save and close after one edit; the same at "
                   "the quit, records left to the exit", "store/bench_store --benchmark_filter=Close",
              lambda: log.time("bench_store", "BM_CloseLoadedStore/100000/iterations:5",
                               "BM_SaveAndCloseAfterOneEdit/100000/iterations:5",
                               "BM_SaveAndCloseForExitAfterOneEdit/100000/iterations:5"))
    yield row(log, "the application's quit after one edit over 100,000 tasks, until the process is gone; the same "
                   "destroying every object in turn", "window/bench_quit",
              lambda: "{} ms, {} ms".format(log.find("bench_quit", r"the application's quit:\s+([\d.]+) ms"),
                                            log.find("bench_quit", r"objects destroyed:\s+([\d.]+) ms")))
    for program, where in [("bench_sectionswitch", "offscreen"), ("bench_sectionswitch --xvfb", "on X")]:
        def switches(program=program):
            firsts = [log.find(program, rf"^\s*{name}\s+([\d.]+) /\s+([\d.]+) ms the first time")
                      for name in ("calendar", "matrix", "pomodoro", "habits")]
            returns = [log.find(program, rf"^\s*{name}\s.*?([\d.]+) /\s+([\d.]+) ms returning")
                       for name in ("tasks", "calendar", "matrix", "pomodoro", "habits")]
            pairs = lambda found: ", ".join(f"{a} / {b}" for a, b in found)
            return f"{pairs(firsts)} ms; {pairs(returns)} ms"

        yield row(log, f"a section switch over 100,000 tasks {where}, first change / complete: the first showing "
                       "of Calendar, Matrix, Focus, Habits; a return to Tasks, Calendar, Matrix, Focus, Habits "
                       "(medians of 5 processes)", f"window/{program}", switches)
        yield row(log, "resident memory of that run at the start, once every section was shown, after 10 rounds "
                       "of switches through them", f"window/{program}",
                  lambda program=program: "{}, {}, {} MiB".format(*log.find(
                      program, r"resident ([\d.]+) MiB at the start, ([\d.]+) MiB once every section was shown, "
                               r"([\d.]+) MiB")))
    yield from calendar(log)
    side = "bench_sidebar"
    yield row(log, "sidebar counts over 100,000 tasks, both scopes; kept counts built from scratch; at the next "
                   "day; after one edit; after a scope switch", "sidebar/bench_sidebar",
              lambda: log.time(side, "BM_SidebarCounts/2", "BM_SidebarCounts/0", "BM_SidebarCountsKeptFromScratch",
                               "BM_SidebarCountsNextDay", "BM_SidebarCountsAfterOneEdit/2",
                               "BM_SidebarCountsAfterScopeSwitch/2"))

    def search():
        keystroke, counters = log.bm("bench_searchmatrix", "BM_SearchKeystroke/iterations:200/manual_time")
        return (f"{keystroke} ({float(counters['p95_ms']):.1f} ms), "
                + log.time("bench_searchmatrix", "BM_SearchFirstOpening"))

    yield row(log, "search over 100,000 tasks: a keystroke (its 95th percentile), the first opening",
              "searchmatrix/bench_searchmatrix", search)
    yield row(log, "longest pause of the launch's reminder catch-up over 100,000 tasks, the file write included: "
                   "file kept, file lost", "reminders/bench_reminders --benchmark_filter=CatchUp",
              lambda: ", ".join(f"{float(p):.1f} ms" for p in (
                  log.bm("bench_reminders", f"BM_TaskReminderCatchUp/filePresent:{p}/oneTurn:0")[1]
                  ["longestPauseWithWriteMs"] for p in (1, 0))))
    yield row(log, "quick-add parse of a typical line, of each keystroke", "capture/bench_capture",
              lambda: log.time("bench_capture", "parseTypicalLine", "parseEachKeystroke"))
    yield row(log, "fetch a 16 MB sync page from a server on the same machine", "sync/bench_httpexchange",
              lambda: log.time("bench_httpexchange", "BM_HttpExchangePage/16384000/real_time"))
    yield row(log, "the first sync of 10,000 or 100,000 tasks pushed to a hosted project of our own (its SQL on a "
                   "PostgreSQL on the same machine, a statement timeout of 8 s)", "sync/bench_hostedfirstsync",
              lambda: log.time("bench_hostedfirstsync", *(f"BM_HostedFirstSync/{n}/iterations:1/real_time"
                                                          for n in (10000, 100000))))
    yield row(log, "import a backup whose subtasks nest 20,000 or 100,000 deep: reading it on the thread pool; "
                   "merging it on the window's thread", "services/bench_services --benchmark_filter=ImportSubtaskChain",
              lambda: "; ".join(log.time("bench_services", *(f"BM_ImportSubtaskChain/{n}/{step}/iterations:3"
                                                             for n in (20000, 100000))) for step in (0, 1)))
    yield row(log, "the detail panel's first frame for a task with 200 subtasks, 500 comments and 1,000 history "
                   "entries (median of 10)", "detail/bench_detailframe",
              lambda: log.find("bench_detailframe", r"median ([\d.]+ ms)"))
    yield row(log, "the tray panel over 10,000 tasks: its first opening; a tab shown: tasks, calendar, habits, "
                   "focus (medians of 10)", "tray/bench_trayframe",
              lambda: log.find("bench_trayframe", r"first opening: ([\d.]+ ms)") + "; " + ", ".join(
                  log.find("bench_trayframe", rf"{tab} tab: median ([\d.]+) ms")
                  for tab in ("tasks", "calendar", "habits", "focus")) + " ms")
    yield row(log, "a frame while the grove of 5,000 plants scrolls: median, 95th percentile", "focus/bench_gardenscroll",
              lambda: "{} ms, {} ms".format(*log.find("bench_gardenscroll",
                                                      r"median ([\d.]+) ms, 95th percentile ([\d.]+) ms")))


def calendar(log):
    modes = ["first Month -> Week", "first Week -> Day", "first Day -> Agenda", "first Agenda -> Year",
             "back to Year -> Month"]
    runs = [("bench_calendarswitch", "offscreen"),
            ("bench_calendarswitch --xvfb", "on X, the picker's glide included"),
            ("bench_calendarswitch --xvfb --reduced-motion", "on X with reduced motion")]

    def switches(program):
        firsts = [log.find(program, rf"{re.escape(m)}: first change ([\d.]+) ms, complete ([\d.]+) ms")
                  for m in modes]
        seen = log.find(program, r"median first change ([\d.]+) ms, median complete ([\d.]+) ms, "
                                 r"worst complete ([\d.]+) ms")
        resident = log.find(program, r"resident size after the first of them ([\d.]+) MiB, after \d+ more "
                                     r"([\d.]+) MiB \(([+-][\d.]+ %)\)")
        return "{} ms and {} ms; {} ms, {} ms and {} ms; {} MiB, {} MiB ({})".format(
            ", ".join(f for f, _ in firsts), ", ".join(c for _, c in firsts), *seen, *resident)

    def soon(program):
        found = [log.find(program, rf"clicked \d+ ms after Ctrl\+2.*?{mode} first change ([\d.]+) ms, "
                                   rf"complete ([\d.]+) ms") for mode in ("Week", "Day", "Agenda", "Year")]
        return "{} ms and {} ms".format(", ".join(f for f, _ in found), ", ".join(c for _, c in found))

    for program, where in runs:
        what = ("the same " + where if program != runs[0][0] else
                "the calendar's mode picker clicked in the window over 5,000 imported events (48 a day, 200 on "
                "today), offscreen: first change and complete for a first switch to Week, Day, Agenda and Year "
                "and back to Month; a switch between modes seen before: median first change, median and worst "
                "complete (21 in a process); resident size after the first of them, after 20 more (medians of "
                "5 processes)")
        yield row(log, what, f"calendarsync/{program}", lambda program=program: switches(program))
        yield row(log, "the same run, each a first mode clicked 0.4 s after Ctrl+2 opened the calendar from Tasks, "
                       "while the modes not shown are still being built ahead: first change and complete for Week, "
                       "Day, Agenda, Year", f"calendarsync/{program}", lambda program=program: soon(program))
    for size in ("10000", "100000"):
        def held(size=size):
            return "{} MiB; {} MiB; {}, {}, {}, {} MiB; {} MiB; {} MiB".format(*log.find(
                "bench_calendarmemory --xvfb",
                rf"^\s*{size} tasks: resident ([\d.]+) MiB on Tasks; the first showing \(Month\) ([+-][\d.]+) "
                r"MiB; built ahead Week ([+-][\d.]+), Day ([+-][\d.]+), Agenda ([+-][\d.]+), Year ([+-][\d.]+) "
                r"MiB; resident ([\d.]+) MiB once built, ([\d.]+) MiB once every mode was shown"))

        yield row(log, f"the calendar's resident memory over {int(size):,} tasks on X, the window's start settled on "
                       "Tasks (the month built hidden): before; what Ctrl+2 into Month adds; what each mode built "
                       "ahead adds, Week, Day, Agenda, Year; once all are built; once every mode was shown (medians "
                       "of 5 processes)", "calendarsync/bench_calendarmemory --xvfb", held)

    def shows():
        found = [log.find(f"bench_calendarshow {flags}", r"first change ([\d.]+) ms, complete ([\d.]+) ms(?:.*\n)"
                                                         r".*while the calendar is built hidden: median ([\d.]+) ms")
                 for flags in ("--xvfb --reduced-motion", "--xvfb")]
        return "; ".join("{} ms, {} ms, {} ms".format(*s) for s in found)

    yield row(log, "the calendar's first showing on X, Ctrl+2 from Tasks into Month over the same 5,000 events, "
                   "the window's start settled: first change, month complete and the longest pause of the window "
                   "while the calendar was built hidden before, with reduced motion; without (medians of 5 "
                   "processes)", "calendarsync/bench_calendarshow --xvfb [--reduced-motion]", shows)

    def crowded():
        found = [log.bm("bench_calendarsync", f"BM_Crowded{n}") for n in
                 ("DayView", "WeekView", "Agenda", "TrayCalendarTab")]
        return ", ".join(t for t, _ in found) + "; " + ", ".join(mib(c["addedResidentMB"]) for _, c in found)

    yield row(log, "a day holding one read's bound of 200,000 imported events, shown by the day view, the week, "
                   "the agenda, the tray's calendar tab; resident memory the first showing adds",
              "calendarsync/bench_calendarsync --benchmark_filter=Crowded", crowded)

    def hostile():
        found = [log.bm("bench_calendarsync", f"BM_ReadHostileCalendars/{n}/iterations:3") for n in (1, 30)]
        return "; ".join(" and ".join(figures) for figures in
                         zip(*[(f"{count(c['occurrences']):,.0f}", t, mib(c["addedResidentMB"])) for t, c in found]))

    yield row(log, "one read of 1 or 30 calendars of 30 events repeating every second: occurrences kept, time, "
                   "resident memory added", "calendarsync/bench_calendarsync --benchmark_filter=Hostile", hostile)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as file:
        log = Log(file.read())
    try:
        start, end = log.stamp("start"), log.stamp("end")
        sized_rows, rest = list(by_size(log)), list(single(log))
    except Missing as missing:
        sys.exit(f"speed-table: {missing}")
    print(f"One `make bench` run from {start[0]} to {end[0]}; load average {start[1]} at its start, "
          f"{end[1]} at its end. Each row gives the one-minute load average as its program began and ended.\n")
    print("| what | 10,000 tasks | 100,000 tasks | 300,000 tasks | load | program |")
    print("|---|---|---|---|---|---|")
    for what, cells, load, program in sized_rows:
        print(f"| {what} | {' | '.join(cells)} | {load} | `{program}` |")
    print("\n| what | measured | load | program |")
    print("|---|---|---|---|")
    for what, figures, load, program in rest:
        print(f"| {what} | {figures} | {load} | `{program}` |")


if __name__ == "__main__":
    main()
