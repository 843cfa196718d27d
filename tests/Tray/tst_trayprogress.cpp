#include <QtTest>

#include "Tray/trayprogress.h"
#include "timerrig.h"

// The tray icon's frames follow the timer through its control, as the program connects them.
class TestTrayProgress : public QObject {
    Q_OBJECT

private slots:
    void framesFollowTheCountdown_data() {
        // "running": a 600 s task; "break": the 5-minute break offered after one.
        QTest::addColumn<QString>("from");
        // "tick N" lets N seconds pass and delivers a tick; "extend N" adds N seconds; the rest are
        // the control's commands, and "undo" brings a cancelled task back.
        QTest::addColumn<QStringList>("steps");
        // Percent of the interval left, as drawn.
        QTest::addColumn<QList<double>>("progress");

        QTest::newRow("each tick draws what is left")
            << "running" << QStringList{"tick 60", "tick 60"} << QList<double>{90, 80};
        QTest::newRow("a pause and a resume draw nothing")
            << "running" << QStringList{"tick 60", "pause", "tick 60", "resume"} << QList<double>{90};
        QTest::newRow("added time redraws at once")
            << "running" << QStringList{"tick 300", "extend 600"} << QList<double>{50, 75};
        QTest::newRow("a stop draws nothing") << "running" << QStringList{"tick 60", "stop"} << QList<double>{90};
        QTest::newRow("an undone cancel shows where it stood")
            << "running" << QStringList{"tick 60", "cancel", "undo"} << QList<double>{90, 90};
        QTest::newRow("a break empties the same way") << "break" << QStringList{"tick 150"} << QList<double>{50};
    }

    void framesFollowTheCountdown() {
        QFETCH(QString, from);
        QFETCH(QStringList, steps);
        TestSupport::TimerRig rig;
        Tray::followTimer(rig.notifications, rig.control);
        QVERIFY(rig.bringTo(from, QStringLiteral("Follow")));
        rig.notifications.clear();

        for (const QString& step : steps) {
            const QString argument = step.section(QLatin1Char(' '), 1);
            if (step.startsWith(QLatin1String("tick "))) {
                rig.clock.tick(argument.toInt() * 1000LL);
            } else if (step.startsWith(QLatin1String("extend "))) {
                QVERIFY(rig.control.extend(argument.toInt()).ok());
            } else if (step == QLatin1String("undo")) {
                QVERIFY(rig.taskModel.undoCancel());
            } else {
                Control::TimerControl::Result result;
                QVERIFY2(QMetaObject::invokeMethod(&rig.control, step.toLatin1().constData(),
                                                   Q_RETURN_ARG(Control::CommandResult, result)),
                         qPrintable(step));
                QVERIFY2(result.ok(), qPrintable(result.message));
            }
        }
        QTEST(rig.notifications.progressValues, "progress");
    }
};

QTEST_GUILESS_MAIN(TestTrayProgress)
#include "tst_trayprogress.moc"
