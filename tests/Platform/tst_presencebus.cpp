#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

#include "childprocess.h"
#include "privatedbussession.h"

using namespace TestSupport;

namespace {
const QString kServiceName = QStringLiteral(KESTROVA_APPLICATION_ID);
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
} // namespace

// The built program with a fake logind on a bus of its own standing in for the system bus: pauses
// at lock and sleep, resumes at unlock and wake, says its end time again after a wake, and believes
// no one but logind.
class TestPresenceBus : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        m_session = std::make_unique<PrivateDBusSession>();
        m_system = std::make_unique<PrivateDBusSession>();
        QVERIFY2(m_session->isValid() && m_system->isValid(), "dbus-daemon did not start");
        m_user = uniqueUserName();
        m_watcher = m_session->connect(QStringLiteral("watcher"));
        m_systemClient = m_system->connect(QStringLiteral("systemClient"));
        m_forger = m_system->connect(QStringLiteral("forger"));
        m_changes.clear();
        QVERIFY(m_watcher.connect(kServiceName, "/org/kestrova/Kestrova", "org.freedesktop.DBus.Properties",
                                  "PropertiesChanged", this, SLOT(onPropertiesChanged(QString, QVariantMap))));

        startLogind(false);
    }

    void cleanup() {
        if (m_instance) {
            killAndWait(*m_instance);
            m_instance.reset();
        }
        killAndWait(m_logind);
        m_watcher = QDBusConnection(QString());
        m_systemClient = QDBusConnection(QString());
        m_forger = QDBusConnection(QString());
        m_system.reset();
        m_session.reset();
        m_home.reset();
    }

    void lockPausesUnlockResumes() {
        startWithTask();
        callSession("Lock");
        QTRY_COMPARE(property("State").toString(), QString("paused"));
        QCOMPARE(property("PauseReason").toString(), QString("locked"));
        QCOMPARE(property("EndsAt").toLongLong(), 0);

        callSession("Unlock");
        QTRY_COMPARE(property("State").toString(), QString("running"));
        QCOMPARE(property("PauseReason").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(logContains("while you were away"), 10000);
    }

    void lockedHintCounts() {
        startWithTask();
        callSession("SetLockedHint", true);
        QTRY_COMPARE(property("PauseReason").toString(), QString("locked"));
        callSession("SetLockedHint", false);
        QTRY_COMPARE(property("State").toString(), QString("running"));
    }

    // A sleep holds the countdown; after the wake the end time is announced again and is right. The
    // hour-long sleep moves the program's clocks on by an hour at the wake, as a real one would.
    void wakeAnnouncesEndAgain_data() {
        QTest::addColumn<int>("sleepSeconds");
        QTest::addColumn<QString>("message");
        QTest::newRow("a moment") << 0 << "Paused for less than a minute while you were away";
        QTest::newRow("an hour") << 3600 << "Paused for 60 min while you were away";
    }

    void wakeAnnouncesEndAgain() {
        QFETCH(int, sleepSeconds);
        QFETCH(QString, message);
        startWithTask(sleepSeconds);
        emitPrepareForSleep(true);
        QTRY_COMPARE(property("PauseReason").toString(), QString("sleep"));
        const int remaining = property("RemainingSeconds").toInt();

        m_changes.clear();
        emitPrepareForSleep(false);
        QTRY_VERIFY(!m_changes.isEmpty() && m_changes.last().value("EndsAt").toLongLong() > 0);
        const QVariantMap last = m_changes.last();
        QCOMPARE(last.value("State").toString(), QString("running"));
        QVERIFY(last.contains("RemainingSeconds"));
        QVERIFY(qAbs(last.value("RemainingSeconds").toInt() - remaining) <= 1);
        const qint64 expectedEnd = QDateTime::currentMSecsSinceEpoch() + sleepSeconds * 1000LL + remaining * 1000LL;
        QVERIFY2(qAbs(last.value("EndsAt").toLongLong() - expectedEnd) < 3000,
                 qPrintable(QString::number(last.value("EndsAt").toLongLong() - expectedEnd)));
        QTRY_VERIFY_WITH_TIMEOUT(logContains(message), 10000);
    }

    // The same signals from another connection than logind's change nothing. Each forgery is sent
    // before a genuine signal that would tell it apart, in an order the bus keeps.
    void forgedSenderIgnored() {
        startWithTask();
        forge(kSessionPath, "org.freedesktop.login1.Session", "Lock", {});
        emitPrepareForSleep(true);
        // Had the forged lock counted, the pause would be for the lock.
        QTRY_COMPARE(property("PauseReason").toString(), QString("sleep"));

        forge("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false});
        callSession("Lock");
        QTRY_VERIFY_WITH_TIMEOUT(logContains("Session locked: true"), 10000);
        // Had the forged wake counted, the task would have run until the lock paused it for that.
        QCOMPARE(property("PauseReason").toString(), QString("sleep"));
        emitPrepareForSleep(false);
        QTRY_COMPARE(property("PauseReason").toString(), QString("locked"));
        QVERIFY(logContains("which is not logind"));
    }

    // Lock, sleep and their ends in the orders that matter, and logind restarted between sleep and wake
    // (its wake lost, the lock read again from the session's LockedHint). Each step is "event:state",
    // the state after it: "running", or the reason of the pause. Every wake, the one a restart stands
    // for included, comes after an hour of sleep that must not count as focus: a 10 min task ends if
    // it does.
    void orders_data() {
        QTest::addColumn<QString>("steps");

        QTest::newRow("lock, sleep, unlock, wake") << "lock:locked sleep:locked unlock:sleep wake:running";
        QTest::newRow("lock, sleep, wake, unlock") << "lock:locked sleep:locked wake:locked unlock:running";
        QTest::newRow("sleep, lock, unlock, wake") << "sleep:sleep lock:sleep unlock:sleep wake:running";
        QTest::newRow("sleep, lock, wake, unlock") << "sleep:sleep lock:sleep wake:locked unlock:running";
        QTest::newRow("wake lost to a restart, then sleep and wake")
            << "sleep:sleep restart:running sleep:sleep wake:running";
        QTest::newRow("restart while locked and asleep")
            << "lock:locked sleep:locked restart-locked:locked unlock:running";
        QTest::newRow("restart after an unlock that was lost") << "lock:locked sleep:locked restart:running";
        QTest::newRow("restart after a lock that was lost") << "sleep:sleep restart-locked:locked unlock:running";
    }

    void orders() {
        QFETCH(QString, steps);
        startWithTask(3600);
        QElapsedTimer elapsed;
        elapsed.start();
        const int remaining = property("RemainingSeconds").toInt();

        // Each event leaves its line in the log once the program has taken it in.
        const QHash<QString, QString> lines{
            {"lock", "Session locked: true"},      {"unlock", "Session locked: false"},
            {"sleep", "Going to sleep"},           {"wake", "Woken up"},
            {"restart", "Following logind again"}, {"restart-locked", "Following logind again"}};
        for (const QString& step : steps.split(' ')) {
            const QString event = step.section(':', 0, 0);
            const QString expected = step.section(':', 1);
            QVERIFY2(lines.contains(event), qPrintable("unknown event " + event));
            const QString line = lines.value(event);
            const int before = logCount(line);
            if (event == "lock" || event == "unlock") {
                callSession(event == "lock" ? "Lock" : "Unlock");
            } else if (event == "sleep" || event == "wake") {
                emitPrepareForSleep(event == "sleep");
            } else {
                killAndWait(m_logind);
                startLogind(event == "restart-locked");
            }
            QTRY_VERIFY2_WITH_TIMEOUT(logCount(line) > before,
                                      qPrintable(step + ": the program did not log \"" + line + "\""), 10000);
            const QString state = property("State").toString();
            QCOMPARE(state == QLatin1String("paused") ? property("PauseReason").toString() : state, expected);
        }

        // Only the seconds the test ran were focus, not the hours asleep.
        const int focus = remaining - property("RemainingSeconds").toInt();
        QVERIFY2(focus >= 0 && focus <= elapsed.elapsed() / 1000 + 2, qPrintable(QString::number(focus)));
        QTRY_VERIFY_WITH_TIMEOUT(logContains("Paused for 60 min while you were away"), 10000);
    }

public slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed) {
        if (interface == QLatin1String("org.kestrova.Kestrova.Timer1")) {
            m_changes << changed;
        }
    }

private:
    // logind with the session "c1" of this user, locked or not, in place before the name is taken.
    void startLogind(bool locked) {
        QProcessEnvironment mockEnvironment = QProcessEnvironment::systemEnvironment();
        mockEnvironment.insert("DBUS_SYSTEM_BUS_ADDRESS", m_system->address());
        m_logind.setProcessEnvironment(mockEnvironment);
        m_logind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QJsonObject parameters{{"session", "c1"}, {"uid", int(::getuid())}, {"user", m_user}, {"locked", locked}};
        m_logind.start(QStringLiteral(KESTROVA_PYTHON3),
                       {"-m", "dbusmock", "--system", "--template", QStringLiteral(KESTROVA_LOGIND_TEMPLATE),
                        "--parameters", QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))});
        QVERIFY(m_logind.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_logind.state() != QProcess::Running ||
                                     m_systemClient.interface()->isServiceRegistered(kLogind).value(),
                                 20000);
        QVERIFY2(m_logind.state() == QProcess::Running, qPrintable(describe(m_logind)));
    }

    void startWithTask(int sleepSeconds = 0) {
        m_instance = std::make_unique<QProcess>();
        QProcessEnvironment environment = isolatedEnvironment(m_home->path(), m_user);
        if (sleepSeconds > 0) {
            environment.insert("KESTROVA_TEST_SLEEP_SECONDS", QString::number(sleepSeconds));
        }
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_session->address());
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", m_system->address());
        environment.insert("XDG_SESSION_ID", "c1");
        m_instance->setProcessEnvironment(environment);
        // The simulated sleep is a test hook: only the tests' build of the program has it.
        m_instance->start(sleepSeconds > 0 ? testHooksBinary() : programBinary(), {});
        QVERIFY(m_instance->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_instance->state() != QProcess::Running ||
                                     m_watcher.interface()->isServiceRegistered(kServiceName).value(),
                                 30000);
        QVERIFY2(m_instance->state() == QProcess::Running, qPrintable(describe(*m_instance)));
        QTRY_VERIFY_WITH_TIMEOUT(logContains("Following logind session"), 10000);

        QDBusMessage start = QDBusMessage::createMethodCall(kServiceName, "/org/kestrova/Kestrova",
                                                            "org.kestrova.Kestrova.Timer1", "Start");
        start << 600 << QString("write");
        const QDBusMessage reply = m_watcher.call(start);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QCOMPARE(property("State").toString(), QString("running"));
    }

    QVariant property(const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(kServiceName, "/org/kestrova/Kestrova",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString("org.kestrova.Kestrova.Timer1") << name;
        const QDBusReply<QDBusVariant> reply = m_watcher.call(get);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }

    void callSession(const QString& method, const QVariant& argument = QVariant()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kLogind, kSessionPath, "org.freedesktop.login1.Session", method);
        if (argument.isValid()) {
            call << argument;
        }
        const QDBusMessage reply = m_systemClient.call(call);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }

    void emitPrepareForSleep(bool start) {
        QDBusMessage call = QDBusMessage::createMethodCall(kLogind, "/org/freedesktop/login1", kMock, "EmitSignal");
        call << "org.freedesktop.login1.Manager"
             << "PrepareForSleep"
             << "b" << QVariant::fromValue(QVariantList{QVariant(start)});
        const QDBusMessage reply = m_systemClient.call(call);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }

    // Sends the signal from a connection that is not logind, then waits until the bus has passed it on.
    void forge(const QString& path, const QString& interface, const QString& member, const QVariantList& arguments) {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
        signal.setArguments(arguments);
        QVERIFY(m_forger.send(signal));
        QVERIFY(m_forger.interface()->isServiceRegistered(kLogind).value());
    }

    bool logContains(const QString& fragment) const { return logCount(fragment) > 0; }

    int logCount(const QString& fragment) const {
        int count = 0;
        for (const QString& path : filesIn(m_home->path() + "/data/Kestrova/logs", "kestrova-*.log")) {
            for (const QString& line : readLog(path).decodedLines) {
                count += line.contains(fragment) ? 1 : 0;
            }
        }
        return count;
    }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<PrivateDBusSession> m_session;
    std::unique_ptr<PrivateDBusSession> m_system;
    std::unique_ptr<QProcess> m_instance;
    QProcess m_logind;
    QDBusConnection m_watcher{QString()};
    QDBusConnection m_systemClient{QString()};
    QDBusConnection m_forger{QString()};
    QString m_user;
    QList<QVariantMap> m_changes;
};

QTEST_GUILESS_MAIN(TestPresenceBus)
#include "tst_presencebus.moc"
