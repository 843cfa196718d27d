import QtQuick 2.9
import "../Controls"
import "../Common.js" as Common
import "../Style"

// Announces a newer version. The link comes from the network, so only a web link is
// offered for opening; anything else is shown as plain text.
StaticDialogBase {
    id: updateWindow
    objectName: "updateWindow"

    property string updateUrl: ""
    readonly property bool canOpenLink: Common.isWebLink(updateUrl)

    function show() {
        updateWindow.visible = true
        updateWindow.forceActiveFocus()
    }

    function openLink() {
        if (canOpenLink) {
            console.info("Opening update link")
            Qt.openUrlExternally(updateUrl)
        }
        updateWindow.closePopup()
    }

    visible: false
    contentsWidth: Math.min(340, Math.max(width - 40, 0))
    contentsHeight: dialogColumn.implicitHeight + 50

    Column {
        id: dialogColumn
        anchors.top: parent.top
        anchors.topMargin: 25
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 25
        anchors.rightMargin: 25
        spacing: 15

        StyledText {
            width: parent.width
            text: qsTr("Update available")
            font.family: Style.mediumFont
            font.weight: Font.Medium
            font.pixelSize: 18
            color: uiColors.timerLabelForeground
            wrapMode: Text.Wrap
        }

        StyledText {
            width: parent.width
            text: qsTr("A newer version of Kestrova is available.")
            wrapMode: Text.Wrap
        }

        StyledLink {
            id: updateLink
            objectName: "updateLink"
            width: parent.width
            visible: updateWindow.canOpenLink
            enabled: updateWindow.canOpenLink
            text: updateWindow.updateUrl
            elide: Text.ElideMiddle
            onClicked: updateWindow.openLink()
        }

        StyledText {
            objectName: "updateLinkText"
            width: parent.width
            visible: !updateWindow.canOpenLink
            text: updateWindow.updateUrl
            isActive: false
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        Item {
            width: parent.width
            height: 42

            Row {
                anchors.centerIn: parent
                spacing: 20

                StyledButton {
                    id: openButton
                    objectName: "openButton"
                    width: 150
                    visible: updateWindow.canOpenLink
                    text: qsTr("Open in browser")
                    onClicked: updateWindow.openLink()
                }

                StyledButton {
                    objectName: "closeButton"
                    width: 110
                    isSecondary: true
                    text: qsTr("Close")
                    onClicked: updateWindow.closePopup()
                }
            }
        }
    }
}
