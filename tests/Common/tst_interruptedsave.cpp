/*
 * Starts the writer program fifteen times on the same tasks.json, kills it after a random delay
 * and inspects what is left on disk. The runs share one data directory, so each writer also meets
 * the leftovers of those before it. Stale temporaries are removed once, after the last run, and
 * then only tasks.json may remain.
 */
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "Common/datafile.h"
#include "Common/staletemporaries.h"
#include "Common/systemenvironment.h"
#include "temporarydataroot.h"

class TestInterruptedSave : public QObject {
    Q_OBJECT

private slots:
    // A kill -9 in the middle of a burst of saves leaves the previous or the next complete file, and
    // at most temporaries of the program's own form, which the next start removes.
    void killedWriterNeverLeavesABrokenFile() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment environment({"kestrova"});
        environment.ensureSystemDirectoryExists();
        const QString path = data.filePath("tasks.json");

        for (int run = 0; run < 15; ++run) {
            QProcess writer;
            writer.start(QStringLiteral(SAVEHAMMER_BINARY), {path});
            QVERIFY(writer.waitForStarted());
            // Waiting for the first output keeps the kill from landing while the process is still
            // starting.
            QVERIFY(writer.waitForReadyRead(10000));
            QTest::qWait(QRandomGenerator::global()->bounded(5, 200));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            // CrashExit proves the kill hit a running writer; one that had ended by itself would
            // report NormalExit and the run would test nothing.
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(TestSupport::readFile(path), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
            QVERIFY(doc.object().value("tasks").isArray());
            // Without QDir::Hidden a leftover whose name starts with a dot would go unnoticed.
            for (const QString& name : QDir(data.root()).entryList(QDir::Files | QDir::Hidden)) {
                QVERIFY2(name == "tasks.json" || Common::DataFile::isOwnTemporary(name), qPrintable(name));
            }
        }
        Common::removeStaleSaveTemporaries(environment);
        QCOMPARE(QDir(data.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"tasks.json"});
    }
};

QTEST_GUILESS_MAIN(TestInterruptedSave)
#include "tst_interruptedsave.moc"
