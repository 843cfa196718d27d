import QtQuick 2.9
import "../Style"

// The column of page buttons on the left of the main window, in the order of the bar; the timer
// button leads to the setup or the timer page.
Rectangle {
    id: bar

    // The page the window shows.
    property int currentPage: Style.Setup
    readonly property real iconSize: 50
    readonly property int count: tabButtons.count

    // A button was pressed: the page it leads to (Style.Setup for the timer button).
    signal pageChosen(int page)
    // Tab past the last button (forward) or Backtab before the first one: the page takes the keys.
    signal tabbedOut(bool forward)

    // The page of the n-th button from the top, counting from 0.
    function pageAt(n) {
        return tabButtons.model[n].page
    }

    function button(n) {
        return tabButtons.itemAt(n)
    }

    width: 50
    color: uiColors.panelDarkerColor

    Column {
        anchors.fill: parent
        spacing: 0

        Repeater {
            id: tabButtons

            // The texts keep the main window's translation context.
            model: [
                { "name": "timerTabButton", "title": qsTranslate("main", "Timer"), "icon": "Timer",
                  "page": Style.Setup },
                { "name": "tasksListTabButton", "title": qsTranslate("main", "History and to-do"), "icon": "List",
                  "page": Style.TasksList },
                { "name": "statisticsTabButton", "title": qsTranslate("main", "Statistics"), "icon": "Chart",
                  "page": Style.Statistics },
                { "name": "settingsTabButton", "title": qsTranslate("main", "Settings"), "icon": "Gear",
                  "page": Style.Settings }
            ]

            CustomTab {
                readonly property bool isFirst: index === Style.Setup
                readonly property bool isLast: index === Style.Settings

                objectName: modelData.name
                title: modelData.title
                index: modelData.page
                imageSize: isFirst ? bar.iconSize - 2 : bar.iconSize
                imageSourceNormal: uiColors.getAssetForTheme(modelData.icon + "_Gray.svg", uiColors.themeIndex)
                imageSourceSelected: uiColors.getAssetForTheme(modelData.icon + "_Blue.svg", uiColors.themeIndex)
                selected: bar.currentPage === index || (isFirst && bar.currentPage === Style.Timer)
                // Between the buttons the focus chain leads on by itself.
                Keys.onTabPressed: {
                    event.accepted = isLast
                    if (isLast) {
                        bar.tabbedOut(true)
                    }
                }
                Keys.onBacktabPressed: {
                    event.accepted = isFirst
                    if (isFirst) {
                        bar.tabbedOut(false)
                    }
                }
                onTabSelected: bar.pageChosen(index)
            }
        }
    }
}
