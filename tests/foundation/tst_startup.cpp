/*
 * Runs the real program, whose path comes from KESTROVA_BINARY, under a throwaway home directory
 * and user name, once per set of arguments, and checks that it goes idle and has created its data
 * directories.
 */
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void createsItsDirectoriesAndRuns_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("normal") << QStringList{};
        // The in-memory run has to create the same directories as the normal one.
        QTest::newRow("in memory") << QStringList{"--in-memory"};
    }

    void createsItsDirectoriesAndRuns() {
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        const QString user = TestSupport::uniqueUserName();

        QProcess program;
        program.setProcessEnvironment(TestSupport::isolatedEnvironment(home.path(), user));
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        QVERIFY(program.waitForStarted());

        // Idle in the event loop: it loaded its window instead of leaving with status 255.
        const bool idle = TestSupport::waitUntilIdle(program);
        const QString dataRoot =
            TestSupport::isolatedEnvironment(home.path(), user).value("XDG_DATA_HOME") + "/Kestrova";
        // Stopped before the checks, because a failing QVERIFY2 returns at once and would leave
        // the process running.
        TestSupport::killAndWait(program);
        TestSupport::releaseGuardResources(home.path(), "Kestrova_" + user);
        QVERIFY2(idle, qPrintable(TestSupport::describe(program)));

        for (const char* dir : {"states", "logs", "crashes"}) {
            QVERIFY2(QDir(dataRoot + "/" + dir).exists(), dir);
        }
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
