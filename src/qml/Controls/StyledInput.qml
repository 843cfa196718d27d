import QtQuick 2.9
import "../Style"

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
    font.family: activeFocus ? Style.mediumFont : Style.regularFont
    // The three files share one family name, so the weight picks the face.
    font.weight: activeFocus ? Font.Medium : Font.Normal
    renderType: Text.NativeRendering
    KeyNavigation.priority: KeyNavigation.BeforeItem
}
