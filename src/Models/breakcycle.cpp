/*
 * Keeps one current offer, a break or the next task, and moves it on as the task model reports
 * tasks and breaks starting and ending. A finished task raises the count and offers a break,
 * startBreak() hands the break to the task model, and the model's own signals then clear the offer
 * or replace it with the next task. initialize() should run before the first task, since it
 * replaces the count and the last end with the stored ones.
 */
#include "Models/breakcycle.h"

#include <QDebug>

#include "Common/jsonnumbers.h"
#include "Models/taskslistmodel.h"

namespace Models {

namespace {
constexpr const char* tasksSinceLongBreakKey = "tasksSinceLongBreak";
constexpr const char* lastTaskEndKey = "lastTaskEnd";
constexpr qint64 RESET_SLACK_MILLIS = 3600 * 1000;
// Skipped long breaks let the count grow past the setting; far beyond it, it means the same.
constexpr int MAX_TASKS_SINCE_LONG_BREAK = 1000;
// The end of the year 9999, in milliseconds since the epoch: any later end is no time this program wrote.
constexpr qint64 MAX_TASK_END_MILLIS = 253402300799999LL;
} // namespace

// The other objects are held by reference and must outlive this one.
BreakCycle::BreakCycle(Common::ISystemEnvironment& environment, TaskModel& taskModel, SettingsModel& settings,
                       Services::INotificationService& notificationService, Common::IClock& clock, QObject* parent)
    : QObject(parent),
      m_state(QStringLiteral("breaks"), environment),
      m_taskModel(taskModel),
      m_settings(settings),
      m_notificationService(notificationService),
      m_clock(clock) {
    connect(&m_taskModel, &TaskModel::taskStarted, this, &BreakCycle::onTaskStarted);
    connect(&m_taskModel, &TaskModel::taskFinished, this, &BreakCycle::onTaskFinished);
    connect(&m_taskModel, &TaskModel::breakStarted, this, &BreakCycle::onBreakStarted);
    connect(&m_taskModel, &TaskModel::breakEnded, this, &BreakCycle::onBreakEnded);
    // Switching offers off also drops an offer already standing; switching them on brings none by
    // itself.
    connect(&m_settings, &SettingsModel::offerBreaksChanged, this, [this](bool on) {
        if (!on) {
            setOffer(Offer::None);
        }
    });
}

// A null list is allowed: firstTodoRow() then finds nothing. The last duration and description are
// not stored, so after a restart they are empty until a task finishes.
void BreakCycle::initialize(TasksListModel* todoSource) {
    m_todoSource = todoSource;
    m_state.init();
    setTasksSinceLongBreak(Common::boundedInt(m_state.value(tasksSinceLongBreakKey), 0, MAX_TASKS_SINCE_LONG_BREAK, 0));
    // save() writes 0 when no end is known, which is below the lower bound of 1, so a result of 0
    // gives an invalid QDateTime.
    const qint64 end = Common::boundedInteger(m_state.value(lastTaskEndKey), 1, MAX_TASK_END_MILLIS, 0);
    m_lastTaskEnd = end > 0 ? QDateTime::fromMSecsSinceEpoch(end) : QDateTime();
}

QString BreakCycle::getOffer() const {
    switch (m_offer) {
    case Offer::ShortBreak:
        return QStringLiteral("short-break");
    case Offer::LongBreak:
        return QStringLiteral("long-break");
    case Offer::NextTask:
        return QStringLiteral("next-task");
    case Offer::None:
        break;
    }
    return QStringLiteral("none");
}

// Whole minutes, rounded down: a last task of 1,500,000 ms gives 25, one of 90,000 ms gives 1.
int BreakCycle::getOfferMinutes() const {
    switch (m_offer) {
    case Offer::ShortBreak:
        return m_settings.getShortBreakMinutes();
    case Offer::LongBreak:
        return m_settings.getLongBreakMinutes();
    case Offer::NextTask:
        return m_lastDurationMillis / 60000;
    case Offer::None:
        break;
    }
    return 0;
}

// The offer stays until breakStarted reaches onBreakStarted(). The check matters for the queued
// automatic start as well: an offer skipped in the meantime makes that call do nothing.
bool BreakCycle::startBreak() {
    if (m_taskModel.getInProgress() || (m_offer != Offer::ShortBreak && m_offer != Offer::LongBreak)) {
        qWarning() << "No break offered";
        return false;
    }
    const bool longBreak = m_offer == Offer::LongBreak;
    const int minutes = longBreak ? m_settings.getLongBreakMinutes() : m_settings.getShortBreakMinutes();
    return m_taskModel.startBreak(minutes * 60000, longBreak);
}

bool BreakCycle::skip() {
    if (m_offer == Offer::None) {
        qWarning() << "Nothing to skip";
        return false;
    }
    qInfo() << getOffer();
    // A skipped long break is still owed: the count stays, and the next task's end offers it again.
    setOffer(Offer::None);
    return true;
}

// Tries the first to-do, then the last task again, then a plain start(). It does not need a
// next-task offer, only that nothing is in progress.
bool BreakCycle::startNextTask() {
    if (m_taskModel.getInProgress()) {
        qWarning() << "Something runs already";
        return false;
    }
    const int row = m_lastFromTodo ? firstTodoRow() : -1;
    if (row >= 0 && m_todoSource->startTodoTask(static_cast<size_t>(row))) {
        return m_taskModel.start();
    }
    if (m_lastDurationMillis > 0) {
        return m_taskModel.start(m_lastDurationMillis, m_lastDescription);
    }
    return m_taskModel.start();
}

bool BreakCycle::act(const QString& actionKey) {
    if (actionKey == QLatin1String(START_BREAK_ACTION)) {
        return startBreak();
    }
    if (actionKey == QLatin1String(SKIP_BREAK_ACTION)) {
        return skip();
    }
    if (actionKey == QLatin1String(NEXT_TASK_ACTION)) {
        return startNextTask();
    }
    qWarning() << "Unknown action" << actionKey;
    return false;
}

// Picks the row by the same rule as startNextTask(), so the two should be changed together.
QString BreakCycle::nextTaskDescription() const {
    const int row = m_lastFromTodo ? firstTodoRow() : -1;
    if (row >= 0) {
        return m_todoSource->data(m_todoSource->index(row), TasksListModel::DescriptionRole).toString();
    }
    return m_lastDescription;
}

void BreakCycle::onTaskStarted() {
    setOffer(Offer::None);
    // A long pause in work is rest enough: the cycle starts over.
    const qint64 slack = m_settings.getLongBreakMinutes() * 60000LL + RESET_SLACK_MILLIS;
    // With a long break of 15 minutes the slack is 900,000 + 3,600,000 ms, so only a pause of more
    // than 75 minutes resets the count. Without a known end there is no pause to measure.
    if (m_lastTaskEnd.isValid() && m_lastTaskEnd.msecsTo(m_clock.currentDateTime()) > slack) {
        qInfo() << "cycle starts over after a pause since" << m_lastTaskEnd;
        setTasksSinceLongBreak(0);
        save();
    }
}

void BreakCycle::onTaskFinished() {
    m_lastDurationMillis = m_taskModel.getDurationMillis();
    m_lastDescription = m_taskModel.getTaskDescription();
    // The list numbers the record itself; the timer still knows the to-do it came from.
    m_lastFromTodo = m_taskModel.getTodoId() >= 0;
    m_lastTaskEnd = m_clock.currentDateTime();
    // With offers off the count stands still, but the end is saved so the next start can still
    // measure the pause.
    if (!m_settings.getOfferBreaks()) {
        save();
        return;
    }
    setTasksSinceLongBreak(qMin(m_tasksSinceLongBreak + 1, MAX_TASKS_SINCE_LONG_BREAK));
    save();
    // With a long break after 4 tasks, a count rising from 3 to 4 offers the long one; >= keeps
    // offering it at 5 and above after a skip.
    setOffer(m_tasksSinceLongBreak >= m_settings.getLongBreakAfter() ? Offer::LongBreak : Offer::ShortBreak);
    if (m_settings.getAutoStartBreaks()) {
        // After the task model has finished with the task that just ended.
        QMetaObject::invokeMethod(this, &BreakCycle::startBreak, Qt::QueuedConnection);
    }
}

void BreakCycle::onBreakStarted() {
    if (m_taskModel.getPhaseValue() == TaskModel::Phase::LongBreak) {
        setTasksSinceLongBreak(0);
        save();
    }
    setOffer(Offer::None);
}

// A break cut short offers nothing, as onBreakStarted() has already cleared the offer.
void BreakCycle::onBreakEnded(bool timeUp) {
    if (!timeUp) {
        return;
    }
    m_notificationService.sendActionNotification(tr("Break is over"), nextTaskDescription(),
                                                 {QLatin1String(NEXT_TASK_ACTION), tr("Start next task")});
    setOffer(Offer::NextTask);
    if (m_settings.getAutoStartNextTask()) {
        QMetaObject::invokeMethod(this, &BreakCycle::startNextTask, Qt::QueuedConnection);
    }
}

void BreakCycle::setOffer(Offer offer) {
    if (m_offer != offer) {
        m_offer = offer;
        qInfo() << getOffer();
        emit offerChanged();
    }
}

void BreakCycle::setTasksSinceLongBreak(int count) {
    if (m_tasksSinceLongBreak != count) {
        m_tasksSinceLongBreak = count;
        emit tasksSinceLongBreakChanged(count);
    }
}

void BreakCycle::save() {
    m_state.setValue(tasksSinceLongBreakKey, m_tasksSinceLongBreak);
    // Milliseconds since the epoch: a pause measured across a restart ignores time zones.
    m_state.setValue(lastTaskEndKey, m_lastTaskEnd.isValid() ? double(m_lastTaskEnd.toMSecsSinceEpoch()) : 0.0);
    m_state.sync();
}

// Finds the to-do that sorts first by lessThan(), which need not be the lowest row; -1 when there
// is none. The test first < 0 comes before lessThan(), so -1 is never cast to an index.
int BreakCycle::firstTodoRow() const {
    if (m_todoSource == nullptr) {
        return -1;
    }
    int first = -1;
    for (int row = 0; row < m_todoSource->rowCount(); ++row) {
        const auto r = static_cast<size_t>(row);
        if (m_todoSource->isInCategory(r, Common::RecordCategory::Todo) &&
            (first < 0 || m_todoSource->lessThan(r, static_cast<size_t>(first)))) {
            first = row;
        }
    }
    return first;
}

} // namespace Models
