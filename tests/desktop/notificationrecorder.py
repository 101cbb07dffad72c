#!/usr/bin/python3
"""A notification service on the session bus that writes down what programs show, for the tests.

    notificationrecorder.py FILE

Owns org.freedesktop.Notifications and appends each notification's summary and body to FILE,
one line each, "summary<TAB>body", on disk at once: a test reads FILE while the service runs. FILE
exists, empty, once the service owns its name.
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>
"""


def main():
    path = sys.argv[1]
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    shown = [0]

    def called(_connection, _sender, _path, _interface, method, parameters, invocation):
        if method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body"],)))
        elif method == "Notify":
            summary, body = parameters[3], parameters[4]
            with open(path, "a", encoding="utf-8") as out:
                out.write(f"{summary}\t{body}\n")
            shown[0] += 1
            invocation.return_value(GLib.Variant("(u)", (shown[0],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("recorder", "tests", "1", "1.2")))
        else:
            invocation.return_value(None)

    def acquired(connection, _name):
        connection.register_object("/org/freedesktop/Notifications", node.interfaces[0], called)

    def owned(_connection, _name):
        open(path, "a", encoding="utf-8").close()

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications", Gio.BusNameOwnerFlags.NONE,
                     acquired, owned, lambda *_: sys.exit("the notification service's name is taken"))
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
