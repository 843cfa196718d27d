/*
 * Checks, row by row, how a saved window rectangle is fitted onto the available screen areas. Each
 * row of fit_data holds a saved rectangle, the areas and the expected result, and fit runs once
 * for each row with the same 400x450 size limit. Besides the exact rectangle it checks that both
 * top corners lie on one and the same screen. No window is opened, so a plain core application is
 * enough.
 */
#include <QtTest>

#include "Platform/windowplacement.h"

using Platform::WindowPlacement;

Q_DECLARE_METATYPE(QVector<QRect>)

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
};

void TestWindowPlacement::fit_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QVector<QRect>>("screens"); // available areas
    QTest::addColumn<QRect>("placed");

    // 1280x800 at scale 2 with a 24-pixel panel at the top: 640x388 logical below y = 12.
    const QRect halfScale(0, 12, 640, 388);
    const QRect wide(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1280, 1024);

    QTest::newRow("on the screen stays") << QRect(100, 100, 400, 450) << QVector<QRect>{wide}
                                         << QRect(100, 100, 400, 450);
    QTest::newRow("title bar above the top")
        << QRect(300, -100, 400, 450) << QVector<QRect>{wide} << QRect(300, 0, 400, 450);
    QTest::newRow("under the top panel") << QRect(100, 0, 400, 450) << QVector<QRect>{halfScale}
                                         << QRect(100, 12, 400, 450);
    // Taller than the screen and unable to shrink: the title bar wins, the bottom is cut.
    QTest::newRow("scale 2 on 1280x800") << QRect(120, -100, 400, 450) << QVector<QRect>{halfScale}
                                         << QRect(120, 12, 400, 450);
    // The size is kept and the far edges are pulled in to the area's edges: x = 1920 - 400 = 1520
    // and y = 1050 - 450 = 600.
    QTest::newRow("past the right and bottom edges")
        << QRect(1800, 900, 400, 450) << QVector<QRect>{wide} << QRect(1520, 600, 400, 450);
    QTest::newRow("on the second screen stays")
        << QRect(2000, 100, 400, 450) << QVector<QRect>{wide, right} << QRect(2000, 100, 400, 450);
    QTest::newRow("second screen unplugged")
        << QRect(2000, 100, 400, 450) << QVector<QRect>{wide} << QRect(1520, 100, 400, 450);
    // The saved window spans x 1700 to 2100, with 220 pixels on the first screen and 180 on the
    // second. The first wins, which gives x = 1920 - 400 = 1520.
    QTest::newRow("across two screens goes to the larger share")
        << QRect(1700, 100, 400, 450) << QVector<QRect>{wide, right} << QRect(1520, 100, 400, 450);
    QTest::newRow("above and left of the screen")
        << QRect(-50, -50, 800, 900) << QVector<QRect>{wide} << QRect(0, 0, 800, 900);
    QTest::newRow("larger than the screen shrinks to it")
        << QRect(100, 100, 2400, 1300) << QVector<QRect>{wide} << QRect(0, 0, 1920, 1050);
    // Neither area is touched, so no share can decide; the expected place is on the first area,
    // with x raised to 0 and y lowered to 1050 - 450 = 600.
    QTest::newRow("far away on no screen")
        << QRect(-5000, 7000, 400, 450) << QVector<QRect>{wide, right} << QRect(0, 600, 400, 450);
}

void TestWindowPlacement::fit() {
    QFETCH(QRect, saved);
    QFETCH(QVector<QRect>, screens);
    QFETCH(QRect, placed);
    const QRect fitted = WindowPlacement::fit(saved, QSize(400, 450), screens);
    QCOMPARE(fitted, placed);
    // The title bar is always on some screen.
    bool reachable = false;
    for (const QRect& screen : screens) {
        // QRect::topRight() is at left + width - 1, so a window flush with the right edge still
        // counts: 1520 + 400 - 1 = 1919. The bottom corners are left out because a window that
        // cannot shrink may hang over the lower edge.
        reachable = reachable || (screen.contains(fitted.topLeft()) && screen.contains(fitted.topRight()));
    }
    QVERIFY(reachable);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
