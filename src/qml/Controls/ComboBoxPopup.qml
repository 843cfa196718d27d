import QtQuick 2.9
import Kestrova 1.0
import "../Style"

DropdownHost {
    id: comboBox

    property bool showHeader: true
    property bool isBelow: true
    property alias hovered: headerMA.containsMouse

    decidesDirection: false
    openBelow: isBelow
    popupAnchorY: isBelow ? height : 0

    // The selected caption is the value a screen reader reads after the name.
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName
    Accessible.description: selectedText.text
    Accessible.focusable: true
    Accessible.onPressAction: openPopup()

    activeFocusOnTab: true
    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Down:
            event.accepted = true
            openPopup()
            break
        }
    }

    Rectangle {
        id: focusRing
        objectName: "focusRing"
        anchors.fill: header
        anchors.margins: -3
        radius: 3
        color: "transparent"
        border.width: 1
        border.color: uiColors.blueColor
        visible: comboBox.activeFocus
    }

    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        width: selectedText.width + arrowRect.anchors.leftMargin + arrowRect.width
        height: comboBox.headerHeight

        StyledText {
            id: selectedText
            objectName: "selectedText"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: {
                if (!comboBox.showHeader || !comboBox.model) {
                    return ""
                }
                var index = comboBox.selectedIndex
                if (index < 0 || index >= comboBox.model.count) {
                    return ""
                }
                return comboBox.model.get(index).caption
            }
            elide: Text.ElideRight
            // Greyed like the label beside it while the setting does not apply.
            color: comboBox.enabled ? comboBox.selectedItemForeground : uiColors.labelInactiveForeground
            font.family: Style.mediumFont
            font.weight: Font.Medium
            font.pixelSize: 14
        }

        Item {
            id: arrowRect
            anchors.left: selectedText.right
            anchors.leftMargin: 5
            width: 20
            height: parent.height

            TriangleElement {
                anchors.centerIn: parent
                width: arrowRect.width * 0.6
                height: arrowRect.width * 0.3
                isFlipped: !comboBox.isOpened
                color: {
                    if (!comboBox.enabled) {
                        return comboBox.arrowDisabledForeground
                    }
                    if (comboBox.hovered || comboBox.isOpened) {
                        return comboBox.arrowForeground
                    }
                    return comboBox.arrowInactiveForeground
                }
            }
        }

        MouseArea {
            id: headerMA
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: comboBox.openPopup()
        }
    }
}
