#!/usr/bin/python3
"""A service that holds off the idle suspend, for the end-to-end tests.

    inhibit-server.py portal [--reply-delay-ms N] [--no-inhibit]
    inhibit-server.py session
    inhibit-server.py power

Stands for one of the services a desktop offers: the desktop portal
(org.freedesktop.portal.Desktop, its Inhibit interface and the request
objects it hands out), the GNOME session manager (org.gnome.SessionManager)
or the freedesktop power-management inhibitor
(org.freedesktop.PowerManagement). It owns the name only while it runs and
writes one line per event to standard output, a wall-clock ms first:

    ms Inhibit service=portal window=x11:1a00004 flags=4 token=velto_sleep1 handle=/org/... reason=...
    ms Close handle=/org/...
    ms Inhibit service=session app=velto xid=27262980 flags=4 cookie=1 reason=...
    ms Uninhibit cookie=1
    ms Inhibit service=power app=Velto cookie=1 reason=...
    ms UnInhibit cookie=1
    ms Vanished sender=:1.5 holding=1

Vanished: a caller that had asked left the bus; holding counts what it still
held, which a real service would let go of then. --reply-delay-ms answers the
portal's Inhibit only after that time, as a portal being started does;
--no-inhibit is a portal without the Inhibit interface, as the desktops whose
portal backend has none. Prints "ready" once it owns the name.
"""

import argparse
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
PORTAL_INHIBIT = "org.freedesktop.portal.Inhibit"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.gnome.SessionManager"
SESSION_PATH = "/org/gnome/SessionManager"
POWER = "org.freedesktop.PowerManagement"
POWER_PATH = "/org/freedesktop/PowerManagement/Inhibit"
POWER_INHIBIT = "org.freedesktop.PowerManagement.Inhibit"


def log(*words):
    print(int(time.time() * 1000), *words, flush=True)


class Holders:
    """What each caller holds, to tell when one leaves the bus holding some."""

    def __init__(self, bus):
        self.bus = bus
        self.held = {}  # sender -> set of keys
        self.watched = set()

    def take(self, sender, key):
        self.held.setdefault(sender, set()).add(key)
        if sender not in self.watched:
            self.watched.add(sender)
            self.bus.watch_name_owner(sender, lambda owner, s=sender: self.changed(s, owner))

    def give(self, sender, key):
        keys = self.held.get(sender, set())
        if key not in keys:
            return False
        keys.discard(key)
        return True

    def changed(self, sender, owner):
        if owner == "":
            log("Vanished", "sender=%s" % sender, "holding=%d" % len(self.held.pop(sender, ())))


class Request(dbus.service.Object):
    def __init__(self, bus, path, sender, holders):
        super().__init__(bus, path)
        self.path = path
        self.sender = sender
        self.holders = holders

    @dbus.service.method(REQUEST, in_signature="", out_signature="", sender_keyword="caller")
    def Close(self, caller=None):
        log("Close", "handle=%s" % self.path, "sender=%s" % caller)
        self.holders.give(self.sender, self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, holders, reply_delay_ms):
        super().__init__(bus, PORTAL_PATH)
        self.bus = bus
        self.holders = holders
        self.reply_delay_ms = reply_delay_ms
        self.requests = []

    @dbus.service.method(PORTAL_INHIBIT, in_signature="sua{sv}", out_signature="o",
                         sender_keyword="sender", async_callbacks=("reply", "error"))
    def Inhibit(self, window, flags, options, sender=None, reply=None, error=None):
        token = str(options.get("handle_token", "t%d" % (len(self.requests) + 1)))
        path = "%s/request/%s/%s" % (PORTAL_PATH, sender[1:].replace(".", "_"), token)
        log("Inhibit", "service=portal", "window=%s" % window, "flags=%d" % flags,
            "token=%s" % token, "handle=%s" % path, "reason=%s" % options.get("reason", ""))
        self.requests.append(Request(self.bus, path, sender, self.holders))
        self.holders.take(sender, path)

        def answer():
            log("Answered", "handle=%s" % path)
            reply(dbus.ObjectPath(path))
            return False

        if self.reply_delay_ms:
            GLib.timeout_add(self.reply_delay_ms, answer)
        else:
            answer()


class PortalWithoutInhibit(dbus.service.Object):
    """The portal object with some other interface only."""

    @dbus.service.method("org.freedesktop.portal.Settings", in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        raise dbus.exceptions.DBusException("no such key", name="org.freedesktop.portal.Error.NotFound")


class SessionManager(dbus.service.Object):
    def __init__(self, bus, holders):
        super().__init__(bus, SESSION_PATH)
        self.holders = holders
        self.next = 1

    @dbus.service.method(SESSION, in_signature="susu", out_signature="u", sender_keyword="sender")
    def Inhibit(self, app, xid, reason, flags, sender=None):
        cookie = self.next
        self.next += 1
        log("Inhibit", "service=session", "app=%s" % app, "xid=%d" % xid, "flags=%d" % flags,
            "cookie=%d" % cookie, "reason=%s" % reason)
        self.holders.take(sender, cookie)
        return cookie

    @dbus.service.method(SESSION, in_signature="u", out_signature="", sender_keyword="sender")
    def Uninhibit(self, cookie, sender=None):
        log("Uninhibit", "cookie=%d" % cookie)
        self.holders.give(sender, int(cookie))


class PowerManagement(dbus.service.Object):
    def __init__(self, bus, holders):
        super().__init__(bus, POWER_PATH)
        self.holders = holders
        self.next = 1

    @dbus.service.method(POWER_INHIBIT, in_signature="ss", out_signature="u", sender_keyword="sender")
    def Inhibit(self, app, reason, sender=None):
        cookie = self.next
        self.next += 1
        log("Inhibit", "service=power", "app=%s" % app, "cookie=%d" % cookie, "reason=%s" % reason)
        self.holders.take(sender, cookie)
        return cookie

    @dbus.service.method(POWER_INHIBIT, in_signature="u", out_signature="", sender_keyword="sender")
    def UnInhibit(self, cookie, sender=None):
        log("UnInhibit", "cookie=%d" % cookie)
        self.holders.give(sender, int(cookie))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("service", choices=["portal", "session", "power"])
    parser.add_argument("--reply-delay-ms", type=int, default=0)
    parser.add_argument("--no-inhibit", action="store_true")
    args = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    holders = Holders(bus)
    if args.service == "portal":
        if args.no_inhibit:
            server = PortalWithoutInhibit(bus, PORTAL_PATH)
        else:
            server = Portal(bus, holders, args.reply_delay_ms)
        name = PORTAL
    elif args.service == "session":
        server, name = SessionManager(bus, holders), SESSION
    else:
        server, name = PowerManagement(bus, holders), POWER
    owned = dbus.service.BusName(name, bus, do_not_queue=True)
    log("ready")
    loop = GLib.MainLoop()
    try:
        loop.run()
    except KeyboardInterrupt:
        pass
    del owned, server
    return 0


if __name__ == "__main__":
    sys.exit(main())
