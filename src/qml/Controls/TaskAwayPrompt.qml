import QtQuick 2.9

// The running task's question about the time the user was away, along the bottom of the page;
// the answer goes back to the task.
AwayPrompt {
    objectName: "awayPrompt"
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.leftMargin: 8
    anchors.rightMargin: 8
    anchors.bottomMargin: 4
    question: taskModel.awayQuestion
    onKeepRequested: taskModel.answerAway(true)
    onDiscardRequested: taskModel.answerAway(false)
}
