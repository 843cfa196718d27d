/*
 * Checks where SystemEnvironment places its root, how it joins path parts, which argument switches
 * it to memory-only mode and how it creates directories. Each test sets up a TemporaryDataRoot
 * before it constructs the environment and takes the expected paths from that object. The two
 * _data methods supply rows to the test of the same name, which runs once per row.
 */
#include <QDir>
#include <QTest>

#include "Common/systemenvironment.h"
#include "logcapture.h"
#include "temporarydataroot.h"

class TestSystemEnvironment : public QObject {
    Q_OBJECT

private slots:
    void rootIsBelowDataHome() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        QCOMPARE(env.root(), data.root());
        QVERIFY2(!QDir(env.root()).exists(), "the constructor must not create the root");
    }

    void pathIsCleaned_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("relative");

        QTest::newRow("empty list is the root") << QStringList{} << QString();
        QTest::newRow("state file") << QStringList{"states", "taskmodel.json"} << "/states/taskmodel.json";
        QTest::newRow("trailing slash") << QStringList{"logs/"} << "/logs";
        // Joining these parts gives a run of slashes in the middle, which must shrink to a single
        // one.
        QTest::newRow("doubled separators") << QStringList{"states//", "/x.json"} << "/states/x.json";
        QTest::newRow("dot segments") << QStringList{"states", ".", "x.json"} << "/states/x.json";
        // The states directory does not exist in this test, so ".." has to be resolved on the path
        // text and not by looking at the disk.
        QTest::newRow("dot-dot segment") << QStringList{"states", "..", "tasks.json"} << "/tasks.json";
    }

    void pathIsCleaned() {
        QFETCH(QStringList, parts);
        QFETCH(QString, relative);
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        // The expected path is plain concatenation, so a row's relative part starts with a slash,
        // or is empty to mean the root itself.
        QCOMPARE(env.path(parts), data.root() + relative);
    }

    void inMemorySwitch_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("inMemory");

        QTest::newRow("no arguments") << QStringList{"kestrova"} << false;
        QTest::newRow("lower case") << QStringList{"kestrova", "--in-memory"} << true;
        QTest::newRow("upper case") << QStringList{"kestrova", "--IN-MEMORY"} << true;
        QTest::newRow("mixed case among others") << QStringList{"kestrova", "-x", "--In-Memory", "y"} << true;
        // The switch must match the whole argument apart from its case; a value of "true" does not
        // turn it on.
        QTest::newRow("with a value") << QStringList{"kestrova", "--in-memory=true"} << false;
        QTest::newRow("with a suffix") << QStringList{"kestrova", "--in-memoryx"} << false;
        QTest::newRow("single dash") << QStringList{"kestrova", "-in-memory"} << false;
    }

    void inMemorySwitch() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, inMemory);
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env(arguments);
        QCOMPARE(env.getIsInMemoryOnly(), inMemory);
    }

    void ensureDirExistsCreatesAllLevelsOnce() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        TestSupport::LogCapture log;

        QVERIFY(env.ensureDirExists({"updates", "a", "b"}));
        QVERIFY(QDir(data.filePath("updates/a/b")).exists());
        // Several nested levels are missing here, yet the call logs one line, not one per level.
        QCOMPARE(log.count("Creating"), 1);

        // Without this the line from the first call would still be counted below. An existing
        // directory counts as success, so the second call returns true as well.
        log.clear();
        QVERIFY(env.ensureDirExists({"updates", "a", "b"}));
        QCOMPARE(log.count("Creating"), 0);
    }

    void ensureDirExistsFailsWhereAFileBlocksThePath() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        // A regular file now sits where a directory is needed, so "sub" cannot be created beneath
        // it.
        QVERIFY(TestSupport::writeFile(data.filePath("blocker"), "x"));
        QVERIFY(!env.ensureDirExists({"blocker", "sub"}));
    }

    void systemDirectoriesAreCreatedAlsoInMemory() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova", "--in-memory"});
        env.ensureSystemDirectoryExists();
        // The memory-only switch does not stop the directories from being created on disk.
        for (const char* dir : {"states", "logs", "crashes"}) {
            QVERIFY2(QDir(data.filePath(dir)).exists(), dir);
        }
    }
};

QTEST_GUILESS_MAIN(TestSystemEnvironment)
#include "tst_systemenvironment.moc"
