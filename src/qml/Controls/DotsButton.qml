import QtQuick 2.9

Item {
    id: root

    property real dimension: 18
    property bool hovered: false
    property real dotDimension: 2
    property color highlighColor: uiColors.blueColor
    property color defaultDotsColor: uiColors.labelInactiveForeground
    property color dotsColor: (dotsMA.pressed || dotsMA.containsMouse) ? uiColors.whiteColor
                                                                       : (hovered ? uiColors.blueColor : defaultDotsColor)

    property string accessibleName: qsTr("Actions")
    property string accessibleDescription

    signal dotsClicked()

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.focusable: true
    Accessible.onPressAction: root.dotsClicked()

    width: dimension
    height: dimension

    Rectangle {
        anchors.centerIn: parent
        width: root.dimension
        height: root.dimension
        radius: root.dimension / 2
        color: root.highlighColor
        visible: dotsMA.containsMouse
    }

    Item {
        anchors.centerIn: parent
        width: root.dimension - 2 * root.dotDimension
        height: root.dimension - 2 * root.dotDimension

        Rectangle {
            anchors.top: parent.top
            anchors.topMargin: root.dotDimension
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.dotDimension
            height: root.dotDimension
            radius: root.dotDimension / 2
            color: root.dotsColor
        }

        Rectangle {
            anchors.centerIn: parent
            width: root.dotDimension
            height: root.dotDimension
            radius: root.dotDimension / 2
            color: root.dotsColor
        }

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.dotDimension
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.dotDimension
            height: root.dotDimension
            radius: root.dotDimension / 2
            color: root.dotsColor
        }
    }

    MouseArea {
        id: dotsMA
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        propagateComposedEvents: false
        onClicked: root.dotsClicked()
    }
}
