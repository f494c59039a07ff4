#!/usr/bin/python3
"""Sends one D-Bus signal over and over for a while, as a hostile or broken peer would: a
broadcast from this connection, or sent straight to one connection (--to). Prints how many
it sent.
  signal_flood.py PATH INTERFACE MEMBER SECONDS [--to NAME] [--args u:1,s:stop] [--rate N]
(--rate: at most N a second; default 10000, 0 for as many as it can)
"""
import argparse
import time

from gi.repository import Gio, GLib


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("path")
    parser.add_argument("interface")
    parser.add_argument("member")
    parser.add_argument("seconds", type=float)
    parser.add_argument("--to")
    parser.add_argument("--args", default="")
    parser.add_argument("--rate", type=float, default=10000)
    options = parser.parse_args()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    values, signature = [], ""
    for item in filter(None, options.args.split(",")):
        kind, value = item.split(":", 1)
        values.append(int(value) if kind == "u" else value)
        signature += kind
    body = GLib.Variant("(%s)" % signature, tuple(values)) if signature else None
    sent = 0
    start = time.monotonic()
    end = start + options.seconds
    while time.monotonic() < end:
        for _ in range(100):
            bus.emit_signal(options.to, options.path, options.interface, options.member, body)
        bus.flush_sync(None)
        sent += 100
        if options.rate > 0:
            ahead = start + sent / options.rate - time.monotonic()
            if ahead > 0:
                time.sleep(ahead)
    print(sent)


main()
