#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "Platform/screensaverpresence.h"
#include "privatedbussession.h"

using namespace TestSupport;

namespace {
// The screensaver's one call the program makes at start.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public slots:
    bool GetActive() { return active; }

public:
    bool active = false;
};

QDBusMessage activeChanged(bool active) {
    QDBusMessage signal =
        QDBusMessage::createSignal("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged");
    signal << active;
    return signal;
}
} // namespace

// The screensaver as the lock state where logind does not tell it: its state at start and its
// ActiveChanged, believed only from the service's owner.
class TestScreenSaverPresence : public QObject {
    Q_OBJECT

private slots:
    void missingService() {
        PrivateDBusSession bus;
        QVERIFY(bus.isValid());
        Platform::ScreenSaverPresence presence(bus.connect("program"));
        QVERIFY(!presence.start());
    }

    void followsOwnerOnly() {
        PrivateDBusSession bus;
        QVERIFY(bus.isValid());
        QDBusConnection service = bus.connect("service");
        QDBusConnection forger = bus.connect("forger");
        // On a thread of its own: the program asks it with a blocking call from this one.
        QThread serviceThread;
        serviceThread.start();
        auto stopThread = qScopeGuard([&serviceThread]() {
            serviceThread.quit();
            serviceThread.wait();
        });
        FakeScreenSaver screenSaver;
        screenSaver.active = true;
        screenSaver.moveToThread(&serviceThread);
        QVERIFY(service.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService("org.freedesktop.ScreenSaver"));

        Platform::ScreenSaverPresence presence(bus.connect("program"));
        QSignalSpy changed(&presence, &Platform::ScreenSaverPresence::activeChanged);
        QVERIFY(presence.start());
        QVERIFY(presence.isActive()); // already locked when the program came

        // A forgery, then the owner's own signal: the bus keeps their order, so by the time the owner's
        // arrives the forgery has been seen and refused.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Ignoring ActiveChanged from .* not the screensaver"));
        QVERIFY(forger.send(activeChanged(false)));
        QVERIFY(forger.interface()->isServiceRegistered("org.freedesktop.ScreenSaver").value());
        QVERIFY(service.send(activeChanged(false)));
        QTRY_VERIFY(!presence.isActive());
        QCOMPARE(changed.count(), 2); // the state at start, and the owner's unlock
        QCOMPARE(changed.at(0).at(0).toBool(), true);
        QCOMPARE(changed.at(1).at(0).toBool(), false);
        QVERIFY(!presence.isActive());
    }
};

QTEST_GUILESS_MAIN(TestScreenSaverPresence)
#include "tst_screensaverpresence.moc"
