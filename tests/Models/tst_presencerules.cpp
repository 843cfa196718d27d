/*
 * Feeds the presence rules written scripts of locks, sleeps, idle spells and user actions, and
 * checks what they decide after each event. The first test turns every decision into a short text
 * and compares the whole trace and the messages shown. The second keeps its own account of the
 * pause from the decisions and compares the focus time left over, which shows when the pauses ran
 * and not just that they happened. Both run on a fake clock that moves only when the test moves
 * it, and both put the rules in the task phase before the first event.
 */
#include <QTest>

#include "Models/presencerules.h"
#include "fakeclock.h"

using Models::PresenceRules;

// The presence rules fed a script of events on a fake clock. Each event leaves one step in the
// trace: the decision ("-" for none, "pause@<minute it begins>", "resume<minutes away>",
// "ask<minutes away>", "keep<minutes>", "discard<minutes>") and the pause reason after it.
class TestPresenceRules : public QObject {
    Q_OBJECT

private slots:
    void script_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("trace");
        QTest::addColumn<QStringList>("messages");

        const QString away47 = "Paused for 47 min while you were away";
        QTest::newRow("lock, unlock") << "lock +47 unlock"
                                      << "pause@0:locked resume47:" << QStringList{away47};
        // The pause lasts from the lock to the unlock, 5 + 60 + 2 = 67 minutes. The wake in
        // between resumes nothing because the lock still holds.
        QTest::newRow("lock, sleep, wake locked, unlock")
            << "lock +5 sleep +60 wake +2 unlock"
            << "pause@0:locked -:locked -:locked resume67:" << QStringList{"Paused for 67 min while you were away"};
        QTest::newRow("sleep without lock")
            << "sleep +60 wake"
            << "pause@0:sleep resume60:" << QStringList{"Paused for 60 min while you were away"};
        // The reason follows what still holds: the lock does not replace "sleep" while the sleep
        // lasts, but the wake leaves only the lock, so the reason turns to "locked". The away time
        // still runs from the sleep: 1 + 60 + 3 = 64.
        QTest::newRow("sleep, lock, wake while locked")
            << "sleep +1 lock +60 wake +3 unlock"
            << "pause@0:sleep -:sleep -:locked resume64:" << QStringList{"Paused for 64 min while you were away"};
        // Locks are not counted up: the first unlock ends both, and the second finds nothing to
        // resume.
        QTest::newRow("two locks, two unlocks") << "lock +20 lock +27 unlock unlock"
                                                << "pause@0:locked -:locked resume47: -:" << QStringList{away47};
        QTest::newRow("two sleeps, two wakes") << "sleep +20 sleep +27 wake wake"
                                               << "pause@0:sleep -:sleep resume47: -:" << QStringList{away47};
        QTest::newRow("user pause stays") << "userpause +1 lock +10 sleep +5 wake unlock"
                                          << "-:user -:user -:user -:user -:user" << QStringList{};
        // After a resume by hand the pause no longer belongs to the rules, so the later unlock
        // gives no decision and no message.
        QTest::newRow("resume by hand while locked") << "lock +5 userresume +5 unlock"
                                                     << "pause@0:locked -: -:" << QStringList{};
        // Away time is measured on the steady clock: setting the wall clock back 180 minutes
        // leaves it at 20 + 27 = 47.
        QTest::newRow("wall clock set back while away") << "lock +20 wall-180 +27 unlock"
                                                        << "pause@0:locked resume47:" << QStringList{away47};
        QTest::newRow("under a minute") << "lock +0 unlock"
                                        << "pause@0:locked resume0:"
                                        << QStringList{"Paused for less than a minute while you were away"};
        // A lock does not pause a break, but sleep does, as the next two rows show.
        QTest::newRow("break runs on while locked") << "break lock +10 unlock"
                                                    << "-: -:" << QStringList{};
        QTest::newRow("break stops while asleep")
            << "break sleep +30 wake"
            << "pause@0:sleep resume30:" << QStringList{"Paused for 30 min while you were away"};
        // The screen is still locked at the wake, yet the break resumes there, because a lock
        // alone does not hold a break.
        QTest::newRow("break wakes at the lock screen")
            << "break lock sleep +30 wake"
            << "-: pause@0:sleep resume30:" << QStringList{"Paused for 30 min while you were away"};
        QTest::newRow("no task") << "none lock +10 sleep wake unlock"
                                 << "-: -: -: -:" << QStringList{};
        QTest::newRow("switched off") << "off lock +10 sleep wake unlock"
                                      << "-: -: -: -:" << QStringList{};
        // Idle for 5 minutes when noticed at minute 20, the pause begins at 15. Another 9 minutes
        // pass before the return, so the question names 5 + 9 = 14. The pause stays in force until
        // it is answered.
        QTest::newRow("idle, keep") << "+20 idle5 +9 back keep"
                                    << "pause@15:idle ask14:idle keep14:"
                                    << QStringList{"You were away 14 min: keep that time / discard it"};
        QTest::newRow("idle, discard") << "+20 idle5 +9 back discard"
                                       << "pause@15:idle ask14:idle discard14:"
                                       << QStringList{"You were away 14 min: keep that time / discard it"};
        // The rules do not limit the start to the beginning of the task, so it comes out as minute
        // -5 here. Without an answer, the 30 minutes that follow bring no further step and the
        // task stays paused.
        QTest::newRow("idle, no answer") << "idle5 +9 back +30"
                                         << "pause@-5:idle ask14:idle"
                                         << QStringList{"You were away 14 min: keep that time / discard it"};
        // The resume by hand settles the open question, so the "keep" after it is answered with no
        // decision.
        QTest::newRow("resume by hand answers discard")
            << "idle5 +9 back userresume keep"
            << "pause@-5:idle ask14:idle -: -:" << QStringList{"You were away 14 min: keep that time / discard it"};
        // Idle time inside a lock belongs to the lock: no question is asked, and the unlock
        // resumes by itself after 5 + 10 + 1 = 16 minutes.
        QTest::newRow("idle while locked")
            << "lock +5 idle5 +10 back +1 unlock"
            << "pause@0:locked -:locked -:locked resume16:" << QStringList{"Paused for 16 min while you were away"};
        // The pause began as idle and keeps that reason through the lock. The return at the lock
        // screen is held back, and the question comes with the unlock, over 5 + 1 + 10 + 1 = 17
        // minutes.
        QTest::newRow("back at the lock screen, asked at unlock")
            << "idle5 +1 lock +10 back +1 unlock keep"
            << "pause@-5:idle -:idle -:idle ask17:idle keep17:"
            << QStringList{"You were away 17 min: keep that time / discard it"};
        QTest::newRow("idle during a break") << "break idle5 +10 back"
                                             << "-: -:" << QStringList{};
        // Setting the task phase again drops the pause, so the unlock that follows has nothing to
        // resume.
        QTest::newRow("a new task forgets the pause") << "lock +5 task +5 unlock"
                                                      << "pause@0:locked -:" << QStringList{};
    }

    void script() {
        QFETCH(QString, script);
        QFETCH(QString, trace);
        QFETCH(QStringList, messages);

        TestSupport::FakeClock clock;
        const qint64 origin = clock.steadyMillis();
        // Whole minutes counted from the start of the script. The division cuts towards zero, and
        // a start before the origin gives a negative number.
        const auto minutesFrom = [origin](qint64 steady) { return QString::number((steady - origin) / 60000); };
        PresenceRules rules(clock);
        rules.setPhase(PresenceRules::Phase::Task);

        QStringList steps;
        QStringList shown;
        for (const QString& word : script.split(' ')) {
            // A new decision for each word, so that words which ask the rules for none, such as
            // "userpause", still leave a "-" step. Words that only move a clock or change a
            // setting skip the step with continue.
            PresenceRules::Decision decision;
            if (word.startsWith('+')) {
                clock.advance(word.mid(1).toLongLong() * 60000);
                continue;
            } else if (word.startsWith(QLatin1String("wall"))) {
                clock.setWallClock(clock.currentDateTime().addSecs(word.mid(4).toLongLong() * 60));
                continue;
            } else if (word == "task" || word == "break" || word == "none") {
                rules.setPhase(word == "task"    ? PresenceRules::Phase::Task
                               : word == "break" ? PresenceRules::Phase::Break
                                                 : PresenceRules::Phase::None);
                continue;
            } else if (word == "off") {
                rules.setFollowLockAndSleep(false);
                continue;
            } else if (word == "lock") {
                decision = rules.lock();
            } else if (word == "unlock") {
                decision = rules.unlock();
            } else if (word == "sleep") {
                decision = rules.sleep();
            } else if (word == "wake") {
                decision = rules.wake();
            } else if (word.startsWith(QLatin1String("idle"))) {
                // The rules take the moment the idle spell began, not its length: "idle5" passes
                // the steady time of five minutes ago.
                decision = rules.idle(clock.steadyMillis() - word.mid(4).toLongLong() * 60000);
            } else if (word == "back") {
                decision = rules.back();
            } else if (word == "keep" || word == "discard") {
                decision = rules.answer(word == "keep");
            } else if (word == "userpause" || word == "userresume") {
                rules.setUserPaused(word == "userpause");
            } else {
                QFAIL(qPrintable("unknown event " + word));
            }

            QString step;
            const QString away = QString::number(decision.awayMillis / 60000);
            switch (decision.action) {
            case PresenceRules::Decision::Nothing:
                step = "-";
                break;
            case PresenceRules::Decision::Pause:
                step = "pause@" + minutesFrom(decision.since);
                break;
            case PresenceRules::Decision::Resume:
                // An empty message marks a resume that answers the question, and there the flag
                // tells keep from discard. A resume with a message is one the rules made
                // themselves, and it must not keep the away time.
                if (decision.message.isEmpty()) {
                    step = (decision.keepAwayTime ? "keep" : "discard") + away;
                } else {
                    QVERIFY(!decision.keepAwayTime);
                    step = "resume" + away;
                }
                break;
            case PresenceRules::Decision::Ask:
                step = "ask" + away;
                break;
            }
            steps << step + ":" + rules.pauseReason();
            // The two getters have to agree after each step: a pause has a reason, and a running
            // task has none.
            QCOMPARE(rules.paused(), !rules.pauseReason().isEmpty());
            if (!decision.message.isEmpty()) {
                shown << decision.message;
            }
        }
        QCOMPARE(steps.join(' '), trace);
        QCOMPARE(shown, messages);
    }

    // Lock, unlock, sleep and wake in every order, and with some of them lost or heard twice. The
    // events come 1, 2, 4, 8... minutes apart, so the focus counted in the end tells which gaps ran:
    // paused exactly while a lock or a sleep holds (or the user's own pause), the time paused kept out.
    void orders_data() {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("final");    // "running", or the reason of the pause at the end
        QTest::addColumn<int>("focusMinutes"); // of the 15 minutes four events span, 31 for five...
        QTest::addColumn<QString>("resumes");  // the minutes away of each resume of ours

        const auto row = [](const char* name, const char* events, const char* final, int focus, const char* resumes) {
            QTest::newRow(name) << QString(events) << QString(final) << focus << QString(resumes);
        };
        // Events fall at minutes 0, 1, 3 and 7, and the script ends at 15. The pause lasts from
        // the lock at 0 to the wake at 7, so 15 - 7 = 8 minutes are focus.
        row("lock, sleep, unlock, wake", "lock sleep unlock wake", "running", 8, "7");
        row("lock, sleep, wake, unlock", "lock sleep wake unlock", "running", 8, "7");
        row("lock, unlock, sleep, wake", "lock unlock sleep wake", "running", 10, "1 4");
        row("lock, unlock, wake, sleep", "lock unlock wake sleep", "sleep", 6, "1");
        // The wake comes before the sleep and so ends nothing. The sleep at minute 3 has no wake
        // after it, so the unlock at 7 hands the reason over to "sleep" and the pause never ends.
        row("lock, wake, sleep, unlock", "lock wake sleep unlock", "sleep", 0, "");
        row("lock, wake, unlock, sleep", "lock wake unlock sleep", "sleep", 4, "3");
        row("sleep, lock, unlock, wake", "sleep lock unlock wake", "running", 8, "7");
        row("sleep, lock, wake, unlock", "sleep lock wake unlock", "running", 8, "7");
        row("sleep, unlock, lock, wake", "sleep unlock lock wake", "locked", 0, "");
        row("sleep, unlock, wake, lock", "sleep unlock wake lock", "locked", 4, "3");
        row("sleep, wake, lock, unlock", "sleep wake lock unlock", "running", 10, "1 4");
        row("sleep, wake, unlock, lock", "sleep wake unlock lock", "locked", 6, "1");
        row("unlock, lock, sleep, wake", "unlock lock sleep wake", "locked", 1, "");
        row("unlock, lock, wake, sleep", "unlock lock wake sleep", "locked", 1, "");
        row("unlock, sleep, lock, wake", "unlock sleep lock wake", "locked", 1, "");
        row("unlock, sleep, wake, lock", "unlock sleep wake lock", "locked", 5, "2");
        row("unlock, wake, lock, sleep", "unlock wake lock sleep", "locked", 3, "");
        // With lock and sleep both holding, the one that came first names the reason: "sleep"
        // here, "locked" in the row above.
        row("unlock, wake, sleep, lock", "unlock wake sleep lock", "sleep", 3, "");
        row("wake, lock, sleep, unlock", "wake lock sleep unlock", "sleep", 1, "");
        row("wake, lock, unlock, sleep", "wake lock unlock sleep", "sleep", 5, "2");
        row("wake, sleep, lock, unlock", "wake sleep lock unlock", "sleep", 1, "");
        row("wake, sleep, unlock, lock", "wake sleep unlock lock", "sleep", 1, "");
        row("wake, unlock, lock, sleep", "wake unlock lock sleep", "locked", 3, "");
        row("wake, unlock, sleep, lock", "wake unlock sleep lock", "sleep", 3, "");

        // Paused from 0 to 1 and from 3 to 7, so 15 - 5 = 10 minutes are focus. The minute ended
        // by hand is left out of the last column, which lists resumes decided by the rules.
        row("wake lost, resumed by hand, the next sleep pauses", "sleep userresume sleep wake", "running", 10, "4");
        row("wake lost while paused, the next wake resumes", "sleep sleep wake", "running", 4, "3");
        row("unlock lost, resumed by hand, the next lock pauses", "lock userresume lock unlock", "running", 10, "4");
        row("wake lost at the lock screen", "lock sleep unlock", "sleep", 0, "");
        row("wake lost at the lock screen, then sleep and wake", "lock sleep unlock sleep wake", "running", 16, "15");
        // Eight events span 255 minutes. The first unlock leaves the sleep holding, and the first
        // wake, at minute 63, resumes: 255 - 63 = 192.
        row("each event twice", "lock lock sleep sleep unlock unlock wake wake", "running", 192, "63");
        row("wake and unlock alone", "wake unlock", "running", 3, "");
        row("the user's pause outlasts them all", "userpause lock sleep unlock wake", "user", 0, "");
        // The resume by hand ends the pause but not the lock. Asleep from minute 3 and awake at 7,
        // the task therefore stays paused until the unlock at 15: 12 minutes, plus the one before
        // the resume, out of 31.
        row("resumed by hand while locked, then asleep", "lock userresume sleep wake unlock", "running", 18, "12");
        // The pause begins with the sleep at minute 1, not with the lock, and ends with the wake
        // at 7: 15 - 6 = 9. The word "break" itself takes no time.
        row("break: lock, sleep, unlock, wake", "break lock sleep unlock wake", "running", 9, "6");
        row("break: sleep, lock, wake, unlock", "break sleep lock wake unlock", "running", 12, "3");
    }

    void orders() {
        QFETCH(QString, events);
        QFETCH(QString, final);
        QFETCH(int, focusMinutes);
        QFETCH(QString, resumes);

        TestSupport::FakeClock clock;
        const qint64 origin = clock.steadyMillis();
        PresenceRules rules(clock);
        rules.setPhase(PresenceRules::Phase::Task);

        // The timer's pause as the decisions and the user's hand make it: -1 while it runs.
        qint64 pausedSince = -1;
        // Finished pauses only; one still open at the end is added after the loop.
        qint64 pausedMillis = 0;
        QStringList resumed;
        // Each gap is as long as all those before it together plus one minute, so every set of
        // gaps has its own sum and a wrong total points at the gaps that were miscounted.
        qint64 gapMinutes = 1;
        for (const QString& word : events.split(' ')) {
            const qint64 now = clock.steadyMillis();
            PresenceRules::Decision decision;
            if (word == "break") {
                rules.setPhase(PresenceRules::Phase::Break);
                continue;
            } else if (word == "lock") {
                decision = rules.lock();
            } else if (word == "unlock") {
                decision = rules.unlock();
            } else if (word == "sleep") {
                decision = rules.sleep();
            } else if (word == "wake") {
                decision = rules.wake();
            } else if (word == "userpause") {
                // The user's own pause and resume bring no decision from the rules, so the account
                // is kept here by hand. The checks guard the script: a pause needs a running task,
                // and a resume needs a paused one.
                QVERIFY(pausedSince < 0);
                rules.setUserPaused(true);
                pausedSince = now;
            } else if (word == "userresume") {
                QVERIFY(pausedSince >= 0);
                rules.setUserPaused(false);
                pausedMillis += now - pausedSince;
                pausedSince = -1;
            } else {
                QFAIL(qPrintable("unknown event " + word));
            }

            switch (decision.action) {
            case PresenceRules::Decision::Nothing:
                break;
            case PresenceRules::Decision::Pause:
                QVERIFY2(pausedSince < 0, qPrintable(word + " paused a pause"));
                // Locks and sleeps pause from the moment they are heard; only idle time is counted
                // from earlier.
                QCOMPARE(decision.since, now);
                pausedSince = decision.since;
                break;
            case PresenceRules::Decision::Resume:
                QVERIFY2(pausedSince >= 0, qPrintable(word + " resumed a running task"));
                QVERIFY(!decision.keepAwayTime);
                QCOMPARE(decision.awayMillis, now - pausedSince);
                pausedMillis += now - pausedSince;
                pausedSince = -1;
                resumed << QString::number(decision.awayMillis / 60000);
                break;
            case PresenceRules::Decision::Ask:
                QFAIL(qPrintable(word + " asked without idle time"));
            }
            // The rules and this account have to agree after each event, so a mismatch is reported
            // with the word that caused it.
            QVERIFY2(rules.paused() == (pausedSince >= 0), qPrintable("after " + word));
            // The clock moves after the event, so the last event is followed by a gap too, and the
            // state it leaves shows in the focus total.
            clock.advance(gapMinutes * 60000);
            gapMinutes *= 2;
        }

        const qint64 now = clock.steadyMillis();
        const qint64 paused = pausedMillis + (pausedSince >= 0 ? now - pausedSince : 0);
        QCOMPARE(rules.paused() ? rules.pauseReason() : QString("running"), final);
        QCOMPARE((now - origin - paused) / 60000, qint64(focusMinutes));
        QCOMPARE(resumed.join(' '), resumes);
    }
};

QTEST_GUILESS_MAIN(TestPresenceRules)
#include "tst_presencerules.moc"
