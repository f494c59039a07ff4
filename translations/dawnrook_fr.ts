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
    <name>Dawnrook</name>
    <message>
        <source>Unable to read %1</source>
        <translation>Impossible de lire %1</translation>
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
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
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
        <source>now</source>
        <translation>maintenant</translation>
    </message>
    <message>
        <source>%1 d</source>
        <translation>%1 j</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>dans %1</translation>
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
