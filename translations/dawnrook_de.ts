<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlarmList</name>
    <message>
        <source>no day</source>
        <translation>kein Tag</translation>
    </message>
    <message>
        <source>Unnamed alarm</source>
        <translation>Wecker ohne Namen</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>Alarm: %1</source>
        <translation>Wecker: %1</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Snoozed until %1</source>
        <translation>Schlummert bis %1</translation>
    </message>
    <message>
        <source>An alarm is ringing</source>
        <translation>Ein Wecker klingelt</translation>
    </message>
    <message>
        <source>Sound is muted: %1 rings silently</source>
        <translation>Ton ist stummgeschaltet: %1 klingelt lautlos</translation>
    </message>
    <message>
        <source>Sound volume is at 0%: %1 rings silently</source>
        <translation>Lautstärke steht auf 0 %: %1 klingelt lautlos</translation>
    </message>
    <message>
        <source>No sound output: %1 rings silently</source>
        <translation>Keine Tonausgabe: %1 klingelt lautlos</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>%n minute late</source>
        <translation>
            <numerusform>%n Minute zu spät</numerusform>
            <numerusform>%n Minuten zu spät</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes late</source>
        <translation>
            <numerusform>%n Minute zu spät</numerusform>
            <numerusform>%n Minuten zu spät</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <comment>after a list cut short</comment>
        <translation>
            <numerusform> und %n weiterer</numerusform>
            <numerusform> und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>Option „%1“ braucht einen Wert</translation>
    </message>
    <message>
        <source>a name and a time, HH:MM</source>
        <translation>einen Namen und eine Uhrzeit, HH:MM</translation>
    </message>
    <message>
        <source>a countdown, 1 or 2, and a length such as 10m</source>
        <translation>einen Timer, 1 oder 2, und eine Dauer wie 10m</translation>
    </message>
    <message>
        <source>a countdown, 1 or 2</source>
        <translation>einen Timer, 1 oder 2</translation>
    </message>
    <message>
        <source>an alarm name</source>
        <translation>den Namen eines Weckers</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no time of day: give HH:MM, 00:00 to 23:59</source>
        <translation>„%1“ ist keine Uhrzeit: HH:MM angeben, 00:00 bis 23:59</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no countdown: there are countdowns 1 and 2</source>
        <translation>„%1“ ist kein Timer: es gibt die Timer 1 und 2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; %2</source>
        <translation>„%1“ %2</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a file name</source>
        <translation>Option „%1“ braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; given twice</source>
        <translation>Option „%1“ zweimal angegeben</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; are given once, one of them</source>
        <translation>von den Optionen „%1“ und „%2“ wird eine einmal angegeben</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs days</source>
        <translation>Option „%1“ braucht Tage</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; exclude each other</source>
        <translation>die Optionen „%1“ und „%2“ schließen einander aus</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs %2</source>
        <translation>Option „%1“ braucht %2</translation>
    </message>
    <message>
        <source>option &apos;%1&apos;: %2</source>
        <translation>Option „%1“: %2</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; goes with &apos;%2&apos; only</source>
        <translation>Option „%1“ gibt es nur zusammen mit „%2“</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; go with &apos;%3&apos; only</source>
        <translation>die Optionen „%1“ und „%2“ gibt es nur zusammen mit „%3“</translation>
    </message>
    <message>
        <source>option &apos;%1&apos;: &apos;%2&apos; is no list of days such as mo,tu,fr or mo-fr</source>
        <translation>Option „%1“: „%2“ ist keine Liste von Tagen wie mo,tu,fr oder mo-fr</translation>
    </message>
    <message>
        <source>Usage: dawnrook [OPTION]
A desktop alarm clock. One instance runs per user session: a later start passes
its command to the running one and exits.

  --config FILE  use FILE as the settings file
  --show         show the clock and bring it to the front (the default)
  --configure    open the configuration dialog
  --silence      stop a ringing alarm
  --snooze       silence a ringing alarm and ring it again after the snooze time
  --quit         end the running instance
  --help         print this help and exit
  --version      print the version and exit

Alarms and countdowns of the running instance:
  --list [--json]             the alarms with their next time, snoozes, countdowns
  --add NAME HH:MM [--days mo,tu,...|--once]
                              a new alarm, every day unless the days are given
  --enable NAME               switch the alarm NAME on
  --disable NAME              switch the alarm NAME off
  --skip NAME                 skip the next time the alarm NAME rings
  --dismiss NAME              drop the pending snooze of NAME
  --timer 1|2 DURATION        start a countdown: 10m, 1h30m, 90s or H:MM:SS
  --timer-stop 1|2            stop a countdown

Qt&apos;s own options (-style, -platform, -display, -reverse, ...) are taken as well.
</source>
        <translation>Aufruf: dawnrook [OPTION]
Ein Wecker für den Desktop. Je Sitzung läuft eine Instanz: ein späterer Start gibt
seinen Befehl an die laufende weiter und endet.

  --config DATEI  DATEI als Einstellungsdatei verwenden
  --show          die Uhr zeigen und nach vorn holen (die Vorgabe)
  --configure     den Einstellungsdialog öffnen
  --silence       einen klingelnden Wecker abstellen
  --snooze        einen klingelnden Wecker abstellen und nach der Schlummerzeit wieder klingeln
  --quit          die laufende Instanz beenden
  --help          diese Hilfe ausgeben und beenden
  --version       die Version ausgeben und beenden

Wecker und Timer der laufenden Instanz:
  --list [--json]             die Wecker mit ihrer nächsten Zeit, Schlummern, Timer
  --add NAME HH:MM [--days mo,tu,...|--once]
                              ein neuer Wecker, jeden Tag, wenn keine Tage angegeben sind
  --enable NAME               den Wecker NAME einschalten
  --disable NAME              den Wecker NAME ausschalten
  --skip NAME                 das nächste Klingeln des Weckers NAME auslassen
  --dismiss NAME              das anstehende Schlummern von NAME verwerfen
  --timer 1|2 DAUER           einen Timer starten: 10m, 1h30m, 90s oder H:MM:SS
  --timer-stop 1|2            einen Timer anhalten

Auch Qts eigene Optionen (-style, -platform, -display, -reverse, ...) werden angenommen.
</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>is no time: a countdown needs at least a second</source>
        <translation>ist keine Zeit: ein Timer braucht mindestens eine Sekunde</translation>
    </message>
    <message>
        <source>is longer than a countdown holds (999:59:59)</source>
        <translation>ist länger, als ein Timer fasst (999:59:59)</translation>
    </message>
    <message>
        <source>is not of the form H:MM:SS</source>
        <translation>hat nicht die Form H:MM:SS</translation>
    </message>
    <message>
        <source>has minutes or seconds above 59</source>
        <translation>hat Minuten oder Sekunden über 59</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>needs a number before each unit: 10m, 90s, 1h30m</source>
        <translation>braucht vor jeder Einheit eine Zahl: 10m, 90s, 1h30m</translation>
    </message>
    <message>
        <source>needs a unit: 10m, 90s, 1h30m</source>
        <translation>braucht eine Einheit: 10m, 90s, 1h30m</translation>
    </message>
    <message>
        <source>gives hours, minutes and seconds once each, in that order</source>
        <translation>nennt Stunden, Minuten und Sekunden je einmal, in dieser Reihenfolge</translation>
    </message>
    <message>
        <source>has a unit other than h, m and s</source>
        <translation>hat eine andere Einheit als h, m und s</translation>
    </message>
</context>
<context>
    <name>Countdowns</name>
    <message>
        <source>Timer 2</source>
        <translation>Timer 2</translation>
    </message>
    <message>
        <source>Timer 1</source>
        <translation>Timer 1</translation>
    </message>
</context>
<context>
    <name>Dawnrook</name>
    <message>
        <source>Unable to read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>Days</name>
    <message>
        <source>once</source>
        <translation>einmal</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>März</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug.</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Okt.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a weekday and a time of day</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>weekday, day of the month, month</comment>
        <translation>%1, %2. %3</translation>
    </message>
</context>
<context>
    <name>HotKey</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>Win</translation>
    </message>
    <message>
        <source>Silence the alarm</source>
        <translation>Wecker abschalten</translation>
    </message>
    <message>
        <source>Alarm-off hot key: asking the desktop for a global shortcut…</source>
        <translation>Tastenkürzel zum Abschalten: die Arbeitsumgebung wird um ein globales Tastenkürzel gebeten…</translation>
    </message>
    <message>
        <source>Alarm-off hot key: the desktop has assigned no key to it yet</source>
        <translation>Tastenkürzel zum Abschalten: die Arbeitsumgebung hat noch keine Taste dafür vergeben</translation>
    </message>
    <message>
        <source>Alarm-off hot key on this desktop: %1</source>
        <translation>Tastenkürzel zum Abschalten in dieser Arbeitsumgebung: %1</translation>
    </message>
    <message>
        <source>Alarm-off hot key in X11 windows only: the desktop&apos;s shortcut dialog was cancelled</source>
        <translation>Tastenkürzel zum Abschalten nur in X11-Fenstern: der Tastenkürzel-Dialog der Arbeitsumgebung wurde abgebrochen</translation>
    </message>
    <message>
        <source>Alarm-off hot key in X11 windows only: this desktop offers no global shortcuts</source>
        <translation>Tastenkürzel zum Abschalten nur in X11-Fenstern: diese Arbeitsumgebung bietet keine globalen Tastenkürzel</translation>
    </message>
</context>
<context>
    <name>Listing</name>
    <message>
        <source>Alarms: none</source>
        <translation>Wecker: keine</translation>
    </message>
    <message>
        <source>Alarms:</source>
        <translation>Wecker:</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>next %1, %2</source>
        <translation>als Nächstes %1, %2</translation>
    </message>
    <message>
        <source>never rings</source>
        <translation>klingelt nie</translation>
    </message>
    <message>
        <source>Snoozes: none</source>
        <translation>Schlummern: keine</translation>
    </message>
    <message>
        <source>Snoozes:</source>
        <translation>Schlummern:</translation>
    </message>
    <message>
        <source>%1 snoozed until %2, %3</source>
        <translation>%1 schlummert bis %2, %3</translation>
    </message>
    <message>
        <source>Countdowns:</source>
        <translation>Timer:</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>running, runs out %1</source>
        <translation>läuft, endet %1</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Missed</name>
    <message>
        <source>Missed: %1</source>
        <translation>Verpasst: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a missed alarm and when it was due</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, snoozed</source>
        <translation>%1, geschlummert</translation>
    </message>
    <message numerus="yes">
        <source>, and %n more before %1</source>
        <translation>
            <numerusform>, und %n weiterer vor %1</numerusform>
            <numerusform>, und %n weitere vor %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n before %1</source>
        <translation>
            <numerusform>%n vor %1</numerusform>
            <numerusform>%n vor %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Schlummern</translation>
    </message>
</context>
<context>
    <name>Plan</name>
    <message>
        <source>now</source>
        <comment>no time left before it rings</comment>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>%1 d</source>
        <comment>days left</comment>
        <translation>%1 T</translation>
    </message>
    <message>
        <source>%1 h</source>
        <comment>hours left</comment>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <comment>minutes left</comment>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>the time left: in 9 h 12 min</comment>
        <translation>in %1</translation>
    </message>
    <message>
        <source>Next: %1, %2, %3</source>
        <comment>what rings next, when, in</comment>
        <translation>Als Nächstes: %1, %2, %3</translation>
    </message>
    <message>
        <source>Skips %1</source>
        <translation>Überspringt %1</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Requests</name>
    <message>
        <source>an alarm name cannot be empty</source>
        <translation>der Name eines Weckers darf nicht leer sein</translation>
    </message>
    <message>
        <source>an alarm name must be UTF-8 text</source>
        <translation>der Name eines Weckers muss UTF-8-Text sein</translation>
    </message>
    <message>
        <source>an alarm name has at most %1 characters</source>
        <translation>der Name eines Weckers hat höchstens %1 Zeichen</translation>
    </message>
    <message>
        <source>an alarm name cannot hold control characters</source>
        <translation>der Name eines Weckers darf keine Steuerzeichen enthalten</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>nothing was ringing</source>
        <translation>es klingelte nichts</translation>
    </message>
    <message>
        <source>%1; not using it</source>
        <translation>%1; wird nicht verwendet</translation>
    </message>
    <message>
        <source>Dawnrook is not running</source>
        <translation>Dawnrook läuft nicht</translation>
    </message>
    <message>
        <source>the running instance did not take the request: %1</source>
        <translation>die laufende Instanz hat die Anfrage nicht angenommen: %1</translation>
    </message>
    <message>
        <source>the running instance did not take the command: %1</source>
        <translation>die laufende Instanz hat den Befehl nicht angenommen: %1</translation>
    </message>
    <message>
        <source>Try &apos;dawnrook --help&apos; for more information.</source>
        <translation>Mehr dazu mit „dawnrook --help“.</translation>
    </message>
    <message>
        <source>--config applies to a new start only</source>
        <translation>--config gilt nur für einen neuen Start</translation>
    </message>
    <message>
        <source>already running; --config applies to a new start only</source>
        <translation>läuft bereits; --config gilt nur für einen neuen Start</translation>
    </message>
    <message>
        <source>cannot make sure only one instance runs: %1</source>
        <translation>kann nicht sicherstellen, dass nur eine Instanz läuft: %1</translation>
    </message>
    <message>
        <source>%1; running without it</source>
        <translation>%1; läuft ohne ihn</translation>
    </message>
    <message>
        <source>the D-Bus name went away</source>
        <translation>der D-Bus-Name ist verschwunden</translation>
    </message>
    <message>
        <source>no display to connect to (DISPLAY is not set)</source>
        <translation>keine Anzeige zum Verbinden (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>cannot connect to display %1</source>
        <translation>kann keine Verbindung zur Anzeige %1 herstellen</translation>
    </message>
</context>
<context>
    <name>TAlarmEngine</name>
    <message>
        <source>%1 ran out at %2</source>
        <translation>%1 ist um %2 abgelaufen</translation>
    </message>
    <message>
        <source>%1 was stopped when Dawnrook ended</source>
        <translation>%1 wurde beim Beenden von Dawnrook angehalten</translation>
    </message>
    <message>
        <source>Not answered: %1, snoozed until %2</source>
        <translation>Nicht beantwortet: %1, Schlummern bis %2</translation>
    </message>
    <message>
        <source>Not answered: %1</source>
        <translation>Nicht beantwortet: %1</translation>
    </message>
    <message>
        <source>%1 snoozed until %2</source>
        <translation>%1 schlummert bis %2</translation>
    </message>
    <message>
        <source>%1 (snoozed)</source>
        <translation>%1 (schlummert)</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <comment>a notice before an alarm: Wake at 07:30</comment>
        <translation>%1 um %2</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>TAlarmOptions</name>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>0: an alarm whose minute was missed does not ring</source>
        <translation>0: ein Wecker, dessen Minute verpasst wurde, klingelt nicht</translation>
    </message>
    <message>
        <source>Late &amp;alarms ring up to</source>
        <translation>Verspätete &amp;Wecker klingeln bis</translation>
    </message>
    <message>
        <source>&amp;Snooze for</source>
        <translation>&amp;Schlummern für</translation>
    </message>
    <message>
        <source>Show a desktop &amp;notification</source>
        <translation>Desktop-&amp;Benachrichtigung zeigen</translation>
    </message>
    <message>
        <source>&amp;Wake the computer from sleep for alarms</source>
        <translation>Computer für Wecker aus dem Ruhezustand &amp;wecken</translation>
    </message>
    <message>
        <source>by the system&apos;s alarm timer</source>
        <translation>durch den Wecktimer des Systems</translation>
    </message>
    <message>
        <source>by the desktop&apos;s power manager</source>
        <translation>durch die Energieverwaltung des Desktops</translation>
    </message>
    <message>
        <source>by the user&apos;s systemd timers</source>
        <translation>durch die systemd-Timer des Benutzers</translation>
    </message>
    <message>
        <source>the session may not wake the computer</source>
        <translation>die Sitzung darf den Computer nicht wecken</translation>
    </message>
    <message>
        <source>no answer from the session bus yet</source>
        <translation>noch keine Antwort vom Sitzungsbus</translation>
    </message>
    <message>
        <source>the user&apos;s systemd manager may not wake the computer</source>
        <translation>der systemd-Dienst des Benutzers darf den Computer nicht wecken</translation>
    </message>
    <message>
        <source>the desktop&apos;s power manager cannot wake this computer</source>
        <translation>die Energieverwaltung des Desktops kann diesen Computer nicht wecken</translation>
    </message>
    <message>
        <source>not available here: %1</source>
        <translation>hier nicht verfügbar: %1</translation>
    </message>
</context>
<context>
    <name>TAppRequests</name>
    <message>
        <source>&apos;%1&apos;</source>
        <comment>a name in an answer</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>what changed, then what rings next</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>no alarm named %1: there are no alarms</source>
        <translation>kein Wecker namens %1: es gibt keine Wecker</translation>
    </message>
    <message>
        <source>no alarm named %1 (alarms: %2)</source>
        <translation>kein Wecker namens %1 (Wecker: %2)</translation>
    </message>
    <message>
        <source>%1 is not available in this version of the running instance</source>
        <translation>%1 gibt es in dieser Version der laufenden Instanz nicht</translation>
    </message>
    <message>
        <source>Unable to write to %1; nothing changed</source>
        <translation>In %1 kann nicht geschrieben werden; nichts geändert</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2; nothing changed</source>
        <translation>In %1 kann nicht geschrieben werden: %2; nichts geändert</translation>
    </message>
    <message>
        <source>an alarm named %1 is there already</source>
        <translation>ein Wecker namens %1 ist schon da</translation>
    </message>
    <message>
        <source>Added %1 at %2</source>
        <translation>%1 um %2 hinzugefügt</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n alarms)</source>
        <comment>one name, more alarms</comment>
        <translation>
            <numerusform>%1 (%n Wecker)</numerusform>
            <numerusform>%1 (%n Wecker)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is on</source>
        <translation>%1 ist ein</translation>
    </message>
    <message>
        <source>%1 is off</source>
        <translation>%1 ist aus</translation>
    </message>
    <message>
        <source>skips %1</source>
        <translation>überspringt %1</translation>
    </message>
    <message>
        <source>skips %1 already</source>
        <translation>überspringt %1 bereits</translation>
    </message>
    <message>
        <source>%1 is off; nothing to skip</source>
        <translation>%1 ist aus; nichts zu überspringen</translation>
    </message>
    <message>
        <source>%1 rings once: switch it off with --disable instead; nothing to skip</source>
        <translation>%1 klingelt einmal: stattdessen mit --disable ausschalten; nichts zu überspringen</translation>
    </message>
    <message>
        <source>%1 never rings; nothing to skip</source>
        <translation>%1 klingelt nie; nichts zu überspringen</translation>
    </message>
    <message>
        <source>no snooze of %1 is pending</source>
        <translation>kein Schlummern von %1 steht an</translation>
    </message>
    <message>
        <source>The snooze of %1 is dismissed</source>
        <translation>Das Schlummern von %1 ist verworfen</translation>
    </message>
    <message>
        <source>%1 is no length of time</source>
        <translation>%1 ist keine Zeitspanne</translation>
    </message>
    <message>
        <source>%1 runs already (%2 left): stop it first with --timer-stop %3</source>
        <translation>%1 läuft bereits (noch %2): zuerst mit --timer-stop %3 anhalten</translation>
    </message>
    <message>
        <source>%1 runs: %2, rings at %3</source>
        <translation>%1 läuft: %2, klingelt um %3</translation>
    </message>
    <message>
        <source>%1 runs: %2</source>
        <translation>%1 läuft: %2</translation>
    </message>
    <message>
        <source>%1 is not running</source>
        <translation>%1 läuft nicht</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 bei %2 angehalten</translation>
    </message>
</context>
<context>
    <name>TF_AClock</name>
    <message>
        <source>Clock menu</source>
        <translation>Uhrmenü</translation>
    </message>
    <message>
        <source>Enter opens the clock&apos;s menu</source>
        <translation>Eingabe öffnet das Menü der Uhr</translation>
    </message>
    <message>
        <source>Dawnrook clock, %1, alarm ringing</source>
        <translation>Dawnrook-Uhr, %1, Wecker klingelt</translation>
    </message>
    <message>
        <source>Dawnrook clock, %1</source>
        <translation>Dawnrook-Uhr, %1</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>ALARM</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Enable OSD</source>
        <translation>Bildschirmanzeige</translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation>Uhr ausblenden</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Restore clock</source>
        <translation>Uhr einblenden</translation>
    </message>
    <message>
        <source>Do you really want to close Dawnrook?</source>
        <translation>Dawnrook wirklich beenden?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Still running: %1. It goes on at the next start.</source>
        <translation>Läuft noch: %1. Läuft beim nächsten Start weiter.</translation>
    </message>
    <message>
        <source>Still running: %1. It stops when Dawnrook closes.</source>
        <translation>Läuft noch: %1. Hält an, wenn Dawnrook beendet wird.</translation>
    </message>
</context>
<context>
    <name>TF_Config</name>
    <message>
        <source>Alarms: use sound card</source>
        <translation>Wecker: Soundkarte verwenden</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>Weckton</translation>
    </message>
    <message>
        <source>Play the alarm sound</source>
        <translation>Weckton abspielen</translation>
    </message>
    <message>
        <source>Stop the alarm sound</source>
        <translation>Weckton anhalten</translation>
    </message>
    <message>
        <source>Alarm sound file</source>
        <translation>Datei des Wecktons</translation>
    </message>
    <message>
        <source>Choose the alarm&apos;s sound file</source>
        <translation>Datei des Wecktons wählen</translation>
    </message>
    <message>
        <source>Alarms: use PC speaker</source>
        <translation>Wecker: PC-Lautsprecher verwenden</translation>
    </message>
    <message>
        <source>Alarm melody</source>
        <translation>Weckmelodie</translation>
    </message>
    <message>
        <source>Timed signal, every</source>
        <translation>Zeitsignal, alle</translation>
    </message>
    <message>
        <source>Timed signal: use sound card</source>
        <translation>Zeitsignal: Soundkarte verwenden</translation>
    </message>
    <message>
        <source>Signal sound</source>
        <translation>Signalton</translation>
    </message>
    <message>
        <source>Play the signal sound</source>
        <translation>Signalton abspielen</translation>
    </message>
    <message>
        <source>Stop the signal sound</source>
        <translation>Signalton anhalten</translation>
    </message>
    <message>
        <source>Signal sound file</source>
        <translation>Datei des Signaltons</translation>
    </message>
    <message>
        <source>Choose the signal&apos;s sound file</source>
        <translation>Datei des Signaltons wählen</translation>
    </message>
    <message>
        <source>Timed signal: use PC speaker</source>
        <translation>Zeitsignal: PC-Lautsprecher verwenden</translation>
    </message>
    <message>
        <source>Signal tone</source>
        <translation>Signalton des Lautsprechers</translation>
    </message>
    <message>
        <source>Alarm-off hot key</source>
        <translation>Tastenkürzel zum Abschalten</translation>
    </message>
    <message>
        <source>Translucency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Alarm name</source>
        <translation>Name des Weckers</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Start the stopwatch</source>
        <translation>Stoppuhr starten</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Zwischenzeit</translation>
    </message>
    <message>
        <source>Stop or reset the stopwatch</source>
        <translation>Stoppuhr anhalten oder zurücksetzen</translation>
    </message>
    <message>
        <source>Press the key combination that silences a ringing alarm; Backspace clears it</source>
        <translation>Tastenkombination drücken, die einen klingelnden Wecker abschaltet; Rücktaste löscht sie</translation>
    </message>
    <message>
        <source>0 leaves the clock opaque, 255 makes it invisible</source>
        <translation>0 lässt die Uhr deckend, 255 macht sie unsichtbar</translation>
    </message>
    <message>
        <source>Timer %1: hours up</source>
        <translation>Timer %1: Stunden hoch</translation>
    </message>
    <message>
        <source>Timer %1: hours down</source>
        <translation>Timer %1: Stunden runter</translation>
    </message>
    <message>
        <source>Timer %1: minutes up</source>
        <translation>Timer %1: Minuten hoch</translation>
    </message>
    <message>
        <source>Timer %1: minutes down</source>
        <translation>Timer %1: Minuten runter</translation>
    </message>
    <message>
        <source>Timer %1: seconds up</source>
        <translation>Timer %1: Sekunden hoch</translation>
    </message>
    <message>
        <source>Timer %1: seconds down</source>
        <translation>Timer %1: Sekunden runter</translation>
    </message>
    <message>
        <source>Start Timer %1</source>
        <translation>Timer %1 starten</translation>
    </message>
    <message>
        <source>Stop or reset Timer %1</source>
        <translation>Timer %1 anhalten oder zurücksetzen</translation>
    </message>
    <message>
        <source>Up and Down change the hours, minutes or seconds; Left and Right choose which</source>
        <translation>Auf und Ab ändern Stunden, Minuten oder Sekunden; Links und Rechts wählen, welche</translation>
    </message>
    <message>
        <source>Timer 1: %1</source>
        <translation>Timer 1: %1</translation>
    </message>
    <message>
        <source>Timer 2: %1</source>
        <translation>Timer 2: %1</translation>
    </message>
    <message>
        <source>Stopwatch: %1</source>
        <translation>Stoppuhr: %1</translation>
    </message>
    <message>
        <source>Lap time: %1</source>
        <translation>Zwischenzeit: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Do you really want to delete this alarm?</source>
        <translation>Diesen Wecker wirklich löschen?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you really want to delete all alarms?</source>
        <translation>Wirklich alle Wecker löschen?</translation>
    </message>
    <message>
        <source>Open WAV file</source>
        <translation>WAV-Datei öffnen</translation>
    </message>
    <message>
        <source>WAV files (*.wav)</source>
        <translation>WAV-Dateien (*.wav)</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>(skips %1)</source>
        <translation>(überspringt %1)</translation>
    </message>
    <message>
        <source>Rings next %1, %2</source>
        <translation>Klingelt als Nächstes %1, %2</translation>
    </message>
    <message>
        <source>Does not ring</source>
        <translation>Klingelt nicht</translation>
    </message>
    <message>
        <source>Skips %1</source>
        <translation>Überspringt %1</translation>
    </message>
    <message>
        <source>&amp;Undo the skip of %1</source>
        <translation>Überspringen von %1 &amp;zurücknehmen</translation>
    </message>
    <message>
        <source>&amp;Skip %1</source>
        <translation>%1 ü&amp;berspringen</translation>
    </message>
    <message>
        <source>&amp;Skip the next time</source>
        <translation>Das nächste Mal ü&amp;berspringen</translation>
    </message>
</context>
<context>
    <name>TF_ConfigLayout</name>
    <message>
        <source>Dawnrook configuration</source>
        <translation>Dawnrook-Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source> OSD </source>
        <translation> Anzeige </translation>
    </message>
    <message>
        <source>Enable OSD</source>
        <translation>Anzeige an</translation>
    </message>
    <message>
        <source>Digital time</source>
        <translation>Digitalzeit</translation>
    </message>
    <message>
        <source>Second indicator</source>
        <translation>Sekundenanzeige</translation>
    </message>
    <message>
        <source>Day of date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>Flashing SI</source>
        <translation>SA blinkt</translation>
    </message>
    <message>
        <source> Alarms and Signals </source>
        <translation> Wecker und Signale </translation>
    </message>
    <message>
        <source>A&amp;larms:</source>
        <translation>&amp;Wecker:</translation>
    </message>
    <message>
        <source>Use sound card :</source>
        <translation>Soundkarte :</translation>
    </message>
    <message>
        <source>Very softly</source>
        <translation>Sehr leise</translation>
    </message>
    <message>
        <source>Softly</source>
        <translation>Leise</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Loudly</source>
        <translation>Laut</translation>
    </message>
    <message>
        <source>External file</source>
        <translation>Eigene Datei</translation>
    </message>
    <message>
        <source>Use PC-Speaker :</source>
        <translation>PC-Lautspr. :</translation>
    </message>
    <message>
        <source>Tone 1</source>
        <translation>Ton 1</translation>
    </message>
    <message>
        <source>Tone 2</source>
        <translation>Ton 2</translation>
    </message>
    <message>
        <source>Tone 3</source>
        <translation>Ton 3</translation>
    </message>
    <message>
        <source>Tone 4</source>
        <translation>Ton 4</translation>
    </message>
    <message>
        <source>Tones 1</source>
        <translation>Töne 1</translation>
    </message>
    <message>
        <source>Tones 2</source>
        <translation>Töne 2</translation>
    </message>
    <message>
        <source>Tones 3</source>
        <translation>Töne 3</translation>
    </message>
    <message>
        <source>Tones 4</source>
        <translation>Töne 4</translation>
    </message>
    <message>
        <source>Tones 5</source>
        <translation>Töne 5</translation>
    </message>
    <message>
        <source>Tones 6</source>
        <translation>Töne 6</translation>
    </message>
    <message>
        <source>Tones 7</source>
        <translation>Töne 7</translation>
    </message>
    <message>
        <source>Tones 8</source>
        <translation>Töne 8</translation>
    </message>
    <message>
        <source>&amp;Timed signal, every:</source>
        <translation>&amp;Zeitsignal, alle:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keins</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 Minuten</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 Minuten</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 Minuten</translation>
    </message>
    <message>
        <source>20 minutes</source>
        <translation>20 Minuten</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Tone 5</source>
        <translation>Ton 5</translation>
    </message>
    <message>
        <source>Tone 6</source>
        <translation>Ton 6</translation>
    </message>
    <message>
        <source> Additional </source>
        <translation> Weiteres </translation>
    </message>
    <message>
        <source>Alarm-off &amp;hot key:</source>
        <translation>&amp;Abschalttaste:</translation>
    </message>
    <message>
        <source>T&amp;ranslucency:</source>
        <translation>T&amp;ransparenz:</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Days of week</source>
        <translation>Wochentage</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>MO</source>
        <translation>MO</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>DI</translation>
    </message>
    <message>
        <source>WE</source>
        <translation>MI</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>DO</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>NEU</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source> Timer 1 </source>
        <translation> Timer 1 </translation>
    </message>
    <message>
        <source>Available &amp;time:</source>
        <translation>Verbleibende &amp;Zeit:</translation>
    </message>
    <message>
        <source>Timer 2 </source>
        <translation>Timer 2 </translation>
    </message>
    <message>
        <source> Stopwatch </source>
        <translation> Stoppuhr </translation>
    </message>
    <message>
        <source>Version 1 Release 1E</source>
        <translation>Version 1 Ausgabe 1E</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TOptionsPage</name>
    <message>
        <source>Start at &amp;login</source>
        <translation>Beim &amp;Anmelden starten</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unable to remove %1</source>
        <translation>%1 kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
</context>
<context>
    <name>TRingOptions</name>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>off: the alarm rings at full volume at once</source>
        <translation>aus: der Wecker klingelt sofort mit voller Lautstärke</translation>
    </message>
    <message>
        <source>Start quietly and rise to full volume over</source>
        <translation>Leise beginnen und lauter werden über</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Start level</source>
        <translation>Anfangslautstärke</translation>
    </message>
    <message>
        <source>Notify ahead of each alarm, to skip it</source>
        <translation>Vor jedem Wecker benachrichtigen, um ihn auszulassen</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>How long before the alarm the notification comes</source>
        <translation>Wie lange vor dem Wecker die Benachrichtigung kommt</translation>
    </message>
    <message>
        <source>Show pending snoozes</source>
        <translation>Ausstehendes Schlummern zeigen</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>then stop</source>
        <translation>dann aufhören</translation>
    </message>
    <message>
        <source>then snooze</source>
        <translation>dann schlummern</translation>
    </message>
    <message>
        <source>Stop ringing after</source>
        <translation>Klingeln beenden nach</translation>
    </message>
    <message>
        <source>Keep countdowns running across restarts</source>
        <translation>Timer laufen über Neustarts weiter</translation>
    </message>
    <message>
        <source>When the ringing stops</source>
        <translation>Wenn das Klingeln endet</translation>
    </message>
</context>
</TS>
