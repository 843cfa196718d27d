#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QTimer>
#include <vector>

#include "Common/iclock.h"
#include "History/archivewriter.h"
#include "History/historyentry.h"
#include "History/historysearch.h"
#include "Models/taskslistmodel.h"

namespace History {

// Every finished record, archived ones included, that matches a search text and a date range,
// newest first; and the corrections a person makes to them: edit, remove (with one undo) and add by
// hand. A record still in the task list is changed there (the list keeps the archived copy in
// step); an archived one in its yearly file. The search reads the files on a worker thread and
// shows the previous result until the new one is ready.
class HistorySearchModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY queryChanged)
    // The date range as typed; see IntervalInput for the forms read.
    Q_PROPERTY(QString from READ from WRITE setFrom NOTIFY queryChanged)
    Q_PROPERTY(QString to READ to WRITE setTo NOTIFY queryChanged)
    // Something to search for: a text or a date.
    Q_PROPERTY(bool active READ isActive NOTIFY queryChanged)
    Q_PROPERTY(bool fromValid READ isFromValid NOTIFY queryChanged)
    Q_PROPERTY(bool toValid READ isToValid NOTIFY queryChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    enum Roles {
        DescriptionRole = 1,
        DurationRole,
        StartLabelRole,
        TimeSpentRole, // milliseconds
        MonthRole,     // the month of the start, as section names show it
        DateTextRole,  // the editable forms of the start and the duration
        TimeTextRole,
        DurationTextRole
    };

    HistorySearchModel(Models::TasksListModel& list, ArchiveWriter& archive, Common::IClock& clock,
                       const QString& archiveDirectory);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString from() const { return m_from; }
    void setFrom(const QString& from);
    QString to() const { return m_to; }
    void setTo(const QString& to);
    bool isActive() const;
    bool isFromValid() const;
    bool isToValid() const;
    bool isBusy() const { return m_busy; }

    // Searches again now, as after the records changed.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool removeRecord(int row);
    // Brings back the record removed last through this model; false when there is none.
    Q_INVOKABLE bool restoreRemovedRecord();
    // The texts as the interval dialog holds them. A start or duration left as shown keeps its seconds.
    Q_INVOKABLE bool editRecord(int row, const QString& description, const QString& date, const QString& time,
                                const QString& duration);
    Q_INVOKABLE bool addInterval(const QString& description, const QString& date, const QString& time,
                                 const QString& duration);
    // Why these texts make no interval, for the dialog to show; empty when they do.
    Q_INVOKABLE QString intervalProblem(const QString& description, const QString& date, const QString& time,
                                        const QString& duration) const;
    // The dialog's texts for a record, and for a new interval that ended now.
    Q_INVOKABLE QVariantMap textsOf(const QDateTime& start, int timeSpent) const;
    Q_INVOKABLE QVariantMap textsForNewInterval() const;
    // The start and the milliseconds the texts stand for (invalid, or -1, where they do not parse).
    Q_INVOKABLE QDateTime parseStart(const QString& date, const QString& time) const;
    Q_INVOKABLE int parseDuration(const QString& duration) const;

signals:
    void queryChanged();
    void busyChanged();
    // A search has ended and its records are shown.
    void searched();

private:
    HistoryQuery query() const;
    void scheduleRefresh();
    void setBusy(bool busy);
    void showResults(std::vector<HistoryEntry> results);
    std::vector<HistoryEntry> listedEntries() const;
    // Older than the task list keeps records.
    bool isTooOld(const QDateTime& start) const;
    bool moveIntoList(const HistoryEntry& old, const Models::TaskItem& task);

    Models::TasksListModel& m_list;
    ArchiveWriter& m_archive;
    Common::IClock& m_clock;
    QString m_directory;
    QString m_text;
    QString m_from;
    QString m_to;
    bool m_busy = false;
    int m_generation = 0;
    QTimer m_refreshTimer;
    std::vector<HistoryEntry> m_results;
    // The undo of the last removal: through the task list, or these lines back into the archive.
    bool m_removedFromList = false;
    bool m_canRestore = false;
    std::vector<Models::IRecordArchive::RemovedLine> m_removedLines;
};

} // namespace History
