/*
 * Shows one category of a TasksListModel as a sorted proxy and passes the view's actions back to
 * that list. The list itself decides which rows belong and how they are ordered, through
 * filterAcceptsRow and lessThan, so no records are kept here. An action on a row arrives with the
 * view's row number, which getOriginalIndex and toListRow turn into a list row. Changes in the
 * list come back as the proxy's own model signals, which also announce new section totals.
 */
#include "Models/filteredtaskslistmodel.h"

#include <QDebug>

#include "Common/descriptiontext.h"

namespace Models {

namespace {
// Negative rows become huge unsigned ones, which the list rejects as invalid.
size_t toListRow(int row) {
    return static_cast<size_t>(static_cast<qint64>(row));
}
} // namespace

FilteredTasksListModel::FilteredTasksListModel(Models::TasksListModel& tasksList, int category)
    : m_tasksList(tasksList), m_category(category) {
    setSourceModel(&m_tasksList);
    setDynamicSortFilter(true);
    // Without this call the rows would stay in list order. The column only switches sorting on:
    // lessThan compares whole records by row.
    sort(0, Qt::AscendingOrder);

    // These are the proxy's own signals, not the list's, so the totals are announced for changes
    // in the rows shown.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(this, signal, this, &FilteredTasksListModel::sectionTotalsChanged);
    }
    connect(this, &QAbstractItemModel::dataChanged, this, &FilteredTasksListModel::sectionTotalsChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &FilteredTasksListModel::sectionTotalsChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &FilteredTasksListModel::sectionTotalsChanged);
}

void FilteredTasksListModel::setCategory(int category) {
    qInfo() << category;
    m_category = category;
    // Must follow the assignment, because filterAcceptsRow reads m_category as the rows are tested
    // again.
    invalidateFilter();
}

void FilteredTasksListModel::addTodoTask(const QString& description) {
    qInfo() << description;
    const QString tidied = Common::DescriptionText::tidy(description);
    if (tidied.isEmpty()) {
        qWarning() << "Failed to add task: empty description";
        return;
    }
    m_tasksList.addTodoTask(tidied);
}

bool FilteredTasksListModel::startTask(int proxyIndex) {
    qInfo() << proxyIndex;
    return m_tasksList.startTodoTask(toListRow(getOriginalIndex(proxyIndex)));
}

bool FilteredTasksListModel::removeTask(int proxyIndex) {
    qInfo() << proxyIndex;
    return m_tasksList.removeTodoTask(toListRow(getOriginalIndex(proxyIndex)));
}

bool FilteredTasksListModel::markDone(int proxyIndex) {
    qInfo() << proxyIndex;
    return m_tasksList.markDone(toListRow(getOriginalIndex(proxyIndex)));
}

bool FilteredTasksListModel::editDescription(int proxyIndex, const QString& description) {
    qInfo() << proxyIndex << description;
    const QString tidied = Common::DescriptionText::tidy(description);
    if (tidied.isEmpty()) {
        qWarning() << "Failed to edit task: empty description";
        return false;
    }
    return m_tasksList.editRecordDescription(toListRow(getOriginalIndex(proxyIndex)), tidied);
}

bool FilteredTasksListModel::editRecord(int proxyIndex, const QString& description, const QDateTime& start,
                                        int timeSpent) {
    qInfo() << proxyIndex << description << start << timeSpent;
    return m_tasksList.editRecord(toListRow(getOriginalIndex(proxyIndex)), Common::DescriptionText::tidy(description),
                                  start, timeSpent);
}

bool FilteredTasksListModel::removeRecord(int proxyIndex) {
    qInfo() << proxyIndex;
    return m_tasksList.removeRecord(toListRow(getOriginalIndex(proxyIndex)));
}

bool FilteredTasksListModel::restoreRemovedRecord() {
    qInfo() << "#";
    return m_tasksList.restoreRemovedRecord();
}

bool FilteredTasksListModel::restoreRemovedTask() {
    qInfo() << "#";
    return m_tasksList.restoreRemovedTodoTask();
}

// Adds up the time of the rows shown by category, a new key starting from 0. Rows of category 1
// with 60000 and 30000 and one of category 2 with 5000 give {"1": 90000, "2": 5000}. The keys
// become text because a QVariantMap is keyed by QString.
QVariantMap FilteredTasksListModel::getSectionTotals() const {
    QHash<int, int> totals;
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex i = index(row, 0);
        totals[i.data(TasksListModel::CategoryRole).toInt()] += i.data(TasksListModel::TimeSpentRole).toInt();
    }
    QVariantMap result;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        result.insert(QString::number(it.key()), it.value());
    }
    return result;
}

int FilteredTasksListModel::getOriginalIndex(int proxyIndex) const {
    // A row outside the view gives an invalid index, which maps to an invalid source index and so
    // to -1.
    const QModelIndex sourceIndex = mapToSource(index(proxyIndex, 0));
    return sourceIndex.isValid() ? sourceIndex.row() : -1;
}

bool FilteredTasksListModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // Checked before the cast, which would turn a negative row into a huge one.
    if (sourceRow < 0) {
        return false;
    }
    return m_tasksList.isInCategory(static_cast<size_t>(sourceRow),
                                    static_cast<TasksListModel::CategoryID>(m_category));
}

// Both indexes belong to the source model, so their rows go to the list without translation. An
// invalid index is never less than another.
bool FilteredTasksListModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.row() < 0 || right.row() < 0) {
        return false;
    }
    return m_tasksList.lessThan(static_cast<size_t>(left.row()), static_cast<size_t>(right.row()));
}

} // namespace Models
