/*
 * Keeps finished records and to-do items in one flat list model, where the category of a row says
 * what it is. Rows come from the tasks file, change in memory and are written back by a delayed
 * save requested through justChanged(). Removing a row only sets its category to Removed, so an
 * undo can find it until a re-evaluation drops it. Records too old for the list wait in m_leaving
 * until the archive takes them. Signals of the task model move a to-do item through its
 * categories. initialize() has to come before rows are added, since load() replaces the whole
 * list.
 */
#include "Models/taskslistmodel.h"

#include <QDebug>
#include <QTimerEvent>

#include "Common/constants.h"
#include "Common/localtimeconverter.h"
#include "Common/timehelpers.h"
#include "Models/startlabel.h"

namespace Models {

using Common::RecordCategory;

namespace {
constexpr int SAVE_DELAY_MILLIS = 1000;
constexpr int SAVE_MAX_POSTPONEMENTS = 2;
// One hour, 60 * 60 * 1000. Between two runs the category of a record can lag behind the date by
// about that long, for instance after midnight.
constexpr int REEVALUATION_MILLIS = 3600000;
} // namespace

TasksListModel::TasksListModel(Common::ISystemEnvironment& environment, Models::TaskModel& taskModel,
                               Models::SettingsModel& settings, Common::IClock& clock, IRecordArchive& archive)
    : Common::DelayedActionEntity(SAVE_DELAY_MILLIS, SAVE_MAX_POSTPONEMENTS),
      m_clock(clock),
      m_tasksFile(environment.path({Constants::TASKS_FILENAME}), environment.getIsInMemoryOnly()),
      m_archive(archive),
      m_settings(settings),
      m_taskModel(taskModel) {
    connectSignals();
}

void TasksListModel::connectSignals() {
    connect(&m_taskModel, &TaskModel::taskFinished, this, &TasksListModel::onTaskFinished);
    connect(&m_taskModel, &TaskModel::taskStarted, this, &TasksListModel::onTaskStarted);
    connect(&m_taskModel, &TaskModel::taskCancelled, this, &TasksListModel::onTaskCancelled);
    connect(&m_reminderTimer, &QTimer::timeout, this, &TasksListModel::onPendingTodoReminder);
    connect(&m_reevaluationTimer, &QTimer::timeout, this, &TasksListModel::onReevaluation);
    connect(&m_settings, &SettingsModel::settingsSaved, this, &TasksListModel::onSettingsSaved);
}

QModelIndex TasksListModel::index(int row, int column, const QModelIndex& parent) const {
    // The sign is tested before the cast, because -1 as size_t would be a huge number. A valid
    // parent gets no index, as rows of a flat list have no children.
    if (row < 0 || column != 0 || parent.isValid() || static_cast<size_t>(row) >= m_tasks.size()) {
        return QModelIndex();
    }
    return createIndex(row, column);
}

int TasksListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(m_tasks.size());
}

QVariant TasksListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // An invalid QModelIndex reports row -1, so it ends here too and gets an empty value.
    if (row < 0 || static_cast<size_t>(row) >= m_tasks.size()) {
        return QVariant();
    }
    const auto& task = m_tasks[static_cast<size_t>(row)];
    switch (role) {
    case DescriptionRole:
        return task->description;
    case DurationRole:
        // A to-do item marked done was never timed: it shows no duration rather than a made-up one.
        if (task->timeSpent <= 0 || task->markedDone) {
            return QString();
        }
        return Common::formatDuration(task->timeSpent);
    case CategoryRole:
        return static_cast<int>(task->category);
    case TimeSpentRole:
        // An item marked done holds MARKED_DONE_MILLIS in timeSpent. Reporting 0 instead keeps
        // that made-up time out of any sum taken over this role.
        return task->markedDone ? 0 : task->timeSpent;
    case StartLabelRole:
        return isHistoryRecord(static_cast<size_t>(row)) ? startLabel(task->startTime, m_clock.currentDateTime())
                                                         : QString();
    case StartTimeRole:
        return task->startTime;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TasksListModel::roleNames() const {
    return {{DescriptionRole, "description"}, {DurationRole, "duration"},     {CategoryRole, "category"},
            {TimeSpentRole, "timeSpent"},     {StartLabelRole, "startLabel"}, {StartTimeRole, "startTime"}};
}

void TasksListModel::initialize() {
    qInfo() << "#";
    load();
    startReminderTimer(false);
    startReevaluationTimer();
}

int TasksListModel::addTodoTask(const QString& description) {
    auto task = std::make_shared<TaskItem>();
    task->description = description;
    task->timeSpent = 0;
    task->category = RecordCategory::Todo;
    // This date is what makes the item a to-do item in the long run: load() and onReevaluation()
    // derive the category from startTime, not from what was set above.
    task->startTime = todoDate();
    addTask(task);
    // Reminders stay paused while a task runs; its end starts them again.
    if (!m_taskModel.getInProgress()) {
        startReminderTimer(false);
    }
    // addTask() assigns the id, so it can only be read after that call.
    return task->id;
}

bool TasksListModel::startTodoTask(size_t row) {
    qInfo() << row;
    if (!isValidRow(row)) {
        qWarning() << "Invalid index:" << row;
        return false;
    }
    if (!isInCategory(row, RecordCategory::Todo)) {
        qWarning() << "Task is not a TODO task";
        return false;
    }
    m_taskModel.setTaskToStart(*m_tasks[row]);
    return true;
}

bool TasksListModel::removeTodoTask(size_t row) {
    qInfo() << row;
    if (!isValidRow(row)) {
        qWarning() << "Invalid index:" << row;
        return false;
    }
    if (!isInCategory(row, RecordCategory::Todo)) {
        qWarning() << "Task is not a TODO task";
        return false;
    }
    // The row keeps its place and the other rows their numbers. Only one id is remembered, so
    // removing a second item gives up the undo of the first.
    m_tasks[row]->category = RecordCategory::Removed;
    m_removedTodoId = m_tasks[row]->id;
    rowChanged(row);
    return true;
}

bool TasksListModel::restoreRemovedTodoTask() {
    const int id = m_removedTodoId;
    // Cleared before the search, so each removal can be undone once at most, whether or not the
    // row is still there.
    m_removedTodoId = -1;
    const int row = removedRow(id);
    if (row < 0) {
        qDebug() << "Nothing to restore";
        return false;
    }
    qInfo() << "[" << id << "]";
    m_tasks[row]->category = RecordCategory::Todo;
    // This also asks for a save, which is needed because save() may already have written the file
    // without the removed row.
    rowChanged(row);
    return true;
}

bool TasksListModel::markDone(size_t row) {
    qInfo() << row;
    if (!isValidRow(row)) {
        qWarning() << "Invalid index:" << row;
        return false;
    }
    // A finished record would lose its start and its time.
    if (!isInCategory(row, RecordCategory::Todo)) {
        qWarning() << "Task is not a TODO task";
        return false;
    }
    const auto& task = m_tasks[row];
    task->category = RecordCategory::Today;
    task->timeSpent = MARKED_DONE_MILLIS;
    task->markedDone = true;
    task->startTime = m_clock.currentDateTime();
    justChanged();
    const QModelIndex changed = index(static_cast<int>(row));
    emit dataChanged(changed, changed);

    // If the item is also the one prepared in the task model, that is reset so the finished item
    // is not offered again. Id and description must both match, so a text changed there in the
    // meantime is left alone, and so is a running countdown.
    if (m_taskModel.getTaskDescription() == task->description && m_taskModel.getTodoId() == task->id &&
        !m_taskModel.getInProgress()) {
        qDebug() << "This task is active task in TaskModel";
        m_taskModel.reset();
    }
    return true;
}

// Appends the object itself, not a copy, and overwrites its id with the next one. A finished task
// arrives with the id of its to-do item, so whoever needs that id must read it before this call.
void TasksListModel::addTask(const std::shared_ptr<Models::TaskItem>& task) {
    if (!task) {
        qWarning() << "Failed to add null task";
        return;
    }
    const int row = static_cast<int>(m_tasks.size());
    qInfo() << "[" << row << "] <-" << task->description;

    // The views must be told before the vector grows. The current size is the number of the new
    // row: with three rows (0 to 2) the new one is row 3.
    beginInsertRows(QModelIndex(), row, row);
    task->id = m_idCounter++;
    // An identifier the record already has is kept, so that findRecordById() can still find it
    // under the one the caller gave.
    if (task->recordId.isEmpty()) {
        task->recordId = Records::RecordId::create();
    }
    m_tasks.push_back(task);
    justChanged();
    endInsertRows();
}

// Moves a to-do item from one category to another, but only if it is in `from` at that moment;
// otherwise the list stays as it is. The id -1 stands for a task that was not set from the list.
// The description has to match as well, so an item is not touched when the task was run under
// another text.
void TasksListModel::updateTodoTaskCategory(CategoryID from, CategoryID to, int id, const QString& description) {
    qInfo() << "[" << id << "]" << from << "->" << to;
    if (id == -1) {
        qInfo() << "Started task is not a TODO task";
        return;
    }

    for (size_t row = 0; row < m_tasks.size(); ++row) {
        const auto& task = m_tasks[row];
        if (task->id != id || task->description != description) {
            continue;
        }
        if (task->category == from) {
            task->category = to;
            rowChanged(row);
            qInfo() << "Updated task" << id << "category to" << to;
            return;
        }
        qWarning() << "Found task with ID" << id << "but with category" << task->category;
    }
    qInfo() << "Task with ID" << id << "and category" << from << "not found";
}

// Whatever is not waiting, in progress or removed counts as history. The row is used unchecked, so
// callers test it with isValidRow() or loop within the list's size.
bool TasksListModel::isHistoryRecord(size_t row) const {
    const CategoryID c = m_tasks[row]->category;
    return c != RecordCategory::Todo && c != RecordCategory::TodoInProgress && c != RecordCategory::Removed;
}

bool TasksListModel::editRecordDescription(size_t row, const QString& description) {
    qInfo() << row << description;
    if (!isValidRow(row)) {
        qWarning() << "Invalid index:" << row;
        return false;
    }
    if (!isHistoryRecord(row) || description.isEmpty()) {
        qWarning() << "Task is not a finished task or the description is empty";
        return false;
    }
    const auto& task = m_tasks[row];
    TaskItem edited = *task;
    edited.description = description;
    // The archive gets the old and the new version before the row changes. If it refuses, the row
    // still shows the old text and no save is requested, so list and archive agree.
    if (!m_archive.replace(*task, &edited)) {
        return false;
    }
    task->description = description;
    rowChanged(row);
    return true;
}

bool TasksListModel::removeRecord(size_t row) {
    qInfo() << row;
    if (!isValidRow(row)) {
        qWarning() << "Invalid index:" << row;
        return false;
    }
    if (!isHistoryRecord(row)) {
        qWarning() << "Task is not a finished task";
        return false;
    }
    std::vector<IRecordArchive::RemovedLine> archived;
    // A null replacement asks the archive to drop the record. The lines it took out are collected,
    // so that restoreRemovedRecord() can hand them back.
    if (!m_archive.replace(*m_tasks[row], nullptr, &archived)) {
        return false;
    }
    m_removedRecordId = m_tasks[row]->id;
    m_removedRecordCategory = m_tasks[row]->category;
    m_removedRecordLines = std::move(archived);
    m_tasks[row]->category = RecordCategory::Removed;
    rowChanged(row);
    return true;
}

bool TasksListModel::restoreRemovedRecord() {
    const int id = m_removedRecordId;
    m_removedRecordId = -1;
    std::vector<IRecordArchive::RemovedLine> archived;
    // The swap empties the member together with the id above, so the same lines are not put into
    // the archive twice.
    archived.swap(m_removedRecordLines);
    const int row = removedRow(id);
    if (row < 0) {
        qDebug() << "Nothing to restore";
        return false;
    }
    // The archive first: a record shown again but missing there would be lost at its next save.
    if (!m_archive.restore(archived)) {
        return false;
    }
    qInfo() << "[" << id << "]";
    m_tasks[row]->category = m_removedRecordCategory;
    rowChanged(row);
    return true;
}

bool TasksListModel::isValidRecord(const QString& description, const QDateTime& start, int timeSpent) const {
    // A start equal to the current time is accepted, a later one is not. A time of 0 is refused
    // and 1 is the smallest that passes.
    if (description.isEmpty() || !start.isValid() || timeSpent <= 0 || start > m_clock.currentDateTime()) {
        qWarning() << "Not a finished record:" << description << start << timeSpent;
        return false;
    }
    return true;
}

bool TasksListModel::editRecord(size_t row, const QString& description, const QDateTime& start, int timeSpent) {
    qInfo() << row << description << start << timeSpent;
    if (!isValidRow(row) || !isHistoryRecord(row)) {
        qWarning() << "Task is not a finished task:" << row;
        return false;
    }
    if (!isValidRecord(description, start, timeSpent)) {
        return false;
    }
    const auto& task = m_tasks[row];
    TaskItem edited = *task;
    edited.description = description;
    edited.startTime = start;
    edited.timeSpent = timeSpent;
    // As with the description alone, a refusal by the archive leaves the row untouched. The copy
    // carries the id and recordId of the row, so both survive the assignment that follows.
    if (!m_archive.replace(*task, &edited)) {
        return false;
    }
    *task = edited;
    const auto section = static_cast<CategoryID>(Common::dateToSectionName(start, m_clock.currentDateTime()));
    // The new date can make the record too old for the list. A separate copy is then queued for
    // the archive, because the row's own object is marked Removed and save() skips it. The undo
    // fields are not set, so this is not something restoreRemovedRecord() brings back.
    if (section == RecordCategory::VeryOld) {
        m_leaving.push_back(std::make_shared<TaskItem>(edited));
        task->category = RecordCategory::Removed;
    } else {
        task->category = section;
    }
    rowChanged(row);
    return true;
}

bool TasksListModel::addRecord(const QString& description, const QDateTime& start, int timeSpent,
                               const QString& recordId) {
    qInfo() << description << start << timeSpent;
    if (!isValidRecord(description, start, timeSpent)) {
        return false;
    }
    auto task = std::make_shared<TaskItem>();
    // The identifier is made here and not left to addTask(), since a very old record never gets
    // that far.
    task->recordId = recordId.isEmpty() ? Records::RecordId::create() : recordId;
    task->description = description;
    task->startTime = start;
    task->timeSpent = timeSpent;
    task->category = static_cast<CategoryID>(Common::dateToSectionName(start, m_clock.currentDateTime()));
    // Too old for a row: the record waits in m_leaving without a list id. addTask() is not called,
    // so the save has to be requested here.
    if (task->category == RecordCategory::VeryOld) {
        m_leaving.push_back(std::move(task));
        justChanged();
        return true;
    }
    addTask(task);
    return true;
}

// Finds a record by its visible values, with the start compared as the text startTimeText() gives.
// The first match in list order wins, and -1 means there is none. To-do items and removed rows are
// passed over.
int TasksListModel::findRecord(const QString& startText, const QString& description, int timeSpent) const {
    for (size_t row = 0; row < m_tasks.size(); ++row) {
        const auto& task = m_tasks[row];
        if (isHistoryRecord(row) && task->timeSpent == timeSpent && task->description == description &&
            startTimeText(*task) == startText) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

int TasksListModel::findRecordById(const QString& recordId) const {
    for (size_t row = 0; row < m_tasks.size(); ++row) {
        if (isHistoryRecord(row) && m_tasks[row]->recordId == recordId) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

int TasksListModel::removedRow(int id) const {
    for (size_t row = 0; row < m_tasks.size(); ++row) {
        // The category is tested too, so a row that was restored in the meantime is not treated as
        // removed again.
        if (m_tasks[row]->id == id && m_tasks[row]->category == RecordCategory::Removed) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

void TasksListModel::rowChanged(size_t row) {
    const QModelIndex changed = index(static_cast<int>(row));
    // No roles are named, which in Qt means that all of them may have changed. A new category
    // therefore reaches filters and views alike.
    emit dataChanged(changed, changed);
    justChanged();
}

bool TasksListModel::isInCategory(size_t row, CategoryID category) const {
    if (!isValidRow(row)) {
        return false;
    }
    const CategoryID c = m_tasks[row]->category;
    switch (category) {
    // Week and month are cumulative: each takes in all categories with a value up to its own,
    // while the others need an exact match. Categories not named here, such as Removed, give false
    // for every row.
    case RecordCategory::ThisWeek:
        return c <= RecordCategory::ThisWeek;
    case RecordCategory::ThisMonth:
        return c <= RecordCategory::ThisMonth;
    case RecordCategory::Today:
    case RecordCategory::Yesterday:
    case RecordCategory::Todo:
        return c == category;
    default:
        return false;
    }
}

bool TasksListModel::lessThan(size_t left, size_t right) const {
    if (!isValidRow(left) || !isValidRow(right)) {
        return false;
    }
    // Newer records first. Equal starts (every to-do item has the same) keep the list's order, so
    // that a row filtered back in, as after Undo, returns to its place instead of to the end.
    const QDateTime& leftStart = m_tasks[left]->startTime;
    const QDateTime& rightStart = m_tasks[right]->startTime;
    return leftStart == rightStart ? left < right : rightStart < leftStart;
}

void TasksListModel::load() {
    TasksFile::Contents contents = m_tasksFile.read();
    // Records at a fixed offset compare with a local "now" through the C library each time; with
    // "now" at its own fixed offset they need no look-up.
    const QDateTime now = Common::atFixedOffset(m_clock.currentDateTime());

    std::vector<std::shared_ptr<TaskItem>> tasks;
    tasks.reserve(contents.items.size());
    m_leaving.clear();
    for (auto& task : contents.items) {
        task->category = static_cast<CategoryID>(Common::dateToSectionName(task->startTime, now));
        if (task->category == RecordCategory::VeryOld) {
            qInfo() << "Skipping task created at" << startTimeText(*task);
            m_leaving.push_back(std::move(task));
            continue;
        }
        // The counter is not reset here, so ids handed out earlier in this run do not come back
        // for other rows.
        task->id = m_idCounter++;
        tasks.push_back(std::move(task));
    }

    beginResetModel();
    m_tasks.swap(tasks);
    endResetModel();
    // Aged-out records alone do not request a save. They stay in m_leaving until the next one and
    // remain in the file until then.
    if (contents.worthWriting) {
        justChanged();
    }
}

void TasksListModel::save() {
    // The archive must hold the aged-out records before the file is written without them.
    if (!m_leaving.empty() && m_archive.append(m_leaving)) {
        m_leaving.clear();
    }
    // Empty unless the archive refused the records. In that case they go back into the file and
    // are offered again at the next save, or sorted out again by the next load.
    std::vector<TaskItemPtr> kept(m_leaving);
    for (const auto& task : m_tasks) {
        // Removed rows are left out of the file although they are still in memory, so a removal
        // that is not undone is final after a restart.
        if (task->category != RecordCategory::Removed) {
            kept.push_back(task);
        }
    }
    m_tasksFile.write(kept);
}

std::vector<TaskItemPtr> TasksListModel::historyRecords() const {
    // Records waiting for the archive have no usable row in the list, so they are added first or
    // they would be missing from the result.
    std::vector<TaskItemPtr> records(m_leaving);
    for (const auto& task : m_tasks) {
        if (task->category != RecordCategory::Todo && task->category != RecordCategory::TodoInProgress &&
            task->category != RecordCategory::Removed) {
            records.push_back(task);
        }
    }
    return records;
}

void TasksListModel::flushPendingSave() {
    // Saves at once instead of waiting for the delay. With no change pending the file is not
    // written.
    if (hasPendingAction()) {
        save();
    }
}

int TasksListModel::retrievePendingTasksCount() const {
    int count = 0;
    for (const auto& task : m_tasks) {
        // An item in progress is not counted, as it is no longer waiting.
        if (task->category == RecordCategory::Todo) {
            ++count;
        }
    }
    qDebug() << "Pending TODO tasks count:" << count;
    return count;
}

void TasksListModel::startReminderTimer(bool restart) {
    qDebug() << "restart:" << restart;
    // With `restart` false a running countdown goes on undisturbed, so adding several to-do items
    // does not push the reminder back each time. With true it starts from zero with the interval
    // now in the settings.
    if (restart || !m_reminderTimer.isActive()) {
        m_reminderTimer.setInterval(m_settings.getReminderIntervalMillis());
        m_reminderTimer.setTimerType(Qt::VeryCoarseTimer);
        m_reminderTimer.setSingleShot(false);
        m_reminderTimer.start();
    } else {
        qDebug() << "Timer is already running";
    }
}

void TasksListModel::startReevaluationTimer() {
    m_reevaluationTimer.setInterval(REEVALUATION_MILLIS);
    m_reevaluationTimer.setTimerType(Qt::VeryCoarseTimer);
    m_reevaluationTimer.setSingleShot(false);
    m_reevaluationTimer.start();
}

// This and the next four methods tie the delayed save to Qt: timer events go to
// DelayedActionEntity, which starts and stops its timer through the hooks here and calls
// doOnTimer() when the save is due.
void TasksListModel::timerEvent(QTimerEvent* event) {
    onQtTimer(event);
}

void TasksListModel::doKillTimer(int timerId) {
    killTimer(timerId);
}

int TasksListModel::doStartTimer(int interval, Qt::TimerType type) {
    return startTimer(interval, type);
}

void TasksListModel::doOnTimer() {
    save();
}

void TasksListModel::callBaseTimer(QTimerEvent* event) {
    // Calls the base class directly. Going through timerEvent() of this class would lead back to
    // onQtTimer().
    QAbstractListModel::timerEvent(event);
}

void TasksListModel::onTaskFinished(const Models::TaskItemPtr& lastTask) {
    qInfo() << "on task finished";
    // Id and description are taken before addTask() gives the record a new id; at this point it
    // still names the to-do item it came from. That item becomes Removed, and the finished record
    // takes its place as a new row.
    const int id = lastTask ? lastTask->id : -1;
    const QString description = lastTask ? lastTask->description : QString();
    updateTodoTaskCategory(RecordCategory::TodoInProgress, RecordCategory::Removed, id, description);
    addTask(lastTask);
    startReminderTimer(true);
}

void TasksListModel::onTaskStarted() {
    qInfo() << "on task started";
    // No reminder comes while the user works. The handlers for a finished and a cancelled task
    // start the timer again.
    m_reminderTimer.stop();
    updateTodoTaskCategory(RecordCategory::Todo, RecordCategory::TodoInProgress, m_taskModel.getTodoId(),
                           m_taskModel.getTaskDescription());
}

void TasksListModel::onTaskCancelled() {
    qInfo() << "on task cancelled";
    const auto lastTask = m_taskModel.getLastTask();
    const int id = lastTask ? lastTask->id : -1;
    const QString description = lastTask ? lastTask->description : QString();
    updateTodoTaskCategory(RecordCategory::TodoInProgress, RecordCategory::Todo, id, description);
    startReminderTimer(false);
}

void TasksListModel::onPendingTodoReminder() {
    // The count is passed on even when it is 0; what to do with it is left to the task model.
    m_taskModel.sendPendingReminder(retrievePendingTasksCount());
}

void TasksListModel::onSettingsSaved() {
    if (!m_reminderTimer.isActive()) {
        startReminderTimer(false);
        return;
    }
    qDebug() << "Current interval is" << m_reminderTimer.interval();
    // Saving other settings does not disturb the countdown. Only a changed interval restarts it,
    // and the time already waited is then lost.
    if (m_settings.getReminderIntervalMillis() != m_reminderTimer.interval()) {
        startReminderTimer(true);
    }
}

void TasksListModel::onReevaluation() {
    qInfo() << "#";
    if (m_tasks.empty()) {
        qDebug() << "There're no tasks to reevaluate";
        emit sectionsReevaluated();
        return;
    }

    const QDateTime now = Common::atFixedOffset(m_clock.currentDateTime());
    std::vector<std::shared_ptr<TaskItem>> tasks;
    tasks.reserve(m_tasks.size());
    bool anyChanges = false;
    for (const auto& task : m_tasks) {
        // Removed rows are dropped for good here. An undo after this finds no row and returns
        // false.
        if (task->category == RecordCategory::Removed) {
            continue;
        }
        const auto section = static_cast<CategoryID>(Common::dateToSectionName(task->startTime, now));
        // A started to-do item stays in progress.
        const bool keepInProgress = section == RecordCategory::Todo && task->category == RecordCategory::TodoInProgress;
        if (section != task->category && !keepInProgress) {
            task->category = section;
            anyChanges = true;
        }
        tasks.push_back(task);
    }

    qInfo() << "Any changes:" << anyChanges;
    qInfo() << "Squeezed size:" << tasks.size() << "Original size:" << m_tasks.size();

    // A reset makes views read everything again, so it is done only if a section changed or a row
    // was dropped. Otherwise the new vector is thrown away and the model stays as it is.
    if (anyChanges || tasks.size() != m_tasks.size()) {
        beginResetModel();
        m_tasks.swap(tasks);
        endResetModel();
    }
    // Sent even if no row moved, as in the empty case above, so listeners can count on it after
    // each run.
    emit sectionsReevaluated();
}

} // namespace Models
