#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "temporarydataroot.h"

class TestInterruptedSave : public QObject {
    Q_OBJECT

private slots:
    // A kill -9 in the middle of a burst of saves leaves the previous or the next complete file.
    void killedWriterNeverLeavesABrokenFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tasks.json");

        for (int run = 0; run < 15; ++run) {
            QProcess writer;
            writer.start(QStringLiteral(SAVEHAMMER_BINARY), {path});
            QVERIFY(writer.waitForStarted());
            QVERIFY(writer.waitForReadyRead(10000));
            QTest::qWait(QRandomGenerator::global()->bounded(5, 200));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(TestSupport::readFile(path), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
            QVERIFY(doc.object().value("tasks").isArray());
        }
    }
};

QTEST_GUILESS_MAIN(TestInterruptedSave)
#include "tst_interruptedsave.moc"
