/*
 * Checks the figures behind the statistics page on two levels. Some tests feed days and durations
 * straight into Statistics and compare totals, streaks, chart values, rankings and axes. The
 * others write an archive or a task list under a temporary data root, or add records to the list,
 * and read the same figures through StatisticsModel, or export them. The model computes on a
 * worker, so a test has to wait for statisticsChanged before it reads a figure. The time comes
 * from the stack's fake clock, which keeps "today" still while a test runs.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "Common/systemenvironment.h"
#include "History/statistics.h"
#include "History/statisticsmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "fakeclock.h"
#include "modelstack.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

using History::Statistics;

namespace {

// Typed as qint64 because a test table takes only values of exactly the column's type: 30 * MINUTE
// fits a qint64 column as it is, while a plain 0 has to be written qint64(0).
constexpr qint64 MINUTE = 60000;
constexpr qint64 HOUR = 60 * MINUTE;

// Time worked on one day, the unit from which the table rows build a history.
struct Work {
    QDate day;
    qint64 millis;
};

// Refreshes and waits until the figures arrive from the worker.
bool refreshed(History::StatisticsModel& model) {
    // Listening starts before the refresh, so the signal cannot slip by. False means it did not
    // come within the default wait of 5 seconds.
    QSignalSpy changed(&model, &History::StatisticsModel::statisticsChanged);
    model.refresh();
    return changed.wait();
}

// Gives all work the same description, since the tests using it look only at days and sums.
Statistics statisticsOf(const QVector<Work>& work) {
    Statistics statistics;
    for (const Work& w : work) {
        statistics.add(w.day, w.millis, QStringLiteral("task"));
    }
    return statistics;
}

// One archive line: a compact JSON object without an id, closed by the line end that separates it
// from the next. Durations are int milliseconds; 2 * HOUR is 7,200,000 and fits easily.
QByteArray line(const QString& description, const QString& start, int timeSpent) {
    return QJsonDocument(QJsonObject{{"description", description}, {"start_time", start}, {"time_spent", timeSpent}})
               .toJson(QJsonDocument::Compact) +
           '\n';
}

} // namespace

// Needed for the vector to be a column type in a test table and to be fetched with QFETCH.
Q_DECLARE_METATYPE(QVector<Work>)

class TestStatistics : public QObject {
    Q_OBJECT

private slots:
    void totalsAndStreak_data();
    void totalsAndStreak();
    void chartsEndTodayAndFollowTheWeekStart();
    void topDescriptionsInARange();
    void modelOverArchiveAndTaskList_data();
    void modelOverArchiveAndTaskList();
    void modelWithoutHistoryIsEmpty();
    void refreshWhileComputingStartsNoSecond();
    void exportFromThePageWritesTheWholeHistory();
    void niceAxis_data();
    void niceAxis();
    void markedDoneCountsAsNoTime();
    void whatARecordIsDecidesWhatItCounts_data();
    void whatARecordIsDecidesWhatItCounts();
    void exportNamesTheFile_data();
    void exportNamesTheFile();
};

// Each row gives the work, the day taken as today and the first day of the week, then the expected
// total of the day, total of the week and streak.
void TestStatistics::totalsAndStreak_data() {
    QTest::addColumn<QVector<Work>>("work");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("firstDay"); // Qt::DayOfWeek
    QTest::addColumn<qint64>("todayTotal");
    QTest::addColumn<qint64>("weekTotal");
    QTest::addColumn<int>("streak");

    const QDate wednesday(2026, 6, 17);
    // 16 June is left out, so a streak that starts on Wednesday is 1 although Sunday and Monday
    // are consecutive.
    const QVector<Work> aroundAWeekStart{{QDate(2026, 6, 14), 2 * HOUR}, // Sunday
                                         {QDate(2026, 6, 15), HOUR},     // Monday
                                         {wednesday, 30 * MINUTE}};
    QTest::newRow("no work") << QVector<Work>() << wednesday << int(Qt::Monday) << qint64(0) << qint64(0) << 0;
    // The week runs from 15 to 21 June: 60 + 30 minutes. Sunday's two hours belong to the week
    // before.
    QTest::newRow("week from Monday") << aroundAWeekStart << wednesday << int(Qt::Monday) << 30 * MINUTE << 90 * MINUTE
                                      << 1;
    // The same work with the week from 14 to 20 June takes Sunday in: 120 + 60 + 30 = 210 minutes.
    QTest::newRow("week from Sunday") << aroundAWeekStart << wednesday << int(Qt::Sunday) << 30 * MINUTE << 210 * MINUTE
                                      << 1;
    // The week total covers the whole week and not just the days up to today, so Wednesday's 30
    // minutes count on Monday already. The streak looks back only: Monday and Sunday make 2,
    // across the border of the week.
    QTest::newRow("Monday is a new week")
        << aroundAWeekStart << QDate(2026, 6, 15) << int(Qt::Monday) << HOUR << 90 * MINUTE << 2;
    // The week is 8 to 14 June and holds only Sunday's two hours. Work on later days adds nothing
    // to the streak.
    QTest::newRow("Sunday ends the week")
        << aroundAWeekStart << QDate(2026, 6, 14) << int(Qt::Monday) << 2 * HOUR << 2 * HOUR << 1;
    // When today has no work yet, the streak is counted back from yesterday: Tuesday and Monday
    // make 2.
    QTest::newRow("a today without work keeps the streak")
        << QVector<Work>{{wednesday.addDays(-2), HOUR}, {wednesday.addDays(-1), HOUR}} << wednesday << int(Qt::Monday)
        << qint64(0) << 2 * HOUR << 2;
    // Monday is the missing day, so Wednesday and Tuesday make 2. The hour on Sunday lies beyond
    // the gap and also outside the week, which leaves an hour and a minute.
    QTest::newRow("a gap ends the streak")
        << QVector<Work>{{wednesday.addDays(-3), HOUR}, {wednesday.addDays(-1), HOUR}, {wednesday, MINUTE}} << wednesday
        << int(Qt::Monday) << MINUTE << HOUR + MINUTE << 2;
    // Today may be empty, but yesterday may not be as well: Monday's hour still counts for the
    // week, while the streak is 0.
    QTest::newRow("two days without work end it")
        << QVector<Work>{{wednesday.addDays(-2), HOUR}} << wednesday << int(Qt::Monday) << qint64(0) << HOUR << 0;
    // 29 March 2026 has 23 hours in Berlin; 25 October 2026 has 25.
    QTest::newRow("streak over the spring change")
        << QVector<Work>{{QDate(2026, 3, 28), HOUR}, {QDate(2026, 3, 29), HOUR}, {QDate(2026, 3, 30), HOUR}}
        << QDate(2026, 3, 30) << int(Qt::Monday) << HOUR << HOUR << 3;
    // The week is 19 to 25 October, so the hour on the 26th stays out and two hours remain. The
    // 24th has no work, hence a streak of 1.
    QTest::newRow("week over the autumn change")
        << QVector<Work>{{QDate(2026, 10, 19), HOUR}, {QDate(2026, 10, 25), HOUR}, {QDate(2026, 10, 26), HOUR}}
        << QDate(2026, 10, 25) << int(Qt::Monday) << HOUR << 2 * HOUR << 1;
}

void TestStatistics::totalsAndStreak() {
    QFETCH(QVector<Work>, work);
    QFETCH(QDate, today);
    QFETCH(int, firstDay);
    QFETCH(qint64, todayTotal);
    QFETCH(qint64, weekTotal);
    QFETCH(int, streak);

    const Statistics statistics = statisticsOf(work);
    const QDate weekStart = Statistics::weekStart(today, static_cast<Qt::DayOfWeek>(firstDay));
    QCOMPARE(statistics.totalBetween(today, today), todayTotal);
    // Both ends of totalBetween() are included, so the seventh day is the start plus 6.
    QCOMPARE(statistics.totalBetween(weekStart, weekStart.addDays(6)), weekTotal);
    QCOMPARE(statistics.streak(today), streak);
}

void TestStatistics::chartsEndTodayAndFollowTheWeekStart() {
    const QDate today(2026, 6, 17); // a Wednesday
    // The amounts are chosen so that each sum tells which days went into it; a day in the wrong
    // slot shows up as a wrong number of hours.
    const Statistics statistics = statisticsOf({{today, HOUR},
                                                {today.addDays(-13), 2 * HOUR},
                                                {today.addDays(-14), 5 * HOUR},
                                                {QDate(2026, 6, 14), 3 * HOUR},
                                                {QDate(2026, 4, 5), 7 * HOUR},
                                                {QDate(2026, 3, 29), 9 * HOUR}});

    // The result runs from oldest to newest and ends with today: index 0 is 4 June, index 13 is 17
    // June, and index 10 is therefore 14 June.
    const QVector<qint64> daily = statistics.dailyTotals(today, 14);
    QCOMPARE(daily.size(), 14);
    QCOMPARE(daily.first(), 2 * HOUR); // 13 days ago; 14 days ago is outside
    QCOMPARE(daily.last(), HOUR);
    QCOMPARE(daily.at(10), 3 * HOUR); // Sunday 14 June

    // The last week starts on 15 June and the first 11 weeks, or 77 days, earlier on 30 March.
    // Sunday 5 April is the last day of that first week; Sunday 29 March falls just before it.
    const QVector<qint64> fromMonday = statistics.weeklyTotals(today, 12, Qt::Monday);
    QCOMPARE(fromMonday.size(), 12);
    QCOMPARE(fromMonday.last(), HOUR);      // 15 to 21 June
    QCOMPARE(fromMonday.at(10), 3 * HOUR);  // 8 to 14 June holds the Sunday
    QCOMPARE(fromMonday.first(), 7 * HOUR); // 30 March to 5 April; the week of the spring change is out
    // With weeks from Sunday, 14 June moves into the current week: 3 + 1 hours.
    const QVector<qint64> fromSunday = statistics.weeklyTotals(today, 12, Qt::Sunday);
    QCOMPARE(fromSunday.last(), 4 * HOUR); // 14 to 20 June holds the Sunday
}

void TestStatistics::topDescriptionsInARange() {
    const QDate today(2026, 6, 17);
    Statistics statistics;
    // The two days of "write" must be added up: 2 hours put it ahead of the 90 minutes of "read",
    // which neither day would do alone.
    statistics.add(today, HOUR, "write");
    statistics.add(today.addDays(-1), HOUR, "write");
    statistics.add(today, 90 * MINUTE, "read");
    statistics.add(today.addDays(-40), 10 * HOUR, "plan");
    // Brings the range to 14 descriptions, so that the limit of 10 has something to cut. One
    // millisecond more each time avoids ties, and "small 11" with 60,011 ms comes first among
    // them.
    for (int i = 0; i < 12; ++i) {
        statistics.add(today, MINUTE + i, QStringLiteral("small %1").arg(i));
    }

    // 30 days with both ends included, so the 10 hours of "plan" from 40 days ago must not appear.
    const auto recent = statistics.topDescriptions(today.addDays(-29), today, 10);
    QCOMPARE(recent.size(), 10);
    QCOMPARE(recent.at(0).description, QString("write"));
    QCOMPARE(recent.at(0).millis, 2 * HOUR);
    QCOMPARE(recent.at(1).description, QString("read"));
    QCOMPARE(recent.at(2).description, QString("small 11"));

    // A null first day means no lower bound, which brings "plan" back and puts it on top.
    const auto allTime = statistics.topDescriptions(QDate(), today, 1);
    QCOMPARE(allTime.size(), 1);
    QCOMPARE(allTime.at(0).description, QString("plan"));
}

void TestStatistics::modelOverArchiveAndTaskList_data() {
    QTest::addColumn<QDateTime>("now");
    // The model hands its milliseconds out as double, and the columns use the same type so that
    // QCOMPARE compares like with like.
    QTest::addColumn<double>("todayMillis");
    QTest::addColumn<double>("weekMillis");
    QTest::addColumn<int>("streak");
    // The all-time figure for "review", up to today: the 2 hours of 10 June, counted once, plus
    // the hour of 17 June as soon as that day has come.
    QTest::addColumn<double>("reviewMillis");

    // The archive holds 10 June (a record also still in the list) and the list holds 16 and 17 June;
    // 17 June 00:00:00 and 16 June 23:59:59 sit on either side of midnight.
    QTest::newRow("Wednesday afternoon") << QDateTime(QDate(2026, 6, 17), QTime(15, 0)) << double(HOUR)
                                         << double(HOUR + 2 * HOUR) << 2 << double(3 * HOUR);
    // Just before midnight the record of 00:00:00 lies a second ahead, as after the clock was set
    // back: finished work all the same, counted on its own day, in this week but not today.
    QTest::newRow("one second before midnight") << QDateTime(QDate(2026, 6, 16), QTime(23, 59, 59)) << double(2 * HOUR)
                                                << double(3 * HOUR) << 1 << double(2 * HOUR);
    // A fresh week from 22 June has no work, and neither do today and yesterday, so the streak is
    // 0. The all-time figure is untouched by that.
    QTest::newRow("next Monday") << QDateTime(QDate(2026, 6, 22), QTime(0, 0)) << 0.0 << 0.0 << 0 << double(3 * HOUR);
}

void TestStatistics::modelOverArchiveAndTaskList() {
    QFETCH(QDateTime, now);
    QFETCH(double, todayMillis);
    QFETCH(double, weekMillis);
    QFETCH(int, streak);
    QFETCH(double, reviewMillis);

    TestSupport::ModelStack stack(now);
    TestSupport::TemporaryDataRoot& root = stack.root;
    // The same bytes go into the archive and, parsed again, into the task list, so both copies
    // describe one record.
    const QByteArray tenth = line("review", "2026-06-10T09:00:00", 2 * HOUR);
    QVERIFY(TestSupport::writeFile(root.filePath("history/2026.jsonl"),
                                   tenth + line("plan", "2026-05-01T09:00:00", 30 * MINUTE)));
    const QJsonArray tasks{
        QJsonDocument::fromJson(tenth).object(),
        QJsonObject{{"description", "write"}, {"start_time", "2026-06-16T23:59:59"}, {"time_spent", 2 * HOUR}},
        QJsonObject{{"description", "review"}, {"start_time", "2026-06-17T00:00:00"}, {"time_spent", HOUR}},
        QJsonObject{{"description", "someday"}, {"start_time", "9999-12-30T00:00:00"}, {"time_spent", 0}}};
    QVERIFY(TestSupport::writeFile(root.filePath("tasks.json"), QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson()));

    stack.list.load();
    // The list has to be loaded before the refresh, because the model takes the current records
    // from it and not from "tasks.json".
    History::StatisticsModel model(stack.environment, stack.list, stack.clock);
    QVERIFY(!model.getLoaded());

    QSignalSpy changed(&model, &History::StatisticsModel::statisticsChanged);
    model.refresh();
    // Busy is set before refresh() returns, and the figures come only after the event loop has
    // run.
    QVERIFY(model.getBusy());
    QVERIFY(changed.wait());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.getBusy());
    QVERIFY(model.getLoaded());
    QVERIFY(!model.getEmpty());
    QCOMPARE(model.getTodayMillis(), todayMillis);
    QCOMPARE(model.getWeekMillis(), weekMillis);
    QCOMPARE(model.getStreakDays(), streak);
    QCOMPARE(model.getDailyHours().size(), 14);
    // The charts are in hours, the totals in milliseconds; the last bar is today.
    QCOMPARE(model.getDailyHours().last().toDouble(), todayMillis / HOUR);
    QCOMPARE(model.getWeeklyHours().size(), 12);
    QCOMPARE(model.getWeeklyLabels().size(), 12);

    // All time: the record in both files counts once.
    model.setRangeIndex(3);
    const QVariantList top = model.getTopDescriptions();
    // Three, not four: the to-do item "someday" is no work and has no place in the ranking.
    QCOMPARE(top.size(), 3);
    QCOMPARE(top.at(0).toMap().value("description").toString(), QString("review"));
    // Compared through the model's own formatting, so the test does not fix the wording of a
    // duration.
    QCOMPARE(top.at(0).toMap().value("duration").toString(), model.formatDuration(reviewMillis));
    QCOMPARE(top.at(1).toMap().value("description").toString(), QString("write"));
    QCOMPARE(top.at(2).toMap().value("description").toString(), QString("plan"));
}

// A list with nothing but a to-do item. Loaded and empty are separate answers: the figures have
// arrived, and they say there is no work.
void TestStatistics::modelWithoutHistoryIsEmpty() {
    TestSupport::ModelStack stack;
    stack.list.addTodoTask("not work yet");
    History::StatisticsModel model(stack.environment, stack.list, stack.clock);
    QVERIFY(refreshed(model));
    QVERIFY(model.getLoaded());
    QVERIFY(model.getEmpty());
    QCOMPARE(model.getStreakDays(), 0);
    QVERIFY(model.getTopDescriptions().isEmpty());
}

// Opening the page again while the figures are computed starts no second computation; one asked
// for afterwards sees the records added since.
void TestStatistics::refreshWhileComputingStartsNoSecond() {
    TestSupport::ModelStack stack;
    // Adds finished work that began an hour before the clock's now. The expected totals for today
    // rely on that start still being on the same day.
    auto record = [&stack](qint64 millis) {
        auto task = std::make_shared<Models::TaskItem>();
        task->description = "write";
        task->timeSpent = static_cast<int>(millis);
        task->startTime = stack.clock.currentDateTime().addSecs(-3600);
        task->category = Common::RecordCategory::Today;
        stack.list.addTask(task);
    };
    record(20 * MINUTE);
    History::StatisticsModel model(stack.environment, stack.list, stack.clock);
    QSignalSpy changed(&model, &History::StatisticsModel::statisticsChanged);
    QSignalSpy busy(&model, &History::StatisticsModel::busyChanged);

    model.refresh();
    // Added while the first computation is under way. That computation works with the records as
    // they were at its start, so its result stays at 20 minutes.
    record(5 * MINUTE);
    model.refresh();
    // Busy went on once; the second refresh() must not have switched it again.
    QCOMPARE(busy.count(), 1);
    QVERIFY(changed.wait());
    // Whatever a second computation would have sent has arrived by now.
    QThreadPool::globalInstance()->waitForDone();
    // Results from worker threads reach the model as posted events, so these are delivered before
    // the signals are counted.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(changed.count(), 1);
    // One change to busy and one back.
    QCOMPARE(busy.count(), 2);
    QCOMPARE(model.getTodayMillis(), double(20 * MINUTE));

    // A refresh after the first has finished does compute again, and now finds 20 + 5 minutes.
    QVERIFY(refreshed(model));
    QCOMPARE(model.getTodayMillis(), double(25 * MINUTE));
}

void TestStatistics::exportFromThePageWritesTheWholeHistory() {
    TestSupport::ModelStack stack;
    TestSupport::TemporaryDataRoot& root = stack.root;
    QVERIFY(
        TestSupport::writeFile(root.filePath("history/2026.jsonl"), line("archived", "2026-05-01T09:00:00", 60000)));
    Models::TasksListModel& list = stack.list;
    TestSupport::FakeClock& clock = stack.clock;
    // One finished record and one to-do item in the list; only the finished one may reach the
    // export.
    auto finished = std::make_shared<Models::TaskItem>();
    finished->description = "in the list";
    finished->timeSpent = 120000;
    finished->startTime = clock.currentDateTime().addSecs(-600);
    finished->category = Common::RecordCategory::Today;
    list.addTask(finished);
    list.addTodoTask("not done yet");
    History::StatisticsModel model(stack.environment, list, clock);

    const QString file = root.filePath("export.csv");
    QVERIFY(model.exportTo(QUrl::fromLocalFile(file), "csv"));
    const QList<QByteArray> rows = TestSupport::readFile(file).split('\n');
    QCOMPARE(rows.size(), 4); // header, two records, the empty rest after the last line end
    // The rows end in CRLF and were split at the line feed, so the carriage return is still there.
    // The description is the last column, and the archived record, being older, comes first.
    QVERIFY(rows.at(1).endsWith(",archived\r"));
    QVERIFY(rows.at(2).endsWith(",in the list\r"));

    // Only local files can be written, and an unknown format is refused; both are reported by
    // false.
    QVERIFY(!model.exportTo(QUrl("https://example.invalid/export.csv"), "csv"));
    QVERIFY(!model.exportTo(QUrl::fromLocalFile(file), "xml"));
}

// Each row gives the name the user chose, the format, whether a signature was asked for, and the
// name the file must end up with.
void TestStatistics::exportNamesTheFile_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("signature");
    QTest::addColumn<QString>("written");

    QTest::newRow("name without extension") << "page-export"
                                            << "csv" << false << "page-export.csv";
    QTest::newRow("extension kept") << "mine.csv"
                                    << "csv" << false << "mine.csv";
    // The extension is recognised whatever its case, so no second one is added.
    QTest::newRow("upper-case extension kept") << "MINE.JSON"
                                               << "json" << false << "MINE.JSON";
    // An extension that does not match the format is kept as part of the name, and the right one
    // is appended.
    QTest::newRow("other extension gets one") << "notes.txt"
                                              << "ics" << false << "notes.txt.ics";
    QTest::newRow("csv for a spreadsheet") << "sheet"
                                           << "csv" << true << "sheet.csv";
    QTest::newRow("json never signed") << "data"
                                       << "json" << true << "data.json";
}

void TestStatistics::exportNamesTheFile() {
    QFETCH(QString, chosen);
    QFETCH(QString, format);
    QFETCH(bool, signature);
    QFETCH(QString, written);

    // A fixed date, because the proposed file name contains it.
    TestSupport::ModelStack stack(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
    QVERIFY(TestSupport::writeFile(stack.root.filePath("history/2026.jsonl"),
                                   line("Überprüfung", "2026-05-01T09:00:00", 60000)));
    History::StatisticsModel model(stack.environment, stack.list, stack.clock);
    QCOMPARE(model.proposedExportName(format), "kestrova-history-2026-12-15." + format);

    const QUrl url = QUrl::fromLocalFile(stack.root.filePath(chosen));
    // exportPath() tells where the file will go, and exportTo() must then write to that very
    // place.
    QCOMPARE(model.exportPath(url, format), stack.root.filePath(written));
    QVERIFY(model.exportTo(url, format, signature));
    // When an extension was added, nothing may be left behind under the name as chosen.
    QVERIFY(!QFile::exists(stack.root.filePath(chosen)) || chosen == written);
    const QByteArray data = TestSupport::readFile(stack.root.filePath(written));
    // These three bytes are the UTF-8 byte order mark, by which a spreadsheet recognises the
    // encoding. It is written only for CSV, and only when asked for.
    QCOMPARE(data.startsWith("\xEF\xBB\xBF"), signature && format == "csv");
    QVERIFY(QString::fromUtf8(data).contains(QStringLiteral("Überprüfung")));
}

void TestStatistics::niceAxis_data() {
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");

    // Without any work the axis still reaches 1, so the chart has a height and the step is not 0.
    QTest::newRow("nothing yet") << 0.0 << 1.0 << 1.0;
    QTest::newRow("under an hour") << 0.4 << 1.0 << 1.0;
    QTest::newRow("exactly five") << 5.0 << 5.0 << 1.0;
    // Five steps of 1 reach only 5, so the step grows to 2, and three of those make 6.
    QTest::newRow("just over five") << 5.01 << 6.0 << 2.0;
    // The axis the page showed as 0, 2, 4, 5, 7.
    QTest::newRow("seven and a bit") << 7.3 << 8.0 << 2.0;
    // Steps of 2 would end at 10, so the step is 5 and the top 15, the first multiple that covers
    // 13.
    QTest::newRow("a long day") << 13.0 << 15.0 << 5.0;
    QTest::newRow("a busy week") << 47.5 << 50.0 << 10.0;
    QTest::newRow("hundreds") << 132.5 << 150.0 << 50.0;
}

void TestStatistics::niceAxis() {
    QFETCH(double, maxValue);
    QFETCH(double, top);
    QFETCH(double, step);
    // At most five steps, which makes at most six ticks, as 0 has one too.
    const Statistics::Axis axis = Statistics::niceAxis(maxValue, 5);
    QCOMPARE(axis.top, top);
    QCOMPARE(axis.step, step);
    QVERIFY(axis.top >= maxValue);
    QVERIFY(axis.tickCount() >= 2 && axis.tickCount() <= 6);
    // The top lies on a tick: for 13 hours there are 4 ticks, and 3 * 5 = 15.
    QCOMPARE((axis.tickCount() - 1) * axis.step, axis.top);
}

void TestStatistics::markedDoneCountsAsNoTime() {
    TestSupport::ModelStack stack;
    Models::TasksListModel& list = stack.list;
    auto timed = std::make_shared<Models::TaskItem>();
    timed->description = "timed";
    timed->timeSpent = 25 * MINUTE;
    timed->startTime = stack.clock.currentDateTime().addSecs(-3600);
    timed->category = Common::RecordCategory::Today;
    list.addTask(timed);
    list.addTodoTask("ticked off");
    // Row 1 is the to-do item, added after the timed record.
    QVERIFY(list.markDone(1));
    // The record keeps its placeholder; only what it counts for changes.
    QCOMPARE(list.historyRecords().back()->timeSpent, Models::TasksListModel::MARKED_DONE_MILLIS);

    History::StatisticsModel model(stack.environment, list, stack.clock);
    QVERIFY(refreshed(model));
    model.setRangeIndex(3);
    QCOMPARE(model.getTodayMillis(), double(25 * MINUTE));
    const QVariantList top = model.getTopDescriptions();
    // The ticked-off item is left out of the ranking altogether and does not appear with a time of
    // 0.
    QCOMPARE(top.size(), 1);
    QCOMPARE(top.at(0).toMap().value("description").toString(), QString("timed"));
}

// A record counts its time because it is timed work, not because of what its time is: a task of
// one second counts its second, a to-do item marked done counts none, before and after a restart.
void TestStatistics::whatARecordIsDecidesWhatItCounts_data() {
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("duration"); // as the row shows it
    QTest::addColumn<double>("counted");   // milliseconds today
    QTest::newRow("a task of one second") << "timed"
                                          << "1 s" << 1000.0;
    QTest::newRow("a to-do item marked done") << "marked done"
                                              << "" << 0.0;
    // Written before records had ids: the placeholder time meant "marked done", as it always did.
    QTest::newRow("a stored record of 1000 ms without an id") << "old file"
                                                              << "" << 0.0;
    QTest::newRow("a stored record of 1000 ms with an id") << "new file"
                                                           << "1 s" << 1000.0;
}

void TestStatistics::whatARecordIsDecidesWhatItCounts() {
    QFETCH(QString, made);
    QFETCH(QString, duration);
    QFETCH(double, counted);
    TestSupport::ModelStack stack;
    stack.timer.initialize();
    const QString start = stack.clock.currentDateTime().addSecs(-600).toString(Qt::ISODate);
    if (made == "old file" || made == "new file") {
        // The two stored records differ in nothing but the id, so it alone decides whether 1000 ms
        // is a second of work or a placeholder.
        QJsonObject record{{"description", "one"}, {"start_time", start}, {"time_spent", 1000}};
        if (made == "new file") {
            record.insert("id", "0b6b0e5e-7d84-4f8e-9b1a-1c2d3e4f5a6b");
        }
        QVERIFY(TestSupport::writeFile(stack.root.filePath("tasks.json"),
                                       QJsonDocument(QJsonObject{{"tasks", QJsonArray{record}}}).toJson()));
    }
    // Comes before the timer or the list is used, as at a start of the program. For the first two
    // rows there is no file to load.
    stack.list.load();
    if (made == "timed") {
        QVERIFY(stack.timer.start(1000, "one"));
        // Two ticks cover the second. The limit of ten ends the loop if the timer never finishes,
        // and the check below then fails instead of the test hanging.
        for (int i = 0; i < 10 && stack.timer.getInProgress(); ++i) {
            stack.clock.tick(500);
        }
        QVERIFY(!stack.timer.getInProgress());
    } else if (made == "marked done") {
        stack.list.addTodoTask("one");
        QVERIFY(stack.list.markDone(0));
    }
    QCOMPARE(stack.list.rowCount(), 1);

    // The first pass looks at the list in memory, the second at a new stack that has read the
    // saved file, so the distinction must survive being stored.
    for (const bool restarted : {false, true}) {
        Models::TasksListModel* list = &stack.list;
        // Declared outside the if, so that the reopened stack lives as long as the list pointer
        // and the model that use it.
        std::unique_ptr<TestSupport::ModelStack::Reopened> reopened;
        if (restarted) {
            stack.list.save();
            reopened = std::make_unique<TestSupport::ModelStack::Reopened>(stack);
            reopened->list.load();
            list = &reopened->list;
        }
        QCOMPARE(list->data(list->index(0), Models::TasksListModel::DurationRole).toString(), duration);
        History::StatisticsModel model(stack.environment, *list, stack.clock);
        QVERIFY(refreshed(model));
        QCOMPARE(model.getTodayMillis(), counted);
    }
}

QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
