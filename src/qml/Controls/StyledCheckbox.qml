import QtQuick 2.9
import QtQuick.Controls 2.5

CheckBox {
    id: control

    property int indicatorWidth: 17
    property int indicatorHeight: 17
    property color labelColor: enabled ? uiColors.labelActiveForeground : uiColors.labelInactiveForeground
    property bool isBold: false

    hoverEnabled: true
    checked: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: text

    // Space toggles on its own; Return does the same, as on the other controls. toggle() alone
    // does not report a user change, so Return says it as a click would.
    Keys.onReturnPressed: {
        toggle()
        toggled()
    }
    Keys.onEnterPressed: {
        toggle()
        toggled()
    }

    indicator: Rectangle {
        implicitWidth: control.indicatorWidth
        implicitHeight: control.indicatorHeight
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: 2
        border.width: 2
        color: control.checked ? (control.hovered ? uiColors.checkboxCheckedHoverBackground
                                                  : uiColors.checkboxCheckedBackground)
                               : "transparent"
        border.color: {
            if (control.checked) {
                return control.hovered ? uiColors.checkboxCheckedHoverBorder : uiColors.checkboxCheckedBorder
            }
            return control.hovered ? uiColors.checkboxHoverBorder : uiColors.checkboxNormalBorder
        }

        TickMark {
            anchors.fill: parent
            visible: control.checked
            color: uiColors.checkboxCheckmarkColor
        }
    }

    contentItem: StyledText {
        text: control.text
        color: control.labelColor
        verticalAlignment: Text.AlignVCenter
        // Wraps when the check box is given a width; otherwise it is as wide as its text.
        wrapMode: Text.WordWrap
        leftPadding: control.indicator.width + control.spacing
        font.bold: control.isBold
    }

    FocusRing {
        target: control
        margin: 0
        visible: control.visualFocus
    }
}
