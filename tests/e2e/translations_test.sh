#!/usr/bin/env bash
# The translations: every .ts complete and current with the sources (lupdate adds nothing to
# translate), and the program started in German and in Arabic shows its dialog in that
# language. The screenshots are kept in E2E_SHOTS when it is set, to be looked at.
source "$(dirname "$0")/lib.sh" "$1"
src=${E2E_SOURCE_DIR:?the source folder}
lupdate=${E2E_LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || fail "no lupdate (qt6-l10n-tools)"
shots=${E2E_SHOTS:-$E2E_TMP/shots}
mkdir -p "$shots" "$E2E_TMP/ts"

/usr/bin/python3 "$(dirname "$0")/translations_check.py" "$src"/translations/*.ts ||
  fail "a translation is not complete"
# Current: lupdate run over the sources leaves each file as it is.
cp "$src"/translations/*.ts "$E2E_TMP/ts/"
(cd "$src" && "$lupdate" -silent -locations none -no-obsolete ui app engine platform desktop \
  -ts "$E2E_TMP"/ts/*.ts) || fail "lupdate failed"
for ts in "$E2E_TMP"/ts/*.ts; do
  /usr/bin/python3 "$(dirname "$0")/translations_check.py" "$ts" >/dev/null ||
    fail "$(basename "$ts") lacks texts of the sources: run the update_translations target"
done
[ -f "$E2E_OUT/translations/dawnrook_de.qm" ] || fail "the build made no dawnrook_de.qm"

e2e_start_x
e2e_install $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
for case in "de_DE|Dawnrook-Einstellungen" "ar_EG|إعدادات Dawnrook" "fr_FR|Configuration de Dawnrook"; do
  language=${case%%|*}
  title=${case#*|}
  LANGUAGE=$language LANG=$language.UTF-8 e2e_start_app "2026-12-14 10:08:30"
  e2e_wait_window
  LANGUAGE=$language LANG=$language.UTF-8 "$E2E_APP/dawnrook" --configure
  dialog=$(e2e_wait_for_window "$title") || fail "($language) no dialog titled $title"
  sleep 0.5
  import -window "$dialog" "$shots/dialog-$language.png"
  e2e_stop_app
done
echo "PASS"
