// Statistics over a large archive beside the bare cost of parsing the same files line by line.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "Common/systemenvironment.h"
#include "History/archivereader.h"
#include "History/archivewriter.h"
#include "History/statisticsmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "fakeclock.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

namespace {
constexpr int RECORDS = 100000;
}

class BenchStatistics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Ten records a day, backwards from the clock's day, one file per year.
        QMap<int, QByteArray> years;
        const QDateTime now = m_clock.currentDateTime();
        for (int i = 0; i < RECORDS; ++i) {
            // Index 0 starts one hour before now and index 9 ten hours before; index 10 falls back
            // to one hour, a day earlier. The 100000 records therefore reach over 10000
            // consecutive days.
            const QDateTime start = now.addDays(-(i / 10)).addSecs(-3600 * (i % 10 + 1));
            const QJsonObject record{{"description", QStringLiteral("Task number %1").arg(i % 300)},
                                     {"start_time", start.toString(Qt::ISODate)},
                                     {"time_spent", 1500000}};
            // The key is the year of the start, not of the loop's day, because it becomes the name
            // of the file that holds the record.
            years[start.date().year()] += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
        }
        for (auto it = years.cbegin(); it != years.cend(); ++it) {
            QVERIFY(
                TestSupport::writeFile(m_root.filePath(QStringLiteral("history/%1.jsonl").arg(it.key())), it.value()));
        }
    }

    void parseLineByLine() {
        const QStringList files = History::ArchiveReader(m_root.filePath("history")).files();
        // Declared outside the measured block and reset inside it: the block may run many times,
        // and the check below needs the count of a single pass.
        int parsed = 0;
        QBENCHMARK {
            parsed = 0;
            for (const QString& path : files) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QList<QByteArray> lines = file.readAll().split('\n');
                for (const QByteArray& line : lines) {
                    // The newline after the last record leaves an empty piece at the end of the
                    // split, which is no record.
                    if (!line.isEmpty() && QJsonDocument::fromJson(line).isObject()) {
                        ++parsed;
                    }
                }
            }
        }
        QCOMPARE(parsed, RECORDS);
    }

    // The history load alone, through the archive reader that statistics, exports and edits share.
    void readArchive() {
        const History::ArchiveReader reader(m_root.filePath("history"));
        int read = 0;
        QBENCHMARK {
            read = reader.readAll([](const History::HistoryEntry&) {});
        }
        // A reader that skipped lines would look faster than it is, so the timing counts only with
        // the full number of records.
        QCOMPARE(read, RECORDS);
    }

    void statistics() {
        Common::SystemEnvironment environment(QStringList{});
        TestSupport::RecordingNotificationService notifications;
        Models::SettingsModel settings(environment);
        Models::TaskModel timer(environment, notifications, settings, m_clock);
        History::ArchiveWriter archive(environment);
        Models::TasksListModel list(environment, timer, settings, m_clock, archive);
        History::StatisticsModel model(environment, list, m_clock);
        // The spy must exist before the first refresh, or a result could be missed. Each pass then
        // runs from the request to the arrival of the signal, with a minute as the limit.
        QSignalSpy changed(&model, &History::StatisticsModel::statisticsChanged);
        QBENCHMARK {
            model.refresh();
            QVERIFY(changed.wait(60000));
        }
        // With records on 10000 consecutive days, a streak of 1000 or less would mean that much of
        // the archive was not counted.
        QVERIFY(model.getStreakDays() > 1000);
    }

private:
    TestSupport::TemporaryDataRoot m_root;
    TestSupport::FakeClock m_clock;
};

QTEST_GUILESS_MAIN(BenchStatistics)
#include "bench_statistics.moc"
