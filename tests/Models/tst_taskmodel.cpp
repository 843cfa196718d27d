/*
 * Drives the TaskModel countdown through starts, pauses, stops, cancels, extensions and breaks,
 * without waiting for real seconds. A Fixture joins the model to a fake clock, a service that
 * records notifications and a temporary data folder. Tests advance the clock, deliver ticks, and
 * then read the model, its signals, the recorded calls and the state file. Advancing time and
 * ticking are separate steps, because getters can follow the clock at once while notifications and
 * the end of an interval wait for a tick.
 */
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>
#include <memory>
#include <time.h>

#include "Common/systemenvironment.h"
#include "Control/timercontrol.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Tray/trayprogress.h"
#include "fakeclock.h"
#include "logcapture.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

using Common::RecordCategory;
using Models::TaskModel;

namespace {

// Speaks German for the one text the record must keep in English.
class StartedAtTranslator : public QTranslator {
public:
    // For any other text the null string tells Qt that this translator has no translation, so the
    // source text is used.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override {
        return QLatin1String(sourceText) == QLatin1String("Task started at %1")
                   ? QStringLiteral("Aufgabe gestartet um %1")
                   : QString();
    }
    // The base class calls itself empty as long as no translation file is loaded. This one
    // translates from code, so it has to report that it has content.
    bool isEmpty() const override { return false; }
};

// The timer with its control and the tray following it, as the program connects them.
struct Fixture {
    // The default start is a Monday, which the expected text "Mon 9:05 AM" relies on. Pass false
    // for initialize to write a state file first and then call model.initialize() in the test.
    explicit Fixture(const QDateTime& start = QDateTime(QDate(2026, 6, 15), QTime(9, 5), Qt::LocalTime),
                     bool initialize = true)
        : environment(QStringList()),
          settings(environment),
          clock(start),
          model(environment, notifications, settings, clock),
          control(model, clock) {
        Tray::followTimer(notifications, control);
        environment.ensureSystemDirectoryExists();
        if (initialize) {
            model.initialize();
        }
    }

    void tick() { clock.tick(); }

    // Runs the countdown tick by tick, as the one-second timer would, until it ends.
    void runToEnd() {
        // The limit keeps a countdown that fails to end from hanging the test. 100000 steps of one
        // second are more than the longest duration used here, 86340 seconds.
        for (int i = 0; i < 100000 && model.getInProgress(); ++i) {
            clock.advance(1000);
            tick();
        }
    }

    // Plays steps such as "tick 60" (60 s pass, then a tick), "wait 5" (5 s pass without one) or
    // the name of an invokable ("pause", "stop"). Returns the wall-clock time of the last "start".
    QDateTime play(const QStringList& steps) {
        // Stays null when the steps contain no "start"; callers check isValid() before using it.
        QDateTime started;
        for (const QString& step : steps) {
            if (step.startsWith("tick ")) {
                // Both prefixes, with their space, are five characters long, so "tick 60" leaves
                // "60" and moves the clock by 60000 ms. The whole span ends in a single tick, not
                // in 60 of them.
                clock.advance(step.mid(5).toInt() * 1000);
                tick();
            } else if (step.startsWith("wait ")) {
                clock.advance(step.mid(5).toInt() * 1000);
            } else {
                if (step == "start") {
                    // Read before the call, as this is the start time the new record has to carry.
                    started = clock.currentDateTime();
                }
                // The method is looked up by name at run time and must be known to the meta-object
                // system. A false result of the method itself, as from start(), is not noticed
                // here.
                if (!QMetaObject::invokeMethod(&model, step.toLatin1().constData())) {
                    // QFAIL contains a plain return, which a function returning QDateTime cannot
                    // hold, so the failure is recorded directly and the loop goes on.
                    QTest::qFail(qPrintable("No such step: " + step), __FILE__, __LINE__);
                }
            }
        }
        return started;
    }

    QStringList titles() const {
        QStringList result;
        for (const auto& message : notifications.messages) {
            result << message.title;
        }
        return result;
    }

    // Members are built in the order of declaration and destroyed in reverse. The data root comes
    // first so that it is in place before the environment is made, and the model comes after
    // everything it is handed. Keep this order when adding members.
    TestSupport::TemporaryDataRoot root;
    Common::SystemEnvironment environment;
    TestSupport::RecordingNotificationService notifications;
    Models::SettingsModel settings;
    TestSupport::FakeClock clock;
    TaskModel model;
    Control::TimerControl control;
};

// Leaving out the description sets an empty one, so nothing remains from an earlier call.
void prepare(TaskModel& model, int hours, int minutes, int seconds, const QString& description = QString()) {
    model.setHours(hours);
    model.setMinutes(minutes);
    model.setSeconds(seconds);
    model.setTaskDescription(description);
}

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase first. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
class TestTaskModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyDurationDoesNotStart_data();
    void emptyDurationDoesNotStart();
    void startPublishesFullDuration();
    void progressNotifications_data();
    void progressNotifications();
    void lateNotificationFollowsOnNextTick();
    void timeUpFinishesTheTask();
    void almostFinished_data();
    void almostFinished();
    void stopRecordsElapsedTime();
    void cancelKeepsPreparedTask();
    void resetClearsPreparedTask();
    void clockChangesDoNotShiftCountdown();
    void suspendedTimeCounts();
    void earlyTickAfterStart();
    void descriptionInRecordAndNotifications_data();
    void descriptionInRecordAndNotifications();
    void initializeFromState_data();
    void initializeFromState();
    void lastDurationSurvivesRestart();
    void setTaskToStart();
    void setTaskToStartWhileRunningIsRefused();
    void pendingReminder_data();
    void pendingReminder();
    void pauseSequences_data();
    void pauseSequences();
    void pauseHoldsDisplayAndTicks();
    void pauseOutlastsSuspendAndClockChanges_data();
    void pauseOutlastsSuspendAndClockChanges();
    void pauseResumeOutOfTurnChangeNothing_data();
    void pauseResumeOutOfTurnChangeNothing();
    void undoCancel_data();
    void undoCancel();
    void extend_data();
    void extend();
    void breakFollowsTheSteadyClock();
};

void TestTaskModel::initTestCase() {
    // The daylight-saving case needs a zone that has it.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the changed TZ. This happens before any data function or test
    // builds a local time, so all of them use the same zone.
    tzset();
}

void TestTaskModel::emptyDurationDoesNotStart_data() {
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::newRow("all zero") << 0 << 0 << 0;
    // A negative part must be refused as well, not only a sum of exactly zero.
    QTest::newRow("negative") << 0 << -5 << 0;
}

void TestTaskModel::emptyDurationDoesNotStart() {
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    Fixture f;
    prepare(f.model, hours, minutes, seconds);
    QSignalSpy started(&f.model, &TaskModel::taskStarted);
    QSignalSpy progress(&f.model, &TaskModel::progressChanged);
    TestSupport::LogCapture log;

    QVERIFY(!f.model.start());
    QVERIFY(log.contains("Time interval is empty"));
    QCOMPARE(started.count(), 0);
    QCOMPARE(progress.count(), 0);
    QVERIFY(!f.model.getInProgress());
    QVERIFY(f.notifications.calls.isEmpty());
    // A refused start must not store its empty duration, as the next launch would read it back.
    // The check also shows that initialize() alone writes no file.
    QVERIFY(!QFile::exists(f.root.filePath("states/taskmodel.json")));
}

// Follows a two-hour task from its start to just past the half. The start itself publishes 100
// percent and the full time once, without waiting for a tick.
void TestTaskModel::startPublishesFullDuration() {
    Fixture f;
    prepare(f.model, 2, 0, 0);
    QSignalSpy progress(&f.model, &TaskModel::progressChanged);
    QSignalSpy timeLeft(&f.model, &TaskModel::timeLeftChanged);
    QSignalSpy inProgress(&f.model, &TaskModel::inProgressChanged);
    QSignalSpy started(&f.model, &TaskModel::taskStarted);

    QVERIFY(f.model.start());
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toDouble(), 100.0);
    QCOMPARE(timeLeft.at(0).at(0).toString(), QString("02:00:00"));
    QCOMPARE(inProgress.count(), 1);
    QCOMPARE(inProgress.at(0).at(0).toBool(), true);
    QCOMPARE(started.count(), 1);
    QCOMPARE(f.notifications.calls, QStringList{"startInterval(true)"});
    // There is no last task while the first interval is running; a record appears when it ends.
    QVERIFY(f.model.getLastTask() == nullptr);

    // The duration is stored at once.
    const QJsonObject state =
        QJsonDocument::fromJson(TestSupport::readFile(f.root.filePath("states/taskmodel.json"))).object();
    // 2 hours are 2 * 3600 * 1000 = 7200000 ms.
    QCOMPARE(state.value("intervalMillis"), QJsonValue(7200000));

    // One millisecond past the hour leaves 3599999 ms. The part of a second is cut off, which
    // gives 59:59 and not 60:00, and below one hour the hours field disappears.
    f.clock.advance(3600001);
    f.tick();
    QCOMPARE(f.model.getTimeLeft(), QString("59:59"));
    // The tray gets the same value that the model reports, not one it has worked out or rounded
    // for itself.
    QCOMPARE(f.notifications.progressValues.last(), f.model.getProgress());
}

// Notifications are due at each quarter of the duration. For one minute these are 15, 30 and 45
// seconds, of which only the one at 30 is shown; for two minutes they are 30, 60 and 90 seconds,
// of which the first is held back.
void TestTaskModel::progressNotifications_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("silenced");

    QTest::newRow("one minute: first and third silenced")
        << 1 << true << QStringList{"00:30 have passed", "Time is up!"} << 2;
    QTest::newRow("two minutes: first silenced")
        << 2 << true << QStringList{"01:00 have passed", "01:30 have passed", "Time is up!"} << 1;
    QTest::newRow("one hour: all three") << 60 << true
                                         << QStringList{"15:00 have passed", "30:00 have passed", "45:00 have passed",
                                                        "Time is up!"}
                                         << 0;
    // With the setting off, nothing is counted as silenced either: the log line belongs to
    // notifications that are held back for a short task, not to those switched off. The final
    // message is still sent.
    QTest::newRow("switched off") << 60 << false << QStringList{"Time is up!"} << 0;
}

void TestTaskModel::progressNotifications() {
    QFETCH(int, minutes);
    QFETCH(bool, enabled);
    QFETCH(QStringList, titles);
    Fixture f;
    f.settings.setShowProgressNotifications(enabled);
    prepare(f.model, 0, minutes, 0, "Write report");
    TestSupport::LogCapture log;

    QVERIFY(f.model.start());
    // Ticking second by second lets each quarter be noticed at its own time, so the titles show
    // the exact quarters.
    f.runToEnd();

    QCOMPARE(f.titles(), titles);
    for (const auto& message : f.notifications.messages) {
        QCOMPARE(message.text, QString("Write report"));
    }
    QTEST(log.count("Silencing notification on"), "silenced");
}

void TestTaskModel::lateNotificationFollowsOnNextTick() {
    Fixture f;
    prepare(f.model, 1, 0, 0);
    QVERIFY(f.model.start());

    // Ticks missed until 80 %: the overdue notifications come one per tick.
    f.clock.advance(2880000);
    f.tick();
    QCOMPARE(f.titles(), QStringList{"48:00 have passed"});
    f.tick();
    f.tick();
    // The fourth tick finds nothing left to send, so the list below still has three entries.
    f.tick();
    QCOMPARE(f.titles(), (QStringList{"48:00 have passed", "48:00 have passed", "48:00 have passed"}));
}

void TestTaskModel::timeUpFinishesTheTask() {
    Fixture f;
    prepare(f.model, 0, 1, 0, "Read");
    QSignalSpy finished(&f.model, &TaskModel::taskFinished);
    QSignalSpy description(&f.model, &TaskModel::taskDescriptionChanged);
    QVERIFY(f.model.start());
    f.notifications.clear();

    // With 1 ms left the display already reads 00:00 because parts of a second are cut off, but
    // the task must go on until nothing is left.
    f.clock.advance(59999);
    f.tick();
    QCOMPARE(f.model.getTimeLeft(), QString("00:00"));
    QCOMPARE(finished.count(), 0);

    f.clock.advance(1);
    f.tick();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(f.model.getProgress(), 0.0);
    QVERIFY(!f.model.getInProgress());
    // The order matters: the last tray frame and the message come before the interval is closed.
    // Only the last four calls are compared, since the start and the earlier tick may have added
    // others.
    QCOMPARE(f.notifications.calls.mid(f.notifications.calls.size() - 4),
             (QStringList{"setTrayIconProgress", "sendNotification", "endInterval", "blinkInTaskbar"}));
    QCOMPARE(f.notifications.messages.last().title, QString("Time is up!"));
    QCOMPARE(f.notifications.messages.last().text, QString("Read"));

    const auto task = f.model.getLastTask();
    QVERIFY(task != nullptr);
    QCOMPARE(task->timeSpent, 60000);
    QCOMPARE(task->category, RecordCategory::Today);
    QCOMPARE(task->id, -1);
    QCOMPARE(task->description, QString("Read"));
    QCOMPARE(task->startTime, QDateTime(QDate(2026, 6, 15), QTime(9, 5), Qt::LocalTime));
    // The finished text lives on in the record only; the input is empty for the next task.
    QCOMPARE(f.model.getTaskDescription(), QString());
    QCOMPARE(description.last().at(0).toString(), QString());

    // A stray tick after the end changes nothing.
    f.notifications.clear();
    f.tick();
    QVERIFY(f.notifications.calls.isEmpty());
}

// The state holds while more than 0 and fewer than 5000 ms are left, with both ends excluded.
void TestTaskModel::almostFinished_data() {
    QTest::addColumn<int>("millisLeft");
    QTest::addColumn<bool>("expected");
    QTest::newRow("5000 left") << 5000 << false;
    QTest::newRow("4999 left") << 4999 << true;
    QTest::newRow("1 left") << 1 << true;
    QTest::newRow("0 left") << 0 << false;
    QTest::newRow("overdue") << -1 << false;
}

void TestTaskModel::almostFinished() {
    QFETCH(int, millisLeft);
    Fixture f;
    // An idle model has no time left either, but that does not count as almost finished.
    QVERIFY(!f.model.getAlmostFinished());
    prepare(f.model, 0, 1, 0);
    QVERIFY(f.model.start());
    // No tick follows, so the getter has to work out the remaining time from the clock itself. In
    // the overdue row the task is therefore still in progress, 1 ms past its end.
    f.clock.advance(60000 - millisLeft);
    QTEST(f.model.getAlmostFinished(), "expected");
}

void TestTaskModel::stopRecordsElapsedTime() {
    Fixture f;
    prepare(f.model, 0, 25, 0, "Plan");
    QVERIFY(f.model.start());
    // 10 of 25 minutes: the record must hold 600000 ms, and the display stays at the remaining
    // 15:00 after the stop.
    f.clock.advance(600000);
    f.notifications.clear();

    QStringList order;
    connect(&f.model, &TaskModel::inProgressChanged, this,
            [&](bool value) { order << QString("inProgress %1").arg(value); });
    connect(&f.model, &TaskModel::taskFinished, this, [&] {
        order << "finished";
        // The record is ready and the description not yet cleared when the list handles it.
        QCOMPARE(f.model.getLastTask()->timeSpent, 600000);
        QCOMPARE(f.model.getTaskDescription(), QString("Plan"));
    });
    connect(&f.model, &TaskModel::taskDescriptionChanged, this, [&](const QString& d) { order << "description " + d; });

    f.model.stop();
    // Listeners depend on this order: the model is already idle when taskFinished arrives, and the
    // description is cleared only after they have had the chance to read it. A bool is written as
    // 0 or 1 by arg().
    QCOMPARE(order, (QStringList{"inProgress 0", "finished", "description "}));
    QCOMPARE(f.model.getTimeLeft(), QString("15:00"));
    // Stopping by hand closes the interval but sends no message and does not blink in the taskbar,
    // unlike reaching the end.
    QCOMPARE(f.notifications.calls, QStringList{"endInterval"});

    // Tens of minutes later the stopped countdown is not almost finished.
    f.clock.advance(895000);
    QVERIFY(!f.model.getAlmostFinished());
}

void TestTaskModel::cancelKeepsPreparedTask() {
    Fixture f;
    Models::TaskItem todo;
    todo.description = "Todo item";
    todo.id = 7;
    // A fresh installation: no stored duration, the prepared 25 minutes stay.
    f.model.setTaskToStart(todo);
    QCOMPARE(f.model.getMinutes(), 25);
    QVERIFY(f.model.start());
    f.clock.advance(5000);
    f.notifications.clear();
    QSignalSpy cancelled(&f.model, &TaskModel::taskCancelled);
    QSignalSpy finished(&f.model, &TaskModel::taskFinished);

    f.model.cancel();
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(finished.count(), 0);
    // Cancelling closes the interval and then resets the notification side; stop() does only the
    // first.
    QCOMPARE(f.notifications.calls, (QStringList{"endInterval", "reset"}));
    QVERIFY(!f.model.getInProgress());
    QCOMPARE(f.model.getTaskDescription(), QString("Todo item"));
    QCOMPARE(f.model.getTodoId(), 7);
    QCOMPARE(f.model.getLastTask()->id, 7);
    // After a cancel this is the full duration of 25 minutes, not the 5 seconds that had passed.
    // Code that wants the time really spent must not read it from a cancelled task.
    QCOMPARE(f.model.getLastTask()->timeSpent, 1500000);
}

// Where cancel() keeps the prepared task, reset() drops its text and its id. Nothing was running,
// so there is no endInterval call.
void TestTaskModel::resetClearsPreparedTask() {
    Fixture f;
    Models::TaskItem todo;
    todo.description = "Todo item";
    todo.id = 3;
    f.model.setTaskToStart(todo);
    QSignalSpy reset(&f.model, &TaskModel::taskReset);

    f.model.reset();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(f.model.getTaskDescription(), QString());
    QCOMPARE(f.model.getTodoId(), -1);
    QCOMPARE(f.notifications.calls, QStringList{"reset"});
}

void TestTaskModel::clockChangesDoNotShiftCountdown() {
    // Five minutes before clocks go forward in Berlin (02:00 becomes 03:00).
    Fixture f(QDateTime(QDate(2026, 3, 29), QTime(1, 55), Qt::LocalTime));
    prepare(f.model, 0, 10, 0);
    QVERIFY(f.model.start());

    f.clock.advance(300000);
    f.tick();
    // Confirms that the fake clock itself jumps over the missing hour: five minutes after 01:55 it
    // shows 03:00. Without that the test would prove nothing about the change.
    QCOMPARE(f.clock.currentDateTime().time(), QTime(3, 0));
    QCOMPARE(f.model.getTimeLeft(), QString("05:00"));

    // The user also sets the wall clock back an hour: the countdown does not care.
    f.clock.setWallClock(f.clock.currentDateTime().addSecs(-3600));
    // 5 + 4 minutes of 10 have passed on the steady clock, so 01:00 is left, although the wall
    // clock now reads earlier than before.
    f.clock.advance(240000);
    f.tick();
    QCOMPARE(f.model.getTimeLeft(), QString("01:00"));
    QVERIFY(f.model.getInProgress());

    f.clock.advance(60000);
    f.tick();
    QVERIFY(!f.model.getInProgress());
    QCOMPARE(f.model.getLastTask()->timeSpent, 600000);
    // The record keeps the wall-clock time read at the start; it is not worked out backwards from
    // the end, which would be wrong after the clock was set back.
    QCOMPARE(f.model.getLastTask()->startTime, QDateTime(QDate(2026, 3, 29), QTime(1, 55), Qt::LocalTime));
}

void TestTaskModel::suspendedTimeCounts() {
    Fixture f;
    prepare(f.model, 0, 25, 0);
    QVERIFY(f.model.start());
    f.clock.advance(60000);
    f.tick();

    // Suspended for two hours: no ticks in between.
    f.clock.advance(7200000);
    f.tick();
    QVERIFY(!f.model.getInProgress());
    QCOMPARE(f.titles().last(), QString("Time is up!"));
    // The record is limited to the planned 25 minutes. The 7260 seconds that really went by, most
    // of them in suspend, must not be booked as work.
    QCOMPARE(f.model.getLastTask()->timeSpent, 1500000);
}

void TestTaskModel::earlyTickAfterStart() {
    Fixture f;
    prepare(f.model, 0, 1, 0);
    QVERIFY(f.model.start());
    // On a loaded machine the one-second tick may follow before we look: only the first value counts.
    QTRY_VERIFY(!f.notifications.progressValues.isEmpty());
    QCOMPARE(f.notifications.progressValues.first(), 100.0);

    // A task stopped within half a second: the early tick does nothing.
    QVERIFY(f.model.start());
    f.model.stop();
    f.notifications.clear();
    // Timers fire in the order of their deadlines, so once this one has fired the early tick has too.
    QTimer after;
    after.setSingleShot(true);
    QSignalSpy passed(&after, &QTimer::timeout);
    after.start(600);
    // The event loop runs in this wait. The limit of 30 seconds is only for a very slow machine;
    // normally it ends after 600 ms.
    QVERIFY(passed.wait(30000));
    QVERIFY(f.notifications.calls.isEmpty());
}

// "verbose" is the text shown in notifications and "stored" the one kept in the record. They
// differ only when a translator is at work, and then only for a task without a usable description.
void TestTaskModel::descriptionInRecordAndNotifications_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("verbose");
    QTest::addColumn<QString>("stored");
    const QString english("Task started at Mon 9:05 AM");
    QTest::newRow("empty") << QString() << false << english << english;
    QTest::newRow("spaces only") << QString("   ") << false << english << english;
    // Spaces at both ends go, and each run of spaces or tabs inside becomes one space.
    QTest::newRow("extra spaces") << QString("  Fix   the\tbug ") << false << QString("Fix the bug")
                                  << QString("Fix the bug");
    // What D-Bus leaves of two leading U+FEFF, which the next start's JSON reader would drop.
    QTest::newRow("leading byte order mark")
        << QString(QChar::ByteOrderMark) + "Fix the bug" << false << QString("Fix the bug") << QString("Fix the bug");
    // With the mark removed nothing is left, so the text counts as empty and the start time takes
    // its place.
    QTest::newRow("byte order mark only") << QString(QChar::ByteOrderMark) << false << english << english;
    // The history file keeps its text whatever language the desktop speaks.
    QTest::newRow("empty, translated") << QString() << true << QString("Aufgabe gestartet um Mon 9:05 AM") << english;
}

void TestTaskModel::descriptionInRecordAndNotifications() {
    QFETCH(QString, description);
    QFETCH(bool, translated);
    QFETCH(QString, verbose);
    QFETCH(QString, stored);
    StartedAtTranslator translator;
    if (translated) {
        QCoreApplication::installTranslator(&translator);
    }
    Fixture f;
    prepare(f.model, 0, 1, 0, description);
    QVERIFY(f.model.start());
    // The model hands back the description as it was typed; it is cleaned up only for the record
    // and the notifications.
    QCOMPARE(f.model.getTaskDescription(), description);
    f.runToEnd();
    // Runs for the untranslated rows too, where removing a translator that was not installed
    // simply does nothing. It comes after the run because the notification texts are made while
    // the task counts down.
    QCoreApplication::removeTranslator(&translator);

    // For a one-minute task the quarter at 15 seconds is silenced, so the first message is the one
    // at 30.
    QCOMPARE(f.notifications.messages.first().text, verbose); // 00:30 have passed
    QCOMPARE(f.notifications.messages.last().text, verbose);  // Time is up!
    QCOMPARE(f.model.getLastTask()->description, stored);
}

// An interval that is not a whole, positive number of milliseconds below one day is ignored as a
// whole, and the default of 25 minutes stays.
void TestTaskModel::initializeFromState_data() {
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::newRow("no state file") << QByteArray() << 0 << 25 << 0;
    QTest::newRow("30 seconds") << QByteArray(R"({"intervalMillis": 30000})") << 0 << 25 << 30;
    // 5400000 ms = 3600000 + 1800000, which splits into 1 hour and 30 minutes.
    QTest::newRow("1 h 30 min") << QByteArray(R"({"intervalMillis": 5400000})") << 1 << 30 << 0;
    QTest::newRow("string") << QByteArray(R"({"intervalMillis": "5400000"})") << 0 << 25 << 0;
    QTest::newRow("negative") << QByteArray(R"({"intervalMillis": -60000})") << 0 << 25 << 0;
    QTest::newRow("array") << QByteArray(R"([5400000])") << 0 << 25 << 0;
    QTest::newRow("23:59:59") << QByteArray(R"({"intervalMillis": 86399000})") << 23 << 59 << 59;
    // One second more than the row above, 24 * 3600 * 1000 ms, and already too long: the hours
    // field ends at 23.
    QTest::newRow("a whole day") << QByteArray(R"({"intervalMillis": 86400000})") << 0 << 25 << 0;
    QTest::newRow("int max") << QByteArray(R"({"intervalMillis": 2147483647})") << 0 << 25 << 0;
    // Far outside the range of an int, so it has to be checked as a double before it is converted.
    QTest::newRow("1e308") << QByteArray(R"({"intervalMillis": 1e308})") << 0 << 25 << 0;
    QTest::newRow("-1e308") << QByteArray(R"({"intervalMillis": -1e308})") << 0 << 25 << 0;
    QTest::newRow("fraction") << QByteArray(R"({"intervalMillis": 5400000.5})") << 0 << 25 << 0;
}

void TestTaskModel::initializeFromState() {
    QFETCH(QByteArray, state);
    // The model must not be initialized yet, as the state file is written first. The start time
    // has no influence on the result, so the real time will do.
    Fixture f(QDateTime::currentDateTime(), false);
    // An empty array means that no file is written at all, not that an empty file is read.
    if (!state.isEmpty()) {
        QVERIFY(TestSupport::writeFile(f.root.filePath("states/taskmodel.json"), state));
    }
    f.model.initialize();
    QTEST(f.model.getHours(), "hours");
    QTEST(f.model.getMinutes(), "minutes");
    QTEST(f.model.getSeconds(), "seconds");
    QVERIFY(!f.model.getAlmostFinished());
}

void TestTaskModel::lastDurationSurvivesRestart() {
    Fixture f;
    prepare(f.model, 1, 30, 0);
    QVERIFY(f.model.start());
    // The duration was stored when the task started, so cancelling must not take it back.
    f.model.cancel();

    TestSupport::RecordingNotificationService notifications;
    // A second model on the same data folder stands for the next launch. It gets its own recorder,
    // so its calls do not mix with those of the first.
    TaskModel restarted(f.environment, notifications, f.settings, f.clock);
    restarted.initialize();
    QCOMPARE(restarted.getHours(), 1);
    QCOMPARE(restarted.getMinutes(), 30);
}

void TestTaskModel::setTaskToStart() {
    Fixture f(QDateTime::currentDateTime(), false);
    // 2700000 ms are 45 minutes. The task taken from the list brings no duration of its own; it
    // gets the stored one.
    QVERIFY(TestSupport::writeFile(f.root.filePath("states/taskmodel.json"), R"({"intervalMillis": 2700000})"));
    f.model.initialize();
    QSignalSpy set(&f.model, &TaskModel::todoTaskSet);

    Models::TaskItem todo;
    todo.description = "From the list";
    todo.id = 12;
    f.model.setTaskToStart(todo);
    QCOMPARE(set.count(), 1);
    QCOMPARE(f.model.getTaskDescription(), QString("From the list"));
    QCOMPARE(f.model.getMinutes(), 45);
    QCOMPARE(f.model.getTodoId(), 12);
}

void TestTaskModel::setTaskToStartWhileRunningIsRefused() {
    Fixture f;
    prepare(f.model, 0, 10, 0, "Running");
    QVERIFY(f.model.start());
    QSignalSpy set(&f.model, &TaskModel::todoTaskSet);
    TestSupport::LogCapture log;

    Models::TaskItem todo;
    todo.description = "Other";
    todo.id = 4;
    f.model.setTaskToStart(todo);
    QVERIFY(log.contains("Cannot set new task. Already in progress."));
    QCOMPARE(set.count(), 0);
    QCOMPARE(f.model.getTaskDescription(), QString("Running"));
    QCOMPARE(f.model.getTodoId(), -1);
}

// A row has either a title or a log line. An empty title means that nothing may be sent and that
// the log has to give the reason.
void TestTaskModel::pendingReminder_data() {
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("reminderIndex");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("three pending, every 30 minutes") << 3 << 2 << "3 TODO tasks are pending" << QString();
    QTest::newRow("reminder off") << 3 << 0 << QString() << "Reminder setting is OFF. Exiting...";
    QTest::newRow("none pending") << 0 << 2 << QString() << "No todo tasks found.";
}

void TestTaskModel::pendingReminder() {
    QFETCH(int, pending);
    QFETCH(int, reminderIndex);
    QFETCH(QString, title);
    QFETCH(QString, logLine);
    Fixture f;
    f.settings.setTodoReminderSelectedIndex(reminderIndex);
    TestSupport::LogCapture log;

    f.model.sendPendingReminder(pending);
    if (title.isEmpty()) {
        QVERIFY(f.notifications.messages.isEmpty());
        QVERIFY(log.contains(logLine));
    } else {
        QCOMPARE(f.notifications.messages.size(), 1);
        QCOMPARE(f.notifications.messages.first().title, title);
        QCOMPARE(f.notifications.messages.first().text, QString("Would you like to start some?"));
    }
}

// "frames" lists the progress values sent to the tray, one for each tick that counted: after 60 of
// 240 seconds 75 percent are left. Ticks during a pause must add neither a frame nor a title.
void TestTaskModel::pauseSequences_data() {
    // Steps on a four-minute task: "tick N" lets N seconds pass and delivers one tick.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("timeSpent");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<double>>("frames");

    QTest::newRow("stop without a pause") << QStringList{"tick 60", "stop"} << "finished" << 60000
                                          << QStringList{"01:00 have passed"} << QList<double>{75};
    QTest::newRow("stop while paused records the active time")
        << QStringList{"tick 60", "pause", "tick 600", "stop"} << "finished" << 60000
        << QStringList{"01:00 have passed"} << QList<double>{75};
    QTest::newRow("resume goes on where it stopped")
        << QStringList{"tick 60", "pause", "tick 600", "resume", "tick 60", "stop"} << "finished" << 120000
        << QStringList{"01:00 have passed", "02:00 have passed"} << QList<double>{75, 50};
    // 30 + 30 + 60 seconds of active time make 120. The frame after the first 30 seconds is 210 /
    // 240 = 87.5 percent, and no title belongs to it because the first quarter is only reached at
    // 60.
    QTest::newRow("two pauses") << QStringList{"tick 30", "pause",    "tick 100", "resume",  "tick 30",
                                               "pause",   "tick 100", "resume",   "tick 60", "stop"}
                                << "finished" << 120000 << QStringList{"01:00 have passed", "02:00 have passed"}
                                << QList<double>{87.5, 75, 50};
    QTest::newRow("notifications and the end follow active time")
        << QStringList{"tick 60", "pause", "tick 3600", "resume", "tick 60", "tick 60", "tick 60"} << "finished"
        << 240000 << QStringList{"01:00 have passed", "02:00 have passed", "03:00 have passed", "Time is up!"}
        << QList<double>{75, 50, 25, 0};
    // The 240000 is the full duration, which the last task holds after a cancel.
    QTest::newRow("cancel while paused discards") << QStringList{"tick 60", "pause", "tick 60", "cancel"} << "cancelled"
                                                  << 240000 << QStringList{"01:00 have passed"} << QList<double>{75};
    // Neither tick during the pause leaves a frame, not even the one at 0 seconds, so the first
    // frame comes 60 active seconds in.
    QTest::newRow("paused before the early tick")
        << QStringList{"pause", "tick 0", "tick 60", "resume", "tick 60", "stop"} << "finished" << 60000
        << QStringList{"01:00 have passed"} << QList<double>{75};
    // The new interval counts from zero and sends its first quarter again, which is why title and
    // frame appear twice.
    QTest::newRow("start while paused begins afresh")
        << QStringList{"tick 60", "pause", "start", "tick 60", "stop"} << "finished" << 60000
        << QStringList{"01:00 have passed", "01:00 have passed"} << QList<double>{75, 75};
}

void TestTaskModel::pauseSequences() {
    QFETCH(QStringList, steps);
    QFETCH(QString, ending);
    Fixture f;
    prepare(f.model, 0, 4, 0, "Call");
    QSignalSpy finished(&f.model, &TaskModel::taskFinished);
    QSignalSpy cancelled(&f.model, &TaskModel::taskCancelled);
    QDateTime started = f.clock.currentDateTime();
    QVERIFY(f.model.start());
    const QDateTime restarted = f.play(steps);
    // A "start" among the steps begins a new interval 60 seconds later, and the record then has to
    // carry that later time.
    if (restarted.isValid()) {
        started = restarted;
    }

    QCOMPARE(finished.count(), ending == "finished" ? 1 : 0);
    QCOMPARE(cancelled.count(), ending == "cancelled" ? 1 : 0);
    QVERIFY(!f.model.getInProgress());
    // Ending an interval during a pause must also clear the pause, or the next one would seem to
    // be paused from the start.
    QVERIFY(!f.model.getPaused());
    QTEST(f.model.getLastTask()->timeSpent, "timeSpent");
    // The record starts when the interval started, however long it was paused.
    QCOMPARE(f.model.getLastTask()->startTime, started);
    QTEST(f.titles(), "titles");
    QTEST(f.notifications.progressValues, "frames");
}

void TestTaskModel::pauseHoldsDisplayAndTicks() {
    Fixture f;
    prepare(f.model, 0, 10, 0);
    QVERIFY(f.model.start());
    f.clock.advance(120000);
    f.tick();
    QCOMPARE(f.clock.timers().size(), std::size_t(1));
    // The one timer that the model took from the clock. It is kept to see that pausing really
    // stops it and does not merely ignore its ticks.
    Common::ClockTimer* ticker = f.clock.timers().front();
    QSignalSpy paused(&f.model, &TaskModel::pausedChanged);
    f.notifications.clear();

    f.clock.advance(400);
    f.model.pause();
    QCOMPARE(paused.count(), 1);
    QCOMPARE(paused.at(0).at(0).toBool(), true);
    QVERIFY(!ticker->isActive());
    // The pause catches the time between two ticks: 120400 of 600000 ms are used, 479600 are left,
    // and that is 79.93 percent.
    QCOMPARE(f.model.getProgress(), 79.93333333333333);
    // Made after the pause, which publishes the held time once itself; from here on no further
    // value may arrive.
    QSignalSpy progress(&f.model, &TaskModel::progressChanged);

    f.clock.advance(300000);
    f.tick();
    QCOMPARE(progress.count(), 0);
    // 479600 ms are 7 minutes and 59.6 seconds, shown without the fraction. The five minutes that
    // passed in the pause have no effect.
    QCOMPARE(f.model.getTimeLeft(), QString("07:59"));
    QCOMPARE(f.model.getProgress(), 79.93333333333333);
    QVERIFY(f.notifications.calls.isEmpty());
    QVERIFY(f.model.getInProgress());

    f.model.resume();
    QCOMPARE(paused.count(), 2);
    QCOMPARE(paused.at(1).at(0).toBool(), false);
    QVERIFY(ticker->isActive());
    QCOMPARE(f.model.getTimeLeft(), QString("07:59"));

    // Almost finished follows active time too.
    f.clock.advance(475600);
    f.model.pause();
    f.clock.advance(60000);
    QVERIFY(f.model.getAlmostFinished());
}

// Each row pauses a ten-minute task after two minutes. For the end of daylight saving the start is
// given with an offset of 7200 seconds, since 02:30 occurs twice that night and the local time
// alone would not say which one is meant.
void TestTaskModel::pauseOutlastsSuspendAndClockChanges_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<qint64>("pausedFor");   // milliseconds on the steady clock
    QTest::addColumn<int>("wallClockShift"); // seconds

    const QDateTime morning(QDate(2026, 6, 15), QTime(9, 5), Qt::LocalTime);
    QTest::newRow("suspended for two hours") << morning << qint64(7200000) << 0;
    QTest::newRow("across midnight") << QDateTime(QDate(2026, 6, 15), QTime(23, 50), Qt::LocalTime) << qint64(1800000)
                                     << 0;
    // Clocks go back at 03:00 in Berlin.
    QTest::newRow("daylight saving ends")
        << QDateTime(QDate(2026, 10, 25), QTime(2, 30), Qt::OffsetFromUTC, 7200).toLocalTime() << qint64(3600000) << 0;
    QTest::newRow("wall clock set back an hour") << morning << qint64(60000) << -3600;
    QTest::newRow("wall clock set a day ahead") << morning << qint64(60000) << 86400;
}

void TestTaskModel::pauseOutlastsSuspendAndClockChanges() {
    QFETCH(QDateTime, start);
    QFETCH(qint64, pausedFor);
    QFETCH(int, wallClockShift);
    Fixture f(start);
    prepare(f.model, 0, 10, 0);
    QVERIFY(f.model.start());
    f.clock.advance(120000);
    f.tick();
    f.model.pause();

    f.clock.advance(pausedFor);
    // The shift changes only what the wall clock shows. It happens during the pause, so a pause
    // measured by wall-clock time would be an hour or a day off.
    f.clock.setWallClock(f.clock.currentDateTime().addSecs(wallClockShift));

    f.model.resume();
    QCOMPARE(f.model.getTimeLeft(), QString("08:00"));
    // 120 seconds before the pause and 479 after it make 599 of 600, so one second must be left.
    f.clock.advance(479000);
    f.tick();
    QCOMPARE(f.model.getTimeLeft(), QString("00:01"));
    f.clock.advance(1000);
    f.tick();
    QVERIFY(!f.model.getInProgress());
    QCOMPARE(f.model.getLastTask()->timeSpent, 600000);
    // The start is neither moved by the length of the pause nor by the changed wall clock.
    QCOMPARE(f.model.getLastTask()->startTime, start);
}

// "calls" are method names run in order. Only the last call of each row is out of turn, and
// "paused" is the state expected after it.
void TestTaskModel::pauseResumeOutOfTurnChangeNothing_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("pause when idle") << false << QStringList{"pause"} << false << "Nothing to pause";
    QTest::newRow("resume when idle") << false << QStringList{"resume"} << false << "Nothing to resume";
    QTest::newRow("resume while running") << true << QStringList{"resume"} << false << "Nothing to resume";
    QTest::newRow("pause twice") << true << QStringList{"pause", "pause"} << true << "Nothing to pause";
}

void TestTaskModel::pauseResumeOutOfTurnChangeNothing() {
    QFETCH(bool, running);
    QFETCH(QStringList, calls);
    QFETCH(bool, paused);
    QFETCH(QString, logLine);
    Fixture f;
    prepare(f.model, 0, 10, 0);
    if (running) {
        QVERIFY(f.model.start());
        f.clock.advance(60000);
    }
    QSignalSpy pausedSpy(&f.model, &TaskModel::pausedChanged);
    QSignalSpy progress(&f.model, &TaskModel::progressChanged);
    f.notifications.clear();
    TestSupport::LogCapture log;

    for (const QString& call : calls) {
        // Checks only that a method of that name exists and could be called; the refusal itself
        // shows in the log line.
        QVERIFY(QMetaObject::invokeMethod(&f.model, call.toLatin1().constData()));
    }
    QCOMPARE(f.model.getPaused(), paused);
    // Only the one real pause publishes the held time.
    QCOMPARE(pausedSpy.count(), paused ? 1 : 0);
    QCOMPARE(progress.count(), paused ? 1 : 0);
    QCOMPARE(f.model.getInProgress(), running);
    QVERIFY(f.notifications.calls.isEmpty());
    // Counting exactly one line also shows that the valid first pause did not log a refusal.
    QCOMPARE(log.count(logLine), 1);
}

void TestTaskModel::undoCancel_data() {
    // Steps on a four-minute task: "tick N" lets N seconds pass and delivers a tick, "wait N" lets
    // them pass without one.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("timeLeft");

    // The 5 seconds between cancelling and undoing do not count: 03:00 are left as at the moment
    // of the cancel.
    QTest::newRow("running interval") << QStringList{"tick 60", "cancel", "wait 5"} << true << false << "03:00";
    // An interval cancelled during a pause comes back paused, with neither the 30 seconds before
    // the cancel nor the 5 after it taken off.
    QTest::newRow("paused interval") << QStringList{"tick 60", "pause", "wait 30", "cancel", "wait 5"} << true << true
                                     << "03:00";
    // A new start gives up the cancelled interval. Restoring it later would overwrite what has
    // happened since.
    QTest::newRow("another interval started since")
        << QStringList{"tick 60", "cancel", "start", "stop"} << false << false << QString();
    QTest::newRow("stopped, not cancelled") << QStringList{"tick 60", "stop"} << false << false << QString();
}

void TestTaskModel::undoCancel() {
    QFETCH(QStringList, steps);
    QFETCH(bool, restored);
    Fixture f;
    prepare(f.model, 0, 4, 0, "Call");
    const QDateTime started = f.clock.currentDateTime();
    QVERIFY(f.model.start());
    f.play(steps);
    QSignalSpy taskStarted(&f.model, &TaskModel::taskStarted);
    // Drops what the steps have recorded, so the calls below come from undoCancel() alone.
    f.notifications.clear();
    TestSupport::LogCapture log;

    QCOMPARE(f.model.undoCancel(), restored);
    if (!restored) {
        QVERIFY(log.contains("Nothing to restore"));
        QCOMPARE(taskStarted.count(), 0);
        QVERIFY(f.notifications.calls.isEmpty());
        return;
    }
    QVERIFY(f.model.getInProgress());
    QTEST(f.model.getPaused(), "paused");
    QTEST(f.model.getTimeLeft(), "timeLeft");
    QCOMPARE(f.model.getTaskDescription(), QString("Call"));
    QCOMPARE(taskStarted.count(), 1);
    // The interval is announced as for a fresh start, but one frame follows at once, since the
    // tray has to show 75 percent and not a full circle.
    QCOMPARE(f.notifications.calls, (QStringList{"startInterval(true)", "setTrayIconProgress"}));
    QCOMPARE(f.notifications.progressValues, QList<double>{75});
    // The cancelled task had become the last task; restoring takes it away again because the
    // interval has no result yet.
    QVERIFY(f.model.getLastTask() == nullptr);
    // Only once.
    QVERIFY(!f.model.undoCancel());

    // Needed for the paused row. In the other one it is refused and changes nothing, so both rows
    // go on from the same state.
    f.model.resume();
    f.clock.advance(60000);
    f.tick();
    // The first quarter was announced before the cancel and must not be sent again; the next title
    // is the one for the half.
    QCOMPARE(f.titles(), QStringList{"02:00 have passed"});
    f.model.stop();
    // 60 seconds before the cancel and 60 after it. Pause and cancelled time are left out, while
    // the start time is still that of the original interval.
    QCOMPARE(f.model.getLastTask()->timeSpent, 120000);
    QCOMPARE(f.model.getLastTask()->startTime, started);
    QCOMPARE(f.model.getLastTask()->description, QString("Call"));
}

void TestTaskModel::extend_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("timeLeft"); // right after the last extension asked for
    QTest::addColumn<int>("spent");        // the record's time spent; -1 for no record
    QTest::addColumn<QStringList>("notifications");

    // A 4-minute task would say "01:00", "02:00" and "03:00 have passed"; grown to 5 minutes after the
    // first, the quarters move and the first is not sent again.
    QTest::newRow("running +1 min") << QStringList{"start 240", "tick 60", "extend 60", "end"} << "04:00" << 300000
                                    << QStringList{"01:00 have passed", "02:30 have passed", "03:45 have passed",
                                                   "Time is up!"};
    // 180 seconds left plus 300 make 08:00. The half of the new 540 seconds lies at 270, so
    // stopping after 120 active seconds sends no second title.
    QTest::newRow("paused +5 min") << QStringList{"start 240",  "tick 60", "pause",   "wait 30",
                                                  "extend 300", "resume",  "tick 60", "stop"}
                                   << "08:00" << 120000 << QStringList{"01:00 have passed"};
    // 60 + 60 + 300 = 420 seconds, shown as 07:00. Each extension builds on the one before it.
    QTest::newRow("twice") << QStringList{"start 60", "extend 60", "extend 300", "tick 30", "stop"} << "07:00" << 30000
                           << QStringList{};
    QTest::newRow("zero refused") << QStringList{"start 240", "tick 60", "!extend 0", "stop"} << "03:00" << 60000
                                  << QStringList{"01:00 have passed"};
    QTest::newRow("negative refused") << QStringList{"start 240", "tick 60", "!extend -60", "stop"} << "03:00" << 60000
                                      << QStringList{"01:00 have passed"};
    // 86280 seconds are 23:58:00, and 60 more reach 86340, or 23:59:00, which is still allowed. In
    // the row after it one second more is refused as a whole, not cut down to the limit.
    QTest::newRow("up to 23:59 in all") << QStringList{"start 86280", "extend 60", "tick 1", "stop"} << "23:59:00"
                                        << 1000 << QStringList{};
    QTest::newRow("past 23:59 refused") << QStringList{"start 86280", "!extend 61", "tick 1", "stop"} << "23:58:00"
                                        << 1000 << QStringList{};
    QTest::newRow("idle refused") << QStringList{"!extend 60"} << "00:00:00" << -1 << QStringList{};
    QTest::newRow("after the end refused") << QStringList{"start 60", "end", "!extend 60"} << "00:00" << 60000
                                           << QStringList{"00:30 have passed", "Time is up!"};
    // 30 seconds left plus 60 make 01:30. A break runs to its end without a record and without any
    // of these messages.
    QTest::newRow("break +1 min, no record")
        << QStringList{"break 60", "tick 30", "extend 60", "end"} << "01:30" << -1 << QStringList{};
    QTest::newRow("paused break +5 min") << QStringList{"break 300", "tick 60", "pause", "extend 300",
                                                        "resume",    "tick 60", "cancel"}
                                         << "09:00" << -1 << QStringList{};
}

void TestTaskModel::extend() {
    QFETCH(QStringList, steps);
    Fixture f;
    // Overwritten by each extend step, refused or not, so later steps of a row do not change the
    // value compared at the end.
    QString timeLeft = f.model.getTimeLeft();
    for (const QString& step : steps) {
        // A step is a verb and, for some, a number of seconds. "!extend" asks for an extension
        // that has to be refused.
        const QString verb = step.section(' ', 0, 0);
        const int seconds = step.section(' ', 1).toInt();
        if (verb == "start") {
            // Uses the start that takes milliseconds and a description, so no fields have to be
            // prepared. play() could not do this, as it would look for a method called "start
            // 240".
            QVERIFY(f.model.start(seconds * 1000, "Write"));
        } else if (verb == "break") {
            QVERIFY(f.model.startBreak(seconds * 1000, false));
        } else if (verb == "extend" || verb == "!extend") {
            const int before = f.model.getDurationMillis();
            QCOMPARE(f.model.extend(seconds * 1000), verb == "extend");
            // A refused extension must leave the duration exactly as it was; a granted one adds
            // the full amount to the total, not to the time left.
            QCOMPARE(f.model.getDurationMillis(), verb == "extend" ? before + seconds * 1000 : before);
            timeLeft = f.model.getTimeLeft();
        } else if (verb == "end") {
            f.runToEnd();
        } else {
            // The remaining verbs, such as tick, wait, pause and stop, mean the same as in the
            // pause tests.
            f.play({step});
        }
    }
    QTEST(timeLeft, "timeLeft");
    QFETCH(int, spent);
    QCOMPARE(f.model.getLastTask() ? f.model.getLastTask()->timeSpent : -1, spent);
    QTEST(f.titles(), "notifications");
}

// A break counts down as a task does: clock changes do not move it, suspended time counts.
void TestTaskModel::breakFollowsTheSteadyClock() {
    Fixture f;
    QSignalSpy ended(&f.model, &TaskModel::breakEnded);
    QSignalSpy finished(&f.model, &TaskModel::taskFinished);
    // The second argument asks for a long break; it shows in the phase and comes back with the
    // breakEnded signal.
    QVERIFY(f.model.startBreak(300000, true));
    QCOMPARE(f.model.getPhase(), QString("long-break"));
    // First an hour ahead, then two hours back: the time left stays at 05:00 both times, because
    // only advance() moves the steady clock.
    f.clock.setWallClock(f.clock.currentDateTime().addSecs(3600));
    f.tick();
    QCOMPARE(f.model.getTimeLeft(), QString("05:00"));
    f.clock.setWallClock(f.clock.currentDateTime().addSecs(-7200));
    f.tick();
    QCOMPARE(f.model.getTimeLeft(), QString("05:00"));
    f.clock.advance(120000);
    f.tick();
    QCOMPARE(f.model.getTimeLeft(), QString("03:00"));
    // A second break is refused while one is running, and the first goes on undisturbed with its
    // 03:00.
    QVERIFY(!f.model.startBreak(60000, false));
    f.clock.advance(180000);
    f.tick();
    QVERIFY(!f.model.getInProgress());
    // Once the break is over the model is back in its focus phase, although nothing is running.
    QCOMPARE(f.model.getPhase(), QString("focus"));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), true);
    // A break ends with its own signal. Sending taskFinished as well would make listeners book it
    // as a task.
    QCOMPARE(finished.count(), 0);
    QVERIFY(f.model.getLastTask() == nullptr);
}

// Creates a QCoreApplication, which supplies the event loop for the early tick and needs no
// display.
QTEST_GUILESS_MAIN(TestTaskModel)
#include "tst_taskmodel.moc"
