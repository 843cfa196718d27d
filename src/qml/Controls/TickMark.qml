import QtQuick 2.9

// The two-stroke tick shared by the check box and the selection mark.
Item {
    id: tick

    property color color: uiColors.blueColor

    Rectangle {
        id: shortBar
        width: 0.35 * tick.width
        height: 0.12 * tick.width
        radius: height / 2
        x: 0.4 * tick.width + radius
        y: 0.65 * tick.height + radius
        color: tick.color
        transform: Rotation { origin.x: 0; origin.y: 0; angle: 225 }
    }

    Rectangle {
        width: 0.55 * tick.width
        height: 0.12 * tick.width
        radius: height / 2
        x: 0.4 * tick.width
        y: 0.65 * tick.height
        color: tick.color
        transform: Rotation { origin.x: 0; origin.y: 0; angle: 310 }
    }
}
