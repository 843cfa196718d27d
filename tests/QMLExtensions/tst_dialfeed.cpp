/*
 * Runs a real countdown model on a fake clock and reads the result off a dial, to check what the
 * feed between them passes on. The fixture wires model and colours to the feed; a test then
 * attaches a dial, moves the clock by hand and compares value, text and colour. No test waits for
 * real time to pass.
 */
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/colorsmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "QMLExtensions/dialfeed.h"
#include "QMLExtensions/radialbar.h"
#include "fakeclock.h"
#include "kestrovaapp.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

namespace {

// Members are built in this order and destroyed in reverse. The settings and the model take
// references to members above them, and the feed comes last so that it goes first, while the
// model, the colours and the dial still exist.
struct Fixture {
    Fixture() : environment(QStringList()), settings(environment), model(environment, notifications, settings, clock) {
        environment.ensureSystemDirectoryExists();
        model.initialize();
        KestrovaApp::feedDial(feed, model, colors);
    }

    // One minute makes the figures easy to follow: 60000 ms is 100 on the dial, so a tick of 30000
    // ms leaves 50.
    void startOneMinute() {
        model.setHours(0);
        model.setMinutes(1);
        model.setSeconds(0);
        QVERIFY(model.start());
    }
    void tickAfter(qint64 millis) { clock.tick(millis); }

    TestSupport::TemporaryDataRoot root;
    Common::SystemEnvironment environment;
    TestSupport::RecordingNotificationService notifications;
    Models::SettingsModel settings;
    TestSupport::FakeClock clock;
    Models::TaskModel model;
    Models::ColorsModel colors;
    RadialBar dial;
    QMLExtensions::DialFeed feed;
};

} // namespace

class TestDialFeed : public QObject {
    Q_OBJECT

private slots:
    // The dial shows what the model publishes, red only in the last five seconds.
    void followsTheCountdown() {
        Fixture f;
        f.feed.attach(&f.dial);
        QCOMPARE(f.dial.getValue(), 0.0);
        QCOMPARE(f.dial.getSuffixText(), f.model.getTimeLeft());
        QCOMPARE(f.dial.getProgressColor(), f.colors.getBlueColor());

        f.startOneMinute();
        QCOMPARE(f.dial.getValue(), 100.0);
        QCOMPARE(f.dial.getSuffixText(), QStringLiteral("01:00"));

        f.tickAfter(30000);
        QCOMPARE(f.dial.getValue(), 50.0);
        QCOMPARE(f.dial.getSuffixText(), QStringLiteral("00:30"));
        QCOMPARE(f.dial.getProgressColor(), f.colors.getBlueColor());

        // Now 55001 ms have gone and 4999 are left. The text drops the fraction and shows 00:04,
        // and the rest is under the five-second limit for red.
        f.tickAfter(25001);
        QCOMPARE(f.dial.getSuffixText(), QStringLiteral("00:04"));
        QCOMPARE(f.dial.getProgressColor(), f.colors.getRedColor());

        // A theme change shows at once, in the colour the countdown calls for.
        f.colors.setRedColor(QColor("#ff00ff"));
        QCOMPARE(f.dial.getProgressColor(), QColor("#ff00ff"));

        // 60001 ms in total, just past the end: the finished countdown returns to blue although
        // the last colour shown was the changed red.
        f.tickAfter(5000);
        QVERIFY(!f.model.getInProgress());
        QCOMPARE(f.dial.getValue(), 0.0);
        QCOMPARE(f.dial.getSuffixText(), QStringLiteral("00:00"));
        QCOMPARE(f.dial.getProgressColor(), f.colors.getBlueColor());
    }

    // While paused the page shows its own colour, which the feed leaves alone.
    void leavesThePausedColour() {
        Fixture f;
        f.feed.attach(&f.dial);
        f.startOneMinute();
        // Set after the start and before the pause, so a colour written by the feed on pausing
        // would replace the gray and fail the check below.
        f.dial.setProgressColor(Qt::gray);
        f.model.pause();
        QVERIFY(f.model.getPaused());
        QCOMPARE(f.dial.getProgressColor(), QColor(Qt::gray));
    }

    // A page torn down with its dial leaves the feed harmless.
    void outlivesItsDial() {
        Fixture f;
        auto dial = std::make_unique<RadialBar>();
        f.feed.attach(dial.get());
        // The dial dies while still attached, so the start, the tick and the colour change below
        // reach the feed with no dial to write to.
        dial.reset();
        f.startOneMinute();
        f.tickAfter(1000);
        f.colors.setBlueColor(Qt::green);
        // Attaching brings a dial up to date at once: 59 seconds are left after the one tick, and
        // the green was set while no dial was there.
        f.feed.attach(&f.dial);
        QCOMPARE(f.dial.getSuffixText(), QStringLiteral("00:59"));
        QCOMPARE(f.dial.getProgressColor(), QColor(Qt::green));
    }
};

QTEST_MAIN(TestDialFeed)
#include "tst_dialfeed.moc"
