import QtQuick 2.9

Item {
    width: 22
    height: 22

    TickMark {
        anchors.fill: parent
        color: uiColors.blueColor
    }
}
