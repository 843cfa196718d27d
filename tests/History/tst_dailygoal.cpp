/*
 * Checks that the daily focus goal adds up the finished records that started today, from the task
 * list and the yearly archive together, and announces a met goal once a day. The fixture keeps the
 * models on files in a temporary data root, drives time by a clock the tests move, and collects
 * messages instead of showing them. Tests either write files and then call start(), or call
 * start() and then let the timer make records. The day of the last announcement is kept in
 * states/dailygoal.json, which is how a goal built later on the same root knows to stay silent.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <climits>

#include "History/dailygoal.h"
#include "Models/taskslistmodel.h"
#include "modelstack.h"
#include "recordingnotificationservice.h"

namespace {

constexpr int MINUTE = 60000;
constexpr int HOUR = 60 * MINUTE;
// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

// The task list and the yearly files use the same keys, so one object can be put into both, as the
// row about double records does.
QJsonObject record(const QString& description, const QString& start, int timeSpent) {
    return QJsonObject{{"description", description}, {"start_time", start}, {"time_spent", timeSpent}};
}

// One compact object per line, as the yearly files hold them; an empty array gives an empty file.
QByteArray lines(const QJsonArray& records) {
    QByteArray content;
    for (const QJsonValue& r : records) {
        content += QJsonDocument(r.toObject()).toJson(QJsonDocument::Compact) + '\n';
    }
    return content;
}

// The models on their files, the goal in minutes, and a goal with a message service of its own.
struct Fixture : TestSupport::ModelStack {
    explicit Fixture(int goalMinutes, const QDateTime& now = NOW) : ModelStack(now) {
        settings.load();
        // Comes after load(), so that the goal from the test replaces whatever load() set.
        settings.setDailyFocusGoalMinutes(goalMinutes);
    }

    // Kept apart from the constructor so that a test can put files in place first. The goal comes
    // last because it counts what the list has read.
    void start() {
        timer.initialize();
        list.initialize();
        goal.initialize();
    }

    // A task that runs `millis` and is stopped; or, for a break, the same without a record.
    void work(int millis, bool onBreak = false) {
        // The timer is set a minute longer than the work, so that stop() ends it and it does not
        // run out by itself: 20 minutes of work start a timer of 21.
        QVERIFY(onBreak ? timer.startBreak(millis + MINUTE, false) : timer.start(millis + MINUTE, "work"));
        clock.advance(millis);
        timer.stop();
    }

    QStringList titles() const {
        QStringList result;
        for (const auto& message : messages.messages) {
            result << message.title + ": " + message.text;
        }
        return result;
    }

    TestSupport::RecordingNotificationService messages;
    // The initializer uses `messages` and the members of the base, so it has to stay below
    // `messages`, which must be built first. Construction alone counts nothing yet; that waits for
    // initialize().
    History::DailyGoal goal{environment, list, settings, messages, clock};
};

} // namespace

class TestDailyGoal : public QObject {
    Q_OBJECT

private slots:
    void countsTodaysFocusOnly_data();
    void countsTodaysFocusOnly();
    void saysOnceADayAcrossRestartAndMidnight();
    void noGoalNoMessage();
    void damagedFilesAreReadWithinBounds_data();
    void damagedFilesAreReadWithinBounds();
};

void TestDailyGoal::countsTodaysFocusOnly_data() {
    QTest::addColumn<QJsonArray>("archived");
    QTest::addColumn<QJsonArray>("listed");
    QTest::addColumn<double>("todayMillis");
    QTest::addColumn<QString>("summary");

    // 60 minutes from the list and 30 from the archive make the 90 of "1 h 30 min".
    const QJsonObject morning = record("plan", "2026-06-17T09:00:00", HOUR);
    QTest::newRow("task list and archive") << QJsonArray{record("read", "2026-06-17T08:00:00", 30 * MINUTE)}
                                           << QJsonArray{morning} << double(90 * MINUTE) << "Today 1 h 30 min of 2 h";
    // The same description, start and time in both places are one record: 1 h, not 2 h.
    QTest::newRow("one record in both places counts once")
        << QJsonArray{morning} << QJsonArray{morning} << double(HOUR) << "Today 1 h of 2 h";
    // Yesterday's three hours and tomorrow's one are left out, and so is the entry dated 9999,
    // which has no time spent.
    QTest::newRow("other days and to-dos count nothing")
        << QJsonArray{record("old", "2026-06-16T10:00:00", 3 * HOUR)}
        << QJsonArray{record("later", "9999-12-30T00:00:00", 0), record("next", "2026-06-18T09:00:00", HOUR)} << 0.0
        << "Today 0 min of 2 h";
    // The record runs from 23:30 to 01:30, yet its 90 minutes after midnight do not count for
    // today either: a record is not split between days.
    QTest::newRow("work from before midnight counts for its start day")
        << QJsonArray{} << QJsonArray{record("late", "2026-06-16T23:30:00", 2 * HOUR)} << 0.0 << "Today 0 min of 2 h";
    // A record of exactly MARKED_DONE_MILLIS is left out. The other keeps its 59 seconds in the
    // total, while the summary rounds down to 25 min.
    QTest::newRow("a to-do marked done is no time")
        << QJsonArray{}
        << QJsonArray{record("ticked", "2026-06-17T10:00:00", Models::TasksListModel::MARKED_DONE_MILLIS),
                      record("timed", "2026-06-17T11:00:00", 25 * MINUTE + 59000)}
        << double(25 * MINUTE + 59000) << "Today 25 min of 2 h";
    // Behind hours the minutes have two digits, "05". The record ends at 14:05, before the
    // fixture's 15:00.
    QTest::newRow("past the goal") << QJsonArray{}
                                   << QJsonArray{record("long", "2026-06-17T01:00:00", 13 * HOUR + 5 * MINUTE)}
                                   << double(13 * HOUR + 5 * MINUTE) << "Today 13 h 05 min of 2 h";
}

void TestDailyGoal::countsTodaysFocusOnly() {
    QFETCH(QJsonArray, archived);
    QFETCH(QJsonArray, listed);
    QFETCH(double, todayMillis);
    QFETCH(QString, summary);

    Fixture f(120);
    QVERIFY(TestSupport::writeFile(f.root.filePath("history/2026.jsonl"), lines(archived)));
    QVERIFY(
        TestSupport::writeFile(f.root.filePath("tasks.json"), QJsonDocument(QJsonObject{{"tasks", listed}}).toJson()));
    f.start();
    QCOMPARE(f.goal.getTodayMillis(), todayMillis);
    QCOMPARE(f.goal.getSummary(), summary);
    QCOMPARE(f.goal.getReached(), todayMillis >= 2 * HOUR);
    // Compared without waiting: a goal already met by the files has to be announced by the time
    // start() returns.
    QCOMPARE(f.messages.messages.size(), f.goal.getReached() ? 1 : 0);
}

void TestDailyGoal::saysOnceADayAcrossRestartAndMidnight() {
    Fixture f(30);
    f.start();
    f.work(20 * MINUTE);
    // The macro runs the event loop while it waits, which gives the goal time to take up the new
    // record after stop().
    QTRY_COMPARE(f.goal.getTodayMillis(), double(20 * MINUTE));
    // This break alone is as long as the goal, so counting it would show at once in the sums
    // below.
    f.work(30 * MINUTE, true);
    QCOMPARE(f.list.historyRecords().size(), size_t(1)); // the break left no record
    f.work(15 * MINUTE);
    QTRY_VERIFY(f.goal.getReached());
    QCOMPARE(f.titles(), QStringList{"Daily focus goal reached: Today 35 min of 30 min"});
    // Raises the total from 35 to 40 minutes with the goal already met; the message count below
    // has to stay at 1.
    f.work(5 * MINUTE);
    QTRY_COMPARE(f.goal.getTodayMillis(), double(40 * MINUTE));
    QCOMPARE(f.messages.messages.size(), 1);
    // Writes the three records out now, because the list opened next reads them from the file.
    f.list.flushPendingSave();

    // Started again the same day: the goal is still met and not announced again.
    TestSupport::ModelStack::Reopened again(f);
    // A message service of its own, so that what is found in it comes from the second goal and not
    // from the first announcement.
    TestSupport::RecordingNotificationService messages;
    History::DailyGoal goal(f.environment, again.list, f.settings, messages, f.clock);
    again.timer.initialize();
    again.list.initialize();
    goal.initialize();
    QVERIFY(goal.getReached());
    QCOMPARE(goal.getTodayMillis(), double(40 * MINUTE));
    QVERIFY(messages.messages.isEmpty());

    // A task from 23:50 to 00:30 belongs to the day it started: the new day begins at nothing.
    f.clock.setWallClock(QDateTime(NOW.date(), QTime(23, 50), Qt::LocalTime));
    QVERIFY(again.timer.start(HOUR, "late"));
    // 40 minutes from 23:50 lead to 00:30, so the clock now stands on the next day.
    f.clock.advance(40 * MINUTE);
    again.timer.stop();
    // Called directly so that the sum is made for the new day at once. The 40 minutes of the day
    // before drop out, and the late task brings nothing in their place.
    goal.refresh();
    QCOMPARE(goal.getTodayMillis(), 0.0);
    QVERIFY(!goal.getReached());
    QCOMPARE(goal.getSummary(), QString("Today 0 min of 30 min"));
    QVERIFY(messages.messages.isEmpty());

    QVERIFY(again.timer.start(HOUR, "early"));
    // Brings the day to exactly 30 minutes, which already meets the goal. The announcement of the
    // day before does not hold this one back.
    f.clock.advance(30 * MINUTE);
    again.timer.stop();
    QTRY_VERIFY(goal.getReached());
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.at(0).text, QString("Today 30 min of 30 min"));
}

void TestDailyGoal::noGoalNoMessage() {
    Fixture f(0);
    f.start();
    // Set up before the work, so that no signal is missed. wait() succeeds only on a signal that
    // arrives while it waits, so the change is expected from the event loop and not from within
    // stop().
    QSignalSpy changed(&f.goal, &History::DailyGoal::changed);
    f.work(3 * HOUR);
    QVERIFY(changed.wait());
    QCOMPARE(f.goal.getTodayMillis(), double(3 * HOUR));
    QVERIFY(!f.goal.getReached());
    QCOMPARE(f.goal.getSummary(), QString());
    QVERIFY(f.messages.messages.isEmpty());

    // Set later, a goal met already is announced at once.
    f.settings.setDailyFocusGoalMinutes(60);
    // No record was added; changing the setting is enough for the goal to be checked and
    // announced.
    QTRY_COMPARE(f.messages.messages.size(), 1);
    QCOMPARE(f.goal.getSummary(), QString("Today 3 h of 1 h"));
}

void TestDailyGoal::damagedFilesAreReadWithinBounds_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("state"); // "states/dailygoal.json"
    QTest::addColumn<QJsonArray>("listed");
    QTest::addColumn<int>("goalMinutes");
    QTest::addColumn<double>("todayMillis");
    QTest::addColumn<bool>("announced");

    const QByteArray goal = R"({"dailyFocusGoalMinutes": 30})";
    const QJsonArray hour{record("plan", "2026-06-17T09:00:00", HOUR)};
    // None of these is taken as a goal, and the expected goal is 0. That includes "60" as a string
    // and 2147483647, which is a whole number but out of range; neither is converted or cut to
    // fit.
    for (const char* value : {"1e308", "-1e308", "2147483647", "\"NaN\"", "\"60\"", "true", "[60]"}) {
        QTest::addRow("goal %s", value) << QByteArray(R"({"dailyFocusGoalMinutes": )") + value + "}" << QByteArray()
                                        << hour << 0 << double(HOUR) << false;
    }
    // None of these counts as an announcement made today, not even a string with today's date and
    // a time behind it. The hour of work passes the goal of 30, so the message has to come.
    for (const char* value : {"1e308", "-1e308", "2147483647", "[\"2026-06-17\"]", "{}", "\"2026-06-17T00:00:00\""}) {
        QTest::addRow("reached on %s", value)
            << goal << QByteArray(R"({"reachedOn": )") + value + "}" << hour << 30 << double(HOUR) << true;
    }
    QTest::newRow("reached today already")
        << goal << QByteArray(R"({"reachedOn": "2026-06-17"})") << hour << 30 << double(HOUR) << false;
    // Counted as the statistics count: a negative time is none.
    QTest::newRow("negative time spent") << goal << QByteArray()
                                         << QJsonArray{record("plan", "2026-06-17T09:00:00", HOUR),
                                                       record("broken", "2026-06-17T10:00:00", INT_MIN)}
                                         << 30 << double(HOUR) << true;
    // The time does not fit an int and counts as nothing; the other record's hour remains.
    QTest::newRow("time spent at 1e308") << goal << QByteArray()
                                         << QJsonArray{record("plan", "2026-06-17T09:00:00", HOUR),
                                                       QJsonObject{{"description", "broken"},
                                                                   {"start_time", "2026-06-17T10:00:00"},
                                                                   {"time_spent", 1e308}}}
                                         << 30 << double(HOUR) << true;
    // The largest int is still taken in full, and the total is a double, which holds it exactly.
    QTest::newRow("time spent at int max")
        << goal << QByteArray() << QJsonArray{record("long", "2026-06-17T09:00:00", INT_MAX)} << 30 << double(INT_MAX)
        << true;
}

// Hand-edited or damaged settings, state and records: the goal falls back to none, a state that
// holds no day is no announcement, and no record takes time away.
void TestDailyGoal::damagedFilesAreReadWithinBounds() {
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, state);
    QFETCH(QJsonArray, listed);
    QFETCH(double, todayMillis);
    QFETCH(bool, announced);

    Fixture f(120);
    QVERIFY(TestSupport::writeFile(f.root.filePath("settings.json"), settings));
    // The constructor set a goal of 120 minutes. Loading again replaces it by what the file gives,
    // so an expected 0 or 30 cannot be a leftover.
    f.settings.load();
    if (!state.isEmpty()) {
        QVERIFY(TestSupport::writeFile(f.root.filePath("states/dailygoal.json"), state));
    }
    QVERIFY(
        TestSupport::writeFile(f.root.filePath("tasks.json"), QJsonDocument(QJsonObject{{"tasks", listed}}).toJson()));
    f.start();

    QTEST(f.goal.getGoalMinutes(), "goalMinutes");
    QCOMPARE(f.goal.getTodayMillis(), todayMillis);
    QCOMPARE(f.messages.messages.size(), announced ? 1 : 0);
    if (announced) {
        const QJsonObject saved =
            QJsonDocument::fromJson(TestSupport::readFile(f.root.filePath("states/dailygoal.json"))).object();
        // After an announcement the state holds today as a plain date, also where it held
        // something unreadable before.
        QCOMPARE(saved.value("reachedOn"), QJsonValue("2026-06-17"));
    }
}

QTEST_GUILESS_MAIN(TestDailyGoal)
#include "tst_dailygoal.moc"
