<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Control::CommandLine</name>
    <message>
        <source>Start a task of this duration (25m, 1h30m, 90s or a number of minutes); the words after it are its description. Starts Kestrova first when it does not run.</source>
        <translation>Iniciar una tarea de esta duración (25m, 1h30m, 90s o un número de minutos); las palabras siguientes son su descripción. Inicia primero Kestrova si no está en ejecución.</translation>
    </message>
    <message>
        <source>Pause the running task.</source>
        <translation>Pausar la tarea en curso.</translation>
    </message>
    <message>
        <source>Resume the paused task.</source>
        <translation>Reanudar la tarea en pausa.</translation>
    </message>
    <message>
        <source>Pause the running task, resume the paused one, or start the last task again.</source>
        <translation>Pausar la tarea en curso, reanudar la que está en pausa o volver a iniciar la última tarea.</translation>
    </message>
    <message>
        <source>Stop the task and record the time spent.</source>
        <translation>Detener la tarea y registrar el tiempo empleado.</translation>
    </message>
    <message>
        <source>Cancel the task without recording it.</source>
        <translation>Cancelar la tarea sin registrarla.</translation>
    </message>
    <message>
        <source>Show the window. Starts Kestrova first when it does not run.</source>
        <translation>Mostrar la ventana. Inicia primero Kestrova si no está en ejecución.</translation>
    </message>
    <message>
        <source>End Kestrova as closing its window does.</source>
        <translation>Salir de Kestrova como al cerrar su ventana.</translation>
    </message>
    <message>
        <source>Print the state, the time left and the description on one line.</source>
        <translation>Mostrar el estado, el tiempo restante y la descripción en una línea.</translation>
    </message>
    <message>
        <source>A focus timer: work on one task at a time in timed intervals.</source>
        <translation>Un temporizador de concentración: trabaje en una sola tarea a la vez, en intervalos cronometrados.</translation>
    </message>
    <message>
        <source>With --status: the line to print, with {state}, {remaining}, {duration} and {description}.</source>
        <translation>Con --status: la línea que se imprime, con {state}, {remaining}, {duration} y {description}.</translation>
    </message>
    <message>
        <source>Run without writing settings, tasks or state files.</source>
        <translation>Funcionar sin escribir la configuración, las tareas ni los archivos de estado.</translation>
    </message>
    <message>
        <source>Start with the window hidden in the tray, if there is a tray.</source>
        <translation>Iniciar con la ventana oculta en la bandeja, si la hay.</translation>
    </message>
    <message>
        <source>With --start: the task&apos;s description.</source>
        <translation>Con --start: la descripción de la tarea.</translation>
    </message>
    <message>
        <source>Write the whole history as csv, json or ics to the file named after the format, or to the standard output: --export FORMAT [FILE].</source>
        <translation>Escribir todo el historial como csv, json o ics en el archivo con el nombre del formato, o en la salida estándar: --export FORMATO [ARCHIVO].</translation>
    </message>
    <message>
        <source>Give one command at a time, not --%1 and --%2.</source>
        <translation>Indique un solo comando cada vez, no --%1 y --%2.</translation>
    </message>
    <message>
        <source>--format only goes with --status.</source>
        <translation>--format solo se usa con --status.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>--minimized only goes with starting Kestrova, not with --%1.</source>
        <translation>--minimized solo se usa al iniciar Kestrova, no con --%1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a duration; write it like 25m, 1h30m, 90s or 25.</source>
        <translation>«%1» no es una duración; escríbala como 25m, 1h30m, 90s o 25.</translation>
    </message>
    <message>
        <source>The duration must be between 1 second and 23 hours 59 minutes.</source>
        <translation>La duración debe estar entre 1 segundo y 23 horas 59 minutos.</translation>
    </message>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>La descripción no debe superar los %1 caracteres.</translation>
    </message>
    <message>
        <source>duration</source>
        <translation>duración</translation>
    </message>
    <message>
        <source>format</source>
        <translation>formato</translation>
    </message>
    <message>
        <source>description</source>
        <translation>descripción</translation>
    </message>
    <message>
        <source>[description...]</source>
        <translation>[descripción...]</translation>
    </message>
    <message>
        <source>Start the break offered after a task.</source>
        <translation>Empezar la pausa ofrecida tras una tarea.</translation>
    </message>
    <message>
        <source>Skip the break offered after a task.</source>
        <translation>Saltar la pausa ofrecida tras una tarea.</translation>
    </message>
    <message>
        <source>Add this much time (1m, 5m or 90s) to the task or break.</source>
        <translation>Añadir este tiempo (1m, 5m o 90s) a la tarea o a la pausa.</translation>
    </message>
    <message>
        <source>The time added must be between 1 second and 23 hours 59 minutes.</source>
        <translation>El tiempo añadido debe estar entre 1 segundo y 23 horas 59 minutos.</translation>
    </message>
</context>
<context>
    <name>Control::ControlClient</name>
    <message>
        <source>Try --help for the list of commands.</source>
        <translation>Pruebe --help para ver la lista de comandos.</translation>
    </message>
    <message>
        <source>Kestrova is not running.</source>
        <translation>Kestrova no se está ejecutando.</translation>
    </message>
    <message>
        <source>There is no session bus to reach Kestrova on.</source>
        <translation>No hay ningún bus de sesión por el que llegar a Kestrova.</translation>
    </message>
    <message>
        <source>Kestrova could not be started.</source>
        <translation>No se pudo iniciar Kestrova.</translation>
    </message>
    <message>
        <source>Kestrova was started but did not answer in time.</source>
        <translation>Kestrova se inició, pero no respondió a tiempo.</translation>
    </message>
</context>
<context>
    <name>Control::TimerControl</name>
    <message>
        <source>A task is already running; stop or cancel it first.</source>
        <translation>Ya hay una tarea en curso; deténgala o cancélela primero.</translation>
    </message>
    <message>
        <source>The duration must be between 1 second and 23 hours 59 minutes.</source>
        <translation>La duración debe estar entre 1 segundo y 23 horas 59 minutos.</translation>
    </message>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>La descripción no debe superar los %1 caracteres.</translation>
    </message>
    <message>
        <source>The task could not be started.</source>
        <translation>No se pudo iniciar la tarea.</translation>
    </message>
    <message>
        <source>No task is running.</source>
        <translation>No hay ninguna tarea en curso.</translation>
    </message>
    <message>
        <source>The task is already paused.</source>
        <translation>La tarea ya está en pausa.</translation>
    </message>
    <message>
        <source>No task is paused.</source>
        <translation>No hay ninguna tarea en pausa.</translation>
    </message>
    <message>
        <source>A task or break is running.</source>
        <translation>Hay una tarea o una pausa en curso.</translation>
    </message>
    <message>
        <source>No break is offered.</source>
        <translation>No se ofrece ninguna pausa.</translation>
    </message>
    <message>
        <source>No next task is offered.</source>
        <translation>No se ofrece ninguna tarea siguiente.</translation>
    </message>
    <message>
        <source>The time added must be at least 1 second and make at most 23 hours 59 minutes in all.</source>
        <translation>El tiempo añadido debe ser de al menos 1 segundo y el total de como mucho 23 horas 59 minutos.</translation>
    </message>
    <message>
        <source>The time could not be added.</source>
        <translation>No se pudo añadir el tiempo.</translation>
    </message>
</context>
<context>
    <name>Tray::TrayMenu</name>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Volver a iniciar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message numerus="yes">
        <source>Running, %n minute(s) left.</source>
        <translation>
            <numerusform>En curso, queda %n minuto.</numerusform>
            <numerusform>En curso, quedan %n minutos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Running, %n minute(s) left: %1</source>
        <translation>
            <numerusform>En curso, queda %n minuto: %1</numerusform>
            <numerusform>En curso, quedan %n minutos: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left.</source>
        <translation>
            <numerusform>En pausa, queda %n minuto.</numerusform>
            <numerusform>En pausa, quedan %n minutos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left: %1</source>
        <translation>
            <numerusform>En pausa, queda %n minuto: %1</numerusform>
            <numerusform>En pausa, quedan %n minutos: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>No task is running.</source>
        <translation>No hay ninguna tarea en curso.</translation>
    </message>
    <message>
        <source>Kestrova</source>
        <translation>Kestrova</translation>
    </message>
    <message>
        <source>Hide Kestrova</source>
        <translation>Ocultar Kestrova</translation>
    </message>
    <message>
        <source>Show Kestrova</source>
        <translation>Mostrar Kestrova</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Empezar la pausa</translation>
    </message>
    <message>
        <source>Skip break</source>
        <translation>Saltar la pausa</translation>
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
        <translation>Acciones</translation>
    </message>
</context>
<context>
    <name>DropdownPopup</name>
    <message>
        <source>Choices</source>
        <translation>Opciones</translation>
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
        <translation>Uso: kestrova --export csv|json|ics [ARCHIVO]</translation>
    </message>
    <message>
        <source>Cannot read the task list in %1</source>
        <translation>No se puede leer la lista de tareas en %1</translation>
    </message>
    <message>
        <source>Cannot write to the standard output</source>
        <translation>No se puede escribir en la salida estándar</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>No se puede escribir %1</translation>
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
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opciones]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumentos:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda sobre las opciones de la línea de comandos.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Muestra la ayuda, incluidas las opciones propias de Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Muestra la información de la versión.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Opción desconocida «%1».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Opciones desconocidas: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Falta un valor después de «%1».</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valor inesperado después de «%1».</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>Today — %1</source>
        <translation>Hoy — %1</translation>
    </message>
    <message>
        <source>Yesterday — %1</source>
        <translation>Ayer — %1</translation>
    </message>
    <message>
        <source>Earlier this week — %1</source>
        <translation>Antes esta semana — %1</translation>
    </message>
    <message>
        <source>Earlier this month — %1</source>
        <translation>Antes este mes — %1</translation>
    </message>
    <message>
        <source>Record removed</source>
        <translation>Registro eliminado</translation>
    </message>
    <message>
        <source>Last week</source>
        <comment>select</comment>
        <translation>Semana pasada</translation>
    </message>
    <message>
        <source>Last month</source>
        <comment>select</comment>
        <translation>Mes pasado</translation>
    </message>
    <message>
        <source>Edit description</source>
        <comment>select</comment>
        <translation>Editar la descripción</translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>select</comment>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Actions for “%1”</source>
        <translation>Acciones para «%1»</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>No se encontró nada</translation>
    </message>
    <message>
        <source>Last 7 days — %1</source>
        <translation>Últimos 7 días — %1</translation>
    </message>
    <message>
        <source>Last 30 days — %1</source>
        <translation>Últimos 30 días — %1</translation>
    </message>
    <message>
        <source>Add interval</source>
        <translation>Añadir intervalo</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Editar registro</translation>
    </message>
    <message>
        <source>Edit start and duration</source>
        <comment>select</comment>
        <translation>Editar inicio y duración</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Buscando…</translation>
    </message>
</context>
<context>
    <name>HistorySearchBar</name>
    <message>
        <source>Today</source>
        <comment>select</comment>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <comment>select</comment>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <comment>select</comment>
        <translation>Últimos 7 días</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <comment>select</comment>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>Search all records</source>
        <translation>Buscar en todos los registros</translation>
    </message>
    <message>
        <source>Search the history</source>
        <translation>Buscar en el historial</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Primer día</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Último día</translation>
    </message>
    <message>
        <source>Add interval</source>
        <translation>Añadir intervalo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Would you like to start some?</source>
        <translation>¿Quiere empezar alguna?</translation>
    </message>
    <message>
        <source>Task started at %1</source>
        <translation>Tarea iniciada el %1</translation>
    </message>
    <message>
        <source>Time is up!</source>
        <translation>¡Se acabó el tiempo!</translation>
    </message>
    <message>
        <source>%1 have passed</source>
        <translation>Han pasado %1</translation>
    </message>
    <message numerus="yes">
        <source>%n TODO tasks are pending</source>
        <translation>
            <numerusform>%n tarea pendiente</numerusform>
            <numerusform>%n tareas pendientes</numerusform>
        </translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Empezar la pausa</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Saltar</translation>
    </message>
</context>
<context>
    <name>Services::DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>BreakOffer</name>
    <message>
        <source>Start next task</source>
        <translation>Empezar la siguiente tarea</translation>
    </message>
    <message>
        <source>Start break</source>
        <translation>Empezar la pausa</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Saltar</translation>
    </message>
</context>
<context>
    <name>BreakSettings</name>
    <message>
        <source>Breaks</source>
        <translation>Pausas</translation>
    </message>
    <message>
        <source>Offer a break when a task ends</source>
        <translation>Ofrecer una pausa al terminar una tarea</translation>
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
        <translation>2 tareas</translation>
    </message>
    <message>
        <source>3 tasks</source>
        <translation>3 tareas</translation>
    </message>
    <message>
        <source>4 tasks</source>
        <translation>4 tareas</translation>
    </message>
    <message>
        <source>5 tasks</source>
        <translation>5 tareas</translation>
    </message>
    <message>
        <source>6 tasks</source>
        <translation>6 tareas</translation>
    </message>
    <message>
        <source>Short break</source>
        <translation>Pausa corta</translation>
    </message>
    <message>
        <source>Long break</source>
        <translation>Pausa larga</translation>
    </message>
    <message>
        <source>Long break after</source>
        <translation>Pausa larga tras</translation>
    </message>
    <message>
        <source>Start breaks by themselves</source>
        <translation>Empezar las pausas solas</translation>
    </message>
    <message>
        <source>Start the next task after a break by itself</source>
        <translation>Empezar la siguiente tarea sola tras una pausa</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>daily goal</comment>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Daily focus goal</source>
        <translation>Objetivo diario de concentración</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Progress and alerts</source>
        <translation>Progreso y avisos</translation>
    </message>
    <message>
        <source>Never</source>
        <comment>select</comment>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>Each 15 minutes</source>
        <comment>select</comment>
        <translation>Cada 15 minutos</translation>
    </message>
    <message>
        <source>Each 30 minutes</source>
        <comment>select</comment>
        <translation>Cada 30 minutos</translation>
    </message>
    <message>
        <source>Each hour</source>
        <comment>select</comment>
        <translation>Cada hora</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <comment>theme</comment>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>theme</comment>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Todo reminder:</source>
        <translation>Recordatorio:</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Tema:</translation>
    </message>
    <message>
        <source>Show taskbar progress</source>
        <translation>Mostrar progreso en la barra de tareas</translation>
    </message>
    <message>
        <source>Show progress notifications</source>
        <translation>Mostrar notificaciones de progreso</translation>
    </message>
    <message>
        <source>Show tray icon progress</source>
        <translation>Mostrar progreso en la bandeja</translation>
    </message>
    <message>
        <source>Play a sound when time is up</source>
        <translation>Reproducir un sonido al terminar</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Iniciar al iniciar sesión</translation>
    </message>
    <message>
        <source>Keep running in the tray when the window is closed</source>
        <translation>Seguir en la bandeja al cerrar la ventana</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>idle pause</comment>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Pause while the screen is locked or the computer sleeps</source>
        <translation>Pausar con la pantalla bloqueada o en suspensión</translation>
    </message>
    <message>
        <source>Pause while the screen is locked or the computer sleeps (not available here)</source>
        <translation>Pausar con la pantalla bloqueada o en suspensión (no disponible aquí)</translation>
    </message>
    <message>
        <source>Pause after N minutes without keyboard or mouse</source>
        <translation>Pausar tras N minutos sin teclado ni ratón</translation>
    </message>
    <message>
        <source>Pause after N minutes without keyboard or mouse (not available here)</source>
        <translation>Pausar tras N minutos sin teclado ni ratón (no disponible aquí)</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
</context>
<context>
    <name>SetupTab</name>
    <message>
        <source>Task description</source>
        <translation>Descripción de la tarea</translation>
    </message>
    <message>
        <source>I will do...</source>
        <translation>Voy a hacer…</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Horas</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutos</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
</context>
<context>
    <name>StatisticsTab</name>
    <message>
        <source>Export the history</source>
        <translation>Exportar el historial</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>Archivos JSON (*.json)</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>Archivos iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>The history was exported.</source>
        <translation>Se exportó el historial.</translation>
    </message>
    <message>
        <source>The history could not be exported.</source>
        <translation>No se pudo exportar el historial.</translation>
    </message>
    <message>
        <source>This week</source>
        <comment>select</comment>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <comment>select</comment>
        <translation>Últimos 30 días</translation>
    </message>
    <message>
        <source>This year</source>
        <comment>select</comment>
        <translation>Este año</translation>
    </message>
    <message>
        <source>All time</source>
        <comment>select</comment>
        <translation>Todo el tiempo</translation>
    </message>
    <message>
        <source>No focused time yet.</source>
        <translation>Todavía no hay tiempo de concentración.</translation>
    </message>
    <message>
        <source>Finish a timed interval and your totals, streak and charts will appear here.</source>
        <translation>Termine un intervalo y aquí aparecerán sus totales, su racha y sus gráficos.</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Esta semana</translation>
    </message>
    <message>
        <source>Streak</source>
        <translation>Racha</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message>
        <source>Hours per day, last 14 days</source>
        <translation>Horas por día, últimos 14 días</translation>
    </message>
    <message>
        <source>Hours per week, last 12 weeks</source>
        <translation>Horas por semana, últimas 12 semanas</translation>
    </message>
    <message>
        <source>Most time:</source>
        <translation>Más tiempo:</translation>
    </message>
    <message>
        <source>Range of the most worked-on tasks</source>
        <translation>Periodo de las tareas más trabajadas</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>No se encontró nada</translation>
    </message>
    <message>
        <source>Export the whole history:</source>
        <translation>Exportar todo el historial:</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Export the history as CSV</source>
        <translation>Exportar el historial como CSV</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Export the history as JSON</source>
        <translation>Exportar el historial como JSON</translation>
    </message>
    <message>
        <source>iCalendar</source>
        <translation>iCalendar</translation>
    </message>
    <message>
        <source>Export the history as iCalendar</source>
        <translation>Exportar el historial como iCalendar</translation>
    </message>
    <message>
        <source>The history was exported to %1.</source>
        <translation>El historial se exportó a %1.</translation>
    </message>
    <message>
        <source>Mark CSV files as UTF-8 for spreadsheets</source>
        <translation>Marcar los archivos CSV como UTF-8 para hojas de cálculo</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Description of the record</source>
        <translation>Descripción del registro</translation>
    </message>
</context>
<context>
    <name>TasksListTab</name>
    <message>
        <source>Done</source>
        <translation>Hechas</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>Pendientes</translation>
    </message>
</context>
<context>
    <name>TimerTab</name>
    <message>
        <source>Task description</source>
        <translation>Descripción de la tarea</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Interval discarded</source>
        <translation>Intervalo descartado</translation>
    </message>
    <message>
        <source>Time left, paused: %1</source>
        <translation>Tiempo restante, en pausa: %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Tiempo restante: %1</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Go on counting down (Space)</source>
        <translation>Seguir la cuenta atrás (Espacio)</translation>
    </message>
    <message>
        <source>Hold the time while you are away (Space)</source>
        <translation>Detener el tiempo mientras está fuera (Espacio)</translation>
    </message>
    <message>
        <source>Finish now and keep the time</source>
        <translation>Terminar ahora y conservar el tiempo</translation>
    </message>
    <message>
        <source>Discard this interval</source>
        <translation>Descartar este intervalo</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Break is over</source>
        <translation>La pausa ha terminado</translation>
    </message>
    <message numerus="yes">
        <source>Time for a %n-minute break</source>
        <translation>
            <numerusform>Hora de una pausa de %n minuto</numerusform>
            <numerusform>Hora de una pausa de %n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>+1 min</source>
        <translation>+1 min</translation>
    </message>
    <message>
        <source>One more minute</source>
        <translation>Un minuto más</translation>
    </message>
    <message>
        <source>+5 min</source>
        <translation>+5 min</translation>
    </message>
    <message>
        <source>Five more minutes</source>
        <translation>Cinco minutos más</translation>
    </message>
</context>
<context>
    <name>TodoPage</name>
    <message>
        <source>To-do removed</source>
        <translation>Tarea eliminada</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>select</comment>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>select</comment>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Mark done</source>
        <comment>select</comment>
        <translation>Marcar hecha</translation>
    </message>
    <message>
        <source>New to-do item</source>
        <translation>Nueva tarea</translation>
    </message>
    <message>
        <source>+ Add task</source>
        <translation>+ Añadir tarea</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
</context>
<context>
    <name>UndoBanner</name>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Update available</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>A newer version of Kestrova is available.</source>
        <translation>Hay una versión más reciente de Kestrova.</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Abrir enlace</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>History and to-do</source>
        <translation>Historial y tareas</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
</context>
<context>
    <name>Models::BreakCycle</name>
    <message>
        <source>Break is over</source>
        <translation>La pausa ha terminado</translation>
    </message>
    <message>
        <source>Start next task</source>
        <translation>Empezar la siguiente tarea</translation>
    </message>
</context>
<context>
    <name>History::DailyGoal</name>
    <message>
        <source>Daily focus goal reached</source>
        <translation>Objetivo diario de concentración alcanzado</translation>
    </message>
    <message>
        <source>Today %1 of %2</source>
        <translation>Hoy %1 de %2</translation>
    </message>
</context>
<context>
    <name>Common::DescriptionText</name>
    <message>
        <source>The description must not be longer than %1 characters.</source>
        <translation>La descripción no debe superar los %1 caracteres.</translation>
    </message>
    <message>
        <source>The description must not contain line breaks or control characters.</source>
        <translation>La descripción no debe contener saltos de línea ni caracteres de control.</translation>
    </message>
</context>
<context>
    <name>Control::ControlAdaptor</name>
    <message>
        <source>%1 takes no arguments, not &quot;%2&quot;.</source>
        <translation>%1 no admite argumentos, no «%2».</translation>
    </message>
    <message>
        <source>%1 takes the arguments &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>%1 admite los argumentos «%2», no «%3».</translation>
    </message>
</context>
<context>
    <name>IntervalDialog</name>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Duration (hours:minutes)</source>
        <translation>Duración (horas:minutos)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>History::HistorySearchModel</name>
    <message>
        <source>Enter a description.</source>
        <translation>Introduzca una descripción.</translation>
    </message>
    <message>
        <source>Enter the start as a date like %1 and a time like %2.</source>
        <translation>Introduzca el inicio como una fecha como %1 y una hora como %2.</translation>
    </message>
    <message>
        <source>The start lies in the future.</source>
        <translation>El inicio está en el futuro.</translation>
    </message>
    <message>
        <source>Enter the duration as hours and minutes like 1:30, at most 24 hours.</source>
        <translation>Introduzca la duración en horas y minutos, como 1:30, como máximo 24 horas.</translation>
    </message>
</context>
<context>
    <name>Platform::PlatformChoice</name>
    <message>
        <source>Kestrova cannot start: QT_QPA_PLATFORM=%1 names no display that can be used here.</source>
        <translation>Kestrova no puede iniciarse: QT_QPA_PLATFORM=%1 no indica ninguna pantalla que se pueda usar aquí.</translation>
    </message>
    <message>
        <source>Kestrova cannot start: there is neither a Wayland display it can use (with the package qtwayland5) nor an X11 display.</source>
        <translation>Kestrova no puede iniciarse: no hay ni una pantalla Wayland utilizable (con el paquete qtwayland5) ni una pantalla X11.</translation>
    </message>
</context>
<context>
    <name>Control::ApplicationAdaptor</name>
    <message>
        <source>activation-token and desktop-startup-id must be strings.</source>
        <translation>activation-token y desktop-startup-id deben ser cadenas.</translation>
    </message>
    <message>
        <source>The action %1 takes no parameter.</source>
        <translation>La acción %1 no admite ningún parámetro.</translation>
    </message>
    <message>
        <source>There is no action %1.</source>
        <translation>No existe la acción %1.</translation>
    </message>
    <message>
        <source>%1 takes the arguments &quot;%2&quot;, not &quot;%3&quot;.</source>
        <translation>%1 admite los argumentos «%2», no «%3».</translation>
    </message>
</context>
<context>
    <name>PresenceRules</name>
    <message>
        <source>Paused for less than a minute while you were away</source>
        <translation>En pausa menos de un minuto mientras no estabas</translation>
    </message>
    <message numerus="yes">
        <source>Paused for %n min while you were away</source>
        <translation>
            <numerusform>En pausa %n min mientras no estabas</numerusform>
            <numerusform>En pausa %n min mientras no estabas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You were away %n min: keep that time / discard it</source>
        <translation>
            <numerusform>Estuviste fuera %n min: conservar ese tiempo / descartarlo</numerusform>
            <numerusform>Estuviste fuera %n min: conservar ese tiempo / descartarlo</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AwayPrompt</name>
    <message>
        <source>Keep that time</source>
        <translation>Conservar ese tiempo</translation>
    </message>
    <message>
        <source>Discard it</source>
        <translation>Descartarlo</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>%1 could not be read. Kestrova saved what it could and kept the file as %2.</source>
        <translation>No se pudo leer %1. Kestrova salvó lo que pudo y guardó el archivo como %2.</translation>
    </message>
    <message>
        <source>%1 could not be read and was left as it is. Kestrova started without it.</source>
        <translation>No se pudo leer %1 y se dejó como estaba. Kestrova se inició sin él.</translation>
    </message>
</context>
</TS>
