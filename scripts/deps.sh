#!/usr/bin/env bash
# Installs the Debian packages Dawnrook needs to build, run and test (--tests), or also
# to run the benchmarks (--bench). Idempotent.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev  # Widgets and DBus
  qt6-l10n-tools qt6-translations-l10n  # lrelease for our translations; Qt's own translations
  libsdl2-dev libsdl2-mixer-dev libpulse-dev
  libxcb1-dev libxcb-keysyms1-dev libxcb-shape0-dev libxcb-xfixes0-dev x11proto-dev
  # fonts close to the ones the forms name
  fonts-liberation fonts-dejavu-core
)
if [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--bench" ]; then
  packages+=(
    libgtest-dev googletest
    xvfb xauth xdotool x11-utils x11-apps trayer openbox faketime sox imagemagick
    # the gates: formatting, and the sanitizer and fuzz builds
    clang clang-format libclang-rt-14-dev
    # a session bus, gdbus for the instance's commands, a notification server; dbus-launch,
    # which would start a bus of its own for a program that asks with no bus address
    dbus dbus-daemon dbus-bin libglib2.0-bin dunst dbus-x11
    # the stand-ins of the power manager, the user's systemd manager, the portal, the screen
    # saver and a panel's StatusNotifierWatcher, and a Wayland compositor with XWayland
    python3 python3-dbus python3-gi weston xwayland
    # checks of the menu entry, the AppStream data and the Debian package
    desktop-file-utils appstream lintian dpkg-dev file binutils
    # the accessibility bus and a client of it for the screen reader's view of the program;
    # lupdate (qt6-l10n-tools) checks that every translation is complete and current
    at-spi2-core gir1.2-atspi-2.0
    # a zone with daylight saving for the engine's clock-change nights
    tzdata
    # the sound servers the stream is checked on: PulseAudio and PipeWire (its PulseAudio
    # interface and session manager), each with a null sink
    pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
    # the real desktops of tests/desktops: KDE Plasma (KWin with Xwayland, kded5's tray
    # watcher, kglobalaccel, plasmashell, PowerDevil, the portal's KDE backend, which needs
    # qtwayland5; plasmashell needs plasma-desktop's layout) and KWin's fake-input protocol
    # with the Wayland client library for the real keys and clicks
    kwin-wayland kded5 kactivitymanagerd libkf5globalaccel-bin plasma-workspace plasma-desktop
    powerdevil xdg-desktop-portal xdg-desktop-portal-kde qtwayland5
    plasma-wayland-protocols libwayland-dev libwayland-bin
    # GNOME: the shell (headless), its notification service (gjs), the session manager and
    # the portal's GNOME and GTK backends
    gnome-shell gjs gnome-session-bin xdg-desktop-portal-gnome xdg-desktop-portal-gtk
  )
fi
if [ "${1:-}" = "--bench" ]; then
  # bench/: a real sound server with a null sink, its capture, and memory profilers; other
  # alarm clocks measured beside Dawnrook (GNOME Clocks rings through libcanberra's PulseAudio
  # backend, with the sound theme's alarm)
  packages+=(python3 heaptrack valgrind
    gnome-clocks kalarm alarm-clock-applet libcanberra-pulse sound-theme-freedesktop)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update
  apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
