import QtQuick 2.9

Text {
    property bool isActive: true

    color: (isActive && enabled) ? uiColors.labelActiveForeground : uiColors.labelInactiveForeground
    font.family: robotoRegular.name
    font.pixelSize: 14
    renderType: Text.NativeRendering
    focus: false
}
