import QtQuick 2.9
import QtQuick.Controls 2.5
import Qt.labs.platform 1.1 as Platform
import "../Controls"
import "../Style"

Item {
    id: statisticsTab

    property string exportFormat: "csv"
    property string exportMessage: ""

    function activateTab() { statistics.refresh() }

    function startExport(format) {
        exportFormat = format
        exportMessage = ""
        var folder = statistics.exportFolder()
        exportDialog.folder = folder
        exportDialog.currentFile = folder + "/" + statistics.proposedExportName(format)
        exportDialog.open()
    }

    Platform.FileDialog {
        id: exportDialog
        objectName: "exportDialog"
        title: qsTr("Export the history")
        fileMode: Platform.FileDialog.SaveFile
        nameFilters: statisticsTab.exportFormat === "json" ? [qsTr("JSON files (*.json)")]
                   : statisticsTab.exportFormat === "ics" ? [qsTr("iCalendar files (*.ics)")]
                   : [qsTr("CSV files (*.csv)")]
        onAccepted: {
            var path = statistics.exportPath(file, statisticsTab.exportFormat)
            var signed = statisticsTab.exportFormat === "csv" && spreadsheetCheckbox.checked
            statisticsTab.exportMessage = statistics.exportTo(file, statisticsTab.exportFormat, signed)
                    ? qsTr("The history was exported to %1.").arg(path)
                    : qsTr("The history could not be exported.")
        }
    }

    ListModel {
        id: rangeModel
        ListElement { caption: qsTr("This week", "select"); isenabled: true }
        ListElement { caption: qsTr("Last 30 days", "select"); isenabled: true }
        ListElement { caption: qsTr("This year", "select"); isenabled: true }
        ListElement { caption: qsTr("All time", "select"); isenabled: true }
    }

    Item {
        id: emptyState
        objectName: "statisticsEmptyState"
        anchors.fill: parent
        visible: statistics.loaded && statistics.empty

        Column {
            anchors.centerIn: parent
            width: parent.width - 60
            spacing: 12

            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.family: Style.mediumFont
                font.pixelSize: 16
                text: qsTr("No focused time yet.")
            }

            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                isActive: false
                text: qsTr("Finish a timed interval and your totals, streak and charts will appear here.")
            }
        }
    }

    Flickable {
        id: statisticsFlickable
        objectName: "statisticsFlickable"
        anchors.fill: parent
        visible: statistics.loaded && !statistics.empty
        contentWidth: width
        contentHeight: content.height + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        FollowFocus {
            within: content
        }

        Column {
            id: content
            x: 20
            y: 16
            width: statisticsFlickable.width - 40
            spacing: 10

            Row {
                id: totalsRow
                width: parent.width

                Repeater {
                    model: [
                        { "caption": qsTr("Today"), "value": statistics.formatDuration(statistics.todayMillis) },
                        { "caption": qsTr("This week"), "value": statistics.formatDuration(statistics.weekMillis) },
                        { "caption": qsTr("Streak"), "value": qsTr("%n day(s)", "", statistics.streakDays) }
                    ]

                    Column {
                        width: totalsRow.width / 3
                        spacing: 2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.caption + ": " + modelData.value

                        StyledText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            isActive: false
                            font.pixelSize: 12
                            text: modelData.caption
                        }

                        StyledText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            font.family: Style.mediumFont
                            font.pixelSize: 16
                            color: uiColors.blueColor
                            text: modelData.value
                        }
                    }
                }
            }

            DailyGoalBar { width: parent.width }

            StyledText {
                font.family: Style.mediumFont
                text: qsTr("Hours per day, last 14 days")
            }

            FocusBarChart {
                objectName: "dailyChart"
                width: parent.width + 16
                x: -8
                height: 150
                title: qsTr("Hours per day, last 14 days")
                hours: statistics.dailyHours
                labels: statistics.dailyLabels
                axisTop: statistics.dailyAxisTop
                axisTicks: statistics.dailyAxisTicks
            }

            StyledText {
                font.family: Style.mediumFont
                text: qsTr("Hours per week, last 12 weeks")
            }

            FocusBarChart {
                objectName: "weeklyChart"
                width: parent.width + 16
                x: -8
                height: 150
                title: qsTr("Hours per week, last 12 weeks")
                hours: statistics.weeklyHours
                labels: statistics.weeklyLabels
                axisTop: statistics.weeklyAxisTop
                axisTicks: statistics.weeklyAxisTicks
                labelStep: 2
            }

            Item {
                width: parent.width
                height: 24

                StyledText {
                    id: topCaption
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Style.mediumFont
                    text: qsTr("Most time:")
                }

                ComboBoxPopup {
                    id: rangeComboBox
                    objectName: "rangeComboBox"
                    anchors.left: topCaption.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    height: 24
                    model: rangeModel
                    globalParent: statisticsTab
                    itemHeight: 30
                    dropDownWidth: 150
                    dockLeft: true
                    dockLeftMargin: -17
                    Accessible.role: Accessible.ComboBox
                    Accessible.name: qsTr("Range of the most worked-on tasks")

                    Component.onCompleted: selectedIndex = statistics.rangeIndex
                    onComboItemSelected: statistics.rangeIndex = selectedIndex
                }
            }

            Repeater {
                objectName: "topDescriptions"
                model: statistics.topDescriptions

                Item {
                    width: content.width
                    height: 26
                    Accessible.role: Accessible.ListItem
                    Accessible.name: qsTr("%1: %2").arg(modelData.description).arg(modelData.duration)

                    // The duration keeps its whole width at the right; the description gives way.
                    StyledText {
                        objectName: "topDescription"
                        anchors.left: parent.left
                        anchors.right: topDuration.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideMiddle
                        font.family: Style.mediumFont
                        text: modelData.description
                    }

                    StyledText {
                        id: topDuration
                        objectName: "topDuration"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        isActive: false
                        font.family: Style.mediumFont
                        text: modelData.duration
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: uiColors.panelDarkerColor
                    }
                }
            }

            StyledText {
                visible: statistics.topDescriptions.length === 0
                isActive: false
                text: qsTr("Nothing found")
            }

            Item {
                width: parent.width
                height: 10
            }

            StyledText {
                font.family: Style.mediumFont
                text: qsTr("Export the whole history:")
            }

            Row {
                spacing: 20

                Repeater {
                    model: [
                        { "format": "csv", "caption": qsTr("CSV"), "name": qsTr("Export the history as CSV") },
                        { "format": "json", "caption": qsTr("JSON"), "name": qsTr("Export the history as JSON") },
                        { "format": "ics", "caption": qsTr("iCalendar"),
                          "name": qsTr("Export the history as iCalendar") }
                    ]

                    StyledLink {
                        objectName: "export_" + modelData.format
                        text: modelData.caption
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        Keys.onReturnPressed: statisticsTab.startExport(modelData.format)
                        Keys.onSpacePressed: statisticsTab.startExport(modelData.format)
                        onClicked: statisticsTab.startExport(modelData.format)
                    }
                }
            }

            StyledCheckbox {
                id: spreadsheetCheckbox
                objectName: "spreadsheetCheckbox"
                width: parent.width
                text: qsTr("Mark CSV files as UTF-8 for spreadsheets")
                checked: true
            }

            StyledText {
                objectName: "exportMessage"
                width: parent.width
                wrapMode: Text.Wrap
                visible: statisticsTab.exportMessage !== ""
                isActive: false
                text: statisticsTab.exportMessage
            }
        }
    }

    BusyIndicator { objectName: "statisticsBusy"; anchors.right: parent.right; width: 32; height: 32; running: statistics.busy }
    CustomScrollbar {
        flickable: statisticsFlickable
        canShow: statisticsFlickable.visible
        handleColor: Qt.lighter(uiColors.labelInactiveForeground, 1.2)
        handleHoverColor: Qt.lighter(uiColors.labelInactiveForeground, 1.1)
        handlePressedColor: uiColors.labelInactiveForeground
    }
}
