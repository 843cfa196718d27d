import QtQuick 2.9

// What the timer page offers once a task or a break is over: start the break (or the next task), or skip.
Row {
    id: breakOffer

    // "short-break", "long-break", "next-task", or "none" for nothing offered.
    property string offer: "none"
    // Where Tab goes from "Skip".
    property Item nextFocusItem: null
    property alias startButton: startOfferButton

    // Backtab before the first button.
    signal tabbedOut()

    spacing: 14
    visible: offer !== "none"

    StyledButton {
        id: startOfferButton
        objectName: "startOfferButton"
        width: 130
        activeFocusOnTab: true
        KeyNavigation.tab: skipOfferButton
        Keys.onBacktabPressed: breakOffer.tabbedOut()
        text: breakOffer.offer === "next-task" ? qsTr("Start next task") : qsTr("Start break")
        onClicked: breakOffer.offer === "next-task" ? timerControl.startNextTask() : timerControl.startBreak()
    }

    StyledButton {
        id: skipOfferButton
        objectName: "skipOfferButton"
        width: 96
        activeFocusOnTab: true
        isSecondary: true
        text: qsTr("Skip")
        KeyNavigation.tab: breakOffer.nextFocusItem
        onClicked: breakOffer.offer === "next-task" ? timerControl.skipNextTask() : timerControl.skipBreak()
    }
}
