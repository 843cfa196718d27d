import QtQuick 2.9
import "../Style"

Text {
    property bool isActive: true

    color: (isActive && enabled) ? uiColors.labelActiveForeground : uiColors.labelInactiveForeground
    font.family: Style.regularFont
    font.pixelSize: 14
    renderType: Text.NativeRendering
    focus: false
}
