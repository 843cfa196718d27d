/*
 * Exercises TasksListModel together with the timer, settings, notifications and clock of a
 * ModelStack, with tasks.json in a data root of its own. A test puts a file or to-do items in
 * place, acts on the list or the timer, then compares the rows of each category, the log and the
 * saved JSON. Time moves when a test advances the clock, while delayed saves are awaited with the
 * QTRY macros, which keep the event loop running. Hourly and reminder work is started by invoking
 * the model's slots by name. Log captures and signal spies have to exist before the call they
 * observe.
 */
#include <QAbstractItemModelTester>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "fakeclock.h"
#include "logcapture.h"
#include "modelstack.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

using Common::RecordCategory;
using Models::TasksListModel;

namespace {

// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

// The list and timer live in the base class, so they exist before the tester attaches and outlive
// it. In QtTest mode a breach of the item model contract, such as a wrong row signal, fails the
// running test. Only the timer is initialized here: tests that depend on list.initialize() or
// list.load() call them themselves, after writing their file.
struct Fixture : TestSupport::ModelStack {
    explicit Fixture(const QDateTime& now = NOW)
        : ModelStack(now), tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest) {
        timer.initialize();
    }

    QString tasksPath() const { return root.filePath("tasks.json"); }
    bool writeTasks(const QByteArray& content) const { return TestSupport::writeFile(tasksPath(), content); }
    // Content that doesn't parse gives a null document, whose "tasks" array reads as empty, so a
    // test can poll the array's size while a save is still due.
    QJsonDocument readTasks() const { return QJsonDocument::fromJson(TestSupport::readFile(tasksPath())); }

    QString description(int row) const {
        return list.data(list.index(row), TasksListModel::DescriptionRole).toString();
    }
    QString duration(int row) const { return list.data(list.index(row), TasksListModel::DurationRole).toString(); }

    // The rows of one category, as the filtered view asks.
    QStringList rowsIn(RecordCategory::CategoryID category) const {
        // Categories overlap, so one row can be returned for several of them: a record of today is
        // also in ThisWeek and ThisMonth. The result keeps the order of the model's rows, and the
        // tests compare against that order.
        QStringList rows;
        for (int row = 0; row < list.rowCount(); ++row) {
            if (list.isInCategory(static_cast<size_t>(row), category)) {
                rows << description(row);
            }
        }
        return rows;
    }

    void finishRunningTask() {
        // The bound ends the loop should the timer not finish by itself; a one-minute task needs
        // about 60 of these steps. Reaching the bound raises no failure here, so the caller has to
        // check the outcome.
        for (int i = 0; i < 100000 && timer.getInProgress(); ++i) {
            clock.tick(1000);
        }
    }

    QAbstractItemModelTester tester;
};

// Gives a record without an "id", as the model must accept it at load. The start time goes in
// unchecked, which lets tests pass the to-do placeholder date or times later than now. The default
// of 60000 ms is shown as "1 min".
QByteArray record(const QString& description, const QString& startTime, int timeSpent = 60000) {
    return QJsonDocument(
               QJsonObject{{"description", description}, {"start_time", startTime}, {"time_spent", timeSpent}})
        .toJson(QJsonDocument::Compact);
}

// Joins the records as raw bytes, so nothing is normalized on the way: records a and b become
// {"tasks": [a,b]}, and no records give a valid empty list.
QByteArray tasksFile(const QList<QByteArray>& records) {
    QByteArray content = R"({"tasks": [)";
    for (int i = 0; i < records.size(); ++i) {
        content += (i > 0 ? "," : "") + records[i];
    }
    return content + "]}";
}

// The file as the next save writes it: an object holding only a "tasks" array of three-key records,
// each with its id beside.
void verifyWellFormed(const QJsonDocument& document, int expectedRecords) {
    // A failing check in this helper returns from the helper only. The test is still marked as
    // failed, but its remaining statements run.
    QVERIFY(document.isObject());
    QCOMPARE(document.object().keys(), QStringList{"tasks"});
    const QJsonArray tasks = document.object().value("tasks").toArray();
    QCOMPARE(tasks.size(), expectedRecords);
    for (const QJsonValue& element : tasks) {
        const QJsonObject object = element.toObject();
        // QJsonObject returns its keys sorted, so the list below has to stay in alphabetical
        // order. The optional "kind" is taken out first so that one comparison fits both sorts of
        // record.
        QStringList keys = object.keys();
        // A to-do item marked done says so.
        if (keys.removeOne("kind")) {
            QCOMPARE(object.value("kind").toString(), QStringLiteral("marked_done"));
        }
        QCOMPARE(keys, (QStringList{"description", "id", "start_time", "time_spent"}));
        // A missing or malformed id parses to a null QUuid, so this one check covers both cases.
        QVERIFY(!QUuid::fromString(object.value("id").toString()).isNull());
        QVERIFY(object.value("description").isString());
        QVERIFY(object.value("start_time").isString());
        QVERIFY(object.value("time_spent").isDouble());
    }
}

} // namespace

// QtTest runs the private slots in the order declared here, with initTestCase first, and calls a
// test once for each row of the function with the same name plus "_data". Every test builds its
// own Fixture, so no model state passes from one to the next.
class TestTasksListModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadMalformedFiles_data();
    void loadMalformedFiles();
    void loadSectionsAndSaveRoundTrip();
    void loadLargeFile();
    void damagedFileLosesOnlyWhatIsDamaged_data();
    void damagedFileLosesOnlyWhatIsDamaged();
    void addTodoTasksAndSave();
    void burstOfChangesIsSavedOnce();
    void invalidRows_data();
    void invalidRows();
    void removeTodoTask();
    void markDone();
    void markDonePreparedItemResetsTimer();
    void markDoneTakesOnlyTodoItems_data();
    void markDoneTakesOnlyTodoItems();
    void startCancelAndFinishTodoItem();
    void taskWithoutTodoItemFinishes();
    void reevaluationMovesSections();
    void reevaluationSqueezesRemoved();
    void reevaluationWithoutChanges();
    void reevaluationKeepsItemInProgress();
    void reminderFollowsTimerAndSetting();
    void durationTexts_data();
    void durationTexts();
    void restoreRemovedTodoTask();
    void restoreIsGoneAfterRestart();
    void undoCancelPutsTodoItemBackInProgress();
};

// Sections and stored times are in local time, so the zone is pinned to give the same results on
// any machine. tzset() makes the C library take up the changed variable.
void TestTasksListModel::initTestCase() {
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestTasksListModel::loadMalformedFiles_data() {
    // The last two columns run parallel, one entry per loaded row. An empty warning means the log
    // isn't checked.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("durations");

    const QString today = "2026-06-17T10:00:00";
    // Empty content tells the test to write no file at all, which is why the "empty file" row
    // below holds a single space.
    QTest::newRow("missing file") << QByteArray() << "Opening file" << QStringList() << QStringList();
    QTest::newRow("empty file") << QByteArray(" ") << "Salvaged 0 record(s)" << QStringList() << QStringList();
    QTest::newRow("not JSON") << QByteArray(R"({"tasks": [)") << "Salvaged 0 record(s)" << QStringList()
                              << QStringList();
    // The records of a file of the wrong shape are still records.
    QTest::newRow("top-level array") << ("[" + record("a", today) + "]") << "Salvaged 1 record(s)" << QStringList{"a"}
                                     << QStringList{"1 min"};
    // This file parses, so there is nothing to salvage: the key is "task" and the list is simply
    // not found. The two rows below reach the same message with a "tasks" value that isn't an
    // array.
    QTest::newRow("no tasks key") << QByteArray(R"({"task": []})") << "No task list in" << QStringList()
                                  << QStringList();
    QTest::newRow("tasks is an object") << QByteArray(R"({"tasks": {"description": "a"}})") << "No task list in"
                                        << QStringList() << QStringList();
    QTest::newRow("tasks is a string") << QByteArray(R"({"tasks": "a"})") << "No task list in" << QStringList()
                                       << QStringList();
    // Six unusable elements stand before the sound one: a number, a string, null, an array, an
    // object whose description is a number and one with no description. Each is skipped by itself,
    // without a salvage of the whole file.
    QTest::newRow("elements of wrong types are skipped")
        << QByteArray(R"({"tasks": [1, "x", null, [], {"description": 42, "time_spent": 5}, {"time_spent": 5},)" +
                      record("kept", today) + "]}")
        << QString() << QStringList{"kept"} << QStringList{"1 min"};
    // An unusable time costs the record its duration text but not its place in the list. The save
    // that ends the test must then write a real number for each of the three.
    QTest::newRow("time spent as string, fraction and too large")
        << QByteArray(R"({"tasks": [)"
                      R"({"description": "s", "start_time": "2026-06-17T10:00:00", "time_spent": "1500"},)"
                      R"({"description": "f", "start_time": "2026-06-17T10:00:00", "time_spent": 1500.5},)"
                      R"({"description": "l", "start_time": "2026-06-17T10:00:00", "time_spent": 1e20}]})")
        << QString() << QStringList{"s", "f", "l"} << QStringList{"", "", ""};
    QTest::newRow("invalid and missing dates")
        << QByteArray(R"({"tasks": [{"description": "bad date", "start_time": "yesterday", "time_spent": 0},)"
                      R"({"description": "no date", "time_spent": 0},)"
                      R"({"description": "date as number", "start_time": 20260617}]})")
        << "Correcting invalid date of task:" << QStringList{"bad date", "no date", "date as number"}
        << QStringList{"", "", ""};
    // 1 April is 77 days before the test's now, beyond the oldest day that is kept, while the
    // record of today in the same file stays.
    QTest::newRow("very old records are dropped")
        << tasksFile({record("old", "2026-04-01T10:00:00"), record("new", today)}) << "Skipping task created at"
        << QStringList{"new"} << QStringList{"1 min"};
}

void TestTasksListModel::loadMalformedFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, durations);

    Fixture f;
    if (!content.isEmpty()) {
        QVERIFY(f.writeTasks(content));
    }
    // The capture starts before load() because the expected warnings are logged during it.
    TestSupport::LogCapture log;
    f.list.load();

    if (!warning.isEmpty()) {
        QVERIFY2(log.contains(warning), qPrintable(log.messages().join('\n')));
    }
    QStringList loaded, loadedDurations;
    for (int row = 0; row < f.list.rowCount(); ++row) {
        loaded << f.description(row);
        loadedDurations << f.duration(row);
    }
    QCOMPARE(loaded, descriptions);
    QCOMPARE(loadedDurations, durations);

    // Records with invalid dates are shown in this week.
    if (warning == "Correcting invalid date of task:") {
        QCOMPARE(f.rowsIn(RecordCategory::ThisWeek), descriptions);
        QCOMPARE(f.rowsIn(RecordCategory::Today), QStringList());
    }

    // Saving must give a sound file whatever was loaded, even where no file existed: then it holds
    // an empty "tasks" array.
    f.list.save();
    verifyWellFormed(f.readTasks(), descriptions.size());
}

void TestTasksListModel::loadSectionsAndSaveRoundTrip() {
    Fixture f;
    // With now on Wednesday the 17th, Monday the 15th still falls in this week. 20 May is 28 days
    // back and yet belongs to ThisMonth, so that section is a span of days and not the calendar
    // month. The year 9999 start is what marks a to-do item.
    QVERIFY(f.writeTasks(tasksFile({
        record("today", "2026-06-17T09:00:00"),
        record("yesterday", "2026-06-16T23:59:00"),
        record("monday", "2026-06-15T08:00:00"),
        record("last month end", "2026-05-20T08:00:00"),
        record("todo", "9999-12-30T00:00:00", 0),
    })));
    f.list.load();

    QCOMPARE(f.rowsIn(RecordCategory::Today), QStringList{"today"});
    QCOMPARE(f.rowsIn(RecordCategory::Yesterday), QStringList{"yesterday"});
    QCOMPARE(f.rowsIn(RecordCategory::ThisWeek), (QStringList{"today", "yesterday", "monday"}));
    QCOMPARE(f.rowsIn(RecordCategory::ThisMonth), (QStringList{"today", "yesterday", "monday", "last month end"}));
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList{"todo"});
    QVERIFY(f.list.lessThan(0, 1));  // today is newer than yesterday
    QVERIFY(!f.list.lessThan(1, 0)); // and not the other way round
    // A row past the end compares as not less instead of being read.
    QVERIFY(!f.list.lessThan(0, 99));

    // Has to be read before save(), which writes to the same path.
    const QByteArray before = TestSupport::readFile(f.tasksPath());
    f.list.save();
    // As it was, with the ids the records got at the load beside.
    QJsonArray saved = f.readTasks().object().value("tasks").toArray();
    for (int i = 0; i < saved.size(); ++i) {
        // toObject() returns a copy, so the object without its id must be put back with replace()
        // or the comparison below would still see the ids.
        QJsonObject record = saved.at(i).toObject();
        QVERIFY(record.contains("id"));
        record.remove("id");
        saved.replace(i, record);
    }
    // Compares parsed documents, so indentation and the order of keys don't matter, but each value
    // has to survive the round trip.
    QCOMPARE(QJsonDocument(QJsonObject{{"tasks", saved}}), QJsonDocument::fromJson(before));
}

namespace {

// Thirty records of today as the program writes them, indented, and the descriptions in order.
QByteArray thirtyRecords(QStringList* descriptions) {
    // The records start a minute apart from 09:00 to 09:29 and spend 60000 to 60029 ms, so no two
    // are alike. The caller's list is appended to and not cleared, so it should come in empty.
    QJsonArray tasks;
    for (int i = 0; i < 30; ++i) {
        // The braces and escaped quotes inside the text would mislead a recovery that merely
        // counts braces without minding strings. Padding to two digits gives "record 05" and keeps
        // "record 15" a unique search text.
        const QString description = QStringLiteral("record %1 {with \"braces\"}").arg(i, 2, 10, QLatin1Char('0'));
        tasks.append(
            QJsonObject{{"description", description},
                        {"start_time", QTime(9, 0).addSecs(i * 60).toString(Qt::ISODate).prepend("2026-06-17T")},
                        {"time_spent", 60000 + i}});
        descriptions->append(description);
    }
    return QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson(QJsonDocument::Indented);
}

} // namespace

// One changed byte costs at most the record it sits in, a cut file the records after the cut; the
// file is kept beside as it was, and the next save is sound.
void TestTasksListModel::damagedFileLosesOnlyWhatIsDamaged_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("atLeast"); // records that must come back

    QStringList descriptions;
    // The offsets below rely on the layout of indented QJsonDocument output: a space after each
    // colon, and the keys sorted as description, start_time, time_spent.
    const QByteArray sound = thirtyRecords(&descriptions);
    // One byte of record 15 changed, each where it breaks the file.
    const int middle = sound.indexOf("record 15");
    // Goes back to the key first and then to the brace before it, which is the one that opens
    // record 15.
    const int recordStart = sound.lastIndexOf('{', sound.lastIndexOf("\"description\"", middle));
    // Searching for the brace from "time_spent" on skips the one inside the description, which a
    // search from the middle would hit first.
    const int recordEnd = sound.indexOf('}', sound.indexOf("\"time_spent\"", middle));
    // From the "r" of "record 15", one byte back is the opening quote, two back the space and
    // three back the colon. Going forward, 2 is the "c" and 5 the "d". Each change replaces a
    // byte, so all offsets stay valid.
    const struct {
        const char* name;
        int at;
        char byte;
    } changes[] = {
        {"opening quote of a description", middle - 1, ' '},
        {"a quote inside a description", middle + 5, '"'},
        {"a colon", middle - 3, ';'},
        {"a NUL inside a description", middle + 2, '\0'},
        {"the record's opening brace", recordStart, 'x'},
        {"the record's closing brace", recordEnd, ']'},
        {"a digit of its time", sound.indexOf("600", sound.indexOf("\"time_spent\"", middle)), 'x'},
        {"the list's bracket", sound.indexOf('['), '{'},
    };
    for (const auto& change : changes) {
        QByteArray changed = sound;
        changed[change.at] = change.byte;
        // 29 is the 30 records less the damaged one. It is a lower bound, as a change such as the
        // one to the list's bracket harms no record and all 30 may come back.
        QTest::newRow(change.name) << changed << 29;
    }
    for (int tenth = 1; tenth < 10; ++tenth) {
        // Counts the records whose last key made it into the cut file. The last of them may have
        // lost its value or closing brace, hence one less.
        const QByteArray cut = sound.left(sound.size() * tenth / 10);
        QTest::addRow("cut at %d/10", tenth) << cut << static_cast<int>(cut.count("\"time_spent\"")) - 1;
    }
    // Only the first byte is dropped. No record is touched, so all 30 have to come back.
    QTest::newRow("outer brace lost") << sound.mid(1) << 30;
}

void TestTasksListModel::damagedFileLosesOnlyWhatIsDamaged() {
    QFETCH(QByteArray, content);
    QFETCH(int, atLeast);
    QStringList all;
    // Builds the same thirty descriptions again, so that a loaded text can be told from one
    // mangled by the damage.
    thirtyRecords(&all);

    Fixture f;
    QVERIFY(f.writeTasks(content));
    f.list.load();

    QStringList loaded;
    for (int row = 0; row < f.list.rowCount(); ++row) {
        loaded << f.description(row);
    }
    // The number may exceed the bound, but the loop below accepts no description that wasn't in
    // the sound file: a record comes back with its text intact or not at all.
    QVERIFY2(loaded.size() >= atLeast, qPrintable(QStringLiteral("%1 of 30 came back").arg(loaded.size())));
    for (const QString& description : qAsConst(loaded)) {
        QVERIFY2(all.contains(description), qPrintable(description));
    }
    // The copy's name ends in a varying part, so it is found by pattern. Its bytes are compared
    // with the damaged input before save() replaces tasks.json.
    const QStringList copies = QDir(f.root.root()).entryList({"tasks.json.damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(TestSupport::readFile(f.root.filePath(copies.first())), content);

    f.list.save();
    verifyWellFormed(f.readTasks(), loaded.size());
}

void TestTasksListModel::loadLargeFile() {
    Fixture f;
    QJsonArray tasks;
    for (int i = 0; i < 100000; ++i) {
        // Record i starts i minutes before now, so 100000 of them reach back a little over 69
        // days.
        const QDateTime start = NOW.addSecs(-60LL * i);
        tasks.append(QJsonObject{{"description", QString("task %1").arg(i)},
                                 {"start_time", start.toString(Qt::ISODate)},
                                 {"time_spent", 1000 * (i % 3600)}});
    }
    QVERIFY(f.writeTasks(QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson()));

    QSignalSpy reset(&f.list, &TasksListModel::modelReset);
    f.list.load();
    // The whole load has to arrive as one reset; a signal for each of the many thousand rows would
    // burden attached views.
    QCOMPARE(reset.count(), 1);
    // 100 000 minutes back reach into April: those records are very old and dropped.
    const int expected = static_cast<int>(NOW.secsTo(QDateTime(QDate(2026, 5, 18), QTime(0, 0))) / -60) + 1;
    QCOMPARE(f.list.rowCount(), expected);
    QCOMPARE(f.description(0), QString("task 0"));

    f.list.save();
    verifyWellFormed(f.readTasks(), expected);
}

void TestTasksListModel::addTodoTasksAndSave() {
    Fixture f;
    f.list.initialize();
    QSignalSpy inserted(&f.list, &TasksListModel::rowsInserted);

    // The return value is the row of the new item, which callers can pass on to startTodoTask() or
    // markDone().
    QCOMPARE(f.list.addTodoTask("first"), 0);
    QCOMPARE(f.list.addTodoTask("second"), 1);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(f.rowsIn(RecordCategory::Todo), (QStringList{"first", "second"}));
    QCOMPARE(f.duration(0), QString()); // a to-do item has spent nothing yet
    QCOMPARE(f.list.retrievePendingTasksCount(), 2);

    // The save is delayed: right after the changes there is no file yet, and it appears once the
    // event loop runs in the wait below.
    QVERIFY(!QFile::exists(f.tasksPath()));
    QTRY_VERIFY(QFile::exists(f.tasksPath()));
    const QJsonArray tasks = f.readTasks().object().value("tasks").toArray();
    QCOMPARE(tasks.size(), 2);
    QCOMPARE(tasks[1].toObject().value("description").toString(), QString("second"));
    // An open to-do item is stored with this placeholder start and zero time, and a later load
    // recognizes it by that.
    QCOMPARE(tasks[1].toObject().value("start_time").toString(), QString("9999-12-30T00:00:00"));
    QCOMPARE(tasks[1].toObject().value("time_spent"), QJsonValue(0));
}

void TestTasksListModel::burstOfChangesIsSavedOnce() {
    Fixture f;
    TestSupport::LogCapture log;
    // Three changes in a row keep postponing the save until the limit on postponements is reached,
    // which must be logged exactly once. Without that limit a steady stream of changes could hold
    // back the save for good.
    f.list.addTodoTask("a");
    f.list.addTodoTask("b");
    f.list.addTodoTask("c");
    QCOMPARE(log.count("Maximum backup delays occured, forcing backup"), 1);
    QTRY_VERIFY(QFile::exists(f.tasksPath()));
    // The save sees the change that came after the last postponement.
    QCOMPARE(f.readTasks().object().value("tasks").toArray().size(), 3);
}

void TestTasksListModel::invalidRows_data() {
    // Operation 0 starts, 1 removes and 2 marks done. The row is a signed 64-bit number so that -1
    // can stand in the table.
    QTest::addColumn<int>("operation");
    QTest::addColumn<qint64>("row");
    // The list holds two items, so row 2 is the first one past the end.
    QTest::newRow("start past the end") << 0 << qint64(2);
    QTest::newRow("remove past the end") << 1 << qint64(5);
    QTest::newRow("mark done past the end") << 2 << qint64(2);
    QTest::newRow("start at -1") << 0 << qint64(-1);
    QTest::newRow("mark done at -1") << 2 << qint64(-1);
}

void TestTasksListModel::invalidRows() {
    QFETCH(int, operation);
    QFETCH(qint64, row);
    Fixture f;
    f.list.addTodoTask("a");
    f.list.addTodoTask("b");
    TestSupport::LogCapture log;

    // The model takes unsigned rows, so -1 turns into the largest size_t value, which the range
    // check has to reject like any other row past the end.
    const auto listRow = static_cast<size_t>(row);
    // Starts as true so that the check below passes only when the called method really returned
    // false.
    bool result = true;
    switch (operation) {
    case 0:
        result = f.list.startTodoTask(listRow);
        break;
    case 1:
        result = f.list.removeTodoTask(listRow);
        break;
    default:
        result = f.list.markDone(listRow);
        break;
    }
    QVERIFY(!result);
    QVERIFY(log.contains("Invalid index:"));
    QCOMPARE(f.rowsIn(RecordCategory::Todo), (QStringList{"a", "b"}));
    QCOMPARE(f.timer.getTaskDescription(), QString());
}

void TestTasksListModel::removeTodoTask() {
    Fixture f;
    QVERIFY(f.writeTasks(tasksFile({record("done today", "2026-06-17T09:00:00")})));
    f.list.load();
    f.list.addTodoTask("keep");
    f.list.addTodoTask("drop");
    // Waits for the pending save so that the drop from 3 to 2 records at the end comes from the
    // removal. Rows are now 0 "done today", 1 "keep" and 2 "drop".
    QTRY_COMPARE(f.readTasks().object().value("tasks").toArray().size(), 3);
    QSignalSpy changed(&f.list, &TasksListModel::dataChanged);
    TestSupport::LogCapture log;

    QVERIFY(!f.list.removeTodoTask(0));
    QVERIFY(log.contains("Task is not a TODO task"));

    QVERIFY(f.list.removeTodoTask(2));
    // One signal in total: the refused call on row 0 sent none, and the removal is reported as a
    // change of its row, not as a removed row, since the row stays in place.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList{"keep"});
    QCOMPARE(f.list.rowCount(), 3); // still in memory until the next re-evaluation
    // A row already removed isn't an open to-do item any more, so a second removal is refused.
    QVERIFY(!f.list.removeTodoTask(2));

    QTRY_COMPARE(f.readTasks().object().value("tasks").toArray().size(), 2);
}

void TestTasksListModel::markDone() {
    Fixture f;
    f.list.addTodoTask("todo");
    QVERIFY(f.list.markDone(0));
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList());
    QCOMPARE(f.rowsIn(RecordCategory::Today), QStringList{"todo"});
    // Marked done without running: no made-up duration is shown, the file keeps its placeholder.
    QCOMPARE(f.duration(0), QString());
    QTRY_VERIFY(QFile::exists(f.tasksPath()));
    const QJsonObject saved = f.readTasks().object().value("tasks").toArray().at(0).toObject();
    // The item takes the clock's current time as its start, and that hasn't moved since the
    // fixture was built.
    QCOMPARE(saved.value("start_time").toString(), NOW.toString(Qt::ISODate));
    QCOMPARE(saved.value("time_spent"), QJsonValue(1000));
}

void TestTasksListModel::markDonePreparedItemResetsTimer() {
    Fixture f;
    f.list.addTodoTask("prepared");
    f.list.addTodoTask("other");
    // This only prepares the timer with the item's text; nothing runs until timer.start().
    QVERIFY(f.list.startTodoTask(0));
    QCOMPARE(f.timer.getTaskDescription(), QString("prepared"));

    // Marking another item done must leave the prepared one in the timer. Only finishing the
    // prepared item itself clears the timer, or it could be started again after being done.
    QVERIFY(f.list.markDone(1));
    QCOMPARE(f.timer.getTaskDescription(), QString("prepared"));

    QSignalSpy reset(&f.timer, &Models::TaskModel::taskReset);
    QVERIFY(f.list.markDone(0));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(f.timer.getTaskDescription(), QString());
}

void TestTasksListModel::markDoneTakesOnlyTodoItems_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("timeSpent");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("category");

    // 5191 ms differs from the 1000 ms placeholder that marking done writes, so an overwritten
    // time would show.
    QTest::newRow("finished this morning") << "2026-06-17T09:00:00" << 5191 << false << int(RecordCategory::Today);
    // As after a move west or a clock set back: dated later than now, finished all the same.
    QTest::newRow("finished later today than now")
        << "2026-06-17T21:17:21" << 5191 << false << int(RecordCategory::Today);
    // Although dated 18 June, the record counts as Today: a start later than now doesn't turn it
    // into a to-do item, which takes the placeholder date.
    QTest::newRow("finished tomorrow by this clock")
        << "2026-06-18T01:00:00" << 5191 << false << int(RecordCategory::Today);
    QTest::newRow("to-do item that runs") << "9999-12-30T00:00:00" << 0 << true << int(RecordCategory::TodoInProgress);
}

// "Mark done" gives a record a new start and a placeholder time: on anything but an open to-do item
// it would destroy what was measured.
void TestTasksListModel::markDoneTakesOnlyTodoItems() {
    QFETCH(QString, start);
    QFETCH(int, timeSpent);
    QFETCH(bool, running);
    Fixture f;
    QVERIFY(f.writeTasks(tasksFile({record("focus", start, timeSpent)})));
    f.list.load();
    if (running) {
        QVERIFY(f.list.startTodoTask(0));
        QVERIFY(f.timer.start());
    }
    TestSupport::LogCapture log;

    QVERIFY(!f.list.markDone(0));
    QVERIFY(log.contains("Task is not a TODO task"));
    QTEST(f.list.data(f.list.index(0), TasksListModel::CategoryRole).toInt(), "category");
    QCOMPARE(f.list.data(f.list.index(0), TasksListModel::TimeSpentRole).toInt(), timeSpent);
    QCOMPARE(f.timer.getInProgress(), running);
    // For the running item this also shows that the file keeps the placeholder start and zero
    // time, so a load after an abrupt end would find an open to-do item again.
    f.list.save();
    const QJsonObject saved = f.readTasks().object().value("tasks").toArray().at(0).toObject();
    QCOMPARE(saved.value("start_time").toString(), start);
    QCOMPARE(saved.value("time_spent"), QJsonValue(timeSpent));
}

void TestTasksListModel::startCancelAndFinishTodoItem() {
    Fixture f;
    f.list.initialize();
    f.list.addTodoTask("write tests");
    f.list.addTodoTask("other");

    QVERIFY(f.list.startTodoTask(0));
    f.timer.setMinutes(1);
    QVERIFY(f.timer.start());
    // Starting takes the item out of the open ones, so one pending task is left and the reminder
    // pauses while the timer runs.
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList{"other"});
    QVERIFY(!f.list.isReminderActive());
    QCOMPARE(f.list.retrievePendingTasksCount(), 1);

    f.timer.cancel();
    QCOMPARE(f.rowsIn(RecordCategory::Todo), (QStringList{"write tests", "other"}));
    QVERIFY(f.list.isReminderActive());

    // The cancelled task is still prepared in the timer, so it starts again without another
    // startTodoTask().
    QVERIFY(f.timer.start());
    f.clock.advance(20000);
    f.timer.stop();
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList{"other"});
    QCOMPARE(f.rowsIn(RecordCategory::Today), QStringList{"write tests"});
    // Finishing appends a history record as row 2. The to-do row it came from stays in memory at
    // row 0, in neither of the lists checked above, so later rows keep their numbers.
    QCOMPARE(f.list.rowCount(), 3);
    QCOMPARE(f.duration(2), QString("20 s"));
    QVERIFY(f.list.isReminderActive());

    // About a second later the file holds the history record and the other to-do item only.
    QTRY_COMPARE(f.readTasks().object().value("tasks").toArray().size(), 2);
    const QJsonArray tasks = f.readTasks().object().value("tasks").toArray();
    QCOMPARE(tasks[1].toObject().value("description").toString(), QString("write tests"));
    QCOMPARE(tasks[1].toObject().value("time_spent"), QJsonValue(20000));
    // The record carries the time of the start, not of the stop 20 seconds later.
    QCOMPARE(tasks[1].toObject().value("start_time").toString(), NOW.toString(Qt::ISODate));
}

void TestTasksListModel::taskWithoutTodoItemFinishes() {
    Fixture f;
    f.list.initialize();
    TestSupport::LogCapture log;
    f.timer.setMinutes(1);
    // The extra spaces are deliberate: the recorded description must come out trimmed, with inner
    // runs of spaces reduced to one.
    f.timer.setTaskDescription("  free   task ");
    QVERIFY(f.timer.start());
    f.finishRunningTask();

    // The message is no error for the user: a task typed straight into the timer has no row to
    // mark, and is still recorded when it finishes.
    QVERIFY(log.contains("Started task is not a TODO task"));
    QCOMPARE(f.rowsIn(RecordCategory::Today), QStringList{"free task"});
    QCOMPARE(f.duration(0), QString("1 min"));
}

void TestTasksListModel::reevaluationMovesSections() {
    // Started at 23:30 with a task done at 23:10.
    Fixture f(QDateTime(QDate(2026, 6, 17), QTime(23, 30), Qt::LocalTime));
    QVERIFY(f.writeTasks(tasksFile({record("late task", "2026-06-17T23:10:00")})));
    f.list.load();
    QCOMPARE(f.rowsIn(RecordCategory::Today), QStringList{"late task"});

    QSignalSpy reset(&f.list, &TasksListModel::modelReset);
    QSignalSpy reevaluated(&f.list, &TasksListModel::sectionsReevaluated);
    TestSupport::LogCapture log;
    // Moves the clock from 23:30 to 00:30 of the next day, so the record changes its section
    // without any change to its data.
    f.clock.advance(3600000);
    // Invoked by name, the slot runs at once because model and test share a thread, so the results
    // can be checked right after the call.
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));

    QCOMPARE(f.rowsIn(RecordCategory::Yesterday), QStringList{"late task"});
    QVERIFY(log.contains("Any changes: true"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(reevaluated.count(), 1);

    // Weeks later the record is very old: in no filter, still saved, dropped by the next load.
    f.clock.advance(45LL * 24 * 3600000);
    // The product for 45 days is 3888000000 ms, more than a 32-bit int can hold, hence the LL in
    // the factor above.
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    QCOMPARE(f.rowsIn(RecordCategory::ThisMonth), QStringList());
    QCOMPARE(f.list.rowCount(), 1);
}

void TestTasksListModel::reevaluationSqueezesRemoved() {
    Fixture f;
    f.list.addTodoTask("keep");
    f.list.addTodoTask("remove");
    QVERIFY(f.list.removeTodoTask(1));
    QSignalSpy reset(&f.list, &TasksListModel::modelReset);
    TestSupport::LogCapture log;

    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    // Squeezing out a removed row doesn't count as a section change, yet the rows shift, so
    // attached views still need the one reset checked below.
    QVERIFY(log.contains("Any changes: false"));
    QVERIFY(log.contains("Squeezed size: 1 Original size: 2"));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(f.list.rowCount(), 1);
    QCOMPARE(f.description(0), QString("keep"));
}

void TestTasksListModel::reevaluationWithoutChanges() {
    Fixture f;
    QSignalSpy reevaluated(&f.list, &TasksListModel::sectionsReevaluated);
    QSignalSpy reset(&f.list, &TasksListModel::modelReset);
    TestSupport::LogCapture log;

    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    QVERIFY(log.contains("There're no tasks to reevaluate"));
    // sectionsReevaluated is sent even when there was nothing to do, so listeners can rely on it
    // for each run; a reset is sent only when rows moved or changed their section.
    QCOMPARE(reevaluated.count(), 1);

    f.list.addTodoTask("todo");
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    QVERIFY(log.contains("Any changes: false"));
    QVERIFY(log.contains("Squeezed size: 1 Original size: 1"));
    QCOMPARE(reset.count(), 0);
    QCOMPARE(reevaluated.count(), 2);
}

void TestTasksListModel::reevaluationKeepsItemInProgress() {
    Fixture f;
    f.list.addTodoTask("running");
    QVERIFY(f.list.startTodoTask(0));
    QVERIFY(f.timer.start());
    // The running item still has its placeholder start, so a re-evaluation going by the date alone
    // would put it back among the open items. The cancel below shows that the tie between timer
    // and row survived too.
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList());
    QCOMPARE(f.list.retrievePendingTasksCount(), 0);

    f.timer.cancel();
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList{"running"});
}

void TestTasksListModel::reminderFollowsTimerAndSetting() {
    Fixture f;
    // The settings are loaded before the list is initialized, and the list then takes the default
    // period of 1800000 ms, half an hour.
    f.settings.load();
    f.list.initialize();
    QVERIFY(f.list.isReminderActive());
    QCOMPARE(f.list.reminderIntervalMillis(), 1800000);

    TestSupport::LogCapture log;
    f.list.addTodoTask("a");
    f.list.addTodoTask("b");
    QVERIFY(log.contains("Timer is already running"));

    // Calls the slot directly instead of waiting half an hour for the reminder to fire.
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onPendingTodoReminder"));
    QCOMPARE(f.notifications.messages.size(), 1);
    QCOMPARE(f.notifications.messages.first().title, QString("2 TODO tasks are pending"));

    // A new period takes effect with the settings save that follows the change.
    f.settings.setTodoReminderSelectedIndex(1);
    // Straight after the change the old period is still in force; the wait below lets the delayed
    // settings save run, which brings in 900000 ms, a quarter of an hour.
    QCOMPARE(f.list.reminderIntervalMillis(), 1800000);
    QTRY_COMPARE(f.list.reminderIntervalMillis(), 900000);
    QVERIFY(log.contains("Current interval is 1800000"));

    f.timer.setMinutes(1);
    QVERIFY(f.timer.start());
    QVERIFY(!f.list.isReminderActive());
    // A to-do item added during the task does not wake the reminder.
    f.list.addTodoTask("c");
    QVERIFY(!f.list.isReminderActive());
    f.finishRunningTask();
    QVERIFY(f.list.isReminderActive());
    // The reminder resumes after the task with the period chosen last, not with the one it had at
    // the start.
    QCOMPARE(f.list.reminderIntervalMillis(), 900000);

    // "Never": the timer still runs hourly and only logs.
    f.settings.setTodoReminderSelectedIndex(0);
    QTRY_COMPARE(f.list.reminderIntervalMillis(), 3600000);
    // Earlier messages are dropped so that the emptiness check below covers this one call alone.
    f.notifications.clear();
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onPendingTodoReminder"));
    QVERIFY(f.notifications.messages.isEmpty());
    QVERIFY(log.contains("Reminder setting is OFF. Exiting..."));
}

void TestTasksListModel::durationTexts_data() {
    QTest::addColumn<int>("timeSpent");
    QTest::addColumn<QString>("text");
    // Under a minute the text is in seconds, then in minutes, and from an hour on in hours with
    // two-digit minutes: 3900000 ms is 65 minutes and gives "1 h 05 min". Full hours leave the
    // minutes out.
    QTest::newRow("seconds") << 45000 << "45 s";
    QTest::newRow("minutes") << 1500000 << "25 min";
    QTest::newRow("one hour five") << 3900000 << "1 h 05 min";
    QTest::newRow("two hours") << 7200000 << "2 h";
    QTest::newRow("an hour is not a minute") << 3600000 << "1 h";
    // Exactly 1000 ms is the placeholder of an item marked done without running, so it is shown as
    // no duration. The last row, 1003 ms, shows that a measured time close to it keeps its text.
    QTest::newRow("never measured") << 1000 << "";
    QTest::newRow("nothing") << 0 << "";
    QTest::newRow("just over a second") << 1003 << "1 s";
}

void TestTasksListModel::durationTexts() {
    QFETCH(int, timeSpent);
    Fixture f;
    QVERIFY(f.writeTasks(tasksFile({record("task", "2026-06-17T09:00:00", timeSpent)})));
    f.list.load();
    QTEST(f.duration(0), "text");
    // The file keeps the milliseconds as they were.
    f.list.save();
    QCOMPARE(f.readTasks().object().value("tasks").toArray().at(0).toObject().value("time_spent"),
             QJsonValue(timeSpent));
}

void TestTasksListModel::restoreRemovedTodoTask() {
    Fixture f;
    f.list.addTodoTask("first");
    f.list.addTodoTask("second");
    f.list.addTodoTask("third");
    QTRY_COMPARE(f.readTasks().object().value("tasks").toArray().size(), 3);
    TestSupport::LogCapture log;

    // Adding items offers nothing to undo; only a removal does.
    QVERIFY(!f.list.restoreRemovedTodoTask());
    QVERIFY(log.contains("Nothing to restore"));

    QVERIFY(f.list.removeTodoTask(1));
    // Waits until the file has lost the item, so that the later count of three proves that
    // restoring triggers a save of its own.
    QTRY_COMPARE(f.readTasks().object().value("tasks").toArray().size(), 2);
    QSignalSpy changed(&f.list, &TasksListModel::dataChanged);

    QVERIFY(f.list.restoreRemovedTodoTask());
    // The removed row never left the model, so bringing it back is one changed row and no
    // insertion.
    QCOMPARE(changed.count(), 1);
    // Back at its place, in what is shown and in what is stored.
    QCOMPARE(f.rowsIn(RecordCategory::Todo), (QStringList{"first", "second", "third"}));
    QTRY_COMPARE(f.readTasks().object().value("tasks").toArray().size(), 3);
    QCOMPARE(f.readTasks().object().value("tasks").toArray().at(1).toObject().value("description").toString(),
             QString("second"));
    QCOMPARE(f.list.retrievePendingTasksCount(), 3);

    // One undo per removal.
    QVERIFY(!f.list.restoreRemovedTodoTask());

    // A removal squeezed out by the hourly re-evaluation cannot come back half-way.
    QVERIFY(f.list.removeTodoTask(0));
    // The re-evaluation drops the removed row for good and shifts the ones behind it. An undo that
    // still held the old row number would hit the wrong item, so it has to be refused.
    QVERIFY(QMetaObject::invokeMethod(&f.list, "onReevaluation"));
    QVERIFY(!f.list.restoreRemovedTodoTask());
    QCOMPARE(f.rowsIn(RecordCategory::Todo), (QStringList{"second", "third"}));
}

void TestTasksListModel::restoreIsGoneAfterRestart() {
    Fixture f;
    f.list.addTodoTask("first");
    f.list.addTodoTask("second");
    QVERIFY(f.list.removeTodoTask(0));
    f.list.save(); // as at shutdown

    // Opens a second list on the same stored data while the first fixture is still alive. The
    // removal was remembered in memory only and the file has just the remaining item, so there is
    // nothing to restore.
    TestSupport::ModelStack::Reopened again(f);
    TasksListModel& reopened = again.list;
    reopened.load();
    QVERIFY(!reopened.restoreRemovedTodoTask());
    QCOMPARE(reopened.rowCount(), 1);
    QCOMPARE(reopened.data(reopened.index(0), TasksListModel::DescriptionRole).toString(), QString("second"));
}

void TestTasksListModel::undoCancelPutsTodoItemBackInProgress() {
    Fixture f;
    f.list.initialize();
    f.list.addTodoTask("write tests");
    QVERIFY(f.list.startTodoTask(0));
    f.timer.setMinutes(10);
    QVERIFY(f.timer.start());
    // One minute passes before the cancel and one more after the undo. The expected "2 min" shows
    // that the time before the cancel is kept.
    f.clock.advance(60000);
    f.timer.cancel();
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList{"write tests"});

    QVERIFY(f.timer.undoCancel());
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList());
    // With the run resumed, the reminder has to pause again, just as after an ordinary start.
    QVERIFY(!f.list.isReminderActive());

    f.clock.advance(60000);
    f.timer.stop();
    QCOMPARE(f.rowsIn(RecordCategory::Today), QStringList{"write tests"});
    // Row 1 is the appended history record; row 0 is the finished to-do item.
    QCOMPARE(f.duration(1), QString("2 min"));
    QCOMPARE(f.rowsIn(RecordCategory::Todo), QStringList());
}

// No window system is needed: this main creates a QCoreApplication, whose event loop is enough for
// the delayed saves. The moc file has to be included below because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestTasksListModel)
#include "tst_taskslistmodel.moc"
