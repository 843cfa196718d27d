import QtQuick 2.9
import QtTest 1.2
import "qrc:/Common.js" as Common

// The dialog launcher's counting, Escape, dragging with its margins, and the update window's
// rule that only web links can be opened.
Item {
    id: host
    width: 400
    height: 420

    property int openedDialogsCount: 0

    function onDialogCreated(name) { openedDialogsCount += 1 }
    function onDialogClosed() { openedDialogsCount -= 1 }

    TestCase {
        name: "Dialogs"
        when: windowShown

        property var dialog: null

        function openUpdateWindow(link) {
            Common.launchDialog("Dialogs/UpdateWindow.qml", host, { "updateUrl": link },
                                function(created) { dialog = created; created.show() })
            verify(dialog, "the update window was created")
            return dialog
        }

        function cleanup() {
            if (dialog) {
                dialog.closePopup()
                dialog = null
            }
            tryCompare(host, "openedDialogsCount", 0)
        }

        function test_missingComponentOpensNothing() {
            ignoreWarning(new RegExp("^Component Error: "))
            Common.launchDialog("Dialogs/NoSuchDialog.qml", host, {})
            compare(host.openedDialogsCount, 0)
        }

        function test_escapeClosesAndLowersTheCount() {
            openUpdateWindow("https://example.org/")
            compare(host.openedDialogsCount, 1)
            verify(dialog.visible)
            keyClick(Qt.Key_Escape)
            tryCompare(host, "openedDialogsCount", 0)
            dialog = null
        }

        function test_onlyWebLinksCanBeOpened_data() {
            return [
                { tag: "https", link: "https://example.org/kestrova.deb", canOpen: true },
                { tag: "http", link: "http://example.org/kestrova.deb", canOpen: true },
                { tag: "javascript", link: "javascript:alert(1)", canOpen: false },
                { tag: "file", link: "file:///usr/bin/xterm", canOpen: false }
            ]
        }

        function test_onlyWebLinksCanBeOpened(data) {
            openUpdateWindow(data.link)
            compare(findChild(dialog, "openButton").visible, data.canOpen)
            compare(findChild(dialog, "updateLink").visible, data.canOpen)
            var asText = findChild(dialog, "updateLinkText")
            compare(asText.visible, !data.canOpen)
            if (!data.canOpen) {
                compare(asText.text, data.link)
            }
        }

        function test_closeButtonCloses() {
            openUpdateWindow("https://example.org/")
            mouseClick(findChild(dialog, "closeButton"))
            tryCompare(host, "openedDialogsCount", 0)
            dialog = null
        }

        function test_draggingKeepsTenPixelsFromTheEdges_data() {
            return [
                { tag: "far right", dx: 1000, dy: 0, right: true },
                { tag: "far left", dx: -1000, dy: 0, left: true },
                { tag: "far up", dx: 0, dy: -1000, top: true },
                { tag: "far down", dx: 0, dy: 1000, bottom: true }
            ]
        }

        function test_draggingKeepsTenPixelsFromTheEdges(data) {
            openUpdateWindow("https://example.org/")
            var box = findChild(dialog, "dialogWindow")
            var startX = box.x + 10
            var startY = box.y + 10
            mousePress(dialog, startX, startY)
            mouseMove(dialog, startX + data.dx / 2, startY + data.dy / 2, -1, Qt.LeftButton)
            mouseMove(dialog, startX + data.dx, startY + data.dy, -1, Qt.LeftButton)
            mouseRelease(dialog, startX + data.dx, startY + data.dy)
            if (data.right) compare(box.x, host.width - 10 - box.width)
            if (data.left) compare(box.x, 10)
            if (data.top) compare(box.y, 10)
            if (data.bottom) compare(box.y, host.height - 10 - box.height)
        }
    }
}
