/*
 * Runs the history search for a view and applies the user's corrections to the records it found.
 * Changes to the query or the task list restart a short timer; when it fires, refresh() copies the
 * inputs, searches on a worker thread and swaps the results in on the GUI thread. Corrections
 * check their input first, then go to the task list or the archive depending on where the record
 * is, and end in a new search. A generation counter ties these paths together, so that only the
 * newest search may replace the rows.
 */
#include "History/historysearchmodel.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QLocale>
#include <QtConcurrent>

#include "Common/descriptiontext.h"
#include "Common/recordcategory.h"
#include "Common/timehelpers.h"
#include "History/intervalinput.h"
#include "Models/startlabel.h"

namespace History {

namespace {
// Typing pauses this long before a search starts, so that one word is one search.
constexpr int REFRESH_DELAY_MILLIS = 250;
} // namespace

// The list, archive and clock are held by reference and must outlive the model.
HistorySearchModel::HistorySearchModel(Models::TasksListModel& list, ArchiveWriter& archive, Common::IClock& clock,
                                       const QString& archiveDirectory)
    : m_list(list), m_archive(archive), m_clock(clock), m_directory(archiveDirectory) {
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(REFRESH_DELAY_MILLIS);
    connect(&m_refreshTimer, &QTimer::timeout, this, &HistorySearchModel::refresh);
    // Records finished, edited or removed in the task list show in the results too.
    connect(&m_list, &QAbstractItemModel::dataChanged, this, &HistorySearchModel::scheduleRefresh);
    connect(&m_list, &QAbstractItemModel::rowsInserted, this, &HistorySearchModel::scheduleRefresh);
    connect(&m_list, &QAbstractItemModel::modelReset, this, &HistorySearchModel::scheduleRefresh);
}

int HistorySearchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_results.size());
}

QVariant HistorySearchModel::data(const QModelIndex& index, int role) const {
    // Views can ask with a stale index after the rows shrink, so the row is checked before it is
    // used on m_results.
    if (!index.isValid() || index.row() >= rowCount()) {
        return QVariant();
    }
    const HistoryEntry& entry = m_results[static_cast<size_t>(index.row())];
    switch (role) {
    case DescriptionRole:
        return entry.description;
    case DurationRole:
        // A ticked-off item shows no duration here, while TimeSpentRole still gives its stored
        // number.
        return entry.markedDone ? QString() : Common::formatDuration(entry.timeSpent);
    case StartLabelRole:
        return Models::startLabel(entry.startDateTime(), m_clock.currentDateTime());
    case TimeSpentRole:
        return entry.timeSpent;
    case MonthRole: {
        const QDate date = entry.startDate();
        return date.isValid() ? QLocale().toString(date, QStringLiteral("MMMM yyyy")) : QString();
    }
    case DateTextRole:
        return IntervalInput::dateText(entry.startDate());
    case TimeTextRole:
        return IntervalInput::timeText(entry.startDateTime().time());
    case DurationTextRole:
        return IntervalInput::durationText(entry.timeSpent);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> HistorySearchModel::roleNames() const {
    return {{DescriptionRole, "description"},
            {DurationRole, "duration"},
            {StartLabelRole, "startLabel"},
            {TimeSpentRole, "timeSpent"},
            {MonthRole, "month"},
            {DateTextRole, "dateText"},
            {TimeTextRole, "timeText"},
            {DurationTextRole, "durationText"}};
}

void HistorySearchModel::setText(const QString& text) {
    if (text != m_text) {
        m_text = text;
        emit queryChanged();
        scheduleRefresh();
    }
}

void HistorySearchModel::setFrom(const QString& from) {
    if (from != m_from) {
        m_from = from;
        emit queryChanged();
        scheduleRefresh();
    }
}

void HistorySearchModel::setTo(const QString& to) {
    if (to != m_to) {
        m_to = to;
        emit queryChanged();
        scheduleRefresh();
    }
}

bool HistorySearchModel::isActive() const {
    return !m_text.trimmed().isEmpty() || !m_from.trimmed().isEmpty() || !m_to.trimmed().isEmpty();
}

// An empty field counts as valid because it leaves that side of the range open; only text that
// does not parse is invalid.
bool HistorySearchModel::isFromValid() const {
    return m_from.trimmed().isEmpty() || IntervalInput::parseDate(m_from).isValid();
}

bool HistorySearchModel::isToValid() const {
    return m_to.trimmed().isEmpty() || IntervalInput::parseDate(m_to).isValid();
}

// Text that does not parse becomes a null date, which the search takes as an open side. refresh()
// therefore checks both fields first, or a half-typed date would widen the search to the whole
// archive.
HistoryQuery HistorySearchModel::query() const {
    return HistoryQuery{m_text.trimmed(), IntervalInput::parseDate(m_from), IntervalInput::parseDate(m_to)};
}

void HistorySearchModel::scheduleRefresh() {
    if (isActive()) {
        // Starting a running timer restarts it: keystrokes at 0, 100 and 200 ms give one search,
        // at 450 ms.
        m_refreshTimer.start();
    }
}

void HistorySearchModel::setBusy(bool busy) {
    if (busy != m_busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

// Builds the worker's own list of entries from the task list. It must run on the GUI thread,
// because the worker may not touch m_list.
std::vector<HistoryEntry> HistorySearchModel::listedEntries() const {
    std::vector<HistoryEntry> entries;
    for (const auto& record : m_list.historyRecords()) {
        entries.push_back(HistoryEntry::fromTask(*record));
    }
    return entries;
}

void HistorySearchModel::refresh() {
    // A search still waiting on the timer would only repeat this one.
    m_refreshTimer.stop();
    // Counted up before the early return too, so a search still running cannot fill the list again
    // after it has been cleared.
    const int generation = ++m_generation;
    if (!isActive() || !isFromValid() || !isToValid()) {
        showResults({});
        return;
    }
    setBusy(true);
    // The worker gets copies only: the task list's records are taken here, on the GUI thread.
    auto* watcher = new QFutureWatcher<std::vector<HistoryEntry>>(this);
    // Connected before setFuture(), so that even a search that ends at once is noticed. With this
    // model as context, the lambda runs on the model's thread and may change the rows. If searches
    // 4 and 5 overlap, 4 finds m_generation at 5 and drops its result; busy stays true until 5
    // ends.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation]() {
        watcher->deleteLater();
        // A later search has started meanwhile; its result is the one to show.
        if (generation == m_generation) {
            showResults(watcher->result());
        }
    });
    watcher->setFuture(QtConcurrent::run(searchHistory, m_directory, listedEntries(), query()));
}

void HistorySearchModel::showResults(std::vector<HistoryEntry> results) {
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
    // Cleared before searched() goes out, so a handler of that signal already finds the model
    // idle.
    setBusy(false);
    emit searched();
}

// Removes the record from the task list if its id is found there, otherwise from the archive, and
// remembers which of the two must undo it.
bool HistorySearchModel::removeRecord(int row) {
    if (row < 0 || row >= rowCount()) {
        qWarning() << "Invalid index:" << row;
        return false;
    }
    const HistoryEntry entry = m_results[static_cast<size_t>(row)];
    qInfo() << row << entry.startText;
    const int listRow = m_list.findRecordById(entry.id);
    std::vector<Models::IRecordArchive::RemovedLine> lines;
    const bool removed =
        listRow >= 0 ? m_list.removeRecord(static_cast<size_t>(listRow)) : m_archive.removeEntry(entry, &lines);
    // A failed removal leaves before the undo fields and the rows change.
    if (!removed) {
        return false;
    }
    m_removedFromList = listRow >= 0;
    m_removedLines = std::move(lines);
    m_canRestore = true;
    // At once, not after the next search: the row goes from the view now.
    beginRemoveRows(QModelIndex(), row, row);
    m_results.erase(m_results.begin() + row);
    endRemoveRows();
    // Also outdates a search begun before the removal, whose result could bring the row back.
    refresh();
    return true;
}

// Undoes the last removal through the same store that made it. The flag is cleared before the
// attempt, so each removal gets one try, even if that try fails.
bool HistorySearchModel::restoreRemovedRecord() {
    if (!m_canRestore) {
        return false;
    }
    m_canRestore = false;
    std::vector<Models::IRecordArchive::RemovedLine> lines;
    lines.swap(m_removedLines);
    const bool restored = m_removedFromList ? m_list.restoreRemovedRecord() : m_archive.restore(lines);
    refresh();
    return restored;
}

// Returns the first problem found, in the order description, start, future start, duration.
// editRecord() and addInterval() go through it too, so they can use the parsed values without
// checking them again.
QString HistorySearchModel::intervalProblem(const QString& description, const QString& date, const QString& time,
                                            const QString& duration) const {
    if (Common::DescriptionText::tidy(description).isEmpty()) {
        return tr("Enter a description.");
    }
    const QDateTime start = parseStart(date, time);
    if (!start.isValid()) {
        return tr("Enter the start as a date like %1 and a time like %2.")
            .arg(IntervalInput::dateText(m_clock.currentDateTime().date()), QStringLiteral("14:05"));
    }
    if (start > m_clock.currentDateTime()) {
        return tr("The start lies in the future.");
    }
    if (parseDuration(duration) < 0) {
        return tr("Enter the duration as hours and minutes like 1:30, at most 24 hours.");
    }
    return QString();
}

// Both parts must parse; a valid date with an unreadable time gives an invalid start rather than
// midnight. The result is in local time.
QDateTime HistorySearchModel::parseStart(const QString& date, const QString& time) const {
    const QDate day = IntervalInput::parseDate(date);
    const QTime clock = IntervalInput::parseTime(time);
    return day.isValid() && clock.isValid() ? QDateTime(day, clock, Qt::LocalTime) : QDateTime();
}

int HistorySearchModel::parseDuration(const QString& duration) const {
    return IntervalInput::parseDurationMillis(duration);
}

QVariantMap HistorySearchModel::textsOf(const QDateTime& start, int timeSpent) const {
    return {{QStringLiteral("date"), IntervalInput::dateText(start.date())},
            {QStringLiteral("time"), IntervalInput::timeText(start.time())},
            {QStringLiteral("duration"), IntervalInput::durationText(timeSpent)}};
}

// Starts 25 minutes back, so at 14:25 the dialog is offered 14:00 and "0:25".
QVariantMap HistorySearchModel::textsForNewInterval() const {
    constexpr int DEFAULT_MILLIS = 25 * 60000;
    return textsOf(m_clock.currentDateTime().addMSecs(-DEFAULT_MILLIS), DEFAULT_MILLIS);
}

// Rebuilds the record from the dialog's texts under its old id, then stores it in one of three
// ways: edited in the list, edited in the archive, or moved from the archive to the list.
bool HistorySearchModel::editRecord(int row, const QString& description, const QString& date, const QString& time,
                                    const QString& duration) {
    if (row < 0 || row >= rowCount() || !intervalProblem(description, date, time, duration).isEmpty()) {
        qWarning() << "Cannot edit row" << row;
        return false;
    }
    const HistoryEntry old = m_results[static_cast<size_t>(row)];
    const QDateTime oldStart = old.startDateTime();
    // The texts hold no seconds, so unchanged texts must not be parsed again: a start at 14:05:37
    // shows as "14:05" and would come back as 14:05:00.
    const bool startKept = date.trimmed() == IntervalInput::dateText(oldStart.date()) &&
                           time.trimmed() == IntervalInput::timeText(oldStart.time());
    const QDateTime start = startKept ? oldStart : parseStart(date, time);
    // The same for the duration: 1530000 ms shows as "0:25", and parsing that would cut it to
    // 1500000.
    const int timeSpent =
        duration.trimmed() == IntervalInput::durationText(old.timeSpent) ? old.timeSpent : parseDuration(duration);

    Models::TaskItem task;
    task.description = Common::DescriptionText::tidy(description);
    task.startTime = start;
    task.timeSpent = timeSpent;
    task.recordId = old.id;
    // A new time makes a ticked-off to-do item timed work.
    task.markedDone = old.markedDone && timeSpent == old.timeSpent;
    qInfo() << row << old.startText << "->" << start;
    const int listRow = m_list.findRecordById(old.id);
    bool edited = false;
    // Being in the list decides first, whatever the new start is. Only a record found just in the
    // archive is judged by age.
    if (listRow >= 0) {
        edited = m_list.editRecord(static_cast<size_t>(listRow), task.description, start, timeSpent);
    } else if (isTooOld(start)) {
        edited = m_archive.editEntry(old, HistoryEntry::fromTask(task));
    } else {
        edited = moveIntoList(old, task);
    }
    refresh();
    return edited;
}

// Uses the same section rule as the list's headings, so the answer depends on the current time and
// can change for the same start.
bool HistorySearchModel::isTooOld(const QDateTime& start) const {
    return Common::dateToSectionName(start, m_clock.currentDateTime()) == Common::RecordCategory::VeryOld;
}

bool HistorySearchModel::moveIntoList(const HistoryEntry& old, const Models::TaskItem& task) {
    // Recent again: the sectioned list must show it, so the record leaves the archive for the list.
    // The list is written first; a crash in between leaves it twice, never lost. A record the list
    // holds already is not added again.
    if (m_list.findRecordById(task.recordId) < 0) {
        // If the list refuses the record, the archive has not been touched and still holds it.
        if (!m_list.addRecord(task.description, task.startTime, task.timeSpent, task.recordId)) {
            return false;
        }
        // Writes the list out now; a save still pending when the archive entry goes would leave a
        // moment with the record in neither file.
        m_list.flushPendingSave();
    }
    return m_archive.removeEntry(old);
}

bool HistorySearchModel::addInterval(const QString& description, const QString& date, const QString& time,
                                     const QString& duration) {
    if (!intervalProblem(description, date, time, duration).isEmpty()) {
        qWarning() << "Cannot add an interval from" << date << time << duration;
        return false;
    }
    Models::TaskItem task;
    task.description = Common::DescriptionText::tidy(description);
    task.startTime = parseStart(date, time);
    task.timeSpent = parseDuration(duration);
    // Created before the store is chosen, so the record carries an id in the archive as well as in
    // the list.
    task.recordId = Records::RecordId::create();
    qInfo() << task.startTime << task.timeSpent;
    // Too old for the list: straight into its yearly file, where the search finds it at once.
    const bool added = isTooOld(task.startTime)
                           ? m_archive.addEntry(HistoryEntry::fromTask(task))
                           : m_list.addRecord(task.description, task.startTime, task.timeSpent, task.recordId);
    refresh();
    return added;
}

} // namespace History
