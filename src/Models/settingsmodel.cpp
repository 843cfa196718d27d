/*
 * Keeps the user's preferences and the window geometry, and saves them some time after a change.
 * Preferences live in members: load() reads the settings file into a map and passes each value
 * through its setter, and a save writes the members back into that same map and then to the file.
 * Geometry skips the members and goes straight to and from m_state. A setter that sees a real
 * change stores it, emits its signal and calls justChanged(), which schedules the save through
 * DelayedActionEntity. The timer methods at the end link that class to QObject's timers.
 */
#include "Models/settingsmodel.h"

#include <QDebug>
#include <QJsonDocument>
#include <QTimerEvent>
#include <climits>

#include "Common/constants.h"
#include "Common/jsonnumbers.h"

namespace Models {

namespace {
// The delay is in milliseconds, so a save is due one second after the change that scheduled it.
constexpr int SAVE_DELAY_MILLIS = 1000;
constexpr int SAVE_MAX_POSTPONEMENTS = 5;

// Break and goal keys ("settings.json")
constexpr const char* offerBreaksKey = "offerBreaks";
// doReadAllValues and doSaveAllValues share these keys. Renaming one would leave the value already
// stored in a user's file unread, and the default would take its place.
constexpr const char* shortBreakMinutesKey = "shortBreakMinutes";
constexpr const char* longBreakMinutesKey = "longBreakMinutes";
constexpr const char* longBreakAfterKey = "longBreakAfter";
constexpr const char* autoStartBreaksKey = "autoStartBreaks";
constexpr const char* autoStartNextTaskKey = "autoStartNextTask";
constexpr const char* dailyFocusGoalMinutesKey = "dailyFocusGoalMinutes";
} // namespace

// Reads nothing yet: until load() the members hold their initial values. The empty map gives a
// save made before then something to write into.
SettingsModel::SettingsModel(Common::ISystemEnvironment& environment, QObject* parent)
    : QObject(parent),
      Common::DelayedActionEntity(SAVE_DELAY_MILLIS, SAVE_MAX_POSTPONEMENTS),
      m_state(QStringLiteral("settings"), environment),
      m_config(environment.path({Constants::SETTINGS_FILENAME}), environment.getIsInMemoryOnly()),
      m_settings(std::make_shared<Common::JsonObjectMap>()) {}

int SettingsModel::readGeometry(const char* key, int defaultValue) const {
    // The limits span the whole int range, so this only turns away values that are no usable int.
    // Whether a position fits the screen is checked by the callers.
    return Common::boundedInt(m_state.value(key), INT_MIN, INT_MAX, defaultValue);
}

void SettingsModel::writeGeometry(const char* key, int value) {
    // The value goes into m_state at once and is not compared with the old one, so each call
    // counts as a change and schedules a save.
    m_state.setValue(key, value);
    justChanged();
}

int SettingsModel::getAppPosX(int defaultPosX, int maxPosX) {
    const int x = readGeometry(Constants::appWindowX, defaultPosX);
    // The upper limit is exclusive. With maxPosX 1920 a stored 1919 is kept, while 1920 or -5
    // gives defaultPosX, which is returned unchecked.
    return (0 <= x && x < maxPosX) ? x : defaultPosX;
}

int SettingsModel::getAppPosY(int defaultPosY, int maxPosY) {
    const int y = readGeometry(Constants::appWindowY, defaultPosY);
    return (0 <= y && y < maxPosY) ? y : defaultPosY;
}

int SettingsModel::getAppWidth(int defaultWidth) {
    // Sizes have no limit passed in to compare with, so a stored int is returned as it is.
    return readGeometry(Constants::appWindowWidth, defaultWidth);
}

int SettingsModel::getAppHeight(int defaultHeight) {
    return readGeometry(Constants::appWindowHeight, defaultHeight);
}

void SettingsModel::setAppPosX(int x) {
    qDebug() << x;
    writeGeometry(Constants::appWindowX, x);
}

void SettingsModel::setAppPosY(int y) {
    qDebug() << y;
    writeGeometry(Constants::appWindowY, y);
}

void SettingsModel::setAppWidth(int width) {
    qDebug() << width;
    writeGeometry(Constants::appWindowWidth, width);
}

void SettingsModel::setAppHeight(int height) {
    qDebug() << height;
    writeGeometry(Constants::appWindowHeight, height);
}

void SettingsModel::save() {
    // Drops the scheduled save first, since the next line writes the same values right away. Only
    // this method also syncs m_state; the delayed save writes the settings file alone.
    dropPendingAction();
    doSaveAllValues();
    m_state.sync();
}

void SettingsModel::load() {
    qInfo() << "#";
    // The new map must be in place before doReadAllValues(), which reads through m_settings. Later
    // saves write into this map too, which is how keys unknown to this class survive.
    m_settings = std::shared_ptr<Common::JsonObjectMap>(m_config.readMap());
    m_state.init();
    doReadAllValues();
}

// Turns the chosen index into a period: index 2 gives 30 minutes, or 1800000 ms. Index 0 also gets
// 60 minutes, though its change signal carries false, so the period alone does not tell whether
// reminders are on.
int SettingsModel::getReminderIntervalMillis() const {
    int minutes = 60;
    switch (m_todoReminderSelectedIndex) {
    case 1:
        minutes = 15;
        break;
    case 2:
        minutes = 30;
        break;
    case 3:
        minutes = 60;
        break;
    default:
        break;
    }
    return minutes * 60000;
}

// Every real change schedules a delayed save, so a preference survives an abnormal exit and the
// task list hears of a new reminder period about a second later through settingsSaved().

void SettingsModel::setShowTaskBarProgress(bool value) {
    qInfo() << value;
    // An equal value ends here with no signal and no save. Otherwise the member is set before the
    // signal, so a listener that reads the property back sees the new value.
    if (m_showTaskBarProgress != value) {
        m_showTaskBarProgress = value;
        emit showTaskBarProgressChanged(value);
        justChanged();
    }
}

void SettingsModel::setShowProgressNotifications(bool value) {
    qInfo() << value;
    if (m_showProgressNotifications != value) {
        m_showProgressNotifications = value;
        emit showProgressNotificationsChanged(value);
        justChanged();
    }
}

void SettingsModel::setSelectedThemeIndex(int value) {
    qInfo() << value;
    // The index is stored unchecked. Its range is enforced only when the file is read, so callers
    // must pass a valid choice.
    if (m_selectedThemeIndex != value) {
        m_selectedThemeIndex = value;
        emit selectedThemeIndexChanged(value);
        justChanged();
    }
}

void SettingsModel::setSelectedTaskCategory(int value) {
    qInfo() << value;
    if (m_selectedTaskCategory != value) {
        m_selectedTaskCategory = value;
        emit selectedTaskCategoryChanged(value);
        justChanged();
    }
}

void SettingsModel::setTodoReminderSelectedIndex(int value) {
    qInfo() << value;
    if (m_todoReminderSelectedIndex != value) {
        m_todoReminderSelectedIndex = value;
        // The signal carries whether a reminder is chosen, not the index: going from 1 to 3 emits
        // true again.
        emit todoReminderSelectedIndexChanged(value != 0);
        justChanged();
    }
}

void SettingsModel::setShowTrayIcon(bool value) {
    qInfo() << value;
    if (m_showTrayIcon != value) {
        m_showTrayIcon = value;
        emit showTrayIconChanged(value);
        justChanged();
    }
}

void SettingsModel::setFollowSystemTheme(bool value) {
    setFlag(m_followSystemTheme, value, &SettingsModel::followSystemThemeChanged);
}

void SettingsModel::setPlaySound(bool value) {
    setFlag(m_playSound, value, &SettingsModel::playSoundChanged);
}

void SettingsModel::setStartAtLogin(bool value) {
    setFlag(m_startAtLogin, value, &SettingsModel::startAtLoginChanged);
}

void SettingsModel::setCheckForUpdates(bool value) {
    setFlag(m_checkForUpdates, value, &SettingsModel::checkForUpdatesChanged);
}

void SettingsModel::setKeepRunningInTray(bool value) {
    setFlag(m_keepRunningInTray, value, &SettingsModel::keepRunningInTrayChanged);
}

void SettingsModel::setOfferBreaks(bool value) {
    setFlag(m_offerBreaks, value, &SettingsModel::offerBreaksChanged);
}

void SettingsModel::setShortBreakMinutes(int value) {
    // A value out of range is ignored: the old one stays and nothing is emitted. The two setters
    // below do the same with their own limits.
    if (1 <= value && value <= MAX_SHORT_BREAK_MINUTES) {
        setNumber(m_shortBreakMinutes, value, &SettingsModel::shortBreakMinutesChanged);
    }
}

void SettingsModel::setLongBreakMinutes(int value) {
    if (1 <= value && value <= MAX_LONG_BREAK_MINUTES) {
        setNumber(m_longBreakMinutes, value, &SettingsModel::longBreakMinutesChanged);
    }
}

void SettingsModel::setLongBreakAfter(int value) {
    if (1 <= value && value <= MAX_LONG_BREAK_AFTER) {
        setNumber(m_longBreakAfter, value, &SettingsModel::longBreakAfterChanged);
    }
}

void SettingsModel::setAutoStartBreaks(bool value) {
    setFlag(m_autoStartBreaks, value, &SettingsModel::autoStartBreaksChanged);
}

void SettingsModel::setAutoStartNextTask(bool value) {
    setFlag(m_autoStartNextTask, value, &SettingsModel::autoStartNextTaskChanged);
}

void SettingsModel::setDailyFocusGoalMinutes(int value) {
    // 0 is accepted apart from the range. A value from 1 up to just below the minimum is ignored
    // here, while doReadAllValues turns it into 0 before calling.
    if (value == 0 || (MIN_DAILY_GOAL_MINUTES <= value && value <= MAX_DAILY_GOAL_MINUTES)) {
        setNumber(m_dailyFocusGoalMinutes, value, &SettingsModel::dailyFocusGoalMinutesChanged);
    }
}

// Common body of the int setters that have already checked their range. `changed` is the signal to
// emit, passed as a member pointer; it is called after the member is set and before the save is
// scheduled.
void SettingsModel::setNumber(int& member, int value, void (SettingsModel::*changed)(int)) {
    qInfo() << value;
    if (member != value) {
        member = value;
        emit(this->*changed)(value);
        justChanged();
    }
}

void SettingsModel::setPauseWhileAway(bool value) {
    setFlag(m_pauseWhileAway, value, &SettingsModel::pauseWhileAwayChanged);
}

void SettingsModel::setPauseWhenIdleMinutes(int value) {
    // Unlike the break lengths, a value outside the choices is not ignored but becomes 0: 7 ends
    // up as 0, and with 0 already stored nothing is emitted.
    if (value != 5 && value != 10 && value != 15 && value != 30) {
        value = 0;
    }
    qInfo() << value;
    if (m_pauseWhenIdleMinutes != value) {
        m_pauseWhenIdleMinutes = value;
        emit pauseWhenIdleMinutesChanged(value);
        justChanged();
    }
}

// Set at run time and not written by doSaveAllValues, so a change is signalled but schedules no
// save. The same holds for setIdleAvailable.
void SettingsModel::setLockAndSleepAvailable(bool value) {
    if (m_lockAndSleepAvailable != value) {
        m_lockAndSleepAvailable = value;
        emit lockAndSleepAvailableChanged(value);
    }
}

void SettingsModel::setIdleAvailable(bool value) {
    if (m_idleAvailable != value) {
        m_idleAvailable = value;
        emit idleAvailableChanged(value);
    }
}

// The bool counterpart of setNumber, with the same order: store, emit, schedule.
void SettingsModel::setFlag(bool& member, bool value, void (SettingsModel::*changed)(bool)) {
    qInfo() << value;
    if (member != value) {
        member = value;
        emit(this->*changed)(value);
        justChanged();
    }
}

void SettingsModel::doReadAllValues() {
    // Every value goes through its setter, so loading emits signals for those that differ from the
    // current members, and schedules a save if there are any. A key missing from the file sets its
    // default, also on a repeated load.
    const Common::JsonObjectMap& map = *m_settings;
    // Values of the wrong JSON type, numbers that are not whole and choices past their lists fall
    // back to the defaults.
    setShowTaskBarProgress(map.value(Constants::showTaskbarProgress).toBool(true));
    setShowProgressNotifications(map.value(Constants::showProgressNotifications).toBool(true));
    setSelectedThemeIndex(Common::boundedInt(map.value(Constants::selectedThemeIndex), 0, THEME_CHOICES - 1, 0));
    setSelectedTaskCategory(
        Common::boundedInt(map.value(Constants::selectedTaskCategory), 0, TASK_CATEGORY_CHOICES - 1, 0));
    // The default index 2 stands for 30 minutes in getReminderIntervalMillis.
    setTodoReminderSelectedIndex(
        Common::boundedInt(map.value(Constants::todoReminderSelectedIndex), 0, REMINDER_CHOICES - 1, 2));
    setShowTrayIcon(map.value(Constants::showTrayIcon).toBool(true));
    setPlaySound(map.value(Constants::playSoundWhenTimeIsUp).toBool(true));
    setStartAtLogin(map.value(Constants::startAtLogin).toBool(false));
    setKeepRunningInTray(map.value(Constants::keepRunningInTray).toBool(false));
    setFollowSystemTheme(map.value(Constants::followSystemTheme).toBool(true));
    setOfferBreaks(map.value(offerBreaksKey).toBool(true));
    // The limits match those of the setter, which would ignore a value out of range and keep the
    // previous one. A stored 0 therefore becomes 5 minutes here instead of leaving the old length.
    setShortBreakMinutes(Common::boundedInt(map.value(shortBreakMinutesKey), 1, MAX_SHORT_BREAK_MINUTES, 5));
    setLongBreakMinutes(Common::boundedInt(map.value(longBreakMinutesKey), 1, MAX_LONG_BREAK_MINUTES, 15));
    setLongBreakAfter(Common::boundedInt(map.value(longBreakAfterKey), 1, MAX_LONG_BREAK_AFTER, 4));
    setAutoStartBreaks(map.value(autoStartBreaksKey).toBool(false));
    setAutoStartNextTask(map.value(autoStartNextTaskKey).toBool(false));
    const int goal = Common::boundedInt(map.value(dailyFocusGoalMinutesKey), 0, MAX_DAILY_GOAL_MINUTES, 0);
    // A goal above 0 but below the minimum passes the bounds above, yet the setter would ignore it
    // and keep the previous goal, so it is turned into 0 first.
    setDailyFocusGoalMinutes(goal < MIN_DAILY_GOAL_MINUTES ? 0 : goal);
    setPauseWhileAway(map.value(Constants::pauseWhileAway).toBool(true));
    // The bounds are wider than the choices and the setter does the rest: a stored 20 gets through
    // here and becomes 0 there.
    setPauseWhenIdleMinutes(Common::boundedInt(map.value(Constants::pauseWhenIdleMinutes), 0, 60, 0));
    setCheckForUpdates(map.value(Constants::checkForUpdates).toBool(true));
}

void SettingsModel::doSaveAllValues() {
    qInfo() << "#";
    // Other keys of the file are kept as they are.
    m_settings->insert(Constants::showTaskbarProgress, m_showTaskBarProgress);
    m_settings->insert(Constants::showProgressNotifications, m_showProgressNotifications);
    m_settings->insert(Constants::selectedThemeIndex, m_selectedThemeIndex);
    m_settings->insert(Constants::selectedTaskCategory, m_selectedTaskCategory);
    m_settings->insert(Constants::todoReminderSelectedIndex, m_todoReminderSelectedIndex);
    m_settings->insert(Constants::showTrayIcon, m_showTrayIcon);
    m_settings->insert(Constants::playSoundWhenTimeIsUp, m_playSound);
    m_settings->insert(Constants::startAtLogin, m_startAtLogin);
    m_settings->insert(Constants::keepRunningInTray, m_keepRunningInTray);
    m_settings->insert(Constants::followSystemTheme, m_followSystemTheme);
    m_settings->insert(offerBreaksKey, m_offerBreaks);
    m_settings->insert(shortBreakMinutesKey, m_shortBreakMinutes);
    m_settings->insert(longBreakMinutesKey, m_longBreakMinutes);
    m_settings->insert(longBreakAfterKey, m_longBreakAfter);
    m_settings->insert(autoStartBreaksKey, m_autoStartBreaks);
    m_settings->insert(autoStartNextTaskKey, m_autoStartNextTask);
    m_settings->insert(dailyFocusGoalMinutesKey, m_dailyFocusGoalMinutes);
    m_settings->insert(Constants::pauseWhileAway, m_pauseWhileAway);
    m_settings->insert(Constants::pauseWhenIdleMinutes, m_pauseWhenIdleMinutes);
    m_settings->insert(Constants::checkForUpdates, m_checkForUpdates);
    m_config.writeConfig(QJsonDocument(m_settings->toJsonObject()));
    // Emitted after the write, for direct and delayed saves alike, so listeners are told once for
    // a group of changes saved together.
    emit settingsSaved();
}

// Timer events of this object go to DelayedActionEntity, which starts and stops its timer through
// the two methods below.
void SettingsModel::timerEvent(QTimerEvent* event) {
    onQtTimer(event);
}

void SettingsModel::doKillTimer(int timerId) {
    killTimer(timerId);
}

int SettingsModel::doStartTimer(int interval, Qt::TimerType type) {
    return startTimer(interval, type);
}

// The delayed save. It leaves m_state.sync() to save().
void SettingsModel::doOnTimer() {
    doSaveAllValues();
}

void SettingsModel::callBaseTimer(QTimerEvent* event) {
    // Names the base class on purpose: a plain timerEvent(event) would call the override above and
    // hand the event to onQtTimer again.
    QObject::timerEvent(event);
}

} // namespace Models
