import QtQuick 2.9

// The outline that shows which control has the keyboard focus.
Rectangle {
    objectName: "focusRing"
    property Item target: parent
    property real margin: 3

    anchors.fill: target
    anchors.margins: -margin
    radius: 4
    color: "transparent"
    border.width: 2
    border.color: uiColors.blueColor
    visible: target !== null && target.activeFocus
    z: 10
}
