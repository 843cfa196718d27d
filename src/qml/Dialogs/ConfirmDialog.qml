import QtQuick 2.9
import "../Controls"

// Asks before something that cannot be undone; `confirmed()` when the user agrees.
StaticDialogBase {
    id: confirmDialog
    objectName: "confirmDialog"

    property string message: ""
    property string confirmText: ""

    signal confirmed()

    contentsWidth: Math.min(320, Math.max(width - 40, 0))
    contentsHeight: dialogColumn.implicitHeight + 50
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Column {
        id: dialogColumn
        anchors.top: parent.top
        anchors.topMargin: 25
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 25
        anchors.rightMargin: 25
        spacing: 20

        StyledText {
            width: parent.width
            text: confirmDialog.message
            wrapMode: Text.Wrap
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20

            StyledButton {
                objectName: "confirmButton"
                width: 120
                text: confirmDialog.confirmText
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: {
                    confirmDialog.confirmed()
                    confirmDialog.closePopup()
                }
            }

            StyledButton {
                objectName: "cancelButton"
                width: 120
                isSecondary: true
                text: qsTr("Cancel")
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: confirmDialog.closePopup()
            }
        }
    }
}
