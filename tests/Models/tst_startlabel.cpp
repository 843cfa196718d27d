/*
 * Checks the text that Models::startLabel builds for a start time, seen from a fixed moment and in
 * a given locale. The data function fills a table of locale, start and expected text, and Qt Test
 * runs the test once per row. NOW is passed in as an argument, so the result does not depend on
 * the day the tests run.
 */
#include <QtTest>

#include "Models/startlabel.h"

namespace {
// Wednesday afternoon.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);
} // namespace

class TestStartLabel : public QObject {
    Q_OBJECT

private slots:
    void labelByAgeAndLanguage_data();
    void labelByAgeAndLanguage();
};

void TestStartLabel::labelByAgeAndLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("expected");

    // These 30 seconds would show in the label if a locale's short time format let them through.
    const QDateTime today(QDate(2026, 6, 17), QTime(14, 5, 30), Qt::LocalTime);
    const QDateTime yesterday(QDate(2026, 6, 16), QTime(9, 0), Qt::LocalTime);
    const QDateTime sunday(QDate(2026, 6, 14), QTime(18, 45), Qt::LocalTime);
    const QDateTime sixDaysAgo(QDate(2026, 6, 11), QTime(8, 0), Qt::LocalTime);
    // Seven days back is a Wednesday again, like NOW, so a weekday name could mean either day;
    // from here on the rows expect a date.
    const QDateTime aWeekAgo(QDate(2026, 6, 10), QTime(8, 0), Qt::LocalTime);
    const QDateTime lastYear(QDate(2025, 11, 3), QTime(8, 0), Qt::LocalTime);

    QTest::newRow("today, English") << "en_US" << today << "2:05 PM";
    QTest::newRow("today, German") << "de_DE" << today << "14:05";
    QTest::newRow("today, French") << "fr_FR" << today << "14:05";
    QTest::newRow("today, Spanish") << "es_ES" << today << "14:05";
    QTest::newRow("yesterday, German") << "de_DE" << yesterday << "09:00";
    QTest::newRow("this week, English") << "en_US" << sunday << "Sun 6:45 PM";
    QTest::newRow("this week, German") << "de_DE" << sunday << "So. 18:45";
    QTest::newRow("this week, French") << "fr_FR" << sunday << "dim. 18:45";
    QTest::newRow("this week, Spanish") << "es_ES" << sunday << "dom 18:45";
    QTest::newRow("six days ago, German") << "de_DE" << sixDaysAgo << "Do. 08:00";
    QTest::newRow("seven days ago, English") << "en_US" << aWeekAgo << "6/10/26";
    QTest::newRow("seven days ago, German") << "de_DE" << aWeekAgo << "10.06.26";
    QTest::newRow("last year, French") << "fr_FR" << lastYear << "03/11/2025";
    QTest::newRow("last year, Spanish") << "es_ES" << lastYear << "3/11/25";
    // Tomorrow is less than a week away, yet it gets the date: the weekday form is for past days.
    QTest::newRow("in the future") << "de_DE" << NOW.addDays(1) << "18.06.26";
    // A null start gives an empty label.
    QTest::newRow("no start") << "de_DE" << QDateTime() << "";
    // The C locale writes seconds in its short time; rows never show them.
    QTest::newRow("today, C") << "C" << today << "14:05";
}

void TestStartLabel::labelByAgeAndLanguage() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, start);
    QFETCH(QString, expected);
    QCOMPARE(Models::startLabel(start, NOW, QLocale(locale)), expected);
}

QTEST_GUILESS_MAIN(TestStartLabel)

#include "tst_startlabel.moc"
