import QtQuick 2.9
import QtQuick.Layouts 1.3
import "../Controls"
import "../Style"

// The preferences, each control bound to its property of the settings model.
Item {
    id: settingsTab

    function activateTab() {
    }

    ListModel {
        id: reminderModel
        ListElement { caption: qsTr("Never", "select"); isenabled: true }
        ListElement { caption: qsTr("Each 15 minutes", "select"); isenabled: true }
        ListElement { caption: qsTr("Each 30 minutes", "select"); isenabled: true }
        ListElement { caption: qsTr("Each hour", "select"); isenabled: true }
    }

    ListModel {
        id: themeModel
        ListElement { caption: qsTr("System", "theme"); isenabled: true }
        ListElement { caption: qsTr("Light", "theme"); isenabled: true }
        ListElement { caption: qsTr("Dark", "theme"); isenabled: true }
    }

    ListModel {
        id: shortBreakModel
        ListElement { minutes: 3 }
        ListElement { minutes: 5 }
        ListElement { minutes: 10 }
        ListElement { minutes: 15 }
    }

    ListModel {
        id: longBreakModel
        ListElement { minutes: 10 }
        ListElement { minutes: 15 }
        ListElement { minutes: 20 }
        ListElement { minutes: 30 }
    }

    ListModel {
        id: longAfterModel
        ListElement { tasks: 2 }
        ListElement { tasks: 3 }
        ListElement { tasks: 4 }
        ListElement { tasks: 5 }
        ListElement { tasks: 6 }
    }

    // The index of `value` in a list model's `role`, -1 for a value set elsewhere.
    function indexOfValue(model, role, value) {
        for (let i = 0; i < model.count; ++i) {
            if (model.get(i)[role] === value) {
                return i
            }
        }
        return -1
    }

    // The groups scroll when the window is too short for all of them.
    Flickable {
        id: optionsFlickable
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 14
        contentHeight: optionsColumn.height + 14
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: optionsColumn

            property int itemHeight: 30

            width: optionsFlickable.width
            spacing: 2

            StyledText {
                objectName: "generalHeading"
                text: qsTr("General")
                font.family: Style.mediumFont
                font.weight: Font.Medium
                isActive: false
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Item {
                width: optionsColumn.width
                height: optionsColumn.itemHeight

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 20

                    StyledText {
                        id: reminderLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Todo reminder:")
                    }

                    ComboBoxPopup {
                        id: reminderComboBox
                        objectName: "reminderComboBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 120
                        height: 24
                        model: reminderModel
                        globalParent: settingsTab
                        itemHeight: 30
                        dropDownWidth: 150
                        dockLeft: true
                        dockLeftMargin: -17
                        accessibleName: reminderLabel.text

                        selectedIndex: settings.todoReminderSelectedIndex

                        onComboItemSelected: settings.todoReminderSelectedIndex = index
                    }
                }
            }

            Item {
                width: optionsColumn.width
                height: optionsColumn.itemHeight

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 20

                    StyledText {
                        id: themeLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Theme:")
                    }

                    ComboBoxPopup {
                        id: themeComboBox
                        objectName: "themeComboBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 120
                        height: 24
                        model: themeModel
                        globalParent: settingsTab
                        itemHeight: 30
                        dropDownWidth: 150
                        dockLeft: true
                        dockLeftMargin: -17
                        accessibleName: themeLabel.text
                        selectedIndex: themeSwitcher.choice

                        onComboItemSelected: themeSwitcher.choice = index
                    }
                }
            }

            StyledCheckbox {
                id: startAtLoginCheckbox
                objectName: "startAtLoginCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Start at login")
                checked: settings.startAtLogin
                onToggled: settings.startAtLogin = checked
            }

            StyledCheckbox {
                id: keepRunningInTrayCheckbox
                objectName: "keepRunningInTrayCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Keep running in the tray when the window is closed")
                checked: settings.keepRunningInTray
                onToggled: settings.keepRunningInTray = checked
            }

            Item {
                width: 1
                height: 8
            }

            StyledText {
                objectName: "progressHeading"
                text: qsTr("Progress and alerts")
                font.family: Style.mediumFont
                font.weight: Font.Medium
                isActive: false
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            StyledCheckbox {
                id: showTaskBarProgressCheckbox
                objectName: "showTaskBarProgressCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Show taskbar progress")
                checked: settings.showTaskBarProgress
                onToggled: settings.showTaskBarProgress = checked
            }

            StyledCheckbox {
                id: showProgressNotificationsCheckbox
                objectName: "showProgressNotificationsCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Show progress notifications")
                checked: settings.showProgressNotifications
                onToggled: settings.showProgressNotifications = checked
            }

            StyledCheckbox {
                id: showTrayIconCheckbox
                objectName: "showTrayIconCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Show tray icon progress")
                checked: settings.showTrayIcon
                onToggled: settings.showTrayIcon = checked
            }

            StyledCheckbox {
                id: playSoundCheckbox
                objectName: "playSoundCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Play a sound when time is up")
                checked: settings.playSound
                onToggled: settings.playSound = checked
            }

            Item {
                width: 1
                height: 8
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
                id: offerBreaksCheckbox
                objectName: "offerBreaksCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Offer a break when a task ends")
                checked: settings.offerBreaks
                onToggled: settings.offerBreaks = checked
            }

            Item {
                width: optionsColumn.width
                height: optionsColumn.itemHeight
                enabled: settings.offerBreaks

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10

                    StyledText {
                        id: shortBreakLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Short:")
                    }

                    ComboBoxPopup {
                        objectName: "shortBreakComboBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 80
                        height: 24
                        model: ListModel {
                            ListElement { caption: qsTr("3 min"); isenabled: true }
                            ListElement { caption: qsTr("5 min"); isenabled: true }
                            ListElement { caption: qsTr("10 min"); isenabled: true }
                            ListElement { caption: qsTr("15 min"); isenabled: true }
                        }
                        globalParent: settingsTab
                        itemHeight: 30
                        dropDownWidth: 100
                        dockLeft: true
                        dockLeftMargin: -17
                        accessibleName: qsTr("Short break")
                        selectedIndex: settingsTab.indexOfValue(shortBreakModel, "minutes", settings.shortBreakMinutes)
                        onComboItemSelected: settings.shortBreakMinutes = shortBreakModel.get(index).minutes
                    }

                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Long:")
                    }

                    ComboBoxPopup {
                        objectName: "longBreakComboBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 80
                        height: 24
                        model: ListModel {
                            ListElement { caption: qsTr("10 min"); isenabled: true }
                            ListElement { caption: qsTr("15 min"); isenabled: true }
                            ListElement { caption: qsTr("20 min"); isenabled: true }
                            ListElement { caption: qsTr("30 min"); isenabled: true }
                        }
                        globalParent: settingsTab
                        itemHeight: 30
                        dropDownWidth: 100
                        dockLeft: true
                        dockLeftMargin: -17
                        accessibleName: qsTr("Long break")
                        selectedIndex: settingsTab.indexOfValue(longBreakModel, "minutes", settings.longBreakMinutes)
                        onComboItemSelected: settings.longBreakMinutes = longBreakModel.get(index).minutes
                    }

                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Long after:")
                    }

                    ComboBoxPopup {
                        objectName: "longBreakAfterComboBox"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 90
                        height: 24
                        model: ListModel {
                            ListElement { caption: qsTr("2 tasks"); isenabled: true }
                            ListElement { caption: qsTr("3 tasks"); isenabled: true }
                            ListElement { caption: qsTr("4 tasks"); isenabled: true }
                            ListElement { caption: qsTr("5 tasks"); isenabled: true }
                            ListElement { caption: qsTr("6 tasks"); isenabled: true }
                        }
                        globalParent: settingsTab
                        itemHeight: 30
                        dropDownWidth: 100
                        dockLeft: true
                        dockLeftMargin: -17
                        accessibleName: qsTr("Long break after")
                        selectedIndex: settingsTab.indexOfValue(longAfterModel, "tasks", settings.longBreakAfter)
                        onComboItemSelected: settings.longBreakAfter = longAfterModel.get(index).tasks
                    }
                }
            }

            StyledCheckbox {
                id: autoStartBreaksCheckbox
                objectName: "autoStartBreaksCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                enabled: settings.offerBreaks
                text: qsTr("Start breaks by themselves")
                checked: settings.autoStartBreaks
                onToggled: settings.autoStartBreaks = checked
            }

            StyledCheckbox {
                id: autoStartNextTaskCheckbox
                objectName: "autoStartNextTaskCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                enabled: settings.offerBreaks
                text: qsTr("Start the next task after a break by itself")
                checked: settings.autoStartNextTask
                onToggled: settings.autoStartNextTask = checked
            }
        }
    }
}
