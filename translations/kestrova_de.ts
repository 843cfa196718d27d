<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Control::CommandLine</name>
    <message>
        <source>Start a task of this duration (25m, 1h30m, 90s or a number of minutes); the words after it are its description. Starts Kestrova first when it does not run.</source>
        <translation>Eine Aufgabe dieser Dauer starten (25m, 1h30m, 90s oder eine Anzahl Minuten); die folgenden Wörter sind ihre Beschreibung. Startet zuerst Kestrova, wenn es nicht läuft.</translation>
    </message>
    <message>
        <source>Pause the running task.</source>
        <translation>Die laufende Aufgabe anhalten.</translation>
    </message>
    <message>
        <source>Resume the paused task.</source>
        <translation>Die angehaltene Aufgabe fortsetzen.</translation>
    </message>
    <message>
        <source>Pause the running task, resume the paused one, or start the last task again.</source>
        <translation>Die laufende Aufgabe anhalten, die angehaltene fortsetzen oder die letzte Aufgabe erneut starten.</translation>
    </message>
    <message>
        <source>Stop the task and record the time spent.</source>
        <translation>Die Aufgabe beenden und die aufgewendete Zeit festhalten.</translation>
    </message>
    <message>
        <source>Cancel the task without recording it.</source>
        <translation>Die Aufgabe abbrechen, ohne sie festzuhalten.</translation>
    </message>
    <message>
        <source>Show the window. Starts Kestrova first when it does not run.</source>
        <translation>Das Fenster anzeigen. Startet zuerst Kestrova, wenn es nicht läuft.</translation>
    </message>
    <message>
        <source>End Kestrova as closing its window does.</source>
        <translation>Kestrova beenden, wie es das Schließen des Fensters tut.</translation>
    </message>
    <message>
        <source>Print the state, the time left and the description on one line.</source>
        <translation>Zustand, verbleibende Zeit und Beschreibung in einer Zeile ausgeben.</translation>
    </message>
    <message>
        <source>A focus timer: work on one task at a time in timed intervals.</source>
        <translation>Ein Fokus-Timer: Arbeiten Sie in festen Zeitabschnitten an einer Aufgabe nach der anderen.</translation>
    </message>
    <message>
        <source>With --status: the line to print, with {state}, {remaining}, {duration} and {description}.</source>
        <translation>Mit --status: die auszugebende Zeile, mit {state}, {remaining}, {duration} und {description}.</translation>
    </message>
    <message>
        <source>Run without writing settings, tasks or state files.</source>
        <translation>Laufen, ohne Einstellungen, Aufgaben oder Zustandsdateien zu schreiben.</translation>
    </message>
    <message>
        <source>Start with the window hidden in the tray, if there is a tray.</source>
        <translation>Mit im Infobereich verborgenem Fenster starten, sofern es einen Infobereich gibt.</translation>
    </message>
    <message>
        <source>With --start: the task&apos;s description.</source>
        <translation>Mit --start: die Beschreibung der Aufgabe.</translation>
    </message>
    <message>
        <source>Write the whole history as csv, json or ics to the file named after the format, or to the standard output: --export FORMAT [FILE].</source>
        <translation>Den gesamten Verlauf als csv, json oder ics in die nach dem Format benannte Datei oder auf die Standardausgabe schreiben: --export FORMAT [DATEI].</translation>
    </message>
    <message>
        <source>Give one command at a time, not --%1 and --%2.</source>
        <translation>Geben Sie nur einen Befehl auf einmal an, nicht --%1 und --%2.</translation>
    </message>
    <message>
        <source>--format only goes with --status.</source>
        <translation>--format ist nur zusammen mit --status möglich.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>--minimized only goes with starting Kestrova, not with --%1.</source>
        <translation>--minimized ist nur beim Starten von Kestrova möglich, nicht mit --%1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a duration; write it like 25m, 1h30m, 90s or 25.</source>
        <translation>„%1“ ist keine Dauer; schreiben Sie sie etwa als 25m, 1h30m, 90s oder 25.</translation>
    </message>
    <message>
        <source>The duration must be between 1 second and 23 hours 59 minutes.</source>
        <translation>Die Dauer muss zwischen 1 Sekunde und 23 Stunden 59 Minuten liegen.</translation>
    </message>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>Die Beschreibung darf höchstens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>[description...]</source>
        <translation>[Beschreibung...]</translation>
    </message>
    <message>
        <source>Start the break offered after a task.</source>
        <translation>Die nach einer Aufgabe angebotene Pause starten.</translation>
    </message>
    <message>
        <source>Skip the break offered after a task.</source>
        <translation>Die nach einer Aufgabe angebotene Pause überspringen.</translation>
    </message>
    <message>
        <source>Add this much time (1m, 5m or 90s) to the task or break.</source>
        <translation>So viel Zeit (1m, 5m oder 90s) zur Aufgabe oder Pause hinzufügen.</translation>
    </message>
    <message>
        <source>The time added must be between 1 second and 23 hours 59 minutes.</source>
        <translation>Die hinzugefügte Zeit muss zwischen 1 Sekunde und 23 Stunden 59 Minuten liegen.</translation>
    </message>
</context>
<context>
    <name>Control::ControlClient</name>
    <message>
        <source>Try --help for the list of commands.</source>
        <translation>Mit --help erhalten Sie die Liste der Befehle.</translation>
    </message>
    <message>
        <source>Kestrova is not running.</source>
        <translation>Kestrova läuft nicht.</translation>
    </message>
    <message>
        <source>There is no session bus to reach Kestrova on.</source>
        <translation>Es gibt keinen Sitzungsbus, über den Kestrova erreichbar wäre.</translation>
    </message>
    <message>
        <source>Kestrova could not be started.</source>
        <translation>Kestrova konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Kestrova was started but did not answer in time.</source>
        <translation>Kestrova wurde gestartet, hat aber nicht rechtzeitig geantwortet.</translation>
    </message>
</context>
<context>
    <name>Control::TimerControl</name>
    <message>
        <source>A task is already running; stop or cancel it first.</source>
        <translation>Es läuft bereits eine Aufgabe; beenden oder brechen Sie sie zuerst ab.</translation>
    </message>
    <message>
        <source>The duration must be between 1 second and 23 hours 59 minutes.</source>
        <translation>Die Dauer muss zwischen 1 Sekunde und 23 Stunden 59 Minuten liegen.</translation>
    </message>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>Die Beschreibung darf höchstens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>The task could not be started.</source>
        <translation>Die Aufgabe konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>No task is running.</source>
        <translation>Es läuft keine Aufgabe.</translation>
    </message>
    <message>
        <source>The task is already paused.</source>
        <translation>Die Aufgabe ist bereits angehalten.</translation>
    </message>
    <message>
        <source>No task is paused.</source>
        <translation>Es ist keine Aufgabe angehalten.</translation>
    </message>
    <message>
        <source>A task or break is running.</source>
        <translation>Eine Aufgabe oder Pause läuft.</translation>
    </message>
    <message>
        <source>No break is offered.</source>
        <translation>Es wird keine Pause angeboten.</translation>
    </message>
    <message>
        <source>No next task is offered.</source>
        <translation>Es wird keine nächste Aufgabe angeboten.</translation>
    </message>
    <message>
        <source>The time added must be at least 1 second and make at most 23 hours 59 minutes in all.</source>
        <translation>Die hinzugefügte Zeit muss mindestens 1 Sekunde betragen und insgesamt höchstens 23 Stunden 59 Minuten ergeben.</translation>
    </message>
    <message>
        <source>The time could not be added.</source>
        <translation>Die Zeit konnte nicht hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>Tray::TrayMenu</name>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Erneut starten</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message numerus="yes">
        <source>Running, %n minute(s) left.</source>
        <translation>
            <numerusform>Läuft, noch %n Minute.</numerusform>
            <numerusform>Läuft, noch %n Minuten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Running, %n minute(s) left: %1</source>
        <translation>
            <numerusform>Läuft, noch %n Minute: %1</numerusform>
            <numerusform>Läuft, noch %n Minuten: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left.</source>
        <translation>
            <numerusform>Angehalten, noch %n Minute.</numerusform>
            <numerusform>Angehalten, noch %n Minuten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left: %1</source>
        <translation>
            <numerusform>Angehalten, noch %n Minute: %1</numerusform>
            <numerusform>Angehalten, noch %n Minuten: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>No task is running.</source>
        <translation>Es läuft keine Aufgabe.</translation>
    </message>
    <message>
        <source>Kestrova</source>
        <translation>Kestrova</translation>
    </message>
    <message>
        <source>Hide Kestrova</source>
        <translation>Kestrova ausblenden</translation>
    </message>
    <message>
        <source>Show Kestrova</source>
        <translation>Kestrova anzeigen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Pause starten</translation>
    </message>
    <message>
        <source>Skip break</source>
        <translation>Pause überspringen</translation>
    </message>
    <message>
        <source>+1 min</source>
        <translation>+1 Min.</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 Min.</translation>
    </message>
</context>
<context>
    <name>DotsButton</name>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
</context>
<context>
    <name>DropdownPopup</name>
    <message>
        <source>Choices</source>
        <translation>Auswahl</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 Std. %2 Min.</translation>
    </message>
</context>
<context>
    <name>History::HistoryExport</name>
    <message>
        <source>Usage: kestrova --export csv|json|ics [FILE]</source>
        <translation>Aufruf: kestrova --export csv|json|ics [DATEI]</translation>
    </message>
    <message>
        <source>Cannot read the task list in %1</source>
        <translation>Die Aufgabenliste in %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot write to the standard output</source>
        <translation>Auf die Standardausgabe kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>History::StatisticsModel</name>
    <message>
        <source>&lt; 1 min</source>
        <translation>&lt; 1 Min.</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 Std. %2 Min.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen an.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt die Hilfe einschließlich der Qt-spezifischen Optionen an.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt die Versionsinformationen an.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Fehlender Wert nach „%1“.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach „%1“.</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>Today — %1</source>
        <translation>Heute — %1</translation>
    </message>
    <message>
        <source>Yesterday — %1</source>
        <translation>Gestern — %1</translation>
    </message>
    <message>
        <source>Earlier this week — %1</source>
        <translation>Früher in dieser Woche — %1</translation>
    </message>
    <message>
        <source>Earlier this month — %1</source>
        <translation>Früher in diesem Monat — %1</translation>
    </message>
    <message>
        <source>Record removed</source>
        <translation>Eintrag entfernt</translation>
    </message>
    <message>
        <source>Last week</source>
        <comment>select</comment>
        <translation>Letzte Woche</translation>
    </message>
    <message>
        <source>Last month</source>
        <comment>select</comment>
        <translation>Letzter Monat</translation>
    </message>
    <message>
        <source>Edit description</source>
        <comment>select</comment>
        <translation>Beschreibung bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>select</comment>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Actions for “%1”</source>
        <translation>Aktionen für „%1“</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>Last 7 days — %1</source>
        <translation>Letzte 7 Tage — %1</translation>
    </message>
    <message>
        <source>Last 30 days — %1</source>
        <translation>Letzte 30 Tage — %1</translation>
    </message>
    <message>
        <source>Add interval</source>
        <translation>Nachtragen</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Edit start and duration</source>
        <comment>select</comment>
        <translation>Beginn und Dauer ändern</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
</context>
<context>
    <name>HistorySearchBar</name>
    <message>
        <source>Today</source>
        <comment>select</comment>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <comment>select</comment>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <comment>select</comment>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <comment>select</comment>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Search all records</source>
        <translation>Alle Einträge durchsuchen</translation>
    </message>
    <message>
        <source>Search the history</source>
        <translation>Verlauf durchsuchen</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Erster Tag</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Letzter Tag</translation>
    </message>
    <message>
        <source>Add interval</source>
        <translation>Nachtragen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Would you like to start some?</source>
        <translation>Möchten Sie eine davon beginnen?</translation>
    </message>
    <message>
        <source>Task started at %1</source>
        <translation>Aufgabe gestartet: %1</translation>
    </message>
    <message>
        <source>Time is up!</source>
        <translation>Die Zeit ist um!</translation>
    </message>
    <message>
        <source>%1 have passed</source>
        <translation>%1 sind vergangen</translation>
    </message>
    <message numerus="yes">
        <source>%n TODO tasks are pending</source>
        <translation>
            <numerusform>%n offene To-do-Aufgabe</numerusform>
            <numerusform>%n offene To-do-Aufgaben</numerusform>
        </translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Pause starten</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
</context>
<context>
    <name>Services::DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>BreakOffer</name>
    <message>
        <source>Start next task</source>
        <translation>Nächste Aufgabe starten</translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Pause starten</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
</context>
<context>
    <name>BreakSettings</name>
    <message>
        <source>Breaks</source>
        <translation>Pausen</translation>
    </message>
    <message>
        <source>Offer a break when a task ends</source>
        <translation>Am Ende einer Aufgabe eine Pause anbieten</translation>
    </message>
    <message>
        <source>3 min</source>
        <translation>3 Min.</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 Min.</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 Min.</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 Min.</translation>
    </message>
    <message>
        <source>20 min</source>
        <translation>20 Min.</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 Min.</translation>
    </message>
    <message>
        <source>2 tasks</source>
        <translation>2 Aufgaben</translation>
    </message>
    <message>
        <source>3 tasks</source>
        <translation>3 Aufgaben</translation>
    </message>
    <message>
        <source>4 tasks</source>
        <translation>4 Aufgaben</translation>
    </message>
    <message>
        <source>5 tasks</source>
        <translation>5 Aufgaben</translation>
    </message>
    <message>
        <source>6 tasks</source>
        <translation>6 Aufgaben</translation>
    </message>
    <message>
        <source>Short break</source>
        <translation>Kurze Pause</translation>
    </message>
    <message>
        <source>Long break</source>
        <translation>Lange Pause</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>Lange Pause nach</translation>
    </message>
    <message>
        <source>Start breaks by themselves</source>
        <translation>Pausen von selbst starten</translation>
    </message>
    <message>
        <source>Start the next task after a break by itself</source>
        <translation>Die nächste Aufgabe nach einer Pause von selbst starten</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>daily goal</comment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Daily focus goal</source>
        <translation>Tägliches Fokusziel</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Progress and alerts</source>
        <translation>Fortschritt und Hinweise</translation>
    </message>
    <message>
        <source>Never</source>
        <comment>select</comment>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Each 15 minutes</source>
        <comment>select</comment>
        <translation>Alle 15 Minuten</translation>
    </message>
    <message>
        <source>Each 30 minutes</source>
        <comment>select</comment>
        <translation>Alle 30 Minuten</translation>
    </message>
    <message>
        <source>Each hour</source>
        <comment>select</comment>
        <translation>Stündlich</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <comment>theme</comment>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>theme</comment>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Todo reminder:</source>
        <translation>To-do-Erinnerung:</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Show taskbar progress</source>
        <translation>Fortschritt in der Taskleiste anzeigen</translation>
    </message>
    <message>
        <source>Show progress notifications</source>
        <translation>Benachrichtigungen zum Fortschritt</translation>
    </message>
    <message>
        <source>Show tray icon progress</source>
        <translation>Fortschritt im Infobereich anzeigen</translation>
    </message>
    <message>
        <source>Play a sound when time is up</source>
        <translation>Signalton, wenn die Zeit um ist</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>Keep running in the tray when the window is closed</source>
        <translation>Nach dem Schließen im Infobereich weiterlaufen</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>idle pause</comment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Pause while the screen is locked or the computer sleeps</source>
        <translation>Bei Bildschirmsperre oder Ruhezustand anhalten</translation>
    </message>
    <message>
        <source>Pause while the screen is locked or the computer sleeps (not available here)</source>
        <translation>Bei Bildschirmsperre oder Ruhezustand anhalten (hier nicht verfügbar)</translation>
    </message>
    <message>
        <source>Pause after N minutes without keyboard or mouse</source>
        <translation>Nach N Minuten ohne Eingabe anhalten</translation>
    </message>
    <message>
        <source>Pause after N minutes without keyboard or mouse (not available here)</source>
        <translation>Nach N Minuten ohne Eingabe anhalten (hier nicht verfügbar)</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
</context>
<context>
    <name>SetupTab</name>
    <message>
        <source>Task description</source>
        <translation>Aufgabenbeschreibung</translation>
    </message>
    <message>
        <source>I will do...</source>
        <translation>Ich erledige …</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>StatisticsTab</name>
    <message>
        <source>Export the history</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The history was exported.</source>
        <translation>Der Verlauf wurde exportiert.</translation>
    </message>
    <message>
        <source>The history could not be exported.</source>
        <translation>Der Verlauf konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>This week</source>
        <comment>select</comment>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <comment>select</comment>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>This year</source>
        <comment>select</comment>
        <translation>Dieses Jahr</translation>
    </message>
    <message>
        <source>All time</source>
        <comment>select</comment>
        <translation>Gesamter Zeitraum</translation>
    </message>
    <message>
        <source>No focused time yet.</source>
        <translation>Noch keine konzentrierte Zeit.</translation>
    </message>
    <message>
        <source>Finish a timed interval and your totals, streak and charts will appear here.</source>
        <translation>Schließen Sie ein Intervall ab, dann erscheinen hier Ihre Summen, Ihre Serie und die Diagramme.</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Streak</source>
        <translation>Serie</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>Hours per day, last 14 days</source>
        <translation>Stunden pro Tag, letzte 14 Tage</translation>
    </message>
    <message>
        <source>Hours per week, last 12 weeks</source>
        <translation>Stunden pro Woche, letzte 12 Wochen</translation>
    </message>
    <message>
        <source>Most time:</source>
        <translation>Meiste Zeit:</translation>
    </message>
    <message>
        <source>Range of the most worked-on tasks</source>
        <translation>Zeitraum der meistbearbeiteten Aufgaben</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>Export the whole history:</source>
        <translation>Gesamten Verlauf exportieren:</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Export the history as CSV</source>
        <translation>Verlauf als CSV exportieren</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Export the history as JSON</source>
        <translation>Verlauf als JSON exportieren</translation>
    </message>
    <message>
        <source>iCalendar</source>
        <translation>iCalendar</translation>
    </message>
    <message>
        <source>Export the history as iCalendar</source>
        <translation>Verlauf als iCalendar exportieren</translation>
    </message>
    <message>
        <source>The history was exported to %1.</source>
        <translation>Der Verlauf wurde nach %1 exportiert.</translation>
    </message>
    <message>
        <source>Mark CSV files as UTF-8 for spreadsheets</source>
        <translation>CSV-Dateien für Tabellenprogramme als UTF-8 kennzeichnen</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Description of the record</source>
        <translation>Beschreibung des Eintrags</translation>
    </message>
</context>
<context>
    <name>TasksListTab</name>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>Zu erledigen</translation>
    </message>
</context>
<context>
    <name>TimerTab</name>
    <message>
        <source>Task description</source>
        <translation>Aufgabenbeschreibung</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Interval discarded</source>
        <translation>Intervall verworfen</translation>
    </message>
    <message>
        <source>Time left, paused: %1</source>
        <translation>Verbleibende Zeit, angehalten: %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Verbleibende Zeit: %1</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Go on counting down (Space)</source>
        <translation>Weiter herunterzählen (Leertaste)</translation>
    </message>
    <message>
        <source>Hold the time while you are away (Space)</source>
        <translation>Die Zeit anhalten, solange Sie weg sind (Leertaste)</translation>
    </message>
    <message>
        <source>Finish now and keep the time</source>
        <translation>Jetzt beenden und die Zeit behalten</translation>
    </message>
    <message>
        <source>Discard this interval</source>
        <translation>Dieses Intervall verwerfen</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Break is over</source>
        <translation>Die Pause ist vorbei</translation>
    </message>
    <message numerus="yes">
        <source>Time for a %n-minute break</source>
        <translation>
            <numerusform>Zeit für eine %n-minütige Pause</numerusform>
            <numerusform>Zeit für eine %n-minütige Pause</numerusform>
        </translation>
    </message>
    <message>
        <source>+1 min</source>
        <translation>+1 Min.</translation>
    </message>
    <message>
        <source>One more minute</source>
        <translation>Eine Minute mehr</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 Min.</translation>
    </message>
    <message>
        <source>Five more minutes</source>
        <translation>Fünf Minuten mehr</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>To-do removed</source>
        <translation>Aufgabe entfernt</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>select</comment>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>select</comment>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Mark done</source>
        <comment>select</comment>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>New to-do item</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>+ Add task</source>
        <translation>+ Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>UndoBanner</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Update available</source>
        <translation>Aktualisierung verfügbar</translation>
    </message>
    <message>
        <source>A newer version of Kestrova is available.</source>
        <translation>Eine neuere Version von Kestrova ist verfügbar.</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Kestrova</source>
        <translation>Kestrova</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>History and to-do</source>
        <translation>Verlauf und Aufgaben</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
</context>
<context>
    <name>Models::BreakCycle</name>
    <message>
        <source>Break is over</source>
        <translation>Die Pause ist vorbei</translation>
    </message>
    <message>
        <source>Start next task</source>
        <translation>Nächste Aufgabe starten</translation>
    </message>
</context>
<context>
    <name>History::DailyGoal</name>
    <message>
        <source>Daily focus goal reached</source>
        <translation>Tägliches Fokusziel erreicht</translation>
    </message>
    <message>
        <source>Today %1 of %2</source>
        <translation>Heute %1 von %2</translation>
    </message>
</context>
<context>
    <name>Common::DescriptionText</name>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>Die Beschreibung darf höchstens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>The description must not contain line breaks or control characters.</source>
        <translation>Die Beschreibung darf keine Zeilenumbrüche oder Steuerzeichen enthalten.</translation>
    </message>
</context>
<context>
    <name>Control::ControlAdaptor</name>
    <message>
        <source>%1 takes no arguments, not &quot;%2&quot;.</source>
        <translation>%1 nimmt keine Argumente, nicht „%2“.</translation>
    </message>
    <message>
        <source>%1 takes the arguments &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>%1 nimmt die Argumente „%2“, nicht „%3“.</translation>
    </message>
</context>
<context>
    <name>IntervalDialog</name>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Duration (hours:minutes)</source>
        <translation>Dauer (Stunden:Minuten)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>History::HistorySearchModel</name>
    <message>
        <source>Enter a description.</source>
        <translation>Geben Sie eine Beschreibung ein.</translation>
    </message>
    <message>
        <source>Enter the start as a date like %1 and a time like %2.</source>
        <translation>Geben Sie den Beginn als Datum wie %1 und Uhrzeit wie %2 ein.</translation>
    </message>
    <message>
        <source>The start lies in the future.</source>
        <translation>Der Beginn liegt in der Zukunft.</translation>
    </message>
    <message>
        <source>Enter the duration as hours and minutes like 1:30, at most 24 hours.</source>
        <translation>Geben Sie die Dauer in Stunden und Minuten wie 1:30 ein, höchstens 24 Stunden.</translation>
    </message>
</context>
<context>
    <name>Platform::PlatformChoice</name>
    <message>
        <source>Kestrova cannot start: QT_QPA_PLATFORM=%1 names no display that can be used here.</source>
        <translation>Kestrova kann nicht starten: QT_QPA_PLATFORM=%1 nennt keine Anzeige, die hier nutzbar ist.</translation>
    </message>
    <message>
        <source>Kestrova cannot start: there is neither a Wayland display it can use (with the package qtwayland5) nor an X11 display.</source>
        <translation>Kestrova kann nicht starten: Es gibt weder eine nutzbare Wayland-Anzeige (mit dem Paket qtwayland5) noch eine X11-Anzeige.</translation>
    </message>
</context>
<context>
    <name>Control::ApplicationAdaptor</name>
    <message>
        <source>activation-token and desktop-startup-id must be strings.</source>
        <translation>activation-token und desktop-startup-id müssen Zeichenketten sein.</translation>
    </message>
    <message>
        <source>The action %1 takes no parameter.</source>
        <translation>Die Aktion %1 nimmt keinen Parameter.</translation>
    </message>
    <message>
        <source>There is no action %1.</source>
        <translation>Es gibt keine Aktion %1.</translation>
    </message>
    <message>
        <source>%1 takes the arguments &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>%1 nimmt die Argumente „%2“, nicht „%3“.</translation>
    </message>
</context>
<context>
    <name>PresenceRules</name>
    <message>
        <source>Paused for less than a minute while you were away</source>
        <translation>Weniger als eine Minute angehalten, während Sie weg waren</translation>
    </message>
    <message numerus="yes">
        <source>Paused for %n min while you were away</source>
        <translation>
            <numerusform>%n Min. angehalten, während Sie weg waren</numerusform>
            <numerusform>%n Min. angehalten, während Sie weg waren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You were away %n min: keep that time / discard it</source>
        <translation>
            <numerusform>Sie waren %n Min. weg: diese Zeit behalten / verwerfen</numerusform>
            <numerusform>Sie waren %n Min. weg: diese Zeit behalten / verwerfen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AwayPrompt</name>
    <message>
        <source>Keep that time</source>
        <translation>Zeit behalten</translation>
    </message>
    <message>
        <source>Discard it</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>%1 could not be read. Kestrova saved what it could and kept the file as %2.</source>
        <translation>%1 konnte nicht gelesen werden. Kestrova hat gerettet, was ging, und die Datei als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>%1 could not be read and was left as it is. Kestrova started without it.</source>
        <translation>%1 konnte nicht gelesen werden und blieb unverändert. Kestrova wurde ohne die Datei gestartet.</translation>
    </message>
</context>
</TS>
