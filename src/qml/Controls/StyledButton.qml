import QtQuick 2.9
import QtQuick.Controls 2.5
import "../Style"

Button {
    id: control

    property bool isSecondary: false
    // Shown when the pointer rests on the button; empty for none.
    property string toolTipText: ""

    function primaryColor(defaultColor) {
        if (!control.enabled) {
            return uiColors.buttonDisabledBackground
        }
        if (control.pressed) {
            return uiColors.buttonPressedBackground
        }
        if (control.hovered) {
            return uiColors.buttonHoverBackground
        }
        return defaultColor
    }

    width: 136
    height: 42
    hoverEnabled: true
    activeFocusOnTab: false
    clip: false

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: toolTipText

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        width: control.width
        height: control.height
        radius: 20
        color: control.isSecondary ? control.primaryColor("transparent")
                                   : control.primaryColor(uiColors.buttonDefaultBackground)
        border.color: control.primaryColor(uiColors.buttonDefaultBackground)
        border.width: control.isSecondary ? 2 : 0

        FocusRing {
            target: parent
            radius: 23
            // Keyboard focus only: a click leaves no ring behind.
            visible: control.visualFocus
        }
    }

    contentItem: StyledText {
        text: control.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Style.mediumFont
        font.weight: Font.Medium
        font.pixelSize: 16
        elide: Text.ElideRight
        color: {
            if (!control.enabled) {
                return uiColors.buttonDisabledForeground
            }
            if (control.pressed) {
                return uiColors.buttonPressedForeground
            }
            if (control.hovered) {
                return uiColors.buttonHoverForeground
            }
            if (control.isSecondary) {
                return uiColors.buttonDefaultBackground
            }
            return uiColors.buttonDefaultForeground
        }
    }

    StyledTooltip {
        text: control.toolTipText
        visible: control.toolTipText.length > 0 && control.hovered
        delay: Qt.styleHints.mousePressAndHoldInterval
    }
}
