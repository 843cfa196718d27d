pragma Singleton
import QtQuick 2.9

// Looks shared by every page and control: the fonts, the common sizes and the order of the pages.
QtObject {
    id: style

    // Positions in the main window's page stack.
    enum Page {
        Setup,
        Timer,
        TasksList,
        Settings,
        Statistics
    }

    readonly property FontLoader regularLoader: FontLoader {
        objectName: "robotoRegular"
        source: "qrc:/assets/Roboto-Regular.ttf"
        onStatusChanged: style.logFontLoaded(this)
        Component.onCompleted: style.logFontLoaded(this)
    }

    readonly property FontLoader mediumLoader: FontLoader {
        objectName: "robotoMedium"
        source: "qrc:/assets/Roboto-Medium.ttf"
        onStatusChanged: style.logFontLoaded(this)
        Component.onCompleted: style.logFontLoaded(this)
    }

    readonly property FontLoader boldLoader: FontLoader {
        objectName: "robotoBold"
        source: "qrc:/assets/Roboto-Bold.ttf"
        onStatusChanged: style.logFontLoaded(this)
        Component.onCompleted: style.logFontLoaded(this)
    }

    // The three files share one family name, so the weight picks the face.
    readonly property string regularFont: regularLoader.name
    readonly property string mediumFont: mediumLoader.name
    readonly property string boldFont: boldLoader.name

    readonly property int textSize: 14 // pixels
    readonly property int smallTextSize: 12
    readonly property int clockTextSize: 36

    // The dial during a break: calm green, darker on light panels and lighter on dark ones.
    readonly property color breakColorLight: "#2e8b57"
    readonly property color breakColorDark: "#6fd19a"

    function breakColor(background) {
        const luminance = 0.299 * background.r + 0.587 * background.g + 0.114 * background.b
        return luminance < 0.5 ? breakColorDark : breakColorLight
    }

    // Fonts from the resources may be ready before the status handler is connected.
    function logFontLoaded(loader) {
        if (loader.status === FontLoader.Ready) {
            console.debug("Loaded " + loader.name)
        }
    }
}
