import QtQuick 2.9
import Kestrova 1.0
import "../Style"

// One record of a task list: its start and duration (history only), its description and a menu of
// actions.
// The list decides what the actions do; the row reports the chosen one and edited descriptions.
Item {
    id: taskRow

    property string description: ""
    // When the record started, as the list words it; empty for to-do items.
    property string start: ""
    // Empty for to-do items, which have not been timed yet.
    property string duration: ""
    property bool isLastItem: false
    // A ListModel with the roles caption and isenabled, shared by the rows of one list.
    property var actions
    // Where the menu opens, normally the page, so that it may reach past the taskRow.
    property var menuParent
    property real menuWidth: 130
    property alias menuObjectName: dots.objectName
    property alias menuName: dots.accessibleName
    property alias menuDescription: dots.accessibleDescription
    readonly property bool showsDuration: duration.length > 0
    readonly property bool showsStart: start.length > 0

    signal actionChosen(int action)
    signal descriptionEdited(string text)

    function startEditing() {
        editInput.text = description
        state = "editing"
        editInput.forceActiveFocus()
        editInput.selectAll()
    }

    function finishEditing(accept) {
        if (state !== "editing") {
            return
        }
        state = ""
        if (accept && editInput.text.trim() !== "" && editInput.text !== description) {
            descriptionEdited(editInput.text)
        }
    }

    height: 30

    states: State {
        name: "editing"
        PropertyChanges { target: descriptionText; visible: false }
        PropertyChanges { target: editFrame; visible: true }
        PropertyChanges { target: dots; visible: false }
    }

    StyledText {
        id: startText
        objectName: "startText"
        // One width for every row, so that durations and descriptions line up.
        width: taskRow.showsStart ? 82 : 0
        visible: taskRow.showsStart
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: taskRow.start
        color: uiColors.labelInactiveForeground
        font.pixelSize: Style.smallTextSize
        elide: Text.ElideRight
    }

    StyledText {
        id: durationText
        objectName: "durationText"
        width: taskRow.showsDuration ? 70 : 0
        visible: taskRow.showsDuration
        anchors.left: startText.right
        anchors.verticalCenter: parent.verticalCenter
        text: taskRow.duration
        color: uiColors.labelInactiveForeground
        font.family: Style.mediumFont
        font.weight: Font.Medium
    }

    StyledText {
        id: descriptionText
        anchors.left: taskRow.showsDuration ? durationText.right : startText.right
        anchors.leftMargin: 10
        anchors.right: dots.left
        anchors.rightMargin: taskRow.showsDuration ? 10 : 15
        anchors.verticalCenter: parent.verticalCenter
        text: taskRow.description
        color: uiColors.labelActiveForeground
        font.family: Style.mediumFont
        font.weight: Font.Medium
        elide: Text.ElideMiddle
    }

    StyledTooltip {
        text: taskRow.description
        visible: descriptionText.truncated && rowMA.containsMouse
        delay: Qt.styleHints.mousePressAndHoldInterval
    }

    Rectangle {
        height: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: uiColors.panelDarkerColor
        visible: !taskRow.isLastItem
    }

    MouseArea {
        id: rowMA
        anchors.fill: parent
        hoverEnabled: true
    }

    Rectangle {
        id: editFrame
        anchors.left: durationText.right
        anchors.leftMargin: 5
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 26
        radius: 3
        visible: false
        color: uiColors.panelDarkerColor
        border.color: uiColors.blueColor
        border.width: 1

        StyledInput {
            id: editInput
            objectName: "editDescriptionInput"
            anchors.fill: parent
            anchors.rightMargin: 5
            wrapMode: TextInput.NoWrap
            validator: Limits.descriptionValidator
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Description of the record")
            Keys.onReturnPressed: taskRow.finishEditing(true)
            Keys.onEnterPressed: taskRow.finishEditing(true)
            Keys.onEscapePressed: taskRow.finishEditing(false)
            onActiveFocusChanged: if (!activeFocus) taskRow.finishEditing(true)
        }
    }

    DotsButton {
        id: dots
        anchors.right: parent.right
        anchors.rightMargin: taskRow.showsDuration ? 0 : 10
        anchors.verticalCenter: parent.verticalCenter
        hovered: rowMA.containsMouse || menu.isOpened
        onDotsClicked: menu.openPopup()

        DropdownHost {
            id: menu
            anchors.fill: parent
            model: taskRow.actions
            globalParent: taskRow.menuParent
            withRelativePosition: true
            dropDownWidth: taskRow.menuWidth
            itemHeight: 30
            selectedIndex: -1
            focusItem: dots

            onComboItemSelected: {
                // The same action may be chosen again next time.
                menu.selectedIndex = -1
                taskRow.actionChosen(index)
            }
        }
    }
}
