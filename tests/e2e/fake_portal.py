#!/usr/bin/python3
"""A desktop portal for the tests: org.freedesktop.portal.Desktop with the GlobalShortcuts
interface (sessions, binding, listing, Activated/Deactivated/ShortcutsChanged) and the host
registry, speaking the documented protocol on the session bus it is started on: every call
answers with a Request object whose Response signal carries the results, and a session is an
object of its own.

The "desktop" binds each shortcut to the trigger given with --trigger (as if the user had
chosen it in the desktop's dialog); --cancel answers BindShortcuts as a dismissed dialog.
--kde527 answers as KDE's backend up to Plasma 5.27 does: the shortcuts are made from
CreateSession's "shortcuts" option (and listed from then on), while BindShortcuts ignores the
shortcuts it is given and only opens the desktop's shortcut settings (logged as such).
What the program asks is logged, one line a call, to --log. The test drives the user's side
through org.dawnrook.TestPortal on /org/dawnrook/TestPortal: Activate(id) presses the
shortcut, SetTrigger(id, trigger) changes it as the desktop's settings would.
"""
import argparse
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
REGISTRY = "org.freedesktop.host.portal.Registry"
PROPS = "org.freedesktop.DBus.Properties"


def sender_part(sender):
    return sender.lstrip(":").replace(".", "_")


class Request(dbus.service.Object):
    """One call in progress: answers with Response once, then goes away."""

    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.path = path

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        self.remove_from_connection()

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass

    def answer(self, response, results):
        def send():
            self.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
            self.remove_from_connection()
            return False

        # After the method's reply, as a portal does.
        GLib.idle_add(send)


class Session(dbus.service.Object):
    def __init__(self, portal, bus, path, owner):
        super().__init__(bus, path)
        self.portal = portal
        self.path = path
        self.owner = owner
        self.shortcuts = {}  # id -> trigger description

    @dbus.service.method(SESSION, in_signature="", out_signature="")
    def Close(self):
        self.portal.log("Session.Close")
        self.portal.sessions.pop(self.path, None)
        self.remove_from_connection()

    @dbus.service.signal(SESSION, signature="a{sv}")
    def Closed(self, details):
        pass

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SESSION and name == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException(
            "No such property", name="org.freedesktop.DBus.Error.InvalidArgs")


class Portal(dbus.service.Object):
    def __init__(self, bus, args):
        super().__init__(bus, PATH)
        self.bus = bus
        self.args = args
        self.sessions = {}
        self.callers = set()  # senders that have made a portal call already
        self.logfile = open(args.log, "a", buffering=1) if args.log else sys.stdout

    def log(self, line):
        self.logfile.write(line + "\n")

    def touched(self, sender):
        self.callers.add(sender)

    def request(self, sender, options):
        token = str(options.get("handle_token", "t%d" % int(time.monotonic() * 1e6)))
        return Request(self.bus, "%s/request/%s/%s" % (PATH, sender_part(sender), token))

    def session_of(self, handle, sender):
        session = self.sessions.get(str(handle))
        if session is None or session.owner != sender:
            raise dbus.exceptions.DBusException(
                "Invalid session", name="org.freedesktop.portal.Error.InvalidArgument")
        return session

    def shortcut_list(self, session):
        return dbus.Array(
            [dbus.Struct((sid, dbus.Dictionary({"description": desc, "trigger_description": trig},
                                               signature="sv")), signature=None)
             for sid, (desc, trig) in session.shortcuts.items()],
            signature="(sa{sv})")

    # --- the host registry ---
    @dbus.service.method(REGISTRY, in_signature="sa{sv}", out_signature="",
                         sender_keyword="sender")
    def Register(self, app_id, options, sender=None):
        if self.args.no_registry:
            raise dbus.exceptions.DBusException(
                "No such interface", name="org.freedesktop.DBus.Error.UnknownMethod")
        if sender in self.callers:
            # The portal has already given this connection an app id of its own.
            self.log("Register %s AFTER another call" % app_id)
            raise dbus.exceptions.DBusException(
                "Connection already associated with an application ID",
                name="org.freedesktop.portal.Error.Failed")
        self.log("Register %s" % app_id)
        self.touched(sender)

    # --- properties ---
    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == "version" and not self.args.no_shortcuts:
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException(
            "No such interface or property", name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == SHORTCUTS and not self.args.no_shortcuts:
            return {"version": dbus.UInt32(1)}
        return dbus.Dictionary({}, signature="sv")

    # --- GlobalShortcuts ---
    def require_shortcuts(self):
        if self.args.no_shortcuts:
            raise dbus.exceptions.DBusException(
                "No such interface", name="org.freedesktop.DBus.Error.UnknownMethod")

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        self.require_shortcuts()
        self.touched(sender)
        request = self.request(sender, options)
        token = str(options.get("session_handle_token", "s%d" % int(time.monotonic() * 1e6)))
        path = "%s/session/%s/%s" % (PATH, sender_part(sender), token)
        session = Session(self, self.bus, path, sender)
        self.sessions[path] = session
        given = options.get("shortcuts", [])
        self.log("CreateSession %s shortcuts=%s" % (path, ",".join(
            "%s:%s" % (sid, info.get("preferred_trigger", "")) for sid, info in given)))
        if self.args.kde527:
            for sid, info in given:
                session.shortcuts[str(sid)] = (str(info.get("description", "")), self.args.trigger)
        # The documented type of session_handle is a string holding the object path.
        request.answer(0, {"session_handle": dbus.String(path)})
        return dbus.ObjectPath(request.path)

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session_handle, shortcuts, parent_window, options, sender=None):
        self.require_shortcuts()
        self.touched(sender)
        session = self.session_of(session_handle, sender)
        request = self.request(sender, options)
        for sid, info in shortcuts:
            self.log("BindShortcuts %s description=%s preferred_trigger=%s" %
                     (sid, info.get("description", ""), info.get("preferred_trigger", "")))
        if self.args.cancel:
            request.answer(1, {})
        elif self.args.kde527:
            self.log("BindShortcuts opened the shortcut settings")
            request.answer(0, {"shortcuts": self.shortcut_list(session)})
        else:
            for sid, info in shortcuts:
                session.shortcuts[str(sid)] = (str(info.get("description", "")), self.args.trigger)
            request.answer(0, {"shortcuts": self.shortcut_list(session)})
        return dbus.ObjectPath(request.path)

    @dbus.service.method(SHORTCUTS, in_signature="oa{sv}", out_signature="o",
                         sender_keyword="sender")
    def ListShortcuts(self, session_handle, options, sender=None):
        self.require_shortcuts()
        self.touched(sender)
        session = self.session_of(session_handle, sender)
        request = self.request(sender, options)
        self.log("ListShortcuts")
        request.answer(0, {"shortcuts": self.shortcut_list(session)})
        return dbus.ObjectPath(request.path)

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session_handle, shortcut_id, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="oa(sa{sv})")
    def ShortcutsChanged(self, session_handle, shortcuts):
        pass


class Control(dbus.service.Object):
    """The user's side, for the test."""

    def __init__(self, bus, portal):
        super().__init__(bus, "/org/dawnrook/TestPortal")
        self.portal = portal

    def sessions_with(self, shortcut_id):
        return [s for s in self.portal.sessions.values() if shortcut_id in s.shortcuts]

    @dbus.service.method("org.dawnrook.TestPortal", in_signature="s", out_signature="u")
    def Activate(self, shortcut_id):
        sessions = self.sessions_with(shortcut_id)
        stamp = dbus.UInt64(int(time.monotonic() * 1000))
        for s in sessions:
            self.portal.log("Activated %s" % shortcut_id)
            self.portal.Activated(dbus.ObjectPath(s.path), shortcut_id, stamp,
                                  dbus.Dictionary({}, signature="sv"))
            self.portal.Deactivated(dbus.ObjectPath(s.path), shortcut_id, stamp,
                                    dbus.Dictionary({}, signature="sv"))
        return dbus.UInt32(len(sessions))

    @dbus.service.method("org.dawnrook.TestPortal", in_signature="ss", out_signature="u")
    def SetTrigger(self, shortcut_id, trigger):
        sessions = self.sessions_with(shortcut_id)
        for s in sessions:
            desc, _ = s.shortcuts[shortcut_id]
            s.shortcuts[shortcut_id] = (desc, trigger)
            self.portal.log("ShortcutsChanged %s %s" % (shortcut_id, trigger))
            self.portal.ShortcutsChanged(dbus.ObjectPath(s.path), self.portal.shortcut_list(s))
        return dbus.UInt32(len(sessions))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log")
    parser.add_argument("--trigger", default="Ctrl+Alt+S")
    parser.add_argument("--cancel", action="store_true")
    parser.add_argument("--kde527", action="store_true")
    parser.add_argument("--no-shortcuts", action="store_true")
    parser.add_argument("--no-registry", action="store_true")
    args = parser.parse_args()
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, args)
    Control(bus, portal)
    name = dbus.service.BusName(PORTAL, bus, do_not_queue=True)  # noqa: F841 (kept while running)
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
