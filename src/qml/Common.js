// Creates a dialog or pop-up under directParent. Dialogs (items with a dialogDestruction
// signal) are reported to the parent so it can count what is open.
function launchDialog(componentName, directParent, options, functor) {
    console.debug("Opening dialog " + componentName + " ...")
    var component = Qt.createComponent(componentName)
    if (component.status !== 1 /* Component.Ready */) {
        console.warn("Component Error: " + component.errorString())
        return
    }

    var instance = component.createObject(directParent, options || {})
    if (instance === null) {
        console.warn("Component Error: " + component.errorString())
        return
    }

    if (typeof instance.dialogDestruction !== "undefined") {
        if (typeof directParent.onDialogCreated === "function") {
            directParent.onDialogCreated(componentName)
        }
        if (typeof directParent.onDialogClosed === "function") {
            instance.dialogDestruction.connect(directParent.onDialogClosed)
        }
    }

    if (typeof functor === "function") {
        functor(instance)
    }
}

function isInComponent(point, component) {
    return (point.x >= 0) && (point.x <= component.width) && (point.y >= 0) && (point.y <= component.height)
}

// Moves window by the mouse delta, keeping a 10-pixel margin inside component; when component
// is too small for that, the left and top margins win. The mouse position is taken in
// component coordinates unless mouseSource names the item that received it.
// Returns the new [old_x, old_y] for the next move.
function movePopupInsideComponent(component, window, mouse, old_x, old_y, mouseSource) {
    var margin = 10
    var point = mouseSource ? mouseSource.mapToItem(component, mouse.x, mouse.y) : Qt.point(mouse.x, mouse.y)

    var newX = Math.max(window.x + point.x - old_x, margin)
    if (newX + window.width >= component.width - margin) {
        newX = Math.max(component.width - margin - window.width, margin)
    }
    window.x = newX

    var newY = Math.max(window.y + point.y - old_y, margin)
    if (newY + window.height >= component.height - margin) {
        newY = Math.max(component.height - margin - window.height, margin)
    }
    window.y = newY

    return [point.x, point.y]
}

// Only web links are handed to the browser; anything else could start another handler.
function isWebLink(link) {
    return /^https?:\/\/[^\s\/?#]+[^\s]*$/i.test("" + link)
}

// Whether `item` lies inside `ancestor`.
function isDescendant(item, ancestor) {
    for (var up = item; up !== null; up = up.parent) {
        if (up === ancestor) {
            return true
        }
    }
    return false
}

// Scrolls the nearest page around `item` (a Flickable, not a list) so that the whole item shows.
function scrollIntoView(item) {
    for (var up = item.parent; up !== null; up = up.parent) {
        if (up.contentItem !== undefined && up.contentY !== undefined && up.model === undefined) {
            var top = item.mapToItem(up.contentItem, 0, 0).y
            var most = Math.max(0, up.contentHeight - up.height)
            if (top < up.contentY) {
                up.contentY = Math.max(0, top - 8)
            } else if (top + item.height > up.contentY + up.height) {
                up.contentY = Math.min(most, top + item.height - up.height + 8)
            }
            return
        }
    }
}
