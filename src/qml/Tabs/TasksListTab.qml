import QtQuick 2.9
import QtQuick.Layouts 1.3
import "../Controls"
import "../Style"

// History and to-do list, one page each under two links.
Item {
    id: tasksListTab

    readonly property int doneTabIndex: 0
    readonly property int todoTabIndex: 1
    property int currentTab: doneTabIndex
    property var historyModel
    property var todoModel
    // The search over every record and the corrections to them: a HistorySearchModel.
    property var searchModel: null
    // Where dialogs open, normally the window.
    property var dialogParent: tasksListTab

    signal pageRequested(int page)
    signal undoOffered(string message, var undo, string kind)

    function focusFirst() {
        doneLink.forceActiveFocus(Qt.TabFocusReason)
    }

    function activateTab() {
        if (currentTab === todoTabIndex) {
            todoPage.focusIfNeeded()
        } else {
            historyPage.show()
        }
    }

    function showDone() {
        historyPage.show()
        currentTab = doneTabIndex
    }

    function showTodo() {
        currentTab = todoTabIndex
        todoPage.focusIfNeeded()
    }

    Item {
        id: header
        height: 42
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right

        Item {
            id: leftTab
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
                font.family: Style.mediumFont
                font.weight: Font.Medium
                font.pixelSize: Style.textSize
                isActive: tasksListTab.currentTab === tasksListTab.doneTabIndex
                onClicked: tasksListTab.showDone()
            }

            Rectangle {
                height: 2
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                color: doneLink.isActive ? uiColors.blueColor : uiColors.panelDarkerColor
            }
        }

        Item {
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
                font.family: Style.mediumFont
                font.weight: Font.Medium
                font.pixelSize: Style.textSize
                isActive: tasksListTab.currentTab === tasksListTab.todoTabIndex
                onClicked: tasksListTab.showTodo()
            }

            Rectangle {
                height: 2
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                color: todoLink.isActive ? uiColors.blueColor : uiColors.panelDarkerColor
            }
        }
    }

    StackLayout {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: tasksListTab.currentTab

        HistoryPage {
            id: historyPage
            objectName: "historyPage"
            model: tasksListTab.historyModel
            search: tasksListTab.searchModel
            menuParent: tasksListTab
            dialogParent: tasksListTab.dialogParent
            onUndoOffered: tasksListTab.undoOffered(message, undo, kind)
        }

        TodoPage {
            id: todoPage
            objectName: "todoPage"
            model: tasksListTab.todoModel
            menuParent: tasksListTab
            onTaskChosen: tasksListTab.pageRequested(Style.Setup)
            onUndoOffered: tasksListTab.undoOffered(message, undo, kind)
        }
    }
}
