#pragma once

#include <QAbstractListModel>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <vector>

#include "Common/delayedactionentity.h"
#include "Common/iclock.h"
#include "Common/isystemenvironment.h"
#include "Common/recordcategory.h"
#include "Models/irecordarchive.h"
#include "Models/settingsmodel.h"
#include "Models/taskitem.h"
#include "Models/taskmodel.h"
#include "Models/tasksfile.h"

namespace Models {

// Owns every task record, the history and the to-do items, keeps "tasks.json" in step with them,
// follows the task timer, re-sorts the records into date sections hourly and reminds of pending
// to-do items.
class TasksListModel : public QAbstractListModel, public Common::DelayedActionEntity {
    Q_OBJECT

public:
    using CategoryID = Common::RecordCategory::CategoryID;

    enum Roles {
        DescriptionRole = 1,
        DurationRole = 2,
        CategoryRole = 3,
        TimeSpentRole = 4,
        StartLabelRole = 5, // the start as a row shows it
        StartTimeRole = 6
    };

    // What a to-do item marked done records: a placeholder, not a measured time.
    static constexpr int MARKED_DONE_MILLIS = Records::RecordKindKey::MARKED_DONE_MILLIS;

    TasksListModel(Common::ISystemEnvironment& environment, Models::TaskModel& taskModel,
                   Models::SettingsModel& settings, Common::IClock& clock, IRecordArchive& archive);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Without the two virtual calls of the base's check: the sorting view asks for two indexes
    // per comparison, some million times when a long history loads.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void initialize();
    int addTodoTask(const QString& description);
    bool startTodoTask(size_t row);
    bool removeTodoTask(size_t row);
    // Puts the to-do item removed last back at its place; false when there is none to restore.
    bool restoreRemovedTodoTask();
    bool markDone(size_t row);
    void addTask(const std::shared_ptr<Models::TaskItem>& task);
    void updateTodoTaskCategory(CategoryID from, CategoryID to, int id, const QString& description);
    // Corrections to finished records; the archive follows where it holds a copy.
    bool editRecordDescription(size_t row, const QString& description);
    bool removeRecord(size_t row);
    // Puts the record removed last back, in the list and in the archive; false when there is none.
    bool restoreRemovedRecord();
    // A finished record with a new description, start and time spent (milliseconds, above zero).
    // It moves to its new date section; one too old for the list goes to the archive at the next save.
    bool editRecord(size_t row, const QString& description, const QDateTime& start, int timeSpent);
    // A finished interval entered by hand, started before now; too old for the list, it goes to the
    // archive at the next save.
    // `recordId` keeps the identity of a record that comes back from the archive; a new one gets a new id.
    bool addRecord(const QString& description, const QDateTime& start, int timeSpent,
                   const QString& recordId = QString());
    // The row of the finished record with this stored start text, description and time spent, or -1.
    int findRecord(const QString& startText, const QString& description, int timeSpent) const;
    // The row of the finished record with this id, or -1.
    int findRecordById(const QString& recordId) const;

    // The filter and the order of the filtered view.
    bool isInCategory(size_t row, CategoryID category) const;
    bool lessThan(size_t left, size_t right) const;

    void load();
    void save();
    // Writes a change still waiting for its delayed save, so that it is not lost at exit.
    void flushPendingSave();

    // The finished work the list holds, including records that aged out but are not archived yet.
    std::vector<Models::TaskItemPtr> historyRecords() const;

    int retrievePendingTasksCount() const;
    void startReminderTimer(bool restart);
    void startReevaluationTimer();

    // The reminder timer as it runs now.
    bool isReminderActive() const { return m_reminderTimer.isActive(); }
    int reminderIntervalMillis() const { return m_reminderTimer.interval(); }

signals:
    void sectionsReevaluated();

protected:
    void timerEvent(QTimerEvent* event) override;
    void doKillTimer(int timerId) override;
    int doStartTimer(int interval, Qt::TimerType type) override;
    void doOnTimer() override;
    void callBaseTimer(QTimerEvent* event) override;

private slots:
    void onTaskFinished(const Models::TaskItemPtr& record);
    void onTaskStarted();
    void onTaskCancelled();
    void onPendingTodoReminder();
    void onSettingsSaved();
    void onReevaluation();

private:
    void connectSignals();
    bool isValidRow(size_t row) const { return row < m_tasks.size(); }
    bool isHistoryRecord(size_t row) const;
    // The row of the item with this id while it is marked removed, or -1.
    int removedRow(int id) const;
    // Shows the row's new data and schedules the save.
    void rowChanged(size_t row);
    bool isValidRecord(const QString& description, const QDateTime& start, int timeSpent) const;

    Common::IClock& m_clock;
    TasksFile m_tasksFile;
    std::vector<std::shared_ptr<Models::TaskItem>> m_tasks;
    IRecordArchive& m_archive;
    // Too old for the list; they stay in "tasks.json" until the archive holds them.
    std::vector<Models::TaskItemPtr> m_leaving;
    QTimer m_reminderTimer;
    QTimer m_reevaluationTimer;
    Models::SettingsModel& m_settings;
    Models::TaskModel& m_taskModel;
    int m_idCounter = 0;
    int m_removedTodoId = -1;
    // The finished record removed last, kept in memory only: after a restart there is no undo.
    int m_removedRecordId = -1;
    CategoryID m_removedRecordCategory = Common::RecordCategory::Today;
    std::vector<IRecordArchive::RemovedLine> m_removedRecordLines;
};

} // namespace Models
