import QtQuick 2.9

// A page of the main window's stack that is built the first time it is shown and kept afterwards:
// pages never opened cost neither start-up time nor memory. The page itself is `item`.
Loader {
    // Whether the stack shows this page now.
    property bool shown: false
    property bool built: false

    function activateTab() {
        if (item && item.activateTab) {
            item.activateTab()
        }
    }

    active: shown || built
    onItemChanged: if (item) built = true
}
