import QtQuick 2.9
import Kestrova 1.0
import "../Controls"

// The to-do list: a line to add items and, per item, a menu to start, remove or mark it done.
Item {
    id: todoPage

    // The to-do view: a FilteredTasksListModel fixed on the to-do category.
    property var model
    // Where drop-down lists open, so that they may reach past this page.
    property var menuParent: todoPage

    // An item went into the timer: the setup page shows it, ready to start.
    signal taskChosen()
    // message: what was thrown away; undo: the function that brings it back; kind: what to dismiss it by.
    signal undoOffered(string message, var undo, string kind)

    // Text left in the input takes the focus back, with the cursor at its end.
    function focusIfNeeded() {
        if (todoTaskInput.text.trim().length > 0) {
            todoTaskInput.forceActiveFocus()
            todoTaskInput.cursorPosition = todoTaskInput.text.length
        }
    }

    function addTodo() {
        model.addTodoTask(todoTaskInput.text)
        todoTaskInput.text = ""
    }

    function removeTodo(row) {
        if (model.removeTask(row)) {
            var list = model
            undoOffered(qsTr("To-do removed"), function() { list.restoreRemovedTask() }, "todo")
        }
    }

    // Nothing can be started while a task runs.
    function updateActions() {
        todoActionsModel.setProperty(0, "isenabled", !taskModel.inProgress)
    }

    Component.onCompleted: updateActions()

    Connections {
        target: taskModel
        function onInProgressChanged() {
            console.debug("task in progress changed")
            todoPage.updateActions()
        }
    }

    ListModel {
        id: todoActionsModel
        ListElement { caption: qsTr("Start", "select"); isenabled: true }
        ListElement { caption: qsTr("Remove", "select"); isenabled: true }
        ListElement { caption: qsTr("Mark done", "select"); isenabled: true }
    }

    Item {
        id: inputHeader
        height: 70
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            radius: 5
            color: uiColors.panelDarkerColor
            clip: true
            border.color: uiColors.blueColor
            border.width: todoTaskInput.activeFocus ? 1 : 0

            StyledInput {
                id: todoTaskInput
                objectName: "todoTaskInput"
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: addLink.left
                anchors.rightMargin: 10
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                wrapMode: TextInput.NoWrap
                validator: Limits.descriptionValidator
                focus: true
                activeFocusOnTab: true
                Accessible.name: qsTr("New to-do item")

                Keys.onReturnPressed: {
                    event.accepted = true
                    todoPage.addTodo()
                }
                Keys.onEnterPressed: {
                    event.accepted = true
                    todoPage.addTodo()
                }
            }

            StyledText {
                anchors.left: todoTaskInput.left
                anchors.leftMargin: 10
                anchors.verticalCenter: todoTaskInput.verticalCenter
                text: qsTr("+ Add task")
                isActive: false
                visible: !todoTaskInput.activeFocus && todoTaskInput.text.length === 0
            }

            StyledLink {
                id: addLink
                objectName: "addLink"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Add")
                activeFocusOnTab: true
                // Stays while it has the focus, so Tab from the field reaches it.
                visible: (todoTaskInput.activeFocus || activeFocus) && todoTaskInput.text.length > 0
                onClicked: todoPage.addTodo()
            }
        }
    }

    ListView {
        id: todoTasksListView
        objectName: "todoTasksListView"
        model: todoPage.model
        anchors.top: inputHeader.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        clip: true
        focus: true
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false

        add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 230 } }
        remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 230 } }
        displaced: Transition { NumberAnimation { properties: "x,y"; duration: 230 } }
        addDisplaced: Transition { NumberAnimation { properties: "x,y"; duration: 230 } }
        removeDisplaced: Transition { NumberAnimation { properties: "x,y"; duration: 230 } }

        delegate: TaskRow {
            id: todoRow
            objectName: "todoRow"

            width: todoTasksListView.width
            description: model.description
            isLastItem: index === todoTasksListView.count - 1
            actions: todoActionsModel
            menuParent: todoPage.menuParent
            menuWidth: 130
            menuObjectName: "dotsMenu"
            menuDescription: model.description

            onActionChosen: {
                switch (action) {
                case 0:
                    if (todoPage.model.startTask(index)) {
                        todoPage.taskChosen()
                    }
                    break
                case 1:
                    todoPage.removeTodo(index)
                    break
                case 2:
                    todoPage.model.markDone(index)
                    break
                }
            }
        }
    }

    CustomScrollbar {
        flickable: todoTasksListView
        anchors.rightMargin: -30
        anchors.topMargin: 0
        anchors.bottomMargin: 0
        handleColor: Qt.lighter(uiColors.labelInactiveForeground, 1.2)
        handleHoverColor: Qt.lighter(uiColors.labelInactiveForeground, 1.1)
        handlePressedColor: uiColors.labelInactiveForeground
    }
}
