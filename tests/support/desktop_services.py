#!/usr/bin/python3
"""Stand-ins for the desktop services Dawnrook talks to, speaking their documented D-Bus
interfaces on the session bus the environment names (a private one in the tests):

  --systemd arm|refuse  the user's systemd manager (org.freedesktop.systemd1): transient units,
                        StopUnit, ResetFailedUnit, GetUnit, Subscribe and JobRemoved, the units'
                        properties. "refuse" answers as a manager without CAP_WAKE_ALARM: it
                        takes a WakeSystem= timer and then fails it (Result "resources").
  --kde                 KDE's power manager (org.kde.Solid.PowerManagement): scheduleWakeup,
                        clearWakeup, and wakeupCallback on the caller's object when the test
                        calls org.dawnrook.Fake.FireWakeup on it.
  --screensaver         org.freedesktop.ScreenSaver: Inhibit, UnInhibit.
  --portal              the desktop portal's Inhibit (org.freedesktop.portal.Desktop), with a
                        Request object per inhibition that Close ends.
  --gnome-session takes|ignores
                        GNOME's session manager (org.gnome.SessionManager): Inhibit, Uninhibit,
                        IsInhibited. As GNOME 43's, Inhibit refuses an empty app id
                        ("Application ID not specified"); "ignores" hands out a cookie and then
                        says the session is not inhibited, as a manager that dropped it would.

Every call is recorded as one JSON line in --log (a refused one with its "error").
"ready" is printed once every name is owned.

The user's systemd manager cannot run in the test containers (no systemd as PID 1, no user
instance), so its stand-in stays; the real power manager, portal and session managers are
exercised in tests/desktops. The stand-in follows systemd 252's documented behaviour
(org.freedesktop.systemd1(5), systemd.timer(5), systemd.unit(5)), as checked against those
pages: StartTransientUnit(name, mode, properties, aux) answers with a job path and the job's
end is the Manager's JobRemoved(id, job, unit, result), sent only once a client has called
Subscribe ("signals are only sent out if at least one client invoked this method"); a name
already loaded is refused with UnitExists, an unknown or read-only property with
PropertyReadOnly, a value of the wrong type with InvalidArgs; a timer needs a trigger setting
(TimersCalendar) and the unit it starts; RemainAfterElapse defaults to yes; an inactive
transient unit is unloaded (garbage-collected) with the service its timer started, a failed one
stays until ResetFailedUnit; and a manager without CAP_WAKE_ALARM fails a WakeSystem= timer
when it arms it, with the result "resources" (its CLOCK_REALTIME_ALARM timer cannot be made).
"""
import argparse
import calendar
import json
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SYSTEMD = "org.freedesktop.systemd1"
SYSTEMD_PATH = "/org/freedesktop/systemd1"
MANAGER = "org.freedesktop.systemd1.Manager"
UNIT = "org.freedesktop.systemd1.Unit"
TIMER = "org.freedesktop.systemd1.Timer"
PROPERTIES = "org.freedesktop.DBus.Properties"
FAKE = "org.dawnrook.Fake"

LOG = None


def plain(value):
    """A D-Bus value as JSON can hold it."""
    if isinstance(value, (dbus.Boolean, bool)):
        return bool(value)
    if isinstance(value, (int, float)):
        return value
    if isinstance(value, dict):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    return str(value)


def record(fake, call, **fields):
    entry = {"fake": fake, "call": call, "time": time.time()}
    entry.update({k: plain(v) for k, v in fields.items()})
    LOG.write(json.dumps(entry) + "\n")
    LOG.flush()


def calendar_time(spec):
    """Seconds since the epoch of a calendar time "YYYY-MM-DD HH:MM:SS UTC" (the only form
    this manager reads)."""
    return calendar.timegm(time.strptime(str(spec), "%Y-%m-%d %H:%M:%S UTC"))


def escape_label(name):
    """systemd's object path label escaping."""
    return "".join(c if c.isalnum() else "_%02x" % ord(c) for c in name)


# Transient timer properties this manager knows, with the D-Bus signature each must have.
TIMER_PROPERTIES = {
    "Description": "s",
    "TimersCalendar": "a(ss)",
    "WakeSystem": "b",
    "AccuracyUSec": "t",
    "Persistent": "b",
    "RemainAfterElapse": "b",
    "RandomizedDelayUSec": "t",
    "Unit": "s",
}
SERVICE_PROPERTIES = {
    "Description": "s",
    "ExecStart": "a(sasb)",
    "Type": "s",
    "RemainAfterExit": "b",
}


def signature_of(value):
    if isinstance(value, dbus.Boolean):
        return "b"
    if isinstance(value, dbus.UInt64):
        return "t"
    if isinstance(value, dbus.String):
        return "s"
    if isinstance(value, dbus.Array):
        return "a" + str(value.signature)
    return "?"


class Unit(dbus.service.Object):
    def __init__(self, manager, name, properties):
        self.manager = manager
        self.name = name
        self.path = SYSTEMD_PATH + "/unit/" + escape_label(name)
        self.properties = properties
        self.active_state = "inactive"
        self.sub_state = "dead"
        self.result = "success"
        super().__init__(manager.bus_name, self.path)

    def values(self, interface):
        if interface == UNIT:
            return {
                "Id": dbus.String(self.name),
                "LoadState": dbus.String("loaded"),
                "ActiveState": dbus.String(self.active_state),
                "SubState": dbus.String(self.sub_state),
                "Transient": dbus.Boolean(True),
            }
        if interface == TIMER and self.name.endswith(".timer"):
            return {
                "Result": dbus.String(self.result),
                "WakeSystem": dbus.Boolean(bool(self.properties.get("WakeSystem", False))),
                "TimersCalendar": dbus.Array(
                    [dbus.Struct((b, s, dbus.UInt64(0))) for b, s in
                     self.properties.get("TimersCalendar", [])], signature="(sst)"),
            }
        raise dbus.exceptions.DBusException(
            "Unknown interface " + interface, name="org.freedesktop.DBus.Error.UnknownInterface")

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = self.values(interface)
        if name not in values:
            raise dbus.exceptions.DBusException(
                "Unknown property " + name, name="org.freedesktop.DBus.Error.UnknownProperty")
        return values[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.values(interface)


class Systemd(dbus.service.Object):
    def __init__(self, bus, mode):
        self.bus_name = dbus.service.BusName(SYSTEMD, bus, do_not_queue=True)
        super().__init__(self.bus_name, SYSTEMD_PATH)
        self.mode = mode
        self.units = {}
        self.next_job = 1
        self.subscribed = False

    def loaded(self, name):
        unit = self.units.get(name)
        if unit is None:
            raise dbus.exceptions.DBusException(
                "Unit %s not loaded." % name, name="org.freedesktop.systemd1.NoSuchUnit")
        return unit

    def job(self, name, result, then=None):
        """A job path now; the job runs (then) and is removed on the next turn of the loop."""
        number = self.next_job
        self.next_job += 1
        path = SYSTEMD_PATH + "/job/%d" % number

        def run():
            if then:
                then()
            if self.subscribed:
                self.JobRemoved(dbus.UInt32(number), dbus.ObjectPath(path), name, result)
            return False

        GLib.idle_add(run)
        return dbus.ObjectPath(path)

    def collect(self, name):
        """Unloads a transient unit that is inactive (not failed), as the manager's GC does;
        a timer's service goes with it, nothing else referring to it."""
        unit = self.units.get(name)
        if unit is not None and unit.active_state == "inactive":
            unit.remove_from_connection()
            del self.units[name]
            if name.endswith(".timer"):
                self.collect(str(unit.properties.get("Unit", name[:-len(".timer")] + ".service")))

    @dbus.service.signal(MANAGER, signature="uoss")
    def JobRemoved(self, number, job, unit, result):
        pass

    @dbus.service.method(MANAGER, in_signature="", out_signature="")
    def Subscribe(self):
        record("systemd", "Subscribe")
        self.subscribed = True

    @dbus.service.method(MANAGER, in_signature="s", out_signature="o")
    def GetUnit(self, name):
        return dbus.ObjectPath(self.loaded(name).path)

    @dbus.service.method(MANAGER, in_signature="ssa(sv)a(sa(sv))", out_signature="o")
    def StartTransientUnit(self, name, mode, properties, aux):
        props = {str(k): v for k, v in properties}
        call = dict(name=name, mode=mode, properties=props,
                    aux=[[str(n), {str(k): v for k, v in p}] for n, p in aux])

        def refuse(error, message):
            record("systemd", "StartTransientUnit", error=error.split(".")[-1], **call)
            raise dbus.exceptions.DBusException(message, name=error)

        if name in self.units:
            refuse("org.freedesktop.systemd1.UnitExists", "Unit %s already exists." % name)
        for aux_name, _ in aux:
            if str(aux_name) in self.units:
                refuse("org.freedesktop.systemd1.UnitExists",
                       "Unit %s was already loaded or has a fragment file." % aux_name)
        for unit_name, unit_props in [(name, properties)] + [(n, p) for n, p in aux]:
            known = TIMER_PROPERTIES if unit_name.endswith(".timer") else SERVICE_PROPERTIES
            for key, value in unit_props:
                if key not in known:
                    refuse("org.freedesktop.DBus.Error.PropertyReadOnly",
                           "Cannot set property %s, or unknown property." % key)
                if signature_of(value) != known[key]:
                    refuse("org.freedesktop.DBus.Error.InvalidArgs",
                           "Invalid type for %s: %s" % (key, signature_of(value)))
        if name.endswith(".timer"):
            if not props.get("TimersCalendar"):
                refuse("org.freedesktop.DBus.Error.InvalidArgs", "Timer unit lacks value setting.")
            target = str(props.get("Unit", name[:-len(".timer")] + ".service"))
            if target not in self.units and target not in [str(n) for n, _ in aux]:
                refuse("org.freedesktop.systemd1.NoSuchUnit", "Unit to trigger not loaded.")
        record("systemd", "StartTransientUnit", **call)
        for unit_name, unit_props in [(n, p) for n, p in aux]:
            self.units[str(unit_name)] = Unit(self, str(unit_name),
                                              {str(k): v for k, v in unit_props})
        unit = Unit(self, str(name), props)
        self.units[str(name)] = unit
        fails = self.mode == "refuse" and bool(props.get("WakeSystem", False))
        # A calendar time that has passed leaves the timer nothing to wait for: it elapses at
        # once and, not remaining after that, is unloaded.
        elapsed = all(calendar_time(spec) <= time.time()
                      for _, spec in props.get("TimersCalendar", []))

        def start():
            if fails:
                unit.active_state, unit.sub_state, unit.result = "failed", "failed", "resources"
            elif elapsed and not props.get("RemainAfterElapse", True):
                unit.active_state, unit.sub_state = "inactive", "dead"
            else:
                unit.active_state, unit.sub_state = "active", "waiting"
            record("systemd", "state", name=name, active=unit.active_state, result=unit.result)
            self.collect(str(name))

        return self.job(name, "failed" if fails else "done", start)

    @dbus.service.method(MANAGER, in_signature="ss", out_signature="o")
    def StopUnit(self, name, mode):
        record("systemd", "StopUnit", name=name, mode=mode)
        unit = self.loaded(name)

        def stop():
            if unit.active_state != "failed":
                unit.active_state, unit.sub_state = "inactive", "dead"
            self.collect(name)

        return self.job(name, "done", stop)

    @dbus.service.method(MANAGER, in_signature="s", out_signature="")
    def ResetFailedUnit(self, name):
        record("systemd", "ResetFailedUnit", name=name)
        unit = self.loaded(name)
        if unit.active_state == "failed":
            unit.active_state, unit.sub_state, unit.result = "inactive", "dead", "success"
        GLib.idle_add(lambda: self.collect(name) and False)


class PowerManagement(dbus.service.Object):
    INTERFACE = "org.kde.Solid.PowerManagement"

    def __init__(self, bus):
        self.bus = bus
        self.bus_name = dbus.service.BusName(self.INTERFACE, bus, do_not_queue=True)
        super().__init__(self.bus_name, "/org/kde/Solid/PowerManagement")
        self.wakeups = {}  # cookie: (service, path, timestamp)
        self.next_cookie = 1

    @dbus.service.method(INTERFACE, in_signature="sot", out_signature="u")
    def scheduleWakeup(self, service, path, timestamp):
        if timestamp < time.time():
            record("kde", "scheduleWakeup", service=service, path=path, timestamp=timestamp,
                   error="InvalidTime")
            raise dbus.exceptions.DBusException(
                "You can not schedule wakeup in past",
                name="org.kde.PowerDevil.Core.Wakeup.InvalidTime")
        cookie = self.next_cookie
        self.next_cookie += 1
        self.wakeups[cookie] = (str(service), str(path), int(timestamp))
        record("kde", "scheduleWakeup", service=service, path=path, timestamp=timestamp,
               cookie=cookie)
        return dbus.UInt32(cookie)

    @dbus.service.method(INTERFACE, in_signature="i", out_signature="")
    def clearWakeup(self, cookie):
        record("kde", "clearWakeup", cookie=cookie, known=int(cookie) in self.wakeups)
        self.wakeups.pop(int(cookie), None)

    @dbus.service.method(FAKE, in_signature="", out_signature="i")
    def FireWakeup(self):
        """The earliest wake-up comes due: its owner is called back, as the power manager
        does after the machine resumed."""
        if not self.wakeups:
            return -1
        cookie = min(self.wakeups, key=lambda c: self.wakeups[c][2])
        service, path, _ = self.wakeups.pop(cookie)
        try:
            self.bus.call_blocking(service, path, "org.kde.PowerManagement", "wakeupCallback",
                                   "i", (cookie,), timeout=5)
            outcome = "delivered"
        except dbus.exceptions.DBusException as e:
            outcome = e.get_dbus_name()
        record("kde", "wakeupCallback", cookie=cookie, outcome=outcome)
        return cookie


class ScreenSaver(dbus.service.Object):
    INTERFACE = "org.freedesktop.ScreenSaver"

    def __init__(self, bus):
        self.bus_name = dbus.service.BusName(self.INTERFACE, bus, do_not_queue=True)
        super().__init__(self.bus_name, "/org/freedesktop/ScreenSaver")
        self.cookies = set()
        self.next_cookie = 1

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="u")
    def Inhibit(self, application, reason):
        cookie = self.next_cookie
        self.next_cookie += 1
        self.cookies.add(cookie)
        record("screensaver", "Inhibit", application=application, reason=reason, cookie=cookie)
        return dbus.UInt32(cookie)

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="")
    def UnInhibit(self, cookie):
        record("screensaver", "UnInhibit", cookie=cookie, known=int(cookie) in self.cookies)
        self.cookies.discard(int(cookie))


class GnomeSession(dbus.service.Object):
    INTERFACE = "org.gnome.SessionManager"

    def __init__(self, bus, mode):
        self.bus_name = dbus.service.BusName(self.INTERFACE, bus, do_not_queue=True)
        super().__init__(self.bus_name, "/org/gnome/SessionManager")
        self.mode = mode
        self.inhibitors = {}
        self.next_cookie = 1

    @dbus.service.method(INTERFACE, in_signature="susu", out_signature="u")
    def Inhibit(self, app_id, toplevel_xid, reason, flags):
        if not app_id:
            record("gnome", "Inhibit", app_id=app_id, flags=flags, error="no app id")
            raise dbus.exceptions.DBusException(
                "Application ID not specified", name="org.gnome.SessionManager.GeneralError")
        cookie = self.next_cookie
        self.next_cookie += 1
        if self.mode == "takes":
            self.inhibitors[cookie] = int(flags)
        record("gnome", "Inhibit", app_id=app_id, xid=toplevel_xid, reason=reason, flags=flags,
               cookie=cookie)
        return dbus.UInt32(cookie)

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="")
    def Uninhibit(self, cookie):
        record("gnome", "Uninhibit", cookie=cookie, known=int(cookie) in self.inhibitors)
        self.inhibitors.pop(int(cookie), None)

    @dbus.service.method(INTERFACE, in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        inhibited = any(f & int(flags) for f in self.inhibitors.values())
        record("gnome", "IsInhibited", flags=flags, inhibited=inhibited)
        return dbus.Boolean(inhibited)


class Request(dbus.service.Object):
    def __init__(self, bus_name, path):
        super().__init__(bus_name, path)
        self.path = path

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        record("portal", "Close", handle=self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    INTERFACE = "org.freedesktop.portal.Inhibit"

    def __init__(self, bus):
        self.bus_name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus,
                                             do_not_queue=True)
        super().__init__(self.bus_name, "/org/freedesktop/portal/desktop")
        self.next_token = 1

    @dbus.service.method(INTERFACE, in_signature="sua{sv}", out_signature="o",
                         sender_keyword="sender")
    def Inhibit(self, window, flags, options, sender=None):
        token = str(options.get("handle_token", "dawnrook%d" % self.next_token))
        self.next_token += 1
        handle = "/org/freedesktop/portal/desktop/request/%s/%s" % (
            sender[1:].replace(".", "_"), token)
        Request(self.bus_name, handle)
        record("portal", "Inhibit", window=window, flags=flags,
               reason=options.get("reason", ""), handle=handle)
        return dbus.ObjectPath(handle)


def main():
    global LOG
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--systemd", choices=["arm", "refuse"])
    parser.add_argument("--kde", action="store_true")
    parser.add_argument("--screensaver", action="store_true")
    parser.add_argument("--portal", action="store_true")
    parser.add_argument("--gnome-session", choices=["takes", "ignores"])
    args = parser.parse_args()
    LOG = open(args.log, "a")
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    services = []
    if args.systemd:
        services.append(Systemd(bus, args.systemd))
    if args.kde:
        services.append(PowerManagement(bus))
    if args.screensaver:
        services.append(ScreenSaver(bus))
    if args.portal:
        services.append(Portal(bus))
    if args.gnome_session:
        services.append(GnomeSession(bus, args.gnome_session))
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    sys.exit(main())
