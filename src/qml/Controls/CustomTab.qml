import QtQuick 2.9

Rectangle {
    property string imageSourceSelected
    property string imageSourceNormal
    property int index: 0
    property int imageSize: 50
    property color hoverColor: uiColors.tabHoverColor
    property color inactiveColor: "transparent"
    property bool selected: false
    property string accessibleName

    signal tabSelected()

    Accessible.role: Accessible.PageTab
    Accessible.name: accessibleName
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.focusable: true
    Accessible.onPressAction: tabSelected()

    anchors.left: parent.left
    anchors.right: parent.right
    height: parent.width
    color: tabMA.containsMouse ? hoverColor : inactiveColor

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
}
