/*
 * Calls the org.freedesktop.Application interface of the timer over a private D-Bus session and
 * checks the reply, the activations it sets off and the timer state afterwards. A Fixture
 * publishes the control service on one connection and calls it from another, both in this process
 * and thread, so a call has to keep the event loop running while it waits. The calls table covers
 * accepted and refused calls alike; a refused one must leave the timer as it was and activate
 * nothing.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include "Control/applicationadaptor.h"
#include "Control/controlservice.h"
#include "privatedbussession.h"
#include "timerrig.h"

namespace {

const QString kServiceName = QStringLiteral("org.kestrova.Test");
const QString kPath = QStringLiteral("/org/kestrova/Kestrova");
const QString kInterface = QStringLiteral("org.freedesktop.Application");

// The timer's control service with the application interface, called from a second connection.
struct Fixture : TestSupport::TimerRig {
    // Initialises in the order of declaration: the service before the adaptor attached to it, the
    // adaptor before the spy on it. The adaptor is attached before publish(), so the object has
    // both interfaces from the moment it is on the bus.
    Fixture()
        : service(control),
          adaptor(new Control::ApplicationAdaptor(&service)),
          activations(adaptor, &Control::ApplicationAdaptor::activationRequested),
          serviceBus(bus.connect(QStringLiteral("service"))),
          clientBus(bus.connect(QStringLiteral("client"))) {
        // Kept as a flag because a constructor cannot return a test failure; the tests check it
        // first.
        published = service.publish(serviceBus, kServiceName);
    }

    // Builds the message by hand, so a row can send wrong types or a wrong number of arguments.
    QDBusMessage call(const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(kServiceName, kPath, kInterface, method);
        message.setArguments(arguments);
        // BlockWithGui runs the event loop during the wait. The service answers from this same
        // thread, so a plain blocking call would stop it from replying.
        return clientBus.call(message, QDBus::BlockWithGui);
    }

    Control::ControlService service;
    Control::ApplicationAdaptor* adaptor;
    QSignalSpy activations;
    // Must stay above the two connections, which are made from it.
    TestSupport::PrivateDBusSession bus;
    QDBusConnection serviceBus;
    QDBusConnection clientBus;
    bool published = false;
};

} // namespace

class TestApplicationAdaptor : public QObject {
    Q_OBJECT

private slots:
    // Starts a throwaway session first. When this fails, Qt Test skips the other tests, so a
    // machine without dbus-daemon gives one clear message.
    void initTestCase() { QVERIFY2(TestSupport::PrivateDBusSession().isValid(), "dbus-daemon did not start"); }

    void calls_data() {
        QTest::addColumn<QString>("before"); // "idle" or "running"
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");      // empty for success
        QTest::addColumn<QStringList>("tokens"); // the activations seen, with their tokens
        QTest::addColumn<QString>("state");

        const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        const QString unknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
        const QString wrongState = QStringLiteral("org.kestrova.Kestrova.Timer1.Error.WrongState");
        // The empty map stands for platform data and the empty list for the action's parameters;
        // their D-Bus types differ, so they cannot be swapped.
        const QVariantMap noData;
        const QVariantList noParameter;

        // QStringList{""} means one activation with an empty token, while QStringList{} in later
        // rows means no activation at all.
        QTest::newRow("activate without platform data")
            << "idle"
            << "Activate" << QVariantList{noData} << QString() << QStringList{""} << "idle";
        QTest::newRow("activate with a Wayland token")
            << "idle"
            << "Activate" << QVariantList{QVariantMap{{"activation-token", "wl-123"}}} << QString()
            << QStringList{"wl-123"} << "idle";
        QTest::newRow("activate with an X11 startup id")
            << "idle"
            << "Activate" << QVariantList{QVariantMap{{"desktop-startup-id", "x11_TIME42"}}} << QString()
            << QStringList{"x11_TIME42"} << "idle";
        // Starts from a running timer, which also shows that activating does not touch the timer.
        QTest::newRow("activate with both: the Wayland token wins")
            << "running"
            << "Activate"
            << QVariantList{QVariantMap{{"desktop-startup-id", "x11_TIME42"}, {"activation-token", "wl-1"}}}
            << QString() << QStringList{"wl-1"} << "running";
        // Keys it does not know are ignored, whatever their type, and the activation goes ahead
        // without a token.
        QTest::newRow("activate with other keys only")
            << "idle"
            << "Activate" << QVariantList{QVariantMap{{"something-else", 7}}} << QString() << QStringList{""} << "idle";
        // A token of the wrong type refuses the whole call; it is not treated like an absent
        // token.
        QTest::newRow("activate with a number for the token")
            << "idle"
            << "Activate" << QVariantList{QVariantMap{{"activation-token", 5}}} << invalid << QStringList{} << "idle";
        QTest::newRow("activate with a string instead of platform data")
            << "idle"
            << "Activate" << QVariantList{"token"} << invalid << QStringList{} << "idle";
        QTest::newRow("activate with no argument")
            << "idle"
            << "Activate" << QVariantList{} << invalid << QStringList{} << "idle";
        QTest::newRow("activate with an extra argument")
            << "idle"
            << "Activate" << QVariantList{noData, "more"} << invalid << QStringList{} << "idle";
        // The show action raises the same signal as Activate and passes its token on in the same
        // way.
        QTest::newRow("show action") << "idle"
                                     << "ActivateAction"
                                     << QVariantList{"show", noParameter, QVariantMap{{"activation-token", "t"}}}
                                     << QString() << QStringList{"t"} << "idle";
        // Actions on the timer raise no activation, so the window is not asked for.
        QTest::newRow("toggle action pauses") << "running"
                                              << "ActivateAction" << QVariantList{"toggle", noParameter, noData}
                                              << QString() << QStringList{} << "paused";
        QTest::newRow("stop action") << "running"
                                     << "ActivateAction" << QVariantList{"stop", noParameter, noData} << QString()
                                     << QStringList{} << "idle";
        // The error name comes from the timer's own interface: the call is well formed, but idle
        // is the wrong state for it.
        QTest::newRow("stop action when idle")
            << "idle"
            << "ActivateAction" << QVariantList{"stop", noParameter, noData} << wrongState << QStringList{} << "idle";
        QTest::newRow("unknown action") << "running"
                                        << "ActivateAction" << QVariantList{"quit", noParameter, noData} << invalid
                                        << QStringList{} << "running";
        // The actions take no parameter, so a filled list is refused before toggle can act and the
        // timer keeps running.
        QTest::newRow("action with a parameter")
            << "running"
            << "ActivateAction" << QVariantList{"toggle", QVariantList{true}, noData} << invalid << QStringList{}
            << "running";
        QTest::newRow("action with a number for the token")
            << "idle"
            << "ActivateAction" << QVariantList{"show", noParameter, QVariantMap{{"activation-token", 1}}} << invalid
            << QStringList{} << "idle";
        // Two arguments instead of three: the platform data is not moved up into the gap, and the
        // timer is not stopped.
        QTest::newRow("action without its parameter list")
            << "running"
            << "ActivateAction" << QVariantList{"stop", noData} << invalid << QStringList{} << "running";
        QTest::newRow("action with a number for its name")
            << "running"
            << "ActivateAction" << QVariantList{7, noParameter, noData} << invalid << QStringList{} << "running";
        // The freedesktop interface also defines Open, but the adaptor does not offer it, so the
        // error is UnknownMethod and not InvalidArgs.
        QTest::newRow("unknown method") << "running"
                                        << "Open" << QVariantList{QStringList{"file:///x"}, noData} << unknownMethod
                                        << QStringList{} << "running";
    }

    void calls() {
        QFETCH(QString, before);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        QFETCH(QStringList, tokens);
        QFETCH(QString, state);
        // A new bus and timer for each row, so neither state nor activations carry over.
        Fixture f;
        QVERIFY(f.published);
        QVERIFY(f.bringTo(before, "Setup task"));

        const QDBusMessage reply = f.call(method, arguments);
        if (error.isEmpty()) {
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        } else {
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), error);
        }
        QStringList seen;
        for (const QList<QVariant>& activation : qAsConst(f.activations)) {
            seen.append(activation.first().toString());
        }
        // Compares number, order and tokens in one step, after refused calls too, where the list
        // must be empty.
        QCOMPARE(seen, tokens);
        QCOMPARE(f.control.state(), state);
    }

    // Asks the published object to describe itself, as a D-Bus browser would, and looks for both
    // interfaces in the answer.
    void introspectionNamesTheInterface() {
        Fixture f;
        QVERIFY(f.published);
        QDBusMessage message = QDBusMessage::createMethodCall(
            kServiceName, kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        const QDBusMessage reply = f.clientBus.call(message, QDBus::BlockWithGui);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // value(0) gives an invalid QVariant for an empty reply, so the checks below fail with an
        // empty text instead of reading past the end.
        const QString xml = reply.arguments().value(0).toString();
        QVERIFY2(xml.contains(R"(<interface name="org.freedesktop.Application">)"), qPrintable(xml));
        QVERIFY2(xml.contains(R"(<method name="ActivateAction">)"), qPrintable(xml));
        // The timer's own interface stays beside it.
        QVERIFY2(xml.contains(R"(<interface name="org.kestrova.Kestrova.Timer1">)"), qPrintable(xml));
    }
};

QTEST_GUILESS_MAIN(TestApplicationAdaptor)
#include "tst_applicationadaptor.moc"
