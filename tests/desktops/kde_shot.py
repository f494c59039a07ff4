#!/usr/bin/python3
"""A screenshot of KWin's whole screen, as the compositor shows it, into a PNG:
org.kde.KWin.ScreenShot2.CaptureScreen writes the raw pixels into a pipe we give it (KWin
runs with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1: a test's python has no desktop file that
would name the interface). Usage: kde_shot.py SCREEN OUT.png"""
import os
import subprocess
import sys

import dbus

bus = dbus.SessionBus()
shots = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                       "org.kde.KWin.ScreenShot2")
readable, writable = os.pipe()
info = shots.CaptureScreen(sys.argv[1], {"native-resolution": True}, dbus.types.UnixFd(writable))
os.close(writable)
chunks = []
while True:
    chunk = os.read(readable, 1 << 20)
    if not chunk:
        break
    chunks.append(chunk)
data = b"".join(chunks)
width, height, stride = int(info["width"]), int(info["height"]), int(info["stride"])
rows = b"".join(data[y * stride:y * stride + width * 4] for y in range(height))
# QImage's 32-bit formats lie in memory as B, G, R, A on this machine.
subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "bgra:-",
                "-alpha", "off", sys.argv[2]], input=rows, check=True)
