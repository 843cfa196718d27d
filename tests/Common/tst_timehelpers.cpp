/*
 * Checks the conversion of milliseconds to and from hours, minutes and seconds, three text formats
 * for durations, and the sorting of dates into record categories. It is driven by tables: each
 * _data method fills rows that the method of the same name fetches and compares. The sections rows
 * carry their own "now", so their results do not depend on the day the test runs.
 */
#include <QTest>

#include "Common/recordcategory.h"
#include "Common/timehelpers.h"

using Common::RecordCategory;

class TestTimeHelpers : public QObject {
    Q_OBJECT

private slots:
    void conversions_data() {
        QTest::addColumn<int>("millis");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("brief");

        QTest::newRow("zero") << 0 << 0 << 0 << 0 << "00:00"
                              << "00:00";
        // Milliseconds are cut off, not rounded: 59999 stays at 59 seconds and does not become a
        // minute.
        QTest::newRow("just under a minute") << 59999 << 0 << 0 << 59 << "00:59"
                                             << "00:59";
        QTest::newRow("one minute five") << 65000 << 0 << 1 << 5 << "01:05"
                                         << "01:05";
        QTest::newRow("just under an hour") << 3599000 << 0 << 59 << 59 << "59:59"
                                            << "59:59";
        // Both formats change at one hour. Below it they show minutes and seconds; from here on
        // the full form gains an hours field, while the brief form shows hours and minutes and
        // drops the seconds.
        QTest::newRow("one hour") << 3600000 << 1 << 0 << 0 << "01:00:00"
                                  << "01:00";
        // 3723999 is 3600000 + 2 * 60000 + 3 * 1000 + 999, and the last 999 are lost in every
        // format.
        QTest::newRow("1h 2m 3s and change") << 3723999 << 1 << 2 << 3 << "01:02:03"
                                             << "01:02";
        QTest::newRow("2h 1m") << 7260000 << 2 << 1 << 0 << "02:01:00"
                               << "02:01";
        // Hours neither wrap at 24 nor get cut to two digits. The product is 442800000, which
        // still fits in a 32-bit int.
        QTest::newRow("123 hours stay wide") << 123 * 3600000 << 123 << 0 << 0 << "123:00:00"
                                             << "123:00";
    }

    void conversions() {
        QFETCH(int, millis);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QString, full);
        QFETCH(QString, brief);

        // No row expects -1, so a component that millisToHMS leaves unwritten makes the comparison
        // fail.
        int h = -1, m = -1, s = -1;
        Common::millisToHMS(millis, h, m, s);
        QCOMPARE(h, hours);
        QCOMPARE(m, minutes);
        QCOMPARE(s, seconds);
        // The way back can only restore whole seconds: 3723999 returns as 3723000.
        QCOMPARE(Common::hmsToMillis(h, m, s), millis - millis % 1000);
        QCOMPARE(Common::formatTime(millis), full);
        QCOMPARE(Common::formatTimeShort(millis), brief);
    }

    void readableDurations_data() {
        QTest::addColumn<int>("millis");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0 << "0 s";
        // A negative duration is shown as zero, without a minus sign.
        QTest::newRow("negative counts as nothing") << -5000 << "0 s";
        QTest::newRow("under a second") << 999 << "0 s";
        QTest::newRow("45 s") << 45000 << "45 s";
        QTest::newRow("just under a minute") << 59999 << "59 s";
        QTest::newRow("one minute") << 60000 << "1 min";
        QTest::newRow("seconds dropped above a minute") << 90000 << "1 min";
        QTest::newRow("25 min") << 1500000 << "25 min";
        QTest::newRow("just under an hour") << 3599999 << "59 min";
        QTest::newRow("one hour") << 3600000 << "1 h";
        // Minutes after an hour are padded to two digits, unlike minutes standing alone, and are
        // left out when they are zero, as in "1 h".
        QTest::newRow("1 h 05 min") << 3900000 << "1 h 05 min";
        // 7199000 is 1 h 59 min 59 s; rounding would wrongly give "2 h".
        QTest::newRow("1 h 59 min") << 7199000 << "1 h 59 min";
        QTest::newRow("2 h") << 7200000 << "2 h";
        QTest::newRow("a long day") << 26 * 3600000 + 30 * 60000 << "26 h 30 min";
    }

    void readableDurations() {
        QFETCH(int, millis);
        // QTEST compares with the "text" column of the current row, so that column needs no
        // QFETCH.
        QTEST(Common::formatDuration(millis), "text");
    }

    void unnormalisedComponentsAreAccepted() {
        QCOMPARE(Common::hmsToMillis(1, 2, 3), 3723000);
        // Minutes above 59 are simply multiplied out: 90 * 60000 = 5400000.
        QCOMPARE(Common::hmsToMillis(0, 90, 0), 5400000);
    }

    void sections_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("section");

        // A Wednesday in the middle of a month.
        const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
        // Only the to-do date makes a to-do. A record dated later than now, as after a move west, a
        // clock set back or a daylight-saving fall-back, is finished work and goes with today's.
        QTest::newRow("one millisecond later") << now.addMSecs(1) << now << int(RecordCategory::Today);
        QTest::newRow("nine hours later the same day")
            << QDateTime(now.date(), QTime(21, 0)) << now << int(RecordCategory::Today);
        QTest::newRow("tomorrow") << now.addDays(1) << now << int(RecordCategory::Today);
        QTest::newRow("a year ahead") << now.addYears(1) << now << int(RecordCategory::Today);
        QTest::newRow("to-do date") << QDateTime(QDate(9999, 12, 30), QTime(0, 0)) << now << int(RecordCategory::Todo);
        // In UTC this moment is 10:00 on 29 December, so converting to UTC before looking at the
        // day would miss the to-do date.
        QTest::newRow("to-do date at a fixed offset")
            << QDateTime(QDate(9999, 12, 30), QTime(0, 0), Qt::OffsetFromUTC, 14 * 3600) << now
            << int(RecordCategory::Todo);
        // Here the to-do date already lies a day before now, and it must still win over the
        // comparison by age.
        QTest::newRow("to-do date seen from the year 9999")
            << QDateTime(QDate(9999, 12, 30), QTime(0, 0)) << QDateTime(QDate(9999, 12, 31), QTime(12, 0))
            << int(RecordCategory::Todo);
        QTest::newRow("day after the to-do date")
            << QDateTime(QDate(9999, 12, 31), QTime(0, 0)) << now << int(RecordCategory::Today);
        QTest::newRow("exactly now") << now << now << int(RecordCategory::Today);
        QTest::newRow("start of today") << QDateTime(now.date(), QTime(0, 0)) << now << int(RecordCategory::Today);
        // The two moments are two minutes apart, but the calendar day has changed, and that
        // decides.
        QTest::newRow("late yesterday seen just after midnight")
            << QDateTime(QDate(2026, 12, 15), QTime(23, 59)) << QDateTime(QDate(2026, 12, 16), QTime(0, 1))
            << int(RecordCategory::Yesterday);
        QTest::newRow("monday of this week") << now.addDays(-2) << now << int(RecordCategory::ThisWeek);
        // Six days back is Thursday of the previous calendar week. ThisWeek therefore reaches back
        // six days and does not begin on Monday.
        QTest::newRow("six days ago, last week") << now.addDays(-6) << now << int(RecordCategory::ThisWeek);
        QTest::newRow("seven days ago") << now.addDays(-7) << now << int(RecordCategory::ThisMonth);
        // Thirty days back is 16 November, another calendar month, yet still ThisMonth. The next
        // row, one day older, is past the limit.
        QTest::newRow("thirty days ago") << now.addDays(-30) << now << int(RecordCategory::ThisMonth);
        QTest::newRow("thirty-one days ago") << now.addDays(-31) << now << int(RecordCategory::VeryOld);
        QTest::newRow("same day a year earlier") << now.addYears(-1) << now << int(RecordCategory::VeryOld);
        // These dates are six days apart, and the change of year between them must not matter.
        QTest::newRow("same ISO week across new year")
            << QDateTime(QDate(2026, 12, 28), QTime(9, 0)) << QDateTime(QDate(2027, 1, 3), QTime(9, 0))
            << int(RecordCategory::ThisWeek);
        QTest::newRow("first of a long month seen on the 31st")
            << QDateTime(QDate(2026, 12, 1), QTime(9, 0)) << QDateTime(QDate(2026, 12, 31), QTime(9, 0))
            << int(RecordCategory::ThisMonth);
        // An invalid date has no age to compute and is expected to land in ThisWeek, not in
        // VeryOld.
        QTest::newRow("invalid date") << QDateTime() << now << int(RecordCategory::ThisWeek);
    }

    void sections() {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QFETCH(int, section);
        QCOMPARE(Common::dateToSectionName(date, now), section);
    }
};

QTEST_GUILESS_MAIN(TestTimeHelpers)
#include "tst_timehelpers.moc"
