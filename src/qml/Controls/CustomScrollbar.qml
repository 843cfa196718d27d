import QtQuick 2.9

Item {
    id: scrollbar

    property Flickable flickable
    property int handleSize: 10
    property bool canShow: true
    property bool sameColor: false
    property color handleColor: uiColors.panelDarkColor
    property color handlePressedColor: uiColors.panelDarkColor
    property color handleHoverColor: uiColors.panelDarkColor

    width: handleSize + 2
    anchors.top: flickable ? flickable.top : undefined
    anchors.right: flickable ? flickable.right : undefined
    anchors.bottom: flickable ? flickable.bottom : undefined
    anchors.margins: 1
    visible: canShow && (flickable !== null) && (flickable.visibleArea.heightRatio < 1)

    Item {
        id: groove
        anchors.fill: parent
        anchors.margins: 1
        clip: true

        MouseArea {
            id: clicker
            anchors.fill: parent
            hoverEnabled: true
            drag.target: handle
            drag.axis: Drag.YAxis
            drag.minimumY: 0
            drag.maximumY: Math.max(groove.height - handle.height, 0)
            onClicked: {
                if (scrollbar.flickable && groove.height > 0) {
                    scrollbar.flickable.contentY = (mouse.y / groove.height)
                            * (scrollbar.flickable.contentHeight - scrollbar.flickable.height)
                }
            }
        }

        Item {
            id: handle

            readonly property real dragMaximum: Math.max(groove.height - height, 0)

            anchors.left: parent.left
            anchors.right: parent.right
            width: scrollbar.handleSize
            height: scrollbar.flickable ? Math.max(scrollbar.flickable.visibleArea.heightRatio * scrollbar.height, 10) : 10

            Binding on y {
                when: !clicker.drag.active
                value: scrollbar.flickable ? Math.min(scrollbar.flickable.visibleArea.yPosition * scrollbar.height,
                                                      handle.dragMaximum)
                                           : 0
            }

            onYChanged: {
                if ((clicker.drag.active || clicker.pressed) && scrollbar.flickable && dragMaximum > 0) {
                    scrollbar.flickable.contentY = y * (scrollbar.flickable.contentHeight - scrollbar.flickable.height)
                            / dragMaximum
                }
            }

            Rectangle {
                id: backHandle
                anchors.fill: parent
                radius: 5
                color: {
                    if (clicker.pressed || scrollbar.sameColor) {
                        return scrollbar.handlePressedColor
                    }
                    if (clicker.containsMouse) {
                        return scrollbar.handleHoverColor
                    }
                    return scrollbar.handleColor
                }
            }
        }
    }
}
