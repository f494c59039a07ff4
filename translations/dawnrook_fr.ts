<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AlarmList</name>
    <message>
        <source>no day</source>
        <translation>aucun jour</translation>
    </message>
    <message>
        <source>Unnamed alarm</source>
        <translation>Alarme sans nom</translation>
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
        <translation>Alarme : %1</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>Snoozed until %1</source>
        <translation>Reportée à %1</translation>
    </message>
    <message>
        <source>An alarm is ringing</source>
        <translation>Une alarme sonne</translation>
    </message>
    <message>
        <source>Sound is muted: %1 rings silently</source>
        <translation>Le son est coupé : %1 sonne en silence</translation>
    </message>
    <message>
        <source>Sound volume is at 0%: %1 rings silently</source>
        <translation>Le volume est à 0 % : %1 sonne en silence</translation>
    </message>
    <message>
        <source>No sound output: %1 rings silently</source>
        <translation>Aucune sortie son : %1 sonne en silence</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>%n minute late</source>
        <translation>
            <numerusform>%n minute de retard</numerusform>
            <numerusform>%n minutes de retard</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes late</source>
        <translation>
            <numerusform>%n minute de retard</numerusform>
            <numerusform>%n minutes de retard</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <comment>after a list cut short</comment>
        <translation>
            <numerusform> et %n autre</numerusform>
            <numerusform> et %n autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>l’option « %1 » demande une valeur</translation>
    </message>
    <message>
        <source>a name and a time, HH:MM</source>
        <translation>un nom et une heure, HH:MM</translation>
    </message>
    <message>
        <source>a countdown, 1 or 2, and a length such as 10m</source>
        <translation>un minuteur, 1 ou 2, et une durée comme 10m</translation>
    </message>
    <message>
        <source>a countdown, 1 or 2</source>
        <translation>un minuteur, 1 ou 2</translation>
    </message>
    <message>
        <source>an alarm name</source>
        <translation>un nom d’alarme</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no time of day: give HH:MM, 00:00 to 23:59</source>
        <translation>« %1 » n’est pas une heure : indiquez HH:MM, de 00:00 à 23:59</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no countdown: there are countdowns 1 and 2</source>
        <translation>« %1 » n’est pas un minuteur : il y a les minuteurs 1 et 2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; %2</source>
        <translation>« %1 » %2</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a file name</source>
        <translation>l’option « %1 » demande un nom de fichier</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; given twice</source>
        <translation>l’option « %1 » est donnée deux fois</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; are given once, one of them</source>
        <translation>des options « %1 » et « %2 », une seule est donnée, une fois</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs days</source>
        <translation>l’option « %1 » demande des jours</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; exclude each other</source>
        <translation>les options « %1 » et « %2 » s’excluent</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs %2</source>
        <translation>l’option « %1 » demande %2</translation>
    </message>
    <message>
        <source>option &apos;%1&apos;: %2</source>
        <translation>option « %1 » : %2</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue « %1 »</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; goes with &apos;%2&apos; only</source>
        <translation>l’option « %1 » ne va qu’avec « %2 »</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; go with &apos;%3&apos; only</source>
        <translation>les options « %1 » et « %2 » ne vont qu’avec « %3 »</translation>
    </message>
    <message>
        <source>option &apos;%1&apos;: &apos;%2&apos; is no list of days such as mo,tu,fr or mo-fr</source>
        <translation>option « %1 » : « %2 » n’est pas une liste de jours comme mo,tu,fr ou mo-fr</translation>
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
        <translation>Usage : dawnrook [OPTION]
Un réveil pour le bureau. Une instance tourne par session : un lancement suivant
transmet sa commande à celle qui tourne et se termine.

  --config FICHIER  utiliser FICHIER comme fichier de réglages
  --show            afficher l’horloge et la mettre au premier plan (par défaut)
  --configure       ouvrir la fenêtre de configuration
  --silence         arrêter une alarme qui sonne
  --snooze          arrêter une alarme qui sonne et la refaire sonner après le délai de répétition
  --quit            terminer l’instance qui tourne
  --help            afficher cette aide et quitter
  --version         afficher la version et quitter

Alarmes et minuteurs de l’instance qui tourne :
  --list [--json]             les alarmes et leur prochaine heure, les répétitions, les minuteurs
  --add NOM HH:MM [--days mo,tu,...|--once]
                              une nouvelle alarme, chaque jour sauf si les jours sont donnés
  --enable NOM                activer l’alarme NOM
  --disable NOM               désactiver l’alarme NOM
  --skip NOM                  sauter la prochaine sonnerie de l’alarme NOM
  --dismiss NOM               abandonner la répétition en attente de NOM
  --timer 1|2 DURÉE           lancer un minuteur : 10m, 1h30m, 90s ou H:MM:SS
  --timer-stop 1|2            arrêter un minuteur

Les options propres à Qt (-style, -platform, -display, -reverse, ...) sont acceptées aussi.
</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>is no time: a countdown needs at least a second</source>
        <translation>n’est pas une durée : un minuteur demande au moins une seconde</translation>
    </message>
    <message>
        <source>is longer than a countdown holds (999:59:59)</source>
        <translation>dépasse ce que contient un minuteur (999:59:59)</translation>
    </message>
    <message>
        <source>is not of the form H:MM:SS</source>
        <translation>n’a pas la forme H:MM:SS</translation>
    </message>
    <message>
        <source>has minutes or seconds above 59</source>
        <translation>a des minutes ou des secondes au-delà de 59</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>needs a number before each unit: 10m, 90s, 1h30m</source>
        <translation>demande un nombre devant chaque unité : 10m, 90s, 1h30m</translation>
    </message>
    <message>
        <source>needs a unit: 10m, 90s, 1h30m</source>
        <translation>demande une unité : 10m, 90s, 1h30m</translation>
    </message>
    <message>
        <source>gives hours, minutes and seconds once each, in that order</source>
        <translation>donne heures, minutes et secondes une fois chacune, dans cet ordre</translation>
    </message>
    <message>
        <source>has a unit other than h, m and s</source>
        <translation>a une unité autre que h, m et s</translation>
    </message>
</context>
<context>
    <name>Countdowns</name>
    <message>
        <source>Timer 2</source>
        <translation>Minuteur 2</translation>
    </message>
    <message>
        <source>Timer 1</source>
        <translation>Minuteur 1</translation>
    </message>
</context>
<context>
    <name>Dawnrook</name>
    <message>
        <source>Unable to read %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
</context>
<context>
    <name>Days</name>
    <message>
        <source>once</source>
        <translation>une fois</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>dim.</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>lun.</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>mar.</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>mer.</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>jeu.</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>ven.</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>sam.</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>janv.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>févr.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>avr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>juil.</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>août</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>sept.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>oct.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>déc.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a weekday and a time of day</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>weekday, day of the month, month</comment>
        <translation>%1 %2 %3</translation>
    </message>
</context>
<context>
    <name>HotKey</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>Win</translation>
    </message>
    <message>
        <source>Silence the alarm</source>
        <translation>Arrêter l’alarme</translation>
    </message>
    <message>
        <source>Alarm-off hot key: asking the desktop for a global shortcut…</source>
        <translation>Raccourci d’arrêt d’alarme : demande d’un raccourci global au bureau…</translation>
    </message>
    <message>
        <source>Alarm-off hot key: the desktop has assigned no key to it yet</source>
        <translation>Raccourci d’arrêt d’alarme : le bureau ne lui a encore attribué aucune touche</translation>
    </message>
    <message>
        <source>Alarm-off hot key on this desktop: %1</source>
        <translation>Raccourci d’arrêt d’alarme sur ce bureau : %1</translation>
    </message>
    <message>
        <source>Alarm-off hot key in X11 windows only: the desktop&apos;s shortcut dialog was cancelled</source>
        <translation>Raccourci d’arrêt d’alarme dans les fenêtres X11 seulement : la boîte de dialogue des raccourcis du bureau a été annulée</translation>
    </message>
    <message>
        <source>Alarm-off hot key in X11 windows only: this desktop offers no global shortcuts</source>
        <translation>Raccourci d’arrêt d’alarme dans les fenêtres X11 seulement : ce bureau n’offre pas de raccourcis globaux</translation>
    </message>
</context>
<context>
    <name>Listing</name>
    <message>
        <source>Alarms: none</source>
        <translation>Alarmes : aucune</translation>
    </message>
    <message>
        <source>Alarms:</source>
        <translation>Alarmes :</translation>
    </message>
    <message>
        <source>on</source>
        <translation>active</translation>
    </message>
    <message>
        <source>off</source>
        <translation>inactive</translation>
    </message>
    <message>
        <source>next %1, %2</source>
        <translation>prochaine %1, %2</translation>
    </message>
    <message>
        <source>never rings</source>
        <translation>ne sonne jamais</translation>
    </message>
    <message>
        <source>Snoozes: none</source>
        <translation>Répétitions : aucune</translation>
    </message>
    <message>
        <source>Snoozes:</source>
        <translation>Répétitions :</translation>
    </message>
    <message>
        <source>%1 snoozed until %2, %3</source>
        <translation>%1 reportée à %2, %3</translation>
    </message>
    <message>
        <source>Countdowns:</source>
        <translation>Minuteurs :</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>running, runs out %1</source>
        <translation>en marche, se termine %1</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en marche</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
</context>
<context>
    <name>Missed</name>
    <message>
        <source>Missed: %1</source>
        <translation>Manquées : %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a missed alarm and when it was due</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, snoozed</source>
        <translation>%1, reportée</translation>
    </message>
    <message numerus="yes">
        <source>, and %n more before %1</source>
        <translation>
            <numerusform>, et %n autre avant le %1</numerusform>
            <numerusform>, et %n autres avant le %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n before %1</source>
        <translation>
            <numerusform>%n avant le %1</numerusform>
            <numerusform>%n avant le %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Répéter</translation>
    </message>
</context>
<context>
    <name>Plan</name>
    <message>
        <source>now</source>
        <comment>no time left before it rings</comment>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>%1 d</source>
        <comment>days left</comment>
        <translation>%1 j</translation>
    </message>
    <message>
        <source>%1 h</source>
        <comment>hours left</comment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <comment>minutes left</comment>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>the time left: in 9 h 12 min</comment>
        <translation>dans %1</translation>
    </message>
    <message>
        <source>Next: %1, %2, %3</source>
        <comment>what rings next, when, in</comment>
        <translation>Prochaine : %1, %2, %3</translation>
    </message>
    <message>
        <source>Skips %1</source>
        <translation>Saute %1</translation>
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
        <translation>un nom d’alarme ne peut pas être vide</translation>
    </message>
    <message>
        <source>an alarm name must be UTF-8 text</source>
        <translation>un nom d’alarme doit être du texte UTF-8</translation>
    </message>
    <message>
        <source>an alarm name has at most %1 characters</source>
        <translation>un nom d’alarme a au plus %1 caractères</translation>
    </message>
    <message>
        <source>an alarm name cannot hold control characters</source>
        <translation>un nom d’alarme ne peut pas contenir de caractères de contrôle</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>nothing was ringing</source>
        <translation>rien ne sonnait</translation>
    </message>
    <message>
        <source>%1; not using it</source>
        <translation>%1 ; non utilisé</translation>
    </message>
    <message>
        <source>Dawnrook is not running</source>
        <translation>Dawnrook ne tourne pas</translation>
    </message>
    <message>
        <source>the running instance did not take the request: %1</source>
        <translation>l’instance qui tourne n’a pas pris la demande : %1</translation>
    </message>
    <message>
        <source>the running instance did not take the command: %1</source>
        <translation>l’instance qui tourne n’a pas pris la commande : %1</translation>
    </message>
    <message>
        <source>Try &apos;dawnrook --help&apos; for more information.</source>
        <translation>Voir « dawnrook --help » pour en savoir plus.</translation>
    </message>
    <message>
        <source>--config applies to a new start only</source>
        <translation>--config ne vaut que pour un nouveau lancement</translation>
    </message>
    <message>
        <source>already running; --config applies to a new start only</source>
        <translation>tourne déjà ; --config ne vaut que pour un nouveau lancement</translation>
    </message>
    <message>
        <source>cannot make sure only one instance runs: %1</source>
        <translation>impossible de s’assurer qu’une seule instance tourne : %1</translation>
    </message>
    <message>
        <source>%1; running without it</source>
        <translation>%1 ; fonctionne sans lui</translation>
    </message>
    <message>
        <source>the D-Bus name went away</source>
        <translation>le nom D-Bus a disparu</translation>
    </message>
    <message>
        <source>no display to connect to (DISPLAY is not set)</source>
        <translation>aucun affichage auquel se connecter (DISPLAY n’est pas défini)</translation>
    </message>
    <message>
        <source>cannot connect to display %1</source>
        <translation>impossible de se connecter à l’affichage %1</translation>
    </message>
</context>
<context>
    <name>TAlarmEngine</name>
    <message>
        <source>%1 ran out at %2</source>
        <translation>%1 a expiré à %2</translation>
    </message>
    <message>
        <source>%1 was stopped when Dawnrook ended</source>
        <translation>%1 a été arrêté à la fermeture de Dawnrook</translation>
    </message>
    <message>
        <source>Not answered: %1, snoozed until %2</source>
        <translation>Sans réponse : %1, répétée jusqu’à %2</translation>
    </message>
    <message>
        <source>Not answered: %1</source>
        <translation>Sans réponse : %1</translation>
    </message>
    <message>
        <source>%1 snoozed until %2</source>
        <translation>%1 reportée à %2</translation>
    </message>
    <message>
        <source>%1 (snoozed)</source>
        <translation>%1 (reportée)</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <comment>a notice before an alarm: Wake at 07:30</comment>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Sauter</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Annuler</translation>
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
        <translation>0 : une alarme dont la minute a été manquée ne sonne pas</translation>
    </message>
    <message>
        <source>Late &amp;alarms ring up to</source>
        <translation>&amp;Alarmes en retard sonnent jusqu’à</translation>
    </message>
    <message>
        <source>&amp;Snooze for</source>
        <translation>&amp;Répéter après</translation>
    </message>
    <message>
        <source>Show a desktop &amp;notification</source>
        <translation>Afficher une &amp;notification</translation>
    </message>
    <message>
        <source>&amp;Wake the computer from sleep for alarms</source>
        <translation>&amp;Sortir l’ordinateur de veille pour les alarmes</translation>
    </message>
    <message>
        <source>by the system&apos;s alarm timer</source>
        <translation>par la minuterie de réveil du système</translation>
    </message>
    <message>
        <source>by the desktop&apos;s power manager</source>
        <translation>par le gestionnaire d’énergie du bureau</translation>
    </message>
    <message>
        <source>by the user&apos;s systemd timers</source>
        <translation>par les minuteries systemd de l’utilisateur</translation>
    </message>
    <message>
        <source>the session may not wake the computer</source>
        <translation>la session ne peut pas réveiller l’ordinateur</translation>
    </message>
    <message>
        <source>no answer from the session bus yet</source>
        <translation>pas encore de réponse du bus de session</translation>
    </message>
    <message>
        <source>the user&apos;s systemd manager may not wake the computer</source>
        <translation>le gestionnaire systemd de l’utilisateur ne peut pas réveiller l’ordinateur</translation>
    </message>
    <message>
        <source>the desktop&apos;s power manager cannot wake this computer</source>
        <translation>le gestionnaire d’énergie du bureau ne peut pas réveiller cet ordinateur</translation>
    </message>
    <message>
        <source>not available here: %1</source>
        <translation>non disponible ici : %1</translation>
    </message>
</context>
<context>
    <name>TAppRequests</name>
    <message>
        <source>&apos;%1&apos;</source>
        <comment>a name in an answer</comment>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>what changed, then what rings next</comment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>no alarm named %1: there are no alarms</source>
        <translation>aucune alarme nommée %1 : il n’y a aucune alarme</translation>
    </message>
    <message>
        <source>no alarm named %1 (alarms: %2)</source>
        <translation>aucune alarme nommée %1 (alarmes : %2)</translation>
    </message>
    <message>
        <source>%1 is not available in this version of the running instance</source>
        <translation>%1 n’est pas disponible dans cette version de l’instance en cours</translation>
    </message>
    <message>
        <source>Unable to write to %1; nothing changed</source>
        <translation>Impossible d’écrire dans %1 ; rien n’a changé</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2; nothing changed</source>
        <translation>Impossible d’écrire dans %1 : %2 ; rien n’a changé</translation>
    </message>
    <message>
        <source>an alarm named %1 is there already</source>
        <translation>une alarme nommée %1 existe déjà</translation>
    </message>
    <message>
        <source>Added %1 at %2</source>
        <translation>%1 ajoutée à %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n alarms)</source>
        <comment>one name, more alarms</comment>
        <translation>
            <numerusform>%1 (%n alarme)</numerusform>
            <numerusform>%1 (%n alarmes)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is on</source>
        <translation>%1 est active</translation>
    </message>
    <message>
        <source>%1 is off</source>
        <translation>%1 est inactive</translation>
    </message>
    <message>
        <source>skips %1</source>
        <translation>saute %1</translation>
    </message>
    <message>
        <source>skips %1 already</source>
        <translation>saute déjà %1</translation>
    </message>
    <message>
        <source>%1 is off; nothing to skip</source>
        <translation>%1 est inactive ; rien à sauter</translation>
    </message>
    <message>
        <source>%1 rings once: switch it off with --disable instead; nothing to skip</source>
        <translation>%1 sonne une fois : désactivez-la plutôt avec --disable ; rien à sauter</translation>
    </message>
    <message>
        <source>%1 never rings; nothing to skip</source>
        <translation>%1 ne sonne jamais ; rien à sauter</translation>
    </message>
    <message>
        <source>no snooze of %1 is pending</source>
        <translation>aucune répétition de %1 n’est en attente</translation>
    </message>
    <message>
        <source>The snooze of %1 is dismissed</source>
        <translation>La répétition de %1 est annulée</translation>
    </message>
    <message>
        <source>%1 is no length of time</source>
        <translation>%1 n’est pas une durée</translation>
    </message>
    <message>
        <source>%1 runs already (%2 left): stop it first with --timer-stop %3</source>
        <translation>%1 tourne déjà (reste %2) : arrêtez-le d’abord avec --timer-stop %3</translation>
    </message>
    <message>
        <source>%1 runs: %2, rings at %3</source>
        <translation>%1 tourne : %2, sonne à %3</translation>
    </message>
    <message>
        <source>%1 runs: %2</source>
        <translation>%1 tourne : %2</translation>
    </message>
    <message>
        <source>%1 is not running</source>
        <translation>%1 ne tourne pas</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 arrêté à %2</translation>
    </message>
</context>
<context>
    <name>TF_AClock</name>
    <message>
        <source>Clock menu</source>
        <translation>Menu de l’horloge</translation>
    </message>
    <message>
        <source>Enter opens the clock&apos;s menu</source>
        <translation>Entrée ouvre le menu de l’horloge</translation>
    </message>
    <message>
        <source>Dawnrook clock, %1, alarm ringing</source>
        <translation>Horloge Dawnrook, %1, alarme en cours</translation>
    </message>
    <message>
        <source>Dawnrook clock, %1</source>
        <translation>Horloge Dawnrook, %1</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>ALARME</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Configurer</translation>
    </message>
    <message>
        <source>Enable OSD</source>
        <translation>Affichage à l’écran</translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation>Masquer l’horloge</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Restore clock</source>
        <translation>Afficher l’horloge</translation>
    </message>
    <message>
        <source>Do you really want to close Dawnrook?</source>
        <translation>Voulez-vous vraiment quitter Dawnrook ?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Still running: %1. It goes on at the next start.</source>
        <translation>Encore en cours : %1. Reprend au prochain démarrage.</translation>
    </message>
    <message>
        <source>Still running: %1. It stops when Dawnrook closes.</source>
        <translation>Encore en cours : %1. S’arrête à la fermeture de Dawnrook.</translation>
    </message>
</context>
<context>
    <name>TF_Config</name>
    <message>
        <source>Alarms: use sound card</source>
        <translation>Alarmes : utiliser la carte son</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>Son d’alarme</translation>
    </message>
    <message>
        <source>Play the alarm sound</source>
        <translation>Jouer le son d’alarme</translation>
    </message>
    <message>
        <source>Stop the alarm sound</source>
        <translation>Arrêter le son d’alarme</translation>
    </message>
    <message>
        <source>Alarm sound file</source>
        <translation>Fichier du son d’alarme</translation>
    </message>
    <message>
        <source>Choose the alarm&apos;s sound file</source>
        <translation>Choisir le fichier du son d’alarme</translation>
    </message>
    <message>
        <source>Alarms: use PC speaker</source>
        <translation>Alarmes : utiliser le haut-parleur du PC</translation>
    </message>
    <message>
        <source>Alarm melody</source>
        <translation>Mélodie d’alarme</translation>
    </message>
    <message>
        <source>Timed signal, every</source>
        <translation>Signal horaire, toutes les</translation>
    </message>
    <message>
        <source>Timed signal: use sound card</source>
        <translation>Signal horaire : utiliser la carte son</translation>
    </message>
    <message>
        <source>Signal sound</source>
        <translation>Son du signal</translation>
    </message>
    <message>
        <source>Play the signal sound</source>
        <translation>Jouer le son du signal</translation>
    </message>
    <message>
        <source>Stop the signal sound</source>
        <translation>Arrêter le son du signal</translation>
    </message>
    <message>
        <source>Signal sound file</source>
        <translation>Fichier du son du signal</translation>
    </message>
    <message>
        <source>Choose the signal&apos;s sound file</source>
        <translation>Choisir le fichier du son du signal</translation>
    </message>
    <message>
        <source>Timed signal: use PC speaker</source>
        <translation>Signal horaire : utiliser le haut-parleur du PC</translation>
    </message>
    <message>
        <source>Signal tone</source>
        <translation>Tonalité du signal</translation>
    </message>
    <message>
        <source>Alarm-off hot key</source>
        <translation>Raccourci d’arrêt d’alarme</translation>
    </message>
    <message>
        <source>Translucency</source>
        <translation>Transparence</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarmes</translation>
    </message>
    <message>
        <source>Alarm name</source>
        <translation>Nom de l’alarme</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Start the stopwatch</source>
        <translation>Démarrer le chronomètre</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Stop or reset the stopwatch</source>
        <translation>Arrêter ou remettre à zéro le chronomètre</translation>
    </message>
    <message>
        <source>Press the key combination that silences a ringing alarm; Backspace clears it</source>
        <translation>Appuyez sur la combinaison qui arrête une alarme qui sonne ; Retour arrière l’efface</translation>
    </message>
    <message>
        <source>0 leaves the clock opaque, 255 makes it invisible</source>
        <translation>0 laisse l’horloge opaque, 255 la rend invisible</translation>
    </message>
    <message>
        <source>Timer %1: hours up</source>
        <translation>Minuteur %1 : heures plus</translation>
    </message>
    <message>
        <source>Timer %1: hours down</source>
        <translation>Minuteur %1 : heures moins</translation>
    </message>
    <message>
        <source>Timer %1: minutes up</source>
        <translation>Minuteur %1 : minutes plus</translation>
    </message>
    <message>
        <source>Timer %1: minutes down</source>
        <translation>Minuteur %1 : minutes moins</translation>
    </message>
    <message>
        <source>Timer %1: seconds up</source>
        <translation>Minuteur %1 : secondes plus</translation>
    </message>
    <message>
        <source>Timer %1: seconds down</source>
        <translation>Minuteur %1 : secondes moins</translation>
    </message>
    <message>
        <source>Start Timer %1</source>
        <translation>Démarrer le minuteur %1</translation>
    </message>
    <message>
        <source>Stop or reset Timer %1</source>
        <translation>Arrêter ou remettre à zéro le minuteur %1</translation>
    </message>
    <message>
        <source>Up and Down change the hours, minutes or seconds; Left and Right choose which</source>
        <translation>Haut et Bas changent les heures, minutes ou secondes ; Gauche et Droite choisissent lesquelles</translation>
    </message>
    <message>
        <source>Timer 1: %1</source>
        <translation>Minuteur 1 : %1</translation>
    </message>
    <message>
        <source>Timer 2: %1</source>
        <translation>Minuteur 2 : %1</translation>
    </message>
    <message>
        <source>Stopwatch: %1</source>
        <translation>Chronomètre : %1</translation>
    </message>
    <message>
        <source>Lap time: %1</source>
        <translation>Temps du tour : %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>« %1 » n’est pas un entier valide</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Do you really want to delete this alarm?</source>
        <translation>Voulez-vous vraiment supprimer cette alarme ?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Do you really want to delete all alarms?</source>
        <translation>Voulez-vous vraiment supprimer toutes les alarmes ?</translation>
    </message>
    <message>
        <source>Open WAV file</source>
        <translation>Ouvrir un fichier WAV</translation>
    </message>
    <message>
        <source>WAV files (*.wav)</source>
        <translation>Fichiers WAV (*.wav)</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>(skips %1)</source>
        <translation>(saute %1)</translation>
    </message>
    <message>
        <source>Rings next %1, %2</source>
        <translation>Prochaine sonnerie %1, %2</translation>
    </message>
    <message>
        <source>Does not ring</source>
        <translation>Ne sonne pas</translation>
    </message>
    <message>
        <source>Skips %1</source>
        <translation>Saute %1</translation>
    </message>
    <message>
        <source>&amp;Undo the skip of %1</source>
        <translation>&amp;Annuler le saut de %1</translation>
    </message>
    <message>
        <source>&amp;Skip %1</source>
        <translation>&amp;Sauter %1</translation>
    </message>
    <message>
        <source>&amp;Skip the next time</source>
        <translation>&amp;Sauter la prochaine fois</translation>
    </message>
</context>
<context>
    <name>TF_ConfigLayout</name>
    <message>
        <source>Dawnrook configuration</source>
        <translation>Configuration de Dawnrook</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source> OSD </source>
        <translation> Affichage </translation>
    </message>
    <message>
        <source>Enable OSD</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Digital time</source>
        <translation>Heure num.</translation>
    </message>
    <message>
        <source>Second indicator</source>
        <translation>Indic. secondes</translation>
    </message>
    <message>
        <source>Day of date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Flashing SI</source>
        <translation>IS clignote</translation>
    </message>
    <message>
        <source> Alarms and Signals </source>
        <translation> Alarmes et signaux </translation>
    </message>
    <message>
        <source>A&amp;larms:</source>
        <translation>A&amp;larmes :</translation>
    </message>
    <message>
        <source>Use sound card :</source>
        <translation>Carte son :</translation>
    </message>
    <message>
        <source>Very softly</source>
        <translation>Très doux</translation>
    </message>
    <message>
        <source>Softly</source>
        <translation>Doux</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Loudly</source>
        <translation>Fort</translation>
    </message>
    <message>
        <source>External file</source>
        <translation>Fichier externe</translation>
    </message>
    <message>
        <source>Use PC-Speaker :</source>
        <translation>Haut-parleur :</translation>
    </message>
    <message>
        <source>Tone 1</source>
        <translation>Son 1</translation>
    </message>
    <message>
        <source>Tone 2</source>
        <translation>Son 2</translation>
    </message>
    <message>
        <source>Tone 3</source>
        <translation>Son 3</translation>
    </message>
    <message>
        <source>Tone 4</source>
        <translation>Son 4</translation>
    </message>
    <message>
        <source>Tones 1</source>
        <translation>Sons 1</translation>
    </message>
    <message>
        <source>Tones 2</source>
        <translation>Sons 2</translation>
    </message>
    <message>
        <source>Tones 3</source>
        <translation>Sons 3</translation>
    </message>
    <message>
        <source>Tones 4</source>
        <translation>Sons 4</translation>
    </message>
    <message>
        <source>Tones 5</source>
        <translation>Sons 5</translation>
    </message>
    <message>
        <source>Tones 6</source>
        <translation>Sons 6</translation>
    </message>
    <message>
        <source>Tones 7</source>
        <translation>Sons 7</translation>
    </message>
    <message>
        <source>Tones 8</source>
        <translation>Sons 8</translation>
    </message>
    <message>
        <source>&amp;Timed signal, every:</source>
        <translation>&amp;Signal, toutes les :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>minute</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>2 minutes</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>20 minutes</source>
        <translation>20 minutes</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>heure</translation>
    </message>
    <message>
        <source>Tone 5</source>
        <translation>Son 5</translation>
    </message>
    <message>
        <source>Tone 6</source>
        <translation>Son 6</translation>
    </message>
    <message>
        <source> Additional </source>
        <translation> Divers </translation>
    </message>
    <message>
        <source>Alarm-off &amp;hot key:</source>
        <translation>&amp;Touche d’arrêt :</translation>
    </message>
    <message>
        <source>T&amp;ranslucency:</source>
        <translation>T&amp;ransparence :</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarmes</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Days of week</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>DI</translation>
    </message>
    <message>
        <source>MO</source>
        <translation>LU</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>MA</translation>
    </message>
    <message>
        <source>WE</source>
        <translation>ME</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>JE</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>VE</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>AJOUT</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Minuteurs</translation>
    </message>
    <message>
        <source> Timer 1 </source>
        <translation> Minuteur 1 </translation>
    </message>
    <message>
        <source>Available &amp;time:</source>
        <translation>&amp;Temps restant :</translation>
    </message>
    <message>
        <source>Timer 2 </source>
        <translation>Minuteur 2 </translation>
    </message>
    <message>
        <source> Stopwatch </source>
        <translation> Chronomètre </translation>
    </message>
    <message>
        <source>Version 1 Release 1E</source>
        <translation>Version 1 édition 1E</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TOptionsPage</name>
    <message>
        <source>Start at &amp;login</source>
        <translation>Démarrer à la &amp;connexion</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message>
        <source>Unable to remove %1</source>
        <translation>Impossible de supprimer %1</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Démarrer à la connexion</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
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
        <translation>désactivé</translation>
    </message>
    <message>
        <source>off: the alarm rings at full volume at once</source>
        <translation>désactivé : l’alarme sonne tout de suite au maximum</translation>
    </message>
    <message>
        <source>Start quietly and rise to full volume over</source>
        <translation>Commencer doucement et monter au maximum en</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Start level</source>
        <translation>Niveau de départ</translation>
    </message>
    <message>
        <source>Notify ahead of each alarm, to skip it</source>
        <translation>Prévenir avant chaque alarme, pour la sauter</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>How long before the alarm the notification comes</source>
        <translation>Combien de temps avant l’alarme vient la notification</translation>
    </message>
    <message>
        <source>Show pending snoozes</source>
        <translation>Afficher les répétitions en attente</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>then stop</source>
        <translation>puis arrêter</translation>
    </message>
    <message>
        <source>then snooze</source>
        <translation>puis répéter</translation>
    </message>
    <message>
        <source>Stop ringing after</source>
        <translation>Arrêter de sonner après</translation>
    </message>
    <message>
        <source>Keep countdowns running across restarts</source>
        <translation>Garder les minuteurs actifs après un redémarrage</translation>
    </message>
    <message>
        <source>When the ringing stops</source>
        <translation>Quand la sonnerie s’arrête</translation>
    </message>
</context>
</TS>
