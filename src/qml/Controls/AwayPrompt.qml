import QtQuick 2.9
import "../Style"

// After the task paused for the user being idle: asks whether the time away counts. Shown while
// `question` is not empty; says the answer through the two signals.
Rectangle {
    id: prompt

    property string question: ""

    signal keepRequested()
    signal discardRequested()

    visible: question !== ""
    height: Math.max(32, questionText.implicitHeight + 12)
    radius: 5
    color: uiColors.panelDarkerColor
    border.width: 1
    border.color: uiColors.panelDarkColor

    Accessible.role: Accessible.AlertMessage
    Accessible.name: question

    StyledText {
        id: questionText
        objectName: "awayQuestionText"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: linksRow.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: prompt.question
        wrapMode: Text.WordWrap
    }

    Row {
        id: linksRow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        StyledLink {
            objectName: "keepAwayLink"
            text: qsTr("Keep that time")
            font.family: Style.mediumFont
            font.weight: Font.Medium
            activeFocusOnTab: true
            onClicked: prompt.keepRequested()
        }

        StyledLink {
            objectName: "discardAwayLink"
            text: qsTr("Discard it")
            font.family: Style.mediumFont
            font.weight: Font.Medium
            activeFocusOnTab: true
            onClicked: prompt.discardRequested()
        }
    }
}
