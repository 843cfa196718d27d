#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "fuzzentrypoints.h"

// Every committed fuzzing input, the seeds and the inputs of fixed crashes, goes through the same
// entry point as in the fuzzer, so what was found once stays fixed.
class TestFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void replay_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(KESTROVA_FUZZ_CORPUS_DIR));
        const QStringList targets = corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QVERIFY(!targets.isEmpty());
        for (const QString& target : targets) {
            QDirIterator files(corpus.filePath(target), QDir::Files);
            while (files.hasNext()) {
                const QString path = files.next();
                QTest::addRow("%s/%s", qPrintable(target), qPrintable(files.fileName())) << target << path;
            }
        }
    }

    void replay() {
        QFETCH(QString, target);
        QFETCH(QString, path);
        const FuzzEntryPoints::EntryPoint entryPoint = FuzzEntryPoints::byName(target);
        QVERIFY2(entryPoint != nullptr, qPrintable("no entry point for the corpus folder " + target));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString failure = entryPoint(file.readAll());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
