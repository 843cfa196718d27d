// SIGTERM, SIGINT and SIGHUP in one process: the latch records the first of them from the moment it is
// installed, TerminationSignals hands it to the event loop (also one that came before it existed), the
// grace alarm runs meanwhile, and once TerminationSignals goes a later signal has its default action.
// The ends of whole processes are in tests/Debug/tst_crashpath and tests/Control/tst_desktopprocess.
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>
#include <unistd.h>

#include "Debug/posixcrashhandler.h"
#include "Debug/terminationlatch.h"
#include "Platform/terminationsignals.h"

namespace {

struct sigaction dispositionOf(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current;
}

bool hasDefaultAction(int signal) {
    const struct sigaction current = dispositionOf(signal);
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // No test leaves an alarm behind: it would end this process as a crash.
        alarm(0);
    }

    void signalBecomesOneQtSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalBecomesOneQtSignal() {
        QFETCH(int, signal);
        auto terminationSignals = std::make_unique<Platform::TerminationSignals>(nullptr, 20);
        QVERIFY(terminationSignals->isInstalled());
        QSignalSpy requested(terminationSignals.get(), &Platform::TerminationSignals::terminationRequested);

        QCOMPARE(::raise(signal), 0);
        QTRY_COMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toInt(), signal);
        // The grace alarm runs from the signal on.
        const unsigned remaining = alarm(0);
        QVERIFY2(remaining > 0 && remaining <= 20, qPrintable(QString::number(remaining)));

        // Only the first signal counts, and it arms no second alarm.
        QCOMPARE(::raise(SIGTERM), 0);
        // The handler has run by now; what it passed on is delivered by one pass of the loop.
        QCoreApplication::processEvents();
        QCOMPARE(requested.count(), 1);
        QCOMPARE(alarm(0), 0u);

        // Once the orderly end is over, a later signal ends the process at once as it would any program.
        terminationSignals.reset();
        for (int each : Debug::TerminationLatch::SIGNALS) {
            QVERIFY2(hasDefaultAction(each), qPrintable(QString::number(each)));
        }
        QCOMPARE(Debug::TerminationLatch::recordedSignal(), 0);
    }

    // A signal during start-up, after the latch is installed (with the crash handler) and before any
    // event loop or TerminationSignals exists, is no crash: it waits for TerminationSignals.
    void signalBeforeTheEventLoopWaits() {
        QVERIFY(Debug::TerminationLatch::install());
        QVERIFY(!hasDefaultAction(SIGTERM));
        QCOMPARE(::raise(SIGTERM), 0);
        QCOMPARE(Debug::TerminationLatch::recordedSignal(), int(SIGTERM));
        // The default grace period runs.
        const unsigned early = alarm(0);
        QVERIFY2(early > Debug::TerminationLatch::DEFAULT_GRACE_SECONDS - 5 &&
                     early <= Debug::TerminationLatch::DEFAULT_GRACE_SECONDS,
                 qPrintable(QString::number(early)));
        alarm(early);

        Platform::TerminationSignals terminationSignals(nullptr, 7);
        QSignalSpy requested(&terminationSignals, &Platform::TerminationSignals::terminationRequested);
        // The alarm is cut to the shorter grace period.
        const unsigned cut = alarm(0);
        QVERIFY2(cut > 0 && cut <= 7, qPrintable(QString::number(cut)));
        QTRY_COMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toInt(), int(SIGTERM));
    }

    void installedWithTheAlarmOfTheCrashPath() {
        Platform::TerminationSignals terminationSignals;
        const struct sigaction alarmAction = dispositionOf(SIGALRM);
        QVERIFY((alarmAction.sa_flags & SA_SIGINFO) != 0);
        QVERIFY(alarmAction.sa_sigaction == &Debug::posixAlarmHandler);
        for (int signal : Debug::TerminationLatch::SIGNALS) {
            const struct sigaction action = dispositionOf(signal);
            QVERIFY(!hasDefaultAction(signal));
            QVERIFY((action.sa_flags & SA_SIGINFO) == 0);
            QVERIFY(action.sa_handler != SIG_IGN);
        }
    }

    void onlyOneAtATime() {
        Platform::TerminationSignals first;
        QVERIFY(first.isInstalled());
        {
            QTest::ignoreMessage(QtWarningMsg, "Cannot watch for termination signals: they are watched already");
            Platform::TerminationSignals second;
            QVERIFY(!second.isInstalled());
        }
        // The second one going leaves the first one's handling alone.
        QVERIFY(!hasDefaultAction(SIGTERM));
        QSignalSpy requested(&first, &Platform::TerminationSignals::terminationRequested);
        QCOMPARE(::raise(SIGHUP), 0);
        QTRY_COMPARE(requested.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
