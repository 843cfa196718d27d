import QtQuick 2.9
import "../Controls"
import "../Style"

// Asks for a record's description, start and duration: to add a forgotten interval or to correct
// one. `check` returns why the texts make no interval (empty when they do); the dialog stays open
// until they do, then reports them with accepted() and closes.
StaticDialogBase {
    id: intervalDialog
    objectName: "intervalDialog"

    property string title: ""
    property string description: ""
    property string dateText: ""
    property string timeText: ""
    property string durationText: ""
    property var check: function(description, date, time, duration) { return "" }
    property string problem: ""

    signal accepted(string description, string date, string time, string duration)

    function accept() {
        problem = check(descriptionField.text, dateField.text, timeField.text, durationField.text)
        if (problem === "") {
            accepted(descriptionField.text, dateField.text, timeField.text, durationField.text)
            closePopup()
        }
    }

    contentsWidth: Math.min(340, Math.max(width - 40, 0))
    contentsHeight: dialogColumn.implicitHeight + 50

    // After the base has taken the focus for Escape.
    Component.onCompleted: Qt.callLater(descriptionField.forceInputFocus)

    Column {
        id: dialogColumn
        anchors.top: parent.top
        anchors.topMargin: 25
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 25
        anchors.rightMargin: 25
        spacing: 10

        StyledText {
            width: parent.width
            text: intervalDialog.title
            font.family: Style.mediumFont
            font.weight: Font.Medium
            font.pixelSize: 18
            color: uiColors.timerLabelForeground
            wrapMode: Text.Wrap
        }

        InputField {
            id: descriptionField
            objectName: "intervalDescription"
            width: parent.width
            text: intervalDialog.description
            hint: qsTr("Description")
            accessibleName: qsTr("Description")
            onAccepted: intervalDialog.accept()
        }

        Row {
            width: parent.width
            spacing: 10

            Column {
                width: (parent.width - 20) * 0.4
                spacing: 2
                StyledText {
                    text: qsTr("Date")
                    isActive: false
                    font.pixelSize: Style.smallTextSize
                }
                InputField {
                    id: dateField
                    objectName: "intervalDate"
                    width: parent.width
                    text: intervalDialog.dateText
                    accessibleName: qsTr("Date")
                    onAccepted: intervalDialog.accept()
                }
            }

            Column {
                width: (parent.width - 20) * 0.3
                spacing: 2
                StyledText {
                    text: qsTr("Start")
                    isActive: false
                    font.pixelSize: Style.smallTextSize
                }
                InputField {
                    id: timeField
                    objectName: "intervalTime"
                    width: parent.width
                    text: intervalDialog.timeText
                    accessibleName: qsTr("Start")
                    onAccepted: intervalDialog.accept()
                }
            }

            Column {
                width: (parent.width - 20) * 0.3
                spacing: 2
                StyledText {
                    text: qsTr("Duration")
                    isActive: false
                    font.pixelSize: Style.smallTextSize
                }
                InputField {
                    id: durationField
                    objectName: "intervalDuration"
                    width: parent.width
                    text: intervalDialog.durationText
                    accessibleName: qsTr("Duration (hours:minutes)")
                    onAccepted: intervalDialog.accept()
                }
            }
        }

        StyledText {
            objectName: "intervalProblem"
            width: parent.width
            visible: intervalDialog.problem !== ""
            text: intervalDialog.problem
            color: uiColors.redColor
            font.pixelSize: Style.smallTextSize
            wrapMode: Text.Wrap
        }

        Item {
            width: parent.width
            height: 42

            Row {
                anchors.centerIn: parent
                spacing: 20

                StyledButton {
                    objectName: "intervalSaveButton"
                    width: 110
                    text: qsTr("Save")
                    onClicked: intervalDialog.accept()
                }

                StyledButton {
                    objectName: "intervalCancelButton"
                    width: 110
                    isSecondary: true
                    text: qsTr("Cancel")
                    onClicked: intervalDialog.closePopup()
                }
            }
        }
    }
}
