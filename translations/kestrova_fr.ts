<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Control::CommandLine</name>
    <message>
        <source>Start a task of this duration (25m, 1h30m, 90s or a number of minutes); the words after it are its description. Starts Kestrova first when it does not run.</source>
        <translation>Démarrer une tâche de cette durée (25m, 1h30m, 90s ou un nombre de minutes)&#xa0;; les mots qui suivent en sont la description. Lance d’abord Kestrova s’il ne tourne pas.</translation>
    </message>
    <message>
        <source>Pause the running task.</source>
        <translation>Mettre en pause la tâche en cours.</translation>
    </message>
    <message>
        <source>Resume the paused task.</source>
        <translation>Reprendre la tâche en pause.</translation>
    </message>
    <message>
        <source>Pause the running task, resume the paused one, or start the last task again.</source>
        <translation>Mettre en pause la tâche en cours, reprendre celle en pause ou relancer la dernière tâche.</translation>
    </message>
    <message>
        <source>Stop the task and record the time spent.</source>
        <translation>Arrêter la tâche et enregistrer le temps passé.</translation>
    </message>
    <message>
        <source>Cancel the task without recording it.</source>
        <translation>Annuler la tâche sans l’enregistrer.</translation>
    </message>
    <message>
        <source>Show the window. Starts Kestrova first when it does not run.</source>
        <translation>Afficher la fenêtre. Lance d’abord Kestrova s’il ne tourne pas.</translation>
    </message>
    <message>
        <source>End Kestrova as closing its window does.</source>
        <translation>Quitter Kestrova comme le fait la fermeture de sa fenêtre.</translation>
    </message>
    <message>
        <source>Print the state, the time left and the description on one line.</source>
        <translation>Afficher l’état, le temps restant et la description sur une ligne.</translation>
    </message>
    <message>
        <source>A focus timer: work on one task at a time in timed intervals.</source>
        <translation>Un minuteur de concentration&#xa0;: travaillez sur une tâche à la fois, par intervalles chronométrés.</translation>
    </message>
    <message>
        <source>With --status: the line to print, with {state}, {remaining}, {duration} and {description}.</source>
        <translation>Avec --status&#xa0;: la ligne à afficher, avec {state}, {remaining}, {duration} et {description}.</translation>
    </message>
    <message>
        <source>Run without writing settings, tasks or state files.</source>
        <translation>Fonctionner sans écrire les paramètres, les tâches ni les fichiers d’état.</translation>
    </message>
    <message>
        <source>Start with the window hidden in the tray, if there is a tray.</source>
        <translation>Démarrer avec la fenêtre cachée dans la zone de notification, s’il y en a une.</translation>
    </message>
    <message>
        <source>With --start: the task&apos;s description.</source>
        <translation>Avec --start&#xa0;: la description de la tâche.</translation>
    </message>
    <message>
        <source>Write the whole history as csv, json or ics to the file named after the format, or to the standard output: --export FORMAT [FILE].</source>
        <translation>Écrire tout l’historique en csv, json ou ics dans le fichier nommé d’après le format, ou sur la sortie standard&#xa0;: --export FORMAT [FICHIER].</translation>
    </message>
    <message>
        <source>Give one command at a time, not --%1 and --%2.</source>
        <translation>Donnez une seule commande à la fois, pas --%1 et --%2.</translation>
    </message>
    <message>
        <source>--format only goes with --status.</source>
        <translation>--format ne s’utilise qu’avec --status.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--minimized only goes with starting Kestrova, not with --%1.</source>
        <translation>--minimized ne s’utilise qu’au lancement de Kestrova, pas avec --%1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a duration; write it like 25m, 1h30m, 90s or 25.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une durée&#xa0;; écrivez-la comme 25m, 1h30m, 90s ou 25.</translation>
    </message>
    <message>
        <source>The duration must be between 1 second and 23 hours 59 minutes.</source>
        <translation>La durée doit être comprise entre 1 seconde et 23 heures 59 minutes.</translation>
    </message>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>La description ne doit pas dépasser %1 caractères.</translation>
    </message>
    <message>
        <source>duration</source>
        <translation>durée</translation>
    </message>
    <message>
        <source>format</source>
        <translation>format</translation>
    </message>
    <message>
        <source>description</source>
        <translation>description</translation>
    </message>
    <message>
        <source>[description...]</source>
        <translation>[description...]</translation>
    </message>
    <message>
        <source>Start the break offered after a task.</source>
        <translation>Commencer la pause proposée après une tâche.</translation>
    </message>
    <message>
        <source>Skip the break offered after a task.</source>
        <translation>Passer la pause proposée après une tâche.</translation>
    </message>
    <message>
        <source>Add this much time (1m, 5m or 90s) to the task or break.</source>
        <translation>Ajouter ce temps (1m, 5m ou 90s) à la tâche ou à la pause.</translation>
    </message>
    <message>
        <source>The time added must be between 1 second and 23 hours 59 minutes.</source>
        <translation>Le temps ajouté doit être compris entre 1 seconde et 23 heures 59 minutes.</translation>
    </message>
</context>
<context>
    <name>Control::ControlClient</name>
    <message>
        <source>Try --help for the list of commands.</source>
        <translation>Essayez --help pour obtenir la liste des commandes.</translation>
    </message>
    <message>
        <source>Kestrova is not running.</source>
        <translation>Kestrova n’est pas en cours d’exécution.</translation>
    </message>
    <message>
        <source>There is no session bus to reach Kestrova on.</source>
        <translation>Aucun bus de session ne permet de joindre Kestrova.</translation>
    </message>
    <message>
        <source>Kestrova could not be started.</source>
        <translation>Kestrova n’a pas pu être lancé.</translation>
    </message>
    <message>
        <source>Kestrova was started but did not answer in time.</source>
        <translation>Kestrova a été lancé mais n’a pas répondu à temps.</translation>
    </message>
</context>
<context>
    <name>Control::TimerControl</name>
    <message>
        <source>A task is already running; stop or cancel it first.</source>
        <translation>Une tâche est déjà en cours&#xa0;; arrêtez-la ou annulez-la d’abord.</translation>
    </message>
    <message>
        <source>The duration must be between 1 second and 23 hours 59 minutes.</source>
        <translation>La durée doit être comprise entre 1 seconde et 23 heures 59 minutes.</translation>
    </message>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>La description ne doit pas dépasser %1 caractères.</translation>
    </message>
    <message>
        <source>The task could not be started.</source>
        <translation>La tâche n’a pas pu être démarrée.</translation>
    </message>
    <message>
        <source>No task is running.</source>
        <translation>Aucune tâche en cours.</translation>
    </message>
    <message>
        <source>The task is already paused.</source>
        <translation>La tâche est déjà en pause.</translation>
    </message>
    <message>
        <source>No task is paused.</source>
        <translation>Aucune tâche n’est en pause.</translation>
    </message>
    <message>
        <source>A task or break is running.</source>
        <translation>Une tâche ou une pause est en cours.</translation>
    </message>
    <message>
        <source>No break is offered.</source>
        <translation>Aucune pause n’est proposée.</translation>
    </message>
    <message>
        <source>No next task is offered.</source>
        <translation>Aucune tâche suivante n’est proposée.</translation>
    </message>
    <message>
        <source>The time added must be at least 1 second and make at most 23 hours 59 minutes in all.</source>
        <translation>Le temps ajouté doit être d’au moins 1 seconde et le total d’au plus 23 heures 59 minutes.</translation>
    </message>
    <message>
        <source>The time could not be added.</source>
        <translation>Le temps n’a pas pu être ajouté.</translation>
    </message>
</context>
<context>
    <name>Tray::TrayMenu</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message numerus="yes">
        <source>Running, %n minute(s) left.</source>
        <translation>
            <numerusform>En cours, %n minute restante.</numerusform>
            <numerusform>En cours, %n minutes restantes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Running, %n minute(s) left: %1</source>
        <translation>
            <numerusform>En cours, %n minute restante&#xa0;: %1</numerusform>
            <numerusform>En cours, %n minutes restantes&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left.</source>
        <translation>
            <numerusform>En pause, %n minute restante.</numerusform>
            <numerusform>En pause, %n minutes restantes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left: %1</source>
        <translation>
            <numerusform>En pause, %n minute restante&#xa0;: %1</numerusform>
            <numerusform>En pause, %n minutes restantes&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>No task is running.</source>
        <translation>Aucune tâche en cours.</translation>
    </message>
    <message>
        <source>Kestrova</source>
        <translation>Kestrova</translation>
    </message>
    <message>
        <source>Hide Kestrova</source>
        <translation>Masquer Kestrova</translation>
    </message>
    <message>
        <source>Show Kestrova</source>
        <translation>Afficher Kestrova</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Commencer la pause</translation>
    </message>
    <message>
        <source>Skip break</source>
        <translation>Passer la pause</translation>
    </message>
    <message>
        <source>+1 min</source>
        <translation>+1 min</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 min</translation>
    </message>
</context>
<context>
    <name>DotsButton</name>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
</context>
<context>
    <name>DropdownPopup</name>
    <message>
        <source>Choices</source>
        <translation>Choix</translation>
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
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
</context>
<context>
    <name>History::HistoryExport</name>
    <message>
        <source>Usage: kestrova --export csv|json|ics [FILE]</source>
        <translation>Utilisation&#xa0;: kestrova --export csv|json|ics [FICHIER]</translation>
    </message>
    <message>
        <source>Cannot read the task list in %1</source>
        <translation>Impossible de lire la liste des tâches dans %1</translation>
    </message>
    <message>
        <source>Cannot write to the standard output</source>
        <translation>Impossible d’écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Impossible d’écrire %1</translation>
    </message>
</context>
<context>
    <name>History::StatisticsModel</name>
    <message>
        <source>&lt; 1 min</source>
        <translation>&lt; 1 min</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation&#xa0;: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments&#xa0;:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l’aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Affiche l’aide, y compris les options propres à Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Affiche les informations de version.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Option inconnue «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Options inconnues&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Valeur manquante après «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valeur inattendue après «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>Today — %1</source>
        <translation>Aujourd’hui — %1</translation>
    </message>
    <message>
        <source>Yesterday — %1</source>
        <translation>Hier — %1</translation>
    </message>
    <message>
        <source>Earlier this week — %1</source>
        <translation>Plus tôt cette semaine — %1</translation>
    </message>
    <message>
        <source>Earlier this month — %1</source>
        <translation>Plus tôt ce mois-ci — %1</translation>
    </message>
    <message>
        <source>Record removed</source>
        <translation>Enregistrement supprimé</translation>
    </message>
    <message>
        <source>Last week</source>
        <comment>select</comment>
        <translation>Semaine dernière</translation>
    </message>
    <message>
        <source>Last month</source>
        <comment>select</comment>
        <translation>Mois dernier</translation>
    </message>
    <message>
        <source>Edit description</source>
        <comment>select</comment>
        <translation>Modifier la description</translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>select</comment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Actions for “%1”</source>
        <translation>Actions pour «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Last 7 days — %1</source>
        <translation>7 derniers jours — %1</translation>
    </message>
    <message>
        <source>Last 30 days — %1</source>
        <translation>30 derniers jours — %1</translation>
    </message>
    <message>
        <source>Add interval</source>
        <translation>Nouvel intervalle</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Modifier l’entrée</translation>
    </message>
    <message>
        <source>Edit start and duration</source>
        <comment>select</comment>
        <translation>Modifier début et durée</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Recherche en cours…</translation>
    </message>
</context>
<context>
    <name>HistorySearchBar</name>
    <message>
        <source>Today</source>
        <comment>select</comment>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <comment>select</comment>
        <translation>Hier</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <comment>select</comment>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <comment>select</comment>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>Search all records</source>
        <translation>Rechercher partout</translation>
    </message>
    <message>
        <source>Search the history</source>
        <translation>Rechercher dans l’historique</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Premier jour</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Au</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Dernier jour</translation>
    </message>
    <message>
        <source>Add interval</source>
        <translation>Nouvel intervalle</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Would you like to start some?</source>
        <translation>Voulez-vous en commencer une&#xa0;?</translation>
    </message>
    <message>
        <source>Task started at %1</source>
        <translation>Tâche commencée le %1</translation>
    </message>
    <message>
        <source>Time is up!</source>
        <translation>Le temps est écoulé&#xa0;!</translation>
    </message>
    <message>
        <source>%1 have passed</source>
        <translation>Temps écoulé&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n TODO tasks are pending</source>
        <translation>
            <numerusform>%n tâche à faire en attente</numerusform>
            <numerusform>%n tâches à faire en attente</numerusform>
        </translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Commencer la pause</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
</context>
<context>
    <name>Services::DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
</context>
<context>
    <name>BreakOffer</name>
    <message>
        <source>Start next task</source>
        <translation>Commencer la tâche suivante</translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Commencer la pause</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
</context>
<context>
    <name>BreakSettings</name>
    <message>
        <source>Breaks</source>
        <translation>Pauses</translation>
    </message>
    <message>
        <source>Offer a break when a task ends</source>
        <translation>Proposer une pause à la fin d’une tâche</translation>
    </message>
    <message>
        <source>3 min</source>
        <translation>3 min</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>20 min</source>
        <translation>20 min</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>2 tasks</source>
        <translation>2 tâches</translation>
    </message>
    <message>
        <source>3 tasks</source>
        <translation>3 tâches</translation>
    </message>
    <message>
        <source>4 tasks</source>
        <translation>4 tâches</translation>
    </message>
    <message>
        <source>5 tasks</source>
        <translation>5 tâches</translation>
    </message>
    <message>
        <source>6 tasks</source>
        <translation>6 tâches</translation>
    </message>
    <message>
        <source>Short break</source>
        <translation>Pause courte</translation>
    </message>
    <message>
        <source>Long break</source>
        <translation>Pause longue</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>Pause longue après</translation>
    </message>
    <message>
        <source>Start breaks by themselves</source>
        <translation>Commencer les pauses d’elles-mêmes</translation>
    </message>
    <message>
        <source>Start the next task after a break by itself</source>
        <translation>Commencer la tâche suivante d’elle-même après une pause</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>daily goal</comment>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Daily focus goal</source>
        <translation>Objectif quotidien de concentration</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Progress and alerts</source>
        <translation>Progression et alertes</translation>
    </message>
    <message>
        <source>Never</source>
        <comment>select</comment>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>Each 15 minutes</source>
        <comment>select</comment>
        <translation>Toutes les 15 min</translation>
    </message>
    <message>
        <source>Each 30 minutes</source>
        <comment>select</comment>
        <translation>Toutes les 30 min</translation>
    </message>
    <message>
        <source>Each hour</source>
        <comment>select</comment>
        <translation>Toutes les heures</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <translation>Système</translation>
    </message>
    <message>
        <source>Light</source>
        <comment>theme</comment>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>theme</comment>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Todo reminder:</source>
        <translation>Rappel des tâches&#xa0;:</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Thème&#xa0;:</translation>
    </message>
    <message>
        <source>Show taskbar progress</source>
        <translation>Progression dans la barre des tâches</translation>
    </message>
    <message>
        <source>Show progress notifications</source>
        <translation>Notifications de progression</translation>
    </message>
    <message>
        <source>Show tray icon progress</source>
        <translation>Progression dans la zone de notification</translation>
    </message>
    <message>
        <source>Play a sound when time is up</source>
        <translation>Jouer un son à la fin</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Keep running in the tray when the window is closed</source>
        <translation>Rester dans la zone de notification</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>idle pause</comment>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Pause while the screen is locked or the computer sleeps</source>
        <translation>Pause pendant le verrouillage ou la veille</translation>
    </message>
    <message>
        <source>Pause while the screen is locked or the computer sleeps (not available here)</source>
        <translation>Pause pendant le verrouillage ou la veille (indisponible ici)</translation>
    </message>
    <message>
        <source>Pause after N minutes without keyboard or mouse</source>
        <translation>Pause après N minutes sans clavier ni souris</translation>
    </message>
    <message>
        <source>Pause after N minutes without keyboard or mouse (not available here)</source>
        <translation>Pause après N minutes sans clavier ni souris (indisponible ici)</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
</context>
<context>
    <name>SetupTab</name>
    <message>
        <source>Task description</source>
        <translation>Description de la tâche</translation>
    </message>
    <message>
        <source>I will do...</source>
        <translation>Je vais faire…</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
</context>
<context>
    <name>StatisticsTab</name>
    <message>
        <source>Export the history</source>
        <translation>Exporter l’historique</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Fichiers JSON (*.json)</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>Fichiers iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The history was exported.</source>
        <translation>L’historique a été exporté.</translation>
    </message>
    <message>
        <source>The history could not be exported.</source>
        <translation>L’historique n’a pas pu être exporté.</translation>
    </message>
    <message>
        <source>This week</source>
        <comment>select</comment>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <comment>select</comment>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>This year</source>
        <comment>select</comment>
        <translation>Cette année</translation>
    </message>
    <message>
        <source>All time</source>
        <comment>select</comment>
        <translation>Depuis le début</translation>
    </message>
    <message>
        <source>No focused time yet.</source>
        <translation>Pas encore de temps de concentration.</translation>
    </message>
    <message>
        <source>Finish a timed interval and your totals, streak and charts will appear here.</source>
        <translation>Terminez un intervalle et vos totaux, votre série et vos graphiques apparaîtront ici.</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Cette semaine</translation>
    </message>
    <message>
        <source>Streak</source>
        <translation>Série</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>Hours per day, last 14 days</source>
        <translation>Heures par jour, 14 derniers jours</translation>
    </message>
    <message>
        <source>Hours per week, last 12 weeks</source>
        <translation>Heures par semaine, 12 dernières semaines</translation>
    </message>
    <message>
        <source>Most time:</source>
        <translation>Le plus de temps&#xa0;:</translation>
    </message>
    <message>
        <source>Range of the most worked-on tasks</source>
        <translation>Période des tâches les plus travaillées</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Export the whole history:</source>
        <translation>Exporter tout l’historique&#xa0;:</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Export the history as CSV</source>
        <translation>Exporter l’historique en CSV</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Export the history as JSON</source>
        <translation>Exporter l’historique en JSON</translation>
    </message>
    <message>
        <source>iCalendar</source>
        <translation>iCalendar</translation>
    </message>
    <message>
        <source>Export the history as iCalendar</source>
        <translation>Exporter l’historique en iCalendar</translation>
    </message>
    <message>
        <source>The history was exported to %1.</source>
        <translation>L&apos;historique a été exporté vers %1.</translation>
    </message>
    <message>
        <source>Mark CSV files as UTF-8 for spreadsheets</source>
        <translation>Marquer les fichiers CSV comme UTF-8 pour les tableurs</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Description of the record</source>
        <translation>Description de l’entrée</translation>
    </message>
</context>
<context>
    <name>TasksListTab</name>
    <message>
        <source>Done</source>
        <translation>Terminées</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>À faire</translation>
    </message>
</context>
<context>
    <name>TimerTab</name>
    <message>
        <source>Task description</source>
        <translation>Description de la tâche</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Interval discarded</source>
        <translation>Intervalle abandonné</translation>
    </message>
    <message>
        <source>Time left, paused: %1</source>
        <translation>Temps restant, en pause&#xa0;: %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Temps restant&#xa0;: %1</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Go on counting down (Space)</source>
        <translation>Reprendre le décompte (Espace)</translation>
    </message>
    <message>
        <source>Hold the time while you are away (Space)</source>
        <translation>Suspendre le temps pendant votre absence (Espace)</translation>
    </message>
    <message>
        <source>Finish now and keep the time</source>
        <translation>Terminer maintenant et garder le temps</translation>
    </message>
    <message>
        <source>Discard this interval</source>
        <translation>Abandonner cet intervalle</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Break is over</source>
        <translation>La pause est terminée</translation>
    </message>
    <message numerus="yes">
        <source>Time for a %n-minute break</source>
        <translation>
            <numerusform>C’est l’heure d’une pause de %n minute</numerusform>
            <numerusform>C’est l’heure d’une pause de %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>+1 min</source>
        <translation>+1 min</translation>
    </message>
    <message>
        <source>One more minute</source>
        <translation>Une minute de plus</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 min</translation>
    </message>
    <message>
        <source>Five more minutes</source>
        <translation>Cinq minutes de plus</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>To-do removed</source>
        <translation>Tâche supprimée</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>select</comment>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>select</comment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Mark done</source>
        <comment>select</comment>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>New to-do item</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>+ Add task</source>
        <translation>+ Ajouter une tâche</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
</context>
<context>
    <name>UndoBanner</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Update available</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>A newer version of Kestrova is available.</source>
        <translation>Une nouvelle version de Kestrova est disponible.</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Ouvrir la page</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>Minuteur</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>History and to-do</source>
        <translation>Historique et tâches</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
</context>
<context>
    <name>Models::BreakCycle</name>
    <message>
        <source>Break is over</source>
        <translation>La pause est terminée</translation>
    </message>
    <message>
        <source>Start next task</source>
        <translation>Commencer la tâche suivante</translation>
    </message>
</context>
<context>
    <name>History::DailyGoal</name>
    <message>
        <source>Daily focus goal reached</source>
        <translation>Objectif quotidien de concentration atteint</translation>
    </message>
    <message>
        <source>Today %1 of %2</source>
        <translation>Aujourd’hui %1 sur %2</translation>
    </message>
</context>
<context>
    <name>Common::DescriptionText</name>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>La description ne doit pas dépasser %1 caractères.</translation>
    </message>
    <message>
        <source>The description must not contain line breaks or control characters.</source>
        <translation>La description ne doit pas contenir de sauts de ligne ni de caractères de contrôle.</translation>
    </message>
</context>
<context>
    <name>Control::ControlAdaptor</name>
    <message>
        <source>%1 takes no arguments, not &quot;%2&quot;.</source>
        <translation>%1 ne prend aucun argument, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1 takes the arguments &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>%1 prend les arguments «&#xa0;%2&#xa0;», pas «&#xa0;%3&#xa0;».</translation>
    </message>
</context>
<context>
    <name>IntervalDialog</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Duration (hours:minutes)</source>
        <translation>Durée (heures:minutes)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>History::HistorySearchModel</name>
    <message>
        <source>Enter a description.</source>
        <translation>Saisissez une description.</translation>
    </message>
    <message>
        <source>Enter the start as a date like %1 and a time like %2.</source>
        <translation>Saisissez le début comme une date telle que %1 et une heure telle que %2.</translation>
    </message>
    <message>
        <source>The start lies in the future.</source>
        <translation>Le début est dans le futur.</translation>
    </message>
    <message>
        <source>Enter the duration as hours and minutes like 1:30, at most 24 hours.</source>
        <translation>Saisissez la durée en heures et minutes, par exemple 1:30, au plus 24 heures.</translation>
    </message>
</context>
<context>
    <name>Platform::PlatformChoice</name>
    <message>
        <source>Kestrova cannot start: QT_QPA_PLATFORM=%1 names no display that can be used here.</source>
        <translation>Kestrova ne peut pas démarrer : QT_QPA_PLATFORM=%1 ne désigne aucun affichage utilisable ici.</translation>
    </message>
    <message>
        <source>Kestrova cannot start: there is neither a Wayland display it can use (with the package qtwayland5) nor an X11 display.</source>
        <translation>Kestrova ne peut pas démarrer : il n’y a ni affichage Wayland utilisable (avec le paquet qtwayland5) ni affichage X11.</translation>
    </message>
</context>
<context>
    <name>Control::ApplicationAdaptor</name>
    <message>
        <source>activation-token and desktop-startup-id must be strings.</source>
        <translation>activation-token et desktop-startup-id doivent être des chaînes.</translation>
    </message>
    <message>
        <source>The action %1 takes no parameter.</source>
        <translation>L’action %1 ne prend aucun paramètre.</translation>
    </message>
    <message>
        <source>There is no action %1.</source>
        <translation>Il n’y a pas d’action %1.</translation>
    </message>
    <message>
        <source>%1 takes the arguments &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>%1 prend les arguments «&#xa0;%2&#xa0;», pas «&#xa0;%3&#xa0;».</translation>
    </message>
</context>
<context>
    <name>PresenceRules</name>
    <message>
        <source>Paused for less than a minute while you were away</source>
        <translation>En pause moins d’une minute pendant votre absence</translation>
    </message>
    <message numerus="yes">
        <source>Paused for %n min while you were away</source>
        <translation>
            <numerusform>En pause %n min pendant votre absence</numerusform>
            <numerusform>En pause %n min pendant votre absence</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You were away %n min: keep that time / discard it</source>
        <translation>
            <numerusform>Vous étiez absent %n min : garder ce temps / l’ignorer</numerusform>
            <numerusform>Vous étiez absent %n min : garder ce temps / l’ignorer</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AwayPrompt</name>
    <message>
        <source>Keep that time</source>
        <translation>Garder ce temps</translation>
    </message>
    <message>
        <source>Discard it</source>
        <translation>L’ignorer</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>%1 could not be read. Kestrova saved what it could and kept the file as %2.</source>
        <translation>%1 n’a pas pu être lu. Kestrova a sauvé ce qui pouvait l’être et a conservé le fichier sous le nom %2.</translation>
    </message>
    <message>
        <source>%1 could not be read and was left as it is. Kestrova started without it.</source>
        <translation>%1 n’a pas pu être lu et a été laissé tel quel. Kestrova a démarré sans ce fichier.</translation>
    </message>
</context>
</TS>
