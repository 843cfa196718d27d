/*
 * Checks the tray menu and its tooltip against a timer control. The fixture's rig brings the
 * control to a named state; the tests then read or trigger the menu's actions, found by object
 * name, and look for the effect in the control, the task model or a signal spy. Each test that
 * needs a menu builds its own fixture, so no state passes from one data row to the next. Time
 * moves only when a test ticks the rig's clock.
 */
#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "Models/taskmodel.h"
#include "Tray/traymenu.h"
#include "timerrig.h"

namespace {

// The rig is the base and the menu a member, so the control exists before the menu that takes it
// and outlives it.
struct Fixture : TestSupport::TimerRig {
    // Gives null for an unknown name, and the callers use the result unchecked, so the names in
    // the tests must match the object names the menu sets.
    QAction* action(const char* name) const { return menu.menu()->findChild<QAction*>(QString::fromLatin1(name)); }

    Tray::TrayMenu menu{control};
};

} // namespace

class TestTrayMenu : public QObject {
    Q_OBJECT

private slots:
    // A stopped timer must look just like an idle one. The pause entry changes its text to
    // "Resume" only in the paused row, and stays enabled there because the same entry resumes.
    void entriesFollowTheState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("pauseText");
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("startAgain");

        QTest::newRow("idle") << "idle"
                              << "Pause" << false << false << false << true;
        QTest::newRow("running") << "running"
                                 << "Pause" << true << true << true << false;
        QTest::newRow("paused") << "paused"
                                << "Resume" << true << true << true << false;
        QTest::newRow("stopped again") << "stopped"
                                       << "Pause" << false << false << false << true;
    }

    void entriesFollowTheState() {
        Fixture f;
        QFETCH(QString, state);
        QVERIFY(f.bringTo(state, "Menu task"));

        QFETCH(QString, pauseText);
        QStringList texts;
        // Separators are actions too and are left out. Comparing the whole list also fixes the
        // order, and shows that entries which do not apply are disabled and not removed.
        for (QAction* action : f.menu.menu()->actions()) {
            if (!action->isSeparator()) {
                texts.append(action->text());
            }
        }
        QCOMPARE(texts, (QStringList{"Hide Kestrova", pauseText, "Stop", "Cancel", "Start again", "Start break",
                                     "Skip break", "+1 min", "+5 min", "Quit"}));
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH.
        QTEST(f.action("pauseAction")->isEnabled(), "pause");
        QTEST(f.action("stopAction")->isEnabled(), "stop");
        QTEST(f.action("cancelAction")->isEnabled(), "cancel");
        QTEST(f.action("startAgainAction")->isEnabled(), "startAgain");
        QVERIFY(f.action("showAction")->isEnabled());
        QVERIFY(f.action("quitAction")->isEnabled());
    }

    // More time can be added whenever something is counting or paused, a break included. Starting
    // and skipping need a break that is offered and has not begun.
    void breakEntriesFollowTheState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("startBreak");
        QTest::addColumn<bool>("skipBreak");
        QTest::addColumn<bool>("extend");

        QTest::newRow("idle") << "idle" << false << false << false;
        QTest::newRow("running") << "running" << false << false << true;
        QTest::newRow("paused") << "paused" << false << false << true;
        QTest::newRow("break offered") << "offered" << true << true << false;
        QTest::newRow("break running") << "break" << false << false << true;
    }

    void breakEntriesFollowTheState() {
        Fixture f;
        QFETCH(QString, state);
        QVERIFY(f.bringTo(state, "Menu task"));
        QTEST(f.action("startBreakAction")->isEnabled(), "startBreak");
        QTEST(f.action("skipBreakAction")->isEnabled(), "skipBreak");
        QTEST(f.action("extendOneAction")->isEnabled(), "extend");
        QTEST(f.action("extendFiveAction")->isEnabled(), "extend");
    }

    // With breaks switched off the menu has no break to start or skip; more time stays.
    void breakEntriesGoWithBreaksOff() {
        Fixture f;
        QVERIFY(f.bringTo("running", "Menu task"));
        // A running task leaves these two entries disabled anyway, so the test looks at visibility
        // and not at whether they are enabled.
        f.menu.setBreaksOffered(false);
        QVERIFY(!f.action("startBreakAction")->isVisible());
        QVERIFY(!f.action("skipBreakAction")->isVisible());
        QVERIFY(f.action("extendOneAction")->isVisible());
        QVERIFY(f.action("extendFiveAction")->isVisible());
        f.menu.setBreaksOffered(true);
        QVERIFY(f.action("startBreakAction")->isVisible());
        QVERIFY(f.action("skipBreakAction")->isVisible());
    }

    void breakEntriesAct() {
        Fixture f;
        QVERIFY(f.bringTo("offered", "Menu task"));
        f.action("skipBreakAction")->trigger();
        // Skipping uses up the offer, which disables the start entry. The rig therefore has to
        // bring up a new offer before the break can be started below.
        QVERIFY(!f.action("startBreakAction")->isEnabled());

        QVERIFY(f.bringTo("offered", "Menu task"));
        f.action("startBreakAction")->trigger();
        QCOMPARE(f.control.phase(), QStringLiteral("short-break"));
        // The added time goes onto the running break: 300 s plus 60 make 360, and another 300 make
        // 660. The phase must stay the same, as extending does not begin a new interval.
        QCOMPARE(f.control.durationSeconds(), 300);
        f.action("extendOneAction")->trigger();
        QCOMPARE(f.control.durationSeconds(), 360);
        f.action("extendFiveAction")->trigger();
        QCOMPARE(f.control.durationSeconds(), 660);
        QCOMPARE(f.control.phase(), QStringLiteral("short-break"));
    }

    void entriesAct() {
        Fixture f;
        QVERIFY(f.control.start(600, "Again and again").ok());
        f.action("pauseAction")->trigger();
        QCOMPARE(f.control.state(), QStringLiteral("paused"));
        // The same action goes both ways: it pauses a running timer and resumes a paused one.
        f.action("pauseAction")->trigger();
        QCOMPARE(f.control.state(), QStringLiteral("running"));
        f.action("stopAction")->trigger();
        QCOMPARE(f.control.state(), QStringLiteral("idle"));
        // Stopping has recorded the task, and this record is what the next step relies on: "Start
        // again" must bring back both its description and its 600 s.
        QCOMPARE(f.taskModel.getLastTask()->description, QStringLiteral("Again and again"));

        f.action("startAgainAction")->trigger();
        QCOMPARE(f.control.state(), QStringLiteral("running"));
        QCOMPARE(f.control.description(), QStringLiteral("Again and again"));
        QCOMPARE(f.control.durationSeconds(), 600);

        QSignalSpy cancelled(&f.taskModel, &Models::TaskModel::taskCancelled);
        f.action("cancelAction")->trigger();
        QCOMPARE(cancelled.count(), 1);

        // The menu only announces the wish to quit through this signal, so triggering the entry
        // leaves the test running.
        QSignalSpy quit(&f.menu, &Tray::TrayMenu::quitRequested);
        f.action("quitAction")->trigger();
        QCOMPARE(quit.count(), 1);
    }

    // A new menu takes the window to be visible, so the first click asks to hide it. Later changes
    // are told to it through setWindowVisible(), which also switches the text.
    void showOrHide() {
        Fixture f;
        QSignalSpy hide(&f.menu, &Tray::TrayMenu::hideWindowRequested);
        QSignalSpy show(&f.menu, &Tray::TrayMenu::showWindowRequested);
        f.action("showAction")->trigger();
        QCOMPARE(hide.count(), 1);

        f.menu.setWindowVisible(false);
        QCOMPARE(f.action("showAction")->text(), QStringLiteral("Show Kestrova"));
        f.action("showAction")->trigger();
        QCOMPARE(show.count(), 1);
        // Still 1, so the second click asked to show the window and did not also ask to hide it.
        QCOMPARE(hide.count(), 1);
    }

    // In the raw strings \n reaches the regular expression as an escape that matches a line break.
    // The anchors make the pattern cover the whole text, so an extra line would fail.
    void toolTipText_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("pattern"); // the plural reads "minute(s)" until a translation is loaded

        QTest::newRow("idle") << "idle" << 0 << ""
                              << R"(^Kestrova\nNo task is running\.$)";
        // 754 s are 12 min 34 s, which rounds up to 13.
        QTest::newRow("running, minutes rounded up")
            << "running" << 754 << "Write the report"
            << R"(^Kestrova\nRunning, 13 minute(s|\(s\)) left: Write the report$)";
        // One second still reads as 1 minute and not 0. With an empty description the text ends in
        // a full stop in place of the colon and the name.
        QTest::newRow("last minute") << "running" << 1 << ""
                                     << R"(^Kestrova\nRunning, 1 minute(\(s\))? left\.$)";
        // 120 s are exactly 2 minutes, so rounding up must not make them 3.
        QTest::newRow("paused") << "paused" << 120 << "Read"
                                << R"(^Kestrova\nPaused, 2 minute(s|\(s\)) left: Read$)";
    }

    void toolTipText() {
        QFETCH(QString, state);
        QFETCH(int, remaining);
        QFETCH(QString, description);
        QFETCH(QString, pattern);
        const QString text = Tray::TrayMenu::toolTipFor(state, remaining, description);
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    }

    // The daily goal's line stays under the timer's state as that changes, and goes with the goal.
    void toolTipWithExtraLine() {
        Fixture f;
        QSignalSpy changed(&f.menu, &Tray::TrayMenu::toolTipChanged);
        f.menu.setToolTipExtra("Today 2 h 10 min of 4 h");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.menu.toolTip(), QStringLiteral("Kestrova\nNo task is running.\nToday 2 h 10 min of 4 h"));
        // In the pattern below the dot does not match a line break, so the wording of the plural
        // may vary but the three lines stay apart.
        QVERIFY(f.control.start(180, "Ticking").ok());
        QVERIFY2(QRegularExpression(R"(^Kestrova\nRunning, 3 minute.*: Ticking\nToday 2 h 10 min of 4 h$)")
                     .match(f.menu.toolTip())
                     .hasMatch(),
                 qPrintable(f.menu.toolTip()));
        // An empty string removes the line while the timer runs on.
        f.menu.setToolTipExtra(QString());
        QVERIFY2(!f.menu.toolTip().contains("Today"), qPrintable(f.menu.toolTip()));
    }

    // Ticks within the same minute leave the tooltip alone.
    void toolTipChangesOncePerMinute() {
        Fixture f;
        QSignalSpy changed(&f.menu, &Tray::TrayMenu::toolTipChanged);
        QVERIFY(f.control.start(180, "Ticking").ok());
        QCOMPARE(changed.count(), 1);
        QVERIFY2(f.menu.toolTip().contains("Running, 3 minute"), qPrintable(f.menu.toolTip()));
        // The minutes are rounded up: after 59 ticks 121 s are left, which still reads as 3, and
        // the tick after the loop leaves 120 s, which reads as 2. The signal may come only then,
        // for the second time after the one at the start.
        for (int second = 1; second <= 59; ++second) {
            f.clock.tick(1000);
        }
        QCOMPARE(changed.count(), 1);
        f.clock.tick(1000);
        QCOMPARE(changed.count(), 2);
        QVERIFY2(f.menu.toolTip().contains("Running, 2 minute"), qPrintable(f.menu.toolTip()));
    }
};

QTEST_MAIN(TestTrayMenu)
#include "tst_traymenu.moc"
