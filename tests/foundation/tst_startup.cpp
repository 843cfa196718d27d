#include <QDir>
#include <QProcess>
#include <QTest>

#include "temporarydataroot.h"

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void createsItsDirectoriesAndRuns_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("normal") << QStringList{};
        QTest::newRow("in memory") << QStringList{"--in-memory"};
    }

    void createsItsDirectoriesAndRuns() {
        QFETCH(QStringList, arguments);
        TestSupport::TemporaryDataRoot data;

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.dataHome());
        // A user name of its own, so no other run of the program stands in the way.
        env.insert("USER", QStringLiteral("kestrova-startup-%1").arg(QCoreApplication::applicationPid()));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), arguments);
        QVERIFY(program.waitForStarted());

        for (const char* dir : {"states", "logs", "crashes"}) {
            QTRY_VERIFY2_WITH_TIMEOUT(QDir(data.filePath(dir)).exists(), dir, 15000);
        }
        // Still running: it reached the event loop instead of failing to load its window.
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);

        program.kill();
        program.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
