import QtQuick 2.9
import QtTest 1.2
import "qrc:/Controls"

Item {
    id: host
    width: 300
    height: 200

    // The ids the controls take from the main window.

    StyledTumbler {
        id: tumbler
        minValue: 1
        maxValue: 59
    }

    TextInput {
        id: elsewhere
        y: 120
        width: 50
        height: 20
    }

    TestCase {
        name: "StyledTumbler"
        when: windowShown

        function init() {
            tumbler.minValue = 1
            tumbler.maxValue = 59
            tumbler.value = "30"
        }

        function test_validateText_data() {
            return [
                { tag: "empty", input: "", expected: "00" },
                { tag: "one digit", input: "7", expected: "07" },
                { tag: "two digits", input: "42", expected: "42" },
                { tag: "number", input: 5, expected: "05" }
            ]
        }

        function test_validateText(data) {
            compare(tumbler.validateText(data.input), data.expected)
        }

        function test_setValue_data() {
            return [
                { tag: "within the limits", minValue: 1, maxValue: 59, value: 25, expected: "25" },
                { tag: "above the maximum", minValue: 1, maxValue: 59, value: 75, expected: "59" },
                { tag: "zero below the minimum", minValue: 1, maxValue: 59, value: 0, expected: "01" },
                { tag: "zero allowed", minValue: 0, maxValue: 23, value: 0, expected: "00" },
                { tag: "negative", minValue: 0, maxValue: 23, value: -4, expected: "00" },
                { tag: "hours above the limit", minValue: 0, maxValue: 23, value: 30, expected: "23" }
            ]
        }

        function test_setValue(data) {
            tumbler.minValue = data.minValue
            tumbler.maxValue = data.maxValue
            tumbler.setValue(data.value)
            compare(tumbler.value, data.expected)
        }

        function test_validate_padsAndClamps_data() {
            return [
                { tag: "single digit", text: "9", expected: "09" },
                { tag: "empty with minimum 1", text: "", expected: "01" },
                { tag: "stored value above the limit", text: "75", expected: "59" }
            ]
        }

        function test_validate_padsAndClamps(data) {
            tumbler.value = data.text
            tumbler.validate()
            compare(tumbler.value, data.expected)
        }

        function test_empty_data() {
            return [
                { tag: "empty", text: "", expected: true },
                { tag: "0", text: "0", expected: true },
                { tag: "00", text: "00", expected: true },
                { tag: "01", text: "01", expected: false },
                { tag: "10", text: "10", expected: false }
            ]
        }

        function test_empty(data) {
            tumbler.value = data.text
            compare(tumbler.empty, data.expected)
        }

        function test_wheel_data() {
            return [
                { tag: "one notch up", text: "30", delta: 120, expected: "31" },
                { tag: "one notch down", text: "30", delta: -120, expected: "29" },
                { tag: "up at the maximum", text: "59", delta: 120, expected: "59" },
                { tag: "down at the minimum", text: "01", delta: -120, expected: "01" },
                { tag: "unpadded text is left alone", text: "7", delta: 120, expected: "7" },
                { tag: "empty text is left alone", text: "", delta: 120, expected: "" }
            ]
        }

        function test_wheel(data) {
            tumbler.value = data.text
            mouseWheel(tumbler, tumbler.width / 2, tumbler.height / 2, 0, data.delta)
            compare(tumbler.value, data.expected)
        }

        function test_typedDigitIsPaddedWhenFocusLeaves() {
            tumbler.value = ""
            mouseClick(tumbler)
            keyClick(Qt.Key_7)
            compare(tumbler.value, "7")
            elsewhere.forceActiveFocus()
            compare(tumbler.value, "07")
        }

        function test_enteringTheFieldLetsTypingReplaceTheNumber_data() {
            return [
                { tag: "click", byClick: true },
                { tag: "activation by the owner", byClick: false }
            ]
        }

        function test_enteringTheFieldLetsTypingReplaceTheNumber(data) {
            tumbler.value = "25"
            if (data.byClick) {
                mouseClick(tumbler)
            } else {
                tumbler.activate()
            }
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_0)
            compare(tumbler.value, "40")
        }

        function test_onlyTwoDigitsCanBeTyped() {
            tumbler.value = ""
            mouseClick(tumbler)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_3)
            compare(tumbler.value, "12")
        }

        function test_pasteIsSwallowed() {
            tumbler.value = "12"
            var input = findChild(tumbler, "tumblerTextInput")
            input.selectAll()
            input.copy()
            tumbler.value = ""
            tumbler.activate()
            keySequence(StandardKey.Paste)
            compare(tumbler.value, "")
        }

        function test_caretStaysInTheField() {
            var input = findChild(tumbler, "tumblerTextInput")
            tumbler.activate()
            input.cursorPosition = 0
            keyClick(Qt.Key_Left)
            compare(input.cursorPosition, 0)
            keyClick(Qt.Key_Right)
            compare(input.cursorPosition, 1)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            compare(input.cursorPosition, 2)
            verify(input.activeFocus)
        }

        function test_tabKeysAreHandedToTheOwner() {
            var tabSpy = createTemporaryObject(signalSpyComponent, host, { target: tumbler, signalName: "tabPressed" })
            var backSpy = createTemporaryObject(signalSpyComponent, host, { target: tumbler, signalName: "backTabPressed" })
            tumbler.activate()
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            compare(tabSpy.count, 1)
            compare(backSpy.count, 1)
            // Up and Down do not change the number.
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Down)
            compare(tumbler.value, "30")
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }
    }
}
