/*
 * Drives a task list over a temporary data directory and checks how records move between
 * "tasks.json" and the yearly files under "history". A test usually writes raw files first, loads
 * the list, then saves, edits, removes or restores, and finally reads both places back from disk.
 * The archive is read either as plain JSON lines or through the archive reader, which skips what
 * it cannot read. Outside the test that kills a process, time stands at one fixed moment, so ages
 * in days give the same dates on every run. The list must be loaded after the files are written,
 * since it works on what it read.
 */
#include <QAbstractItemModelTester>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>
#include <memory>

#include "Common/systemenvironment.h"
#include "History/archivereader.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "fakeclock.h"
#include "logcapture.h"
#include "modelstack.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

using Models::TasksListModel;

namespace {

// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

// The full set of models on a fresh data directory, with a tester attached to the list. The base
// is built before the members, so the list exists when the tester takes its address. The tester
// follows the model's signals through the whole test and reports a broken model contract as a
// failure of that test.
struct Fixture : TestSupport::ModelStack {
    explicit Fixture(const QStringList& arguments = {})
        : ModelStack(NOW, arguments), tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest) {
        timer.initialize();
    }

    QString path(const QString& relative) const { return root.filePath(relative); }
    // Writes past the model, straight to the disk, so it has to come before the load. The result
    // goes to the caller because a failed write must stop the test there.
    bool writeTasks(const QJsonArray& tasks) const {
        return TestSupport::writeFile(path("tasks.json"), QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson());
    }
    // Content that does not parse, or has no "tasks" array, comes back as an empty array and not
    // as an error.
    QJsonArray savedTasks() const {
        return QJsonDocument::fromJson(TestSupport::readFile(path("tasks.json"))).object().value("tasks").toArray();
    }
    // Every line of one archive file, parsed.
    QJsonArray archived(const QString& year) const {
        // A line that does not parse is still added, as an empty object, so this count includes
        // torn lines. Tests that hold torn lines read through the archive reader instead.
        QJsonArray lines;
        const QList<QByteArray> rawLines = TestSupport::readFile(path("history/" + year + ".jsonl")).split('\n');
        for (const QByteArray& line : rawLines) {
            if (!line.isEmpty()) {
                lines.append(QJsonDocument::fromJson(line).object());
            }
        }
        return lines;
    }

    QAbstractItemModelTester tester;
};

// The start is written to the second and, for a local time, without an offset. NOW.addDays(-40)
// gives "2026-05-08T15:00:00".
QJsonObject record(const QString& description, const QDateTime& start, int timeSpent = 1500000) {
    return QJsonObject{
        {"description", description}, {"start_time", start.toString(Qt::ISODate)}, {"time_spent", timeSpent}};
}

// The records as they were written before ids: what a test file holds.
QJsonArray withoutIds(const QJsonArray& records) {
    QJsonArray stripped;
    for (const QJsonValue& value : records) {
        QJsonObject object = value.toObject();
        // Removing a key that is absent changes nothing, so records with and without an id can be
        // passed in alike.
        object.remove("id");
        stripped.append(object);
    }
    return stripped;
}

// The far future start with no time spent is how the file marks an item not yet worked on. The
// tests rely on such an item being neither archived nor editable.
QJsonObject todo(const QString& description) {
    return QJsonObject{{"description", description}, {"start_time", "9999-12-30T00:00:00"}, {"time_spent", 0}};
}

// Keeps the order and the duplicates, so comparing two of these lists also checks the position and
// number of the records.
QStringList descriptions(const QJsonArray& records) {
    QStringList names;
    for (const QJsonValue& value : records) {
        names << value.toObject().value("description").toString();
    }
    return names;
}

} // namespace

// QtTest runs the private slots in the order of their declaration and calls a slot ending in
// "_data" first to fill the table for its namesake. The class has no members: each test builds its
// own data directory, so no test depends on what another left behind.
class TestArchive : public QObject {
    Q_OBJECT

private slots:
    void recordsLeavingTheList_data();
    void recordsLeavingTheList();
    void archivedRecordKeepsItsKeysAndValues();
    void recordStaysInTheListWhenTheArchiveCannotBeWritten();
    void recordInBothFilesIsArchivedOnce();
    void tornLastLineIsSkippedAndKept();
    void inMemoryWritesNoArchive();
    void killAtAnyMomentLosesAndDuplicatesNothing();
    void readerAgreesWithTheJsonParser_data();
    void readerAgreesWithTheJsonParser();
    void editAndRemoveReachBothFiles_data();
    void editAndRemoveReachBothFiles();
    void removalFindsWhatTheReaderCounts_data();
    void removalFindsWhatTheReaderCounts();
    void onlyFinishedRecordsCanBeEdited();
    void undoneRemovalRestoresBothFiles_data();
    void undoneRemovalRestoresBothFiles();
    void removalWithoutUndoOutlastsARestart();
};

void TestArchive::recordsLeavingTheList_data() {
    QTest::addColumn<QJsonArray>("tasks");
    QTest::addColumn<QStringList>("kept");         // in "tasks.json" after the save
    QTest::addColumn<QStringList>("archived2026"); // in "history/2026.jsonl"
    QTest::addColumn<QStringList>("archived2025");

    // Seen from 17 June 2026, 30 days ago is 18 May and 40 days ago is 8 May. The rows expect the
    // first to stay and the second to leave, so the age limit lies between them.
    const QJsonObject today = record("today", NOW.addSecs(-3600));
    const QJsonObject lastMonth = record("30 days ago", NOW.addDays(-30));
    const QJsonObject old = record("40 days ago", NOW.addDays(-40));
    // The last second of 2025. With its 25 minutes the work ends on 1 January 2026, so filing by
    // the end instead of the start would put it into the wrong year's file.
    const QJsonObject lastYear = record("last December", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
    // "yesterday" is no ISO date, so there is neither an age to judge nor a year to name a file
    // after. Such a record has to stay in the list or it would be lost.
    const QJsonObject invalidDate{{"description", "no date"}, {"start_time", "yesterday"}, {"time_spent", 5000}};

    QTest::newRow("nothing old") << QJsonArray{today, lastMonth} << QStringList{"today", "30 days ago"} << QStringList()
                                 << QStringList();
    QTest::newRow("old at load") << QJsonArray{old, today} << QStringList{"today"} << QStringList{"40 days ago"}
                                 << QStringList();
    QTest::newRow("one file per year of the start")
        << QJsonArray{lastYear, old} << QStringList() << QStringList{"40 days ago"} << QStringList{"last December"};
    QTest::newRow("to-do items and undated records stay")
        << QJsonArray{todo("write report"), invalidDate, old} << QStringList{"write report", "no date"}
        << QStringList{"40 days ago"} << QStringList();
}

void TestArchive::recordsLeavingTheList() {
    QFETCH(QJsonArray, tasks);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, archived2026);
    QFETCH(QStringList, archived2025);

    Fixture f;
    QVERIFY(f.writeTasks(tasks));
    f.list.load();
    // Nothing is archived before a save would drop a record.
    QVERIFY(!QDir(f.path("history")).exists());
    // The save is the step that moves old records: it appends them to the archive and leaves them
    // out of "tasks.json".
    f.list.save();

    QCOMPARE(descriptions(f.savedTasks()), kept);
    QCOMPARE(descriptions(f.archived("2026")), archived2026);
    QCOMPARE(descriptions(f.archived("2025")), archived2025);
}

void TestArchive::archivedRecordKeepsItsKeysAndValues() {
    Fixture f;
    // Quotes and a line break are what could damage a format of one record per line: the break
    // must be written as an escape, or the record would fall into two unreadable halves. The odd
    // 1234567 would show any rounding of the time to seconds or minutes.
    const QJsonObject old = record("Quarterly \"review\", part 1\nwith a line break", NOW.addDays(-45), 1234567);
    QVERIFY(f.writeTasks({old}));
    f.list.load();
    f.list.save();
    // Every key and value as it was, and the id it got at the load beside them.
    const QJsonArray archived = f.archived("2026");
    // Comparing whole arrays also proves that there is exactly one record, so taking the first one
    // below cannot run into an empty array.
    QCOMPARE(withoutIds(archived), QJsonArray{old});
    // A missing or malformed id parses to a null UUID, so this one check covers both.
    QVERIFY(!QUuid::fromString(archived.first().toObject().value("id").toString()).isNull());
}

void TestArchive::recordStaysInTheListWhenTheArchiveCannotBeWritten() {
    Fixture f;
    // A file where the archive directory belongs: the directory cannot be made.
    QVERIFY(TestSupport::writeFile(f.path("history"), "in the way"));
    QVERIFY(f.writeTasks({record("40 days ago", NOW.addDays(-40)), record("today", NOW)}));
    f.list.load();
    f.list.save();
    // A record may leave the list only after the archive has it. Here the append fails, so the
    // save must write the old record back to "tasks.json" beside the new one.
    QCOMPARE(descriptions(f.savedTasks()), (QStringList{"40 days ago", "today"}));

    // Once the archive can be written, the next save moves the record there.
    QVERIFY(QFile::remove(f.path("history")));
    // There is no second load: the list in memory must still hold the old record after the failed
    // attempt, and this save has to try the move again.
    f.list.save();
    QCOMPARE(descriptions(f.savedTasks()), QStringList{"today"});
    QCOMPARE(descriptions(f.archived("2026")), QStringList{"40 days ago"});
}

void TestArchive::recordInBothFilesIsArchivedOnce() {
    // What a crash between the archive append and the list save leaves behind.
    Fixture f;
    // All three records share one start and only the first is in the archive already. The other
    // two differ from it in just the text or just the time, so a comparison by start alone would
    // take them for copies and lose them.
    const QJsonObject old = record("40 days ago", NOW.addDays(-40));
    const QJsonObject sameStartOtherText = record("another task", NOW.addDays(-40));
    const QJsonObject sameStartOtherTime = record("40 days ago", NOW.addDays(-40), 60000);
    // The archived line has no id, while the listed record gets one at the load. The two can
    // therefore be matched only by their content.
    QVERIFY(
        TestSupport::writeFile(f.path("history/2026.jsonl"), QJsonDocument(old).toJson(QJsonDocument::Compact) + '\n'));
    QVERIFY(f.writeTasks({old, sameStartOtherText, sameStartOtherTime}));
    f.list.load();
    f.list.save();
    QCOMPARE(withoutIds(f.archived("2026")), (QJsonArray{old, sameStartOtherText, sameStartOtherTime}));
    // The record that was already archived leaves the list as well, although nothing was appended
    // for it.
    QVERIFY(f.savedTasks().isEmpty());
}

void TestArchive::tornLastLineIsSkippedAndKept() {
    Fixture f;
    const QJsonObject earlier = record("earlier", NOW.addDays(-50));
    // Cut in the middle of a key and without a newline, as a write that was interrupted would
    // leave it.
    const QByteArray torn = R"({"description":"cut off","start_ti)";
    const QByteArray before = QJsonDocument(earlier).toJson(QJsonDocument::Compact) + '\n' + torn;
    QVERIFY(TestSupport::writeFile(f.path("history/2026.jsonl"), before));
    QVERIFY(f.writeTasks({record("40 days ago", NOW.addDays(-40))}));
    f.list.load();

    // The capture starts after the load, so the count below covers only what the save logs. The
    // save reads the archive to find records already there, and that is where it meets the torn
    // line.
    TestSupport::LogCapture log;
    f.list.save();
    QCOMPARE(log.count("Skipping unreadable line 2 of " + f.path("history/2026.jsonl")), 1);

    // The torn line is still there, and the new record sits on a line of its own after it.
    const QByteArray after = TestSupport::readFile(f.path("history/2026.jsonl"));
    // The torn text has no newline of its own, so the append must first write one. Otherwise the
    // new record would be glued to the fragment and both would be unreadable.
    QVERIFY(after.startsWith(before + '\n'));
    QStringList read;
    History::ArchiveReader::readFile(f.path("history/2026.jsonl"),
                                     [&read](const History::HistoryEntry& entry) { read << entry.description; });
    QCOMPARE(read, (QStringList{"earlier", "40 days ago"}));
}

void TestArchive::inMemoryWritesNoArchive() {
    // The first argument takes the place of the program name, and the option follows it as on a
    // real command line.
    Fixture f({"kestrova", "--in-memory"});
    const QJsonArray tasks{record("40 days ago", NOW.addDays(-40))};
    QVERIFY(f.writeTasks(tasks));
    f.list.load();
    f.list.save();
    QVERIFY(!QDir(f.path("history")).exists());
    // Compared without taking ids out: a save that reached the disk would have dropped the old
    // record or added an id, so equality shows that the file was left as the test wrote it.
    QCOMPARE(f.savedTasks(), tasks);
}

void TestArchive::killAtAnyMomentLosesAndDuplicatesNothing() {
    // One data directory serves all ten runs, so each run starts on what the earlier kills and
    // recoveries left, and the checks for duplicates reach across runs.
    TestSupport::TemporaryDataRoot root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // On Linux, Qt finds the data location through this variable. The child process thereby writes
    // to the same directory that is read below.
    environment.insert("XDG_DATA_HOME", root.dataHome());

    for (int run = 0; run < 10; ++run) {
        QProcess hammer;
        hammer.setProcessEnvironment(environment);
        hammer.start(QStringLiteral(ARCHIVEHAMMER_BINARY), {QStringLiteral("run%1").arg(run)});
        QVERIFY(hammer.waitForStarted());
        // The countdown starts only once the child has printed something. A kill before that could
        // hit its start-up, when there is nothing to lose yet.
        QVERIFY(hammer.waitForReadyRead(30000));
        // The upper bound is exclusive, so the kill comes 5 to 299 milliseconds later, at a
        // different point of the child's work in each run.
        QTest::qWait(QRandomGenerator::global()->bounded(5, 300));
        hammer.kill();
        // The files may be read only when the process is gone, or it could still be writing while
        // the recovery below runs.
        QVERIFY(hammer.waitForFinished());

        // What the next start does with whatever the kill left.
        Common::SystemEnvironment env(QStringList{});
        TestSupport::RecordingNotificationService notifications;
        Models::SettingsModel settings(env);
        Common::SystemClock clock;
        Models::TaskModel timer(env, notifications, settings, clock);
        History::ArchiveWriter archive(env);
        TasksListModel list(env, timer, settings, clock, archive);
        // The load takes up whatever list survived the kill, and the save moves its old records to
        // the archive. A record that the child had appended but not yet taken off the list is in
        // both files at this point and must not be appended again.
        list.load();
        list.save();

        // Counts by key find duplicates, while the set of descriptions finds gaps. Both are filled
        // from all yearly files before anything is checked.
        QHash<QString, int> copies;
        QSet<QString> names;
        int lastRound = -1;
        const QString tag = QStringLiteral("run%1").arg(run);
        for (const QString& file : QDir(root.filePath("history")).entryList({"*.jsonl"}, QDir::Files)) {
            History::ArchiveReader::readFile(root.filePath("history/" + file), [&](const History::HistoryEntry& entry) {
                ++copies[entry.key()];
                names.insert(entry.description);
                if (entry.description.startsWith(tag + ' ')) {
                    // The second word of the description is the round: "run3 12 #4" gives 12. The
                    // space after the tag in the test above keeps a longer tag with the same
                    // beginning from matching.
                    lastRound = std::max(lastRound, entry.description.section(' ', 1, 1).toInt());
                }
            });
        }
        for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
            QVERIFY2(it.value() == 1, qPrintable("archived twice: " + it.key()));
        }
        // Every round of this run up to the last one the archive knows is there in full.
        QStringList missing;
        // Each round consists of five records, numbered 0 to 4. With 2 as the last round known to
        // the archive, 15 names must be there; a round archived only in part shows up as missing.
        for (int round = 0; round <= lastRound; ++round) {
            for (int i = 0; i < 5; ++i) {
                const QString name = QStringLiteral("%1 %2 #%3").arg(tag).arg(round).arg(i);
                if (!names.contains(name)) {
                    missing << name;
                }
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        // With no record of this run found, the last round stays at -1 and the loop above checks
        // nothing. This line keeps such a run from passing.
        QVERIFY(lastRound >= 0);
    }
}

// The rows give only the input. What the reader should make of a line is not written down here:
// the test asks Qt's JSON parser, so a new row needs no expected value.
void TestArchive::readerAgreesWithTheJsonParser_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("as written") << QByteArray(
        R"({"description":"Write","start_time":"2026-05-01T10:00:00","time_spent":60000})");
    QTest::newRow("spaces and other order")
        << QByteArray(R"(  { "time_spent" : 5 , "start_time":"x", "description" : "a" }  )");
    // In a raw string literal the backslashes reach the reader as they stand, so it is the reader
    // that has to decode the escapes, including the surrogate pair at the end.
    QTest::newRow("escapes") << QByteArray(R"({"description":"q\"b\\s\/n\nt\tu\u00e4\ud83d\ude00","time_spent":1})");
    QTest::newRow("raw UTF-8") << QByteArray("{\"description\":\"\xc3\xa4\xe6\x97\xa5\"}");
    QTest::newRow("fraction") << QByteArray(R"({"description":"a","time_spent":1500.5})");
    QTest::newRow("exponent") << QByteArray(R"({"description":"a","time_spent":1.5e3})");
    // Above 2147483647, the largest signed 32-bit number, so a plain conversion to such an integer
    // would overflow.
    QTest::newRow("too large") << QByteArray(R"({"description":"a","time_spent":3000000000})");
    QTest::newRow("negative") << QByteArray(R"({"description":"a","time_spent":-20})");
    QTest::newRow("time as text") << QByteArray(R"({"description":"a","time_spent":"1500"})");
    QTest::newRow("start as number") << QByteArray(R"({"description":"a","start_time":7})");
    QTest::newRow("description as number") << QByteArray(R"({"description":42})");
    QTest::newRow("no description") << QByteArray(R"({"start_time":"2026-05-01T10:00:00"})");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("nested value") << QByteArray(R"({"description":"a","tags":["x"],"time_spent":3})");
    QTest::newRow("null and true") << QByteArray(R"({"description":"a","done":true,"note":null})");
    // The escape stands for "i", so the key is "description" only after decoding. A search for the
    // plain bytes of the key would miss it.
    QTest::newRow("escaped key") << QByteArray(R"({"descr\u0069ption":"a"})");
    QTest::newRow("torn") << QByteArray(R"({"description":"a","start_ti)");
    QTest::newRow("trailing text") << QByteArray(R"({"description":"a"} x)");
    QTest::newRow("bad escape") << QByteArray(R"({"description":"\q"})");
    QTest::newRow("array") << QByteArray(R"([{"description":"a"}])");

    // Lines a fast reader easily takes differently from the JSON parser.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"description\":\"a\xff\"}");
    QTest::newRow("overlong UTF-8") << QByteArray("{\"description\":\"\xc0\x80\"}");
    QTest::newRow("UTF-8 surrogate") << QByteArray("{\"description\":\"\xed\xa0\x80\"}");
    // These four bytes would give U+110000, one past the last valid code point.
    QTest::newRow("UTF-8 beyond U+10FFFF") << QByteArray("{\"description\":\"\xf4\x90\x80\x80\"}");
    QTest::newRow("UTF-8 cut short") << QByteArray("{\"description\":\"\xe6\x97\"}");
    QTest::newRow("invalid UTF-8 in a key") << QByteArray("{\"description\":\"a\",\"\xff\":1}");
    QTest::newRow("noncharacter") << QByteArray("{\"description\":\"\xef\xbf\xbe\"}");
    QTest::newRow("raw control character") << QByteArray("{\"description\":\"a\x01\x7f\"}");
    // The literal is split because a hexadecimal escape takes in all hexadecimal digits that
    // follow, and the "b" would become part of the last byte.
    QTest::newRow("U+FEFF after an escape") << QByteArray("{\"description\":\"\\n\xef\xbb\xbf"
                                                          "b\"}");
    QTest::newRow("U+FEFF starting a text") << QByteArray("{\"description\":\"\xef\xbb\xbf"
                                                          "b\"}");
    QTest::newRow("U+FEFF starting a key") << QByteArray("{\"\xef\xbb\xbf"
                                                         "description\":\"b\"}");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{\"description\":\"a\"}");
    // The NUL is added as a character, since one inside the literal would end the text for the
    // QByteArray constructor.
    QTest::newRow("NUL after the object") << QByteArray(R"({"description":"a"})") + '\0';
    // Number conversions often accept a leading sign or space, as in this row and the next. JSON
    // wants exactly four hexadecimal digits.
    QTest::newRow("\\u with a sign") << QByteArray(R"({"description":"\u+123"})");
    QTest::newRow("\\u with a space") << QByteArray(R"({"description":"\u 12a"})");
    QTest::newRow("\\u cut short") << QByteArray(R"({"description":"\u12"})");
    QTest::newRow("lone surrogate escape") << QByteArray(R"({"description":"\ud800x\uDC00"})");
    QTest::newRow("plus sign") << QByteArray(R"({"description":"a","time_spent":+5})");
    QTest::newRow("leading zero") << QByteArray(R"({"description":"a","time_spent":01})");
    QTest::newRow("minus alone") << QByteArray(R"({"description":"a","time_spent":-})");
    QTest::newRow("minus zero") << QByteArray(R"({"description":"a","time_spent":-0})");
    QTest::newRow("point without digits") << QByteArray(R"({"description":"a","time_spent":1.})");
    QTest::newRow("fraction without integer") << QByteArray(R"({"description":"a","time_spent":.5})");
    // Too small for a double, and the next row is too large for one, so both test what the number
    // conversion does at the ends of its range.
    QTest::newRow("exponent underflow") << QByteArray(R"({"description":"a","time_spent":1e-400})");
    QTest::newRow("exponent overflow") << QByteArray(R"({"description":"a","time_spent":1e400})");
    QTest::newRow("twenty digits") << QByteArray(R"({"description":"a","time_spent":12345678901234567890})");
    QTest::newRow("hex number") << QByteArray(R"({"description":"a","time_spent":0x10})");
    // In this row and those that follow, a key appears twice or changes its type. The reader must
    // settle on the same value as the parser, also when a usable value is followed by an unusable
    // one.
    QTest::newRow("description twice") << QByteArray(R"({"description":"a","description":"b"})");
    QTest::newRow("description, then a number") << QByteArray(R"({"description":"a","description":5})");
    QTest::newRow("number, then a description") << QByteArray(R"({"description":5,"description":"a"})");
    QTest::newRow("time twice") << QByteArray(R"({"description":"a","time_spent":5,"time_spent":"x"})");
    QTest::newRow("start twice") << QByteArray(R"({"description":"a","start_time":"s","start_time":7})");
}

void TestArchive::readerAgreesWithTheJsonParser() {
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    const QString path = dir.filePath("2026.jsonl");
    QVERIFY(TestSupport::writeFile(path, line + '\n'));

    QList<History::HistoryEntry> read;
    History::ArchiveReader::readFile(path, [&read](const History::HistoryEntry& entry) { read << entry; });

    // The parser gets the line without the newline that ends it in the file, since that newline
    // belongs to the file format and not to the record.
    const QJsonDocument document = QJsonDocument::fromJson(line);
    History::HistoryEntry expected;
    // Two conditions make a record: the line must be a JSON object, and the entry must accept its
    // fields. Valid JSON such as an array is therefore expected to be skipped.
    const bool isRecord = document.isObject() && History::HistoryEntry::fromJson(document.object(), expected);
    // A mismatch ends the test here, so the first entry is looked at below only when there is one.
    QCOMPARE(read.size(), isRecord ? 1 : 0);
    if (isRecord) {
        QCOMPARE(read.first().description, expected.description);
        // The start is compared as text, so starts that are no dates, such as "x", are covered
        // too.
        QCOMPARE(read.first().startText, expected.startText);
        QCOMPARE(read.first().timeSpent, expected.timeSpent);
    }
}

void TestArchive::editAndRemoveReachBothFiles_data() {
    QTest::addColumn<bool>("alsoArchived");      // as a crash between the archive and the list save leaves it
    QTest::addColumn<QString>("newDescription"); // empty: remove the record
    QTest::newRow("edit") << false << "Typo fixed";
    QTest::newRow("remove") << false << QString();
    QTest::newRow("edit, also archived") << true << "Typo fixed";
    QTest::newRow("remove, also archived") << true << QString();
}

void TestArchive::editAndRemoveReachBothFiles() {
    QFETCH(bool, alsoArchived);
    QFETCH(QString, newDescription);

    Fixture f;
    const QJsonObject typo = record("Tpyo", NOW.addSecs(-3600));
    const QJsonObject other = record("other", NOW.addSecs(-7200));
    const QByteArray torn = R"({"description":"cut)";
    // The torn fragment comes last and has no newline, so a rewrite of the file has to carry over
    // a tail that is no record.
    const QByteArray archive = QJsonDocument(other).toJson(QJsonDocument::Compact) + '\n' +
                               (alsoArchived ? QJsonDocument(typo).toJson(QJsonDocument::Compact) + '\n' : "") + torn;
    QVERIFY(TestSupport::writeFile(f.path("history/2026.jsonl"), archive));
    QVERIFY(f.writeTasks({todo("a to-do item"), typo, other}));
    f.list.load();

    // Row 1 is the misspelt record, behind the to-do item in row 0. Both calls report whether they
    // did anything.
    const bool done =
        newDescription.isEmpty() ? f.list.removeRecord(1) : f.list.editRecordDescription(1, newDescription);
    QVERIFY(done);
    const QStringList expectedList = newDescription.isEmpty() ? QStringList{"a to-do item", "other"}
                                                              : QStringList{"a to-do item", newDescription, "other"};
    // The list reaches the disk some time after the change, so the comparison is repeated until it
    // holds or times out. The archive below is read at once.
    QTRY_COMPARE(descriptions(f.savedTasks()), expectedList);

    // The archive changes only where it holds the record; the torn line is never rewritten away.
    const QByteArray after = TestSupport::readFile(f.path("history/2026.jsonl"));
    QVERIFY(after.endsWith(torn));
    QStringList archived;
    History::ArchiveReader::readFile(f.path("history/2026.jsonl"), [&archived](const History::HistoryEntry& entry) {
        archived << entry.description;
    });
    QStringList expectedArchive{"other"};
    // An edit changes the archived copy where it stands, behind "other", and a removal takes it
    // out. When the archive never held the record, an edit must not add it.
    if (alsoArchived && !newDescription.isEmpty()) {
        expectedArchive << newDescription;
    }
    QCOMPARE(archived, expectedArchive);
}

void TestArchive::removalFindsWhatTheReaderCounts_data() {
    // One hand-edited archive line for the record "Tpyo" of an hour ago, 25 minutes long.
    QTest::addColumn<QByteArray>("line");
    // An hour before NOW is "2026-06-17T14:00:00", the same start that the listed record has, so
    // the rows differ from it only in how the line is spelt.
    const QByteArray start = NOW.addSecs(-3600).toString(Qt::ISODate).toLatin1();
    QTest::newRow("as written") << R"({"description":"Tpyo","start_time":")" + start + R"(","time_spent":1500000})";
    QTest::newRow("fraction") << R"({"description":"Tpyo","start_time":")" + start + R"(","time_spent":1500000.0})";
    QTest::newRow("escaped") << R"({"description":"\u0054pyo","start_time":")" + start + R"(","time_spent":1500000})";
    QTest::newRow("plus sign") << R"({"description":"Tpyo","start_time":")" + start + R"(","time_spent":+1500000})";
    QTest::newRow("leading zero") << R"({"description":"Tpyo","start_time":")" + start + R"(","time_spent":01500000})";
    // A lenient conversion would read "+06f" as hexadecimal 6f, the letter "o", and so arrive at
    // "Tpyo". The removal must not be more generous here than the reader.
    QTest::newRow("\\u with a sign") << R"({"description":"Tpy\u+06f","start_time":")" + start +
                                            R"(","time_spent":1500000})";
    QTest::newRow("invalid UTF-8") << "{\"description\":\"Tpyo\xff\",\"start_time\":\"" + start +
                                          "\",\"time_spent\":1500000}";
    // Only the second description matches the list. Whether the line counts as the record depends
    // on which of the two the reader keeps.
    QTest::newRow("duplicate key") << R"({"description":"x","start_time":")" + start +
                                          R"(","time_spent":1500000,"description":"Tpyo"})";
}

void TestArchive::removalFindsWhatTheReaderCounts() {
    QFETCH(QByteArray, line);

    Fixture f;
    const QJsonObject typo = record("Tpyo", NOW.addSecs(-3600));
    QVERIFY(TestSupport::writeFile(f.path("history/2026.jsonl"), line + '\n'));
    QVERIFY(f.writeTasks({todo("a to-do item"), typo}));
    f.list.load();
    // Counts with the same reader before and after the removal, so the test needs no opinion of
    // its own on which spellings are valid.
    const auto counted = [&f]() {
        int typos = 0;
        History::ArchiveReader::readFile(f.path("history/2026.jsonl"), [&typos](const History::HistoryEntry& entry) {
            typos += entry.description == QLatin1String("Tpyo") ? 1 : 0;
        });
        return typos;
    };
    const int before = counted();

    QVERIFY(f.list.removeRecord(1));
    // What the statistics and exports counted, the removal took out; what they skipped, it kept.
    QCOMPARE(counted(), 0);
    // If the reader counted the line, before is 1 and the line must be gone. If it skipped the
    // line, before is 0 and the very same bytes must still be in the file.
    QCOMPARE(TestSupport::readFile(f.path("history/2026.jsonl")).contains(line), before == 0);
}

void TestArchive::onlyFinishedRecordsCanBeEdited() {
    Fixture f;
    QVERIFY(f.writeTasks({todo("a to-do item"), record("done", NOW.addSecs(-60))}));
    f.list.load();
    // Each refused call hits a different limit: a to-do item cannot be edited or removed, a
    // finished record cannot get an empty description, and row 7 does not exist in a list of two.
    QVERIFY(!f.list.editRecordDescription(0, "changed"));
    QVERIFY(!f.list.removeRecord(0));
    QVERIFY(!f.list.editRecordDescription(1, QString()));
    QVERIFY(!f.list.removeRecord(7));
    // A refusal must also leave the model alone, so both descriptions are read back.
    QCOMPARE(f.list.data(f.list.index(0), TasksListModel::DescriptionRole).toString(), QString("a to-do item"));
    QCOMPARE(f.list.data(f.list.index(1), TasksListModel::DescriptionRole).toString(), QString("done"));
}

void TestArchive::undoneRemovalRestoresBothFiles_data() {
    QTest::addColumn<bool>("alsoArchived");
    QTest::newRow("only in the list") << false;
    QTest::newRow("also archived") << true;
}

void TestArchive::undoneRemovalRestoresBothFiles() {
    QFETCH(bool, alsoArchived);

    Fixture f;
    const QJsonObject typo = record("Tpyo", NOW.addSecs(-3600));
    const QJsonObject other = record("other", NOW.addSecs(-7200));
    // Spaced out as by hand: the undo brings back this very line, not a rewritten one.
    const QByteArray typoLine = QJsonDocument(typo).toJson(QJsonDocument::Indented).simplified();
    const QByteArray archive = QJsonDocument(other).toJson(QJsonDocument::Compact) + '\n' +
                               (alsoArchived ? typoLine + '\n' : QByteArray()) + R"({"description":"cut)";
    QVERIFY(TestSupport::writeFile(f.path("history/2026.jsonl"), archive));
    QVERIFY(f.writeTasks({todo("a to-do item"), typo, other}));
    f.list.load();

    QVERIFY(f.list.removeRecord(1));
    QTRY_COMPARE(descriptions(f.savedTasks()), (QStringList{"a to-do item", "other"}));
    // Holds in both rows of the table: the line was either taken out or never there.
    QCOMPARE(TestSupport::readFile(f.path("history/2026.jsonl")).contains(typoLine), false);

    QVERIFY(f.list.restoreRemovedRecord());
    // The whole file is compared byte for byte, so the line must return to its old place, between
    // "other" and the torn end, with its spacing intact. If the record was never archived, the
    // undo must not add it.
    QCOMPARE(TestSupport::readFile(f.path("history/2026.jsonl")), archive);
    // The record is back in row 1, and its start at 14:00 on the day of NOW puts it under today
    // again.
    QVERIFY(f.list.isInCategory(1, Common::RecordCategory::Today));
    QCOMPARE(f.list.data(f.list.index(1), TasksListModel::DescriptionRole).toString(), QString("Tpyo"));
    QTRY_COMPARE(descriptions(f.savedTasks()), (QStringList{"a to-do item", "Tpyo", "other"}));
    QCOMPARE(f.savedTasks().at(1).toObject().value("time_spent"), typo.value("time_spent"));

    // One undo per removal.
    QVERIFY(!f.list.restoreRemovedRecord());
    // A second undo that was refused but still wrote to the archive would leave the line there
    // twice.
    QCOMPARE(TestSupport::readFile(f.path("history/2026.jsonl")), archive);
}

void TestArchive::removalWithoutUndoOutlastsARestart() {
    Fixture f;
    const QJsonObject gone = record("gone", NOW.addSecs(-3600));
    const QByteArray line = QJsonDocument(gone).toJson(QJsonDocument::Compact) + '\n';
    QVERIFY(TestSupport::writeFile(f.path("history/2026.jsonl"), line));
    QVERIFY(f.writeTasks({gone, record("kept", NOW.addSecs(-60))}));
    f.list.load();
    QVERIFY(f.list.removeRecord(0));
    // The save after a removal is delayed, so without this call "tasks.json" could still hold the
    // record when the second list reads it.
    f.list.flushPendingSave(); // as at a close while the banner shows

    // A second set of models on the same data directory, which knows only what reached the files.
    // The removal has to be there, while the chance to undo it ends with the first list.
    TestSupport::ModelStack::Reopened again(f);
    TasksListModel& reopened = again.list;
    reopened.load();
    QVERIFY(!reopened.restoreRemovedRecord());
    QCOMPARE(reopened.rowCount(), 1);
    QCOMPARE(reopened.data(reopened.index(0), TasksListModel::DescriptionRole).toString(), QString("kept"));
    // The removed record was the only line of the archive, so nothing may be left of it.
    QCOMPARE(TestSupport::readFile(f.path("history/2026.jsonl")), QByteArray());
}

// No GUI application is created, but there is still an event loop, which the delayed saves need
// while a comparison is being repeated.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
