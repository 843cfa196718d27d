import QtQuick 2.9
import QtQuick.Layouts 1.3
import Kestrova 1.0
import "../Controls"

Item {
    id: timerTab

    function activateTab() {
        taskLabel.text = taskModel.taskDescription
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
            value: taskModel.progress
            showText: false
            suffixText: taskModel.timeLeft
            textColor: uiColors.timerLabelForeground
            textFont.family: robotoRegular.name
            textFont.pointSize: 36
            foregroundColor: uiColors.panelDarkColor
            progressColor: taskModel.almostFinished ? uiColors.redColor : uiColors.blueColor

            Accessible.role: Accessible.ProgressBar
            Accessible.name: qsTr("Time left")
            Accessible.description: taskModel.timeLeft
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
                spacing: 50

                StyledButton {
                    objectName: "stopButton"
                    width: 110
                    isSecondary: true
                    text: qsTr("Stop")
                    onClicked: taskModel.stop()
                }

                StyledButton {
                    objectName: "cancelButton"
                    width: 110
                    isSecondary: true
                    text: qsTr("Cancel")
                    onClicked: {
                        taskModel.cancel()
                        mainTabView.activateTab(0)
                    }
                }
            }
        }

        Item {
            anchors.fill: parent
            visible: !taskModel.inProgress
            enabled: !taskModel.inProgress

            StyledButton {
                objectName: "resetButton"
                anchors.centerIn: parent
                visible: !taskModel.inProgress
                enabled: !taskModel.inProgress
                text: qsTr("Reset")
                onClicked: {
                    taskModel.reset()
                    mainTabView.activateTab(0)
                }
            }
        }
    }
}
