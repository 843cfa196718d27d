import QtQuick 2.9
import QtQuick.Layouts 1.3
import QtQuick.Window 2.15
import "../Common.js" as Common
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
        id: idleModel
        ListElement { caption: qsTr("Off", "idle pause"); minutes: 0; isenabled: true }
        ListElement { caption: "5"; minutes: 5; isenabled: true }
        ListElement { caption: "10"; minutes: 10; isenabled: true }
        ListElement { caption: "15"; minutes: 15; isenabled: true }
        ListElement { caption: "30"; minutes: 30; isenabled: true }
    }

    // The groups scroll when the window is too short for all of them; a control that takes the
    // keyboard focus, or opens its list, is scrolled into view first.
    Flickable {
        id: optionsFlickable
        objectName: "settingsFlickable"
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 14
        contentWidth: width
        contentHeight: optionsColumn.height + 14
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        FollowFocus {
            within: optionsColumn
        }

        Column {
            id: optionsColumn

            property int itemHeight: 26

            width: optionsFlickable.width
            spacing: 1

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

            StyledCheckbox {
                id: pauseWhileAwayCheckbox
                objectName: "pauseWhileAwayCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: settings.lockAndSleepAvailable
                      ? qsTr("Pause while the screen is locked or the computer sleeps")
                      : qsTr("Pause while the screen is locked or the computer sleeps (not available here)")
                checked: settings.pauseWhileAway
                onToggled: settings.pauseWhileAway = checked
            }

            Item {
                width: optionsColumn.width
                height: Math.max(optionsColumn.itemHeight, idleLabel.implicitHeight)

                StyledText {
                    id: idleLabel
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.right: idleComboBox.left
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    text: settings.idleAvailable
                          ? qsTr("Pause after N minutes without keyboard or mouse")
                          : qsTr("Pause after N minutes without keyboard or mouse (not available here)")
                }

                ComboBoxPopup {
                    id: idleComboBox
                    objectName: "idleComboBox"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80
                    height: 24
                    model: idleModel
                    globalParent: settingsTab
                    itemHeight: 30
                    dropDownWidth: 100
                    accessibleName: idleLabel.text
                    selectedIndex: [0, 5, 10, 15, 30].indexOf(settings.pauseWhenIdleMinutes)

                    onComboItemSelected: settings.pauseWhenIdleMinutes = idleModel.get(index).minutes
                }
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

            // Off also stops the remote configuration: the program then makes no network request.
            StyledCheckbox {
                id: checkForUpdatesCheckbox
                objectName: "checkForUpdatesCheckbox"
                x: 10
                width: optionsColumn.width - x
                height: Math.max(optionsColumn.itemHeight, implicitHeight)
                text: qsTr("Check for updates")
                checked: settings.checkForUpdates
                onToggled: settings.checkForUpdates = checked
            }

            Item {
                width: 1
                height: 8
            }

            BreakSettings {
                width: optionsColumn.width
                itemHeight: optionsColumn.itemHeight
                globalParent: settingsTab
            }
        }
    }

    CustomScrollbar {
        flickable: optionsFlickable
        anchors.rightMargin: -18
        handleColor: Qt.lighter(uiColors.labelInactiveForeground, 1.2)
        handleHoverColor: Qt.lighter(uiColors.labelInactiveForeground, 1.1)
        handlePressedColor: uiColors.labelInactiveForeground
    }
}
