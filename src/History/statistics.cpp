/*
 * Keeps focused time in two forms, a list of single entries and a sum per Julian day, both filled
 * by add(). The day sums answer totals, streaks and chart series; the list answers the ranking by
 * description, which needs the texts. Days are Julian day numbers, so stepping by one crosses
 * month and year ends without calendar rules.
 */
#include "History/statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace History {

void Statistics::add(const QDate& day, qint64 millis, const QString& description) {
    // Time of zero or less never creates a key in m_byDay. streak() relies on this, as it tests
    // for the key and not for the sum.
    if (!day.isValid() || millis <= 0) {
        return;
    }
    m_entries.push_back({day.toJulianDay(), millis, description});
    m_byDay[day.toJulianDay()] += millis;
}

qint64 Statistics::totalBetween(const QDate& first, const QDate& last) const {
    qint64 total = 0;
    for (qint64 day = first.toJulianDay(); day <= last.toJulianDay(); ++day) {
        // value() gives 0 for a day without time and inserts nothing, so the keys streak() looks
        // for stay as add() left them.
        total += m_byDay.value(day);
    }
    return total;
}

int Statistics::streak(const QDate& today) const {
    qint64 day = today.toJulianDay();
    // With keys 97, 98 and 99 and today 100, counting starts at 99 and gives 3; with 97 and 98
    // alone it gives 0.
    if (!m_byDay.contains(day)) {
        --day;
    }
    int days = 0;
    while (m_byDay.contains(day)) {
        ++days;
        --day;
    }
    return days;
}

QVector<qint64> Statistics::dailyTotals(const QDate& today, int days) const {
    QVector<qint64> totals;
    for (int back = days - 1; back >= 0; --back) {
        totals << m_byDay.value(today.toJulianDay() - back);
    }
    return totals;
}

QVector<qint64> Statistics::weeklyTotals(const QDate& today, int weeks, Qt::DayOfWeek firstDay) const {
    const QDate thisWeek = weekStart(today, firstDay);
    QVector<qint64> totals;
    for (int back = weeks - 1; back >= 0; --back) {
        const QDate start = thisWeek.addDays(-7 * back);
        totals << totalBetween(start, start.addDays(6));
    }
    return totals;
}

QVector<Statistics::DescriptionTotal> Statistics::topDescriptions(const QDate& first, const QDate& last,
                                                                  int count) const {
    // An invalid first day means no lower limit, which is how the caller asks for all time.
    const qint64 from = first.isValid() ? first.toJulianDay() : std::numeric_limits<qint64>::min();
    const qint64 to = last.toJulianDay();
    QHash<QString, qint64> sums;
    for (const Entry& entry : m_entries) {
        if (entry.julianDay >= from && entry.julianDay <= to) {
            sums[entry.description] += entry.millis;
        }
    }
    QVector<DescriptionTotal> totals;
    totals.reserve(sums.size());
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        totals.push_back({it.key(), it.value()});
    }
    std::sort(totals.begin(), totals.end(), [](const DescriptionTotal& a, const DescriptionTotal& b) {
        // Equal times are ordered by text, because the hash has no fixed order and ties would
        // otherwise change places between calls.
        return a.millis != b.millis ? a.millis > b.millis : a.description < b.description;
    });
    if (totals.size() > count) {
        totals.resize(count);
    }
    return totals;
}

QDate Statistics::weekStart(const QDate& day, Qt::DayOfWeek firstDay) {
    // Adding 7 keeps the remainder from going negative: Wednesday (3) in a week starting on Sunday
    // (7) gives (3 - 7 + 7) % 7 = 3 days back.
    const int back = (day.dayOfWeek() - static_cast<int>(firstDay) + 7) % 7;
    return day.addDays(-back);
}

Statistics::Axis Statistics::niceAxis(double maxValue, int maxIntervals) {
    const double most = std::max(maxValue, 1.0);
    const int intervals = std::max(maxIntervals, 1);
    Axis axis;
    for (double power = 1;; power *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            axis.step = factor * power;
            // The small tolerance keeps a rounding error from adding a step. For 7.3 and 5
            // intervals, step 1 needs 8 intervals and is passed over; step 2 gives a top of 8 in 4
            // intervals and is returned.
            axis.top = std::ceil(most / axis.step - 1e-9) * axis.step;
            if (axis.top / axis.step <= intervals + 1e-9) {
                return axis;
            }
        }
    }
}

} // namespace History
