import QtQuick 2.9

TextInput {
    leftPadding: 5
    clip: true
    selectByMouse: true
    wrapMode: TextInput.Wrap
    verticalAlignment: TextInput.AlignVCenter
    color: enabled ? uiColors.inputForegroundColor : uiColors.inputInactiveForeground
    selectionColor: uiColors.textSelectionColor
    selectedTextColor: uiColors.whiteColor
    font.pixelSize: 14
    font.family: activeFocus ? robotoMedium.name : robotoRegular.name
    renderType: Text.NativeRendering
    KeyNavigation.priority: KeyNavigation.BeforeItem
}
