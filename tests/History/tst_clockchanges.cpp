// Work recorded in one time zone and read in another, or after the clock went back: the records keep
// their start and their time, stay finished, and the statistics and the daily goal count them.
#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <ctime>

#include "History/dailygoal.h"
#include "History/statisticsmodel.h"
#include "Models/taskslistmodel.h"
#include "modelstack.h"
#include "recordingnotificationservice.h"

using Common::RecordCategory;
using Models::TasksListModel;

namespace {

constexpr int MINUTE = 60000;
// A to-do item worked on for 20 minutes and a short task of 5.191 seconds.
constexpr int REPORT_MILLIS = 20 * MINUTE;
constexpr int DEEP_WORK_MILLIS = 5191;
constexpr int TOTAL_MILLIS = REPORT_MILLIS + DEEP_WORK_MILLIS;

// Qt's local time and the system zone follow TZ; the C library reads it again at tzset().
void useZone(const QByteArray& zone) {
    qputenv("TZ", zone);
    tzset();
}

QJsonArray storedTasks(const TestSupport::ModelStack& stack) {
    return QJsonDocument::fromJson(TestSupport::readFile(stack.root.filePath("tasks.json")))
        .object()
        .value("tasks")
        .toArray();
}

struct Fixture : TestSupport::ModelStack {
    explicit Fixture(const QDateTime& now)
        : ModelStack(now), tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest) {
        settings.load();
        timer.initialize();
        list.initialize();
    }

    // One to-do item worked on, one task without, one to-do item left open.
    void work() {
        list.addTodoTask("call back");
        list.addTodoTask("write report");
        QVERIFY(list.startTodoTask(1));
        QVERIFY(timer.start());
        clock.advance(REPORT_MILLIS);
        timer.stop();
        QVERIFY(timer.start(MINUTE, "deep work"));
        clock.advance(DEEP_WORK_MILLIS);
        timer.stop();
        list.flushPendingSave();
    }

    QAbstractItemModelTester tester;
};

// The rows of `list`: the open to-do items, and each finished record with its section and time.
void verifyFinishedWork(TasksListModel& list) {
    QStringList todo;
    QMap<QString, QPair<int, int>> records; // description -> section, time spent
    for (int row = 0; row < list.rowCount(); ++row) {
        const QModelIndex index = list.index(row);
        const QString description = list.data(index, TasksListModel::DescriptionRole).toString();
        const int category = list.data(index, TasksListModel::CategoryRole).toInt();
        if (category == RecordCategory::Todo) {
            todo << description;
        } else if (category != RecordCategory::Removed) {
            records.insert(description, {category, list.data(index, TasksListModel::TimeSpentRole).toInt()});
            // The row menu of a finished record offers no "Mark done"; the list refuses it too.
            QVERIFY2(!list.markDone(static_cast<size_t>(row)), qPrintable(description));
            QCOMPARE(list.data(index, TasksListModel::TimeSpentRole), QVariant(records.value(description).second));
        }
    }
    QCOMPARE(todo, QStringList{"call back"});
    const QMap<QString, QPair<int, int>> expected{{"write report", {RecordCategory::Today, REPORT_MILLIS}},
                                                  {"deep work", {RecordCategory::Today, DEEP_WORK_MILLIS}}};
    QCOMPARE(records, expected);
    QCOMPARE(list.historyRecords().size(), size_t(2));
}

// The statistics and the goal, each counting a record on the day of its own date.
void verifyCounted(TestSupport::ModelStack& stack, TasksListModel& list, bool datedToday) {
    History::StatisticsModel statistics(stack.environment, list, stack.clock);
    QSignalSpy changed(&statistics, &History::StatisticsModel::statisticsChanged);
    statistics.refresh();
    QVERIFY(changed.wait());
    QCOMPARE(statistics.getWeekMillis(), double(TOTAL_MILLIS));
    QCOMPARE(statistics.getTodayMillis(), datedToday ? double(TOTAL_MILLIS) : 0.0);

    TestSupport::RecordingNotificationService messages;
    History::DailyGoal goal(stack.environment, list, stack.settings, messages, stack.clock);
    goal.initialize();
    QCOMPARE(goal.getTodayMillis(), statistics.getTodayMillis());
}

} // namespace

class TestClockChanges : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { useZone("Europe/Berlin"); }

    void finishedWorkStaysFinished_data();
    void finishedWorkStaysFinished();
};

void TestClockChanges::finishedWorkStaysFinished_data() {
    QTest::addColumn<QByteArray>("writtenIn");
    QTest::addColumn<QDateTime>("start"); // of the first task
    QTest::addColumn<QByteArray>("readIn");
    QTest::addColumn<qint64>("setBack"); // milliseconds the wall clock alone goes back
    // Whether the records bear the date of the new today; else they bear tomorrow's.
    QTest::addColumn<bool>("datedToday");

    // 09:17:21 in Berlin on a Wednesday; by the time the zone changes it is about 10:07 there.
    const QDateTime berlinMorning(QDate(2026, 6, 17), QTime(7, 17, 21), Qt::UTC);
    QTest::newRow("west 9 h, Berlin to Los Angeles")
        << QByteArray("Europe/Berlin") << berlinMorning << QByteArray("America/Los_Angeles") << qint64(0) << true;
    QTest::newRow("west 12 h, Berlin to Honolulu, back across midnight")
        << QByteArray("Europe/Berlin") << berlinMorning << QByteArray("Pacific/Honolulu") << qint64(0) << false;
    QTest::newRow("west 14 h, Kiritimati to UTC")
        << QByteArray("Pacific/Kiritimati") << QDateTime(QDate(2026, 6, 16), QTime(19, 0), Qt::UTC) << QByteArray("UTC")
        << qint64(0) << false;
    QTest::newRow("east 9 h, Los Angeles to Berlin")
        << QByteArray("America/Los_Angeles") << QDateTime(QDate(2026, 6, 17), QTime(16, 17, 21), Qt::UTC)
        << QByteArray("Europe/Berlin") << qint64(0) << true;
    QTest::newRow("east 14 h, UTC to Kiritimati")
        << QByteArray("UTC") << berlinMorning << QByteArray("Pacific/Kiritimati") << qint64(0) << true;
    QTest::newRow("clock set back a day")
        << QByteArray("Europe/Berlin") << berlinMorning << QByteArray("Europe/Berlin") << qint64(24 * 3600000) << false;
    QTest::newRow("clock set back an hour")
        << QByteArray("Europe/Berlin") << berlinMorning << QByteArray("Europe/Berlin") << qint64(3600000) << true;
    // From 02:30 to 02:50 summer time; read at 02:20 winter time, when those wall-clock times come
    // round again.
    QTest::newRow("the hour repeated at the end of summer time")
        << QByteArray("Europe/Berlin") << QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC)
        << QByteArray("Europe/Berlin") << qint64(0) << true;
}

void TestClockChanges::finishedWorkStaysFinished() {
    QFETCH(QByteArray, writtenIn);
    QFETCH(QDateTime, start);
    QFETCH(QByteArray, readIn);
    QFETCH(qint64, setBack);
    QFETCH(bool, datedToday);

    useZone(writtenIn);
    Fixture f(start.toLocalTime());
    f.work();
    f.clock.advance(30 * MINUTE);
    const QJsonArray written = storedTasks(f);
    QCOMPARE(written.size(), 3);

    useZone(readIn);
    f.clock.setWallClock(f.clock.currentDateTime().addMSecs(-setBack));

    // The program that kept running, at its hourly re-sorting.
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    verifyFinishedWork(f.list);
    if (QTest::currentTestFailed()) {
        return;
    }
    verifyCounted(f, f.list, datedToday);
    f.list.save();
    QCOMPARE(storedTasks(f), written);

    // The program started again.
    TestSupport::ModelStack::Reopened again(f);
    QAbstractItemModelTester tester(&again.list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    again.timer.initialize();
    again.list.initialize();
    verifyFinishedWork(again.list);
    if (QTest::currentTestFailed()) {
        return;
    }
    verifyCounted(f, again.list, datedToday);
    again.list.save();
    QCOMPARE(storedTasks(f), written);
}

QTEST_GUILESS_MAIN(TestClockChanges)
#include "tst_clockchanges.moc"
