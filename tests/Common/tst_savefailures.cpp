/*
 * Checks that a save which fails leaves the old file as it was, and that temporaries left by
 * interrupted saves are cleaned up without touching anything else. The cleanup tests put files
 * with near-miss names into a temporary data root and compare the returned count, the disk and the
 * log. The failing saves need a full or read-only place to write, which a small tmpfs provides
 * when the test runs as root; otherwise a test skips or, for the read-only case, falls back on
 * directory permissions.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include "Common/localconfig.h"
#include "Common/staletemporaries.h"
#include "Common/systemenvironment.h"
#include "logcapture.h"
#include "temporarydataroot.h"

namespace {

// A small tmpfs of its own, mounted for one test when it runs as root.
class SmallFileSystem {
public:
    // Never fails the test by itself: without root or a working mount it only records a reason,
    // and the caller must ask isMounted() before using path(). A mount program that cannot be
    // started also gives a non-zero result and so counts as not mounted.
    explicit SmallFileSystem(const QString& size) {
        if (geteuid() != 0) {
            m_reason = QStringLiteral("mounting a tmpfs needs root");
            return;
        }
        m_mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", m_dir.path()}) == 0;
        if (!m_mounted) {
            m_reason = QStringLiteral("mount -t tmpfs failed (no permission to mount here)");
        }
    }
    // Runs before m_dir is destroyed, so the temporary directory is removed as an empty mount
    // point. If it were still mounted read-only, its content could not be deleted. The -l option
    // detaches the file system even while something in it is open.
    ~SmallFileSystem() {
        if (m_mounted) {
            QProcess::execute("umount", {"-l", m_dir.path()});
        }
    }
    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_reason; }
    QString path() const { return m_dir.path(); }
    // Makes the whole file system read-only, which stops root as well; permission bits on a
    // directory would not.
    bool remountReadOnly() { return QProcess::execute("mount", {"-o", "remount,ro", m_dir.path()}) == 0; }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};

QJsonDocument tasksDocument(int count) {
    QJsonArray tasks;
    for (int i = 0; i < count; ++i) {
        tasks.append(QJsonObject{{"description", QStringLiteral("task %1").arg(i)}, {"time_spent", i}});
    }
    return QJsonDocument(QJsonObject{{"tasks", tasks}});
}

// Fills the file system holding `directory` up to its last byte.
void fillUp(const QString& directory) {
    QFile filler(directory + "/filler");
    if (!filler.open(QIODevice::WriteOnly)) {
        return;
    }
    const QByteArray block(4096, 'f');
    // Each write is flushed, because QFile buffers it and the lack of space shows only when the
    // data reaches the file system. The loop ends at the first block that does not fit, and single
    // bytes then use up the rest.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    // The last partial block.
    while (filler.write("f", 1) == 1 && filler.flush()) {
    }
}

} // namespace

class TestSaveFailures : public QObject {
    Q_OBJECT

private slots:
    void staleTemporariesAreRemoved_data() {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("removed");
        // A temporary's name is a dot, the name of the file being saved, ".kestrova-save-" and
        // exactly six letters. It is removed only directly in the data root, in states or in
        // history. The other rows each break one part of this rule.
        QTest::newRow("settings temporary") << ".settings.json.kestrova-save-AbCdEf" << true;
        QTest::newRow("tasks temporary") << ".tasks.json.kestrova-save-zZyYxX" << true;
        QTest::newRow("state temporary") << "states/.taskmodel.json.kestrova-save-QwErTy" << true;
        QTest::newRow("the file itself") << "settings.json" << false;
        QTest::newRow("five letters") << ".settings.json.kestrova-save-AbCdE" << false;
        QTest::newRow("seven letters") << ".settings.json.kestrova-save-AbCdEfG" << false;
        QTest::newRow("a punctuation mark") << ".settings.json.kestrova-save-Ab-dEf" << false;
        // The form another writer gives its temporaries is a name a person might choose too.
        QTest::newRow("six letters after the name") << "settings.json.AbCdEf" << false;
        QTest::newRow("a log directory") << "logs/.kestrova.json.kestrova-save-AbCdEf" << false;
        QTest::newRow("the updates directory") << "updates/.bundle.json.kestrova-save-AbCdEf" << false;
        QTest::newRow("a nested directory") << "states/inner/.taskmodel.json.kestrova-save-QwErTy" << false;
        // An interrupted rewrite of a year's archive (an edit or a removal).
        QTest::newRow("archive temporary") << "history/.2024.jsonl.kestrova-save-AbCdEf" << true;
        QTest::newRow("the archive itself") << "history/2024.jsonl" << false;
        QTest::newRow("archive, six letters after the name") << "history/2024.jsonl.AbCdEf" << false;
        QTest::newRow("archive, nothing before the mark") << "history/.kestrova-save-AbCdEf" << false;
        QTest::newRow("below history") << "history/2024/.2024.jsonl.kestrova-save-AbCdEf" << false;
        // What a person names a copy of their own, and the copies kept of damaged files.
        for (const char* suffix :
             {".backup", ".before", ".broken", ".orig", ".old", ".BackUp", ".AbCdEf", ".damaged-20261218T104500Z"}) {
            // Pairs every suffix with every file, 8 × 4 = 32 rows, none of which may be removed.
            for (const char* file : {"settings.json", "tasks.json", "states/breaks.json", "history/2024.jsonl"}) {
                QTest::addRow("%s%s", file, suffix) << QString::fromLatin1(file) + suffix << false;
            }
        }
    }

    void staleTemporariesAreRemoved() {
        QFETCH(QString, relativePath);
        QFETCH(bool, removed);

        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment environment({"kestrova"});
        environment.ensureSystemDirectoryExists();
        const QString path = data.filePath(relativePath);
        // Broken-off JSON, as a save interrupted halfway would leave it.
        QVERIFY(TestSupport::writeFile(path, "{\"half\": "));

        TestSupport::LogCapture log;
        // The data root is new for each row, so a count of 0 also shows that nothing else in it
        // was taken for a temporary.
        QCOMPARE(Common::removeStaleSaveTemporaries(environment), removed ? 1 : 0);
        QCOMPARE(!QFile::exists(path), removed);
        QCOMPARE(log.count("Removed the temporary of an interrupted save"), removed ? 1 : 0);
        if (removed) {
            QVERIFY(log.contains(path));
        }
    }

    void staleTemporaryLookAlikesStay() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment environment({"kestrova"});
        environment.ensureSystemDirectoryExists();

        // A directory and a link with a temporary's name are not what a save leaves.
        QVERIFY(QDir().mkpath(data.filePath(".settings.json.kestrova-save-AbCdEf")));
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("precious.json");
        QVERIFY(TestSupport::writeFile(target, "{}"));
        QVERIFY(QFile::link(target, data.filePath(".tasks.json.kestrova-save-AbCdEf")));

        // The same in the archive's directory.
        QVERIFY(QDir().mkpath(data.filePath("history/.2023.jsonl.kestrova-save-AbCdEf")));
        QVERIFY(TestSupport::writeFile(data.filePath("history/.2023.jsonl.kestrova-save-AbCdEf/2023.jsonl"), "{}\n"));
        const QString archiveTarget = elsewhere.filePath("precious.jsonl");
        QVERIFY(TestSupport::writeFile(archiveTarget, "{}\n"));
        QVERIFY(QFile::link(archiveTarget, data.filePath("history/.2022.jsonl.kestrova-save-AbCdEf")));

        QCOMPARE(Common::removeStaleSaveTemporaries(environment), 0);
        QVERIFY(QFileInfo(data.filePath(".settings.json.kestrova-save-AbCdEf")).isDir());
        // Asks about the link itself, while QFile::exists() follows a link to its target. Both
        // must survive, so link and target are checked separately.
        QVERIFY(QFileInfo(data.filePath(".tasks.json.kestrova-save-AbCdEf")).isSymLink());
        QVERIFY(QFile::exists(target));
        QVERIFY(QFileInfo(data.filePath("history/.2023.jsonl.kestrova-save-AbCdEf")).isDir());
        QVERIFY(QFile::exists(data.filePath("history/.2023.jsonl.kestrova-save-AbCdEf/2023.jsonl")));
        QVERIFY(QFileInfo(data.filePath("history/.2022.jsonl.kestrova-save-AbCdEf")).isSymLink());
        QVERIFY(QFile::exists(archiveTarget));

        // Nothing is touched in in-memory mode.
        QVERIFY(TestSupport::writeFile(data.filePath(".settings.json.kestrova-save-QwErTy"), "{"));
        QVERIFY(TestSupport::writeFile(data.filePath("history/.2024.jsonl.kestrova-save-QwErTy"), "{"));
        // The two files just written have names that a normal run removes, so only the --in-memory
        // argument can explain a count of 0.
        Common::SystemEnvironment inMemory({"kestrova", "--in-memory"});
        QCOMPARE(Common::removeStaleSaveTemporaries(inMemory), 0);
        QVERIFY(QFile::exists(data.filePath(".settings.json.kestrova-save-QwErTy")));
        QVERIFY(QFile::exists(data.filePath("history/.2024.jsonl.kestrova-save-QwErTy")));
    }

    void saveOnAFullDiskKeepsTheOldFile() {
        SmallFileSystem disk("256k");
        if (!disk.isMounted()) {
            QSKIP(qPrintable(disk.skipReason()));
        }
        const QString path = disk.path() + "/tasks.json";
        Common::LocalConfig config(path, false);
        QVERIFY(config.writeConfig(tasksDocument(3)));
        const QByteArray before = TestSupport::readFile(path);
        fillUp(disk.path());

        TestSupport::LogCapture log;
        // 2000 tasks take roughly 90 KB as compact JSON. That would fit into an empty 256 KB file
        // system, so it is the filler that makes this save fail and not the size of the document.
        QVERIFY(!config.writeConfig(tasksDocument(2000)));
        QVERIFY2(log.contains("Writing file"), qPrintable(log.messages().join('\n')));
        QVERIFY(log.contains(path));
        QCOMPARE(TestSupport::readFile(path), before);
        // The failed save's temporary does not stay behind to fill the disk further.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"filler", "tasks.json"}));
    }

    void saveIntoAReadOnlyDirectoryKeepsTheOldFile() {
        SmallFileSystem disk("256k");
        QTemporaryDir plain;
        QString directory;
        // Root is not held back by directory permissions, so as root only the mounted file system
        // will do, and without it the test is skipped. Any other user gets a plain directory that
        // loses its write permission later.
        if (disk.isMounted()) {
            directory = disk.path();
        } else if (geteuid() != 0) {
            directory = plain.path();
        } else {
            QSKIP(qPrintable(disk.skipReason()));
        }
        const QString path = directory + "/settings.json";
        Common::LocalConfig config(path, false);
        // The first save must succeed while the directory is still writable; it creates the old
        // content that the failed save has to leave alone.
        QVERIFY(config.writeConfig(QJsonDocument(QJsonObject{{"showTrayIcon", true}})));
        const QByteArray before = TestSupport::readFile(path);
        if (disk.isMounted()) {
            QVERIFY(disk.remountReadOnly());
        } else {
            QVERIFY(QFile::setPermissions(directory, QFile::ReadOwner | QFile::ExeOwner));
        }

        TestSupport::LogCapture log;
        const bool written = config.writeConfig(QJsonDocument(QJsonObject{{"showTrayIcon", false}}));
        // Restored before any check, since a failed check returns at once and QTemporaryDir could
        // not then delete the file inside. On the read-only mount this call has no effect, and its
        // result is ignored.
        QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QVERIFY2(log.contains(path), qPrintable(log.messages().join('\n')));
        // In the permissions case settings.json itself is still writable and only its directory is
        // not. A save that fell back to writing the file in place would show up here.
        QCOMPARE(TestSupport::readFile(path), before);
    }
};

QTEST_GUILESS_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
