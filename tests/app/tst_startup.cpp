#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"
#include "temporarydataroot.h"

class TestStartup : public QObject {
    Q_OBJECT

private slots:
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
        QVERIFY(TestSupport::writeFile(staleRoot + "/settings.json.XyZabC", "{\"half"));
        QVERIFY(TestSupport::writeFile(staleRoot + "/states/taskmodel.json.QwErTy", "{"));
        QVERIFY(TestSupport::writeFile(staleRoot + "/notes.json.tmp", "{}"));

        QProcess program;
        program.setProcessEnvironment(TestSupport::isolatedEnvironment(home.path(), user));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        QVERIFY(program.waitForStarted());

        // Idle in the event loop: it loaded its window instead of leaving with status 255.
        const bool idle = TestSupport::waitUntilIdle(program);
        const QString dataRoot =
            TestSupport::isolatedEnvironment(home.path(), user).value("XDG_DATA_HOME") + "/Kestrova";
        TestSupport::killAndWait(program);
        QVERIFY2(idle, qPrintable(TestSupport::describe(program)));

        for (const char* dir : {"states", "logs", "crashes"}) {
            QVERIFY2(QDir(dataRoot + "/" + dir).exists(), dir);
        }
        QCOMPARE(!QFile::exists(dataRoot + "/settings.json.XyZabC"), temporariesRemoved);
        QCOMPARE(!QFile::exists(dataRoot + "/states/taskmodel.json.QwErTy"), temporariesRemoved);
        QVERIFY(QFile::exists(dataRoot + "/notes.json.tmp"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
