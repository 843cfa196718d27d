import QtQuick 2.9
import "../Style"

Rectangle {
    id: tumblerRect

    property int minValue: 1
    property int maxValue: 59
    property bool empty: (value === "") || (value === "0") || (value === "00")
    property alias value: tumblerTextInput.text
    property alias validator: tumblerTextInput.validator
    // How far Page Up and Page Down move the value.
    property int pageStep: 1
    property string accessibleName: ""
    property string accessibleDescription: ""

    signal tabPressed()
    signal backTabPressed()
    // Return or Enter, after the value has been made valid.
    signal accepted()

    function validateText(t) {
        var text = "" + t
        while (text.length < 2) {
            text = "0" + text
        }
        return text
    }

    function validate() {
        tumblerTextInput.text = validateText(tumblerTextInput.text)
        setValue(parseInt(tumblerTextInput.text, 10))
    }

    function simpleValidate() {
        tumblerTextInput.text = validateText(tumblerTextInput.text)
    }

    function setValue(nextValue) {
        // An unparsable text counts as zero, so the lower limit applies.
        var next = isNaN(nextValue) ? 0 : nextValue
        if (next < minValue) {
            next = minValue
        } else if (next > maxValue) {
            next = maxValue
        }
        tumblerTextInput.text = validateText(next)
    }

    // Keys step like the wheel does, from the value as it would be shown.
    function stepBy(delta) {
        var current = parseInt(tumblerTextInput.text, 10)
        setValue((isNaN(current) ? 0 : current) + delta)
        tumblerTextInput.selectAll()
    }

    // The mask keeps the field at two places, so typing only works over a selection:
    // whoever enters the field gets its text selected.
    function activate() {
        tumblerTextInput.forceActiveFocus()
        tumblerTextInput.selectAll()
    }

    width: 90
    height: 90
    radius: 10
    color: uiColors.panelDarkerColor
    clip: true
    focus: false
    border.width: tumblerTextInput.activeFocus ? 1 : 0
    border.color: uiColors.blueColor

    Accessible.role: Accessible.SpinBox
    Accessible.name: accessibleName
    Accessible.description: tumblerTextInput.text

    MouseArea {
        anchors.fill: parent
        // Above the input, so that a click anywhere in the field selects the whole number.
        z: 1
        onClicked: tumblerRect.activate()
        onWheel: {
            var current = parseInt(tumblerTextInput.text, 10)
            if (isNaN(current) || tumblerRect.validateText(current) !== tumblerTextInput.text) {
                return
            }
            var step = wheel.angleDelta.y > 0 ? 1 : (wheel.angleDelta.y < 0 ? -1 : 0)
            if (step !== 0) {
                tumblerRect.setValue(current + step)
            }
        }
    }

    StyledText {
        width: 50
        height: 50
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: 5
        anchors.verticalCenterOffset: 1
        text: "00"
        font.family: Style.boldFont
        font.weight: Font.Bold
        font.pixelSize: 36
        color: uiColors.labelInactiveForeground
        verticalAlignment: Text.AlignVCenter
        visible: tumblerTextInput.text.length === 0
    }

    StyledInput {
        id: tumblerTextInput
        objectName: "tumblerTextInput"
        width: 50
        height: 50
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: 5
        anchors.verticalCenterOffset: 1
        focus: true
        leftPadding: 0
        inputMethodHints: Qt.ImhDigitsOnly
        inputMask: "99"
        maximumLength: 2
        color: uiColors.timerLabelForeground
        font.family: Style.boldFont
        font.weight: Font.Bold
        font.pixelSize: 36

        Accessible.name: tumblerRect.accessibleName
        Accessible.description: tumblerRect.accessibleDescription

        onEditingFinished: tumblerRect.simpleValidate()
        onActiveFocusChanged: if (!activeFocus) tumblerRect.simpleValidate()

        Keys.onPressed: {
            // Keys handlers start out accepted; everything not swallowed below goes to the input.
            event.accepted = false
            if (event.matches(StandardKey.Paste)) {
                event.accepted = true
                return
            }
            switch (event.key) {
            case Qt.Key_Return:
            case Qt.Key_Enter:
                event.accepted = true
                tumblerRect.validate()
                tumblerRect.accepted()
                break
            case Qt.Key_Up:
                event.accepted = true
                tumblerRect.stepBy(1)
                break
            case Qt.Key_Down:
                event.accepted = true
                tumblerRect.stepBy(-1)
                break
            case Qt.Key_PageUp:
                event.accepted = true
                tumblerRect.stepBy(tumblerRect.pageStep)
                break
            case Qt.Key_PageDown:
                event.accepted = true
                tumblerRect.stepBy(-tumblerRect.pageStep)
                break
            case Qt.Key_Left:
                event.accepted = (cursorPosition === 0)
                break
            case Qt.Key_Right:
                event.accepted = (cursorPosition === text.length)
                break
            case Qt.Key_Tab:
                event.accepted = true
                tumblerRect.tabPressed()
                break
            case Qt.Key_Backtab:
                event.accepted = true
                tumblerRect.backTabPressed()
                break
            }
        }
    }
}
