#!/usr/bin/env bash
# The Debian package: made with cpack, checked by lintian, installed with apt, the installed
# program started on a virtual display, then removed again. Needs root and apt (CI on a
# fresh Debian 12); elsewhere it is skipped.
# Usage: package_test.sh <build folder> <folder of e2e/lib.sh>
set -euo pipefail
BUILD=${1:?build folder}
E2E_DIR=${2:?e2e folder}
SKIP=77

[ "$(id -u)" = 0 ] || { echo "SKIP: installing a package needs root"; exit $SKIP; }
command -v apt-get >/dev/null || { echo "SKIP: no apt-get"; exit $SKIP; }
if dpkg-query -W -f='${Status}' dawnrook 2>/dev/null | grep -q "install ok installed"; then
  echo "SKIP: a dawnrook package is installed already; it is not this test's to remove"
  exit $SKIP
fi

source "$E2E_DIR/lib.sh" "$BUILD/out"
PKG="$E2E_TMP/pkg"
installed=0
package_cleanup() {
  if [ "$installed" = 1 ]; then
    apt-get -o DPkg::Lock::Timeout=600 remove -y dawnrook >"$E2E_TMP/remove.log" 2>&1 || true
  fi
}
trap 'rc=$?; package_cleanup; e2e_cleanup "$rc"' EXIT

# The package.
(cd "$BUILD" && cpack -G DEB -B "$PKG" >"$E2E_TMP/cpack.log" 2>&1) ||
  fail "cpack: $(tail -n 20 "$E2E_TMP/cpack.log")"
deb=$(ls "$PKG"/dawnrook_*_amd64.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no dawnrook_<version>_amd64.deb in $(ls "$PKG")"
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends | tee "$E2E_TMP/depends"
for need in libqt6widgets6 libqt6dbus6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libxcb1 libc6; do
  grep -q "$need" "$E2E_TMP/depends" || fail "Depends lacks $need"
done

# lintian: no error. Warnings are listed.
lintian --tag-display-limit 0 "$deb" >"$E2E_TMP/lintian.log" 2>&1 || true
cat "$E2E_TMP/lintian.log"
! grep -q '^E:' "$E2E_TMP/lintian.log" || fail "lintian reports errors"

# The menu entry and AppStream data inside the package.
mkdir "$E2E_TMP/root"
dpkg-deb -x "$deb" "$E2E_TMP/root"
desktop-file-validate "$E2E_TMP/root/usr/share/applications/org.dawnrook.Dawnrook.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net "$E2E_TMP/root/usr/share/metainfo/org.dawnrook.Dawnrook.metainfo.xml" ||
  fail "appstreamcli validate"

# Installed with apt.
export DEBIAN_FRONTEND=noninteractive
installed=1
apt-get -o DPkg::Lock::Timeout=600 install -y "$deb" >"$E2E_TMP/install.log" 2>&1 ||
  fail "apt-get install: $(tail -n 20 "$E2E_TMP/install.log")"
[ -x /usr/bin/dawnrook ] || fail "/usr/bin/dawnrook missing"
[ "$(/usr/bin/dawnrook --version)" = "dawnrook $(dpkg-deb -f "$deb" Version)" ] ||
  fail "--version says $(/usr/bin/dawnrook --version)"

# The installed program runs: a widget, its settings in the user's folder, --quit ends it.
export HOME="$E2E_TMP/home"
mkdir -p "$HOME"
e2e_start_x
E2E_APP=/usr/bin
e2e_start_app
e2e_wait_window
e2e_wait_tray
/usr/bin/dawnrook --silence >"$E2E_TMP/silence.out" 2>&1 || fail "--silence: $(cat "$E2E_TMP/silence.out")"
timeout 20 /usr/bin/dawnrook --quit || fail "--quit failed"
wait "$E2E_APP_PID" || fail "the installed program ended with $?"
E2E_APP_PID=

apt-get -o DPkg::Lock::Timeout=600 remove -y dawnrook >"$E2E_TMP/remove.log" 2>&1 ||
  fail "apt-get remove: $(tail -n 20 "$E2E_TMP/remove.log")"
installed=0
[ ! -e /usr/bin/dawnrook ] || fail "/usr/bin/dawnrook left after removal"
[ ! -e /usr/share/dawnrook ] || fail "/usr/share/dawnrook left after removal"
echo "PASS"
