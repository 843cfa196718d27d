import QtQuick 2.9
import QtQuick.Window 2.2
import QtQuick.Layouts 1.3
import "Controls"
import "Tabs"
import "Style"
import "Common.js" as Common

Window {
    id: applicationWindow

    property int openedDialogsCount: 0
    property bool needToCenter: true

    function closeHandler(close) {
        console.info("closeHandler")
        close.accepted = false
        if (kestrovaApp.hidesToTrayOnClose()) {
            // The timer keeps running; the tray menu's Quit or Ctrl+Q end the program.
            saveAppGeometry()
            applicationWindow.hide()
            return
        }
        shutdownEverything()
    }

    function onDialogCreated(name) {
        openedDialogsCount += 1
        console.info("Opened dialog " + name + ". Opened dialogs count is " + openedDialogsCount)
    }

    function onDialogClosed() {
        openedDialogsCount -= 1
        console.debug("Dialog closed. Opened dialogs count is " + openedDialogsCount)
    }

    function shutdownEverything() {
        // Quit from the tray, a signal and the close button may come together.
        if (closingTimer.running) {
            return
        }
        saveAppGeometry()
        if (applicationWindow.visible) {
            applicationWindow.visibility = Window.Minimized
        }
        kestrovaApp.shutdown()
        closingTimer.start()
    }

    // The timer tab leads to the countdown while a task runs, else to the setup page.
    function showTimerPage() {
        mainTabView.activateTab(taskModel.inProgress ? Style.Timer : Style.Setup)
    }

    // Tab past a page's last control leads to the first tab button, Backtab before its first to the last.
    function focusTabBar(forward) {
        if (forward) {
            leftPanel.button(0).forceActiveFocus(Qt.TabFocusReason)
        } else {
            leftPanel.button(leftPanel.count - 1).forceActiveFocus(Qt.BacktabFocusReason)
        }
    }

    // Tab from the last tab button and Backtab from the first enter the page that is shown.
    function focusPage(first) {
        var page = mainTabView.itemAt(mainTabView.currentIndex).item
        if (first && page.focusFirst) {
            page.focusFirst()
        } else if (!first && page.focusLast) {
            page.focusLast()
        } else if (first) {
            page.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        } else {
            // The pages follow the tab buttons, so the item before the first button is the page's last.
            leftPanel.button(0).nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        }
    }

    function saveAppGeometry() {
        console.debug("Saving application geometry")
        settings.setAppWidth(width)
        settings.setAppHeight(height)
        // A Wayland compositor places windows itself and reports no position; keep the last X11 one.
        if (Qt.platform.pluginName.indexOf("wayland") !== 0) {
            settings.setAppPosX(x)
            settings.setAppPosY(y)
        }
        settings.save()
    }

    title: qsTr("Kestrova")
    width: settings.getAppWidth(400)
    height: settings.getAppHeight(420)
    minimumWidth: 400
    maximumWidth: 500
    minimumHeight: 420
    maximumHeight: 520
    visible: true

    onVisibleChanged: {
        if (needToCenter) {
            needToCenter = false
            if (Qt.platform.pluginName.indexOf("wayland") === 0) {
                return
            }
            x = settings.getAppPosX((Screen.width - width) / 2, Screen.desktopAvailableWidth - width)
            y = settings.getAppPosY((Screen.height - height) / 2, Screen.desktopAvailableHeight - height)
        }
    }

    onClosing: closeHandler(close)

    Timer {
        id: closingTimer
        interval: 1000
        onTriggered: Qt.quit()
    }

    // Ctrl+1 to Ctrl+4 follow the tab bar: Ctrl+N opens the page of the N-th button.
    Shortcut { sequence: "Ctrl+1"; onActivated: applicationWindow.showTimerPage() }
    Shortcut { sequence: "Ctrl+2"; onActivated: mainTabView.activateTab(leftPanel.pageAt(1)) }
    Shortcut { sequence: "Ctrl+3"; onActivated: mainTabView.activateTab(leftPanel.pageAt(2)) }
    Shortcut { sequence: "Ctrl+4"; onActivated: mainTabView.activateTab(leftPanel.pageAt(3)) }

    // Quitting goes the same orderly way as closing the window, also when closing only hides it.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: shutdownEverything()
    }

    Connections {
        target: taskModel
        // A task started from the tray, a script or a panel shows the timer like one started here.
        function onTaskStarted() {
            // A new interval replaces the discarded one: there is nothing left to undo.
            undoBanner.dismiss("cancel")
            if (mainTabView.currentIndex === Style.Setup) {
                mainTabView.activateTab(Style.Timer)
            }
        }
        function onBreakStarted() {
            mainTabView.activateTab(Style.Timer)
        }
        function onTaskCancelled() {
            if (mainTabView.currentIndex === Style.Timer) {
                mainTabView.activateTab(Style.Setup)
            }
        }
    }

    Connections {
        target: kestrovaApp
        function onQuitRequested() { shutdownEverything() }
        function onUpdateAvailable(updateLink) {
            Common.launchDialog("Dialogs/UpdateWindow.qml", applicationWindow, { "updateUrl": updateLink },
                                function(dialog) { dialog.show() })
        }
    }

    PageBar {
        id: leftPanel
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        currentPage: mainTabView.currentIndex
        onPageChosen: page === Style.Setup ? applicationWindow.showTimerPage() : mainTabView.activateTab(page)
        onTabbedOut: applicationWindow.focusPage(forward)
    }

    Rectangle {
        id: splitter
        width: 1
        color: uiColors.panelDarkColor
        anchors.left: leftPanel.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Rectangle {
        id: rightPanel
        color: uiColors.panelColor
        anchors.left: splitter.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right

        StackLayout {
            id: mainTabView
            objectName: "mainTabView"

            // Each page is built by its loader when first shown, that is when currentIndex reaches it.
            function activateTab(index) {
                currentIndex = index
                var page = itemAt(index)
                var shown = page.item ? page.item : page
                // Keys must not stay with a control of the page just hidden.
                shown.forceActiveFocus()
                page.activateTab()
            }

            anchors.fill: parent
            currentIndex: Style.Setup

            LazyPage {
                objectName: "setupPage"
                // The first page shown: it takes the keys at start.
                focus: true
                shown: mainTabView.currentIndex === Style.Setup
                sourceComponent: Component {
                    SetupTab {
                        objectName: "setupTab"
                        onPageRequested: mainTabView.activateTab(page)
                        onTabbedOut: applicationWindow.focusTabBar(forward)
                    }
                }
            }

            LazyPage {
                objectName: "timerPage"
                shown: mainTabView.currentIndex === Style.Timer
                // The countdown is written into the dial from C++.
                onLoaded: kestrovaApp.attachDial(item.dial)
                sourceComponent: Component {
                    TimerTab {
                        objectName: "timerTab"
                        onPageRequested: mainTabView.activateTab(page)
                        onTabbedOut: applicationWindow.focusTabBar(forward)
                        onUndoOffered: undoBanner.show(message, undo, kind)
                    }
                }
            }

            LazyPage {
                objectName: "tasksListPage"

                // Builds the page if need be: callers may reach the to-do part before the page was shown.
                function showTodo() {
                    built = true
                    item.showTodo()
                }

                shown: mainTabView.currentIndex === Style.TasksList
                sourceComponent: Component {
                    TasksListTab {
                        objectName: "tasksListTab"
                        historyModel: tasksList
                        todoModel: todoList
                        searchModel: historySearch
                        dialogParent: applicationWindow
                        onPageRequested: mainTabView.activateTab(page)
                        onUndoOffered: undoBanner.show(message, undo, kind)
                    }
                }
            }

            LazyPage {
                objectName: "settingsPage"
                shown: mainTabView.currentIndex === Style.Settings
                sourceComponent: Component {
                    SettingsTab {
                        objectName: "settingsTab"
                    }
                }
            }

            // Charts and the archive cost time and memory: only while the page is shown.
            Loader {
                id: statisticsTab
                objectName: "statisticsTab"

                function activateTab() {
                    if (item) {
                        item.activateTab()
                    }
                }

                active: mainTabView.currentIndex === Style.Statistics
                source: "Tabs/StatisticsTab.qml"
            }
        }

        UndoBanner {
            id: undoBanner
            objectName: "undoBanner"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.bottomMargin: 4
        }

        TaskAwayPrompt {}
    }
}
