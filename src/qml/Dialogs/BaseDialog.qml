import QtQuick 2.9

Item {
    id: root

    property bool canEscapeClose: true

    function closePopup() {
        root.destroy()
    }

    anchors.fill: parent
    focus: true

    Component.onCompleted: root.forceActiveFocus()
    Keys.onEscapePressed: {
        if (root.canEscapeClose) {
            root.closePopup()
        }
    }

    PropertyAnimation on opacity {
        from: 0
        to: 1
        duration: 400
        easing.type: Easing.InOutQuad
    }

    Rectangle {
        id: overlay
        anchors.fill: parent
        color: "#000000"
        opacity: 0.6

        MouseArea {
            anchors.fill: parent
        }
    }
}
