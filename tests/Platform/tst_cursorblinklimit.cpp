#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "Platform/cursorblinklimit.h"

class TestCursorBlinkLimit : public QObject {
    Q_OBJECT

private slots:
    // Blinking stops after the idle time, comes back with the next key press, and the platform's
    // own flash time is back once the limit is gone.
    void blinksOnlyAfterInput() {
        QStyleHints* hints = QGuiApplication::styleHints();
        const int platformFlashTime = hints->cursorFlashTime();
        QVERIFY(platformFlashTime > 0);
        QWindow window;

        auto limit = std::make_unique<Platform::CursorBlinkLimit>(50);
        QCOMPARE(hints->cursorFlashTime(), platformFlashTime);
        QTRY_COMPARE(hints->cursorFlashTime(), 0);

        // Pointer motion alone is no typing.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QCOMPARE(hints->cursorFlashTime(), 0);

        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&window, &key);
        QCOMPARE(hints->cursorFlashTime(), platformFlashTime);
        QTRY_COMPARE(hints->cursorFlashTime(), 0);

        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QCOMPARE(hints->cursorFlashTime(), platformFlashTime);
        QTRY_COMPARE(hints->cursorFlashTime(), 0);

        limit.reset();
        QCOMPARE(hints->cursorFlashTime(), platformFlashTime);
    }
};

QTEST_MAIN(TestCursorBlinkLimit)
#include "tst_cursorblinklimit.moc"
