#include <QTest>
#include <QTimeZone>
#include <time.h>

#include "Common/localtimeconverter.h"

namespace {

// Qt's local time and the system zone follow TZ; the C library reads it again at tzset().
void useZone(const QByteArray& zone) {
    qputenv("TZ", zone);
    tzset();
}

} // namespace

// The converter against Qt's own local time on every daylight-saving edge from 1970 to 2100: the
// same moment, wall-clock time and validity, the days beside each edge without Qt's conversion.
class TestLocalTimeConverter : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { useZone("Europe/Berlin"); }

    void edgesAgreeWithQt_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("minimumEdges");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin") << 240;
        QTest::newRow("New York") << QByteArray("America/New_York") << 260;
        // Half an hour of daylight saving.
        QTest::newRow("Lord Howe") << QByteArray("Australia/Lord_Howe") << 230;
        // Winter is the daylight-saving exception there.
        QTest::newRow("Dublin") << QByteArray("Europe/Dublin") << 250;
        QTest::newRow("Kolkata, no edges") << QByteArray("Asia/Kolkata") << 0;
        QTest::newRow("UTC") << QByteArray("UTC") << 0;
    }

    void edgesAgreeWithQt() {
        QFETCH(QByteArray, zone);
        QFETCH(int, minimumEdges);
        useZone(zone);
        const QTimeZone system = QTimeZone::systemTimeZone();
        QCOMPARE(system.id(), zone);
        Common::LocalTimeConverter converter;

        // The edges as Qt's own local time has them: days whose midnight offset differs from the next's.
        QList<QDate> edges;
        int previous = QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime).offsetFromUtc();
        for (QDate day(1970, 1, 1); day.year() <= 2100; day = day.addDays(1)) {
            const int next = QDateTime(day.addDays(1), QTime(0, 0), Qt::LocalTime).offsetFromUtc();
            if (next != previous) {
                edges << day;
            }
            previous = next;
        }
        QVERIFY2(edges.size() >= minimumEdges, qPrintable(QString::number(edges.size())));
        for (int i = 0; i < edges.size(); ++i) {
            const QDate day = edges.at(i);
            // The minutes of the edge, as the zone tells them, read with the offsets on both sides.
            const QTimeZone::OffsetData edge = system.nextTransition(QDateTime(day.addDays(-1), QTime(0, 0), Qt::UTC));
            QList<QTime> edgeTimes;
            for (int offset : {system.offsetFromUtc(edge.atUtc.addSecs(-1)), edge.offsetFromUtc}) {
                const QTime wall = edge.atUtc.toOffsetFromUtc(offset).time();
                for (int seconds : {-3600, -61, -1, 0, 1, 59, 1799, 1800, 3599, 3600}) {
                    edgeTimes << wall.addSecs(seconds);
                }
            }
            for (int d = -1; d <= 1; ++d) {
                QVERIFY(agreeAllDay(converter, day.addDays(d), edgeTimes));
            }
            // The days beside an edge keep the quick way unless another edge is near. Qt itself
            // takes local times before 1970 and after 2037 from another year than their own.
            const bool alone = day.year() >= 1971 && day.year() <= 2037 &&
                               (i == 0 || edges.at(i - 1).daysTo(day) > 3) &&
                               (i + 1 == edges.size() || day.daysTo(edges.at(i + 1)) > 3);
            if (alone) {
                QVERIFY2(converter.isCached(day.addDays(-1)) && converter.isCached(day.addDays(1)),
                         qPrintable(day.toString(Qt::ISODate)));
            }
        }
        // Ordinary days all through the range, and the first and last of each year.
        for (int year = 1970; year <= 2100; ++year) {
            for (const QDate& day : {QDate(year, 1, 1), QDate(year, 4, 20), QDate(year, 8, 9), QDate(year, 12, 31)}) {
                QVERIFY(agreeAllDay(converter, day, {}));
            }
        }
        if (edges.isEmpty()) {
            QVERIFY(converter.isCached(QDate(2026, 6, 15)));
        }
        QVERIFY(!converter.isCached(QDate(2038, 6, 15)));
    }

    void textOfALocalTime_data() {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("text");
        QTest::newRow("local") << QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59), Qt::LocalTime)
                               << "2026-03-29T01:59:59";
        QTest::newRow("fixed offset") << QDateTime(QDate(2026, 7, 1), QTime(9, 5, 7, 250), Qt::OffsetFromUTC, 7200)
                                      << "2026-07-01T09:05:07";
        QTest::newRow("UTC") << QDateTime(QDate(2026, 1, 2), QTime(23, 0), Qt::UTC) << "2026-01-02T23:00:00";
        QTest::newRow("to-do date") << QDateTime(QDate(9999, 12, 30), QTime(0, 0), Qt::LocalTime)
                                    << "9999-12-30T00:00:00";
        QTest::newRow("invalid") << QDateTime() << QString();
    }

    // What the stored files hold: Qt's ISO text of a local time, whatever the offset kept inside.
    void textOfALocalTime() {
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, text);
        QCOMPARE(Common::localDateTimeText(dateTime), text);
        if (dateTime.timeSpec() == Qt::LocalTime) {
            QCOMPARE(Common::localDateTimeText(dateTime), dateTime.toString(Qt::ISODate));
        }
    }

private:
    // Every half hour of `day` and the given times: the converter says what Qt says.
    static bool agreeAllDay(Common::LocalTimeConverter& converter, const QDate& day, const QList<QTime>& extra) {
        QList<QTime> times = extra;
        for (int minute = 0; minute < 24 * 60; minute += 30) {
            times << QTime(minute / 60, minute % 60);
        }
        times << QTime(23, 59, 59);
        for (const QTime& time : times) {
            const QDateTime qt(day, time, Qt::LocalTime);
            const QDateTime ours = converter.toDateTime(day, time);
            const bool same = qt.isValid() == ours.isValid() &&
                              (!qt.isValid() || (qt.toMSecsSinceEpoch() == ours.toMSecsSinceEpoch() &&
                                                 qt.date() == ours.date() && qt.time() == ours.time()));
            if (!same) {
                qWarning() << "At" << day << time << "Qt:" << qt << qt.isValid() << "converter:" << ours
                           << ours.isValid();
                return false;
            }
        }
        return true;
    }
};

QTEST_GUILESS_MAIN(TestLocalTimeConverter)
#include "tst_localtimeconverter.moc"
