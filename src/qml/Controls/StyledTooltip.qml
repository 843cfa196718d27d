import QtQuick 2.9
import QtQuick.Controls 2.5

ToolTip {
    id: control

    contentItem: StyledText {
        text: control.text
        font.pixelSize: 10
    }

    background: Rectangle {
        radius: 3
        color: uiColors.panelColor
        border.width: 1
        border.color: uiColors.labelActiveForeground
        clip: true
    }
}
