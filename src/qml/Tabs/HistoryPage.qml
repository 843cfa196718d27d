import QtQuick 2.9
import Kestrova 1.0
import "../Controls"
import "../Common.js" as Common
import "../Style"

// The finished tasks of the period chosen in the settings, in sections by age: today, yesterday,
// the last 7 and the last 30 days. A search text or a date range shows every matching record
// instead, archived ones included. Records are corrected, removed and added here.
Item {
    id: historyPage

    // The history view: a FilteredTasksListModel whose category is the chosen period.
    property var model
    // Every record, archived ones included, that matches a text and a date range: a HistorySearchModel.
    property var search: null
    // Where drop-down lists open, so that they may reach past this page.
    property var menuParent: historyPage
    // Where dialogs open, normally the window.
    property var dialogParent: historyPage
    readonly property bool searching: search !== null && search.active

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
            return qsTr("Last 7 days — %1").arg(total)
        default:
            return qsTr("Last 30 days — %1").arg(total)
        }
    }

    function removeRecord(list, row) {
        if (list.removeRecord(row)) {
            undoOffered(qsTr("Record removed"), function() { list.restoreRemovedRecord() }, "record")
        }
    }

    // done(description, date, time, duration) gets the texts once they make an interval.
    function openIntervalDialog(title, description, texts, done) {
        var model = search
        Common.launchDialog("qrc:/Dialogs/IntervalDialog.qml", dialogParent, {
            "title": title,
            "description": description,
            "dateText": texts.date,
            "timeText": texts.time,
            "durationText": texts.duration,
            "check": function(text, date, time, duration) { return model.intervalProblem(text, date, time, duration) }
        }, function(dialog) { dialog.accepted.connect(done) })
    }

    function addInterval() {
        openIntervalDialog(qsTr("Add interval"), "", search.textsForNewInterval(),
                           function(description, date, time, duration) {
                               search.addInterval(description, date, time, duration)
                           })
    }

    // A row of the sectioned list; a start or duration left as shown keeps its seconds.
    function editListedRecord(row, description, start, timeSpent) {
        var list = model
        var texts = search.textsOf(start, timeSpent)
        openIntervalDialog(qsTr("Edit record"), description, texts, function(newDescription, date, time, duration) {
            var newStart = date === texts.date && time === texts.time ? start : search.parseStart(date, time)
            var millis = duration === texts.duration ? timeSpent : search.parseDuration(duration)
            list.editRecord(row, newDescription, newStart, millis)
        })
    }

    function editFoundRecord(row, description, texts) {
        openIntervalDialog(qsTr("Edit record"), description, texts, function(newDescription, date, time, duration) {
            search.editRecord(row, newDescription, date, time, duration)
        })
    }

    Connections {
        target: settings
        function onSelectedTaskCategoryChanged() { historyPage.show() }
    }

    ListModel {
        id: recordActionsModel
        ListElement { caption: qsTr("Edit description", "select"); isenabled: true }
        ListElement { caption: qsTr("Edit start and duration", "select"); isenabled: true }
        ListElement { caption: qsTr("Remove", "select"); isenabled: true }
    }

    HistorySearchBar {
        id: searchBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        search: historyPage.search
        menuParent: historyPage.menuParent
        onAddIntervalClicked: historyPage.addInterval()
    }

    ListView {
        id: tasksListView
        objectName: "tasksListView"
        model: historyPage.model
        visible: !historyPage.searching
        anchors.top: searchBar.bottom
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
        // No current item: nothing on this page uses one.
        currentIndex: -1

        // Rows fade in and out on their own (see the delegate): with the view's add and remove
        // transitions over sections, the row that moves into a removed row's place stays culled,
        // placed but never drawn, and leaves a gap until the list changes again.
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
            objectName: "historyRow"

            width: tasksListView.width
            description: model.description
            start: model.startLabel
            duration: model.duration
            isLastItem: index === tasksListView.count - 1
            actions: recordActionsModel
            menuParent: historyPage.menuParent
            menuWidth: 210
            menuObjectName: "doneDotsMenu"
            menuName: qsTr("Actions for “%1”").arg(model.description)

            onActionChosen: {
                if (action === 0) {
                    // After the menu has closed: it holds the focus until then.
                    Qt.callLater(recordRow.startEditing)
                } else if (action === 1) {
                    historyPage.editListedRecord(index, model.description, model.startTime, model.timeSpent)
                } else if (action === 2) {
                    historyPage.removeRecord(historyPage.model, index)
                }
            }
            onDescriptionEdited: historyPage.model.editDescription(index, text)

            // The remove holds the row in the list until it has faded out.
            ListView.onAdd: fadeIn.start()
            ListView.onRemove: fadeOut.start()

            NumberAnimation { id: fadeIn; target: recordRow; property: "opacity"; from: 0; to: 1; duration: 230 }
            SequentialAnimation {
                id: fadeOut
                PropertyAction { target: recordRow; property: "ListView.delayRemove"; value: true }
                NumberAnimation { target: recordRow; property: "opacity"; to: 0; duration: 230 }
                PropertyAction { target: recordRow; property: "ListView.delayRemove"; value: false }
            }
        }
    }

    ListView {
        id: searchListView
        objectName: "searchListView"
        model: historyPage.searching ? historyPage.search : null
        visible: historyPage.searching
        anchors.top: searchBar.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false

        section.property: "month"
        section.criteria: ViewSection.FullString
        section.delegate: Item {
            width: searchListView.width
            height: 28

            StyledText {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                text: section
                font.family: Style.mediumFont
                font.weight: Font.Medium
                font.pixelSize: Style.smallTextSize
                isActive: false
            }
        }

        delegate: TaskRow {
            id: foundRow
            objectName: "foundRow"

            width: searchListView.width
            description: model.description
            start: model.startLabel
            duration: model.duration
            isLastItem: index === searchListView.count - 1
            actions: recordActionsModel
            menuParent: historyPage.menuParent
            menuWidth: 210
            menuObjectName: "foundDotsMenu"
            menuName: qsTr("Actions for “%1”").arg(model.description)

            onActionChosen: {
                if (action === 0) {
                    Qt.callLater(foundRow.startEditing)
                } else if (action === 1) {
                    historyPage.editFoundRecord(index, model.description,
                                                { "date": model.dateText, "time": model.timeText,
                                                  "duration": model.durationText })
                } else if (action === 2) {
                    historyPage.removeRecord(historyPage.search, index)
                }
            }
            onDescriptionEdited: historyPage.search.editRecord(index, text, model.dateText, model.timeText,
                                                               model.durationText)
        }
    }

    CustomScrollbar {
        flickable: historyPage.searching ? searchListView : tasksListView
        anchors.rightMargin: -30
        anchors.topMargin: 0
        anchors.bottomMargin: 0
        handleColor: Qt.lighter(uiColors.labelInactiveForeground, 1.2)
        handleHoverColor: Qt.lighter(uiColors.labelInactiveForeground, 1.1)
        handlePressedColor: uiColors.labelInactiveForeground
    }

    Item {
        readonly property int shownCount: historyPage.searching ? searchListView.count : tasksListView.count

        anchors.fill: parent
        visible: shownCount === 0
        enabled: shownCount === 0

        StyledText {
            objectName: "nothingFound"
            anchors.centerIn: parent
            text: historyPage.searching && historyPage.search.busy ? qsTr("Searching…") : qsTr("Nothing found")
            isActive: false
        }
    }
}
