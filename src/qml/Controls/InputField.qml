import QtQuick 2.9
import Kestrova 1.0
import "../Style"

// A one-line text field with a hint shown while it is empty, and a red frame while `valid` is false.
Rectangle {
    id: field

    property alias text: input.text
    property alias input: input
    property string hint: ""
    property bool valid: true
    property string accessibleName: ""

    signal accepted()

    function forceInputFocus() {
        input.forceActiveFocus()
        input.selectAll()
    }

    height: 26
    radius: 3
    color: uiColors.panelDarkerColor
    border.width: input.activeFocus || !field.valid ? 1 : 0
    border.color: field.valid ? uiColors.blueColor : uiColors.redColor

    StyledInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: 3
        anchors.rightMargin: 3
        wrapMode: TextInput.NoWrap
        activeFocusOnTab: true
        maximumLength: Limits.maxDescriptionLength
        Accessible.role: Accessible.EditableText
        Accessible.name: field.accessibleName
        Accessible.description: field.hint
        Keys.onReturnPressed: field.accepted()
        Keys.onEnterPressed: field.accepted()
    }

    StyledText {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        text: field.hint
        elide: Text.ElideRight
        isActive: false
        font.pixelSize: Style.smallTextSize
        visible: input.text.length === 0 && !input.activeFocus
    }
}
