import QtQuick 2.9

// A setting picked from a short list: the label wraps beside the drop-down on the right.
Item {
    id: choice

    property alias text: label.text
    property alias model: comboBox.model
    property alias selectedIndex: comboBox.selectedIndex
    property alias comboBox: comboBox
    property var globalParent
    property int comboWidth: 110
    property int minimumHeight: 26

    signal chosen(int index)

    height: Math.max(minimumHeight, label.implicitHeight)

    StyledText {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: comboBox.left
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
    }

    ComboBoxPopup {
        id: comboBox
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: choice.comboWidth
        height: 24
        globalParent: choice.globalParent
        // Near the foot of the page the list opens upwards.
        decidesDirection: true
        itemHeight: 30
        dropDownWidth: choice.comboWidth + 20
        accessibleName: label.text
        onComboItemSelected: choice.chosen(index)
    }
}
