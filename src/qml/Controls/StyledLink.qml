import QtQuick 2.9

StyledText {
    id: plainText

    property color normalLinkColor: uiColors.blueColor
    property color inactiveLinkColor: uiColors.labelInactiveForeground
    property alias isPressed: linkMA.pressed

    signal clicked()

    isActive: true

    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: if (enabled) plainText.clicked()

    // Links that take part in Tab order (activeFocusOnTab) react like buttons.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()
    color: {
        if (!enabled) {
            return inactiveLinkColor
        }
        if (isPressed) {
            return uiColors.linkClickedColor
        }
        if (!isActive) {
            return uiColors.labelActiveForeground
        }
        return normalLinkColor
    }

    MouseArea {
        id: linkMA
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
        // Releasing outside the link cancels the click.
        onClicked: if (containsMouse) plainText.clicked()
    }

    FocusRing {
        target: plainText
        margin: 0
        visible: plainText.activeFocus
    }
}
