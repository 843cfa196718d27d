import QtQuick 2.9
import QtQuick.Layouts 1.3
import Kestrova 1.0
import "../Controls"
import "../Style"

// Where a task is described and timed before it starts.
Item {
    id: setupTab

    readonly property int maxHours: Math.floor(Limits.maxDurationSeconds / 3600)

    signal pageRequested(int page)
    // Tab past the last control or Backtab before the first one: the tab bar takes the focus.
    signal tabbedOut(bool forward)

    function loadDuration() {
        hoursTumbler.value = taskModel.hours
        minutesTumbler.value = taskModel.minutes
        minutesTumbler.validate()
        hoursTumbler.validate()
    }

    function focusFirst() {
        taskInput.forceActiveFocus()
    }

    function focusLast() {
        startButton.forceActiveFocus(Qt.BacktabFocusReason)
    }

    function activateTab() {
        taskInput.forceActiveFocus()
        taskInput.cursorPosition = taskInput.text.length
        loadDuration()
    }

    function startTask() {
        var hours = parseInt(hoursTumbler.value, 10) || 0
        var minutes = parseInt(minutesTumbler.value, 10) || 0
        if (timerControl.start((hours * 60 + minutes) * 60, taskInput.text).ok) {
            pageRequested(Style.Timer)
        } else {
            // Re-clamping with the cross rule turns 00:00 into 00:01.
            minutesTumbler.validate()
            hoursTumbler.validate()
        }
    }

    Connections {
        target: taskModel
        function onTaskReset() { taskInput.text = "" }
        function onTaskFinished() { taskInput.text = "" }
        function onTodoTaskSet() { taskInput.text = taskModel.taskDescription }
    }

    Item {
        id: taskInputWrapper
        height: 40
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        anchors.topMargin: 20

        StyledInput {
            id: taskInput
            objectName: "taskInput"
            anchors.fill: parent
            anchors.leftMargin: 5
            anchors.rightMargin: 5
            validator: Limits.descriptionValidator
            focus: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Task description")
            Accessible.description: qsTr("I will do...")
            Keys.onTabPressed: hoursTumbler.activate()
            Keys.onBacktabPressed: setupTab.tabbedOut(false)
            Keys.onReturnPressed: setupTab.startTask()
            Keys.onEnterPressed: setupTab.startTask()

            StyledText {
                anchors.centerIn: parent
                text: qsTr("I will do...")
                isActive: false
                font.pixelSize: Style.textSize
                visible: taskInput.text.length === 0
            }
        }

        // Doubles as the focus mark of the description.
        Rectangle {
            height: taskInput.activeFocus ? 2 : 1
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            color: taskInput.activeFocus ? uiColors.blueColor : uiColors.panelDarkColor
        }
    }

    Item {
        anchors.top: taskInputWrapper.bottom
        anchors.bottom: buttonHost.top
        anchors.bottomMargin: 40
        anchors.left: parent.left
        anchors.right: parent.right

        Item {
            id: durationHost
            anchors.centerIn: parent
            height: 90
            width: childrenRect.width

            Component.onCompleted: setupTab.loadDuration()

            StyledTumbler {
                id: hoursTumbler
                objectName: "hoursTumbler"
                anchors.left: parent.left
                anchors.top: parent.top
                maxValue: setupTab.maxHours
                accessibleDescription: qsTr("%n hour(s)", "", parseInt(value, 10) || 0)
                minValue: minutesTumbler.empty ? 1 : 0
                validator: IntValidator { bottom: 0; top: setupTab.maxHours }
                accessibleName: qsTr("Hours")
                onTabPressed: minutesTumbler.activate()
                onBackTabPressed: taskInput.forceActiveFocus()
                onAccepted: setupTab.startTask()
            }

            StyledText {
                anchors.top: hoursTumbler.bottom
                anchors.topMargin: 10
                anchors.horizontalCenter: hoursTumbler.horizontalCenter
                text: qsTr("Hours")
            }

            StyledText {
                id: separator
                anchors.left: hoursTumbler.right
                anchors.leftMargin: 20
                anchors.verticalCenter: hoursTumbler.verticalCenter
                text: ":"
                font.family: Style.boldFont
                font.weight: Font.Bold
                font.pixelSize: Style.clockTextSize
            }

            StyledTumbler {
                id: minutesTumbler
                objectName: "minutesTumbler"
                anchors.left: separator.right
                anchors.leftMargin: 20
                anchors.top: parent.top
                maxValue: 59
                accessibleDescription: qsTr("%n minute(s)", "", parseInt(value, 10) || 0)
                minValue: hoursTumbler.empty ? 1 : 0
                validator: IntValidator { bottom: 0; top: 59 }
                pageStep: 10
                accessibleName: qsTr("Minutes")
                onTabPressed: startButton.forceActiveFocus(Qt.TabFocusReason)
                onBackTabPressed: hoursTumbler.activate()
                onAccepted: setupTab.startTask()
            }

            StyledText {
                anchors.top: minutesTumbler.bottom
                anchors.topMargin: 10
                anchors.horizontalCenter: minutesTumbler.horizontalCenter
                text: qsTr("Minutes")
            }
        }
    }

    Item {
        id: buttonHost
        height: childrenRect.height
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        anchors.left: parent.left
        anchors.right: parent.right

        StyledButton {
            id: startButton
            objectName: "startButton"
            activeFocusOnTab: true
            Keys.onTabPressed: setupTab.tabbedOut(true)
            Keys.onBacktabPressed: minutesTumbler.activate()
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Start")
            onClicked: setupTab.startTask()
        }
    }
}
