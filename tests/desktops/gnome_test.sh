#!/usr/bin/env bash
# The program on GNOME 43 as Debian 12 ships it, brought up from nothing: GNOME Shell headless
# (Mutter with a virtual monitor and Xwayland), its notification service, gnome-session (the
# session manager, running no session's programs) and xdg-desktop-portal with the GNOME and
# GTK backends, on a private session bus. Checked against it:
# - the desktop offers no global shortcut the program can bind, and the X11 grab silences a
#   ring while an X11 window has the focus;
# - while a ring sounds the session manager is inhibited from going idle (IsInhibited), by an
#   inhibitor carrying the program's app id, and is not once the ring is silenced;
# - GNOME Shell's notification of a ring gives Stop and Snooze (the buttons' own actions);
# - with no tray the clock shows, see-through outside its face in GNOME Shell's screenshot,
#   and its dialog opens above it.
# What the container lacks is worked around here: GNOME Shell wants a system bus (a private
# one is started) and, seeing systemd's seat folder without a logind to answer, tries to take
# a seat, so /run/systemd is hidden in this test's mount namespace; the shell's Eval and
# Screenshot, kept from programs outside an allowlist, are opened to the test by a small
# extension of its own that sets the shell's unsafe mode (GSettings from a key file in the
# test's home).
source "$(dirname "$0")/desktop_lib.sh" "$1" gnome-shell gjs gnome-session-bin \
  xdg-desktop-portal xdg-desktop-portal-gnome xdg-desktop-portal-gtk
up_start=$EPOCHREALTIME

# --- GNOME, from nothing ---
mount -t tmpfs tmpfs /run/systemd
cat >"$E2E_TMP/system-bus.conf" <<CONF
<busconfig><type>system</type><listen>unix:path=$E2E_TMP/system_bus_socket</listen>
<auth>EXTERNAL</auth><policy context="default"><allow send_destination="*" eavesdrop="true"/>
<allow eavesdrop="true"/><allow own="*"/></policy></busconfig>
CONF
desktop_start system-bus dbus-daemon --config-file="$E2E_TMP/system-bus.conf" --nofork
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$E2E_TMP/system_bus_socket
wait_for test -S "$E2E_TMP/system_bus_socket" || fail "no system bus"
extension="$XDG_DATA_HOME/gnome-shell/extensions/dawnrook-tests@dawnrook.org"
mkdir -p "$extension" "$XDG_CONFIG_HOME/glib-2.0/settings" "$E2E_TMP/autostart" \
  "$E2E_TMP/data/gnome-session/sessions"
printf '{"uuid": "dawnrook-tests@dawnrook.org", "name": "Dawnrook tests", "description": "%s", "shell-version": ["43"]}\n' \
  "Opens Eval and Screenshot to the desktop tests" >"$extension/metadata.json"
echo 'function init() { return { enable() { global.context.unsafe_mode = true; }, disable() {} }; }' \
  >"$extension/extension.js"
printf '%s\n' "[org/gnome/shell]" "enabled-extensions=['dawnrook-tests@dawnrook.org']" \
  "welcome-dialog-last-shown-version='999'" >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
socket=wayland-$(basename "$E2E_TMP")
desktop_start shell gnome-shell --headless --wayland --virtual-monitor 1280x800 \
  --wayland-display="$socket"
desktop_wait_names org.gnome.Shell org.gnome.Shell.Screenshot
shell_eval() {
  desktop_call org.gnome.Shell /org/gnome/Shell org.gnome.Shell.Eval "$1"
}
E2E_WAIT=20 wait_for eval 'shell_eval 1 | grep -q "^(true"' || fail "the shell's Eval stays closed"
shell_env() { shell_eval "GLib.getenv('$1')" | sed -n "s/^(true, '\"\\(.*\\)\"')$/\\1/p"; }
# Xwayland under Mutter lets in the clients that have its cookie.
export DISPLAY=$(shell_env DISPLAY) XAUTHORITY=$(shell_env XAUTHORITY) WAYLAND_DISPLAY=$socket
[ -n "$DISPLAY" ] && [ -n "$XAUTHORITY" ] || fail "the shell names no X display"
desktop_start notifications /usr/bin/gjs /usr/share/gnome-shell/org.gnome.Shell.Notifications
printf '%s\n' "[GNOME Session]" "Name=Dawnrook tests" "RequiredComponents=" \
  >"$E2E_TMP/data/gnome-session/sessions/dawnrook.session"
XDG_DATA_DIRS="$E2E_TMP/data:/usr/share" desktop_start session /usr/libexec/gnome-session-binary \
  --builtin --session=dawnrook --autostart="$E2E_TMP/autostart"
desktop_start portal-gnome /usr/libexec/xdg-desktop-portal-gnome
desktop_start portal-gtk /usr/libexec/xdg-desktop-portal-gtk
desktop_wait_names org.freedesktop.impl.portal.desktop.gnome org.freedesktop.impl.portal.desktop.gtk
desktop_start portal /usr/libexec/xdg-desktop-portal -r
desktop_wait_names org.freedesktop.Notifications org.gnome.SessionManager org.freedesktop.portal.Desktop
shot() {
  desktop_call org.gnome.Shell.Screenshot /org/gnome/Shell/Screenshot \
    org.gnome.Shell.Screenshot.Screenshot false false "$E2E_TMP/$1.png" | grep -q '^(true' ||
    fail "GNOME Shell took no screenshot"
}
# The shell starts in its overview, as at a login; the desktop is what the program meets.
shell_eval 'Main.overview.hide()' >/dev/null
E2E_WAIT=60 wait_for desktop_settled || fail "the desktop never settled"
echo "GNOME up in $(desktop_since "$up_start") s"
checks_start=$EPOCHREALTIME
desktop_background

# --- the program, on a clock the test moves (alarms at 07:30, 07:31 and 07:32) ---
desktop_start_program "Wake 07:30" "Tea 07:31" "Walk 07:32"

# No tray here: the clock shows, see-through outside its face.
sleep 1
# Brought to the front over the white window (a new window may open behind the active one).
xdotool windowactivate --sync "$E2E_WIN" >/dev/null 2>&1 || true
sleep 1
shot with-clock
desktop_see_through "$E2E_TMP/before.png" "$E2E_TMP/with-clock.png" 200 200 mutter ||
  fail "the desktop does not show outside the face"
desktop_keep "$E2E_TMP/with-clock.png" "$E2E_TMP/mutter-marked.png"

# The portal has no global shortcut to give (the GNOME backend has none): nothing is bound,
# and the X11 grab silences the ring while an X11 window (the clock) has the focus.
sleep 1
! grep -q 'member=BindShortcuts' "$E2E_TMP/bus.log" || fail "a shortcut was bound on GNOME"
inhibited() {
  desktop_call org.gnome.SessionManager /org/gnome/SessionManager \
    org.gnome.SessionManager.IsInhibited 8 | grep -q true
}
desktop_set_fake_time 07:30:00 2
desktop_wait_ringing "07:30"
E2E_WAIT=10 wait_for inhibited || fail "the session is not inhibited while ringing"
inhibitor=$(desktop_call org.gnome.SessionManager /org/gnome/SessionManager \
  org.gnome.SessionManager.GetInhibitors | grep -o "/org/gnome/SessionManager/Inhibitor[0-9]*" | head -n1)
app_id=$(desktop_call org.gnome.SessionManager "$inhibitor" org.gnome.SessionManager.Inhibitor.GetAppId)
echo "inhibitor $inhibitor of $app_id"
[ "$app_id" = "('org.dawnrook.Dawnrook',)" ] || fail "the inhibitor is $app_id's"
xdotool windowactivate --sync "$E2E_WIN" 2>/dev/null || true
xdotool key ctrl+alt+s
desktop_expect_silenced "Ctrl+Alt+S in an X11 window"
E2E_WAIT=10 wait_for eval '! inhibited' || fail "the session stays inhibited after the ring"

# GNOME Shell's own notifications: the Stop and Snooze buttons' actions.
press() { # presses button $2 of the shell's notification whose title holds $1
  shell_eval "const n = Main.messageTray.getSources().flatMap(s => s.notifications)
    .find(n => n.title.includes('$1')); const a = n && n.actions.find(a => a.label === '$2');
    if (a) a.callback(); !!a" | grep -q "^(true, 'true')" || fail "no $2 on the shell's notification of $1"
}
desktop_set_fake_time 07:31:00 2
desktop_wait_ringing "07:31"
sleep 1
press Tea Stop
desktop_expect_silenced "the notification's Stop"
desktop_set_fake_time 07:32:00 2
desktop_wait_ringing "07:32"
sleep 1
press Walk Snooze
desktop_expect_silenced "the notification's Snooze"
snoozed() { # a snooze line, and the alarm among its member lines
  awk '/^snooze / { s = 1; next } /^member / { if (s && / 07:32 [01]+ Walk$/) found = 1; next }
    { s = 0 } END { exit !found }' "$E2E_APP/config.cfg.state"
}
wait_for snoozed || fail "no snooze kept: $(cat "$E2E_APP/config.cfg.state")"

# The dialog opens above the clock.
"$E2E_APP/dawnrook" --configure
dialog=$(e2e_wait_for_window "Dawnrook configuration") || fail "the dialog did not open"
wait_for e2e_stacked_below "$E2E_WIN" "$dialog" || fail "the clock lies over its dialog"
sleep 1
shot dialog
desktop_keep "$E2E_TMP/dialog.png"
echo "GNOME checks took $(desktop_since "$checks_start") s"
echo "PASS"
