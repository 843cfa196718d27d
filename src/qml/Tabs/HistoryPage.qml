import QtQuick 2.9
import Kestrova 1.0
import "../Controls"
import "../Style"

// The finished tasks of the period chosen in the settings, in sections by day, week and month.
Item {
    id: historyPage

    // The history view: a FilteredTasksListModel whose category is the chosen period.
    property var model
    // Where drop-down lists open, so that they may reach past this page.
    property var menuParent: historyPage

    // message: what was thrown away; undo: the function that brings it back; kind: what to dismiss it by.
    signal undoOffered(string message, var undo, string kind)

    function show() {
        model.setCategory(settings.selectedTaskCategory)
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

    function removeRecord(row) {
        if (model.removeRecord(row)) {
            var list = model
            undoOffered(qsTr("Record removed"), function() { list.restoreRemovedRecord() }, "record")
        }
    }

    Connections {
        target: settings
        function onSelectedTaskCategoryChanged() { historyPage.show() }
    }

    ListModel {
        id: dateFilterModel
        ListElement { caption: qsTr("Today", "select"); isenabled: true }
        ListElement { caption: qsTr("Yesterday", "select"); isenabled: true }
        ListElement { caption: qsTr("Last week", "select"); isenabled: true }
        ListElement { caption: qsTr("Last month", "select"); isenabled: true }
    }

    ListModel {
        id: recordActionsModel
        ListElement { caption: qsTr("Edit description", "select"); isenabled: true }
        ListElement { caption: qsTr("Remove", "select"); isenabled: true }
    }

    Item {
        id: filterHeader
        height: 20
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.leftMargin: 30
        anchors.right: parent.right

        // The positions of the periods are the category values Today to ThisMonth.
        ComboBoxPopup {
            id: dateFilterComboBox
            objectName: "dateFilterComboBox"
            anchors.top: parent.top
            anchors.left: parent.left
            width: 100
            height: 24
            model: dateFilterModel
            globalParent: historyPage.menuParent
            itemHeight: 30
            dropDownWidth: 130
            dockLeft: true
            dockLeftMargin: -17
            accessibleName: qsTr("Period")
            selectedIndex: settings.selectedTaskCategory

            onComboItemSelected: settings.selectedTaskCategory = index
        }
    }

    ListView {
        id: tasksListView
        objectName: "tasksListView"
        model: historyPage.model
        anchors.top: filterHeader.bottom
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
                text: historyPage.sectionTitle(parseInt(section, 10), historyPage.model.sectionTotals[section] || 0)
                font.family: Style.mediumFont
                font.weight: Font.Medium
                font.pixelSize: Style.smallTextSize
                isActive: false
            }
        }

        delegate: TaskRow {
            id: recordRow

            width: tasksListView.width
            description: model.description
            duration: model.duration
            isLastItem: index === tasksListView.count - 1
            actions: recordActionsModel
            menuParent: historyPage.menuParent
            menuWidth: 150
            menuObjectName: "doneDotsMenu"
            menuName: qsTr("Actions for “%1”").arg(model.description)

            onActionChosen: {
                if (action === 0) {
                    // After the menu has closed: it holds the focus until then.
                    Qt.callLater(recordRow.startEditing)
                } else if (action === 1) {
                    historyPage.removeRecord(index)
                }
            }
            onDescriptionEdited: historyPage.model.editDescription(index, text)
        }
    }

    CustomScrollbar {
        flickable: tasksListView
        anchors.rightMargin: -30
        anchors.topMargin: 0
        anchors.bottomMargin: 0
        handleColor: Qt.lighter(uiColors.labelInactiveForeground, 1.2)
        handleHoverColor: Qt.lighter(uiColors.labelInactiveForeground, 1.1)
        handlePressedColor: uiColors.labelInactiveForeground
    }

    Item {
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
