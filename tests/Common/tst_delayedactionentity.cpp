#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "Common/delayedactionentity.h"
#include "logcapture.h"

namespace {

// A host like the models: a QObject that saves its current value when the delayed action runs.
class Host : public QObject, public Common::DelayedActionEntity {
    Q_OBJECT
public:
    Host(int delay, int maxPostponements) : Common::DelayedActionEntity(delay, maxPostponements) {}

    void change(int newValue) {
        value = newValue;
        justChanged();
    }

    int value = 0;
    QList<int> savedValues;
    int foreignTimerEvents = 0;

signals:
    void saved();

protected:
    void timerEvent(QTimerEvent* event) override { onQtTimer(event); }
    void doKillTimer(int timerId) override { killTimer(timerId); }
    int doStartTimer(int interval, Qt::TimerType type) override { return startTimer(interval, type); }
    void doOnTimer() override {
        savedValues.append(value);
        emit saved();
    }
    void callBaseTimer(QTimerEvent* event) override {
        ++foreignTimerEvents;
        QObject::timerEvent(event);
    }
};

} // namespace

class TestDelayedActionEntity : public QObject {
    Q_OBJECT

private slots:
    void oneChangeRunsTheActionOnce() {
        TestSupport::LogCapture log;
        Host host(1000, 2);
        QSignalSpy saved(&host, &Host::saved);

        host.change(1);
        QVERIFY(saved.wait(30000));
        QCOMPARE(host.savedValues, QList<int>{1});
        QVERIFY(log.contains("started timer"));

        // The repeating Qt timer was killed after it fired.
        QVERIFY(!saved.wait(2500));
        QCOMPARE(saved.count(), 1);
    }

    void burstIsCoalescedAndBoundedByPostponements_data() {
        QTest::addColumn<int>("maxPostponements");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("forcedMessages");

        QTest::newRow("task list, three changes") << 2 << 3 << 1;
        QTest::newRow("settings, three changes") << 5 << 3 << 0;
        QTest::newRow("settings, seven changes") << 5 << 7 << 2;
    }

    void burstIsCoalescedAndBoundedByPostponements() {
        QFETCH(int, maxPostponements);
        QFETCH(int, changes);
        QFETCH(int, forcedMessages);

        TestSupport::LogCapture log;
        Host host(1000, maxPostponements);
        QSignalSpy saved(&host, &Host::saved);

        // Back to back: a pause between changes could outlast the delay on a loaded machine.
        for (int i = 1; i <= changes; ++i) {
            host.change(i);
        }
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        // The single action sees the last change, also those made after postponing stopped.
        QCOMPARE(host.savedValues, QList<int>{changes});
        QCOMPARE(log.count("Maximum backup delays occured, forcing backup"), forcedMessages);
        QCOMPARE(log.count("killed timer"), std::min(changes, maxPostponements) - 1);

        // Back to idle: a new change starts a fresh timer and saves again.
        host.change(100);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 30000);
        QCOMPARE(host.savedValues.last(), 100);
    }

    void actionIsBoundedInTime() {
        // With the maximum reached, later changes do not push the action further out.
        Host host(1000, 2);
        QSignalSpy saved(&host, &Host::saved);
        QElapsedTimer sinceSecondChange;
        host.change(1);
        host.change(2);
        sinceSecondChange.start();
        // The loop ends at the save; the generous limit only matters when changes postpone it forever.
        while (saved.isEmpty() && sinceSecondChange.elapsed() < 30000) {
            host.change(host.value + 1);
            QTest::qWait(100);
        }
        QCOMPARE(saved.count(), 1);
    }

    void foreignTimersGoToTheBase() {
        Host host(1000, 2);
        QSignalSpy saved(&host, &Host::saved);
        const int id = host.startTimer(10);
        QTRY_VERIFY(host.foreignTimerEvents > 0);
        host.killTimer(id);
        QCOMPARE(saved.count(), 0);
        QVERIFY(host.savedValues.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDelayedActionEntity)
#include "tst_delayedactionentity.moc"
