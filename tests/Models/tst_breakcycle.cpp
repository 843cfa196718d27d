/*
 * Tests of the cycle of tasks and breaks on a simulated clock, so minutes of work pass without
 * waiting. Fixture puts a BreakCycle on a ModelStack and turns words such as "task", "skip" or
 * "wait 76" into calls on the timer, the cycle, the clock or the settings. The table test plays
 * lists of these words and then compares offer, position, records, timer and notification titles.
 * Other tests look at break lengths, the saved state file, damaged values in it and the
 * notification buttons. Each test builds its own Fixture, so no state carries over.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "Models/breakcycle.h"
#include "modelstack.h"

using Models::BreakCycle;
using Models::TaskModel;

namespace {

// One minute. The steps that stop or cancel let 20 seconds pass first, so a task has to last
// longer than that to be still running when they act.
constexpr int TASK_MILLIS = 60000;

// The models with the cycle on top; the cycle can be rebuilt on the same files, as after a restart.
struct Fixture {
    Fixture() {
        stack.settings.load();
        // The middle progress message of a short task would only add noise to the lists compared.
        stack.settings.setShowProgressNotifications(false);
        stack.timer.initialize();
        stack.list.initialize();
        // Last, since the cycle is given the timer, the settings and the list prepared above.
        restart();
    }

    void restart() {
        // Destroys the old cycle before the new one is built. Assignment alone would construct
        // first and delete afterwards, leaving two cycles on the same timer for a moment.
        cycle.reset();
        cycle = std::make_unique<BreakCycle>(stack.environment, stack.timer, stack.settings, stack.notifications,
                                             stack.clock);
        cycle->initialize(&stack.list);
    }

    // Moves the clock a second at a time until the timer is idle; a one-minute task takes about 60
    // rounds. The limit lets the loop give up on a timer that never ends, so the test fails
    // instead of hanging.
    void runToEnd() {
        for (int i = 0; i < 100000 && stack.timer.getInProgress(); ++i) {
            stack.clock.tick(1000);
        }
    }

    // Row in the whole list of the first to-do item with this description, or -1. A finished
    // record with the same text is passed over.
    int todoRow(const QString& description) const {
        for (int row = 0; row < stack.list.rowCount(); ++row) {
            if (stack.list.isInCategory(row, Common::RecordCategory::Todo) &&
                stack.list.data(stack.list.index(row), Models::TasksListModel::DescriptionRole) == description) {
                return row;
            }
        }
        return -1;
    }

    // Counts finished tasks as the rows filed under today; breaks must add nothing here.
    int records() const {
        int count = 0;
        for (int row = 0; row < stack.list.rowCount(); ++row) {
            if (stack.list.isInCategory(row, Common::RecordCategory::Today)) {
                ++count;
            }
        }
        return count;
    }

    // One step of a sequence; a leading "!" expects the step to be refused.
    bool step(const QString& name) {
        TaskModel& timer = stack.timer;
        if (name == "task") {
            // The comma expression runs the clock only if the start was accepted. On a refusal &&
            // stops early and the step returns false.
            return timer.start(TASK_MILLIS, "Write") && (runToEnd(), true);
        }
        if (name == "stop" || name == "cancel") {
            // Kept because the start, and not the stop or cancel after it, decides whether the
            // step counts as accepted.
            const bool started = timer.start(TASK_MILLIS, "Write");
            stack.clock.tick(20000);
            name == "stop" ? timer.stop() : timer.cancel();
            return started;
        }
        if (name.startsWith("todo ")) {
            const int row = todoRow(name.mid(5));
            return row >= 0 && stack.list.startTodoTask(row) && timer.start() && (runToEnd(), true);
        }
        if (name == "break") {
            return cycle->startBreak() && (runToEnd(), true);
        }
        if (name == "break stop" || name == "break cancel") {
            const bool started = cycle->startBreak();
            stack.clock.tick(20000);
            name == "break stop" ? timer.stop() : timer.cancel();
            return started;
        }
        if (name == "begin break") {
            // Leaves the break running, unlike "break", so a row can look at the timer in the
            // middle of it.
            return cycle->startBreak();
        }
        if (name == "begin task") {
            return timer.start(TASK_MILLIS, "Write");
        }
        if (name == "skip") {
            return cycle->skip();
        }
        if (name == "next") {
            return cycle->startNextTask();
        }
        if (name == "restart") {
            restart();
            return true;
        }
        if (name.startsWith("wait ")) {
            // Minutes to milliseconds: "wait 74" advances the clock by 4440000. The LL factor
            // makes the product 64 bits wide.
            stack.clock.advance(name.mid(5).toInt() * 60000LL);
            return true;
        }
        if (name == "breaks off") {
            stack.settings.setOfferBreaks(false);
            return true;
        }
        if (name == "auto") {
            stack.settings.setAutoStartBreaks(true);
            stack.settings.setAutoStartNextTask(true);
            return true;
        }
        if (name == "end") {
            timer.stop();
            return true;
        }
        if (name == "run") {
            runToEnd();
            return true;
        }
        if (name == "events") {
            // Delivers events that are still queued. The automatic rows do this before they look
            // for a break or task that started by itself.
            QCoreApplication::processEvents();
            return true;
        }
        // Recorded as a failure of its own, because the false returned below would otherwise pass
        // for an expected refusal when a mistyped step carries "!".
        QTest::qFail(qPrintable("No such step: " + name), __FILE__, __LINE__);
        return false;
    }

    QStringList titles() const {
        QStringList result;
        for (const auto& message : stack.notifications.messages) {
            result << message.title;
        }
        return result;
    }

    // Has to stay declared before the cycle: members are destroyed in reverse order, so the cycle
    // goes first, while the objects it was built from still exist.
    TestSupport::ModelStack stack;
    std::unique_ptr<BreakCycle> cycle;
};

// Repeats a whole list: times(2, up) gives "Time is up!" twice.
QStringList times(int count, const QStringList& items) {
    QStringList result;
    for (int i = 0; i < count; ++i) {
        result << items;
    }
    return result;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestBreakCycle : public QObject {
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void breakLengthsFollowSettings();
    void positionPersists();
    void damagedStateIsBounded_data();
    void damagedStateIsBounded();
    void notificationButtons();
};

void TestBreakCycle::sequences_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("offer");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("phase");   // of the timer after the steps
    QTest::addColumn<QString>("running"); // the description of a running task, "-" for none
    QTest::addColumn<QStringList>("notifications");

    const QStringList up{"Time is up!"};
    const QStringList upOver{"Time is up!", "Break is over"};
    QTest::newRow("task ends: short break") << QStringList{"task"} << "short-break" << 1 << 1 << "focus"
                                            << "-" << up;
    // A task stopped after 20 of its 60 seconds still raises the position and leaves a record, but
    // sends no message.
    QTest::newRow("stopped early counts") << QStringList{"stop"} << "short-break" << 1 << 1 << "focus"
                                          << "-" << QStringList{};
    QTest::newRow("cancelled does not count") << QStringList{"cancel"} << "none" << 0 << 0 << "focus"
                                              << "-" << QStringList{};
    // Starting the break uses up the offer, hence "none" while the phase is already "short-break".
    QTest::newRow("break runs without a record")
        << QStringList{"task", "begin break"} << "none" << 1 << 1 << "short-break"
        << "-" << up;
    QTest::newRow("break over: next task offered") << QStringList{"task", "break"} << "next-task" << 1 << 1 << "focus"
                                                   << "-" << upOver;
    // The position goes 1, 2, 3, 4 whether the break in between is taken or skipped, and with the
    // default settings the fourth task brings the long break. The skip leaves two "Time is up!"
    // messages in a row.
    QTest::newRow("fourth task: long break")
        << QStringList{"task", "break", "task", "skip", "task", "break", "task"} << "long-break" << 4 << 4 << "focus"
        << "-"
        << QStringList{"Time is up!", "Break is over", "Time is up!", "Time is up!", "Break is over", "Time is up!"};
    // The long break after the fourth task sets the position back to 0, so the fifth task makes it
    // 1. Records are not reset and reach 5.
    QTest::newRow("long break starts over")
        << QStringList{"task", "skip", "task", "skip", "task", "skip", "task", "break", "task"} << "short-break" << 1
        << 5 << "focus"
        << "-" << times(4, up) + QStringList{"Break is over", "Time is up!"};
    // A skip does not reset the position. It goes on to 5, which is past the limit of 4 and so
    // offers the long break again.
    QTest::newRow("skipped long break still owed")
        << QStringList{"task", "skip", "task", "skip", "task", "skip", "task", "skip", "task"} << "long-break" << 5 << 5
        << "focus"
        << "-" << times(5, up);
    QTest::newRow("break stopped: no record, task counted")
        << QStringList{"task", "break stop"} << "none" << 1 << 1 << "focus"
        << "-" << up;
    QTest::newRow("break cancelled: no record, task counted")
        << QStringList{"task", "break cancel", "task"} << "short-break" << 2 << 2 << "focus"
        << "-" << times(2, up);
    // Position 0 although the break was cut off after 20 seconds: a long break once begun counts
    // as taken.
    QTest::newRow("long break cancelled still taken")
        << QStringList{"task", "skip", "task", "skip", "task", "skip", "task", "break cancel"} << "none" << 0 << 4
        << "focus"
        << "-" << times(4, up);
    QTest::newRow("restart keeps the position, not the offer")
        << QStringList{"task", "skip", "task", "restart"} << "none" << 2 << 2 << "focus"
        << "-" << times(2, up);
    // This row and the next enclose the pause that starts the count over: with 74 minutes between
    // the tasks the second one makes 2, with 76 it makes 1. Both end with two records, so the
    // pause affects the position alone.
    QTest::newRow("pause just within the slack")
        << QStringList{"task", "skip", "wait 74", "task"} << "short-break" << 2 << 2 << "focus"
        << "-" << times(2, up);
    QTest::newRow("long pause starts over")
        << QStringList{"task", "skip", "wait 76", "task"} << "short-break" << 1 << 2 << "focus"
        << "-" << times(2, up);
    // The pause is noticed across a restart too, so the time of the last task end has to be stored
    // with the position. The third task makes 1 and not 3.
    QTest::newRow("long pause across a restart")
        << QStringList{"task", "skip", "task", "restart", "wait 90", "task"} << "short-break" << 1 << 3 << "focus"
        << "-" << times(3, up);
    // A plain task is repeated by name even though the to-do items Read and Mail are open. Where
    // the finished task was itself a to-do item, as in a later row, the next open item follows
    // instead.
    QTest::newRow("next task repeats the last") << QStringList{"task", "break", "next"} << "none" << 1 << 1 << "focus"
                                                << "Write" << upOver;
    QTest::newRow("breaks off: as without breaks")
        << QStringList{"breaks off", "task", "task"} << "none" << 0 << 2 << "focus"
        << "-" << times(2, up);
    QTest::newRow("next task: the first open to-do")
        << QStringList{"todo Read", "break", "next"} << "none" << 1 << 1 << "focus"
        << "Mail" << upOver;
    QTest::newRow("automatic break") << QStringList{"auto", "task", "events"} << "none" << 1 << 1 << "short-break"
                                     << "-" << up;
    // The first "events" lets the break start, "run" takes it to its end and the second "events"
    // lets the next task start.
    QTest::newRow("automatic next task after the break")
        << QStringList{"auto", "task", "events", "run", "events"} << "none" << 1 << 1 << "focus"
        << "Write" << upOver;
    QTest::newRow("automatic: a stopped break starts nothing")
        << QStringList{"auto", "task", "events", "end", "events"} << "none" << 1 << 1 << "focus"
        << "-" << up;
    QTest::newRow("refused: break without offer") << QStringList{"!begin break"} << "none" << 0 << 0 << "focus"
                                                  << "-" << QStringList{};
    QTest::newRow("refused: skip without offer") << QStringList{"!skip"} << "none" << 0 << 0 << "focus"
                                                 << "-" << QStringList{};
    QTest::newRow("refused: break while a task runs")
        << QStringList{"task", "begin task", "!begin break"} << "none" << 1 << 1 << "focus"
        << "Write" << up;
    QTest::newRow("refused: second skip") << QStringList{"task", "skip", "!skip"} << "none" << 1 << 1 << "focus"
                                          << "-" << up;
}

void TestBreakCycle::sequences() {
    QFETCH(QStringList, steps);
    Fixture f;
    // The rows about the next task need these two items open, Read ahead of Mail.
    f.stack.list.addTodoTask("Read");
    f.stack.list.addTodoTask("Mail");
    for (const QString& step : steps) {
        const bool refused = step.startsWith('!');
        // Holds if a step is accepted without "!" or refused with it. The first mismatch ends the
        // test and names the step.
        QVERIFY2(f.step(refused ? step.mid(1) : step) != refused, qPrintable(step));
    }
    QTEST(f.cycle->getOffer(), "offer");
    QTEST(f.cycle->getTasksSinceLongBreak(), "position");
    QTEST(f.records(), "records");
    QTEST(f.stack.timer.getPhase(), "phase");
    QFETCH(QString, running);
    // An idle timer and a running break both become "-", so a description here means that a task
    // is under way.
    QCOMPARE(f.stack.timer.getInProgress() && !f.stack.timer.getOnBreak() ? f.stack.timer.getTaskDescription()
                                                                          : QString("-"),
             running);
    QTEST(f.titles(), "notifications");
}

void TestBreakCycle::breakLengthsFollowSettings() {
    Fixture f;
    f.stack.settings.setShortBreakMinutes(3);
    f.stack.settings.setLongBreakMinutes(20);
    // With the limit at 2, the first task offers 3 minutes and the second 20. The timer must get
    // the same lengths in milliseconds, 180000 and 1200000.
    f.stack.settings.setLongBreakAfter(2);
    QVERIFY(f.step("task"));
    QCOMPARE(f.cycle->getOfferMinutes(), 3);
    QVERIFY(f.step("begin break"));
    QCOMPARE(f.stack.timer.getDurationMillis(), 3 * 60000);
    f.runToEnd();
    QVERIFY(f.step("task"));
    QCOMPARE(f.cycle->getOffer(), QString("long-break"));
    QCOMPARE(f.cycle->getOfferMinutes(), 20);
    QVERIFY(f.step("begin break"));
    QCOMPARE(f.stack.timer.getPhase(), QString("long-break"));
    QCOMPARE(f.stack.timer.getDurationMillis(), 20 * 60000);
}

void TestBreakCycle::positionPersists() {
    Fixture f;
    QVERIFY(f.step("task"));
    QVERIFY(f.step("task"));
    // Read while the cycle is still alive, so the position must have been written when the task
    // ended and not at shutdown.
    const QJsonObject state =
        QJsonDocument::fromJson(TestSupport::readFile(f.stack.root.filePath("states/breaks.json"))).object();
    QCOMPARE(state.value("tasksSinceLongBreak").toInt(), 2);
    // Nothing about breaks lands in the task file.
    QVERIFY(!TestSupport::readFile(f.stack.root.filePath("tasks.json")).contains("reak"));
}

void TestBreakCycle::damagedStateIsBounded_data() {
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<int>("loaded");    // the count read
    QTest::addColumn<int>("afterTask"); // the count once one more task has ended
    QTest::addColumn<QString>("offer");

    // Ten minutes before the time of a fresh FakeClock. The fixture's clock has to start at that
    // same time for the row to mean a recent end.
    const qint64 tenMinutesAgo = TestSupport::FakeClock().currentDateTime().toMSecsSinceEpoch() - 600000;
    const QByteArray recentEnd = QByteArray::number(tenMinutesAgo);

    // A count out of range or of the wrong type is dropped to 0, not clamped, so the next task
    // makes 1. The cap of 1000 is itself accepted but does not grow.
    QTest::newRow("count at int max") << QByteArray(R"({"tasksSinceLongBreak": 2147483647})") << 0 << 1
                                      << "short-break";
    QTest::newRow("count at the cap stays there")
        << QByteArray(R"({"tasksSinceLongBreak": 1000})") << 1000 << 1000 << "long-break";
    QTest::newRow("count past the cap") << QByteArray(R"({"tasksSinceLongBreak": 1001})") << 0 << 1 << "short-break";
    QTest::newRow("negative count") << QByteArray(R"({"tasksSinceLongBreak": -5})") << 0 << 1 << "short-break";
    QTest::newRow("count 1e308") << QByteArray(R"({"tasksSinceLongBreak": 1e308})") << 0 << 1 << "short-break";
    QTest::newRow("count -1e308") << QByteArray(R"({"tasksSinceLongBreak": -1e308})") << 0 << 1 << "short-break";
    QTest::newRow("count as text") << QByteArray(R"({"tasksSinceLongBreak": "3"})") << 0 << 1 << "short-break";
    QTest::newRow("count as NaN text") << QByteArray(R"({"tasksSinceLongBreak": "NaN"})") << 0 << 1 << "short-break";
    QTest::newRow("fractional count") << QByteArray(R"({"tasksSinceLongBreak": 2.5})") << 0 << 1 << "short-break";
    QTest::newRow("count in an array") << QByteArray(R"({"tasksSinceLongBreak": [3]})") << 0 << 1 << "short-break";
    QTest::newRow("recent end keeps the count")
        << QByteArray(R"({"tasksSinceLongBreak": 3, "lastTaskEnd": )" + recentEnd + "}") << 3 << 4 << "long-break";
    // The count is loaded as stored. The age of the last end matters only once the next task is
    // done, which then makes 1 and not 4.
    QTest::newRow("end long ago starts over")
        << QByteArray(R"({"tasksSinceLongBreak": 3, "lastTaskEnd": 1})") << 3 << 1 << "short-break";
    // No end this program could have written: as if there were none.
    QTest::newRow("end 1e308") << QByteArray(R"({"tasksSinceLongBreak": 3, "lastTaskEnd": 1e308})") << 3 << 4
                               << "long-break";
    QTest::newRow("end -1e308") << QByteArray(R"({"tasksSinceLongBreak": 3, "lastTaskEnd": -1e308})") << 3 << 4
                                << "long-break";
    // This is the first millisecond of the year 10000 in UTC.
    QTest::newRow("end after the year 9999")
        << QByteArray(R"({"tasksSinceLongBreak": 3, "lastTaskEnd": 253402300800000})") << 3 << 4 << "long-break";
    // The raw literal ends with the opening quote of the JSON string and the last piece closes it,
    // so a valid time arrives as text and is ignored for its type.
    QTest::newRow("end as text") << QByteArray(R"({"tasksSinceLongBreak": 3, "lastTaskEnd": ")" + recentEnd + "\"}")
                                 << 3 << 4 << "long-break";
    QTest::newRow("end as NaN text") << QByteArray(R"({"tasksSinceLongBreak": 3, "lastTaskEnd": "NaN"})") << 3 << 4
                                     << "long-break";
}

// A damaged or hand-edited "states/breaks.json" is read within bounds: the count never overflows,
// an end time no clock could show counts as none, and the next save writes sane values.
void TestBreakCycle::damagedStateIsBounded() {
    QFETCH(QByteArray, state);
    Fixture f;
    QVERIFY(TestSupport::writeFile(f.stack.root.filePath("states/breaks.json"), state));
    // The fixture's first cycle was initialized before this file was written, so a new one is
    // needed to read it.
    f.restart();
    QTEST(f.cycle->getTasksSinceLongBreak(), "loaded");

    QVERIFY(f.step("task"));
    QTEST(f.cycle->getTasksSinceLongBreak(), "afterTask");
    QTEST(f.cycle->getOffer(), "offer");
    const QJsonObject saved =
        QJsonDocument::fromJson(TestSupport::readFile(f.stack.root.filePath("states/breaks.json"))).object();
    // A missing or non-integer value becomes -1, which equals no expected count.
    QTEST(saved.value("tasksSinceLongBreak").toInt(-1), "afterTask");
    // The clock has not moved since the task ended, so its present time is the end that had to be
    // saved.
    QCOMPARE(saved.value("lastTaskEnd").toDouble(), double(f.stack.clock.currentDateTime().toMSecsSinceEpoch()));
}

// The ends of a task and of a break carry buttons that act as the window's do; with breaks off the
// message is the plain one of old.
void TestBreakCycle::notificationButtons() {
    Fixture f;
    QVERIFY(f.step("task"));
    // Actions come as pairs of id and label; act() takes the id.
    const QStringList breakButtons{"start-break", "Start break", "skip-break", "Skip"};
    QCOMPARE(f.stack.notifications.messages.last().actions, breakButtons);
    QVERIFY(!f.cycle->act("next-task-please"));
    QVERIFY(f.cycle->act("skip-break"));
    QCOMPARE(f.cycle->getOffer(), QString("none"));

    QVERIFY(f.step("task"));
    QVERIFY(f.cycle->act("start-break"));
    QCOMPARE(f.stack.timer.getPhase(), QString("short-break"));
    f.runToEnd();
    QCOMPARE(f.stack.notifications.messages.last().title, QString("Break is over"));
    // The text names the task that would come next, here the last one again.
    QCOMPARE(f.stack.notifications.messages.last().text, QString("Write"));
    QCOMPARE(f.stack.notifications.messages.last().actions, (QStringList{"next-task", "Start next task"}));
    QVERIFY(f.cycle->act("next-task"));
    QCOMPARE(f.stack.timer.getTaskDescription(), QString("Write"));
    // A break button left over from an older message is refused once a task runs.
    QVERIFY(!f.cycle->act("start-break"));

    // Ends the task started by the button, so that the next "task" step finds an idle timer.
    f.stack.timer.cancel();
    QVERIFY(f.step("breaks off"));
    QVERIFY(f.step("task"));
    QCOMPARE(f.stack.notifications.messages.last().title, QString("Time is up!"));
    QVERIFY(f.stack.notifications.messages.last().actions.isEmpty());
}

QTEST_GUILESS_MAIN(TestBreakCycle)
#include "tst_breakcycle.moc"
