import QtQuick 2.9

Rectangle {
    id: tab

    property string imageSourceSelected
    property string imageSourceNormal
    property int index: 0
    property int imageSize: 50
    property color hoverColor: uiColors.tabHoverColor
    property color inactiveColor: "transparent"
    property bool selected: false
    // The page's name, for the tooltip and for screen readers.
    property string title: ""

    signal tabSelected()

    anchors.left: parent.left
    anchors.right: parent.right
    height: parent.width
    color: tabMA.containsMouse ? hoverColor : inactiveColor
    activeFocusOnTab: true

    Accessible.role: Accessible.PageTab
    Accessible.name: title
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: tabSelected()

    Keys.onReturnPressed: tabSelected()
    Keys.onEnterPressed: tabSelected()
    Keys.onSpacePressed: tabSelected()

    Image {
        anchors.centerIn: parent
        width: imageSize
        height: imageSize
        sourceSize.width: imageSize
        sourceSize.height: imageSize
        source: selected ? imageSourceSelected : imageSourceNormal
    }

    MouseArea {
        id: tabMA
        anchors.fill: parent
        hoverEnabled: true
        onClicked: tabSelected()
    }

    FocusRing {
        target: tab
        margin: -3
    }

    StyledTooltip {
        text: tab.title
        // Beside the narrow tab bar rather than over the next icon.
        x: tab.width + 4
        y: (tab.height - height) / 2
        visible: tab.title.length > 0 && tabMA.containsMouse
        delay: Qt.styleHints.mousePressAndHoldInterval
    }
}
