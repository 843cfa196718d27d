/*
 * Checks which frame the tray service draws for a given progress, when it goes back to the idle
 * frame, and what raises the window. A recording subclass notes each frame index before it is
 * applied, so tests compare the whole sequence of draws and not just the last icon. Frames have to
 * be loaded with setTrayIcons() first; then an interval is started, fed with progress and ended or
 * reset, and a timer owned by the service brings back the idle frame. The last tests run the Linux
 * service on Quick windows.
 */
#include <QGuiApplication>
#include <QMenu>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <limits>

#include "Tray/linuxnotificationservice.h"
#include "Tray/traynotificationservice.h"
#include "logcapture.h"
#include "temporarydataroot.h"

using Tray::TrayNotificationService;

namespace {

// Records the frames put on the tray icon and the requests to raise the window.
class RecordingTrayService : public TrayNotificationService {
public:
    void blinkInTaskbar() override {}
    void raiseWindow() override { ++raised; }

    // Indices in the order drawn, repeats included, so a needless redraw shows up as an extra
    // element.
    QList<int> frames;
    int raised = 0;

protected:
    // Passes the call on after recording it, because several tests also compare the image that
    // ends up on the icon.
    void applyTrayFrame(int index) override {
        frames.append(index);
        TrayNotificationService::applyTrayFrame(index);
    }
};

// Finds the service's timer by object name, so that tests can check it or restart it with a short
// interval. Gives null if there is no such child.
QTimer* idleTimer(TrayNotificationService& service) {
    return service.findChild<QTimer*>(QStringLiteral("idleReturnTimer"));
}

} // namespace

class TestTrayService : public QObject {
    Q_OBJECT
private slots:
    void frameForProgress_data();
    void frameForProgress();
    void loadsThirteenFrames();
    void breakShowsItsOwnFrames();
    void showWithoutTraySetsIdleFrame();
    void frameSetOnlyOnChange();
    void disabledIntervalIgnoresProgress();
    void endedIntervalKeepsLastFrameThenIdles();
    void newIntervalCancelsPendingIdle();
    void resetReturnsToIdleAtOnce();
    void missingFramesWarn();
    void activationRaisesWindow_data();
    void activationRaisesWindow();
    void raiseWindowShowsAndRestores_data();
    void raiseWindowShowsAndRestores();
    void raiseWithoutWindowDoesNothing();

private:
    TestSupport::TemporaryDataRoot m_dataRoot;
};

// Progress is the percentage left. The first frame is kept for less than 2 % elapsed and the last
// for 2 % or less remaining; the frames between share the rest, so 60 gives frame 5 and 50 gives
// frame 6. Values outside 0 to 100 take the nearest end, which keeps the index within the list.
void TestTrayService::frameForProgress_data() {
    QTest::addColumn<double>("progress");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<int>("expected");
    QTest::newRow("start 100") << 100.0 << 13 << 0;
    QTest::newRow("started 99.99999") << 99.99999 << 13 << 0;
    QTest::newRow("under 2 % elapsed") << 98.5 << 13 << 0;
    QTest::newRow("exactly 2 % elapsed") << 98.0 << 13 << 1;
    QTest::newRow("97") << 97.0 << 13 << 1;
    QTest::newRow("idle 60") << 60.0 << 13 << 5;
    QTest::newRow("half 50") << 50.0 << 13 << 6;
    QTest::newRow("3") << 3.0 << 13 << 11;
    QTest::newRow("2") << 2.0 << 13 << 12;
    QTest::newRow("0") << 0.0 << 13 << 12;
    QTest::newRow("overrun below 0") << -5.0 << 13 << 12;
    QTest::newRow("above 100") << 120.0 << 13 << 0;
    // Every ordered comparison with NaN is false, so range checks alone do not settle this case.
    // The last frame is expected.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 13 << 12;
    // Fewer than three frames leave none in the middle: with one the answer is 0, and with two,
    // half the time gives 1.
    QTest::newRow("single frame") << 50.0 << 1 << 0;
    QTest::newRow("two frames, half") << 50.0 << 2 << 1;
}

void TestTrayService::frameForProgress() {
    QFETCH(double, progress);
    QFETCH(int, frameCount);
    QFETCH(int, expected);
    QCOMPARE(TrayNotificationService::frameForProgress(progress, frameCount), expected);
}

void TestTrayService::loadsThirteenFrames() {
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    auto* tray = service.findChild<QSystemTrayIcon*>();
    QVERIFY(tray != nullptr);
    for (int frame = 0; frame < 13; ++frame) {
        service.startInterval(true);
        // Aims at the middle of each frame's share: frame 1 gets about 95.5 and frame 11 about
        // 4.5. Frame 0 comes out near 104.5, which counts as the start, and frame 12 is asked for
        // with 0.
        service.setTrayIconProgress(frame == 12 ? 0.0 : 100.0 - (frame - 0.5) * 100.0 / 11.0);
        QCOMPARE(service.getLastFrameIndex(), frame);
        // Element i is the file with number i.
        const QImage shown = tray->icon().pixmap(50, 50).toImage();
        const QImage file =
            QIcon(QStringLiteral(":/assets/progress/win/progress%1.svg").arg(frame)).pixmap(50, 50).toImage();
        // Two null images compare equal, so without this check missing files would pass the
        // comparison.
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, file);
    }
}

// A break draws the break's frames; the idle icon after it and the next task are the task's again.
void TestTrayService::breakShowsItsOwnFrames() {
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    auto* tray = service.findChild<QSystemTrayIcon*>();
    const auto image = [](const QString& set, int frame) {
        return QIcon(QStringLiteral(":/assets/progress/%1/progress%2.svg").arg(set).arg(frame))
            .pixmap(50, 50)
            .toImage();
    };
    // If both sets had the same picture here, the comparisons below could not tell which one was
    // drawn.
    QVERIFY(image("break", 6) != image("win", 6));

    service.setBreakInterval(true);
    service.startInterval(true);
    service.setTrayIconProgress(50.0);
    QCOMPARE(service.getLastFrameIndex(), 6);
    QCOMPARE(tray->icon().pixmap(50, 50).toImage(), image("break", 6));

    service.endInterval();
    // Restarts the pending timer with 10 ms. The break flag is still set when it fires, yet the
    // idle frame must come from the task's set.
    idleTimer(service)->start(10);
    QTRY_COMPARE(service.getLastFrameIndex(), 5);
    QCOMPARE(tray->icon().pixmap(50, 50).toImage(), image("win", 5));

    service.setBreakInterval(false);
    service.startInterval(true);
    service.setTrayIconProgress(50.0);
    QCOMPARE(tray->icon().pixmap(50, 50).toImage(), image("win", 6));
}

void TestTrayService::showWithoutTraySetsIdleFrame() {
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    TestSupport::LogCapture log;
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    auto* tray = service.findChild<QSystemTrayIcon*>();
    QVERIFY(!tray->isVisible());
    service.showTrayIcon();
    QVERIFY(log.contains(QStringLiteral("System tray is not available")));
    // No tray shows it yet: the log says so, and the program does not hide to a tray it lacks.
    QVERIFY(log.contains(QStringLiteral("Tray icon visible: false")));
    QVERIFY(!log.contains(QStringLiteral("Tray icon visible: true")));
    QVERIFY(!service.isTrayAvailable());
    // For QSystemTrayIcon this tells only that the icon was asked to show, not that a tray
    // displays it. That is why it is true here while isTrayAvailable() is false.
    QVERIFY(tray->isVisible());
    // A tray that appears later shows the idle frame, not an empty icon.
    QCOMPARE(service.frames, (QList<int>{5}));
    QVERIFY(!tray->icon().isNull());
}

void TestTrayService::frameSetOnlyOnChange() {
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    service.startInterval(true);
    service.setTrayIconProgress(97.0);
    service.setTrayIconProgress(96.5);
    service.setTrayIconProgress(96.0);
    service.setTrayIconProgress(50.0);
    service.setTrayIconProgress(50.0);
    // The start draws 0 and 97 draws 1. The values 96.5 and 96 fall on frame 1 again and draw
    // nothing, 50 draws 6, and the repeated 50 draws nothing.
    QCOMPARE(service.frames, (QList<int>{0, 1, 6}));
}

void TestTrayService::disabledIntervalIgnoresProgress() {
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    service.setDefaultTrayIcon();
    service.startInterval(false);
    service.setTrayIconProgress(50.0);
    service.setTrayIconProgress(10.0);
    QCOMPARE(service.frames, (QList<int>{5}));

    service.endInterval();
    // Ending an interval that drew nothing goes straight to the idle frame, with no delay. The
    // second 5 shows that this draw is made even though frame 5 is already up; the check for a
    // change applies to progress.
    QCOMPARE(service.frames, (QList<int>{5, 5}));
    QVERIFY(!idleTimer(service)->isActive());
}

void TestTrayService::endedIntervalKeepsLastFrameThenIdles() {
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    service.startInterval(true);
    service.setTrayIconProgress(3.0);
    service.endInterval();
    // The end itself draws nothing: frame 11, from 3 % left, stays up until the timer fires.
    QCOMPARE(service.frames, (QList<int>{0, 11}));

    QTimer* timer = idleTimer(service);
    QVERIFY(timer != nullptr);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    // Has to be read before the restart below, since start(10) overwrites the interval. A very
    // coarse timer keeps only whole-second accuracy, which is enough for fifteen seconds.
    QCOMPARE(timer->interval(), 15000);
    QCOMPARE(timer->timerType(), Qt::VeryCoarseTimer);

    // Fifteen seconds are not waited for: the same timer, run short.
    timer->start(10);
    QTRY_COMPARE(service.frames, (QList<int>{0, 11, 5}));
    QCOMPARE(service.getLastFrameIndex(), 5);
}

void TestTrayService::newIntervalCancelsPendingIdle() {
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    service.startInterval(true);
    service.endInterval();
    QVERIFY(idleTimer(service)->isActive());
    // Were the old timer left running, it would put the idle frame over the new interval's icon in
    // the middle of the countdown.
    service.startInterval(true);
    QVERIFY(!idleTimer(service)->isActive());
}

void TestTrayService::resetReturnsToIdleAtOnce() {
    RecordingTrayService service;
    Tray::setTrayIcons(service);
    service.startInterval(true);
    service.setTrayIconProgress(50.0);
    service.endInterval();
    service.reset();
    // endInterval() left frame 6 up with the timer pending. reset() draws the idle frame itself
    // and stops the timer, which would otherwise draw it a second time later.
    QCOMPARE(service.frames, (QList<int>{0, 6, 5}));
    QVERIFY(!idleTimer(service)->isActive());
    // The interval flag is cleared: ticks no longer draw.
    service.setTrayIconProgress(10.0);
    QCOMPARE(service.frames.size(), 3);
}

void TestTrayService::missingFramesWarn() {
    TestSupport::LogCapture log;
    RecordingTrayService service;
    service.startInterval(true);
    service.setDefaultTrayIcon();
    // No frames were loaded, so starting the interval and asking for the default icon each warn
    // once, and neither gets as far as applyTrayFrame().
    QCOMPARE(log.count(QStringLiteral("Tray icons are empty")), 2);
    QVERIFY(service.frames.isEmpty());
}

// A context click raises the window only when no menu is set, since otherwise it opens the menu. A
// plain click raises it in both cases, and an unknown reason does not.
void TestTrayService::activationRaisesWindow_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<int>("raised");
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << false << 0;
    QTest::newRow("context menu") << int(QSystemTrayIcon::Context) << false << 1;
    QTest::newRow("context menu that opens a menu") << int(QSystemTrayIcon::Context) << true << 0;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << false << 1;
    QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << false << 1;
    QTest::newRow("click beside a menu") << int(QSystemTrayIcon::Trigger) << true << 1;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false << 1;
}

void TestTrayService::activationRaisesWindow() {
    QFETCH(int, reason);
    QFETCH(bool, withMenu);
    QFETCH(int, raised);
    RecordingTrayService service;
    QMenu menu;
    if (withMenu) {
        service.setContextMenu(&menu);
    }
    auto* tray = service.findChild<QSystemTrayIcon*>();
    // The signals are emitted by hand, as no tray is there to send them.
    emit tray->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
    QCOMPARE(service.raised, raised);
    emit tray->messageClicked();
    // A click on the message adds one raise whatever the activation before it did, with or without
    // a menu.
    QCOMPARE(service.raised, raised + 1);
    // The menu is declared after the service and so is destroyed first; the service has to let go
    // of it before that.
    service.setContextMenu(nullptr);
}

// Raising takes away only the minimised flag. A window minimised from maximised must come back
// maximised and not at its normal size.
void TestTrayService::raiseWindowShowsAndRestores_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("expectedStates");
    QTest::newRow("hidden") << false << int(Qt::WindowNoState) << int(Qt::WindowNoState);
    QTest::newRow("minimised") << true << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
    QTest::newRow("minimised from maximised")
        << true << int(Qt::WindowMinimized | Qt::WindowMaximized) << int(Qt::WindowMaximized);
    QTest::newRow("maximised") << true << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
}

void TestTrayService::raiseWindowShowsAndRestores() {
    QFETCH(bool, shown);
    QFETCH(int, states);
    QFETCH(int, expectedStates);
    TestSupport::LogCapture log;
    QQuickWindow window;
    window.resize(200, 100);
    window.setWindowStates(Qt::WindowStates(states));
    window.setVisible(shown);

    Tray::LinuxNotificationService service;
    service.setWindow(&window);
    service.raiseWindow();

    QVERIFY(window.isVisible());
    QCOMPARE(int(window.windowStates()), expectedStates);
    // The window system reports focus through the event loop, so it is waited for, while
    // visibility and states are checked at once.
    QTRY_COMPARE(QGuiApplication::focusWindow(), &window);
    // Qt's warnings about window calls name QWindow, so this list stays empty only if raising
    // caused none that were logged.
    QVERIFY(log.messages().filter(QStringLiteral("QWindow")).isEmpty());
}

void TestTrayService::raiseWithoutWindowDoesNothing() {
    QQuickWindow window;
    Tray::LinuxNotificationService service;
    service.raiseWindow();
    // Covers both ways to have no window: none set so far, and one set and then taken away. In the
    // second case the service must not go on using the earlier window, which would become visible.
    service.setWindow(&window);
    service.setWindow(nullptr);
    service.raiseWindow();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestTrayService)
#include "tst_trayservice.moc"
