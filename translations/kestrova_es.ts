<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
</context>
<context>
    <name>Services::DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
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
    <name>TasksListTab</name>
    <message>
        <source>Done</source>
        <translation>Hechas</translation>
    </message>
    <message>
        <source>Todo</source>
        <translation>Pendientes</translation>
    </message>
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
        <source>Period</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>Nothing found</source>
        <translation>No se encontró nada</translation>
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
        <source>To-do removed</source>
        <translation>Tarea eliminada</translation>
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
</context>
</TS>
