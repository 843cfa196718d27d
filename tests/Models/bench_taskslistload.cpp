// Benchmark, not a test: loading a 100 000-record "tasks.json" into the list and the filtered view,
// beside parsing the same file with QJsonDocument alone. Run by hand: ./bench_taskslistload
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "Common/systemenvironment.h"
#include "History/archivewriter.h"
#include "Models/filteredtaskslistmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "Services/devnullnotificationservice.h"
#include "temporarydataroot.h"

// Both benchmarks use the same records: one parses the bytes kept in memory, the other loads the
// file. Their difference is roughly what the models add to plain parsing.
class BenchTasksListLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void parseOnly();
    void loadIntoListAndView();

private:
    TestSupport::TemporaryDataRoot m_root;
    QByteArray m_content;
};

void BenchTasksListLoad::initTestCase() {
    // Records of the last 20 days, so that none is dropped as very old.
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray tasks;
    // The records lie 17 seconds apart, so the oldest is 1,699,983 seconds or about 19.7 days
    // back. Durations run from 0 to 3599 seconds and then repeat.
    for (int i = 0; i < 100000; ++i) {
        tasks.append(QJsonObject{{"description", QString("Task number %1").arg(i)},
                                 {"start_time", now.addSecs(-17LL * i).toString(Qt::ISODate)},
                                 {"time_spent", 1000 * (i % 3600)}});
    }
    m_content = QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson();
    QVERIFY(TestSupport::writeFile(m_root.filePath("tasks.json"), m_content));
    // Drops all log messages from here on, so that writing them does not count as loading time.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void BenchTasksListLoad::parseOnly() {
    QBENCHMARK {
        const QJsonDocument document = QJsonDocument::fromJson(m_content);
        QCOMPARE(document.object().value("tasks").toArray().size(), 100000);
    }
}

void BenchTasksListLoad::loadIntoListAndView() {
    // Everything the list depends on is set up once, outside the measured block. The list and its
    // view are built anew in each iteration, and the view is attached before the load, so
    // filtering the 100 000 records is measured too.
    Common::SystemEnvironment environment{QStringList()};
    Services::DevNullNotificationService notifications;
    Models::SettingsModel settings(environment);
    Common::SystemClock clock;
    Models::TaskModel timer(environment, notifications, settings, clock);
    History::ArchiveWriter archive(environment);
    QBENCHMARK {
        Models::TasksListModel list(environment, timer, settings, clock, archive);
        Models::FilteredTasksListModel view(list);
        view.setCategory(Common::RecordCategory::ThisMonth);
        list.load();
        QCOMPARE(list.rowCount(), 100000);
        QCOMPARE(view.rowCount(), 100000);
    }
}

QTEST_GUILESS_MAIN(BenchTasksListLoad)
#include "bench_taskslistload.moc"
