import QtQuick 2.9
import "../Common.js" as Common

// Opens a DropdownPopup next to itself; ComboBoxPopup adds the visible header.
Item {
    id: dropdownHost

    property var globalParent
    property var model
    property var popup
    property color highlightedItemColor: uiColors.comboboxSelectedItemBackground
    property color comboboxBackgroundColor: "transparent"
    property color arrowBackground: "transparent"
    property color arrowDisabledBackground: "transparent"
    property color arrowForeground: uiColors.blueColor
    property color arrowInactiveForeground: uiColors.labelInactiveForeground
    property color arrowDisabledForeground: uiColors.panelDarkColor
    property color selectedItemForeground: uiColors.labelActiveForeground
    property bool hasLastItemAction: false
    property string lastActionText: ""
    property real headerHeight: height
    property real itemHeight: height
    property int maxCount: 5
    property bool voidSelection: false
    property bool isOpened: false
    property bool dockLeft: false
    property real dockLeftMargin: 0
    property real dockTopMargin: 0
    property int selectedIndex: -1
    property real dropDownWidth: 200
    property bool withRelativePosition: false
    // What a screen reader calls the control, usually the text of its label.
    property string accessibleName
    // Whether the host had the keyboard focus when its list opened: it takes it back on closing.
    property bool focusOnDismiss: false
    // The item that holds the keyboard focus for this list, when it is not the host itself (a menu button).
    property Item focusItem: dropdownHost

    // Where the list hangs from, in the host's own coordinates, and whether the host picks
    // the direction from the room below it (ComboBoxPopup passes its own choice).
    property real popupAnchorY: height
    property bool decidesDirection: true
    property bool openBelow: true

    signal comboItemSelected(int index)
    signal lastItemActionInvoked()

    function openPopup() {
        // A host half out of its page opens its list where it can be seen.
        Common.scrollIntoView(dropdownHost)
        if (voidSelection) {
            selectedIndex = -1
        }
        focusOnDismiss = focusItem !== null && focusItem.activeFocus

        var mapped = dropdownHost.mapToItem(globalParent, dockLeft ? 0 : width, popupAnchorY)
        var top = dropdownHost.mapToItem(globalParent, 0, 0)
        var below = openBelow
        if (decidesDirection) {
            // As tall as the list will be: a long one shows maxCount rows and scrolls.
            var count = Math.min(model ? model.count : 0, maxCount)
            below = (mapped.y + dockTopMargin + (count * (itemHeight + 1) + 10)) < globalParent.height
        }

        Common.launchDialog("Controls/DropdownPopup.qml", globalParent, {
                                "model": model,
                                "highlightedItemColor": highlightedItemColor,
                                "hasLastItemAction": hasLastItemAction,
                                "lastActionText": lastActionText,
                                "itemHeight": itemHeight,
                                "selectedIndex": selectedIndex,
                                "dropDownWidth": dropDownWidth,
                                "alignRight": !dockLeft,
                                "maxCount": maxCount,
                                "isBelow": below,
                                "leftPadding": dockLeft ? mapped.x + dockLeftMargin : mapped.x - dropDownWidth,
                                "topPadding": mapped.y + dockTopMargin,
                                "withRelativePosition": withRelativePosition,
                                // An upward list ends at the host's top edge.
                                "bottomPadding": globalParent.height - top.y
                            }, function(instance) {
                                isOpened = true
                                instance.comboItemSelected.connect(onItemSelected)
                                instance.lastItemActionInvoked.connect(lastItemActionInvoked)
                                instance.popupDismissed.connect(onPopupDismissed)
                                popup = instance
                            })
    }

    function closePopup() {
    }

    function onPopupDismissed() {
        popup = undefined
        isOpened = false
        if (focusOnDismiss && focusItem !== null) {
            focusItem.forceActiveFocus()
        }
    }

    function onItemSelected(index) {
        selectedIndex = index
        comboItemSelected(index)
    }
}
