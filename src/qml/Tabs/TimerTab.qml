import QtQuick 2.9
import QtQuick.Layouts 1.3
import Kestrova 1.0
import "../Controls"
import "../Style"

// The running countdown of the task in progress, with its buttons.
Item {
    id: timerTab

    signal pageRequested(int page)
    // Tab past the last button or Backtab before the first one: the tab bar takes the focus.
    signal tabbedOut(bool forward)
    // message: what was thrown away; undo: the function that brings it back; kind: what to dismiss it by.
    signal undoOffered(string message, var undo, string kind)

    // The dial the application writes the countdown into.
    readonly property alias dial: radialBar

    function activateTab() {
        // Space works at once; Tab still reaches the buttons.
        timerTab.forceActiveFocus()
    }

    function focusFirst() {
        (taskModel.inProgress ? pauseButton : offer !== "none" ? offerRow.startButton : resetButton)
            .forceActiveFocus(Qt.TabFocusReason)
    }

    function focusLast() {
        (taskModel.inProgress ? cancelButton : resetButton).forceActiveFocus(Qt.BacktabFocusReason)
    }

    function cancelTask() {
        // A break leaves nothing to bring back.
        var onBreak = taskModel.onBreak
        if (!timerControl.cancel().ok || onBreak) {
            return
        }
        pageRequested(Style.Setup)
        undoOffered(qsTr("Interval discarded"), function() {
            if (taskModel.undoCancel()) {
                timerTab.pageRequested(Style.Timer)
            }
        }, "cancel")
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
    Keys.onBacktabPressed: tabbedOut(false)
    Keys.onSpacePressed: timerControl.togglePause()

    // What the page offers once nothing runs: "none", a break, or the next task after a break.
    readonly property string offer: breakCycle.offer

    states: [
        State {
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
        },
        State {
            name: "break"
            when: taskModel.inProgress && taskModel.onBreak

            PropertyChanges {
                target: radialBar
                progressColor: Style.breakColor(uiColors.panelColor)
            }
            PropertyChanges {
                target: pausedCaption
                visible: true
                text: qsTr("Break")
                color: Style.breakColor(uiColors.panelColor)
            }
        }
    ]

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
            text: taskModel.taskDescription
            Accessible.name: qsTr("Task description")
            font.family: Style.regularFont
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

        // The application feeds value, suffixText and progressColor from C++ every second. The dial
        // keeps clear of the row of buttons under it, smaller where the window is short.
        RadialBar {
            id: radialBar
            objectName: "radialBar"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.top
            anchors.verticalCenterOffset: (parent.height - extendRow.height - 8) / 2
            width: Math.min(200, parent.height - extendRow.height - 8)
            height: width
            dialType: RadialBar.FullDial
            penStyle: Qt.RoundCap
            startAngle: 180
            spanAngle: 180
            dialWidth: 4
            minValue: 0
            maxValue: 100
            showText: false
            textColor: uiColors.timerLabelForeground
            textFont.family: Style.regularFont
            textFont.pointSize: Style.clockTextSize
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
            font.family: Style.mediumFont
            font.weight: Font.Medium
            font.pixelSize: Style.textSize
        }

        StyledText {
            id: offerCaption
            objectName: "offerCaption"
            anchors.horizontalCenter: radialBar.horizontalCenter
            anchors.top: radialBar.verticalCenter
            anchors.topMargin: 30
            visible: !taskModel.inProgress && timerTab.offer !== "none"
            text: timerTab.offer === "next-task" ? qsTr("Break is over")
                                                 : qsTr("Time for a %n-minute break", "", breakCycle.offerMinutes)
            font.family: Style.mediumFont
            font.weight: Font.Medium
            font.pixelSize: Style.textSize
        }

        BreakOffer {
            id: offerRow
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            offer: taskModel.inProgress ? "none" : timerTab.offer
            nextFocusItem: resetButton
            onTabbedOut: timerTab.tabbedOut(false)
        }

        Row {
            id: extendRow
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            spacing: 14
            visible: taskModel.inProgress

            StyledButton {
                id: extendOneButton
                objectName: "extendOneButton"
                width: 72
                isSecondary: true
                text: qsTr("+1 min")
                toolTipText: qsTr("One more minute")
                onClicked: timerControl.extend(60)
            }

            StyledButton {
                id: extendFiveButton
                objectName: "extendFiveButton"
                width: 72
                isSecondary: true
                text: qsTr("+5 min")
                toolTipText: qsTr("Five more minutes")
                onClicked: timerControl.extend(5 * 60)
            }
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
                    Keys.onBacktabPressed: timerTab.tabbedOut(false)
                    onClicked: timerControl.togglePause()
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
                    onClicked: timerControl.stop()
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
                    Keys.onTabPressed: timerTab.tabbedOut(true)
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
                Keys.onTabPressed: timerTab.tabbedOut(true)
                Keys.onBacktabPressed: timerTab.tabbedOut(false)
                anchors.centerIn: parent
                visible: !taskModel.inProgress
                enabled: !taskModel.inProgress
                activeFocusOnTab: true
                text: qsTr("Reset")
                onClicked: {
                    taskModel.reset()
                    timerTab.pageRequested(Style.Setup)
                }
            }
        }
    }
}
