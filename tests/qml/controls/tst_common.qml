import QtQuick 2.9
import QtTest 1.2
import "qrc:/Common.js" as Common

Item {
    id: host
    width: 300
    height: 200

    Item {
        id: area
        width: 300
        height: 200

        Item {
            id: box
            x: 100
            y: 50
            width: 80
            height: 60
        }
    }

    TestCase {
        name: "Common"

        function init() {
            box.x = 100
            box.y = 50
            area.width = 300
            area.height = 200
        }

        function test_isInComponent_data() {
            return [
                { tag: "inside", x: 40, y: 30, expected: true },
                { tag: "top left corner", x: 0, y: 0, expected: true },
                { tag: "bottom right corner", x: 80, y: 60, expected: true },
                { tag: "left of it", x: -1, y: 30, expected: false },
                { tag: "above it", x: 40, y: -0.5, expected: false },
                { tag: "right of it", x: 81, y: 30, expected: false },
                { tag: "below it", x: 40, y: 61, expected: false }
            ]
        }

        function test_isInComponent(data) {
            compare(Common.isInComponent(Qt.point(data.x, data.y), box), data.expected)
        }

        // The press was at (old_x, old_y) in area coordinates; the mouse is now at (mx, my).
        function test_movePopupInsideComponent_data() {
            return [
                { tag: "plain move", oldX: 120, oldY: 70, mx: 150, my: 60, x: 130, y: 40 },
                { tag: "past the right edge", oldX: 120, oldY: 70, mx: 290, my: 70, x: 210, y: 50 },
                { tag: "to the right margin exactly", oldX: 120, oldY: 70, mx: 230, my: 70, x: 210, y: 50 },
                { tag: "past the left edge", oldX: 120, oldY: 70, mx: 0, my: 70, x: 10, y: 50 },
                { tag: "past the top edge", oldX: 120, oldY: 70, mx: 120, my: -40, x: 100, y: 10 },
                { tag: "past the bottom edge", oldX: 120, oldY: 70, mx: 120, my: 400, x: 100, y: 130 },
                { tag: "area too small keeps left and top margins", oldX: 120, oldY: 70, mx: 300, my: 300,
                  areaWidth: 90, areaHeight: 70, x: 10, y: 10 }
            ]
        }

        function test_movePopupInsideComponent(data) {
            if (data.areaWidth !== undefined) {
                area.width = data.areaWidth
                area.height = data.areaHeight
            }
            var result = Common.movePopupInsideComponent(area, box, Qt.point(data.mx, data.my), data.oldX, data.oldY)
            compare(box.x, data.x, "x")
            compare(box.y, data.y, "y")
            compare(result[0], data.mx)
            compare(result[1], data.my)
        }

        function test_movePopupInsideComponent_mapsFromTheMouseSource() {
            // A mouse event of the box itself: (10, 10) in the box is (110, 60) in the area.
            var result = Common.movePopupInsideComponent(area, box, Qt.point(10, 10), 100, 50, box)
            compare(result[0], 110)
            compare(result[1], 60)
            compare(box.x, 110)
            compare(box.y, 60)
        }

        function test_isWebLink_data() {
            return [
                { tag: "https", link: "https://example.org/download", expected: true },
                { tag: "http upper case", link: "HTTP://example.org/", expected: true },
                { tag: "javascript", link: "javascript:alert(1)", expected: false },
                { tag: "file", link: "file:///etc/passwd", expected: false },
                { tag: "custom handler", link: "ms-settings:update", expected: false },
                { tag: "no host", link: "https:///path", expected: false },
                { tag: "embedded space", link: "https://example.org/a b", expected: false },
                { tag: "scheme later in the text", link: "data:text/html,https://example.org", expected: false },
                { tag: "empty", link: "", expected: false }
            ]
        }

        function test_isWebLink(data) {
            compare(Common.isWebLink(data.link), data.expected)
        }
    }
}
