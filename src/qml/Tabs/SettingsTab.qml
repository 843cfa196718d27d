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

    Item {
        anchors.fill: parent
        anchors.margins: 20

        Flow {
            id: optionsFlow

            property int itemWidth: 250
            property int itemHeight: 40

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 10

            Item {
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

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
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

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

            Item {
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

                StyledCheckbox {
                    id: showTaskBarProgressCheckbox
                    objectName: "showTaskBarProgressCheckbox"
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Show taskbar progress")
                    Component.onCompleted: checked = settings.showTaskBarProgress
                    onCheckedChanged: settings.showTaskBarProgress = checked
                }
            }

            Item {
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

                StyledCheckbox {
                    id: showProgressNotificationsCheckbox
                    objectName: "showProgressNotificationsCheckbox"
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Show progress notifications")
                    Component.onCompleted: checked = settings.showProgressNotifications
                    onCheckedChanged: settings.showProgressNotifications = checked
                }
            }

            Item {
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

                StyledCheckbox {
                    id: showTrayIconCheckbox
                    objectName: "showTrayIconCheckbox"
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Show tray icon progress")
                    Component.onCompleted: checked = settings.showTrayIcon
                    onCheckedChanged: settings.showTrayIcon = checked
                }
            }

            Item {
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

                StyledCheckbox {
                    id: playSoundCheckbox
                    objectName: "playSoundCheckbox"
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Play a sound when time is up")
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: text
                    Component.onCompleted: checked = settings.playSound
                    onCheckedChanged: settings.playSound = checked
                }
            }

            Item {
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

                StyledCheckbox {
                    id: startAtLoginCheckbox
                    objectName: "startAtLoginCheckbox"
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Start at login")
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: text
                    Component.onCompleted: checked = settings.startAtLogin
                    onCheckedChanged: settings.startAtLogin = checked
                }
            }

            Item {
                width: optionsFlow.itemWidth
                height: optionsFlow.itemHeight

                StyledCheckbox {
                    id: keepRunningInTrayCheckbox
                    objectName: "keepRunningInTrayCheckbox"
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: optionsFlow.width - anchors.leftMargin
                    text: qsTr("Keep running in the tray when the window is closed")
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: text
                    Component.onCompleted: checked = settings.keepRunningInTray
                    onCheckedChanged: settings.keepRunningInTray = checked
                }
            }
        }
    }
}
