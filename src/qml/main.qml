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
        shutdownEverything()
        close.accepted = false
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
        saveAppGeometry()
        applicationWindow.visibility = Window.Minimized
        kestrovaApp.shutdown()
        closingTimer.start()
    }

    // Fonts from the resources may be ready before the status handler is connected.
    function logFontLoaded(loader) {
        if (loader.status === FontLoader.Ready) {
            console.debug("Loaded " + loader.name)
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

    Connections {
        target: kestrovaApp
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
                objectName: "timerTabButton"
                anchors.left: tabsHeader.left
                anchors.right: tabsHeader.right
                height: tabsHeader.width
                index: 0
                accessibleName: qsTr("Timer")
                imageSize: tabsHeader.iconSize - 2
                imageSourceNormal: uiColors.getAssetForTheme("Timer_Gray.svg", uiColors.themeIndex)
                imageSourceSelected: uiColors.getAssetForTheme("Timer_Blue.svg", uiColors.themeIndex)
                selected: mainTabView.currentIndex === 0 || mainTabView.currentIndex === 1
                onTabSelected: mainTabView.activateTab(taskModel.inProgress ? 1 : 0)
            }

            CustomTab {
                objectName: "tasksListTabButton"
                anchors.left: tabsHeader.left
                anchors.right: tabsHeader.right
                height: tabsHeader.width
                index: 2
                accessibleName: qsTr("Task list")
                imageSize: tabsHeader.iconSize
                imageSourceNormal: uiColors.getAssetForTheme("List_Gray.svg", uiColors.themeIndex)
                imageSourceSelected: uiColors.getAssetForTheme("List_Blue.svg", uiColors.themeIndex)
                selected: mainTabView.currentIndex === index
                onTabSelected: mainTabView.activateTab(index)
            }

            CustomTab {
                objectName: "settingsTabButton"
                anchors.left: tabsHeader.left
                anchors.right: tabsHeader.right
                height: tabsHeader.width
                index: 3
                accessibleName: qsTr("Settings")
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
        }
    }
}
