import QtQuick 2.9
import "../Controls"

// Above the history: the period the sectioned list shows, and a search text and date range that
// reach every record, with the way to add a forgotten interval.
Item {
    id: searchBar

    // A HistorySearchModel, or null where there is no search.
    property var search: null
    // Where drop-down lists open, so that they may reach past this bar.
    property var menuParent: searchBar

    signal addIntervalClicked()

    height: rangeHeader.y + rangeHeader.height

    ListModel {
        id: dateFilterModel
        ListElement { caption: qsTr("Today", "select"); isenabled: true }
        ListElement { caption: qsTr("Yesterday", "select"); isenabled: true }
        ListElement { caption: qsTr("Last 7 days", "select"); isenabled: true }
        ListElement { caption: qsTr("Last 30 days", "select"); isenabled: true }
    }

    Item {
        id: filterHeader
        height: 24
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
            globalParent: searchBar.menuParent
            itemHeight: 30
            dropDownWidth: 130
            dockLeft: true
            dockLeftMargin: -17
            accessibleName: qsTr("Period")
            selectedIndex: settings.selectedTaskCategory

            onComboItemSelected: settings.selectedTaskCategory = index
        }

        InputField {
            id: searchField
            objectName: "searchField"
            anchors.left: dateFilterComboBox.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 30
            anchors.verticalCenter: dateFilterComboBox.verticalCenter
            visible: searchBar.search !== null
            hint: qsTr("Search all records")
            accessibleName: qsTr("Search the history")
            onTextChanged: if (searchBar.search) searchBar.search.text = text
        }
    }

    Item {
        id: rangeHeader
        height: searchBar.search !== null ? 26 : 0
        visible: searchBar.search !== null
        anchors.top: filterHeader.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 30
        anchors.right: parent.right
        anchors.rightMargin: 30

        InputField {
            id: fromField
            objectName: "fromField"
            width: 80
            anchors.left: parent.left
            hint: qsTr("From")
            accessibleName: qsTr("First day")
            valid: searchBar.search === null || searchBar.search.fromValid
            onTextChanged: if (searchBar.search) searchBar.search.from = text
        }

        InputField {
            id: toField
            objectName: "toField"
            width: 80
            anchors.left: fromField.right
            anchors.leftMargin: 10
            hint: qsTr("To")
            accessibleName: qsTr("Last day")
            valid: searchBar.search === null || searchBar.search.toValid
            onTextChanged: if (searchBar.search) searchBar.search.to = text
        }

        StyledLink {
            id: addIntervalLink
            objectName: "addIntervalLink"
            anchors.right: parent.right
            anchors.left: toField.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            activeFocusOnTab: true
            text: qsTr("Add interval")
            onClicked: searchBar.addIntervalClicked()
        }
    }
}
