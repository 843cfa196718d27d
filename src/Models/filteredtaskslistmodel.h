#pragma once

#include <QSortFilterProxyModel>

#include "Models/taskslistmodel.h"

namespace Models {

// The task list as QML sees it: the records of one category, newest first. To-do actions are
// forwarded to the list with the view's rows translated into list rows.
class FilteredTasksListModel : public QSortFilterProxyModel {
    Q_OBJECT
    // Milliseconds spent per section (category number as the key) among the rows shown.
    Q_PROPERTY(QVariantMap sectionTotals READ getSectionTotals NOTIFY sectionTotalsChanged)

public:
    // `category` is a Common::RecordCategory::CategoryID value; the history starts at Today.
    explicit FilteredTasksListModel(Models::TasksListModel& tasksList, int category = 0);

    Q_INVOKABLE void setCategory(int category);
    Q_INVOKABLE void addTodoTask(const QString& description);
    Q_INVOKABLE bool startTask(int proxyIndex);
    Q_INVOKABLE bool removeTask(int proxyIndex);
    Q_INVOKABLE bool markDone(int proxyIndex);
    // Finished records: a new description (simplified, not empty) or removal.
    Q_INVOKABLE bool editDescription(int proxyIndex, const QString& description);
    Q_INVOKABLE bool removeRecord(int proxyIndex);
    // A finished record's description (simplified, not empty), start and time spent (milliseconds).
    Q_INVOKABLE bool editRecord(int proxyIndex, const QString& description, const QDateTime& start, int timeSpent);
    Q_INVOKABLE bool restoreRemovedRecord();
    Q_INVOKABLE bool restoreRemovedTask();

    QVariantMap getSectionTotals() const;

    int getCategory() const { return m_category; }
    // The list row of a view row, -1 for a row the view does not have.
    int getOriginalIndex(int proxyIndex) const;

signals:
    void sectionTotalsChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    Models::TasksListModel& m_tasksList;
    int m_category = 0;
};

} // namespace Models
