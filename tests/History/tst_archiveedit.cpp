// Hand corrections of archived records: each rewrites a yearly file whole, so the tests compare the
// files' bytes before and after, and kill a writer in the middle of rewrites.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include "Common/systemenvironment.h"
#include "History/archivewriter.h"
#include "History/historyentry.h"
#include "temporarydataroot.h"

using History::ArchiveWriter;
using History::HistoryEntry;

// Must stand at global scope and before the tests: addColumn<HistoryEntry>() and
// QFETCH(HistoryEntry, ...) need the type known to Qt's meta-type system.
Q_DECLARE_METATYPE(HistoryEntry)

namespace {

// "description@start" as the archive writes it, one minute long.
HistoryEntry entry(const QString& text) {
    // The start is everything after the first '@': "b@2025-03-01T10:00:00" gives the description
    // "b" and the start "2025-03-01T10:00:00". A text without '@' gives an empty start.
    return HistoryEntry{text.section('@', 0, 0), text.section('@', 1), 60000};
}

QByteArray line(const QString& text) {
    return QJsonDocument(entry(text).toJson()).toJson(QJsonDocument::Compact);
}

QByteArray lines(const QStringList& texts) {
    QByteArray content;
    for (const QString& text : texts) {
        // A text that begins with '{' goes in raw, which is how TORN gets into a file; the others
        // become compact JSON through line(). The newline follows the last text too, so a file
        // whose last line is cut off has to be put together by hand, as `ac + TORN.toUtf8()` does.
        content += (text.startsWith('{') ? text.toUtf8() : line(text)) + '\n';
    }
    return content;
}

const QString A = QStringLiteral("a@2025-03-01T09:00:00");
const QString B = QStringLiteral("b@2025-03-01T10:00:00");
const QString C = QStringLiteral("c@2025-03-01T11:00:00");
// Neither the string nor the object is closed, so this does not parse as JSON. The rows that use
// it expect its bytes to survive the rewrite in place.
const QString TORN = QStringLiteral("{\"description\":\"cut");

struct Fixture {
    Fixture() : environment(QStringList{}), archive(environment) { environment.ensureSystemDirectoryExists(); }
    QString path(int year) const { return root.filePath(QStringLiteral("history/%1.jsonl").arg(year)); }

    // Members are built in the order of declaration: the temporary root comes before the
    // environment, and the environment before the archive that is constructed from it. Keep this
    // order; they are destroyed in reverse.
    TestSupport::TemporaryDataRoot root;
    Common::SystemEnvironment environment;
    ArchiveWriter archive;
};

} // namespace

class TestArchiveEdit : public QObject {
    Q_OBJECT

private slots:
    void changesOfAYearFile_data();
    void changesOfAYearFile();
    void undoneRemovalGivesBackTheBytes_data();
    void undoneRemovalGivesBackTheBytes();
    void recordWithoutDateIsRefused();
    void killDuringRewritesLeavesOldOrNew();
};

void TestArchiveEdit::changesOfAYearFile_data() {
    QTest::addColumn<QByteArray>("before");    // 2025.jsonl; empty: no file
    QTest::addColumn<QString>("operation");    // add, edit or remove
    QTest::addColumn<HistoryEntry>("subject"); // added, edited or removed
    QTest::addColumn<HistoryEntry>("replacement");
    QTest::addColumn<QByteArray>("after2025");
    QTest::addColumn<QByteArray>("after2024"); // empty: no file

    const QByteArray ac = lines({A, C});
    // Fills the replacement column in the add and remove rows, where the test does not read it.
    const HistoryEntry none;
    QTest::newRow("add in start order") << ac << "add" << entry(B) << none << lines({A, B, C}) << QByteArray();
    QTest::newRow("add at the end") << lines({A, B}) << "add" << entry(C) << none << lines({A, B, C}) << QByteArray();
    // The record is already there, so the bytes stay as they are, and the call still has to report
    // success.
    QTest::newRow("add a record the file holds") << ac << "add" << entry(C) << none << ac << QByteArray();
    QTest::newRow("add to a new file") << QByteArray() << "add" << entry(B) << none << lines({B}) << QByteArray();
    // The start decides the year: 2024-12-31T23:00:00 goes to 2024.jsonl, and 2025.jsonl keeps its
    // bytes.
    QTest::newRow("add to another year") << ac << "add" << entry("old@2024-12-31T23:00:00") << none << ac
                                         << lines({"old@2024-12-31T23:00:00"});
    QTest::newRow("add keeps an unreadable line")
        << lines({A, TORN, C}) << "add" << entry(B) << none << lines({A, TORN, B, C}) << QByteArray();
    // The file ends in a cut line without a newline. The expected bytes have a newline after TORN;
    // without it the new record would run into the torn line and be lost with it.
    QTest::newRow("add after a torn last line") << ac + TORN.toUtf8() << "add" << entry("d@2025-03-01T12:00:00") << none
                                                << lines({A, C, TORN, "d@2025-03-01T12:00:00"}) << QByteArray();

    QTest::newRow("edit the description") << ac << "edit" << entry(A) << entry("A@2025-03-01T09:00:00")
                                          << lines({"A@2025-03-01T09:00:00", C}) << QByteArray();
    // An edited record keeps its line. The new start in May is later than C's in March, yet the
    // record stays first, so an edit does not sort again.
    QTest::newRow("edit the start, same year") << ac << "edit" << entry(A) << entry("a@2025-05-01T09:00:00")
                                               << lines({"a@2025-05-01T09:00:00", C}) << QByteArray();
    // Two records that look alike are two records.
    QTest::newRow("edit into a record the file holds")
        << lines({A, B, C}) << "edit" << entry(A) << entry(C) << lines({C, B, C}) << QByteArray();
    // The record changes files: its line leaves 2025.jsonl and 2024.jsonl comes into being with
    // it.
    QTest::newRow("edit into another year")
        << ac << "edit" << entry(A) << entry("a@2024-06-01T09:00:00") << lines({C}) << lines({"a@2024-06-01T09:00:00"});
    QTest::newRow("edit keeps unreadable lines")
        << lines({TORN, A, C}) << "edit" << entry(C) << entry("C@2025-03-01T11:00:00")
        << lines({TORN, A, "C@2025-03-01T11:00:00"}) << QByteArray();
    // Nothing matches B, so the replacement is put in by its start: 10:00 falls between A at 09:00
    // and C at 11:00.
    QTest::newRow("edit of a record the file lacks adds it")
        << ac << "edit" << entry(B) << entry("B@2025-03-01T10:00:00") << lines({A, "B@2025-03-01T10:00:00", C})
        << QByteArray();

    QTest::newRow("remove") << lines({A, B, C}) << "remove" << entry(B) << none << ac << QByteArray();
    // Removal goes by what the record says, not by its position, so both B lines go and A and C
    // remain.
    QTest::newRow("remove every copy") << lines({A, B, C, B}) << "remove" << entry(B) << none << ac << QByteArray();
    QTest::newRow("remove keeps unreadable lines")
        << lines({A, TORN, B}) << "remove" << entry(B) << none << lines({A, TORN}) << QByteArray();
    // A record that is not there counts as removed: the call returns true and the bytes do not
    // change.
    QTest::newRow("remove a record the file lacks") << ac << "remove" << entry(B) << none << ac << QByteArray();
}

void TestArchiveEdit::changesOfAYearFile() {
    QFETCH(QByteArray, before);
    QFETCH(QString, operation);
    QFETCH(HistoryEntry, subject);
    QFETCH(HistoryEntry, replacement);
    QFETCH(QByteArray, after2025);
    QFETCH(QByteArray, after2024);

    Fixture f;
    // Empty bytes mean that no file is written at all, so "add to a new file" starts without a
    // 2025.jsonl.
    if (!before.isEmpty()) {
        QVERIFY(TestSupport::writeFile(f.path(2025), before));
    }
    bool done = false;
    if (operation == "add") {
        done = f.archive.addEntry(subject);
    } else if (operation == "edit") {
        done = f.archive.editEntry(subject, replacement);
    } else {
        done = f.archive.removeEntry(subject);
    }
    QVERIFY(done);
    QCOMPARE(TestSupport::readFile(f.path(2025)), after2025);
    // An empty after2024 could mean a missing or an empty file, and the byte comparison below
    // cannot tell them apart; this line asks for a missing one.
    QCOMPARE(QFileInfo::exists(f.path(2024)), !after2024.isEmpty());
    QCOMPARE(TestSupport::readFile(f.path(2024)), after2024);
    // Nothing is left beside the files.
    QCOMPARE(QDir(f.root.filePath("history")).entryList(QDir::Files).size(), after2024.isEmpty() ? 1 : 2);
}

void TestArchiveEdit::undoneRemovalGivesBackTheBytes_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("first") << lines({B, A, C});
    QTest::newRow("between unreadable lines") << lines({A, TORN, B, TORN, C});
    QTest::newRow("last") << lines({A, C, B});
    // Both copies are taken out by one removal, and each has to return to its own place, the first
    // and the third line.
    QTest::newRow("two copies") << lines({B, A, B, C});
}

void TestArchiveEdit::undoneRemovalGivesBackTheBytes() {
    QFETCH(QByteArray, content);
    Fixture f;
    QVERIFY(TestSupport::writeFile(f.path(2025), content));
    std::vector<Models::IRecordArchive::RemovedLine> removed;
    // `removed` is the only link between the two calls: the removal fills it and restore() works
    // from it. The check in between shows that B had really gone, as otherwise an unchanged file
    // would pass.
    QVERIFY(f.archive.removeEntry(entry(B), &removed));
    QVERIFY(!TestSupport::readFile(f.path(2025)).contains(line(B)));
    QVERIFY(f.archive.restore(removed));
    // Look-alikes get their ids written beside, so that they keep them; the rest is as it was.
    QString restored = QString::fromUtf8(TestSupport::readFile(f.path(2025)));
    // The comma after the id goes with it, so that a line with an id becomes equal to the one that
    // line() writes without an id.
    restored.remove(QRegularExpression(R"("id":"[0-9a-f-]{36}",)"));
    QCOMPARE(restored, QString::fromUtf8(content));
}

void TestArchiveEdit::recordWithoutDateIsRefused() {
    Fixture f;
    QVERIFY(TestSupport::writeFile(f.path(2025), lines({A, C})));
    QVERIFY(!f.archive.addEntry(HistoryEntry{"no date", "", 60000}));
    // The subject is valid and in the file, but the replacement has no readable date and so no
    // year to go to. The edit has to fail before A is taken out, which the comparison below
    // checks.
    QVERIFY(!f.archive.editEntry(entry(A), HistoryEntry{"no date", "yesterday", 60000}));
    QCOMPARE(TestSupport::readFile(f.path(2025)), lines({A, C}));
}

void TestArchiveEdit::killDuringRewritesLeavesOldOrNew() {
    TestSupport::TemporaryDataRoot root;
    // Large enough that a rewrite takes a while, so that kills land inside rewrites too.
    QStringList texts;
    for (int i = 0; i < 20000; ++i) {
        // i = 61 gives "filler 61@2025-02-06T01:01:00": day 1 + 61 % 28 = 6, hour 61 / 60 = 1,
        // minute 1. Days stay within 1 to 28, so the dates exist in February.
        texts << QStringLiteral("filler %1@2025-02-%2T%3:%4:00")
                     .arg(i)
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'));
    }
    QStringList withBefore = texts;
    withBefore.insert(10000, QStringLiteral("before@2025-03-01T10:00:00"));
    QStringList withAfter = texts;
    // Same index as the "before" record, so the two contents differ in this one line and a mixture
    // of them matches neither.
    withAfter.insert(10000, QStringLiteral("after@2025-03-01T10:00:00"));
    const QByteArray oldContent = lines(withBefore);
    const QByteArray newContent = lines(withAfter);
    const QString path = root.filePath("history/2025.jsonl");
    QVERIFY(TestSupport::writeFile(path, oldContent));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the child at the temporary root, so that it rewrites the file this test reads.
    environment.insert("XDG_DATA_HOME", root.dataHome());
    for (int run = 0; run < 10; ++run) {
        QProcess hammer;
        hammer.setProcessEnvironment(environment);
        hammer.start(QStringLiteral(ARCHIVEEDITHAMMER_BINARY), QStringList{});
        QVERIFY(hammer.waitForStarted());
        // Waits for the child's first output, so that the random delay below is not spent on
        // process start.
        QVERIFY(hammer.waitForReadyRead(30000));
        // A random moment: the point is to hit the writer anywhere in its rounds.
        QTest::qWait(QRandomGenerator::global()->bounded(5, 300));
        hammer.kill(); // SIGKILL
        QVERIFY(hammer.waitForFinished());
        // Shows that the kill ended the child. A child that had finished by itself would report a
        // normal exit, and the run would have tested nothing.
        QCOMPARE(hammer.exitStatus(), QProcess::CrashExit);

        const QByteArray content = TestSupport::readFile(path);
        QVERIFY2(content == oldContent || content == newContent,
                 qPrintable(QStringLiteral("torn after run %1: %2 bytes").arg(run).arg(content.size())));
        // The next run starts from whichever state the kill left.
        if (content == newContent) {
            // Puts the old content back, so that each run begins with the "before" record in the
            // file.
            QVERIFY(TestSupport::writeFile(path, oldContent));
        }
    }
}

QTEST_GUILESS_MAIN(TestArchiveEdit)

#include "tst_archiveedit.moc"
