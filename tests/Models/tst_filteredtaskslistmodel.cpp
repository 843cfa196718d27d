/*
 * Tests of the view that shows one category of the task list at a time, with its own row numbers,
 * order and totals. Fixture extends ModelStack with the view and a tester that watches it while a
 * test runs. loadSample writes ten records to disk, loads them and changes two of them through the
 * list and the timer. Tests then act on the view, whose rows are translated to list rows, or on
 * the list and timer beneath it, and check that the view follows. The clock starts at a fixed
 * afternoon, so dates fall into known categories.
 */
#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/filteredtaskslistmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "fakeclock.h"
#include "logcapture.h"
#include "modelstack.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

using Common::RecordCategory;
using Models::FilteredTasksListModel;
using Models::TasksListModel;

namespace {

// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

struct Fixture : TestSupport::ModelStack {
    // The base class is built first, so the list exists when the view takes it. The view in turn
    // has to be declared before the tester that is given its address.
    Fixture() : ModelStack(NOW), view(list), tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest) {
        timer.initialize();
    }

    // A history of five records, three to-do items, one in progress and one removed.
    void loadSample() {
        QByteArray content = R"({"tasks": [)";
        // Not in date order, so the order the view shows cannot simply come from the file. Entries
        // dated 9999-12-30 load as to-do items.
        const QList<QPair<QString, QString>> records = {
            {"today morning", "2026-06-17T09:00:00"}, {"twenty days ago", "2026-05-28T10:00:00"},
            {"todo a", "9999-12-30T00:00:00"},        {"yesterday", "2026-06-16T18:00:00"},
            {"todo b", "9999-12-30T00:00:00"},        {"today noon", "2026-06-17T12:00:00"},
            {"in progress", "9999-12-30T00:00:00"},   {"five days ago", "2026-06-12T10:00:00"},
            {"todo c", "9999-12-30T00:00:00"},        {"removed", "9999-12-30T00:00:00"},
        };
        for (int i = 0; i < records.size(); ++i) {
            content += (i > 0 ? "," : "") + QJsonDocument(QJsonObject{{"description", records[i].first},
                                                                      {"start_time", records[i].second},
                                                                      {"time_spent", 60000}})
                                                .toJson(QJsonDocument::Compact);
        }
        content += "]}";
        QVERIFY(TestSupport::writeFile(root.filePath("tasks.json"), content));
        list.load();

        // Rows 6 and 9 are positions in the array above. Both load as to-do items; the first
        // becomes the running task, the second is removed but keeps its place in the list until
        // the hourly pass.
        QVERIFY(list.startTodoTask(6));
        QVERIFY(timer.start());
        QVERIFY(list.removeTodoTask(9));
    }

    QStringList rows() const {
        QStringList result;
        for (int row = 0; row < view.rowCount(); ++row) {
            result << view.data(view.index(row, 0), TasksListModel::DescriptionRole).toString();
        }
        return result;
    }

    FilteredTasksListModel view;
    // Checks the view against the rules for item models as it changes and reports a breach as a
    // test failure.
    QAbstractItemModelTester tester;
};

} // namespace

class TestFilteredTasksListModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsOfEachCategory_data();
    void rowsOfEachCategory();
    void rolesAreTheListRoles();
    void addTodoTaskSimplifies_data();
    void addTodoTaskSimplifies();
    void rowTranslation();
    void outOfRangeRowsAreRefused_data();
    void outOfRangeRowsAreRefused();
    void actionsOnViewRows();
    void markDoneMovesRowToToday();
    void followsTheList();
    void sectionTotals();
};

// Qt Test calls this slot before the tests. tzset() makes the C library take up the new TZ, so
// local times are worked out for one fixed zone and not the machine's own.
void TestFilteredTasksListModel::initTestCase() {
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestFilteredTasksListModel::rowsOfEachCategory_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("ordered");

    QTest::newRow("today") << 0 << QStringList{"today noon", "today morning"} << true;
    QTest::newRow("yesterday") << 1 << QStringList{"yesterday"} << true;
    // The categories overlap: the week includes today and yesterday, and the month includes the
    // week. June 12 lies in the previous calendar week and May 28 in another month, yet both are
    // expected, so these ranges reach back by days and do not follow the calendar.
    QTest::newRow("this week") << 2 << QStringList{"today noon", "today morning", "yesterday", "five days ago"} << true;
    QTest::newRow("this month") << 3
                                << QStringList{"today noon", "today morning", "yesterday", "five days ago",
                                               "twenty days ago"}
                                << true;
    // To-do items share one date and so have no order of their own.
    QTest::newRow("todo") << 4 << QStringList{"todo a", "todo b", "todo c"} << false;
    // The sample does contain a running and a removed task, but the view shows no rows for those
    // categories.
    QTest::newRow("in progress") << 5 << QStringList() << true;
    QTest::newRow("very old") << 6 << QStringList() << true;
    QTest::newRow("removed") << 7 << QStringList() << true;
    // An unknown number is kept as the category and selects nothing, so getCategory() returns 42
    // or -1 just as it was set.
    QTest::newRow("out of range") << 42 << QStringList() << true;
    QTest::newRow("negative") << -1 << QStringList() << true;
}

void TestFilteredTasksListModel::rowsOfEachCategory() {
    QFETCH(int, category);
    QFETCH(QStringList, expected);
    QFETCH(bool, ordered);
    Fixture f;
    f.loadSample();

    f.view.setCategory(category);
    QCOMPARE(f.view.getCategory(), category);
    QStringList rows = f.rows();
    // The expected to-do names are listed alphabetically, so sorting makes the comparison
    // independent of how the view orders equal dates.
    if (!ordered) {
        rows.sort();
    }
    QCOMPARE(rows, expected);
}

void TestFilteredTasksListModel::rolesAreTheListRoles() {
    Fixture f;
    f.loadSample();
    const QHash<int, QByteArray> roles = f.view.roleNames();
    // Plain numbers instead of the enum names, so a renumbering of the list's roles is noticed.
    QCOMPARE(roles.value(1), QByteArray("description"));
    QCOMPARE(roles.value(2), QByteArray("duration"));
    QCOMPARE(roles.value(3), QByteArray("category"));
    // 60000 milliseconds as text. No category was set, so the view has to start on one whose top
    // row is a record of today.
    QCOMPARE(f.view.data(f.view.index(0, 0), 2).toString(), QString("1 min"));
    QCOMPARE(f.view.data(f.view.index(0, 0), 3).toInt(), int(RecordCategory::Today));
}

void TestFilteredTasksListModel::addTodoTaskSimplifies_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // Nothing is left after simplifying, so no item is added and the test expects the warning
    // instead.
    QTest::newRow("spaces only") << "  \t " << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("extra spaces") << "  buy   milk \n" << QStringList{"buy milk"};
    // Qt's JSON reader drops a leading U+FEFF, so it is not stored; one inside stays.
    const QChar mark(QChar::ByteOrderMark);
    QTest::newRow("leading byte order mark") << mark + QStringLiteral("buy milk") << QStringList{"buy milk"};
    QTest::newRow("two leading byte order marks") << QString(2, mark) + "buy milk" << QStringList{"buy milk"};
    // Taking away the mark uncovers another space, which has to go as well.
    QTest::newRow("byte order mark after spaces")
        << QStringLiteral("  ") + mark + " buy milk" << QStringList{"buy milk"};
    QTest::newRow("byte order mark inside")
        << QStringLiteral("buy") + mark + "milk" << QStringList{QStringLiteral("buy") + mark + "milk"};
    QTest::newRow("byte order mark only") << QString(mark) << QStringList();
}

void TestFilteredTasksListModel::addTodoTaskSimplifies() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    Fixture f;
    f.view.setCategory(RecordCategory::Todo);
    TestSupport::LogCapture log;

    f.view.addTodoTask(text);
    QCOMPARE(f.rows(), expected);
    // The warning must appear exactly when nothing was added.
    QCOMPARE(log.contains("Failed to add task: empty description"), expected.isEmpty());

    // Read back as it was stored.
    f.list.save();
    TestSupport::ModelStack::Reopened again(f);
    again.list.load();
    // Read from the list and not through a view, so no filter can hide an unexpected row.
    QStringList reloaded;
    for (int row = 0; row < again.list.rowCount(); ++row) {
        reloaded << again.list.data(again.list.index(row), TasksListModel::DescriptionRole).toString();
    }
    QCOMPARE(reloaded, expected);
}

void TestFilteredTasksListModel::rowTranslation() {
    Fixture f;
    f.loadSample();
    f.view.setCategory(RecordCategory::ThisWeek);

    for (int row = 0; row < f.view.rowCount(); ++row) {
        const int listRow = f.view.getOriginalIndex(row);
        QCOMPARE(f.list.data(f.list.index(listRow), TasksListModel::DescriptionRole).toString(), f.rows().at(row));
    }
    // Today noon is the newest record and so the view's row 0, while in the sample file it is
    // entry 5.
    QCOMPARE(f.view.getOriginalIndex(0), 5); // today noon
    // One past the last row and -1 are the nearest invalid rows on either side; both give -1 and
    // not some list row.
    QCOMPARE(f.view.getOriginalIndex(f.view.rowCount()), -1);
    QCOMPARE(f.view.getOriginalIndex(-1), -1);
}

void TestFilteredTasksListModel::outOfRangeRowsAreRefused_data() {
    // 0 starts, 1 removes and 2 marks done. The test adds three items, so rows 0 to 2 exist and 3
    // is the first to be refused.
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("row");
    QTest::newRow("start past the rows") << 0 << 5;
    QTest::newRow("remove past the rows") << 1 << 3;
    QTest::newRow("mark done past the rows") << 2 << 100;
    QTest::newRow("start at -1") << 0 << -1;
    QTest::newRow("remove at -7") << 1 << -7;
    // A range check that adds one to the row would overflow on this value.
    QTest::newRow("mark done at int max") << 2 << std::numeric_limits<int>::max();
}

void TestFilteredTasksListModel::outOfRangeRowsAreRefused() {
    QFETCH(int, operation);
    QFETCH(int, row);
    Fixture f;
    f.view.setCategory(RecordCategory::Todo);
    f.view.addTodoTask("a");
    f.view.addTodoTask("b");
    f.view.addTodoTask("c");
    QCOMPARE(f.view.rowCount(), 3);
    TestSupport::LogCapture log;

    bool result = true;
    switch (operation) {
    case 0:
        result = f.view.startTask(row);
        break;
    case 1:
        result = f.view.removeTask(row);
        break;
    default:
        result = f.view.markDone(row);
        break;
    }
    QVERIFY(!result);
    QVERIFY(log.contains("Invalid index:"));
    // A refused call must not cost a row.
    QCOMPARE(f.view.rowCount(), 3);
}

void TestFilteredTasksListModel::actionsOnViewRows() {
    Fixture f;
    f.loadSample();
    f.view.setCategory(RecordCategory::Today);
    TestSupport::LogCapture log;
    // Records of today are not to-do items, so starting one or marking it done is refused, and its
    // time of 60000 has to stay as it was.
    QVERIFY(!f.view.startTask(0));
    QVERIFY(log.contains("Task is not a TODO task"));
    QVERIFY(!f.view.markDone(0));
    QCOMPARE(f.view.data(f.view.index(0, 0), TasksListModel::TimeSpentRole).toInt(), 60000);

    // Cancelling turns the running task back into a to-do item, which makes 4 with the three from
    // the sample.
    f.timer.cancel();
    f.view.setCategory(RecordCategory::Todo);
    QCOMPARE(f.view.rowCount(), 4);
    // Taken from the view, because to-do rows have no fixed order that could be written into the
    // test.
    const QString second = f.rows().at(1);

    QVERIFY(f.view.startTask(1));
    QCOMPARE(f.timer.getTaskDescription(), second);

    // Row 1 is still the same item: startTask() hands it to the timer but leaves it among the
    // to-do rows, so 4 rows become 3.
    QVERIFY(f.view.removeTask(1));
    QCOMPARE(f.view.rowCount(), 3);
    QVERIFY(!f.rows().contains(second));
}

void TestFilteredTasksListModel::markDoneMovesRowToToday() {
    Fixture f;
    f.loadSample();
    f.view.setCategory(RecordCategory::Todo);
    const QString first = f.rows().at(0);

    QVERIFY(f.view.markDone(0));
    QCOMPARE(f.view.rowCount(), 2);
    QVERIFY(!f.rows().contains(first));

    f.view.setCategory(RecordCategory::Today);
    // Marked done at 15:00, the item is newer than the record of 12:00 and stands on top.
    QCOMPARE(f.rows(), (QStringList{first, "today noon", "today morning"}));
}

void TestFilteredTasksListModel::followsTheList() {
    Fixture f;
    f.loadSample();
    // loadSample leaves a task running, which has to end before another is started.
    f.timer.cancel();
    f.view.setCategory(RecordCategory::Today);

    // A task finished now appears at the top of today's rows.
    f.clock.advance(60000);
    f.timer.setTaskDescription("just finished");
    QVERIFY(f.timer.start());
    f.clock.advance(30000);
    f.timer.stop();
    QCOMPARE(f.rows(), (QStringList{"just finished", "today noon", "today morning"}));

    // The hourly pass squeezes out the removed record; the view keeps its rows.
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    // Ten loaded records and the finished one make 11, less the removed one.
    QCOMPARE(f.list.rowCount(), 10);
    QCOMPARE(f.rows(), (QStringList{"just finished", "today noon", "today morning"}));
}

void TestFilteredTasksListModel::sectionTotals() {
    Fixture f;
    f.loadSample();
    f.view.setCategory(RecordCategory::ThisMonth);
    // Keys are category numbers and values are milliseconds. A record counts once, in the
    // narrowest category that fits: the two of today give 120000, while "2" holds just the one
    // from five days ago.
    QVariantMap expected{{"0", 120000}, {"1", 60000}, {"2", 60000}, {"3", 60000}};
    QCOMPARE(f.view.getSectionTotals(), expected);
    QSignalSpy changed(&f.view, &FilteredTasksListModel::sectionTotalsChanged);

    // The running task ends after ten minutes and joins today.
    f.clock.advance(600000);
    f.timer.stop();
    QVERIFY(changed.count() > 0);
    // The earlier 120000 plus the 600000 just worked.
    expected["0"] = 720000;
    QCOMPARE(f.view.getSectionTotals(), expected);

    // A to-do item marked done was never timed and adds nothing.
    f.view.setCategory(RecordCategory::Todo);
    QVERIFY(f.view.markDone(0));
    f.view.setCategory(RecordCategory::ThisMonth);
    // Five records of the sample, the finished task and the item marked done. The last of these
    // adds a row but no time.
    QCOMPARE(f.view.rowCount(), 7);
    QCOMPARE(f.view.getSectionTotals(), expected);

    // Only the rows shown count.
    f.view.setCategory(RecordCategory::Yesterday);
    QCOMPARE(f.view.getSectionTotals(), (QVariantMap{{"1", 60000}}));
}

QTEST_GUILESS_MAIN(TestFilteredTasksListModel)
#include "tst_filteredtaskslistmodel.moc"
