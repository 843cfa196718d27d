/*
 * Pauses and resumes a running 600-second task on a clock moved by hand, then compares the seconds
 * left, the pause reason and the finished signal. Each test builds its own rig and brings it to a
 * running task, so no time or pause carries over between rows. Absences go straight to the task
 * model, while the state and the remaining seconds are read through the control object, so the two
 * have to agree.
 */
#include <QSignalSpy>
#include <QTest>

#include "timerrig.h"

using TestSupport::TimerRig;

// The timer's side of an absence: a pause with a reason, possibly counted from before it was noticed,
// and a resume that either leaves the time away out or counts it as focus.
class TestPresencePause : public QObject {
    Q_OBJECT

private slots:
    void pauseAndResume_data() {
        QTest::addColumn<int>("activeSeconds");   // run before the absence is noticed
        QTest::addColumn<int>("backdateSeconds"); // how long before that the absence began
        QTest::addColumn<int>("awaySeconds");     // from noticing it to the resume
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("remainingWhilePaused");
        QTest::addColumn<int>("remainingAfterResume"); // -1: the task is over, all 600 s recorded

        QTest::newRow("locked, resumed") << 100 << 0 << 3000 << false << 500 << 500;
        QTest::newRow("idle, discarded") << 400 << 300 << 840 << false << 500 << 500;
        // Of the 400 s run, the last 300 are taken back, so 100 count and 500 are left while
        // paused. Keeping the pause adds those 300 and the 100 s away: 500 - 400 = 100.
        QTest::newRow("idle, kept") << 400 << 300 << 100 << true << 500 << 100;
        QTest::newRow("idle, kept past the end") << 400 << 300 << 840 << true << 500 << -1;
        // The 900 s reach back before the task began 30 s ago, so the pause starts with the task:
        // 30 s are given back and no more, which leaves 600.
        QTest::newRow("absence older than the task") << 30 << 900 << 60 << false << 600 << 600;
    }

    void pauseAndResume() {
        QFETCH(int, activeSeconds);
        QFETCH(int, backdateSeconds);
        QFETCH(int, awaySeconds);
        QFETCH(bool, keep);
        QFETCH(int, remainingWhilePaused);
        QFETCH(int, remainingAfterResume);

        TimerRig rig;
        QVERIFY(rig.bringTo("running", "write"));
        QSignalSpy finished(&rig.taskModel, &Models::TaskModel::taskFinished);
        rig.clock.tick(activeSeconds * 1000);
        // The start is a moment on the steady clock, so it has to be worked out after the tick
        // above.
        rig.taskModel.pauseFor("idle", rig.clock.steadyMillis() - backdateSeconds * 1000);
        QCOMPARE(rig.control.state(), QString("paused"));
        QCOMPARE(rig.taskModel.getPauseReason(), QString("idle"));
        QCOMPARE(rig.control.remainingSeconds(), remainingWhilePaused);

        rig.clock.tick(awaySeconds * 1000);
        QCOMPARE(rig.control.remainingSeconds(), remainingWhilePaused);
        if (keep) {
            rig.taskModel.resumeKeepingPause();
        } else {
            rig.taskModel.resume();
        }
        QCOMPARE(rig.taskModel.getPauseReason(), QString());
        if (remainingAfterResume < 0) {
            QCOMPARE(finished.count(), 1);
            // Kept time stops at the length of the task: 100 + 300 + 840 s would make 1240, but
            // 600000 ms are recorded.
            QCOMPARE(rig.taskModel.getLastTask()->timeSpent, 600000);
        } else {
            QCOMPARE(finished.count(), 0);
            QCOMPARE(rig.control.state(), QString("running"));
            QCOMPARE(rig.control.remainingSeconds(), remainingAfterResume);
        }
    }

    // The backdated start of a pause never reaches into time already paused.
    void backdateStopsAtLastResume() {
        TimerRig rig;
        QVERIFY(rig.bringTo("running", "write"));
        rig.clock.tick(100000);
        rig.taskModel.pause();
        rig.clock.tick(50000);
        rig.taskModel.resume();
        rig.clock.tick(20000);
        // Just 20 s have run since the resume, so of the 500 s asked for only those are dropped.
        // The 100 s before the first pause stay counted: 600 - 100 = 500.
        rig.taskModel.pauseFor("idle", rig.clock.steadyMillis() - 500000);
        QCOMPARE(rig.control.remainingSeconds(), 500);
    }

    void reasons_data() {
        QTest::addColumn<bool>("userFirst");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("reason");

        QTest::newRow("a pause by the user stays the user's") << true << "locked"
                                                              << "user";
        QTest::newRow("asleep, then locked") << false << "locked"
                                             << "locked";
    }

    void reasons() {
        QFETCH(bool, userFirst);
        QFETCH(QString, second);
        QFETCH(QString, reason);

        TimerRig rig;
        QVERIFY(rig.bringTo("running", "write"));
        QSignalSpy paused(&rig.taskModel, &Models::TaskModel::pausedChanged);
        if (userFirst) {
            QVERIFY(rig.control.pause().ok());
            QCOMPARE(rig.taskModel.getPauseReason(), QString("user"));
        } else {
            rig.taskModel.pauseFor("sleep", rig.clock.steadyMillis());
        }
        rig.taskModel.pauseFor(second, rig.clock.steadyMillis());
        QCOMPARE(rig.taskModel.getPauseReason(), reason);
        // Two pauses were asked for in either branch, but the second meets a task already paused.
        // It may change the reason, as from "sleep" to "locked", without a second signal.
        QCOMPARE(paused.count(), 1);
        QVERIFY(rig.control.resume().ok());
        QCOMPARE(rig.taskModel.getPauseReason(), QString());
    }
};

QTEST_GUILESS_MAIN(TestPresencePause)
#include "tst_presencepause.moc"
