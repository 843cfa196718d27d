import QtQuick 2.9
import "../Style"

Item {
    id: dropdownComponent

    property color highlightedItemColor: uiColors.comboboxSelectedItemBackground
    property bool hasLastItemAction: false
    property string lastActionText: ""
    property int itemHeight: 30
    property int maxCount: 5
    property bool isBelow: true
    property bool withRelativePosition: false
    property int headerHeight: 0
    property real topPadding: 0
    property real bottomPadding: 0
    property real leftPadding: 0
    property real dropDownWidth: 200
    // The host's right edge stays where it is when the list grows wider than asked.
    property bool alignRight: false
    // Rows are never cut: the list is as wide as its widest row needs (bold when highlighted), and
    // at least as wide as asked, but no wider than the window.
    property real widestRow: 0
    readonly property real shownWidth: {
        var needed = Math.ceil(widestRow) + 32 + (scrollBar.visible ? 14 : 2)
        var wanted = Math.max(dropDownWidth, needed)
        return parent ? Math.min(wanted, parent.width) : wanted
    }
    readonly property real shownLeft: {
        var left = alignRight ? leftPadding + dropDownWidth - shownWidth : leftPadding
        return parent ? Math.max(0, Math.min(left, parent.width - shownWidth)) : left
    }
    property real dropDownHeight: {
        var n = dropDownItems.itemsCount
        return (n > maxCount ? maxCount : n) * (itemHeight + 1) + 10
    }
    property alias model: dropDownItems.model
    property alias selectedIndex: dropDownItems.currentIndex
    property alias count: dropDownItems.count
    // The row the arrow keys have moved to, -1 before the first key.
    property int keyboardIndex: -1

    signal comboItemSelected(int index)
    signal lastItemActionInvoked()
    signal popupDismissed()

    function closePopup() {
        dropdownComponent.destroy()
    }

    function chooseRow(rowIndex) {
        if (rowIndex !== dropDownItems.currentIndex) {
            dropDownItems.currentIndex = rowIndex
            dropdownComponent.comboItemSelected(rowIndex)
        }
        dropdownComponent.closePopup()
    }

    // Moves the keyboard row by step, around the ends and past rows that cannot be chosen.
    function stepKeyboard(step) {
        var n = dropDownItems.count
        var row = keyboardIndex >= 0 ? keyboardIndex : dropDownItems.currentIndex
        if (row < 0) {
            row = step > 0 ? -1 : n
        }
        for (var tries = 0; tries < n; ++tries) {
            row = (row + step + n) % n
            if (dropDownItems.model.get(row).isenabled) {
                keyboardIndex = row
                dropDownItems.positionViewAtIndex(row, ListView.Contain)
                return
            }
        }
    }

    anchors.fill: parent
    focus: true

    Accessible.role: Accessible.List
    Accessible.name: qsTr("Choices")

    function measureRows() {
        var widest = 0
        var rows = dropDownItems.model
        for (var i = 0; rows && i < rows.count; ++i) {
            rowMetrics.text = rows.get(i).caption
            widest = Math.max(widest, rowMetrics.advanceWidth)
        }
        if (hasLastItemAction) {
            rowMetrics.text = lastActionText
            widest = Math.max(widest, rowMetrics.advanceWidth)
        }
        widestRow = widest
    }

    TextMetrics {
        id: rowMetrics
        font.family: Style.boldFont
        font.weight: Font.Bold
        font.pixelSize: 14
    }

    Component.onCompleted: {
        measureRows()
        forceActiveFocus()
        // A list that would hang below the bottom of its host opens upwards instead.
        if (withRelativePosition && parent && (topPadding + dropDownHeight > parent.height)) {
            isBelow = false
        }
    }
    Component.onDestruction: popupDismissed()

    Keys.onEscapePressed: closePopup()
    Keys.onUpPressed: stepKeyboard(-1)
    Keys.onDownPressed: stepKeyboard(1)
    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (keyboardIndex >= 0) {
                chooseRow(keyboardIndex)
            } else {
                closePopup()
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        propagateComposedEvents: false
        onWheel: wheel.accepted = true
        onClicked: dropdownComponent.closePopup()
        onDoubleClicked: dropdownComponent.closePopup()
    }

    Rectangle {
        id: dropDown
        objectName: "dropDown"
        width: dropdownComponent.shownWidth
        height: 0
        visible: false
        radius: 5
        color: uiColors.blueColor
        clip: true
        focus: true
        anchors.left: parent.left
        anchors.leftMargin: dropdownComponent.shownLeft
        anchors.top: dropdownComponent.isBelow ? parent.top : undefined
        anchors.topMargin: dropdownComponent.topPadding
        anchors.bottom: dropdownComponent.isBelow ? undefined : parent.bottom
        anchors.bottomMargin: dropdownComponent.bottomPadding

        Keys.onEscapePressed: dropdownComponent.closePopup()

        states: State {
            name: "dropDown"
            PropertyChanges {
                target: dropDown
                visible: true
                height: dropdownComponent.dropDownHeight
            }
        }

        transitions: Transition {
            NumberAnimation { target: dropDown; properties: "height"; easing.type: Easing.OutExpo; duration: 400 }
        }

        Component.onCompleted: state = "dropDown"

        Rectangle {
            id: separatorBackground
            anchors.fill: parent
            anchors.margins: 1
            anchors.topMargin: 5
            anchors.bottomMargin: 5
            anchors.rightMargin: scrollBar.visible ? 14 : 1
            color: uiColors.comboboxSeparatorColor

            ListView {
                id: dropDownItems
                objectName: "dropDownItems"

                property int itemsCount: hasLastItemAction ? count + 1 : count

                anchors.fill: parent
                spacing: 1
                boundsBehavior: Flickable.StopAtBounds
                currentIndex: -1
                highlightFollowsCurrentItem: false

                delegate: Rectangle {
                    id: currentDelegate
                    objectName: "dropDownItem"

                    property int delegateIndex: index
                    property string itemText: caption
                    property bool isCurrentItem: index === dropDownItems.currentIndex
                    property bool isLastItem: index === dropDownItems.count - 1
                    property bool highlighted: enabled && (itemMA.containsMouse
                                                           || index === dropdownComponent.keyboardIndex)

                    function choose() {
                        dropdownComponent.chooseRow(currentDelegate.delegateIndex)
                    }

                    width: dropDownItems.width
                    height: dropdownComponent.itemHeight + 1
                    enabled: isenabled
                    color: highlighted ? dropdownComponent.highlightedItemColor : dropDown.color

                    Accessible.role: Accessible.ListItem
                    Accessible.name: currentDelegate.itemText
                    Accessible.selectable: true
                    Accessible.selected: currentDelegate.isCurrentItem
                    Accessible.focusable: true
                    Accessible.onPressAction: if (currentDelegate.enabled) currentDelegate.choose()

                    StyledText {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: -1
                        text: currentDelegate.itemText
                        color: {
                            if (currentDelegate.isCurrentItem || !currentDelegate.enabled) {
                                return uiColors.comboboxSelectedItemForeground
                            }
                            if (currentDelegate.highlighted) {
                                return uiColors.whiteColor
                            }
                            return uiColors.comboboxItemForeground
                        }
                        font.family: currentDelegate.highlighted ? Style.boldFont : Style.regularFont
                        font.weight: currentDelegate.highlighted ? Font.Bold : Font.Normal
                    }

                    MouseArea {
                        id: itemMA
                        objectName: "itemMA"
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: currentDelegate.choose()
                    }
                }

                footer: Rectangle {
                    id: lastItem
                    objectName: "lastItem"
                    width: dropDownItems.width
                    height: dropdownComponent.hasLastItemAction ? dropdownComponent.itemHeight + 1 : 0
                    visible: dropdownComponent.hasLastItemAction
                    enabled: dropdownComponent.hasLastItemAction
                    color: lastItemMA.containsMouse ? dropdownComponent.highlightedItemColor : dropDown.color

                    Accessible.role: Accessible.ListItem
                    Accessible.name: dropdownComponent.lastActionText
                    Accessible.focusable: true
                    Accessible.onPressAction: lastItem.invoke()

                    function invoke() {
                        dropdownComponent.lastItemActionInvoked()
                        dropdownComponent.closePopup()
                    }

                    StyledText {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: dropdownComponent.lastActionText
                        color: lastItemMA.containsMouse ? uiColors.whiteColor : uiColors.comboboxItemForeground
                    }

                    MouseArea {
                        id: lastItemMA
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: lastItem.invoke()
                    }
                }
            }

            CustomScrollbar {
                id: scrollBar
                objectName: "scrollBar"
                flickable: dropDownItems
                sameColor: true
                handleColor: uiColors.blueColor
                anchors.rightMargin: -12
                visible: dropDownItems.itemsCount > dropdownComponent.maxCount
            }
        }
    }
}
