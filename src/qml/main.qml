import QtQuick 2.9
import QtQuick.Window 2.2
import QtQuick.Layouts 1.3
import "Controls"
import "Tabs"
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

    // Fonts from the resources may be ready before the status handler is connected.
    function logFontLoaded(loader) {
        if (loader.status === FontLoader.Ready) {
            console.debug("Loaded " + loader.name)
        }
    }

    // The timer tab leads to the countdown while a task runs, else to the setup page.
    function showTimerPage() {
        mainTabView.activateTab(taskModel.inProgress ? 1 : 0)
    }

    // Tab from the last tab button and Backtab from the first enter the page that is shown.
    function focusPage(first) {
        var page = mainTabView.itemAt(mainTabView.currentIndex)
        if (first && page.focusFirst) {
            page.focusFirst()
        } else if (!first && page.focusLast) {
            page.focusLast()
        } else {
            page.nextItemInFocusChain(first).forceActiveFocus(first ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }
    }

    function saveAppGeometry() {
        console.debug("Saving application geometry")
        settings.setAppWidth(width)
        settings.setAppHeight(height)
        settings.setAppPosX(x)
        settings.setAppPosY(y)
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
            x = settings.getAppPosX((Screen.width - width) / 2, Screen.desktopAvailableWidth - width)
            y = settings.getAppPosY((Screen.height - height) / 2, Screen.desktopAvailableHeight - height)
        }
    }

    onClosing: closeHandler(close)

    FontLoader {
        id: robotoRegular
        objectName: "robotoRegular"
        source: "qrc:/assets/Roboto-Regular.ttf"
        onStatusChanged: logFontLoaded(this)
        Component.onCompleted: logFontLoaded(this)
    }

    FontLoader {
        id: robotoMedium
        objectName: "robotoMedium"
        source: "qrc:/assets/Roboto-Medium.ttf"
        onStatusChanged: logFontLoaded(this)
        Component.onCompleted: logFontLoaded(this)
    }

    FontLoader {
        id: robotoBold
        objectName: "robotoBold"
        source: "qrc:/assets/Roboto-Bold.ttf"
        onStatusChanged: logFontLoaded(this)
        Component.onCompleted: logFontLoaded(this)
    }

    QtObject {
        id: i18
        property string n: ""
    }

    Timer {
        id: closingTimer
        interval: 1000
        repeat: false
        running: false
        onTriggered: Qt.quit()
    }

    Shortcut {
        sequence: "Ctrl+1"
        onActivated: applicationWindow.showTimerPage()
    }

    Shortcut {
        sequence: "Ctrl+2"
        onActivated: mainTabView.activateTab(2)
    }

    Shortcut {
        sequence: "Ctrl+3"
        onActivated: mainTabView.activateTab(3)
    }

    Shortcut {
        sequence: "Ctrl+4"
        onActivated: mainTabView.activateTab(4)
    }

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
            if (mainTabView.currentIndex === 0) {
                mainTabView.activateTab(1)
            }
        }
        function onTaskCancelled() {
            if (mainTabView.currentIndex === 1) {
                mainTabView.activateTab(0)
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

    Rectangle {
        id: leftPanel
        width: 50
        color: uiColors.panelDarkerColor
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Column {
            id: tabsHeader

            property real iconSize: 50

            anchors.fill: parent
            spacing: 0

            CustomTab {
                id: timerTabButton
                objectName: "timerTabButton"
                title: qsTr("Timer")
                KeyNavigation.tab: tasksListTabButton
                Keys.onBacktabPressed: applicationWindow.focusPage(false)
                anchors.left: tabsHeader.left
                anchors.right: tabsHeader.right
                height: tabsHeader.width
                index: 0
                imageSize: tabsHeader.iconSize - 2
                imageSourceNormal: uiColors.getAssetForTheme("Timer_Gray.svg", uiColors.themeIndex)
                imageSourceSelected: uiColors.getAssetForTheme("Timer_Blue.svg", uiColors.themeIndex)
                selected: mainTabView.currentIndex === 0 || mainTabView.currentIndex === 1
                onTabSelected: applicationWindow.showTimerPage()
            }

            CustomTab {
                id: tasksListTabButton
                objectName: "tasksListTabButton"
                title: qsTr("History and to-do")
                KeyNavigation.tab: statisticsTabButton
                KeyNavigation.backtab: timerTabButton
                anchors.left: tabsHeader.left
                anchors.right: tabsHeader.right
                height: tabsHeader.width
                index: 2
                imageSize: tabsHeader.iconSize
                imageSourceNormal: uiColors.getAssetForTheme("List_Gray.svg", uiColors.themeIndex)
                imageSourceSelected: uiColors.getAssetForTheme("List_Blue.svg", uiColors.themeIndex)
                selected: mainTabView.currentIndex === index
                onTabSelected: mainTabView.activateTab(index)
            }

            CustomTab {
                id: statisticsTabButton
                objectName: "statisticsTabButton"
                title: qsTr("Statistics")
                KeyNavigation.tab: settingsTabButton
                KeyNavigation.backtab: tasksListTabButton
                anchors.left: tabsHeader.left
                anchors.right: tabsHeader.right
                height: tabsHeader.width
                index: 4
                imageSize: tabsHeader.iconSize
                imageSourceNormal: uiColors.getAssetForTheme("Chart_Gray.svg", uiColors.themeIndex)
                imageSourceSelected: uiColors.getAssetForTheme("Chart_Blue.svg", uiColors.themeIndex)
                selected: mainTabView.currentIndex === index
                onTabSelected: mainTabView.activateTab(index)
            }

            CustomTab {
                id: settingsTabButton
                objectName: "settingsTabButton"
                title: qsTr("Settings")
                KeyNavigation.backtab: statisticsTabButton
                Keys.onTabPressed: applicationWindow.focusPage(true)
                anchors.left: tabsHeader.left
                anchors.right: tabsHeader.right
                height: tabsHeader.width
                index: 3
                imageSize: tabsHeader.iconSize
                imageSourceNormal: uiColors.getAssetForTheme("Gear_Gray.svg", uiColors.themeIndex)
                imageSourceSelected: uiColors.getAssetForTheme("Gear_Blue.svg", uiColors.themeIndex)
                selected: mainTabView.currentIndex === index
                onTabSelected: mainTabView.activateTab(index)
            }
        }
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

            function activateTab(index) {
                currentIndex = index
                // Keys must not stay with a control of the page just hidden.
                itemAt(index).forceActiveFocus()
                itemAt(index).activateTab()
            }

            anchors.fill: parent
            currentIndex: 0

            SetupTab {
                id: setupTab
                objectName: "setupTab"
            }

            TimerTab {
                id: timerTab
                objectName: "timerTab"
            }

            TasksListTab {
                id: tasksListTab
                objectName: "tasksListTab"
            }

            SettingsTab {
                id: settingsTab
                objectName: "settingsTab"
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

                active: mainTabView.currentIndex === 4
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
    }
}
