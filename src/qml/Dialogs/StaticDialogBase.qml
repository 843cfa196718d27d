import QtQuick 2.9
import QtQuick.Controls 2.5
import QtGraphicalEffects 1.0
import "../Common.js" as Common

BaseDialog {
    id: root

    property bool canMove: true
    property real contentsWidth
    property real contentsHeight
    default property alias contents: placeholder.children

    signal clickedOutside()
    signal dialogDestruction()

    Component.onDestruction: root.dialogDestruction()

    FocusScope {
        anchors.fill: parent
        focus: true

        MouseArea {
            id: backgroundMA

            property real old_x: 0
            property real old_y: 0

            anchors.fill: parent
            hoverEnabled: true
            onWheel: wheel.accepted = true
            onClicked: mouse.accepted = true
            onDoubleClicked: mouse.accepted = true

            onPressed: {
                var pressPoint = backgroundMA.mapToItem(root, mouse.x, mouse.y)
                old_x = pressPoint.x
                old_y = pressPoint.y
                var inDialog = backgroundMA.mapToItem(dialogWindow, mouse.x, mouse.y)
                if (!Common.isInComponent(inDialog, dialogWindow)) {
                    root.clickedOutside()
                }
            }

            onPositionChanged: {
                if (pressed && root.canMove) {
                    var result = Common.movePopupInsideComponent(root, dialogWindow, mouse, old_x, old_y, backgroundMA)
                    old_x = result[0]
                    old_y = result[1]
                }
            }
        }

        RectangularGlow {
            anchors.fill: dialogWindow
            anchors.topMargin: glowRadius / 2
            anchors.bottomMargin: -glowRadius / 2
            glowRadius: 4
            spread: 0
            color: uiColors.popupGlowColor
            cornerRadius: glowRadius
        }

        Rectangle {
            id: dialogWindow
            objectName: "dialogWindow"
            anchors.centerIn: parent
            radius: 5
            color: uiColors.popupBackgroundColor
            width: root.contentsWidth
            height: root.contentsHeight

            // Centred at first; freed from the anchor so that it can be dragged.
            Component.onCompleted: anchors.centerIn = undefined

            Item {
                id: placeholder
                anchors.fill: parent
            }
        }
    }
}
