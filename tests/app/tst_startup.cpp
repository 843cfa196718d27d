/*
 * Runs the built program, named by KESTROVA_BINARY, as a child process against a temporary home
 * and checks what it leaves on disk. Each test seeds the data directory before the start, waits
 * until the process idles in its event loop, ends it, and only then looks at the files. The home
 * path and user name given to isolatedEnvironment lead to that directory, so seeding, starting and
 * checking use the same pair. One test kills the program, the other asks it to terminate, because
 * its checks depend on saves being finished.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "childprocess.h"
#include "temporarydataroot.h"

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // An in-memory run is expected to leave stale save files alone, so its row expects them to
    // survive the start.
    void createsItsDirectoriesAndRuns_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("temporariesRemoved");
        QTest::newRow("normal") << QStringList{} << true;
        QTest::newRow("in memory") << QStringList{"--in-memory"} << false;
    }

    void createsItsDirectoriesAndRuns() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, temporariesRemoved);
        QTemporaryDir home;
        const QString user = TestSupport::uniqueUserName();
        // What a save killed before its rename leaves, and a file that only looks like it.
        const QString staleRoot =
            TestSupport::isolatedEnvironment(home.path(), user).value("XDG_DATA_HOME") + "/Kestrova";
        // Two names carry the .kestrova-save- part and count as leftovers, one of them in states/
        // so that the clean-up is checked there too. The other two merely resemble temporaries and
        // have to survive in both rows.
        QVERIFY(TestSupport::writeFile(staleRoot + "/.settings.json.kestrova-save-XyZab1", "{\"half"));
        QVERIFY(TestSupport::writeFile(staleRoot + "/states/.taskmodel.json.kestrova-save-QwErTy", "{"));
        QVERIFY(TestSupport::writeFile(staleRoot + "/notes.json.tmp", "{}"));
        QVERIFY(TestSupport::writeFile(staleRoot + "/settings.json.backup", "{}"));

        QProcess program;
        program.setProcessEnvironment(TestSupport::isolatedEnvironment(home.path(), user));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        QVERIFY(program.waitForStarted());

        // Idle in the event loop: it loaded its window instead of leaving with status 255.
        const bool idle = TestSupport::waitUntilIdle(program);
        const QString dataRoot =
            TestSupport::isolatedEnvironment(home.path(), user).value("XDG_DATA_HOME") + "/Kestrova";
        // The program ends before the verdict is checked, because a failing QVERIFY2 returns at
        // once and would leave it running.
        TestSupport::killAndWait(program);
        QVERIFY2(idle, qPrintable(TestSupport::describe(program)));

        for (const char* dir : {"states", "logs", "crashes"}) {
            QVERIFY2(QDir(dataRoot + "/" + dir).exists(), dir);
        }
        // The negation lets one line serve both rows: with --in-memory the flag is false, so the
        // comparison holds only while the file still exists.
        QCOMPARE(!QFile::exists(dataRoot + "/.settings.json.kestrova-save-XyZab1"), temporariesRemoved);
        QCOMPARE(!QFile::exists(dataRoot + "/states/.taskmodel.json.kestrova-save-QwErTy"), temporariesRemoved);
        QVERIFY(QFile::exists(dataRoot + "/notes.json.tmp"));
        QVERIFY(QFile::exists(dataRoot + "/settings.json.backup"));
    }

    // Whatever stands where a file should be, the program starts, keeps a damaged file beside as it
    // was, and never writes through a link to anything but a regular file.
    void startsOverWhateverStandsInPlaceOfAFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        for (const char* file : {"settings.json", "tasks.json", "states/dailygoal.json", "states/breaks.json"}) {
            for (const char* kind : {"FIFO", "link to a zero device", "damaged", "link to a damaged file"}) {
                QTest::addRow("%s, %s", file, kind) << QString::fromLatin1(file) << QString::fromLatin1(kind);
            }
        }
    }

    void startsOverWhateverStandsInPlaceOfAFile() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QTemporaryDir home;
        QTemporaryDir devices;
        const QString user = TestSupport::uniqueUserName();
        const QProcessEnvironment environment = TestSupport::isolatedEnvironment(home.path(), user);
        const QString dataRoot = environment.value("XDG_DATA_HOME") + "/Kestrova";
        const QString path = dataRoot + "/" + file;
        // The program has not run yet, and neither mkfifo nor a link creates missing parents such
        // as states/.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // Started an hour ago, so that the list keeps it rather than the archive.
        const QByteArray damaged = "{\"tasks\": [{\"description\": \"kept\", \"start_time\": \"" +
                                   QDateTime::currentDateTime().addSecs(-3600).toString(Qt::ISODate).toLatin1() +
                                   "\", \"time_spent\": 60000}, {\"description\": \"cut";
        // Lies in a second temporary directory, so the link leads out of the data directory.
        const QString elsewhere = devices.filePath("target.json");
        if (kind == "FIFO") {
            // Opening a FIFO for reading normally blocks until a writer appears, so a program that
            // simply opened it would hang during its start.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "link to a zero device") {
            const QString zero = devices.filePath("zero");
            // Reading a zero device never reaches an end, so a program that tried to read the
            // whole file would not become idle. Without the right to make device nodes the row is
            // skipped, not failed.
            if (::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
                QSKIP("making a device node needs root");
            }
            QVERIFY(QFile::link(zero, path));
        } else if (kind == "damaged") {
            // The text breaks off inside the second record's string: as a whole it is not valid
            // JSON, and only the record "kept" is complete.
            QVERIFY(TestSupport::writeFile(path, damaged));
        } else {
            QVERIFY(TestSupport::writeFile(elsewhere, damaged));
            QVERIFY(QFile::link(elsewhere, path));
        }
        struct stat before {};
        // stat follows links, so for a link this describes the target. It opens nothing and
        // therefore does not block on the FIFO.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {});
        QVERIFY(program.waitForStarted());
        // The result is only stored here; it is checked once the process has ended, so that a
        // failure does not leave it running.
        const bool idle = TestSupport::waitUntilIdle(program);
        // Ended as a user would, so that every pending save is written.
        program.terminate();
        const bool ended = program.waitForFinished(30000);
        if (!ended) {
            TestSupport::killAndWait(program);
        }
        QVERIFY2(idle, qPrintable(TestSupport::report(program, dataRoot)));
        QVERIFY2(ended, qPrintable(TestSupport::report(program, dataRoot)));

        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        if (kind == "FIFO" || kind == "link to a zero device") {
            // Left as it was, not replaced by a regular file.
            QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
            // The file type alone would not tell one character device from another, so the device
            // number has to match too.
            QCOMPARE(after.st_rdev, before.st_rdev);
            return;
        }
        // Searches beside path, which for a link means beside the link and not beside its target.
        // Exactly one copy is expected, with the damaged bytes unchanged.
        const QStringList copies =
            TestSupport::filesIn(QFileInfo(path).absolutePath(), QFileInfo(path).fileName() + ".damaged-*");
        QCOMPARE(copies.size(), 1);
        QCOMPARE(TestSupport::readFile(copies.first()), damaged);
        if (kind == "link to a damaged file") {
            // A save that renamed a new file over path would have turned the link into a regular
            // file.
            QVERIFY(QFileInfo(path).isSymLink());
        }
        if (file == "tasks.json") {
            // The record that still reads is saved back as a sound file.
            const QJsonDocument saved = QJsonDocument::fromJson(TestSupport::readFile(path));
            // One entry, not two: the record that was cut off must not come back as an empty or
            // partial task.
            QCOMPARE(saved.object().value("tasks").toArray().size(), 1);
            QCOMPARE(saved.object().value("tasks").toArray().first().toObject().value("description").toString(),
                     QStringLiteral("kept"));
        }
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
