#!/usr/bin/python3
"""A desktop notification server for the end-to-end tests.

Owns org.freedesktop.Notifications on the session bus and writes one line per
event to standard output, a wall-clock ms first:

    ms Notify id=1 app=Velto replaces=0 icon=velto summary=... body=...
       actions=default|Stop the alarm|stop|Stop|restart|Restart timeout=0 hints=desktop-entry:s:velto,...
    ms CloseNotification id=1
    ms Invoked id=1 key=stop

The test plays the user who clicks the notification's button through
org.velto.TestNotificationServer.InvokeAction(id, key): the server sends
ActionInvoked and then, as servers do after an action, NotificationClosed.
Prints "ready" once it owns the name.
"""

import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
IFACE = "org.freedesktop.Notifications"
TEST_IFACE = "org.velto.TestNotificationServer"

# NotificationClosed reasons.
DISMISSED = 2
CLOSED_BY_CALL = 3


def log(*words):
    print(int(time.time() * 1000), *words, flush=True)


def hint_text(key, value):
    """key:type:value, the D-Bus type kept, so a test can check it."""
    if isinstance(value, dbus.Struct):  # image-data
        width, height, stride, alpha, bits, channels, data = value
        return "%s:(iiibiiay):%dx%d,%d,%s,%d,%d,%d" % (
            key, width, height, stride, bool(alpha), bits, channels, len(data))
    shown = int(value) if isinstance(value, (dbus.Byte, dbus.Boolean)) else value
    return "%s:%s:%s" % (key, type(value).__name__, shown)


class Server(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.next_id = 1
        self.open = set()

    @dbus.service.method(IFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body", "icon-static", "persistence"]

    @dbus.service.method(IFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ["velto-test", "velto", "1", "1.2"]

    @dbus.service.method(IFACE, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        if replaces:
            nid = int(replaces)
        else:
            nid = self.next_id
            self.next_id += 1
        self.open.add(nid)
        hint_list = ",".join(hint_text(k, hints[k]) for k in sorted(hints))
        log("Notify", "id=%d" % nid, "app=%s" % app, "replaces=%d" % replaces, "icon=%s" % icon,
            "summary=%s" % summary, "body=%s" % body, "actions=%s" % "|".join(actions),
            "timeout=%d" % timeout, "hints=%s" % hint_list)
        return nid

    @dbus.service.method(IFACE, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        log("CloseNotification", "id=%d" % nid)
        if nid in self.open:
            self.open.discard(nid)
            self.NotificationClosed(nid, CLOSED_BY_CALL)

    @dbus.service.signal(IFACE, signature="us")
    def ActionInvoked(self, nid, key):
        pass

    @dbus.service.signal(IFACE, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.method(TEST_IFACE, in_signature="us", out_signature="")
    def InvokeAction(self, nid, key):
        log("Invoked", "id=%d" % nid, "key=%s" % key)
        self.ActionInvoked(nid, key)
        if nid in self.open:
            self.open.discard(nid)
            self.NotificationClosed(nid, DISMISSED)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    server = Server(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    log("ready")
    loop = GLib.MainLoop()
    try:
        loop.run()
    except KeyboardInterrupt:
        pass
    del name, server
    return 0


if __name__ == "__main__":
    sys.exit(main())
