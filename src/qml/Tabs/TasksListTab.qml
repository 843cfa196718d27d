import QtQuick 2.9
import QtQuick.Controls 2.5
import QtQuick.Layouts 1.3
import Kestrova 1.0
import "../Controls"
import "../Common.js" as Common

Item {
    id: tasksListTab

    readonly property int doneTabIndex: 0
    readonly property int todoTabIndex: 1
    property int currentTab: doneTabIndex

    function focusFirst() {
        doneLink.forceActiveFocus(Qt.TabFocusReason)
    }

    function focusLast() {
        todoLink.forceActiveFocus(Qt.BacktabFocusReason)
    }

    function activateTab() {
        if (currentTab === doneTabIndex) {
            tasksList.setCategory(settings.selectedTaskCategory)
        } else if (currentTab === todoTabIndex) {
            tasksList.setCategory(UICategory.Todo)
            todoTaskInput.focusIfNeeded()
        } else {
            tasksList.setCategory(UICategory.Today)
        }
    }

    function showDone() {
        tasksList.setCategory(settings.selectedTaskCategory)
        currentTab = doneTabIndex
    }

    function showTodo() {
        tasksList.setCategory(UICategory.Todo)
        currentTab = todoTabIndex
        todoTaskInput.focusIfNeeded()
    }

    function sectionTitle(category, millis) {
        var total = Durations.format(millis)
        switch (category) {
        case UICategory.Today:
            return qsTr("Today — %1").arg(total)
        case UICategory.Yesterday:
            return qsTr("Yesterday — %1").arg(total)
        case UICategory.ThisWeek:
            return qsTr("Earlier this week — %1").arg(total)
        default:
            return qsTr("Earlier this month — %1").arg(total)
        }
    }

    function removeTodo(row) {
        if (tasksList.removeTask(row)) {
            undoBanner.show(qsTr("To-do removed"), function() { tasksList.restoreRemovedTask() })
        }
    }

    function addTodo() {
        tasksList.addTodoTask(todoTaskInput.text)
        todoTaskInput.text = ""
    }

    Item {
        id: header1
        height: 42
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right

        Item {
            id: leftTab

            property int tabIndex: tasksListTab.doneTabIndex

            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width / 2

            StyledLink {
                id: doneLink
                objectName: "doneLink"
                activeFocusOnTab: true
                anchors.fill: parent
                Accessible.role: Accessible.PageTab
                Accessible.selectable: true
                Accessible.selected: isActive
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Done")
                font.family: robotoMedium.name
                font.weight: Font.Medium
                font.pixelSize: 14
                isActive: tasksListTab.currentTab === leftTab.tabIndex
                onClicked: tasksListTab.showDone()
            }

            Rectangle {
                height: 2
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                color: tasksListTab.currentTab === leftTab.tabIndex ? uiColors.blueColor : uiColors.panelDarkerColor
            }
        }

        Item {
            id: rightTab

            property int tabIndex: tasksListTab.todoTabIndex

            anchors.left: leftTab.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            StyledLink {
                id: todoLink
                objectName: "todoLink"
                activeFocusOnTab: true
                anchors.fill: parent
                Accessible.role: Accessible.PageTab
                Accessible.selectable: true
                Accessible.selected: isActive
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: qsTr("Todo")
                font.family: robotoMedium.name
                font.weight: Font.Medium
                font.pixelSize: 14
                isActive: tasksListTab.currentTab === rightTab.tabIndex
                onClicked: tasksListTab.showTodo()
            }

            Rectangle {
                height: 2
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                color: tasksListTab.currentTab === rightTab.tabIndex ? uiColors.blueColor : uiColors.panelDarkerColor
            }
        }
    }

    StackLayout {
        id: tabsHost
        anchors.top: header1.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: tasksListTab.currentTab

        Item {
            id: taskListSubTab

            Item {
                id: header2
                height: 20
                anchors.top: parent.top
                anchors.topMargin: 10
                anchors.left: parent.left
                anchors.leftMargin: 30
                anchors.right: parent.right

                ListModel {
                    id: dateFilterModel
                    ListElement { caption: qsTr("Today", "select"); isenabled: true }
                    ListElement { caption: qsTr("Yesterday", "select"); isenabled: true }
                    ListElement { caption: qsTr("Last week", "select"); isenabled: true }
                    ListElement { caption: qsTr("Last month", "select"); isenabled: true }
                }

                ComboBoxPopup {
                    id: dateFilterComboBox
                    objectName: "dateFilterComboBox"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    width: 100
                    height: 24
                    model: dateFilterModel
                    globalParent: tasksListTab
                    itemHeight: 30
                    dropDownWidth: 130
                    dockLeft: true
                    dockLeftMargin: -17
                    glowEnabled: false
                    glowTopMargin: 2
                    accessibleName: qsTr("Period")

                    Component.onCompleted: selectedIndex = settings.selectedTaskCategory
                    onComboItemSelected: {
                        tasksList.setCategory(selectedIndex)
                        settings.selectedTaskCategory = selectedIndex
                    }
                }
            }

            ListView {
                id: tasksListView
                objectName: "tasksListView"
                model: tasksList
                anchors.top: header2.bottom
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

                section.property: "category"
                section.criteria: ViewSection.FullString
                section.delegate: Item {
                    width: tasksListView.width
                    height: 28

                    StyledText {
                        objectName: "sectionHeader"
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                        text: tasksListTab.sectionTitle(parseInt(section, 10),
                                                        tasksList.sectionTotals[section] || 0)
                        font.family: robotoMedium.name
                        font.weight: Font.Medium
                        font.pixelSize: 12
                        isActive: false
                    }
                }

                delegate: Item {
                    id: doneDelegate

                    property int delegateIndex: index
                    property bool isLastItem: index === tasksListView.count - 1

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
                            tasksList.editDescription(doneDelegate.delegateIndex, editInput.text)
                        }
                    }

                    function confirmRemoval() {
                        Common.launchDialog("Dialogs/ConfirmDialog.qml", applicationWindow, {
                            "message": qsTr("Remove “%1” from the history? This cannot be undone.").arg(description),
                            "confirmText": qsTr("Remove")
                        }, function(dialog) {
                            dialog.confirmed.connect(function() { tasksList.removeRecord(doneDelegate.delegateIndex) })
                        })
                    }

                    width: tasksListView.width
                    height: 30

                    states: State {
                        name: "editing"
                        PropertyChanges { target: descriptionText; visible: false }
                        PropertyChanges { target: editFrame; visible: true }
                        PropertyChanges { target: doneDotsMenu; visible: false }
                    }

                    StyledText {
                        id: durationText
                        objectName: "durationText"
                        width: 72
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: duration
                        color: uiColors.labelInactiveForeground
                        font.family: robotoMedium.name
                        font.weight: Font.Medium
                    }

                    StyledText {
                        id: descriptionText
                        anchors.left: durationText.right
                        anchors.leftMargin: 10
                        anchors.right: doneDotsMenu.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: description
                        color: uiColors.labelActiveForeground
                        font.family: robotoMedium.name
                        font.weight: Font.Medium
                        elide: Text.ElideMiddle
                    }

                    StyledTooltip {
                        text: description
                        visible: descriptionText.truncated && descMA.containsMouse
                        delay: Qt.styleHints.mousePressAndHoldInterval
                    }

                    Rectangle {
                        height: 1
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        color: uiColors.panelDarkerColor
                        visible: !parent.isLastItem
                    }

                    MouseArea {
                        id: descMA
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
                            maximumLength: 140
                            Accessible.role: Accessible.EditableText
                            Accessible.name: qsTr("Description of the record")
                            Keys.onReturnPressed: doneDelegate.finishEditing(true)
                            Keys.onEnterPressed: doneDelegate.finishEditing(true)
                            Keys.onEscapePressed: doneDelegate.finishEditing(false)
                            onActiveFocusChanged: if (!activeFocus) doneDelegate.finishEditing(true)
                        }
                    }

                    DotsButton {
                        id: doneDotsMenu
                        objectName: "doneDotsMenu"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        hovered: descMA.containsMouse || doneClickMenu.isOpened
                        Accessible.role: Accessible.ButtonMenu
                        Accessible.name: qsTr("Actions for “%1”").arg(description)
                        onDotsClicked: doneClickMenu.openPopup()

                        ListModel {
                            id: doneActionsModel
                            ListElement { caption: qsTr("Edit description", "select"); isenabled: true }
                            ListElement { caption: qsTr("Remove", "select"); isenabled: true }
                        }

                        DropdownHost {
                            id: doneClickMenu
                            objectName: "doneClickMenu"
                            anchors.fill: parent
                            model: doneActionsModel
                            globalParent: tasksListTab
                            withRelativePosition: true
                            glowEnabled: false
                            dropDownWidth: 150
                            itemHeight: 30
                            selectedIndex: -1

                            onComboItemSelected: {
                                doneClickMenu.selectedIndex = -1
                                // After the menu has closed: it holds the focus until then.
                                if (index === 0) {
                                    Qt.callLater(doneDelegate.startEditing)
                                } else if (index === 1) {
                                    Qt.callLater(doneDelegate.confirmRemoval)
                                }
                            }
                        }
                    }
                }
            }

            CustomScrollbar {
                id: doneTasksScrollbar
                flickable: tasksListView
                anchors.rightMargin: -30
                anchors.topMargin: 0
                anchors.bottomMargin: 0
                handleColor: Qt.lighter(uiColors.labelInactiveForeground, 1.2)
                handleHoverColor: Qt.lighter(uiColors.labelInactiveForeground, 1.1)
                handlePressedColor: uiColors.labelInactiveForeground
            }

            Item {
                id: noTasksHost
                anchors.fill: parent
                visible: tasksListView.count === 0
                enabled: tasksListView.count === 0

                StyledText {
                    objectName: "nothingFound"
                    anchors.centerIn: parent
                    text: qsTr("Nothing found")
                    isActive: false
                }
            }
        }

        Item {
            id: todoTasksSubTab

            Item {
                id: header3
                height: 70
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right

                Rectangle {
                    id: todoItemEdit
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

                        function focusIfNeeded() {
                            if (text.trim().length > 0) {
                                forceActiveFocus()
                                cursorPosition = text.length
                            }
                        }

                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.right: addLink.left
                        anchors.rightMargin: 10
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        wrapMode: TextInput.NoWrap
                        focus: true
                        Accessible.name: qsTr("New to-do item")

                        Keys.onReturnPressed: {
                            event.accepted = true
                            tasksListTab.addTodo()
                        }
                        Keys.onEnterPressed: {
                            event.accepted = true
                            tasksListTab.addTodo()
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
                        visible: todoTaskInput.activeFocus && todoTaskInput.text.length > 0
                        onClicked: tasksListTab.addTodo()
                    }
                }
            }

            ListView {
                id: todoTasksListView
                objectName: "todoTasksListView"
                model: tasksList
                anchors.top: header3.bottom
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

                delegate: Item {
                    id: delegateWrapper

                    property int delegateIndex: index
                    property bool isLastItem: index === todoTasksListView.count - 1

                    width: todoTasksListView.width
                    height: 30

                    StyledText {
                        id: todoDescriptionText
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.right: dotsMenu.left
                        anchors.rightMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                        text: description
                        color: uiColors.labelActiveForeground
                        font.family: robotoMedium.name
                        font.weight: Font.Medium
                        elide: Text.ElideMiddle
                    }

                    StyledTooltip {
                        text: description
                        visible: todoDescriptionText.truncated && itemMA.containsMouse
                        delay: Qt.styleHints.mousePressAndHoldInterval
                    }

                    Rectangle {
                        height: 1
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        color: uiColors.panelDarkerColor
                        visible: !delegateWrapper.isLastItem
                    }

                    MouseArea {
                        id: itemMA
                        anchors.fill: parent
                        hoverEnabled: true
                    }

                    DotsButton {
                        id: dotsMenu
                        objectName: "dotsMenu"
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        hovered: itemMA.containsMouse || dotsClickMenu.isOpened
                        accessibleDescription: description
                        onDotsClicked: dotsClickMenu.openPopup()

                        ListModel {
                            id: todoActionsModel
                            ListElement { caption: qsTr("Start", "select"); isenabled: true }
                            ListElement { caption: qsTr("Remove", "select"); isenabled: true }
                            ListElement { caption: qsTr("Mark done", "select"); isenabled: true }
                        }

                        Connections {
                            target: taskModel
                            function onInProgressChanged() {
                                console.debug("task in progress changed")
                                todoActionsModel.setProperty(0, "isenabled", !taskModel.inProgress)
                            }
                        }

                        DropdownHost {
                            id: dotsClickMenu
                            objectName: "dotsClickMenu"
                            anchors.fill: parent
                            model: todoActionsModel
                            globalParent: tasksListTab
                            withRelativePosition: true
                            glowEnabled: false
                            dropDownWidth: 130
                            itemHeight: 30
                            selectedIndex: -1

                            Component.onCompleted: todoActionsModel.setProperty(0, "isenabled", !taskModel.inProgress)
                            onComboItemSelected: {
                                dotsClickMenu.selectedIndex = -1
                                switch (index) {
                                case 0:
                                    if (tasksList.startTask(delegateWrapper.delegateIndex)) {
                                        mainTabView.activateTab(0)
                                    }
                                    break
                                case 1:
                                    tasksListTab.removeTodo(delegateWrapper.delegateIndex)
                                    break
                                case 2:
                                    tasksList.markDone(delegateWrapper.delegateIndex)
                                    break
                                }
                            }
                        }
                    }
                }
            }

            CustomScrollbar {
                id: todoTasksScrollbar
                flickable: todoTasksListView
                anchors.rightMargin: -30
                anchors.topMargin: 0
                anchors.bottomMargin: 0
                handleColor: Qt.lighter(uiColors.labelInactiveForeground, 1.2)
                handleHoverColor: Qt.lighter(uiColors.labelInactiveForeground, 1.1)
                handlePressedColor: uiColors.labelInactiveForeground
            }
        }
    }
}
