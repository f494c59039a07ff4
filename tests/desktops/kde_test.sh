#!/usr/bin/env bash
# The program on KDE Plasma 5.27 as Debian 12 ships it, brought up from nothing on a private
# session bus: KWin (virtual output, with Xwayland), kded5 (its StatusNotifierWatcher),
# kactivitymanagerd, xdg-desktop-portal with the KDE backend, plasmashell (panel, tray,
# notifications) and PowerDevil. Checked against it:
# - the alarm-off hot key is bound through the portal's GlobalShortcuts (kglobalaccel has the
#   component "Dawnrook" with Ctrl+Alt+S, and no shortcut settings window opened), and both
#   kglobalaccel's invokeShortcut and a real Ctrl+Alt+S through KWin silence a ring;
# - plasmashell's notification of a ring gives Stop and Snooze (its InvokeAction, as a click
#   on the popup's button does);
# - while a ring sounds PowerDevil holds an inhibition of the program's, gone once silenced;
# - the tray icon is in plasmashell's tray; a click on it opens the program's menu at the
#   icon, and a right click opens the exported menu there, whose item a key press chooses;
# - the widget under KWin shows the desktop beneath it wherever the face is not (KWin's own
#   screenshot, compared with one taken before the program ran);
# - on the real clock (PowerDevil would take the faked one as a time in the past) the wake
#   request is armed by PowerDevil as a CLOCK_REALTIME_ALARM timer.
# What the container lacks is worked around here: kwin_wayland carries the file capability
# cap_sys_resource, which a container's bounding set may lack (exec then fails), so a copy
# without it runs; the portal's KDE backend needs qtwayland5 and plasmashell plasma-desktop
# (both in scripts/deps.sh --tests).
source "$(dirname "$0")/desktop_lib.sh" "$1" kwin-wayland kded5 kactivitymanagerd \
  xdg-desktop-portal xdg-desktop-portal-kde qtwayland5 plasma-workspace plasma-desktop powerdevil
[ -x "${DESKTOP_FAKE_INPUT:-}" ] || fail "DESKTOP_FAKE_INPUT does not name fake_input"
here=$(dirname "$0")
up_start=$EPOCHREALTIME

# --- KDE, from nothing ---
libexec=$(dirname "$(ls /usr/lib/*/libexec/kactivitymanagerd | head -n1)")
cp /usr/bin/kwin_wayland "$E2E_TMP/kwin_wayland"
printf '#!/bin/sh\necho "$DISPLAY" >"%s.new" && mv "%s.new" "%s"\nexec sleep infinity\n' \
  "$E2E_TMP/display" "$E2E_TMP/display" "$E2E_TMP/display" >"$E2E_TMP/kwin-child.sh"
chmod +x "$E2E_TMP/kwin-child.sh"
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_SESSION_TYPE=wayland
socket=wayland-$(basename "$E2E_TMP")
# Screenshots and fake input are kept to programs with a desktop file that names them; the
# test's helpers have none.
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
  desktop_start kwin "$E2E_TMP/kwin_wayland" --virtual --xwayland --socket "$socket" \
  --width 1280 --height 800 --no-lockscreen "$E2E_TMP/kwin-child.sh"
E2E_WAIT=60 wait_for test -s "$E2E_TMP/display" || fail "KWin did not start: $(cat "$E2E_TMP/kwin.log")"
export DISPLAY=$(cat "$E2E_TMP/display") WAYLAND_DISPLAY=$socket
kde() { QT_QPA_PLATFORM=wayland "$@"; }
desktop_start activities kde "$libexec/kactivitymanagerd"
desktop_start kded kde kded5
desktop_start portal-kde kde "$libexec/xdg-desktop-portal-kde"
desktop_wait_names org.kde.ActivityManager org.freedesktop.impl.portal.desktop.kde
desktop_start portal /usr/libexec/xdg-desktop-portal -r
desktop_start plasmashell kde plasmashell --no-respawn
desktop_start powerdevil kde "$libexec/org_kde_powerdevil"
desktop_wait_names org.kde.StatusNotifierWatcher org.freedesktop.portal.Desktop \
  org.freedesktop.Notifications org.kde.Solid.PowerManagement org.kde.kglobalaccel
host_registered() {
  desktop_call org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher IsStatusNotifierHostRegistered | grep -q true
}
E2E_WAIT=60 wait_for host_registered || fail "plasmashell's tray did not register as a host"
shot() { /usr/bin/python3 "$here/kde_shot.py" Virtual-0 "$E2E_TMP/$1.png"; }
E2E_WAIT=60 wait_for desktop_settled || fail "the desktop never settled"
echo "KDE up in $(desktop_since "$up_start") s"
checks_start=$EPOCHREALTIME
desktop_background

# --- the program, on a clock the test moves (alarms at 07:30, 07:31, 07:32 and 07:33) ---
desktop_start_program "Wake 07:30" "Tea 07:31" "Walk 07:32" "Nap 07:33"

# The hot key: bound from CreateSession's shortcuts, listed, and not bound again.
bound() {
  desktop_call org.kde.kglobalaccel /kglobalaccel org.kde.KGlobalAccel.allComponents |
    grep -q "'/component/Dawnrook'"
}
E2E_WAIT=20 wait_for bound || fail "kglobalaccel has no component for the program"
desktop_call org.kde.kglobalaccel /component/Dawnrook org.kde.kglobalaccel.Component.allShortcutInfos |
  tee "$E2E_TMP/shortcuts.txt"
grep -q "'silence'" "$E2E_TMP/shortcuts.txt" || fail "no 'silence' shortcut"
grep -q "Silence the alarm" "$E2E_TMP/shortcuts.txt" || fail "the shortcut is not described"
sleep 2
! grep -q 'member=BindShortcuts' "$E2E_TMP/bus.log" ||
  fail "BindShortcuts was called although the desktop listed the shortcut"
! pgrep -f 'systemsettings|kcmshell' >/dev/null || fail "the shortcut settings were opened"

# The widget, see-through outside the face under KWin.
# Brought to the front over the white window (a new window may open behind the active one).
xdotool windowactivate --sync "$E2E_WIN" >/dev/null 2>&1 || true
sleep 1
shot with-clock
desktop_see_through "$E2E_TMP/before.png" "$E2E_TMP/with-clock.png" 200 200 kwin ||
  fail "the desktop does not show outside the face"
desktop_keep "$E2E_TMP/with-clock.png" "$E2E_TMP/kwin-marked.png"

# 07:30: kglobalaccel's invokeShortcut; PowerDevil holds the program's inhibition meanwhile.
inhibitions() {
  desktop_call org.kde.Solid.PowerManagement /org/kde/Solid/PowerManagement/PolicyAgent \
    org.kde.Solid.PowerManagement.PolicyAgent.ListInhibitions
}
inhibited() { inhibitions | grep -q 'An alarm is ringing'; }
desktop_set_fake_time 07:30:00 2
desktop_wait_ringing "07:30"
E2E_WAIT=10 wait_for inhibited || fail "PowerDevil holds no inhibition while ringing: $(inhibitions)"
inhibitions
desktop_call org.kde.kglobalaccel /component/Dawnrook org.kde.kglobalaccel.Component.invokeShortcut silence
desktop_expect_silenced "kglobalaccel's invokeShortcut"
E2E_WAIT=10 wait_for eval '! inhibited' || fail "the inhibition outlived the ring: $(inhibitions)"

# 07:31: Ctrl+Alt+S through KWin's input.
desktop_set_fake_time 07:31:00 2
desktop_wait_ringing "07:31"
"$DESKTOP_FAKE_INPUT" key 29 56 31 # KEY_LEFTCTRL, KEY_LEFTALT, KEY_S
desktop_expect_silenced "Ctrl+Alt+S through KWin"

# 07:32 and 07:33: plasmashell's notifications, Stop and Snooze.
# The id plasmashell gave the last notification: the reply to the program's last Notify.
notification_id() {
  awk '/member=Notify$/ || /member=Notify / { if ($0 ~ /interface=org.freedesktop.Notifications/) {
         for (i = 1; i <= NF; i++) if ($i ~ /^serial=/) { split($i, s, "="); want = s[2] } } }
       want && /^method return/ && $0 ~ ("reply_serial=" want "$") { getline; id = $2 }
       END { print id }' "$E2E_TMP/bus.log"
}
invoke() {
  desktop_call org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.kde.NotificationManager.InvokeAction "$1" "$2" >/dev/null
}
desktop_set_fake_time 07:32:00 2
desktop_wait_ringing "07:32"
sleep 1
id=$(notification_id)
[ -n "$id" ] || fail "no notification from plasmashell"
invoke "$id" stop
desktop_expect_silenced "the notification's Stop"
desktop_set_fake_time 07:33:00 2
desktop_wait_ringing "07:33"
sleep 1
id2=$(notification_id)
[ -n "$id2" ] && [ "$id2" != "$id" ] || fail "no new notification for 07:33"
invoke "$id2" snooze
desktop_expect_silenced "the notification's Snooze"
# The snooze is kept (it rings on the real clock's minutes, which the test does not move;
# the engine's tests ring it).
snoozed() { # a snooze line, and the alarm among its member lines
  awk '/^snooze / { s = 1; next } /^member / { if (s && / 07:33 [01]+ Nap$/) found = 1; next }
    { s = 0 } END { exit !found }' "$E2E_APP/config.cfg.state"
}
wait_for snoozed || fail "no snooze kept: $(cat "$E2E_APP/config.cfg.state")"

# The tray: the icon plasmashell added. The tray grows to the left, so the leftmost change in
# it (the items right of it move along) is the program's icon, a 16-pixel picture.
convert "$E2E_TMP/before.png" "$E2E_TMP/with-clock.png" -compose difference -composite \
  -crop 250x44+900+756 +repage -threshold 20% -trim -format '%w %h %X %Y\n' info: >"$E2E_TMP/icon.txt"
read -r iw ih ix iy <"$E2E_TMP/icon.txt" || fail "nothing new in the tray"
[ "$ih" -le 30 ] || fail "no icon in the tray: $(cat "$E2E_TMP/icon.txt")"
cx=$((900 + ${ix#+} + 8))
cy=$((756 + ${iy#+} + ih / 2))
echo "tray icon at $cx,$cy"
"$DESKTOP_FAKE_INPUT" click "$cx" "$cy"
menu=""
menu_shown() { menu=$(e2e_find_window Dawnrook); [ -n "$menu" ]; }
wait_for menu_shown || fail "a click on the tray icon opened no menu"
read -r mx my mw mh < <(e2e_geometry "$menu")
echo "menu at $mx,$my (${mw}x$mh)"
# Qt keeps a menu on the screen: at the bottom edge it opens upwards from the point.
[ "$mx" -le "$cx" ] && [ $((mx + mw)) -ge "$cx" ] && [ "$my" -le "$cy" ] && [ $((my + mh)) -ge $((cy - 30)) ] ||
  fail "the menu opened at $mx,$my, not at the icon ($cx,$cy)"
shot menu
desktop_keep "$E2E_TMP/menu.png"
"$DESKTOP_FAKE_INPUT" key 1 # KEY_ESC
wait_for eval '! menu_shown' || fail "the menu did not close"

# A right click: plasmashell shows the exported menu itself; Down Down Return chooses
# "Enable OSD", which switches the OSD off.
"$DESKTOP_FAKE_INPUT" click "$cx" "$cy" 273 # BTN_RIGHT
layout_asked() { grep -q 'path=/MenuBar; interface=com.canonical.dbusmenu; member=GetLayout' "$E2E_TMP/bus.log"; }
wait_for layout_asked || fail "plasmashell never read the exported menu"
sleep 1
shot native-menu
desktop_keep "$E2E_TMP/native-menu.png"
"$DESKTOP_FAKE_INPUT" key 108 # KEY_DOWN
"$DESKTOP_FAKE_INPUT" key 108
"$DESKTOP_FAKE_INPUT" key 28 # KEY_ENTER
osd_off() { grep -qi '^Enable=0' "$E2E_APP/config.cfg"; }
wait_for osd_off || fail "choosing Enable OSD in plasmashell's menu did not switch it off"
e2e_stop_app

# --- on the real clock: PowerDevil arms the wake request itself ---
alarm=$(date -d '+10 minutes' +'%Y-%m-%d %H:%M')
printf -v config '%s\r\n' "[Signal]" "Interval=0" "[Alarms]" "Count=1" "0Caption=Later" \
  "0Time=${alarm#* }" "0DOF=1111111" "0Enabled=1" \
  "[Options]" "WakeFromSleep=1" "[Position]" "Left=450" "Top=300" "Visible=1"
e2e_install "$config"
# A minute before the alarm, as the program asks.
due=$(($(date -d "$alarm:00" +%s) - 60))
# Without CAP_WAKE_ALARM the program asks the desktop's power manager.
E2E_APP_PREFIX="setpriv --inh-caps -wake_alarm --bounding-set -wake_alarm" e2e_start_app
e2e_wait_window
powerdevil=$(pgrep -f org_kde_powerdevil | head -n1)
armed_left() {
  local f
  for f in /proc/"$powerdevil"/fdinfo/*; do
    grep -q '^clockid: 8' "$f" 2>/dev/null || continue
    awk '/^it_value:/ { gsub(/[(),]/, " "); print $2; exit }' "$f"
  done
}
armed() { [ -n "$(armed_left)" ] && [ "$(armed_left)" != 0 ]; }
E2E_WAIT=20 wait_for armed || fail "PowerDevil armed no alarm timer: $(grep -A3 scheduleWakeup "$E2E_TMP/bus.log" | head)"
left=$(armed_left)
expected=$((due - $(date +%s)))
echo "PowerDevil's alarm timer: ${left}s left, the request was for ${expected}s from now"
[ $((left - expected)) -le 5 ] && [ $((expected - left)) -le 5 ] ||
  fail "PowerDevil armed ${left}s, not ${expected}s"

# The clock, where the dialog opens, goes into the topmost band once the program loses the
# focus; the dialog then opens above it under KWin, and the clock lies below it.
"$DESKTOP_FAKE_INPUT" click $((450 + 40)) $((300 + 60)) # the face: the program is active
"$DESKTOP_FAKE_INPUT" click 900 100                     # the desktop: it is not
above() { e2e_wm_state "$E2E_WIN" | grep -q _NET_WM_STATE_ABOVE; }
wait_for above || fail "the clock was not put above other windows once the focus left it"
"$E2E_APP/dawnrook" --configure
# KWin puts an X11 window inside a frame and a wrapper: it lies deeper than under openbox.
dialog_window() { xdotool search --onlyvisible --name '^Dawnrook configuration$' | head -n1; }
wait_for eval '[ -n "$(dialog_window)" ]' || fail "the dialog did not open"
dialog=$(dialog_window)
wait_for eval '! above' || fail "the clock stays above while its dialog shows"
wait_for e2e_stacked_below "$E2E_WIN" "$dialog" || fail "the clock lies over its dialog"
sleep 1
shot dialog
desktop_keep "$E2E_TMP/dialog.png"
# Where both lie, KWin shows the dialog: hardly a pixel of the face's blue is there.
blue=$(convert "$E2E_TMP/dialog.png" -crop 85x77+450+300 +repage -fx '(b-r)>0.2?1:0' \
  -format '%[fx:mean]' info:)
echo "the face's blue in the clock's place under the dialog: $blue"
awk -v b="$blue" 'BEGIN { exit !(b < 0.05) }' || fail "the clock's face shows over its dialog"
e2e_stop_app
echo "KDE checks took $(desktop_since "$checks_start") s"
echo "PASS"
