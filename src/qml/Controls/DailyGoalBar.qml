import QtQuick 2.9
import "../Style"

// Today's focus time against the daily goal; nothing while no goal is set.
Column {
    id: goalBar
    objectName: "dailyGoalBar"

    visible: dailyGoal.goalMinutes > 0
    spacing: 4
    Accessible.role: Accessible.ProgressBar
    Accessible.name: dailyGoal.summary

    StyledText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        isActive: false
        font.pixelSize: 12
        text: dailyGoal.summary
    }

    Rectangle {
        width: parent.width
        height: 6
        radius: 3
        color: uiColors.panelDarkColor

        Rectangle {
            height: parent.height
            radius: parent.radius
            width: parent.width * Math.min(1, dailyGoal.todayMillis / Math.max(1, dailyGoal.goalMinutes * 60000))
            color: uiColors.blueColor
        }
    }
}
