import QtQuick 2.9
import QtQuick.Layouts 1.3
import "../Controls"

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

    // Two short groups keep every option on one screen in the longest translation.
    Column {
        id: optionsColumn

        property int itemHeight: 30

        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 14
        spacing: 2

        StyledText {
            objectName: "generalHeading"
            text: qsTr("General")
            font.family: robotoMedium.name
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
                    glowEnabled: false
                    glowTopMargin: 2
                    accessibleName: reminderLabel.text

                    Component.onCompleted: selectedIndex = settings.todoReminderSelectedIndex
                    onComboItemSelected: settings.todoReminderSelectedIndex = selectedIndex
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
                    glowEnabled: false
                    glowTopMargin: 2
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
            Component.onCompleted: checked = settings.startAtLogin
            onCheckedChanged: settings.startAtLogin = checked
        }

        StyledCheckbox {
            id: keepRunningInTrayCheckbox
            objectName: "keepRunningInTrayCheckbox"
            x: 10
            width: optionsColumn.width - x
            height: Math.max(optionsColumn.itemHeight, implicitHeight)
            text: qsTr("Keep running in the tray when the window is closed")
            Component.onCompleted: checked = settings.keepRunningInTray
            onCheckedChanged: settings.keepRunningInTray = checked
        }

        Item {
            width: 1
            height: 8
        }

        StyledText {
            objectName: "progressHeading"
            text: qsTr("Progress and alerts")
            font.family: robotoMedium.name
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
            Component.onCompleted: checked = settings.showTaskBarProgress
            onCheckedChanged: settings.showTaskBarProgress = checked
        }

        StyledCheckbox {
            id: showProgressNotificationsCheckbox
            objectName: "showProgressNotificationsCheckbox"
            x: 10
            width: optionsColumn.width - x
            height: Math.max(optionsColumn.itemHeight, implicitHeight)
            text: qsTr("Show progress notifications")
            Component.onCompleted: checked = settings.showProgressNotifications
            onCheckedChanged: settings.showProgressNotifications = checked
        }

        StyledCheckbox {
            id: showTrayIconCheckbox
            objectName: "showTrayIconCheckbox"
            x: 10
            width: optionsColumn.width - x
            height: Math.max(optionsColumn.itemHeight, implicitHeight)
            text: qsTr("Show tray icon progress")
            Component.onCompleted: checked = settings.showTrayIcon
            onCheckedChanged: settings.showTrayIcon = checked
        }

        StyledCheckbox {
            id: playSoundCheckbox
            objectName: "playSoundCheckbox"
            x: 10
            width: optionsColumn.width - x
            height: Math.max(optionsColumn.itemHeight, implicitHeight)
            text: qsTr("Play a sound when time is up")
            Component.onCompleted: checked = settings.playSound
            onCheckedChanged: settings.playSound = checked
        }
    }
}
