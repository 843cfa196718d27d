import QtQuick 2.9
import QtTest 1.2
import "qrc:/Controls"

Item {
    id: host
    width: 400
    height: 400

    ListModel {
        id: threeItems
        ListElement { caption: "One"; isenabled: true }
        ListElement { caption: "Two"; isenabled: true }
        ListElement { caption: "Three"; isenabled: true }
    }

    ListModel {
        id: sevenItems
        ListElement { caption: "1"; isenabled: true }
        ListElement { caption: "2"; isenabled: true }
        ListElement { caption: "3"; isenabled: true }
        ListElement { caption: "4"; isenabled: true }
        ListElement { caption: "5"; isenabled: true }
        ListElement { caption: "6"; isenabled: true }
        ListElement { caption: "7"; isenabled: true }
    }

    Item {
        id: page
        anchors.fill: parent
    }

    ComboBoxPopup {
        id: comboBox
        x: 40
        y: 20
        width: 120
        height: 24
        model: threeItems
        globalParent: page
        itemHeight: 30
        dropDownWidth: 150
        dockLeft: true
        dockLeftMargin: -17
    }

    DropdownHost {
        id: dropdownHost
        x: 300
        y: 20
        width: 18
        height: 18
        model: threeItems
        globalParent: page
        itemHeight: 30
        dropDownWidth: 130
        withRelativePosition: true
    }

    SignalSpy {
        id: comboSpy
        target: comboBox
        signalName: "comboItemSelected"
    }

    TestCase {
        name: "Dropdown"
        when: windowShown

        function openedPopup(control) {
            control.openPopup()
            verify(control.isOpened)
            var popup = control.popup
            verify(popup)
            // Let the opening animation finish.
            var list = findChild(popup, "dropDown")
            tryCompare(list, "height", popup.dropDownHeight)
            return popup
        }

        function rowOf(popup, index) {
            var listView = findChild(popup, "dropDownItems")
            listView.forceLayout()
            for (var i = 0; i < listView.contentItem.children.length; ++i) {
                var row = listView.contentItem.children[i]
                if (row.objectName === "dropDownItem" && row.delegateIndex === index) {
                    return row
                }
            }
            return null
        }

        function init() {
            comboBox.enabled = true
            comboBox.model = threeItems
            comboBox.selectedIndex = 1
            comboBox.maxCount = 5
            comboBox.isBelow = true
            dropdownHost.y = 20
            comboSpy.clear()
        }

        function cleanup() {
            if (comboBox.popup) {
                comboBox.popup.closePopup()
            }
            if (dropdownHost.popup) {
                dropdownHost.popup.closePopup()
            }
            tryVerify(function() { return !comboBox.isOpened && !dropdownHost.isOpened })
        }

        function test_listHeight_data() {
            return [
                { tag: "fewer items than maxCount", model: threeItems, height: 3 * 31 + 10, scrollBar: false },
                { tag: "more items than maxCount", model: sevenItems, height: 5 * 31 + 10, scrollBar: true }
            ]
        }

        function test_listHeight(data) {
            comboBox.model = data.model
            var popup = openedPopup(comboBox)
            compare(popup.dropDownHeight, data.height)
            compare(findChild(popup, "dropDown").height, data.height)
            compare(findChild(popup, "scrollBar").visible, data.scrollBar)
        }

        function test_clickOnTheSelectedRowEmitsNothing() {
            var popup = openedPopup(comboBox)
            var row = rowOf(popup, 1)
            verify(row)
            mouseClick(row)
            compare(comboSpy.count, 0)
            compare(comboBox.selectedIndex, 1)
            tryCompare(comboBox, "isOpened", false)
            compare(comboBox.popup, undefined)
        }

        function test_clickOnAnotherRowSelectsIt() {
            var popup = openedPopup(comboBox)
            mouseClick(rowOf(popup, 2))
            compare(comboSpy.count, 1)
            compare(comboSpy.signalArguments[0][0], 2)
            compare(comboBox.selectedIndex, 2)
            compare(findChild(comboBox, "selectedText").text, "Three")
            tryCompare(comboBox, "isOpened", false)
        }

        function test_clickOutsideAndEscapeClose() {
            openedPopup(comboBox)
            mouseClick(page, 390, 390)
            tryCompare(comboBox, "isOpened", false)

            openedPopup(comboBox)
            keyClick(Qt.Key_Escape)
            tryCompare(comboBox, "isOpened", false)
            compare(comboSpy.count, 0)
        }

        function test_keyboardChoosesARow_data() {
            return [
                { tag: "down", keys: [Qt.Key_Down], chosen: 2 },
                { tag: "up", keys: [Qt.Key_Up], chosen: 0 },
                { tag: "down past the end wraps", keys: [Qt.Key_Down, Qt.Key_Down], chosen: 0 },
                { tag: "up skips a row that cannot be chosen", keys: [Qt.Key_Up], disabled: 0, chosen: 2 },
                { tag: "return without moving keeps the choice", keys: [], chosen: 1 }
            ]
        }

        function test_keyboardChoosesARow(data) {
            if (data.disabled !== undefined) {
                threeItems.setProperty(data.disabled, "isenabled", false)
            }
            comboBox.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryCompare(comboBox, "isOpened", true)
            tryCompare(findChild(comboBox.popup, "dropDown"), "height", comboBox.popup.dropDownHeight)
            for (var i = 0; i < data.keys.length; ++i) {
                keyClick(data.keys[i])
            }
            keyClick(Qt.Key_Return)
            tryCompare(comboBox, "isOpened", false)
            compare(comboBox.selectedIndex, data.chosen)
            compare(comboSpy.count, data.chosen === 1 ? 0 : 1)
            // The focus comes back to the combo box, so the next key reaches it again.
            verify(comboBox.activeFocus)
            if (data.disabled !== undefined) {
                threeItems.setProperty(data.disabled, "isenabled", true)
            }
        }

        function test_disabledRowCannotBeChosen() {
            threeItems.setProperty(0, "isenabled", false)
            var popup = openedPopup(comboBox)
            mouseClick(rowOf(popup, 0))
            compare(comboSpy.count, 0)
            compare(comboBox.selectedIndex, 1)
            threeItems.setProperty(0, "isenabled", true)
        }

        function test_caption_data() {
            return [
                { tag: "first", index: 0, caption: "One" },
                { tag: "last", index: 2, caption: "Three" },
                { tag: "minus one", index: -1, caption: "" },
                { tag: "beyond the model", index: 3, caption: "" },
                { tag: "far beyond the model", index: 40, caption: "" }
            ]
        }

        function test_caption(data) {
            comboBox.selectedIndex = data.index
            compare(findChild(comboBox, "selectedText").text, data.caption)
        }

        function test_disabledHeaderIsGreyed() {
            var caption = findChild(comboBox, "selectedText")
            compare(caption.color, uiColors.labelActiveForeground)
            comboBox.enabled = false
            compare(caption.color, uiColors.labelInactiveForeground)
            comboBox.enabled = true
            compare(caption.color, uiColors.labelActiveForeground)
        }

        function test_listPlacement() {
            // Docked left with a margin of -17, hanging from the combo box's bottom.
            var popup = openedPopup(comboBox)
            var list = findChild(popup, "dropDown")
            compare(list.x, 40 - 17)
            compare(list.y, 20 + 24)
        }

        function test_hostOpensUpwardsNearTheBottom_data() {
            return [
                { tag: "room below", y: 20, below: true },
                { tag: "near the bottom", y: 340, below: false }
            ]
        }

        function test_hostOpensUpwardsNearTheBottom(data) {
            dropdownHost.y = data.y
            var popup = openedPopup(dropdownHost)
            compare(popup.isBelow, data.below)
            var list = findChild(popup, "dropDown")
            // The list ends at the host's right edge and stays inside the page.
            compare(list.x + list.width, dropdownHost.x + dropdownHost.width)
            verify(list.y >= 0)
            verify(list.y + list.height <= page.height)
            if (data.below) {
                compare(list.y, dropdownHost.y + dropdownHost.height)
            } else {
                compare(list.y + list.height, dropdownHost.y)
            }
        }

        function test_voidSelectionClearsTheSelection() {
            dropdownHost.selectedIndex = 2
            dropdownHost.voidSelection = true
            var popup = openedPopup(dropdownHost)
            compare(popup.selectedIndex, -1)
            dropdownHost.voidSelection = false
        }
    }
}
