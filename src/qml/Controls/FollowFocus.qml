import QtQuick 2.9
import QtQuick.Window 2.2
import "../Common.js" as Common

// Scrolls the page so that the control with the keyboard focus shows, while that control lies
// inside `within` (the page's content in a Flickable). Sits anywhere in the same window.
Item {
    id: followFocus

    property Item within

    Connections {
        target: followFocus.Window.window
        function onActiveFocusItemChanged() {
            var item = followFocus.Window.activeFocusItem
            if (item !== null && followFocus.within && Common.isDescendant(item, followFocus.within)) {
                Common.scrollIntoView(item)
            }
        }
    }
}
