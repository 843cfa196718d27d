<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Tray::TrayMenu</name>
    <message numerus="yes">
        <source>Running, %n minute(s) left.</source>
        <translation>
            <numerusform>Running, %n minute left.</numerusform>
            <numerusform>Running, %n minutes left.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Running, %n minute(s) left: %1</source>
        <translation>
            <numerusform>Running, %n minute left: %1</numerusform>
            <numerusform>Running, %n minutes left: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left.</source>
        <translation>
            <numerusform>Paused, %n minute left.</numerusform>
            <numerusform>Paused, %n minutes left.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paused, %n minute(s) left: %1</source>
        <translation>
            <numerusform>Paused, %n minute left: %1</numerusform>
            <numerusform>Paused, %n minutes left: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>History::StatisticsModel</name>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n TODO tasks are pending</source>
        <translation>
            <numerusform>%n TODO task is pending</numerusform>
            <numerusform>%n TODO tasks are pending</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SetupTab</name>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StatisticsTab</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimerTab</name>
    <message numerus="yes">
        <source>Time for a %n-minute break</source>
        <translation>
            <numerusform>Time for a %n-minute break</numerusform>
            <numerusform>Time for a %n-minute break</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PresenceRules</name>
    <message numerus="yes">
        <source>Paused for %n min while you were away</source>
        <translation>
            <numerusform>Paused for %n min while you were away</numerusform>
            <numerusform>Paused for %n min while you were away</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>You were away %n min: keep that time / discard it</source>
        <translation>
            <numerusform>You were away %n min: keep that time / discard it</numerusform>
            <numerusform>You were away %n min: keep that time / discard it</numerusform>
        </translation>
    </message>
</context>
</TS>
