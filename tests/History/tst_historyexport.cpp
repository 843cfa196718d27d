/*
 * Checks the export of the recorded history as CSV, JSON and iCalendar on three levels: single
 * rows and fields, whole outputs, and the program run with --export. writeFixture() lays out a
 * small data root, and exportOf() reads and writes it within the test process. Those bytes are
 * compared with the golden files and also serve as the expectation for what the child process
 * prints or saves. The iCalendar tests undo folding and escaping with helpers of their own, so
 * that the writer is not checked with its own code. The command line tests need the path of the
 * program in KESTROVA_BINARY.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include "History/csvexporter.h"
#include "History/exportrow.h"
#include "History/historyexport.h"
#include "History/icsexporter.h"
#include "childprocess.h"
#include "temporarydataroot.h"

using History::HistoryExport;

namespace {

// Far over the 75 bytes an iCalendar line may have, and mostly characters of two or three bytes,
// so that a fold made by counting bytes alone would land inside one.
const QString LONG_TEXT =
    QStringLiteral("Lange Beschreibung mit Umlauten: ") + QStringLiteral("äöü ß €, ").repeated(12);

QJsonObject record(const QString& description, const QString& start, int timeSpent) {
    return QJsonObject{{"description", description}, {"start_time", start}, {"time_spent", timeSpent}};
}

QByteArray jsonLines(const QJsonArray& records) {
    QByteArray lines;
    for (const QJsonValue& value : records) {
        lines += QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact) + '\n';
    }
    return lines;
}

// A small history with descriptions that break naive writers, spread over the archive and the list.
bool writeFixture(const QString& dataRoot) {
    // Goes into the 2026 archive and into the task list, as a record does that is in both places;
    // the export has to show it once.
    const QJsonObject inBoth = record("Say \"hello\", world", "2026-05-04T08:00:00", 1500000);
    // Starts in 2025 and ends at 00:30 in 2026; it lies in the file of the year it started.
    const QJsonArray archive2025{record("=SUM(A1:A2)", "2025-12-31T23:30:00", 3600000)};
    const QJsonArray archive2026{
        record("two\nlines", "2026-03-29T01:30:00", 3600000), // across the spring change
        inBoth,
        record("a;b\\c", "2026-05-05T10:00:00", 61500),
    };
    // The last entry, dated 9999 and without time, is an open to-do item. It is there to be left
    // out, and the list of summaries expected from the iCalendar export does not have it.
    const QJsonArray tasks{
        inBoth,
        record("-1 and +2", "2026-06-16T09:00:00", 900000),
        record("@team Überprüfung der Grüße, 日本語 ✓", "2026-06-17T07:00:00", 2700000),
        record(LONG_TEXT, "2026-06-17T11:00:00", 1200000),
        record("a to-do item", "9999-12-30T00:00:00", 0),
    };
    return TestSupport::writeFile(dataRoot + "/history/2025.jsonl", jsonLines(archive2025)) &&
           TestSupport::writeFile(dataRoot + "/history/2026.jsonl", jsonLines(archive2026)) &&
           TestSupport::writeFile(dataRoot + "/tasks.json", QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson());
}

QByteArray exportOf(const QString& dataRoot, HistoryExport::Format format, bool utf8Signature = false) {
    std::vector<History::HistoryEntry> entries;
    // A failed read gives empty bytes, the same as no output, so a caller that takes the result as
    // an expectation has to check that it is not empty.
    if (!HistoryExport::readHistory(dataRoot, entries)) {
        return {};
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    HistoryExport::write(entries, format, buffer, utf8Signature);
    return buffer.data();
}

// Content lines of an iCalendar text, unfolded.
QList<QByteArray> unfold(const QByteArray& ics) {
    QByteArray joined = ics;
    // A fold is a line break followed by one space, and both go: "SUMMARY:ab\r\n cd" becomes
    // "SUMMARY:abcd". This has to happen before the split, which would otherwise make two lines of
    // it.
    joined.replace("\r\n ", "");
    QList<QByteArray> lines = joined.split('\n');
    for (QByteArray& line : lines) {
        line.chop(line.endsWith('\r') ? 1 : 0);
    }
    // The text ends with a line break, so the split leaves an empty piece at the end.
    lines.removeAll(QByteArray());
    return lines;
}

QString unescapeText(const QString& value) {
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        // Reads pairs from left to right and steps over the second character. An escaped backslash
        // followed by an n therefore stays a backslash and an n, where a plain replacement of the
        // pair would make a line break of it. A single backslash at the very end is kept.
        if (value.at(i) == '\\' && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            text += (next == 'n' || next == 'N') ? QChar('\n') : next;
        } else {
            text += value.at(i);
        }
    }
    return text;
}

} // namespace

class TestHistoryExport : public QObject {
    Q_OBJECT

private slots:
    void matchesGoldenFile_data();
    void matchesGoldenFile();
    void exportRow_data();
    void exportRow();
    void csvField_data();
    void csvField();
    void icsFollowsFoldingAndEscaping();
    void icsMendsOrLeavesOutOddRecords_data();
    void icsMendsOrLeavesOutOddRecords();
    void commandLine_data();
    void commandLine();
    void commandLineBesideARunningInstance();

private:
    // Lives as long as the test object and is shared by the command line tests, so each of them
    // works in a folder of its own below it, "cli" or "instance".
    TestSupport::TemporaryDataRoot m_root;
};

void TestHistoryExport::matchesGoldenFile_data() {
    // The format travels as an int, for which Qt needs no registration, and is cast back in the
    // test.
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("signature");
    QTest::addColumn<QString>("golden");
    QTest::newRow("csv") << int(HistoryExport::Format::Csv) << false << "history.csv";
    QTest::newRow("csv for spreadsheets") << int(HistoryExport::Format::Csv) << true << "history-signed.csv";
    QTest::newRow("json") << int(HistoryExport::Format::Json) << false << "history.json";
    QTest::newRow("ics") << int(HistoryExport::Format::Ics) << false << "history.ics";
}

void TestHistoryExport::matchesGoldenFile() {
    QFETCH(int, format);
    QFETCH(bool, signature);
    QFETCH(QString, golden);
    QTemporaryDir dir;
    QVERIFY(writeFixture(dir.path()));
    const QByteArray actual = exportOf(dir.path(), static_cast<HistoryExport::Format>(format), signature);
    const QString goldenPath = QStringLiteral(GOLDEN_DIR) + '/' + golden;
    // With this variable set, the current output becomes the golden file before the comparison,
    // which then passes. Look at the changes to the files after such a run.
    if (qEnvironmentVariableIsSet("KESTROVA_UPDATE_GOLDEN")) {
        QVERIFY(TestSupport::writeFile(goldenPath, actual));
    }
    QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(TestSupport::readFile(goldenPath)));
}

void TestHistoryExport::exportRow_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("timeSpent");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("hoursMinutes");

    QTest::newRow("quarter hour") << "2026-06-16T09:00:00" << 900000 << "2026-06-16"
                                  << "09:00"
                                  << "09:15" << qint64(15) << "0:15";
    // 29 and 30 seconds lie on both sides of the rounding: 0 minutes here, 1 minute in the next
    // row.
    QTest::newRow("29 seconds round down") << "2026-06-16T09:00:00" << 29000 << "2026-06-16"
                                           << "09:00"
                                           << "09:00" << qint64(0) << "0:00";
    // The clock times drop their seconds while the duration rounds, so 09:00:30 is shown as 09:00,
    // and a row can have equal start and end times with one minute between them.
    QTest::newRow("30 seconds round up") << "2026-06-16T09:00:00" << 30000 << "2026-06-16"
                                         << "09:00"
                                         << "09:00" << qint64(1) << "0:01";
    // A to-do marked done records a placeholder second, not work.
    QTest::newRow("marked done") << "2026-06-16T09:00:00" << 1000 << "2026-06-16"
                                 << "09:00"
                                 << "09:00" << qint64(0) << "0:00";
    // The date is that of the start; the end at 01:00 on the next day is given as a time alone.
    QTest::newRow("past midnight") << "2026-06-16T23:30:00" << 5400000 << "2026-06-16"
                                   << "23:30"
                                   << "01:00" << qint64(90) << "1:30";
    // 90000000 ms are 25 hours. The hours do not wrap at 24, so the duration tells what the end
    // time of 09:00 does not.
    QTest::newRow("over a day") << "2026-06-16T08:00:00" << 90000000 << "2026-06-16"
                                << "08:00"
                                << "09:00" << qint64(1500) << "25:00";
    // Without a readable start the date and both times are empty, but the duration does not depend
    // on them: 600000 ms are still 10 minutes.
    QTest::newRow("unreadable start") << "yesterday" << 600000 << ""
                                      << ""
                                      << "" << qint64(10) << "0:10";
}

void TestHistoryExport::exportRow() {
    QFETCH(QString, start);
    QFETCH(int, timeSpent);
    History::HistoryEntry entry;
    entry.description = QStringLiteral("work");
    entry.startText = start;
    entry.timeSpent = timeSpent;
    const History::ExportRow row = History::ExportRow::fromEntry(entry);
    // QTEST compares with the column of that name in the current row, which is why the expected
    // values are not fetched above.
    QTEST(row.date(), "date");
    QTEST(row.startTime(), "startTime");
    QTEST(row.endTime(), "endTime");
    QTEST(row.durationMinutes, "minutes");
    QTEST(row.durationHoursMinutes(), "hoursMinutes");
}

void TestHistoryExport::csvField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "write report"
                           << "write report";
    QTest::newRow("comma") << "a, b"
                           << "\"a, b\"";
    // A quote inside the text is doubled and the whole field is put in quotes, the usual CSV rule.
    QTest::newRow("quotes") << "say \"hi\""
                            << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "one\r\ntwo"
                                << "\"one\r\ntwo\"";
    // Spreadsheets take a leading '=', '+', '-' or '@' as the beginning of a formula; the
    // apostrophe put in front makes it text.
    QTest::newRow("formula") << "=1+2"
                             << "'=1+2";
    QTest::newRow("plus") << "+49 call"
                          << "'+49 call";
    QTest::newRow("minus") << "-x"
                           << "'-x";
    QTest::newRow("at") << "@team"
                        << "'@team";
    // Both rules at once: the apostrophe belongs to the text and stands inside the quotes. Put
    // outside, it would come before the opening quote and the comma would split the field.
    QTest::newRow("formula with a comma") << "=A1,B1"
                                          << "\"'=A1,B1\"";
    // The first character decides; an equals sign further on changes nothing.
    QTest::newRow("equals later") << "a=b"
                                  << "a=b";
}

void TestHistoryExport::csvField() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(History::CsvExporter::field(text, true), field);
}

void TestHistoryExport::icsFollowsFoldingAndEscaping() {
    QTemporaryDir dir;
    QVERIFY(writeFixture(dir.path()));
    const QByteArray ics = exportOf(dir.path(), HistoryExport::Format::Ics);

    QVERIFY(ics.endsWith("END:VCALENDAR\r\n"));
    const QList<QByteArray> physical = ics.split('\n');
    // The text ends with CRLF, so the last piece of the split is empty and is left out here.
    for (int i = 0; i + 1 < physical.size(); ++i) {
        QVERIFY2(physical.at(i).endsWith('\r'), "every line ends with CRLF");
        // The limit of 75 counts bytes, not characters, and leaves out the line break; the 1 taken
        // off is the '\r' still on the piece.
        QVERIFY2(physical.at(i).size() - 1 <= 75, physical.at(i).constData());
        // A fold never splits a UTF-8 character: each physical line decodes on its own.
        const QByteArray body = physical.at(i).left(physical.at(i).size() - 1);
        // Decoding replaces a cut sequence with a replacement character, so the bytes would not
        // come back the same.
        QCOMPARE(QString::fromUtf8(body).toUtf8(), body);
    }
    QVERIFY2(physical.size() > 30, "the long description was folded");

    QStringList summaries;
    QStringList uids;
    for (const QByteArray& line : unfold(ics)) {
        if (line.startsWith("SUMMARY:")) {
            summaries << unescapeText(QString::fromUtf8(line.mid(8)));
        } else if (line.startsWith("UID:")) {
            uids << QString::fromUtf8(line.mid(4));
        } else if (line.startsWith("DTSTART:")) {
            // The closing Z marks the time as UTC, so a calendar does not have to know the zone it
            // was recorded in.
            QVERIFY(line.endsWith('Z'));
        }
    }
    // In the order of their starts across both yearly files and the list, with the record held
    // twice shown once. Equal texts also show that escaping and folding can be undone without
    // loss.
    QCOMPARE(summaries, (QStringList{"=SUM(A1:A2)", "two\nlines", "Say \"hello\", world", "a;b\\c", "-1 and +2",
                                     "@team Überprüfung der Grüße, 日本語 ✓", LONG_TEXT}));
    // A set drops duplicates, so equal sizes mean that no two events share a UID. A calendar would
    // take such events for one.
    QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), uids.size());
    // The same record gets the same UID in the next export.
    QCOMPARE(unfold(exportOf(dir.path(), HistoryExport::Format::Ics)), unfold(ics));
}

void TestHistoryExport::icsMendsOrLeavesOutOddRecords_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("timeSpent");
    QTest::addColumn<QByteArrayList>("event"); // SUMMARY, DTSTART and DTEND; empty: left out with a warning

    // The rows expect 06:00 UTC for this 08:00 start, so they depend on a local zone two hours
    // ahead of UTC in May and one hour in December.
    const QString start = QStringLiteral("2026-05-04T08:00:00");
    // The literal is in two parts because b is a hexadecimal digit: written together, \x7fb would
    // be read as one escape.
    QTest::newRow("DEL dropped") << "a\x7f"
                                    "b"
                                 << start << 60000
                                 << QByteArrayList{"SUMMARY:ab", "DTSTART:20260504T060000Z", "DTEND:20260504T060100Z"};
    // The control characters go, but the printable rest of the sequences stays, "2J" and
    // "]0;title". The semicolon among it is then escaped as in other text.
    QTest::newRow("C1 and escape codes dropped")
        << QStringLiteral("a\u0085b\u009b2J\x1b]0;title\x07") << start << 60000
        << QByteArrayList{"SUMMARY:ab2J]0\\;title", "DTSTART:20260504T060000Z", "DTEND:20260504T060100Z"};
    QTest::newRow("tab kept") << "a\tb" << start << 60000
                              << QByteArrayList{"SUMMARY:a\tb", "DTSTART:20260504T060000Z", "DTEND:20260504T060100Z"};
    // The end would come before the start; it is held at the start, and the event is kept.
    QTest::newRow("negative time spent ends at the start")
        << "late" << start << -60000
        << QByteArrayList{"SUMMARY:late", "DTSTART:20260504T060000Z", "DTEND:20260504T060000Z"};
    QTest::newRow("no time spent") << "none" << start << 0
                                   << QByteArrayList{"SUMMARY:none", "DTSTART:20260504T060000Z",
                                                     "DTEND:20260504T060000Z"};
    // Ends at 22:00 local time, 21:00 in UTC, and so still within the last year that a date of
    // four digits can hold.
    QTest::newRow("last hour of year 9999")
        << "last"
        << "9999-12-31T21:00:00" << 3600000
        << QByteArrayList{"SUMMARY:last", "DTSTART:99991231T200000Z", "DTEND:99991231T210000Z"};
    // Two hours from 23:30 lead to 01:30 in the year 10000, still past the turn of the year in
    // UTC; the start alone would have been valid.
    QTest::newRow("ends after year 9999") << "too late"
                                          << "9999-12-31T23:30:00" << 7200000 << QByteArrayList();
    // The local date is in year 1, but going back to UTC moves it before the beginning of that
    // year. The check has to look at the UTC time.
    QTest::newRow("starts in year 0 in UTC") << "too early"
                                             << "0001-01-01T00:30:00" << 60000 << QByteArrayList();
}

void TestHistoryExport::icsMendsOrLeavesOutOddRecords() {
    QFETCH(QString, description);
    QFETCH(QString, start);
    QFETCH(int, timeSpent);
    QFETCH(QByteArrayList, event);

    History::HistoryEntry entry;
    entry.description = description;
    entry.startText = start;
    entry.timeSpent = timeSpent;
    if (event.isEmpty()) {
        // Has to be set up before the write that warns. It also makes the test fail if the warning
        // does not come, so a record cannot be dropped silently.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside the years 1 to 9999")));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Leaving a record out is not a failure: write() has to return true in those rows too.
    QVERIFY(History::IcsExporter::write({entry}, buffer));
    QByteArrayList shown;
    const QList<QByteArray> lines = unfold(buffer.data());
    // Going through the names on the outside gives the order of the expected list, whatever order
    // the writer puts the properties in.
    for (const char* name : {"SUMMARY:", "DTSTART:", "DTEND:"}) {
        for (const QByteArray& line : lines) {
            if (line.startsWith(name)) {
                shown << line;
            }
        }
    }
    QCOMPARE(shown, event);
}

void TestHistoryExport::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("format"); // what stdout or the file must hold; -1 for nothing
    QTest::addColumn<bool>("toFile");

    QTest::newRow("csv to stdout") << QStringList{"--export", "csv"} << 0 << int(HistoryExport::Format::Csv) << false;
    // The path is not known here; commandLine() swaps "%file" for a real one, and "%missing" for
    // one in a folder that does not exist.
    QTest::newRow("json to a file") << QStringList{"--export", "json", "%file"} << 0 << int(HistoryExport::Format::Json)
                                    << true;
    // The format is given in capitals on purpose: its name has to be understood in either case.
    QTest::newRow("ics to a file") << QStringList{"--export", "ICS", "%file"} << 0 << int(HistoryExport::Format::Ics)
                                   << true;
    // A wrong or missing format ends with exit code 2, a file that cannot be written with 1, so a
    // script can tell them apart.
    QTest::newRow("unknown format") << QStringList{"--export", "xml"} << 2 << -1 << false;
    QTest::newRow("no format") << QStringList{"--export"} << 2 << -1 << false;
    QTest::newRow("file in a missing folder") << QStringList{"--export", "csv", "%missing"} << 1 << -1 << false;
}

void TestHistoryExport::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(int, format);
    QFETCH(bool, toFile);

    const QString home = m_root.dataHome() + "/cli";
    const QString dataRoot = home + "/data/Kestrova";
    QVERIFY(writeFixture(dataRoot));
    const QString file = home + "/export.out";
    // The rows share this path. Without the removal, a file from an earlier row could pass for the
    // output of this one.
    QFile::remove(file);
    arguments.replaceInStrings("%file", file);
    arguments.replaceInStrings("%missing", home + "/no/such/folder/export.csv");

    QProcess child;
    child.setProcessEnvironment(TestSupport::isolatedEnvironment(home, TestSupport::uniqueUserName()));
    child.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
    const QByteArray output = child.readAllStandardOutput();
    const QByteArray errors = child.readAllStandardError();
    if (format < 0) {
        // On failure standard output stays empty, so that a program reading it does not take an
        // error text for data; the reason goes to standard error.
        QVERIFY(output.isEmpty());
        QVERIFY(!errors.isEmpty());
        return;
    }
    const QByteArray expected = exportOf(dataRoot, static_cast<HistoryExport::Format>(format));
    // exportOf() returns nothing when reading fails, and without this check an empty output would
    // compare as equal to it.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(toFile ? TestSupport::readFile(file) : output, expected);
    if (toFile) {
        QVERIFY(output.isEmpty());
    }
}

void TestHistoryExport::commandLineBesideARunningInstance() {
    const QString home = m_root.dataHome() + "/instance";
    const QString user = TestSupport::uniqueUserName();
    QVERIFY(writeFixture(home + "/data/Kestrova"));
    // Both processes get the same home and user name, so that the exporter meets the running
    // instance and its data.
    const QProcessEnvironment environment = TestSupport::isolatedEnvironment(home, user);

    QProcess instance;
    instance.setProcessEnvironment(environment);
    instance.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {});
    // The exporter starts only after the instance has settled; sooner, it might run before there
    // is an instance to meet.
    QVERIFY2(TestSupport::waitUntilIdle(instance), qPrintable(TestSupport::describe(instance)));

    QProcess exporter;
    exporter.setProcessEnvironment(environment);
    exporter.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {"--export", "ics"});
    const bool finished = exporter.waitForFinished(30000);
    const QByteArray output = exporter.readAllStandardOutput();
    // Read before the kill below, which would make the answer false in either case.
    const bool instanceStillRuns = instance.state() == QProcess::Running;
    // Comes before the checks: a failing QVERIFY leaves the function at once, and the instance
    // would not be ended here.
    TestSupport::killAndWait(instance);

    QVERIFY(finished);
    QCOMPARE(exporter.exitCode(), 0);
    QVERIFY(instanceStillRuns);
    // The export has to bring the whole history itself, the same bytes as without an instance
    // beside it, and not hand the request over and end with nothing printed.
    QCOMPARE(output, exportOf(home + "/data/Kestrova", HistoryExport::Format::Ics));
}

QTEST_GUILESS_MAIN(TestHistoryExport)
#include "tst_historyexport.moc"
