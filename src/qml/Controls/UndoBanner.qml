import QtQuick 2.9
import QtQuick.Controls 2.5
import "../Style"

// A short-lived message with an "Undo" link after an action that throws something away.
// show(text, callback, kind) opens it; the callback runs (once) if the user undoes in time.
// dismiss(kind) closes it early when what it offers to undo can no longer be undone.
Rectangle {
    id: banner

    property string text: ""
    property int timeout: 6000 // milliseconds
    property var undoCallback: null
    property string kind: ""

    signal undoRequested()

    function show(message, callback, what) {
        text = message
        undoCallback = callback || null
        kind = what || ""
        visible = true
        hideTimer.restart()
    }

    function hide() {
        hideTimer.stop()
        undoCallback = null
        kind = ""
        visible = false
    }

    function dismiss(what) {
        if (visible && kind === what) {
            hide()
        }
    }

    function undo() {
        if (!visible) {
            return
        }
        var callback = undoCallback
        hide()
        undoRequested()
        if (callback) {
            callback()
        }
    }

    visible: false
    height: 32
    radius: 5
    color: uiColors.panelDarkerColor
    border.width: 1
    border.color: uiColors.panelDarkColor

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Timer {
        id: hideTimer
        interval: banner.timeout
        onTriggered: banner.hide()
    }

    StyledText {
        objectName: "undoBannerText"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: undoLink.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: banner.text
        elide: Text.ElideRight
    }

    StyledLink {
        id: undoLink
        objectName: "undoLink"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Undo")
        font.family: Style.mediumFont
        font.weight: Font.Medium
        activeFocusOnTab: true
        onClicked: banner.undo()
    }
}
