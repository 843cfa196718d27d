import QtQuick 2.9
import QtTest 1.2
import "qrc:/Tabs"

// The setup page's duration rules against a timer that refuses or accepts the start.
Item {
    id: host
    width: 349
    height: 420

    QtObject {
        id: taskModel

        property int hours: 0
        property int minutes: 25
        property int seconds: 0
        property string taskDescription: ""
        property bool acceptStart: false
        property int startCalls: 0

        signal taskReset()
        signal taskFinished()
        signal todoTaskSet()

        // Keeps what the page asked for, split the way the real model keeps it.
        function start(durationMillis, description) {
            startCalls += 1
            var totalSeconds = Math.floor(durationMillis / 1000)
            hours = Math.floor(totalSeconds / 3600)
            minutes = Math.floor(totalSeconds % 3600 / 60)
            seconds = totalSeconds % 60
            taskDescription = description
            return acceptStart
        }
    }

    // The control the page starts through, handing the start to the model as the real one does.
    QtObject {
        id: timerControl

        function start(durationSeconds, description) {
            return { ok: taskModel.start(durationSeconds * 1000, description), message: "" }
        }
    }

    QtObject {
        id: mainTabView
        property int activatedIndex: -1
        function activateTab(index) { activatedIndex = index }
    }

    SetupTab {
        id: setupTab
        anchors.fill: parent
        onPageRequested: mainTabView.activateTab(page)
    }

    TestCase {
        name: "SetupDuration"
        when: windowShown

        property var hours: null
        property var minutes: null

        function initTestCase() {
            hours = findChild(setupTab, "hoursTumbler")
            minutes = findChild(setupTab, "minutesTumbler")
            verify(hours && minutes)
        }

        function init() {
            taskModel.acceptStart = false
            taskModel.startCalls = 0
            mainTabView.activatedIndex = -1
        }

        Component {
            id: setupTabComponent
            SetupTab {}
        }

        function test_startsWithTheModelsDuration() {
            taskModel.hours = 2
            taskModel.minutes = 5
            var page = createTemporaryObject(setupTabComponent, host)
            compare(findChild(page, "hoursTumbler").value, "02")
            compare(findChild(page, "minutesTumbler").value, "05")
            taskModel.hours = 0
            taskModel.minutes = 25
        }

        function test_crossRuleOfTheMinimums_data() {
            return [
                { tag: "both empty", h: "00", m: "00", hoursMin: 1, minutesMin: 1 },
                { tag: "hours set", h: "02", m: "00", hoursMin: 1, minutesMin: 0 },
                { tag: "minutes set", h: "00", m: "05", hoursMin: 0, minutesMin: 1 },
                { tag: "both set", h: "01", m: "30", hoursMin: 0, minutesMin: 0 },
                { tag: "single zero counts as empty", h: "0", m: "10", hoursMin: 0, minutesMin: 1 }
            ]
        }

        function test_crossRuleOfTheMinimums(data) {
            hours.value = data.h
            minutes.value = data.m
            compare(hours.minValue, data.hoursMin, "hours minimum")
            compare(minutes.minValue, data.minutesMin, "minutes minimum")
        }

        function test_refusedZeroDurationTurnsIntoOneMinute() {
            hours.value = "00"
            minutes.value = "00"
            mouseClick(findChild(setupTab, "startButton"))
            compare(taskModel.startCalls, 1)
            compare(taskModel.hours, 0)
            compare(taskModel.minutes, 0)
            compare(taskModel.seconds, 0)
            compare(mainTabView.activatedIndex, -1, "the page stays when the start is refused")
            compare(hours.value, "00")
            compare(minutes.value, "01")
        }

        function test_acceptedStartWritesTheModelAndShowsTheTimer() {
            taskModel.acceptStart = true
            taskModel.seconds = 12
            hours.value = "01"
            minutes.value = "05"
            var input = findChild(setupTab, "taskInput")
            input.text = "Write the report"
            mouseClick(findChild(setupTab, "startButton"))
            compare(taskModel.hours, 1)
            compare(taskModel.minutes, 5)
            compare(taskModel.seconds, 0)
            compare(taskModel.taskDescription, "Write the report")
            compare(mainTabView.activatedIndex, 1)
        }

        function test_storedDurationBeyondTheLimitsIsClamped() {
            taskModel.hours = 30
            taskModel.minutes = 75
            setupTab.activateTab()
            compare(hours.value, "23")
            compare(minutes.value, "59")
            taskModel.hours = 0
            taskModel.minutes = 25
        }

        function test_tabOrder() {
            var input = findChild(setupTab, "taskInput")
            var hoursInput = findChild(hours, "tumblerTextInput")
            var minutesInput = findChild(minutes, "tumblerTextInput")
            setupTab.activateTab()
            verify(input.activeFocus)
            keyClick(Qt.Key_Tab)
            verify(hoursInput.activeFocus, "Tab from the description")
            keyClick(Qt.Key_Tab)
            verify(minutesInput.activeFocus, "Tab from the hours")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(hoursInput.activeFocus, "Backtab from the minutes")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(input.activeFocus, "Backtab from the hours")
        }

        function test_descriptionIsLimitedTo140Characters() {
            var input = findChild(setupTab, "taskInput")
            input.text = ""
            input.forceActiveFocus()
            for (var i = 0; i < 141; ++i) {
                keyClick(Qt.Key_A)
            }
            compare(input.text.length, 140)
        }

        function test_modelSignalsFillAndClearTheDescription() {
            var input = findChild(setupTab, "taskInput")
            taskModel.taskDescription = "From the to-do list"
            taskModel.todoTaskSet()
            compare(input.text, "From the to-do list")
            taskModel.taskFinished()
            compare(input.text, "")
            input.text = "again"
            taskModel.taskReset()
            compare(input.text, "")
        }
    }
}
