#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <vector>

namespace History {

// Totals of focused time by calendar day. Work counts on the day it started, so a day is always
// the local calendar day, whatever its length in hours (a daylight-saving change gives 23 or 25).
class Statistics {
public:
    // A value axis from 0 to `top` with lines every `step`.
    struct Axis {
        double top = 1;
        double step = 1;
        int tickCount() const { return static_cast<int>(top / step + 0.5) + 1; }
    };

    struct DescriptionTotal {
        QString description;
        qint64 millis = 0;
    };

    void reserve(size_t count) { m_entries.reserve(count); }
    void add(const QDate& day, qint64 millis, const QString& description);
    bool isEmpty() const { return m_entries.empty(); }

    qint64 totalBetween(const QDate& first, const QDate& last) const; // milliseconds, both days included
    // Days in a row with focused time up to today; a today without any yet does not break it.
    int streak(const QDate& today) const;
    // One total per day, the oldest first, `today` last.
    QVector<qint64> dailyTotals(const QDate& today, int days) const;
    // One total per week, the oldest first, the week holding `today` last.
    QVector<qint64> weeklyTotals(const QDate& today, int weeks, Qt::DayOfWeek firstDay) const;
    // The descriptions with the most time between the two days, most first.
    QVector<DescriptionTotal> topDescriptions(const QDate& first, const QDate& last, int count) const;

    static QDate weekStart(const QDate& day, Qt::DayOfWeek firstDay);
    // Whole-number steps of 1, 2 or 5 times a power of ten, at most `maxIntervals` of them, so the
    // labels count evenly (0, 2, 4, 6, 8) and the highest value stays on the chart.
    static Axis niceAxis(double maxValue, int maxIntervals);

private:
    struct Entry {
        qint64 julianDay;
        qint64 millis;
        QString description;
    };

    std::vector<Entry> m_entries;
    QHash<qint64, qint64> m_byDay; // julian day -> milliseconds
};

} // namespace History
