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
    // The three files share one family name, so the weight picks the face.
    font.weight: activeFocus ? Font.Medium : Font.Normal
    renderType: Text.NativeRendering
    KeyNavigation.priority: KeyNavigation.BeforeItem
}
