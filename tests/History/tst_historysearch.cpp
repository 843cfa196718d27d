// The search over every record and the corrections made through it: records of the task list and
// of the yearly archive files, found on a worker thread and changed where they are kept.
#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "History/archivereader.h"
#include "History/historysearch.h"
#include "History/historysearchmodel.h"
#include "History/intervalinput.h"
#include "modelstack.h"

using History::HistorySearchModel;
using History::IntervalInput;

namespace {

// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

// The default of 1500000 ms is 25 minutes, and later checks rely on it when they look a record up
// by start, description and time spent. The start is local time without a zone, as text such as
// "2025-11-03T09:00:00".
QJsonObject record(const QString& description, const QString& start, int timeSpent = 1500000) {
    return QJsonObject{{"description", description}, {"start_time", start}, {"time_spent", timeSpent}};
}

// Compact JSON holds no line breaks, so each record takes exactly one line, the last one also
// ended by a newline. An empty list gives empty content.
QByteArray lines(const QList<QJsonObject>& records) {
    QByteArray content;
    for (const QJsonObject& object : records) {
        content += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    }
    return content;
}

// The base class is built before the members, so the list, archive, clock and root folder exist
// when the search is constructed from them.
struct Fixture : TestSupport::ModelStack {
    Fixture()
        : ModelStack(NOW),
          search(list, archive, clock, root.filePath("history")),
          tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest) {
        timer.initialize();
    }

    // Two archived years, and the task list with this month's records; "standup" is in both the
    // list and the archive, as a crash between the two saves leaves it.
    void loadSample() {
        // QVERIFY returns from the function it stands in, which is why this helper returns void.
        // Such a failure ends the helper but not the test that called it.
        QVERIFY(TestSupport::writeFile(
            root.filePath("history/2025.jsonl"),
            lines({record("Standup", "2025-11-03T09:00:00"), record("Report", "2025-12-01T14:00:00")})));
        // The last line has the same start, description and time spent as the first task below,
        // which makes it the record kept in two places.
        QVERIFY(TestSupport::writeFile(
            root.filePath("history/2026.jsonl"),
            lines({record("Standup", "2026-02-02T09:00:00"), record("Review", "2026-04-20T16:00:00"),
                   record("Standup", "2026-06-10T09:00:00")})));
        // The tasks are not in order of time, so a sorted result can't come from the file order.
        // The entry in the year 9999 with no time spent is a to-do item, not a record.
        const QJsonArray tasks{record("Standup", "2026-06-10T09:00:00"), record("Standup", "2026-06-17T09:00:00"),
                               record("Lunch walk", "2026-06-16T12:00:00"),
                               record("Buy stamps", "9999-12-30T00:00:00", 0)};
        QVERIFY(
            TestSupport::writeFile(root.filePath("tasks.json"), QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson()));
        // The files have to be written before this call, since the list takes its content from
        // them here.
        list.load();
    }

    // Sets the query and waits for its search.
    bool searchFor(const QString& text, const QString& from = {}, const QString& to = {}) {
        // wait() counts the signals that arrive while its own event loop runs, so the result has
        // to come after the setters have returned. The answer is false if nothing arrives within
        // ten seconds. All three fields are set on each call, so the dates of an earlier query
        // don't linger.
        QSignalSpy searched(&search, &HistorySearchModel::searched);
        search.setText(text);
        search.setFrom(from);
        search.setTo(to);
        return searched.wait(10000);
    }

    // Waits for the search that a change to the records sets off by itself, with the query left as
    // it is. Call it after the change and before anything else runs the event loop; a signal that
    // came earlier is not counted, and the wait would time out.
    bool researched() {
        QSignalSpy searched(&search, &HistorySearchModel::searched);
        return searched.wait(10000);
    }

    // Gives each row as description and date, such as "Review 2026-04-20", in the model's order,
    // so that comparing the lists checks the sorting as well.
    QStringList rows() const {
        QStringList shown;
        for (int row = 0; row < search.rowCount(); ++row) {
            const QModelIndex i = search.index(row);
            shown << i.data(HistorySearchModel::DescriptionRole).toString() + ' ' +
                         i.data(HistorySearchModel::DateTextRole).toString();
        }
        return shown;
    }

    // Reads the year's file from disk instead of asking the search, so it shows what was really
    // saved. The entries come in the order the reader reports them, and the first ten characters
    // of "2025-12-01T14:00:00" leave the date.
    QStringList archived(int year) const {
        QStringList found;
        History::ArchiveReader::readFile(root.filePath(QStringLiteral("history/%1.jsonl").arg(year)),
                                         [&found](const History::HistoryEntry& entry) {
                                             found << entry.description + ' ' + entry.startText.left(10);
                                         });
        return found;
    }

    HistorySearchModel search;
    // Declared after the search because it is constructed from it; members are destroyed in
    // reverse, so the tester goes first. It follows the model's signals during each test and
    // reports an inconsistent row change as a test failure.
    QAbstractItemModelTester tester;
};

} // namespace

// QtTest runs the private slots in turn. A slot ending in _data fills a table, and the slot of the
// same name then runs once for each of its rows. Tests that need the models build a new Fixture
// for each row, so a change made by one row does not carry over in memory.
class TestHistorySearch : public QObject {
    Q_OBJECT

private slots:
    void datesAsTyped_data();
    void datesAsTyped();
    void timesAsTyped_data();
    void timesAsTyped();
    void durationsAsTyped_data();
    void durationsAsTyped();
    void findsEveryRecordOnce_data();
    void findsEveryRecordOnce();
    void invalidDateSearchesNothing();
    void removeAndUndoWhereTheRecordIsKept_data();
    void removeAndUndoWhereTheRecordIsKept();
    void editWhereTheRecordIsKept_data();
    void editWhereTheRecordIsKept();
    void addedIntervalGoesWhereItsAgeBelongs_data();
    void addedIntervalGoesWhereItsAgeBelongs();
    void intervalProblems_data();
    void intervalProblems();
};

// ISO dates are accepted under either locale, other dates in the locale's short form. Text that is
// no date gives a null QDate, and two null dates compare equal, so refused input fits in the same
// table.
void TestHistorySearch::datesAsTyped_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("ISO") << "en_US"
                         << "2026-12-17" << QDate(2026, 12, 17);
    QTest::newRow("ISO with spaces") << "de_DE"
                                     << " 2026-12-17 " << QDate(2026, 12, 17);
    // A two-digit year has to land in this century: "26" means 2026, not 1926.
    QTest::newRow("US short") << "en_US"
                              << "12/17/26" << QDate(2026, 12, 17);
    QTest::newRow("German short") << "de_DE"
                                  << "17.12.26" << QDate(2026, 12, 17);
    // The form is right but the day doesn't exist; it must be refused, not carried over to July 1.
    QTest::newRow("no day 31 in June") << "en_US"
                                       << "2026-06-31" << QDate();
    QTest::newRow("words") << "en_US"
                           << "yesterday" << QDate();
    QTest::newRow("empty") << "en_US"
                           << "" << QDate();
}

void TestHistorySearch::datesAsTyped() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(IntervalInput::parseDate(text, QLocale(locale)), expected);
}

// Refused text gives a null QTime. The hour may have one digit and seconds are optional, but
// minutes are required, so a bare "10" is no time.
void TestHistorySearch::timesAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("hours and minutes") << "14:05" << QTime(14, 5);
    QTest::newRow("one-digit hour") << "9:30" << QTime(9, 30);
    QTest::newRow("with seconds") << "09:30:15" << QTime(9, 30, 15);
    QTest::newRow("hour 24") << "24:00" << QTime();
    QTest::newRow("minute 60") << "10:60" << QTime();
    QTest::newRow("no minutes") << "10" << QTime();
}

void TestHistorySearch::timesAsTyped() {
    QFETCH(QString, text);
    QFETCH(QTime, expected);
    QCOMPARE(IntervalInput::parseTime(text, QLocale(QLocale::German)), expected);
}

// Text with a colon is hours and minutes, a bare number is minutes, and the result is in
// milliseconds: "1:30" and "90" are both 90 * 60000 = 5400000. Refused text gives -1.
void TestHistorySearch::durationsAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("hours and minutes") << "1:30" << 5400000;
    QTest::newRow("minutes") << "90" << 5400000;
    // The upper limit is included: 1440 minutes pass, and one minute more is refused.
    QTest::newRow("a whole day") << "24:00" << 86400000;
    QTest::newRow("over a day") << "24:01" << -1;
    QTest::newRow("zero") << "0:00" << -1;
    QTest::newRow("minute 60") << "1:60" << -1;
    QTest::newRow("negative") << "-5" << -1;
    QTest::newRow("words") << "an hour" << -1;
}

void TestHistorySearch::durationsAsTyped() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(IntervalInput::parseDurationMillis(text), expected);
    // An accepted duration must survive being written as text and parsed again. The value -1
    // stands for refused text and has no duration to write, so those rows skip this.
    if (expected > 0) {
        QCOMPARE(IntervalInput::parseDurationMillis(IntervalInput::durationText(expected)), expected);
    }
}

// The expected rows run from the newest record to the oldest, whichever place each one is kept in.
void TestHistorySearch::findsEveryRecordOnce_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    // The sample stores five lines with this description, but the one of 2026-06-10 is in both the
    // list and the archive and must show once, which leaves four rows.
    QTest::newRow("a word in any case, both years and the list")
        << "standup"
        << ""
        << "" << QStringList{"Standup 2026-06-17", "Standup 2026-06-10", "Standup 2026-02-02", "Standup 2025-11-03"};
    // Both ends belong to the range. The review starts at 16:00 on the last day, so the end date
    // has to cover that whole day and not stop at midnight.
    QTest::newRow("a range over the archive")
        << ""
        << "2025-12-01"
        << "2026-04-20" << QStringList{"Review 2026-04-20", "Standup 2026-02-02", "Report 2025-12-01"};
    // An empty end sets no limit, yet the to-do item dated 9999 stays out.
    QTest::newRow("an open end") << ""
                                 << "2026-06-16"
                                 << "" << QStringList{"Standup 2026-06-17", "Lunch walk 2026-06-16"};
    // Part of a word is enough to match, and both conditions must hold: the end date drops the
    // three later records with this description.
    QTest::newRow("text and range") << "stand"
                                    << ""
                                    << "2025-12-31" << QStringList{"Standup 2025-11-03"};
    QTest::newRow("to-do items are no records") << "stamps"
                                                << ""
                                                << "" << QStringList{};
}

void TestHistorySearch::findsEveryRecordOnce() {
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);

    Fixture f;
    f.loadSample();
    // With no text and no dates set there is no query, so the loaded records alone must not make
    // the search active.
    QVERIFY(!f.search.isActive());
    QVERIFY(f.searchFor(text, from, to));
    QVERIFY(f.search.isActive());
    // The busy state has to be over by the time the signal is delivered.
    QVERIFY(!f.search.isBusy());
    QCOMPARE(f.rows(), expected);
}

void TestHistorySearch::invalidDateSearchesNothing() {
    Fixture f;
    f.loadSample();
    // Month 13 doesn't exist. The signal must still come, or this wait would fail. The bad date
    // also must not count as an open start, which would list all four matching records.
    QVERIFY(f.searchFor("standup", "2026-13-01"));
    QVERIFY(!f.search.isFromValid());
    // An empty date is valid, since it means no limit.
    QVERIFY(f.search.isToValid());
    QCOMPARE(f.rows(), QStringList{});
}

// The second column is what the 2025 file holds after the removal: one line fewer for the archived
// record, unchanged for the one in the list.
void TestHistorySearch::removeAndUndoWhereTheRecordIsKept_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("archive2025");
    QTest::addColumn<bool>("inList");
    QTest::newRow("archived") << "Report" << QStringList{"Standup 2025-11-03"} << false;
    QTest::newRow("in the list") << "Lunch walk" << QStringList{"Standup 2025-11-03", "Report 2025-12-01"} << true;
}

void TestHistorySearch::removeAndUndoWhereTheRecordIsKept() {
    QFETCH(QString, description);
    QFETCH(QStringList, archive2025);
    QFETCH(bool, inList);

    Fixture f;
    f.loadSample();
    QVERIFY(f.searchFor(description));
    // The test goes on to act on row 0, so the description must match exactly one record.
    QCOMPARE(f.search.rowCount(), 1);
    // Kept as raw bytes so that the undo can be checked for the exact content and order of the
    // file, not just for the presence of the record.
    const QByteArray archiveBefore = TestSupport::readFile(f.root.filePath("history/2025.jsonl"));

    QVERIFY(f.search.removeRecord(0));
    // The row has to leave at once. The check after the repeated search then proves that the
    // record is gone from where it is kept, not just from the view.
    QCOMPARE(f.search.rowCount(), 0);
    QCOMPARE(f.archived(2025), archive2025);
    // findRecord gives -1 when no record has this start, description and time spent.
    QCOMPARE(f.list.findRecord(inList ? "2026-06-16T12:00:00" : "2025-12-01T14:00:00", description, 1500000), -1);
    QVERIFY(f.researched());
    QCOMPARE(f.search.rowCount(), 0);

    QVERIFY(f.search.restoreRemovedRecord());
    QVERIFY(f.researched());
    QCOMPARE(f.search.rowCount(), 1);
    // The archived record must return to its old place in the same form. For the record of the
    // list, this file was not to change at all.
    QCOMPARE(TestSupport::readFile(f.root.filePath("history/2025.jsonl")), archiveBefore);
    // Holds in both cases: the walk was either restored to the list or not touched.
    QCOMPARE(f.list.findRecord("2026-06-16T12:00:00", "Lunch walk", 1500000) >= 0, true);
    // One undo per removal.
    QVERIFY(!f.search.restoreRemovedRecord());
}

// In the last column an ending of " x2" means that two equal records are expected, and an empty
// text skips the check of the list.
void TestHistorySearch::editWhereTheRecordIsKept_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("newDescription");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QStringList>("archive2025");
    QTest::addColumn<QStringList>("archive2026");
    QTest::addColumn<QString>("listed"); // "description start time spent" of the list's edited record

    const QStringList both2026{"Standup 2026-02-02", "Review 2026-04-20", "Standup 2026-06-10"};
    // "0:25" is the 1500000 ms the record already has, so the description is the one thing that
    // changes.
    QTest::newRow("archived, a new description")
        << "Report"
        << "Monthly report"
        << "2025-12-01"
        << "14:00"
        << "0:25" << QStringList{"Standup 2025-11-03", "Monthly report 2025-12-01"} << both2026 << QString();
    // The record changes files: it leaves 2025 and is inserted into 2026 by its start, ahead of
    // the February record, not appended.
    QTest::newRow("archived, into the next year")
        << "Report"
        << "Report"
        << "2026-01-02"
        << "08:00"
        << "1:00" << QStringList{"Standup 2025-11-03"}
        << QStringList{"Report 2026-01-02", "Standup 2026-02-02", "Review 2026-04-20", "Standup 2026-06-10"}
        << QString();
    // 40 minutes are 2400000 ms. The start stays the same, so the record keeps its place in the
    // list and both archives are unchanged.
    QTest::newRow("in the list, a new duration") << "Lunch walk"
                                                 << "Lunch walk"
                                                 << "2026-06-16"
                                                 << "12:00"
                                                 << "0:40" << QStringList{"Standup 2025-11-03", "Report 2025-12-01"}
                                                 << both2026 << "Lunch walk 2026-06-16T12:00:00 2400000";
    QTest::newRow("in the list, too old for it")
        << "Lunch walk"
        << "Lunch walk"
        << "2026-03-16"
        << "12:00"
        << "0:25"
        << QStringList{"Standup 2025-11-03", "Report 2025-12-01"}
        // Appended by the list's save, as every record that ages out of it.
        << QStringList{"Standup 2026-02-02", "Review 2026-04-20", "Standup 2026-06-10", "Lunch walk 2026-03-16"}
        << QString();
    // The sectioned list shows only what the list holds.
    QTest::newRow("archived, into the list's weeks")
        << "Report"
        << "Report"
        << "2026-06-15"
        << "08:00"
        << "1:00" << QStringList{"Standup 2025-11-03"} << both2026 << "Report 2026-06-15T08:00:00 3600000";
    // Two records that look alike are two records: the edited one joins the list beside the other.
    QTest::newRow("archived, into a record the list holds")
        << "Review"
        << "Lunch walk"
        << "2026-06-16"
        << "12:00"
        << "0:25" << QStringList{"Standup 2025-11-03", "Report 2025-12-01"}
        << QStringList{"Standup 2026-02-02", "Standup 2026-06-10"} << "Lunch walk 2026-06-16T12:00:00 1500000 x2";
}

void TestHistorySearch::editWhereTheRecordIsKept() {
    QFETCH(QString, description);
    QFETCH(QString, newDescription);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, duration);
    QFETCH(QStringList, archive2025);
    QFETCH(QStringList, archive2026);
    QFETCH(QString, listed);

    Fixture f;
    f.loadSample();
    QVERIFY(f.searchFor(description));
    // Row 0 is edited next, so it must be the one match.
    QCOMPARE(f.search.rowCount(), 1);
    QVERIFY(f.search.editRecord(0, newDescription, date, time, duration));
    // Records too old for the list reach the archive with the list's next save.
    f.list.flushPendingSave();
    QCOMPARE(f.archived(2025), archive2025);
    QCOMPARE(f.archived(2026), archive2026);
    if (!listed.isEmpty()) {
        // Once, in "tasks.json" as the next start reads it.
        TestSupport::ModelStack::Reopened reopened(f);
        reopened.list.load();
        QStringList copies;
        for (const auto& record : reopened.list.historyRecords()) {
            copies << record->description + ' ' + record->startTime.toLocalTime().toString(Qt::ISODate) + ' ' +
                          QString::number(record->timeSpent);
        }
        // Chopping three characters removes " x2" and leaves the text to count. The count must
        // match exactly, so an edit that left the old copy behind or saved the record twice would
        // fail.
        const bool twice = listed.endsWith(" x2");
        QCOMPARE(copies.count(twice ? listed.chopped(3) : listed), twice ? 2 : 1);
    }
    // The edit sets off a search of its own. It is waited for first, because the next wait could
    // otherwise end on its signal and see the rows of the old query.
    QVERIFY(f.researched());
    QVERIFY(f.searchFor(newDescription, date, date));
    // Two equal records that are both in the list show as two rows, unlike a record found in both
    // the list and the archive, which shows once.
    QCOMPARE(f.rows().size(), listed.endsWith(" x2") ? 2 : 1);
    QCOMPARE(f.rows().first(), newDescription + ' ' + date);
}

// The list reaches back past the start of the month: a record 21 days old still belongs to it,
// while one from last year goes straight to the archive.
void TestHistorySearch::addedIntervalGoesWhereItsAgeBelongs_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("inList");
    QTest::newRow("this morning") << "2026-06-17" << true;
    QTest::newRow("three weeks ago") << "2026-05-27" << true;
    QTest::newRow("last year") << "2025-11-20" << false;
}

void TestHistorySearch::addedIntervalGoesWhereItsAgeBelongs() {
    QFETCH(QString, date);
    QFETCH(bool, inList);

    Fixture f;
    f.loadSample();
    const QByteArray archive2026 = TestSupport::readFile(f.root.filePath("history/2026.jsonl"));
    // Spaces around the description are dropped and runs of spaces inside become one, so the
    // record is stored as "Forgotten call". 45 minutes are the 2700000 ms looked up below.
    QVERIFY(f.search.addInterval("  Forgotten   call ", date, "08:15", "0:45"));
    const QString start = date + "T08:15:00";
    QCOMPARE(f.list.findRecord(start, "Forgotten call", 2700000) >= 0, inList);
    // The list is not flushed first, so an interval this old must already be in its year's file
    // when the call returns.
    if (!inList) {
        QVERIFY(f.archived(2025).contains("Forgotten call " + date));
    }
    // None of the dates may touch this file: the recent ones stay in the list, and the old one
    // belongs to 2025.
    QCOMPARE(TestSupport::readFile(f.root.filePath("history/2026.jsonl")), archive2026);
    QVERIFY(f.searchFor("forgotten"));
    QCOMPARE(f.rows(), QStringList{"Forgotten call " + date});
}

void TestHistorySearch::intervalProblems_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("problem"); // the start of the message; empty: none
    QTest::newRow("fine") << "Call"
                          << "2026-06-17"
                          << "14:00"
                          << "0:30"
                          << "";
    QTest::newRow("blank description") << "   "
                                       << "2026-06-17"
                                       << "14:00"
                                       << "0:30"
                                       << "Enter a description";
    QTest::newRow("no date") << "Call"
                             << ""
                             << "14:00"
                             << "0:30"
                             << "Enter the start";
    QTest::newRow("no time") << "Call"
                             << "2026-06-17"
                             << "2 pm"
                             << "0:30"
                             << "Enter the start";
    // The clock stands at 15:00, so this start is one minute too late.
    QTest::newRow("in the future") << "Call"
                                   << "2026-06-17"
                                   << "15:01"
                                   << "0:30"
                                   << "The start lies";
    QTest::newRow("no duration") << "Call"
                                 << "2026-06-17"
                                 << "14:00"
                                 << ""
                                 << "Enter the duration";
}

void TestHistorySearch::intervalProblems() {
    QFETCH(QString, description);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, duration);
    QFETCH(QString, problem);

    // No sample is loaded, as the outcome depends on the typed values and the clock.
    Fixture f;
    const QString found = f.search.intervalProblem(description, date, time, duration);
    // Comparing just the start of the message leaves the rest of its wording free to change. A
    // failure prints the message that was found.
    QVERIFY2(problem.isEmpty() ? found.isEmpty() : found.startsWith(problem), qPrintable(found));
    // addInterval must accept exactly the input for which no problem is reported, so the two can't
    // drift apart.
    QCOMPARE(f.search.addInterval(description, date, time, duration), problem.isEmpty());
}

// Creates a QCoreApplication, which gives the waits above their event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestHistorySearch)

#include "tst_historysearch.moc"
