import QtQuick 2.9
import QtQuick.Layouts 1.3
import Kestrova 1.0
import "../Controls"

Item {
    id: timerTab

    function activateTab() {
        taskLabel.text = taskModel.taskDescription
        // Space works at once; Tab still reaches the buttons.
        timerTab.forceActiveFocus()
    }

    function focusFirst() {
        (taskModel.inProgress ? pauseButton : resetButton).forceActiveFocus(Qt.TabFocusReason)
    }

    function focusLast() {
        (taskModel.inProgress ? cancelButton : resetButton).forceActiveFocus(Qt.BacktabFocusReason)
    }

    function togglePause() {
        if (taskModel.paused) {
            taskModel.resume()
        } else {
            taskModel.pause()
        }
    }

    function cancelTask() {
        taskModel.cancel()
        mainTabView.activateTab(0)
        undoBanner.show(qsTr("Interval discarded"), function() {
            if (taskModel.undoCancel()) {
                mainTabView.activateTab(1)
            }
        })
    }

    // The focused button may vanish when the task ends; the keys must keep working.
    Connections {
        target: taskModel
        function onInProgressChanged() {
            if (timerTab.visible && !timerTab.activeFocus) {
                timerTab.forceActiveFocus()
            }
        }
    }

    Keys.onTabPressed: focusFirst()
    Keys.onBacktabPressed: settingsTabButton.forceActiveFocus(Qt.BacktabFocusReason)
    Keys.onSpacePressed: {
        if (taskModel.inProgress) {
            togglePause()
        }
    }

    states: State {
        name: "paused"
        when: taskModel.inProgress && taskModel.paused

        PropertyChanges {
            target: radialBar
            progressColor: uiColors.labelInactiveForeground
        }
        PropertyChanges {
            target: pausedCaption
            visible: true
        }
    }

    Item {
        id: taskLabelWrapper
        clip: true
        height: 40
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        anchors.topMargin: 20

        StyledInput {
            id: taskLabel
            objectName: "taskLabel"
            anchors.fill: parent
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            horizontalAlignment: TextInput.AlignHCenter
            readOnly: true
            enabled: false
            focus: false
            selectByMouse: false
            leftPadding: 0
            Accessible.name: qsTr("Task description")
            font.family: robotoRegular.name
        }

        Rectangle {
            height: 1
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            color: uiColors.panelDarkColor
        }
    }

    Item {
        id: timerHost
        anchors.top: taskLabelWrapper.bottom
        anchors.bottom: buttonsRow.top
        anchors.bottomMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right

        // The application feeds value, suffixText and progressColor from C++ every second.
        RadialBar {
            id: radialBar
            objectName: "radialBar"
            anchors.centerIn: parent
            width: 200
            height: 200
            dialType: RadialBar.FullDial
            penStyle: Qt.RoundCap
            startAngle: 180
            spanAngle: 180
            dialWidth: 4
            minValue: 0
            maxValue: 100
            showText: false
            textColor: uiColors.timerLabelForeground
            textFont.family: robotoRegular.name
            textFont.pointSize: 36
            foregroundColor: uiColors.panelDarkColor
            Accessible.role: Accessible.ProgressBar
            Accessible.name: taskModel.paused ? qsTr("Time left, paused: %1").arg(taskModel.timeLeft)
                                              : qsTr("Time left: %1").arg(taskModel.timeLeft)
        }

        StyledText {
            id: pausedCaption
            objectName: "pausedCaption"
            anchors.horizontalCenter: radialBar.horizontalCenter
            anchors.top: radialBar.verticalCenter
            anchors.topMargin: 30
            visible: false
            text: qsTr("Paused")
            isActive: false
            font.family: robotoMedium.name
            font.weight: Font.Medium
            font.pixelSize: 14
        }
    }

    Item {
        id: buttonsRow
        height: 45
        width: parent.width
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40

        Item {
            anchors.fill: parent
            visible: taskModel.inProgress
            enabled: taskModel.inProgress

            Row {
                anchors.centerIn: parent
                spacing: 14

                StyledButton {
                    id: pauseButton
                    objectName: "pauseButton"
                    width: 96
                    activeFocusOnTab: true
                    text: taskModel.paused ? qsTr("Resume") : qsTr("Pause")
                    toolTipText: taskModel.paused ? qsTr("Go on counting down (Space)")
                                                  : qsTr("Hold the time while you are away (Space)")
                    KeyNavigation.right: stopButton
                    KeyNavigation.tab: stopButton
                    KeyNavigation.backtab: settingsTabButton
                    onClicked: timerTab.togglePause()
                }

                StyledButton {
                    id: stopButton
                    objectName: "stopButton"
                    width: 96
                    activeFocusOnTab: true
                    isSecondary: true
                    text: qsTr("Stop")
                    toolTipText: qsTr("Finish now and keep the time")
                    KeyNavigation.left: pauseButton
                    KeyNavigation.right: cancelButton
                    KeyNavigation.tab: cancelButton
                    KeyNavigation.backtab: pauseButton
                    onClicked: taskModel.stop()
                }

                StyledButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    width: 96
                    activeFocusOnTab: true
                    isSecondary: true
                    text: qsTr("Cancel")
                    toolTipText: qsTr("Discard this interval")
                    KeyNavigation.left: stopButton
                    KeyNavigation.tab: timerTabButton
                    KeyNavigation.backtab: stopButton
                    onClicked: timerTab.cancelTask()
                }
            }
        }

        Item {
            anchors.fill: parent
            visible: !taskModel.inProgress
            enabled: !taskModel.inProgress

            StyledButton {
                id: resetButton
                objectName: "resetButton"
                KeyNavigation.tab: timerTabButton
                KeyNavigation.backtab: settingsTabButton
                anchors.centerIn: parent
                visible: !taskModel.inProgress
                enabled: !taskModel.inProgress
                activeFocusOnTab: true
                text: qsTr("Reset")
                onClicked: {
                    taskModel.reset()
                    mainTabView.activateTab(0)
                }
            }
        }
    }
}
