#!/usr/bin/python3
"""Drives running copies of Quorvale against one loopback sync server, their clocks set apart with
libfaketime, through their windows as a user does: controls are found over AT-SPI, clicked by
their action and typed into with xdotool. Run it through scripts/walk-sync-clocks-apart.sh, which
gives it a desktop session of its own.

Each copy reaches the server through a forwarder of its own, so a copy can be taken offline while
its window goes on. After every step the walk prints what each copy's store holds of the tasks it
follows and each copy's conflict rows.
"""
import argparse
import json
import os
import socket
import sqlite3
import subprocess
import sys
import threading
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)

FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"
SKEWS = {"0": "+0s", "5s": "+5s", "5m": "+5m", "1y": "+365d"}


def log(*parts):
    print(time.strftime("%H:%M:%S"), *parts, flush=True)


class Forwarder:
    """A TCP forwarder to the server that refuses connections while the copy is offline."""

    def __init__(self, target_port):
        self.target_port = target_port
        self.online = True
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.connections = []
        threading.Thread(target=self._accept, daemon=True).start()

    def set_online(self, online):
        self.online = online
        if not online:
            for connection in self.connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            self.connections = []

    def _accept(self):
        while True:
            client, _ = self.listener.accept()
            if not self.online:
                client.close()
                continue
            try:
                upstream = socket.create_connection(("127.0.0.1", self.target_port))
            except OSError:
                client.close()
                continue
            self.connections += [client, upstream]
            threading.Thread(target=self._pipe, args=(client, upstream), daemon=True).start()
            threading.Thread(target=self._pipe, args=(upstream, client), daemon=True).start()

    @staticmethod
    def _pipe(source, sink):
        try:
            while data := source.recv(65536):
                sink.sendall(data)
        except OSError:
            pass
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def find_all(node, wanted, depth=0, showing_only=True):
    """Every node under NODE for which WANTED(node) holds, in tree order."""
    found = []
    if node is None or depth > 60:
        return found
    try:
        if showing_only and depth > 1 and not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return found
        if wanted(node):
            found.append(node)
        for i in range(node.get_child_count()):
            found += find_all(node.get_child_at_index(i), wanted, depth + 1, showing_only)
    except GLib.Error:
        pass
    return found


def named(name, role=None):
    """A node whose name is NAME or begins with it and a full stop (a check box's name and detail)."""

    def wanted(node):
        own = node.get_name() or node.get_description() or ""
        return (own == name or own.startswith(name + ".")) and (role is None or node.get_role() == role)

    return wanted


class Copy:
    """One running copy of the application with its own home, clock and way to the server."""

    def __init__(self, label, args, server_port, skew):
        self.label = label
        self.args = args
        self.skew = skew
        self.home = os.path.join(args.folder, "copy-" + label)
        self.forwarder = Forwarder(server_port)
        self.process = None
        self.app = None

    def write_preferences(self):
        folder = os.path.join(self.home, "quorvale")
        os.makedirs(folder, exist_ok=True)
        url = f"http://127.0.0.1:{self.forwarder.port}"
        values = {"sync.enabled": {"bool": True}}
        if self.args.hosted:
            values.update({"sync.backend": {"string": "custom"}, "sync.supabaseURL": {"string": url},
                           "sync.supabaseKey": {"string": self.args.api_key}})
        else:
            values["sync.builtInServiceURL"] = {"string": url}
        with open(os.path.join(folder, "com.dorvinhalt.quorvale.json"), "w") as out:
            json.dump(values, out)

    def start(self):
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, QUORVALE_HOME=self.home, XDG_RUNTIME_DIR=runtime,
                   FAKETIME_DONT_FAKE_MONOTONIC="1")
        command = [os.path.join(self.args.build, "app", "quorvale")]
        if self.skew != "0":
            # The library itself rather than the faketime program, which would run the copy as
            # its child: the walk finds a copy's windows by its process id.
            env.update(LD_PRELOAD=FAKETIME_LIBRARY, FAKETIME=SKEWS[self.skew])
        self.process = subprocess.Popen(command, env=env, stdout=open(self.home + ".log", "w"),
                                        stderr=subprocess.STDOUT)
        self.app = self._wait(lambda: self._find_app())
        log(self.label, "started", "clock", SKEWS[self.skew])

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                    return app
            except GLib.Error:
                pass
        return None

    @staticmethod
    def _wait(probe, seconds=60, what="a control"):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = probe()
            if found:
                return found
            time.sleep(0.2)
        raise TimeoutError(what)

    def nodes(self, wanted):
        # Some controls a user sees (a segmented control's tabs) never say they are showing: those
        # on screen come first, then the rest.
        return find_all(self.app, wanted) or find_all(self.app, wanted, showing_only=False)

    def node(self, name, role=None, seconds=30):
        return self._wait(lambda: (self.nodes(named(name, role)) or [None])[0], seconds, f"{self.label}: {name}")

    def activate_window(self):
        # The main window is the copy's largest visible window (its tray panel and pop-ups are smaller).
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               capture_output=True, text=True, check=False).stdout.split()
        if not found:
            return

        def area(window):
            shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
                                   text=True, check=False).stdout
            values = dict(line.split("=", 1) for line in shape.split() if "=" in line)
            return int(values.get("WIDTH", 0)) * int(values.get("HEIGHT", 0))

        subprocess.run(["xdotool", "windowactivate", max(found, key=area)], check=False, capture_output=True,
                       timeout=20)
        time.sleep(0.3)

    def press(self, name, role=None, seconds=30):
        node = self.node(name, role, seconds)
        actions = [node.get_action_name(i) for i in range(node.get_n_actions())]
        node.do_action(actions.index("Press") if "Press" in actions else 0)
        time.sleep(0.3)

    def type_into(self, name, text, enter=False):
        node = self.node(name)
        self.activate_window()
        node.grab_focus()
        time.sleep(0.2)
        subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
        if enter:
            subprocess.run(["xdotool", "key", "Return"], check=True)
        time.sleep(0.3)

    def keys(self, *keys):
        self.activate_window()
        subprocess.run(["xdotool", "key", *keys], check=True)
        time.sleep(0.3)

    def dump(self, showing=True):
        subprocess.run([sys.executable, os.path.join(self.args.here, "scripts", "dump-accessibility.py"),
                        ] + (["--showing"] if showing else []), check=False)

    def onboard(self):
        self.press("Get Started")
        self.press("Personal productivity")
        self.press("Continue")
        self.press("Start Using Quorvale")
        self.node("Tasks", Atspi.Role.PUSH_BUTTON)

    def open_settings_tab(self, tab):
        if not self.nodes(named("Close Settings")):
            self.press("Settings", Atspi.Role.PUSH_BUTTON)
        self.press(tab, Atspi.Role.PAGE_TAB)

    def close_settings(self):
        if self.nodes(named("Close Settings")):
            self.press("Close Settings")

    def create_account(self, name, email, password, sign_up=True):
        self.open_settings_tab("Sync")
        self.press("Create Account" if sign_up else "Sign In", Atspi.Role.PAGE_TAB)
        if sign_up:
            self.type_into("Display name", name)
        self.type_into("Email", email)
        self.type_into("Password", password)
        self.press("Create Account" if sign_up else "Sign In", Atspi.Role.PUSH_BUTTON)

    def sync_now(self):
        self.open_settings_tab("Sync")
        self.press("Sync Now")
        time.sleep(3)
        self.close_settings()

    def show_all(self):
        self.close_settings()
        self.press("Tasks", Atspi.Role.PUSH_BUTTON)
        self.press("All", Atspi.Role.LIST_ITEM)

    def add_task(self, title):
        self.show_all()
        self.type_into("Add task", title, enter=True)
        return self._wait(lambda: self.task_id(title), 10, f"{self.label}: task {title}")

    def open_task(self, title, smart_list="All"):
        self.close_settings()
        self.press("Tasks", Atspi.Role.PUSH_BUTTON)
        self.press(smart_list, Atspi.Role.LIST_ITEM)
        self.press(title, Atspi.Role.LIST_ITEM)

    def rename(self, title, new_title):
        self.open_task(title)
        self.type_into("Title", new_title, enter=True)

    def toggle_done(self, title, smart_list="All"):
        self.open_task(title, smart_list)
        names = {f"Complete {title}", f"Mark {title} incomplete"}
        node = self.nodes(lambda n: n.get_role() == Atspi.Role.CHECK_BOX and n.get_name() in names)[0]
        log(self.label, "presses", node.get_name())
        node.do_action(0)
        time.sleep(0.5)

    def task_menu(self, title, item):
        self.open_task(title)
        self.press("More actions")
        self.press(item, Atspi.Role.MENU_ITEM)

    def delete_forever(self, title):
        self.task_menu(title, "Delete")
        self.press("Trash", Atspi.Role.LIST_ITEM)
        self.press(title, Atspi.Role.LIST_ITEM)
        self.keys("Delete")

    def invite(self, email):
        self.open_settings_tab("Privacy & Sharing")
        self.type_into("Their email", email)
        self.press("Invite", Atspi.Role.PUSH_BUTTON)
        time.sleep(2)
        self.close_settings()

    def accept_invite(self):
        self.open_settings_tab("Privacy & Sharing")
        self.press("Accept", Atspi.Role.PUSH_BUTTON, seconds=60)
        time.sleep(2)
        self.close_settings()

    # What the copy's store holds: the window shows it through live queries of the same records.
    def query(self, sql, parameters=()):
        stores = [os.path.join(root, name) for root, _, names in os.walk(self.home) for name in names
                  if name == "default.store"]
        if not stores:
            return []
        with sqlite3.connect(f"file:{stores[0]}?mode=ro", uri=True, timeout=10) as db:
            return db.execute(sql, parameters).fetchall()

    def task_id(self, title):
        rows = self.query("select id from TaskItem where title = ?", (title,))
        return rows[0][0] if rows else None

    def task_state(self, task_id):
        rows = self.query("select title, isCompleted, isInTrash from TaskItem where id = ?", (task_id,))
        if not rows:
            return "gone"
        title, done, trash = rows[0]
        return f"{title}: " + ("in Trash" if trash else "done" if done else "open")

    def conflicts(self):
        return self.query("select entityTitle, resolution, detail from SyncConflict")

    def activity(self, task_id):
        return self.query("select action, detail from ActivityEvent where entityID = ?", (task_id,))

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()


def start_server(args):
    command = [os.path.join(args.build, "tests", "servers", "loopback_sync_server"),
               "--hosted" if args.hosted else "--rest", "--api-key", args.api_key]
    server = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=open(os.path.join(args.folder, "server.log"), "w"),
                              text=True)
    url = server.stdout.readline().strip()
    log("server", url)
    # The server prints each request; keep them in a file for the record.
    requests = open(os.path.join(args.folder, "requests.log"), "w")
    threading.Thread(target=lambda: [requests.write(line) or requests.flush() for line in server.stdout],
                     daemon=True).start()
    return server, int(url.rsplit(":", 1)[1].rstrip("/"))


PASSWORD = "walk-secret-1"
ACCOUNT = "me@example.org"
PARTNER = "partner@example.org"


def step(copies, task_id, what):
    """One row of the walk's table: the step, then what each copy holds of the task."""
    print(f"| {what} | " + " | ".join(copy.task_state(task_id) for copy in copies) + " |", flush=True)


def verdict(holds, what):
    """The scenario's outcome, which the walk's exit status sums up."""
    print(("holds: " if holds else "FAULT: ") + what, flush=True)
    return holds


def gone_or_trashed(state):
    return state == "gone" or state.endswith(": in Trash")


def sync_round(copies):
    # Those before the last sync again, so that each reads what the ones after it sent.
    for copy in copies + copies[:-1]:
        copy.sync_now()


def come_back_online(copies, task, returning, then):
    """A copy back online syncs, THEN sync in turn, and one more round follows."""
    returning.forwarder.set_online(True)
    for copy in [returning] + then:
        copy.sync_now()
    step(copies, task, f"{returning.label} online syncs, " + ", ".join(copy.label for copy in then))
    sync_round(copies)
    step(copies, task, "another round")


def set_up(args, copies):
    a, b, c = copies
    for copy in copies:
        copy.start()
        copy.onboard()
    a.create_account("Me", ACCOUNT, PASSWORD)
    time.sleep(3)
    b.create_account("Me", ACCOUNT, PASSWORD, sign_up=False)
    c.create_account("Partner", PARTNER, PASSWORD)
    time.sleep(3)
    a.invite(PARTNER)
    c.sync_now()
    c.accept_invite()
    sync_round(copies)
    log("set up: A and B share one account, C is its partner")


def delete_after_edit(args, copies, title="T2", forever=False):
    """B pulls A's edit of a task, deletes it and syncs: it must stay deleted everywhere."""
    a, b, _ = copies
    task = a.add_task(title)
    sync_round(copies)
    step(copies, task, f"A adds {title}, all sync")
    a.rename(title, title + " edited on A")
    a.sync_now()
    b.sync_now()
    step(copies, task, f"A renames {title}, A and B sync")
    if forever:
        b.delete_forever(title + " edited on A")
        step(copies, task, f"B deletes {title} and empties it from the Trash (before its sync)")
    else:
        b.task_menu(title + " edited on A", "Delete")
        step(copies, task, f"B deletes {title} (before its sync)")
    b.sync_now()
    a.sync_now()
    step(copies, task, "B syncs, then A")
    sync_round(copies)
    sync_round(copies)
    step(copies, task, "two more rounds")
    return verdict(all(gone_or_trashed(copy.task_state(task)) for copy in (a, b)),
                   f"{title} stays deleted on A and B")


def delete_forever_after_edit(args, copies):
    return delete_after_edit(args, copies, "T6", forever=True)


def uncomplete_offline(args, copies):
    """B, offline, un-completes a task after A (clock ahead) completed it: the last choice is B's."""
    a, b, _ = copies
    task = b.add_task("T3")
    sync_round(copies)
    step(copies, task, "B adds T3, all sync")
    b.forwarder.set_online(False)
    b.toggle_done("T3")
    step(copies, task, "B offline completes T3")
    a.toggle_done("T3")
    a.sync_now()
    step(copies, task, "A completes T3 and syncs")
    time.sleep(args.gap)
    b.toggle_done("T3", "Completed")
    step(copies, task, f"{args.gap} s later B (offline) un-completes T3")
    come_back_online(copies, task, b, [a, b])
    for copy in copies:
        print(f"{copy.label} conflicts: {copy.conflicts()}", flush=True)
    ends = {a.task_state(task), b.task_state(task)}
    listed = any(title == "T3" and resolution == "remoteWon" for title, resolution, _ in b.conflicts())
    return verdict(ends == {"T3: open"} or (len(ends) == 1 and listed),
                   "B's un-completion ends on A and B, or B lists the edit it lost")


def partner_edits_deleted(args, copies, edit="complete", forever=False):
    """The owner deletes a shared task; the partner, not yet synced, edits it."""
    a, b, c = copies
    title = ("T4" if edit == "complete" else "T5") + ("F" if forever else "")
    task = a.add_task(title)
    a.task_menu(title, "Share")
    a.sync_now()
    c.sync_now()
    b.sync_now()
    step(copies, task, f"A adds {title} and shares it, A, C, B sync")
    c.forwarder.set_online(False)
    if forever:
        a.delete_forever(title)
    else:
        a.task_menu(title, "Delete")
    a.sync_now()
    b.sync_now()
    step(copies, task, f"C offline; A deletes {title}{' for good' if forever else ''}, A and B sync")
    if edit == "complete":
        c.toggle_done(title)
    else:
        c.rename(title, title + " edited by partner")
    step(copies, task, f"C (offline) {edit}s {title}")
    come_back_online(copies, task, c, [a, b])
    for copy in copies:
        print(f"{copy.label} activity for {title}: {copy.activity(task)}", flush=True)
    # Only the partner's device knows of its edit that the owner's delete took: the servers pass it
    # to none of her devices. Where her clock is ahead, her delete may be dated after the edit,
    # which then is no later edit to tell of.
    dropped = [detail for action, detail in c.activity(task) if action == "kept" and "was dropped" in detail]
    elsewhere = [detail for copy in (a, b) for action, detail in copy.activity(task) if action == "kept"]
    owner_ahead = args.skewed != "C" and args.skew != "0"
    told = len(dropped) <= 1 if owner_ahead else len(dropped) == 1
    stays = verdict(all(gone_or_trashed(copy.task_state(task)) for copy in copies), f"{title} stays deleted")
    # A task in the Trash is still there to edit; only a delete drops the partner's later edit.
    return stays and (not forever or verdict(told and not elsewhere,
                                             "C's feed tells its later edit the delete dropped once, no other feed"))


def partner_edits_shared(args, copies):
    """The partner renames a shared task nobody deleted: the owner's feed has nothing to keep."""
    a, b, c = copies
    task = a.add_task("T7")
    a.task_menu("T7", "Share")
    a.sync_now()
    c.sync_now()
    step(copies, task, "A adds T7 and shares it, A and C sync")
    c.rename("T7", "T7 edited by partner")
    c.sync_now()
    a.sync_now()
    b.sync_now()
    step(copies, task, "C renames T7 and syncs, A, B")
    for copy in copies:
        print(f"{copy.label} activity for T7: {copy.activity(task)}", flush=True)
    renamed = all(copy.task_state(task) == "T7 edited by partner: open" for copy in copies)
    kept = [detail for action, detail in a.activity(task) if action == "kept"]
    return verdict(renamed and not kept, "the partner's rename is everywhere and the owner's feed keeps nothing back")


def partner_renames_deleted(args, copies):
    return partner_edits_deleted(args, copies, edit="rename")


def partner_completes_deleted_forever(args, copies):
    return partner_edits_deleted(args, copies, forever=True)


def partner_renames_deleted_forever(args, copies):
    return partner_edits_deleted(args, copies, edit="rename", forever=True)


SCENARIOS = {"delete-after-edit": delete_after_edit, "delete-forever-after-edit": delete_forever_after_edit,
             "uncomplete-offline": uncomplete_offline,
             "partner-edits-shared": partner_edits_shared, "partner-completes-deleted": partner_edits_deleted, "partner-renames-deleted": partner_renames_deleted,
             "partner-completes-deleted-forever": partner_completes_deleted_forever,
             "partner-renames-deleted-forever": partner_renames_deleted_forever}


def explore(args, copies):
    """Starts one copy past its welcome and prints what a user sees, to find a new step's controls."""
    copy = copies[0]
    copy.start()
    copy.onboard()
    copy.dump()


def walk(args, copies):
    set_up(args, copies)
    names = list(SCENARIOS) if args.scenario == "all" else args.scenario.split(",")
    held = True
    for name in names:
        print(f"\n{name}, {args.skewed} {SKEWS[args.skew]}, {'hosted' if args.hosted else 'REST'}", flush=True)
        print("| step | A | B | C |\n|---|---|---|---|", flush=True)
        try:
            held = SCENARIOS[name](args, copies) and held
        except Exception as error:  # one scenario that can't go on leaves the others to walk
            log(name, "stopped:", repr(error))
            held = False
            for copy in copies:
                copy.forwarder.set_online(True)
    return held


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--build", default="build-test")
    parser.add_argument("--hosted", action="store_true")
    parser.add_argument("--api-key", default="walk-key")
    parser.add_argument("--skew", default="5s", choices=sorted(SKEWS))
    parser.add_argument("--skewed", default="A", choices=["A", "B", "C"])
    parser.add_argument("--gap", type=float, default=None, help="seconds between the two choices")
    parser.add_argument("--scenario", default="all")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    args.here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args.build = os.path.abspath(args.build)
    server, port = start_server(args)
    status = 0
    if args.gap is None:
        args.gap = 2 if args.skew == "5s" else 120
    copies = [Copy(label, args, port, args.skew if label == args.skewed else "0") for label in "ABC"]
    for copy in copies:
        copy.write_preferences()
    try:
        if args.scenario == "explore":
            explore(args, copies)
        elif not walk(args, copies):
            status = 1
    finally:
        for copy in copies:
            copy.stop()
        server.terminate()
        server.wait(30)
    sys.exit(status)


if __name__ == "__main__":
    main()
