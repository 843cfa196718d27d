import QtQuick 2.9
import Kestrova 1.0
import "../Controls"
import "../Style"

// The "Breaks" group of the settings page and the daily goal, each bound to its setting.
Column {
    id: breakSettings

    // Where the drop-downs open their lists.
    property var globalParent
    property int itemHeight: 26

    spacing: 1

    // The index of `value` in a list model's `role`, -1 for a value set elsewhere.
    function indexOfValue(model, role, value) {
        for (var i = 0; i < model.count; ++i) {
            if (model.get(i)[role] === value) {
                return i
            }
        }
        return -1
    }

    ListModel {
        id: shortBreakModel
        ListElement { caption: qsTr("3 min"); minutes: 3; isenabled: true }
        ListElement { caption: qsTr("5 min"); minutes: 5; isenabled: true }
        ListElement { caption: qsTr("10 min"); minutes: 10; isenabled: true }
        ListElement { caption: qsTr("15 min"); minutes: 15; isenabled: true }
    }

    ListModel {
        id: longBreakModel
        ListElement { caption: qsTr("10 min"); minutes: 10; isenabled: true }
        ListElement { caption: qsTr("15 min"); minutes: 15; isenabled: true }
        ListElement { caption: qsTr("20 min"); minutes: 20; isenabled: true }
        ListElement { caption: qsTr("30 min"); minutes: 30; isenabled: true }
    }

    ListModel {
        id: longAfterModel
        ListElement { caption: qsTr("2 tasks"); tasks: 2; isenabled: true }
        ListElement { caption: qsTr("3 tasks"); tasks: 3; isenabled: true }
        ListElement { caption: qsTr("4 tasks"); tasks: 4; isenabled: true }
        ListElement { caption: qsTr("5 tasks"); tasks: 5; isenabled: true }
        ListElement { caption: qsTr("6 tasks"); tasks: 6; isenabled: true }
    }

    // Worded as every other duration of the program.
    ListModel {
        id: goalModel
        Component.onCompleted: {
            append({ "caption": qsTr("Off", "daily goal"), "minutes": 0, "isenabled": true })
            var choices = [30, 60, 120, 180, 240, 360, 480, 720]
            for (var i = 0; i < choices.length; ++i) {
                append({ "caption": Durations.format(choices[i] * 60000), "minutes": choices[i], "isenabled": true })
            }
        }
    }

    StyledText {
        objectName: "breaksHeading"
        text: qsTr("Breaks")
        font.family: Style.mediumFont
        font.weight: Font.Medium
        isActive: false
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    StyledCheckbox {
        objectName: "offerBreaksCheckbox"
        x: 10
        width: breakSettings.width - x
        height: Math.max(breakSettings.itemHeight, implicitHeight)
        text: qsTr("Offer a break when a task ends")
        checked: settings.offerBreaks
        onToggled: settings.offerBreaks = checked
    }

    SettingChoice {
        comboBox.objectName: "shortBreakComboBox"
        width: breakSettings.width
        minimumHeight: breakSettings.itemHeight
        enabled: settings.offerBreaks
        globalParent: breakSettings.globalParent
        text: qsTr("Short break")
        model: shortBreakModel
        selectedIndex: breakSettings.indexOfValue(shortBreakModel, "minutes", settings.shortBreakMinutes)
        onChosen: settings.shortBreakMinutes = shortBreakModel.get(index).minutes
    }

    SettingChoice {
        comboBox.objectName: "longBreakComboBox"
        width: breakSettings.width
        minimumHeight: breakSettings.itemHeight
        enabled: settings.offerBreaks
        globalParent: breakSettings.globalParent
        text: qsTr("Long break")
        model: longBreakModel
        selectedIndex: breakSettings.indexOfValue(longBreakModel, "minutes", settings.longBreakMinutes)
        onChosen: settings.longBreakMinutes = longBreakModel.get(index).minutes
    }

    SettingChoice {
        comboBox.objectName: "longBreakAfterComboBox"
        width: breakSettings.width
        minimumHeight: breakSettings.itemHeight
        enabled: settings.offerBreaks
        globalParent: breakSettings.globalParent
        text: qsTr("Long break after")
        model: longAfterModel
        selectedIndex: breakSettings.indexOfValue(longAfterModel, "tasks", settings.longBreakAfter)
        onChosen: settings.longBreakAfter = longAfterModel.get(index).tasks
    }

    StyledCheckbox {
        objectName: "autoStartBreaksCheckbox"
        x: 10
        width: breakSettings.width - x
        height: Math.max(breakSettings.itemHeight, implicitHeight)
        enabled: settings.offerBreaks
        text: qsTr("Start breaks by themselves")
        checked: settings.autoStartBreaks
        onToggled: settings.autoStartBreaks = checked
    }

    StyledCheckbox {
        objectName: "autoStartNextTaskCheckbox"
        x: 10
        width: breakSettings.width - x
        height: Math.max(breakSettings.itemHeight, implicitHeight)
        enabled: settings.offerBreaks
        text: qsTr("Start the next task after a break by itself")
        checked: settings.autoStartNextTask
        onToggled: settings.autoStartNextTask = checked
    }

    SettingChoice {
        comboBox.objectName: "dailyGoalComboBox"
        // Every choice at once: the list opens upwards with room to spare.
        comboBox.maxCount: 9
        width: breakSettings.width
        minimumHeight: breakSettings.itemHeight
        globalParent: breakSettings.globalParent
        text: qsTr("Daily focus goal")
        model: goalModel
        selectedIndex: breakSettings.indexOfValue(goalModel, "minutes", settings.dailyFocusGoalMinutes)
        onChosen: settings.dailyFocusGoalMinutes = goalModel.get(index).minutes
    }
}
