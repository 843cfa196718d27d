// The history search over a large archive: the whole search as the worker runs it, and what the GUI
// thread spends to start a search and to show its result.
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "History/historysearch.h"
#include "History/historysearchmodel.h"
#include "modelstack.h"

namespace {
constexpr int RECORDS = 100000;
}

class BenchHistorySearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Ten records a day, backwards from the clock's day, one file per year.
        QMap<int, QByteArray> years;
        const QDateTime now = m_stack.clock.currentDateTime();
        for (int i = 0; i < RECORDS; ++i) {
            const QDateTime start = now.addDays(-(i / 10) - 40).addSecs(-3600 * (i % 10 + 1));
            const QJsonObject record{{"description", QStringLiteral("Task number %1").arg(i % 300)},
                                     {"start_time", start.toString(Qt::ISODate)},
                                     {"time_spent", 1500000}};
            years[start.date().year()] += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
        }
        for (auto it = years.cbegin(); it != years.cend(); ++it) {
            QVERIFY(TestSupport::writeFile(m_stack.root.filePath(QStringLiteral("history/%1.jsonl").arg(it.key())),
                                           it.value()));
        }
    }

    // On the worker thread: every file read, matched and sorted.
    void searchEverything_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("every record") << "task";
        QTest::newRow("one in 300") << "number 17";
    }
    void searchEverything() {
        QFETCH(QString, text);
        std::vector<History::HistoryEntry> found;
        QBENCHMARK {
            found = History::searchHistory(m_stack.root.filePath("history"), {}, History::HistoryQuery{text, {}, {}});
        }
        QVERIFY(!found.empty());
    }

    // On the GUI thread: what starting a search blocks it for; the reading happens elsewhere.
    void startingASearch() {
        History::HistorySearchModel search(m_stack.list, m_stack.archive, m_stack.clock,
                                           m_stack.root.filePath("history"));
        search.setText(QStringLiteral("task"));
        QSignalSpy searched(&search, &History::HistorySearchModel::searched);
        // Once: every start sets a whole search going on the worker threads.
        QBENCHMARK_ONCE {
            search.refresh();
        }
        QVERIFY(searched.wait(60000));
        QCOMPARE(search.rowCount(), RECORDS);
    }

private:
    TestSupport::ModelStack m_stack;
};

QTEST_MAIN(BenchHistorySearch)

#include "bench_historysearch.moc"
