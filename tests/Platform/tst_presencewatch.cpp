/*
 * Feeds lock, sleep and idle events to a presence watch on a rig whose clock the tests move by
 * hand, then reads the outcome from the timer control, the notifications and the away question.
 * Each test builds its own rig and watch and brings the timer to a starting state before it sends
 * events. A running task resumes by itself after a lock or sleep; after an idle pause a question
 * decides whether the time away counts.
 */
#include <QSignalSpy>
#include <QTest>

#include "Platform/presencewatch.h"
#include "timerrig.h"

using TestSupport::TimerRig;

// The presence rules wired to the real timer, fed events as the desktop's sources report them.
class TestPresenceWatch : public QObject {
    Q_OBJECT

private slots:
    // The lock must freeze the countdown: bringTo() gives a 600 s task, 60 s pass before the lock
    // and the 47 locked minutes take nothing, so 540 s are left at the unlock.
    void lockPausesAndUnlockResumes() {
        TimerRig rig;
        Platform::PresenceWatch watch(rig.taskModel, rig.control, rig.settings, rig.notifications, rig.clock);
        QVERIFY(rig.bringTo("running", "write"));
        rig.clock.tick(60000);
        watch.setLocked(true);
        QCOMPARE(rig.control.state(), QString("paused"));
        QCOMPARE(rig.control.pauseReason(), QString("locked"));
        rig.clock.tick(47 * 60000);
        watch.setLocked(false);
        QCOMPARE(rig.control.state(), QString("running"));
        QCOMPARE(rig.control.remainingSeconds(), 540);
        QVERIFY(!rig.notifications.messages.isEmpty());
        QCOMPARE(rig.notifications.messages.last().title, QString("Paused for 47 min while you were away"));
    }

    // Wired as the program wires it: a lock pauses a task, not a break; sleep stops both.
    void lockAndSleepByPhase_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("sleep");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("reason");
        QTest::newRow("task, locked") << "running" << false << "paused"
                                      << "locked";
        // A break is a phase, not a state: its timer reports "running", so this row expects the
        // lock to change nothing and set no reason.
        QTest::newRow("break, locked") << "break" << false << "running"
                                       << "";
        QTest::newRow("task, asleep") << "running" << true << "paused"
                                      << "sleep";
        QTest::newRow("break, asleep") << "break" << true << "paused"
                                       << "sleep";
    }

    void lockAndSleepByPhase() {
        QFETCH(QString, state);
        QFETCH(bool, sleep);
        QFETCH(QString, expected);
        QFETCH(QString, reason);
        TimerRig rig;
        Platform::PresenceWatch watch(rig.taskModel, rig.control, rig.settings, rig.notifications, rig.clock);
        // Called before bringTo(), so the watch is already following when the phase changes.
        Platform::followPhase(watch, rig.taskModel);
        QVERIFY(rig.bringTo(state, "write"));
        // Guards the row itself: a rig that failed to reach the break would otherwise test a task
        // under a break's name.
        QCOMPARE(rig.control.phase() != QLatin1String("focus"), state == QLatin1String("break"));
        rig.clock.tick(60000);
        if (sleep) {
            watch.setSleeping(true);
        } else {
            watch.setLocked(true);
        }
        QCOMPARE(rig.control.state(), expected);
        QCOMPARE(rig.control.pauseReason(), reason);
    }

    void settingOffLeavesTheTaskRunning() {
        TimerRig rig;
        Platform::PresenceWatch watch(rig.taskModel, rig.control, rig.settings, rig.notifications, rig.clock);
        rig.settings.setPauseWhileAway(false);
        QVERIFY(rig.bringTo("running", "write"));
        watch.setLocked(true);
        watch.setSleeping(true);
        QCOMPARE(rig.control.state(), QString("running"));
    }

    // Every wake says the state again, end time included, whether or not it resumes anything.
    void wakeAnnouncesAgain_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("running") << "running";
        QTest::newRow("paused by the user") << "paused";
        QTest::newRow("idle") << "idle";
    }

    void wakeAnnouncesAgain() {
        QFETCH(QString, state);
        TimerRig rig;
        Platform::PresenceWatch watch(rig.taskModel, rig.control, rig.settings, rig.notifications, rig.clock);
        QVERIFY(rig.bringTo(state, "write"));
        watch.setSleeping(true);
        rig.clock.advance(3600000);
        QSignalSpy changed(&rig.control, &Control::TimerControl::changed);
        watch.setSleeping(false);
        // The signal may come inside setSleeping(false) or later from the event loop. The count is
        // looked at first because wait() returns true only for a further emission.
        QVERIFY(changed.count() >= 1 || changed.wait(1000));
        QCOMPARE(rig.control.state(), state);
        if (state == QLatin1String("running")) {
            // The hour asleep costs no task time, so all 600 s remain and the end moves with the
            // clock: a task started at T now ends at T + 3600 s + 600 s.
            QCOMPARE(rig.control.remainingSeconds(), 600);
            QCOMPARE(rig.control.endsAt(), rig.clock.currentDateTime().toMSecsSinceEpoch() + 600000);
        }
    }

    void awayQuestion_data() {
        QTest::addColumn<QString>("answer"); // "keep", "discard", "resume" (by hand) or "" (none)
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("remaining");

        // Of a 30 min task, 100 s worked, then idle for 300 s until noticed: away 14 min in all.
        QTest::newRow("keep") << "keep"
                              << "running" << 1800 - 100 - 840;
        QTest::newRow("discard") << "discard"
                                 << "running" << 1700;
        QTest::newRow("resume by hand") << "resume"
                                        << "running" << 1700;
    }

    void awayQuestion() {
        QFETCH(QString, answer);
        QFETCH(QString, state);
        QFETCH(int, remaining);

        TimerRig rig;
        Platform::PresenceWatch watch(rig.taskModel, rig.control, rig.settings, rig.notifications, rig.clock);
        QVERIFY(rig.control.start(1800, "write").ok());
        rig.clock.tick(400000);
        // The idle event carries the steady time of the last input, not of its discovery. Noticed
        // at 400 s after 300 s without input, the pause reaches back to 100 s, which leaves 1800 -
        // 100 = 1700 s.
        watch.setIdle(rig.clock.steadyMillis() - 300000);
        QCOMPARE(rig.control.pauseReason(), QString("idle"));
        QCOMPARE(rig.control.remainingSeconds(), 1700);
        // 300 s before the pause was noticed and these 540 s after it make 840 s, the 14 min of
        // the question.
        rig.clock.advance(540000);
        watch.setBack();
        const QString question = "You were away 14 min: keep that time / discard it";
        QCOMPARE(rig.taskModel.getAwayQuestion(), question);
        QCOMPARE(rig.notifications.messages.last().title, question);

        // Resuming by hand counts as an answer: the question goes and the time away is dropped, as
        // with discard. Keeping it charges the 840 s to the task and leaves 860 s.
        if (answer == QLatin1String("resume")) {
            QVERIFY(rig.control.resume().ok());
        } else {
            rig.taskModel.answerAway(answer == QLatin1String("keep"));
        }
        QCOMPARE(rig.taskModel.getAwayQuestion(), QString());
        QCOMPARE(rig.control.state(), state);
        QCOMPARE(rig.control.remainingSeconds(), remaining);
    }

    // Left unanswered until the task would have ended, the question goes and the task stays paused.
    void unansweredQuestionLeavesThePause() {
        TimerRig rig;
        Platform::PresenceWatch watch(rig.taskModel, rig.control, rig.settings, rig.notifications, rig.clock);
        // Two seconds, because the end is awaited in real time: QTRY_COMPARE runs the event loop
        // for 5 s at most by default.
        QVERIFY(rig.control.start(2, "short").ok());
        watch.setIdle(rig.clock.steadyMillis());
        watch.setBack();
        QVERIFY(!rig.taskModel.getAwayQuestion().isEmpty());
        QTRY_COMPARE(rig.taskModel.getAwayQuestion(), QString());
        QCOMPARE(rig.control.state(), QString("paused"));
        QCOMPARE(rig.control.pauseReason(), QString("idle"));
    }
};

QTEST_GUILESS_MAIN(TestPresenceWatch)
#include "tst_presencewatch.moc"
