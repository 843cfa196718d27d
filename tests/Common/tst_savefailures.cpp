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
    ~SmallFileSystem() {
        if (m_mounted) {
            QProcess::execute("umount", {"-l", m_dir.path()});
        }
    }
    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_reason; }
    QString path() const { return m_dir.path(); }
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
        QTest::newRow("settings temporary") << "settings.json.AbCdEf" << true;
        QTest::newRow("tasks temporary") << "tasks.json.zZyYxX" << true;
        QTest::newRow("state temporary") << "states/taskmodel.json.QwErTy" << true;
        QTest::newRow("the file itself") << "settings.json" << false;
        QTest::newRow("five letters") << "settings.json.AbCdE" << false;
        QTest::newRow("seven letters") << "settings.json.AbCdEfG" << false;
        QTest::newRow("digits") << "settings.json.Ab1dEf" << false;
        QTest::newRow("not a json file") << "notes.txt.AbCdEf" << false;
        QTest::newRow("a log directory") << "logs/kestrova.json.AbCdEf" << false;
        QTest::newRow("the updates directory") << "updates/bundle.json.AbCdEf" << false;
        QTest::newRow("a nested directory") << "states/inner/taskmodel.json.QwErTy" << false;
        // An interrupted rewrite of a year's archive (an edit or a removal).
        QTest::newRow("archive temporary") << "history/2024.jsonl.AbCdEf" << true;
        QTest::newRow("archive temporary of any name") << "history/old-records.jsonl.zZyYxX" << true;
        QTest::newRow("the archive itself") << "history/2024.jsonl" << false;
        QTest::newRow("archive, five letters") << "history/2024.jsonl.AbCdE" << false;
        QTest::newRow("archive, seven letters") << "history/2024.jsonl.AbCdEfG" << false;
        QTest::newRow("archive, digits") << "history/2024.jsonl.Ab1dEf" << false;
        QTest::newRow("archive, nothing before the dot") << "history/.jsonl.AbCdEf" << false;
        QTest::newRow("archive, another extension") << "history/2024.jsonx.AbCdEf" << false;
        QTest::newRow("archive temporary in the data root") << "2024.jsonl.AbCdEf" << false;
        QTest::newRow("archive temporary in states") << "states/2024.jsonl.AbCdEf" << false;
        QTest::newRow("settings temporary in history") << "history/settings.json.AbCdEf" << false;
        QTest::newRow("below history") << "history/2024/2024.jsonl.AbCdEf" << false;
    }

    void staleTemporariesAreRemoved() {
        QFETCH(QString, relativePath);
        QFETCH(bool, removed);

        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment environment({"kestrova"});
        environment.ensureSystemDirectoryExists();
        const QString path = data.filePath(relativePath);
        QVERIFY(TestSupport::writeFile(path, "{\"half\": "));

        TestSupport::LogCapture log;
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
        QVERIFY(QDir().mkpath(data.filePath("settings.json.AbCdEf")));
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("precious.json");
        QVERIFY(TestSupport::writeFile(target, "{}"));
        QVERIFY(QFile::link(target, data.filePath("tasks.json.AbCdEf")));

        // The same in the archive's directory.
        QVERIFY(QDir().mkpath(data.filePath("history/2023.jsonl.AbCdEf")));
        QVERIFY(TestSupport::writeFile(data.filePath("history/2023.jsonl.AbCdEf/2023.jsonl"), "{}\n"));
        const QString archiveTarget = elsewhere.filePath("precious.jsonl");
        QVERIFY(TestSupport::writeFile(archiveTarget, "{}\n"));
        QVERIFY(QFile::link(archiveTarget, data.filePath("history/2022.jsonl.AbCdEf")));

        QCOMPARE(Common::removeStaleSaveTemporaries(environment), 0);
        QVERIFY(QFileInfo(data.filePath("settings.json.AbCdEf")).isDir());
        QVERIFY(QFileInfo(data.filePath("tasks.json.AbCdEf")).isSymLink());
        QVERIFY(QFile::exists(target));
        QVERIFY(QFileInfo(data.filePath("history/2023.jsonl.AbCdEf")).isDir());
        QVERIFY(QFile::exists(data.filePath("history/2023.jsonl.AbCdEf/2023.jsonl")));
        QVERIFY(QFileInfo(data.filePath("history/2022.jsonl.AbCdEf")).isSymLink());
        QVERIFY(QFile::exists(archiveTarget));

        // Nothing is touched in in-memory mode.
        QVERIFY(TestSupport::writeFile(data.filePath("settings.json.QwErTy"), "{"));
        QVERIFY(TestSupport::writeFile(data.filePath("history/2024.jsonl.QwErTy"), "{"));
        Common::SystemEnvironment inMemory({"kestrova", "--in-memory"});
        QCOMPARE(Common::removeStaleSaveTemporaries(inMemory), 0);
        QVERIFY(QFile::exists(data.filePath("settings.json.QwErTy")));
        QVERIFY(QFile::exists(data.filePath("history/2024.jsonl.QwErTy")));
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
        QVERIFY(!config.writeConfig(tasksDocument(2000)));
        QVERIFY2(log.contains("Writing file"), qPrintable(log.messages().join('\n')));
        QVERIFY(log.contains(path));
        QCOMPARE(TestSupport::readFile(path), before);
        // The failed save's temporary does not stay behind to fill the disk further.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files, QDir::Name), (QStringList{"filler", "tasks.json"}));
    }

    void saveIntoAReadOnlyDirectoryKeepsTheOldFile() {
        SmallFileSystem disk("256k");
        QTemporaryDir plain;
        QString directory;
        if (disk.isMounted()) {
            directory = disk.path();
        } else if (geteuid() != 0) {
            directory = plain.path();
        } else {
            QSKIP(qPrintable(disk.skipReason()));
        }
        const QString path = directory + "/settings.json";
        Common::LocalConfig config(path, false);
        QVERIFY(config.writeConfig(QJsonDocument(QJsonObject{{"showTrayIcon", true}})));
        const QByteArray before = TestSupport::readFile(path);
        if (disk.isMounted()) {
            QVERIFY(disk.remountReadOnly());
        } else {
            QVERIFY(QFile::setPermissions(directory, QFile::ReadOwner | QFile::ExeOwner));
        }

        TestSupport::LogCapture log;
        const bool written = config.writeConfig(QJsonDocument(QJsonObject{{"showTrayIcon", false}}));
        QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QVERIFY2(log.contains(path), qPrintable(log.messages().join('\n')));
        QCOMPARE(TestSupport::readFile(path), before);
    }
};

QTEST_GUILESS_MAIN(TestSaveFailures)
#include "tst_savefailures.moc"
