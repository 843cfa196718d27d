/*
 * Tests the D-Bus control of the timer end to end: a service is published on a private bus, called
 * from a second connection in the same thread, and its replies, properties and signals are
 * compared with the timer's own state. Both ends share one event loop, so a call has to keep that
 * loop running while it waits. Table rows name a starting state, which the rig is brought to
 * before a single command is sent. Other tests move the rig's clock by hand to check exact times,
 * then cover the introspection data, the log size, the command-line client and the launcher
 * updates sent to docks.
 */
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QXmlStreamReader>

#include <memory>

#include "Common/logger.h"
#include "Control/commandline.h"
#include "Control/controlclient.h"
#include "Control/controlservice.h"
#include "Platform/launcherentry.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"
#include "timerrig.h"

namespace {

// Both the name the service is published under and the destination of the calls, so publishing and
// calling cannot drift apart.
const QString kServiceName = QStringLiteral("org.kestrova.Test");
const QString kPath = QStringLiteral("/org/kestrova/Kestrova");
// Also the prefix of the service's own error name, and the argument by which GetAll selects the
// properties to return.
const QString kInterface = QStringLiteral("org.kestrova.Kestrova.Timer1");

// Receives bus signals and hands them to QSignalSpy.
class Listener : public QObject {
    Q_OBJECT
public slots:
    // The slot needs all three parameters to match the signal's signature. The third, the list of
    // invalidated names, is dropped: the tests expect new values to be sent along with the change.
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        emit propertiesChanged(interface, changed);
    }
    // The map arrives already converted to QVariantMap because the slot's signature asks for it,
    // so the spies can use toMap() directly.
    void onLauncherUpdate(const QString& uri, const QVariantMap& properties) { emit launcherUpdate(uri, properties); }

signals:
    void propertiesChanged(QString interface, QVariantMap changed);
    void launcherUpdate(QString uri, QVariantMap properties);
};

// The timer of a fresh data root, offered on a private bus and called from a second connection.
struct Fixture : TestSupport::TimerRig {
    // The signal handlers are connected before publish(), so no Show or Quit arriving over the bus
    // can be missed by the counters. The result of publish() is only stored, because a constructor
    // cannot fail a test; tests check it where it matters.
    Fixture()
        : service(control),
          serviceBus(bus.connect(QStringLiteral("service"))),
          clientBus(bus.connect(QStringLiteral("client"))) {
        QObject::connect(&service, &Control::ControlService::showRequested, [this]() { ++shows; });
        QObject::connect(&service, &Control::ControlService::quitRequested, [this]() { ++quits; });
        published = service.publish(serviceBus, kServiceName);
    }

    // Sends one method call and returns the reply or the error message unchanged, so that callers
    // can check both. The arguments go out with the D-Bus types of their variants: int as i,
    // qlonglong as x, text as s. The rows about wrong types depend on this.
    QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(kServiceName, kPath, kInterface, method);
        message.setArguments(arguments);
        // The service answers from this thread's event loop.
        return clientBus.call(message, QDBus::BlockWithGui);
    }

    // Reads all properties in one round trip, as a real client would, rather than asking the
    // service object directly.
    QVariantMap properties() {
        QDBusMessage message = QDBusMessage::createMethodCall(
            kServiceName, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        message << kInterface;
        const QDBusMessage reply = clientBus.call(message, QDBus::BlockWithGui);
        // An error gives an empty map. A state check then fails, since no expected state is empty,
        // but a lone check for 0 or an empty text would still pass.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        // A map inside a reply arrives as a QDBusArgument that is still marshalled, so it has to
        // be cast; toMap() on the variant would give an empty map.
        return qdbus_cast<QVariantMap>(reply.arguments().first());
    }

    // Declaration order matters here. The service is built on the rig's control, which as a base
    // class member exists first, and the bus has to come before the two connections opened on it.
    // Destruction runs the other way: connections, bus, service, and then the rig.
    Control::ControlService service;
    TestSupport::PrivateDBusSession bus;
    QDBusConnection serviceBus;
    QDBusConnection clientBus;
    bool published = false;
    int shows = 0;
    int quits = 0;
};

} // namespace

// Each test function builds its own rig or Fixture, so no timer state, bus name or counter carries
// over from one test or table row to the next.
class TestControlService : public QObject {
    Q_OBJECT

private slots:
    // A failure in initTestCase makes Qt Test skip the remaining tests, so a machine without
    // dbus-daemon gives this one message instead of a failure per row. The session started here
    // ends with the statement.
    void initTestCase() { QVERIFY2(TestSupport::PrivateDBusSession().isValid(), "dbus-daemon did not start"); }

    // Rows for calls(). The last three columns are what the properties must show after the call. A
    // refused call must change nothing, so its row repeats the values of the starting state:
    // "Setup task" and 600 when running or paused, empty and 0 when idle.
    void calls_data() {
        // "idle", "running" (600 s "Setup task"), "paused" (the same, held) or "stopped" after one
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error"); // empty for success
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("duration");

        // The standard error for arguments of the wrong type, number or value. The service's own
        // WrongState error is for a well-formed call that the timer cannot follow in its present
        // state.
        const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        const QString wrongState = QStringLiteral("org.kestrova.Kestrova.Timer1.Error.WrongState");
        const QString running = QStringLiteral("running");
        const QString idle = QStringLiteral("idle");
        const QString paused = QStringLiteral("paused");
        const QVariantList none;

        QTest::newRow("start") << idle << "Start" << QVariantList{1500, "Write the report"} << QString() << running
                               << "Write the report" << 1500;
        // The upper limits of both arguments at once: 86340 s is 23 h 59 min (82800 + 3540), and
        // 140 characters is the longest description. The rows below go one beyond each limit.
        QTest::newRow("start the longest") << idle << "Start" << QVariantList{86340, QString(140, 'd')} << QString()
                                           << running << QString(140, 'd') << 86340;
        // Zero and negative durations have the right type, so it is their value that must be
        // refused.
        QTest::newRow("start of 0 s") << idle << "Start" << QVariantList{0, "x"} << invalid << idle << "" << 0;
        QTest::newRow("start of -5 s") << idle << "Start" << QVariantList{-5, "x"} << invalid << idle << "" << 0;
        QTest::newRow("start beyond 23:59")
            << idle << "Start" << QVariantList{86341, "x"} << invalid << idle << "" << 0;
        QTest::newRow("start with 141 characters")
            << idle << "Start" << QVariantList{60, QString(141, 'd')} << invalid << idle << "" << 0;
        // The arguments are valid, so the error must be WrongState, and the running task must keep
        // its own description and duration.
        QTest::newRow("start while running")
            << running << "Start" << QVariantList{60, "Other"} << wrongState << running << "Setup task" << 600;
        // Text is not converted to a number, not even in the form "25m".
        QTest::newRow("start with a string for the duration")
            << idle << "Start" << QVariantList{"25m", "x"} << invalid << idle << "" << 0;
        QTest::newRow("start without the description")
            << idle << "Start" << QVariantList{60} << invalid << idle << "" << 0;
        QTest::newRow("start with an extra argument")
            << idle << "Start" << QVariantList{60, "x", 1} << invalid << idle << "" << 0;
        // Starts from "stopped", where StartAgain without arguments succeeds, so the refusal can
        // only come from the extra arguments. The rows below choose their starting states for the
        // same reason: Stop from running, Resume from paused.
        QTest::newRow("start again with extra arguments")
            << "stopped"
            << "StartAgain" << QVariantList{"s", qlonglong(5)} << invalid << idle << "" << 0;
        QTest::newRow("cancel with two numbers")
            << running << "Cancel" << QVariantList{1, 2} << invalid << running << "Setup task" << 600;
        QTest::newRow("stop with an argument")
            << running << "Stop" << QVariantList{"now"} << invalid << running << "Setup task" << 600;
        QTest::newRow("pause with an argument")
            << running << "Pause" << QVariantList{true} << invalid << running << "Setup task" << 600;
        QTest::newRow("resume with an argument")
            << paused << "Resume" << QVariantList{0} << invalid << paused << "Setup task" << 600;
        // Neither Quit nor Show changes the timer, so the state columns cannot reveal a wrongly
        // obeyed call. The counters checked at the end of calls() do that.
        QTest::newRow("quit with an argument") << idle << "Quit" << QVariantList{0} << invalid << idle << "" << 0;
        QTest::newRow("show with an argument") << idle << "Show" << QVariantList{"x"} << invalid << idle << "" << 0;

        // Descriptions are text: refused with the reason, counted as the user sees characters.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8D\x85"); // U+1F345, two UTF-16 units
        // 140 emoji take 280 UTF-16 units, so a limit checked with QString::size() would refuse
        // this row. One emoji more must be refused.
        QTest::newRow("start with 140 emoji") << idle << "Start" << QVariantList{60, emoji.repeated(140)} << QString()
                                              << running << emoji.repeated(140) << 60;
        QTest::newRow("start with 141 emoji")
            << idle << "Start" << QVariantList{60, emoji.repeated(141)} << invalid << idle << "" << 0;
        QTest::newRow("start with a newline")
            << idle << "Start" << QVariantList{60, "two\nlines"} << invalid << idle << "" << 0;
        // Escape and bell are control characters. If such a description were printed to a
        // terminal, it could change the window title instead of appearing as text.
        QTest::newRow("start with a terminal title sequence")
            << idle << "Start" << QVariantList{60, "x\x1b]0;title\x07"} << invalid << idle << "" << 0;
        // The override character makes the text after it display backwards: "gpj.exe" would be
        // shown as "exe.jpg".
        QTest::newRow("start with a right-to-left override")
            << idle << "Start" << QVariantList{60, QString::fromUtf8("abc\u202Egpj.exe")} << invalid << idle << "" << 0;
        // Pausing leaves DurationSeconds at the full 600, since it is the planned length and not
        // the time left.
        QTest::newRow("pause") << running << "Pause" << none << QString() << paused << "Setup task" << 600;
        QTest::newRow("pause when idle") << idle << "Pause" << none << wrongState << idle << "" << 0;
        QTest::newRow("pause when paused") << paused << "Pause" << none << wrongState << paused << "Setup task" << 600;
        QTest::newRow("resume") << paused << "Resume" << none << QString() << running << "Setup task" << 600;
        QTest::newRow("resume when running")
            << running << "Resume" << none << wrongState << running << "Setup task" << 600;
        QTest::newRow("start while paused")
            << paused << "Start" << QVariantList{60, "Other"} << wrongState << paused << "Setup task" << 600;
        // A paused task can be stopped without resuming it first.
        QTest::newRow("stop while paused") << paused << "Stop" << none << QString() << idle << "" << 0;
        QTest::newRow("stop") << running << "Stop" << none << QString() << idle << "" << 0;
        QTest::newRow("stop when idle") << idle << "Stop" << none << wrongState << idle << "" << 0;
        QTest::newRow("cancel") << running << "Cancel" << none << QString() << idle << "" << 0;
        QTest::newRow("cancel when idle") << idle << "Cancel" << none << wrongState << idle << "" << 0;
        QTest::newRow("start again") << "stopped"
                                     << "StartAgain" << none << QString() << running << "Setup task" << 600;
        // With no earlier task to repeat, StartAgain falls back to the prepared length, 25 min or
        // 1500 s, with an empty description.
        QTest::newRow("start again before any task uses the prepared 25 minutes")
            << idle << "StartAgain" << none << QString() << running << "" << 1500;
        QTest::newRow("start again while running")
            << running << "StartAgain" << none << wrongState << running << "Setup task" << 600;
        // A break reports the state "running" just as a task does, with an empty description and a
        // length of 300 s. Phase is what tells the two apart.
        QTest::newRow("start break") << "offered"
                                     << "StartBreak" << none << QString() << running << "" << 300;
        QTest::newRow("start break with none offered") << idle << "StartBreak" << none << wrongState << idle << "" << 0;
        QTest::newRow("start break while running")
            << running << "StartBreak" << none << wrongState << running << "Setup task" << 600;
        // The offer is used up once the break runs, so a second StartBreak is refused and the
        // current break goes on.
        QTest::newRow("start break during a break") << "break"
                                                    << "StartBreak" << none << wrongState << running << "" << 300;
        // Skipping drops the offer without starting anything, which leaves the timer idle.
        QTest::newRow("skip break") << "offered"
                                    << "SkipBreak" << none << QString() << idle << "" << 0;
        QTest::newRow("skip break with none offered") << idle << "SkipBreak" << none << wrongState << idle << "" << 0;
        QTest::newRow("stop a break") << "break"
                                      << "Stop" << none << QString() << idle << "" << 0;
        QTest::newRow("pause a break") << "break"
                                       << "Pause" << none << QString() << paused << "" << 300;
        // Extend adds to the planned length: 600 + 60 = 660. It does the same while paused, 600 +
        // 300 = 900, and for a break, 300 + 60 = 360.
        QTest::newRow("extend") << running << "Extend" << QVariantList{60} << QString() << running << "Setup task"
                                << 660;
        QTest::newRow("extend while paused")
            << paused << "Extend" << QVariantList{300} << QString() << paused << "Setup task" << 900;
        QTest::newRow("extend a break") << "break"
                                        << "Extend" << QVariantList{60} << QString() << running << "" << 360;
        // The limit applies to the new total and not to the added part: 600 + 85740 is exactly
        // 86340. The next row adds one second more and is refused as an invalid argument, leaving
        // the length at 600.
        QTest::newRow("extend to 23:59") << running << "Extend" << QVariantList{85740} << QString() << running
                                         << "Setup task" << 86340;
        QTest::newRow("extend past 23:59")
            << running << "Extend" << QVariantList{85741} << invalid << running << "Setup task" << 600;
        QTest::newRow("extend by 0 s") << running << "Extend" << QVariantList{0} << invalid << running << "Setup task"
                                       << 600;
        // Extend cannot be used to shorten a task.
        QTest::newRow("extend by -60 s") << running << "Extend" << QVariantList{-60} << invalid << running
                                         << "Setup task" << 600;
        // The number itself is valid here, so the reason for the refusal has to be the state.
        QTest::newRow("extend when idle") << idle << "Extend" << QVariantList{60} << wrongState << idle << "" << 0;
        QTest::newRow("start break with an argument")
            << "offered"
            << "StartBreak" << QVariantList{300} << invalid << idle << "" << 0;
        QTest::newRow("skip break with an argument")
            << "offered"
            << "SkipBreak" << QVariantList{"now"} << invalid << idle << "" << 0;
        QTest::newRow("extend without seconds")
            << running << "Extend" << none << invalid << running << "Setup task" << 600;
        QTest::newRow("extend by a string")
            << running << "Extend" << QVariantList{"5m"} << invalid << running << "Setup task" << 600;
        // The value 60 would be fine, but it is sent with type x where the method takes i. Integer
        // widths are not converted.
        QTest::newRow("extend by a 64-bit number")
            << running << "Extend" << QVariantList{qlonglong(60)} << invalid << running << "Setup task" << 600;
        QTest::newRow("extend with two numbers")
            << running << "Extend" << QVariantList{60, 60} << invalid << running << "Setup task" << 600;
    }

    // Once a break is over the window offers the next task; it starts or drops it through the control,
    // which refuses while nothing of the kind is offered.
    void nextTaskCommands_data() {
        // "offered": a break offered after a task; "over": that break ran to its end.
        QTest::addColumn<QString>("from");
        // The method is called by name through the meta-object, which takes a C string, hence a
        // QByteArray and not a QString.
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("refusal"); // empty: done
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("offer");

        // The whole message is compared, so a change to the wording in the control has to be made
        // here too.
        const QString notOffered = QStringLiteral("No next task is offered.");
        QTest::newRow("start after the break") << "over" << QByteArray("startNextTask") << QString() << "running"
                                               << "none";
        QTest::newRow("skip after the break") << "over" << QByteArray("skipNextTask") << QString() << "idle"
                                              << "none";
        QTest::newRow("start when nothing is offered") << "idle" << QByteArray("startNextTask") << notOffered << "idle"
                                                       << "none";
        // An offered break is not an offered task: the refused command must leave the break on
        // offer.
        QTest::newRow("skip while a break is offered")
            << "offered" << QByteArray("skipNextTask") << notOffered << "idle"
            << "short-break";
        // While something runs, that is the reason given, even though no next task is offered
        // either.
        QTest::newRow("start while a task runs")
            << "running" << QByteArray("startNextTask") << QStringLiteral("A task or break is running.") << "running"
            << "none";
    }

    void nextTaskCommands() {
        QFETCH(QString, from);
        QFETCH(QByteArray, command);
        QFETCH(QString, refusal);
        TestSupport::TimerRig rig;
        // bringTo() only gets as far as the running break, so the clock then runs through its
        // whole length: with 5 minutes set, 5 * 60000 = 300000 ms. The offer is checked first, so
        // that a failed setup is not mistaken for a failed command.
        if (from == QLatin1String("over")) {
            QVERIFY(rig.bringTo(QStringLiteral("break"), QStringLiteral("Next up")));
            rig.clock.tick(rig.settings.getShortBreakMinutes() * 60000LL);
            QCOMPARE(rig.breaks.getOffer(), QStringLiteral("next-task"));
        } else {
            QVERIFY(rig.bringTo(from, QStringLiteral("Next up")));
        }

        // This test calls the control directly, without a bus. invokeMethod() returns false when
        // the name or the return type does not match, which is separate from a refusal reported in
        // the result.
        Control::CommandResult result;
        QVERIFY(
            QMetaObject::invokeMethod(&rig.control, command.constData(), Q_RETURN_ARG(Control::CommandResult, result)));
        QCOMPARE(result.ok(), refusal.isEmpty());
        QCOMPARE(result.message, refusal);
        QTEST(rig.control.state(), "state");
        QTEST(rig.breaks.getOffer(), "offer");
        // A started next task must carry the description prepared for it. After a skip or a
        // refusal there is nothing to compare.
        if (result.ok() && rig.control.state() == QLatin1String("running")) {
            QCOMPARE(rig.control.description(), QStringLiteral("Next up"));
        }
    }

    // Phase tells a break from a task, and its change is announced with the other properties.
    void phase() {
        Fixture f;
        QVERIFY(f.published);
        // An idle timer reports "focus", and so does one that merely offers a break. Phase changes
        // only when the break is started.
        QCOMPARE(f.properties().value("Phase").toString(), QString("focus"));
        QVERIFY(f.bringTo("offered", "Setup task"));
        QCOMPARE(f.properties().value("Phase").toString(), QString("focus"));

        Listener listener;
        QVERIFY(f.clientBus.connect(kServiceName, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                    &listener, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
        // The spy is attached before the call because the signal may arrive while the call is
        // still waiting for its reply.
        QSignalSpy changes(&listener, &Listener::propertiesChanged);
        QCOMPARE(f.call("StartBreak").type(), QDBusMessage::ReplyMessage);
        QCOMPARE(f.properties().value("Phase").toString(), QString("short-break"));
        QTRY_VERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().at(1).toMap().value("Phase").toString(), QString("short-break"));

        // Without clearing, the wait below would end at once on the announcement of the break's
        // start.
        changes.clear();
        QCOMPARE(f.call("Cancel").type(), QDBusMessage::ReplyMessage);
        QCOMPARE(f.properties().value("Phase").toString(), QString("focus"));
        QTRY_VERIFY(!changes.isEmpty());
        QCOMPARE(changes.last().at(1).toMap().value("Phase").toString(), QString("focus"));
        QCOMPARE(changes.last().at(1).toMap().value("State").toString(), QString("idle"));
    }

    // Runs one row: bring the timer to its starting state, send the call, check the kind of reply,
    // then read the state back. The state is read both over the bus and from the control, so a
    // property that no longer follows the timer fails as well.
    void calls() {
        QFETCH(QString, before);
        QFETCH(QString, method);
        Fixture f;
        QVERIFY(f.published);
        QVERIFY(f.bringTo(before, "Setup task"));

        QFETCH(QVariantList, arguments);
        const QDBusMessage reply = f.call(method, arguments);
        QFETCH(QString, error);
        if (error.isEmpty()) {
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        } else {
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), error);
            // Clients show this text to the user, so an error name alone is not enough.
            QVERIFY(!reply.errorMessage().isEmpty());
        }

        const QVariantMap properties = f.properties();
        QTEST(properties.value("State").toString(), "state");
        QTEST(properties.value("Description").toString(), "description");
        QTEST(properties.value("DurationSeconds").toInt(), "duration");
        QTEST(f.control.state(), "state");
        if (!error.isEmpty()) {
            // Nor does a refused Show or Quit reach the window.
            QCOMPARE(f.shows, 0);
            QCOMPARE(f.quits, 0);
        }
    }

    // A stop records the time spent, as the window's stop button does.
    void stopRecordsTheTask() {
        Fixture f;
        // Started through the control directly, so that only Stop is tested over the bus.
        QVERIFY(f.control.start(600, "Recorded").ok());
        f.clock.advance(120000);
        QCOMPARE(f.call("Stop").type(), QDBusMessage::ReplyMessage);
        QVERIFY(f.taskModel.getLastTask());
        QCOMPARE(f.taskModel.getLastTask()->description, QStringLiteral("Recorded"));
        // Time spent is kept in milliseconds: 120000 is the 2 minutes that passed, not the planned
        // 600 s.
        QCOMPARE(f.taskModel.getLastTask()->timeSpent, 120000);
    }

    // The end time lets a client count down by itself; the remaining time is a snapshot.
    void timesOfARunningTask() {
        Fixture f;
        // The rig's clock moves only when the test moves it, which allows exact comparison of end
        // times below.
        const qint64 startedAt = f.clock.currentDateTime().toMSecsSinceEpoch();
        QVERIFY(f.control.start(1500, "Timed").ok());
        f.clock.advance(100500);
        const QVariantMap properties = f.properties();
        // EndsAt is in milliseconds since the epoch while durations are in seconds, so 1500 s
        // becomes 1500000.
        QCOMPARE(properties.value("EndsAt").toLongLong(), startedAt + 1500000);
        QCOMPARE(properties.value("RemainingSeconds").toInt(), 1400); // 1399.5 s rounded up

        QVERIFY(f.control.cancel().ok());
        // When idle, 0 stands for no end time and nothing remaining.
        const QVariantMap idle = f.properties();
        QCOMPARE(idle.value("EndsAt").toLongLong(), 0);
        QCOMPARE(idle.value("RemainingSeconds").toInt(), 0);
    }

    // A paused task has no end time; its remaining time holds until it is resumed.
    void pausedTimes() {
        Fixture f;
        QVERIFY(f.control.start(1500, "Held").ok());
        f.clock.advance(100000);
        QVERIFY(f.control.pause().ok());
        // An hour, far more than the 1400 s left, so a countdown that ran on during the pause
        // would have reached zero.
        f.clock.advance(3600000);
        QVariantMap properties = f.properties();
        QCOMPARE(properties.value("State").toString(), QStringLiteral("paused"));
        QCOMPARE(properties.value("EndsAt").toLongLong(), 0);
        QCOMPARE(properties.value("RemainingSeconds").toInt(), 1400);

        const qint64 resumedAt = f.clock.currentDateTime().toMSecsSinceEpoch();
        QVERIFY(f.control.resume().ok());
        properties = f.properties();
        // The end is computed anew from the moment of resuming: 1500 s less the 100 s used leaves
        // 1400 s. The hour spent paused moves the end back by the same hour.
        QCOMPARE(properties.value("EndsAt").toLongLong(), resumedAt + 1400000);
        QCOMPARE(properties.value("RemainingSeconds").toInt(), 1400);
    }

    // An interval brought back after a cancel is announced with its own times, not a fresh start.
    void undoneCancelKeepsItsTimes() {
        Fixture f;
        QVERIFY(f.control.start(1500, "Brought back").ok());
        f.clock.advance(100000);
        QVERIFY(f.control.cancel().ok());
        // No time passes between cancel and undo, so the end falls where it was at first: 1500 s
        // after the start, which is 1400 s from now.
        QVERIFY(f.taskModel.undoCancel());
        const QVariantMap properties = f.properties();
        QCOMPARE(properties.value("State").toString(), QStringLiteral("running"));
        QCOMPARE(properties.value("Description").toString(), QStringLiteral("Brought back"));
        QCOMPARE(properties.value("DurationSeconds").toInt(), 1500);
        QCOMPARE(properties.value("RemainingSeconds").toInt(), 1400);
        QCOMPARE(properties.value("EndsAt").toLongLong(), f.clock.currentDateTime().toMSecsSinceEpoch() + 1400000);
    }

    // Counts the messages exactly: one for each change of state, carrying the new values together.
    // A client can then update from a single message without asking again.
    void propertiesChangedOnStartAndStop() {
        Fixture f;
        Listener listener;
        QVERIFY(f.clientBus.connect(kServiceName, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                    &listener, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
        QSignalSpy changes(&listener, &Listener::propertiesChanged);

        QCOMPARE(f.call("Start", {300, "Announced"}).type(), QDBusMessage::ReplyMessage);
        // The signal may already have come in while the call waited for its reply.
        QTRY_COMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), kInterface);
        QVariantMap changed = changes.at(0).at(1).toMap();
        QCOMPARE(changed.value("State").toString(), QStringLiteral("running"));
        QCOMPARE(changed.value("Description").toString(), QStringLiteral("Announced"));
        QCOMPARE(changed.value("DurationSeconds").toInt(), 300);
        QVERIFY(changed.value("EndsAt").toLongLong() > 0);

        // Ticks change nothing but the countdown, which clients compute from EndsAt.
        f.clock.tick(1000);

        // The count of 2 also covers the tick before it. Had the tick been announced, entry 1
        // would be that message, and its state would not be "paused".
        QCOMPARE(f.call("Pause").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(changes.count(), 2);
        changed = changes.at(1).at(1).toMap();
        QCOMPARE(changed.value("State").toString(), QStringLiteral("paused"));
        QCOMPARE(changed.value("EndsAt").toLongLong(), 0);
        // One second of the 300 has gone. While paused, clients cannot compute this from EndsAt,
        // which is 0, so the value has to be sent.
        QCOMPARE(changed.value("RemainingSeconds").toInt(), 299);

        // Stopping a paused task goes straight to idle, with no passing "running".
        QCOMPARE(f.call("Stop").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(changes.count(), 3);
        changed = changes.at(2).at(1).toMap();
        QCOMPARE(changed.value("State").toString(), QStringLiteral("idle"));
        QCOMPARE(changed.value("EndsAt").toLongLong(), 0);

        // A refused call announces nothing.
        QCOMPARE(f.call("Stop").type(), QDBusMessage::ErrorMessage);
        // wait() returns false when no signal arrives in 300 ms, which is the wanted outcome here.
        QVERIFY(!changes.wait(300));
    }

    // What clients and binding generators read: every method with its arguments, every property.
    void introspection() {
        Fixture f;
        QDBusMessage message = QDBusMessage::createMethodCall(
            kServiceName, kPath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        const QDBusMessage reply = f.clientBus.call(message, QDBus::BlockWithGui);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);

        // Flattens the interface's XML into one line per element, so that a difference shows up as
        // readable text. The comparison depends on order: adding, renaming or moving a method or
        // property means changing the list below.
        QStringList members;
        QXmlStreamReader xml(reply.arguments().value(0).toString());
        bool inInterface = false;
        while (!xml.atEnd()) {
            xml.readNext();
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.isStartElement() && xml.name() == QLatin1String("interface")) {
                // The reply may describe other interfaces too, such as the standard ones. Each
                // interface element switches the flag, so only the elements of the timer's own are
                // collected.
                inInterface = a.value("name") == kInterface;
            } else if (xml.isStartElement() && inInterface) {
                QString member = xml.name().toString();
                // The keys are tried in a fixed order, whatever the order in the XML. An arg
                // element named seconds with type i and direction in becomes "arg seconds i in".
                for (const char* key : {"name", "type", "direction", "access"}) {
                    if (a.hasAttribute(QLatin1String(key))) {
                        member += QLatin1Char(' ') + a.value(QLatin1String(key)).toString();
                    }
                }
                members.append(member);
            }
        }
        const QStringList expected{
            "property State s read",
            "property Description s read",
            "property DurationSeconds i read",
            "property RemainingSeconds i read",
            "property EndsAt x read",
            "property PauseReason s read",
            "property Phase s read",
            "method Show",
            "method Start",
            "arg durationSeconds i in",
            "arg description s in",
            "method StartAgain",
            "method Stop",
            "method Cancel",
            "method Pause",
            "method Resume",
            "method Quit",
            "method StartBreak",
            "method SkipBreak",
            "method Extend",
            "arg seconds i in",
        };
        QCOMPARE(members, expected);
    }

    // A megabyte description is refused without landing in the log: twenty of them add a few lines.
    void refusedHugeDescriptionsKeepTheLogSmall() {
        Fixture f;
        TestSupport::TemporaryDataRoot root;
        QDir().mkpath(root.filePath("logs"));
        const QString path = root.filePath("logs/control.log");
        Common::Logger::getInstance().setLogFilePath(path);
        Common::Logger::getInstance().flushAll();

        // 1 << 20 is 1048576 characters, so logging even one of these descriptions in full would
        // go far beyond the limit checked below.
        const QString huge(1 << 20, 'd');
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(f.call("Start", {60, huge}).errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        }
        // Buffered messages have to be in the file before its size is read. The logger is shared
        // by the whole process, so it is also taken off this path before the temporary directory
        // goes.
        Common::Logger::getInstance().flushAll();
        Common::Logger::getInstance().setLogFilePath(QString());
        const qint64 size = QFileInfo(path).size();
        // The limit allows 512 bytes per refusal, 10240 in all. The lower bound matters too: a log
        // that was never written has size 0 and would otherwise pass.
        QVERIFY2(size > 0 && size < 20 * 512, qPrintable(QString::number(size)));
        QCOMPARE(f.control.state(), QStringLiteral("idle"));
    }

    // A description from a file written before descriptions were checked (a to-do item started from
    // the window): --status still prints one line without escape codes.
    void statusOfAStoredDescriptionIsOneCleanLine() {
        Fixture f;
        // Starting through the model goes around the check in the control that refuses such text.
        // The length is in milliseconds here, unlike in control.start().
        QVERIFY(f.taskModel.start(600000, QStringLiteral("one\ntwo\x1b]0;title\x07")));
        // The newline becomes a space, while escape and bell each become a replacement character.
        // The printable rest of the sequence, "]0;title", stays.
        const QString clean = QStringLiteral("one two") + QChar(QChar::ReplacementCharacter) + "]0;title" +
                              QChar(QChar::ReplacementCharacter);
        QCOMPARE(f.properties().value("Description").toString(), clean);

        // The client blocks on its call, so it runs beside this thread's event loop, which serves it.
        QDBusConnection statusBus = f.bus.connect(QStringLiteral("status"));
        QString out;
        QString err;
        // Starts at a value other than success, so the 0 checked below can only come from run().
        int status = -1;
        std::unique_ptr<QThread> client(QThread::create([&]() {
            QTextStream outStream(&out);
            QTextStream errStream(&err);
            status = Control::ControlClient(statusBus, kServiceName)
                         .run(Control::CommandLine::parse({"kestrova", "--status", "--format", "{description}"}),
                              outStream, errStream);
        }));
        client->start();
        // The wait keeps this thread's event loop running, which is what answers the client; a
        // plain QThread::wait() would block both sides. The results are read only after the thread
        // has finished, so they need no lock.
        QTRY_VERIFY_WITH_TIMEOUT(client->isFinished(), 30000);
        QCOMPARE(status, 0);
        QCOMPARE(out, clean + "\n");
        QCOMPARE(err, QString());
    }

    // Show must have reached the window by the time the reply is in. Quit may be passed on after
    // its reply, so its counter is waited for.
    void showAndQuit() {
        Fixture f;
        QCOMPARE(f.call("Show").type(), QDBusMessage::ReplyMessage);
        QCOMPARE(f.shows, 1);
        QCOMPARE(f.call("Quit").type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(f.quits, 1);
    }

    void nameTakenIsRefused() {
        Fixture f;
        QVERIFY(f.published);
        // The second service uses a connection of its own, because the bus does not treat a
        // repeated request from the connection that already owns the name as a conflict.
        Control::ControlService second(f.control);
        QVERIFY(!second.publish(f.bus.connect(QStringLiteral("second")), kServiceName));
    }

    // Docks see the progress of a running task, the urgency at its end, and nothing once the
    // taskbar setting is off.
    void launcherEntry() {
        Fixture f;
        Listener listener;
        // An empty service and path match any sender and object, as a dock listens for every
        // application. Subscribing before the entry exists makes sure its first update is seen.
        QVERIFY(f.clientBus.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &listener,
                                    SLOT(onLauncherUpdate(QString, QVariantMap))));
        QSignalSpy updates(&listener, &Listener::launcherUpdate);
        Platform::LauncherEntry entry(f.serviceBus, QStringLiteral("org.kestrova.Test"));
        Platform::followTimer(entry, f.control, f.settings);

        // With a length of 100 s, one second is one percent, so the 25 s below give exactly 0.25.
        QVERIFY(f.control.start(100, "Docked").ok());
        QVERIFY(updates.wait());
        QCOMPARE(updates.last().at(0).toString(), QStringLiteral("application://org.kestrova.Test.desktop"));
        QVariantMap sent = updates.last().at(1).toMap();
        QCOMPARE(sent.value("progress-visible").toBool(), true);
        QCOMPARE(sent.value("progress").toDouble(), 0.0);
        QCOMPARE(sent.value("urgent").toBool(), false);

        f.clock.tick(25000);
        QVERIFY(updates.wait());
        QCOMPARE(updates.last().at(1).toMap().value("progress").toDouble(), 0.25);

        // Less than a visible step: nothing is sent.
        f.clock.tick(200);
        // 200 ms is 0.2 percent of the task.
        QVERIFY(!updates.wait(300));

        // The test sets the urgency itself; followTimer() then only has to keep it or take it
        // down.
        entry.setUrgent(true);
        QVERIFY(updates.wait());
        QCOMPARE(updates.last().at(1).toMap().value("urgent").toBool(), true);

        QVERIFY(f.control.stop().ok());
        QVERIFY(updates.wait());
        sent = updates.last().at(1).toMap();
        // Stopping hides the progress but keeps the urgency, which lasts until something new
        // starts.
        QCOMPARE(sent.value("progress-visible").toBool(), false);
        QCOMPARE(sent.value("urgent").toBool(), true);

        // The next task takes the urgency down.
        QVERIFY(f.control.start(100, "Next").ok());
        // The progress and the lowered urgency may come in separate updates, so the newest one is
        // polled until both hold. The guard is needed because last() must not be called on an
        // empty list.
        const auto lastSent = [&updates]() { return updates.isEmpty() ? QVariantMap() : updates.last().at(1).toMap(); };
        QTRY_VERIFY(lastSent().value("progress-visible").toBool() && !lastSent().value("urgent").toBool());
        QVERIFY(f.control.cancel().ok());
        QVERIFY(updates.wait());
        // Raised again so that turning the setting off has an urgency to take down.
        entry.setUrgent(true);
        QVERIFY(updates.wait());

        // Turning the setting off takes the urgency down, then nothing more is sent.
        f.settings.setShowTaskBarProgress(false);
        QVERIFY(updates.wait());
        QCOMPARE(updates.last().at(1).toMap().value("urgent").toBool(), false);
        const int count = updates.count();
        QVERIFY(f.control.start(100, "Hidden").ok());
        entry.setUrgent(true);
        QVERIFY(!updates.wait(300));
        // wait() notices only signals that arrive while it runs. The count also catches one that
        // came in earlier, during the start.
        QCOMPARE(updates.count(), count);
    }
};

// Runs the tests on a QCoreApplication: D-Bus and the QTRY macros need its event loop, but nothing
// here needs a display.
QTEST_GUILESS_MAIN(TestControlService)
#include "tst_controlservice.moc"
