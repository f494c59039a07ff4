#!/usr/bin/env bash
# The translations: every .ts complete and current with the sources (lupdate adds nothing to
# translate), the command line speaks the user's language, and the program started in German,
# Arabic and French shows its dialog and answers the command line in that language. The
# screenshots are kept in E2E_SHOTS when it is set, to be looked at.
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
(cd "$src" && "$lupdate" -silent -locations none -no-obsolete -tr-function-alias translate+=ShownText \
  ui app engine platform desktop sound core \
  -ts "$E2E_TMP"/ts/*.ts) || fail "lupdate failed"
for ts in "$E2E_TMP"/ts/*.ts; do
  /usr/bin/python3 "$(dirname "$0")/translations_check.py" "$ts" >/dev/null ||
    fail "$(basename "$ts") lacks texts of the sources: run the update_translations target"
done
[ -f "$E2E_OUT/translations/dawnrook_de.qm" ] || fail "the build made no dawnrook_de.qm"

# The command line in German and French, before any display: the help, a refused option with
# the words of the rules inside it, and the exit codes of before.
speak() { LANGUAGE=$1 LANG=$1.UTF-8 "$E2E_OUT/dawnrook" "${@:2}"; }
help=$(speak de_DE --help) || fail "--help failed in German"
[ "$(head -1 <<<"$help")" = "Aufruf: dawnrook [OPTION]" ] || fail "German help: $(head -2 <<<"$help")"
grep -qF -- "--timer 1|2 DAUER" <<<"$help" || fail "the German help lacks its options"
rc=0
said=$(speak de_DE --timer 1 0s 2>&1) || rc=$?
[ "$rc" = 2 ] || fail "a countdown of 0s: exit $rc"
[ "$said" = "dawnrook: Option „--timer“: „0s“ ist keine Zeit: ein Timer braucht mindestens eine Sekunde
Mehr dazu mit „dawnrook --help“." ] || fail "German refusal: $said"
said=$(speak fr_FR --bogus 2>&1) || true
[ "$(head -1 <<<"$said")" = "dawnrook: option inconnue « --bogus »" ] || fail "French refusal: $said"
said=$(LANG=C "$E2E_OUT/dawnrook" --bogus 2>&1) || true
[ "$said" = "dawnrook: unknown option '--bogus'
Try 'dawnrook --help' for more information." ] || fail "English refusal changed: $said"

e2e_start_x
e2e_install $'[Position]\r\nLeft=200\r\nTop=150\r\nVisible=1\r\n'
for case in "de_DE|Dawnrook-Einstellungen" "ar_EG|إعدادات Dawnrook" "fr_FR|Configuration de Dawnrook"; do
  language=${case%%|*}
  title=${case#*|}
  LANGUAGE=$language LANG=$language.UTF-8 e2e_start_app "2026-12-14 10:08:30"
  e2e_wait_window
  # The running instance answers in its language; --list --json stays data.
  case $language in
    de_DE)
      said=$(speak de_DE --add Tee 16:00 --days sa,su 2>&1) || fail "--add in German: $said"
      grep -Eq "^„Tee“ um 16:00 hinzugefügt: Als Nächstes: Tee, Sa 16:00, in 5 T 5 Std\. 5[12] Min\.$" \
        <<<"$said" || fail "German --add: $said"
      rc=0
      said=$(speak de_DE --enable Schlaf 2>&1) || rc=$?
      [ "$rc" = 2 ] && grep -qF "kein Wecker namens „Schlaf“ (Wecker: „Tee“)" <<<"$said" ||
        fail "German refusal of the instance: $rc $said"
      said=$(speak de_DE --list) || fail "--list in German"
      grep -Eq '^  Tee  16:00  SO SA  ein  als Nächstes Sa 16:00, in 5 T 5 Std\. 5[12] Min\.$' \
        <<<"$said" && grep -qx 'Schlummern: keine' <<<"$said" &&
        grep -qx '  Timer 2  000:00:00  angehalten' <<<"$said" || fail "German --list: $said"
      speak de_DE --list --json | /usr/bin/python3 -c '
import json, sys
data = json.load(sys.stdin)
assert data["alarms"][0]["days"] == ["su", "sa"] and data["alarms"][0]["skips"] is None, data
assert data["countdowns"][0]["running"] is False, data' || fail "German --list --json"
      ;;
    fr_FR)
      said=$(speak fr_FR --timer 1 10m 2>&1) || fail "--timer in French: $said"
      grep -Eq '^Minuteur 1 tourne : 000:10:00, sonne à 10:1[89]$' <<<"$said" ||
        fail "French --timer: $said"
      said=$(speak fr_FR --timer-stop 1 2>&1) || fail "--timer-stop in French: $said"
      grep -Eq '^Minuteur 1 arrêté à 000:(10:00|09:5[0-9])$' <<<"$said" ||
        fail "French --timer-stop: $said"
      ;;
  esac
  LANGUAGE=$language LANG=$language.UTF-8 "$E2E_APP/dawnrook" --configure
  dialog=$(e2e_wait_for_window "$title") || fail "($language) no dialog titled $title"
  sleep 0.5
  import -window "$dialog" "$shots/dialog-$language.png"
  e2e_stop_app
done
echo "PASS"
