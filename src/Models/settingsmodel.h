#pragma once

#include <QObject>
#include <memory>

#include "Common/delayedactionentity.h"
#include "Common/isystemenvironment.h"
#include "Common/jsonobjectmap.h"
#include "Common/localconfig.h"
#include "Common/statefulentity.h"

namespace Models {

// The user's preferences ("settings.json") and the main window's geometry (state "settings").
class SettingsModel : public QObject, public Common::DelayedActionEntity {
    Q_OBJECT
    Q_PROPERTY(bool showTaskBarProgress READ getShowTaskBarProgress WRITE setShowTaskBarProgress NOTIFY
                   showTaskBarProgressChanged)
    Q_PROPERTY(bool showProgressNotifications READ getShowProgressNotifications WRITE setShowProgressNotifications
                   NOTIFY showProgressNotificationsChanged)
    Q_PROPERTY(bool useSimplifiedUI READ getUseSimplifiedUI NOTIFY useSimplifiedUIChanged)
    Q_PROPERTY(
        int selectedThemeIndex READ getSelectedThemeIndex WRITE setSelectedThemeIndex NOTIFY selectedThemeIndexChanged)
    Q_PROPERTY(int selectedTaskCategory READ getSelectedTaskCategory WRITE setSelectedTaskCategory NOTIFY
                   selectedTaskCategoryChanged)
    // The change signal carries whether a reminder is on, not the index.
    Q_PROPERTY(int todoReminderSelectedIndex READ getTodoReminderSelectedIndex WRITE setTodoReminderSelectedIndex NOTIFY
                   todoReminderSelectedIndexChanged)
    Q_PROPERTY(bool showTrayIcon READ getShowTrayIcon WRITE setShowTrayIcon NOTIFY showTrayIconChanged)
    Q_PROPERTY(bool playSound READ getPlaySound WRITE setPlaySound NOTIFY playSoundChanged)
    Q_PROPERTY(bool startAtLogin READ getStartAtLogin WRITE setStartAtLogin NOTIFY startAtLoginChanged)
    Q_PROPERTY(
        bool keepRunningInTray READ getKeepRunningInTray WRITE setKeepRunningInTray NOTIFY keepRunningInTrayChanged)
    // True: the desktop's colour scheme picks the theme; false: selectedThemeIndex does.
    // The update check at start and the remote configuration fetch; off means no network at all.
    Q_PROPERTY(bool checkForUpdates READ getCheckForUpdates WRITE setCheckForUpdates NOTIFY checkForUpdatesChanged)
    Q_PROPERTY(
        bool followSystemTheme READ getFollowSystemTheme WRITE setFollowSystemTheme NOTIFY followSystemThemeChanged)
    // Breaks between tasks: lengths in minutes, the long one after every longBreakAfter tasks.
    Q_PROPERTY(bool offerBreaks READ getOfferBreaks WRITE setOfferBreaks NOTIFY offerBreaksChanged)
    Q_PROPERTY(
        int shortBreakMinutes READ getShortBreakMinutes WRITE setShortBreakMinutes NOTIFY shortBreakMinutesChanged)
    Q_PROPERTY(int longBreakMinutes READ getLongBreakMinutes WRITE setLongBreakMinutes NOTIFY longBreakMinutesChanged)
    Q_PROPERTY(int longBreakAfter READ getLongBreakAfter WRITE setLongBreakAfter NOTIFY longBreakAfterChanged)
    Q_PROPERTY(bool autoStartBreaks READ getAutoStartBreaks WRITE setAutoStartBreaks NOTIFY autoStartBreaksChanged)
    Q_PROPERTY(
        bool autoStartNextTask READ getAutoStartNextTask WRITE setAutoStartNextTask NOTIFY autoStartNextTaskChanged)
    // Minutes of focus a day; 0 for no goal.
    Q_PROPERTY(int dailyFocusGoalMinutes READ getDailyFocusGoalMinutes WRITE setDailyFocusGoalMinutes NOTIFY
                   dailyFocusGoalMinutesChanged)
    // Pause a task while the screen is locked or the computer sleeps.
    Q_PROPERTY(bool pauseWhileAway READ getPauseWhileAway WRITE setPauseWhileAway NOTIFY pauseWhileAwayChanged)
    // Minutes without keyboard or mouse after which a task pauses: 0 (never), 5, 10, 15 or 30.
    Q_PROPERTY(int pauseWhenIdleMinutes READ getPauseWhenIdleMinutes WRITE setPauseWhenIdleMinutes NOTIFY
                   pauseWhenIdleMinutesChanged)
    // Whether this desktop tells when the screen locks or the machine sleeps, and when the user is idle;
    // known once the program has looked, not saved.
    Q_PROPERTY(bool lockAndSleepAvailable READ getLockAndSleepAvailable NOTIFY lockAndSleepAvailableChanged)
    Q_PROPERTY(bool idleAvailable READ getIdleAvailable NOTIFY idleAvailableChanged)

public:
    explicit SettingsModel(Common::ISystemEnvironment& environment, QObject* parent = nullptr);

    // Window geometry, read from the state each time. Positions outside [0, max) give the default.
    Q_INVOKABLE int getAppPosX(int defaultPosX, int maxPosX);
    Q_INVOKABLE int getAppPosY(int defaultPosY, int maxPosY);
    Q_INVOKABLE int getAppWidth(int defaultWidth);
    Q_INVOKABLE int getAppHeight(int defaultHeight);
    Q_INVOKABLE void setAppPosX(int x);
    Q_INVOKABLE void setAppPosY(int y);
    Q_INVOKABLE void setAppWidth(int width);
    Q_INVOKABLE void setAppHeight(int height);

    // Writes the preferences and the geometry at once.
    Q_INVOKABLE void save();

    void load();

    // The to-do reminder period; "Never" and unknown choices give an hour.
    int getReminderIntervalMillis() const;

    bool getShowTaskBarProgress() const { return m_showTaskBarProgress; }
    bool getShowProgressNotifications() const { return m_showProgressNotifications; }
    bool getUseSimplifiedUI() const { return false; }
    int getSelectedThemeIndex() const { return m_selectedThemeIndex; }
    int getSelectedTaskCategory() const { return m_selectedTaskCategory; }
    int getTodoReminderSelectedIndex() const { return m_todoReminderSelectedIndex; }
    bool getShowTrayIcon() const { return m_showTrayIcon; }
    bool getPlaySound() const { return m_playSound; }
    bool getStartAtLogin() const { return m_startAtLogin; }
    bool getKeepRunningInTray() const { return m_keepRunningInTray; }
    bool getFollowSystemTheme() const { return m_followSystemTheme; }
    bool getOfferBreaks() const { return m_offerBreaks; }
    int getShortBreakMinutes() const { return m_shortBreakMinutes; }
    int getLongBreakMinutes() const { return m_longBreakMinutes; }
    int getLongBreakAfter() const { return m_longBreakAfter; }
    bool getAutoStartBreaks() const { return m_autoStartBreaks; }
    bool getAutoStartNextTask() const { return m_autoStartNextTask; }
    int getDailyFocusGoalMinutes() const { return m_dailyFocusGoalMinutes; }

    // The choices of the drop-downs: light and dark; Today to ThisMonth; never and three periods.
    static constexpr int THEME_CHOICES = 2;
    static constexpr int TASK_CATEGORY_CHOICES = 4;
    static constexpr int REMINDER_CHOICES = 4;
    // What the break and goal settings accept; values outside give the default.
    static constexpr int MAX_SHORT_BREAK_MINUTES = 60;
    static constexpr int MAX_LONG_BREAK_MINUTES = 120;
    static constexpr int MAX_LONG_BREAK_AFTER = 12;
    static constexpr int MIN_DAILY_GOAL_MINUTES = 30;
    static constexpr int MAX_DAILY_GOAL_MINUTES = 12 * 60;
    bool getPauseWhileAway() const { return m_pauseWhileAway; }
    int getPauseWhenIdleMinutes() const { return m_pauseWhenIdleMinutes; }
    bool getLockAndSleepAvailable() const { return m_lockAndSleepAvailable; }
    bool getIdleAvailable() const { return m_idleAvailable; }
    void setLockAndSleepAvailable(bool value);
    void setIdleAvailable(bool value);
    bool getCheckForUpdates() const { return m_checkForUpdates; }

    void setShowTaskBarProgress(bool value);
    void setShowProgressNotifications(bool value);
    void setSelectedThemeIndex(int value);
    void setSelectedTaskCategory(int value);
    void setTodoReminderSelectedIndex(int value);
    void setShowTrayIcon(bool value);
    void setPlaySound(bool value);
    void setStartAtLogin(bool value);
    void setKeepRunningInTray(bool value);
    void setCheckForUpdates(bool value);
    void setFollowSystemTheme(bool value);
    void setOfferBreaks(bool value);
    void setShortBreakMinutes(int value);
    void setLongBreakMinutes(int value);
    void setLongBreakAfter(int value);
    void setAutoStartBreaks(bool value);
    void setAutoStartNextTask(bool value);
    void setDailyFocusGoalMinutes(int value);
    void setPauseWhileAway(bool value);
    // Other values than the offered ones switch the idle pause off.
    void setPauseWhenIdleMinutes(int value);

signals:
    void showTaskBarProgressChanged(bool value);
    void showProgressNotificationsChanged(bool value);
    void useSimplifiedUIChanged(bool value);
    void selectedThemeIndexChanged(int value);
    void selectedTaskCategoryChanged(int value);
    void todoReminderSelectedIndexChanged(bool reminderOn);
    void showTrayIconChanged(bool value);
    void playSoundChanged(bool value);
    void startAtLoginChanged(bool value);
    void keepRunningInTrayChanged(bool value);
    void checkForUpdatesChanged(bool value);
    void followSystemThemeChanged(bool value);
    void offerBreaksChanged(bool value);
    void shortBreakMinutesChanged(int value);
    void longBreakMinutesChanged(int value);
    void longBreakAfterChanged(int value);
    void autoStartBreaksChanged(bool value);
    void autoStartNextTaskChanged(bool value);
    void dailyFocusGoalMinutesChanged(int value);
    void pauseWhileAwayChanged(bool value);
    void pauseWhenIdleMinutesChanged(int value);
    void lockAndSleepAvailableChanged(bool value);
    void idleAvailableChanged(bool value);
    void settingsSaved();

protected:
    void timerEvent(QTimerEvent* event) override;
    void doKillTimer(int timerId) override;
    int doStartTimer(int interval, Qt::TimerType type) override;
    void doOnTimer() override;
    void callBaseTimer(QTimerEvent* event) override;

private:
    void doReadAllValues();
    void doSaveAllValues();
    int readGeometry(const char* key, int defaultValue) const;
    void writeGeometry(const char* key, int value);
    void setFlag(bool& member, bool value, void (SettingsModel::*changed)(bool));
    void setNumber(int& member, int value, void (SettingsModel::*changed)(int));

    Common::StatefulEntity m_state;
    Common::LocalConfig m_config;
    std::shared_ptr<Common::JsonObjectMap> m_settings;
    int m_selectedThemeIndex = 0;
    int m_selectedTaskCategory = 0;
    int m_todoReminderSelectedIndex = 2;
    bool m_showTaskBarProgress = true;
    bool m_showProgressNotifications = true;
    bool m_showTrayIcon = true;
    bool m_playSound = true;
    bool m_startAtLogin = false;
    bool m_keepRunningInTray = false;
    bool m_checkForUpdates = true;
    bool m_followSystemTheme = true;
    bool m_offerBreaks = true;
    int m_shortBreakMinutes = 5;
    int m_longBreakMinutes = 15;
    int m_longBreakAfter = 4;
    bool m_autoStartBreaks = false;
    bool m_autoStartNextTask = false;
    int m_dailyFocusGoalMinutes = 0;
    bool m_pauseWhileAway = true;
    int m_pauseWhenIdleMinutes = 0;
    bool m_lockAndSleepAvailable = true;
    bool m_idleAvailable = true;
};

} // namespace Models
