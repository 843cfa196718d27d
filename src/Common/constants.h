#pragma once

// File, directory and JSON key names shared by the models and services.
namespace Constants {
constexpr const char* APPLICATION_NAME = "Kestrova";
constexpr const char* APPLICATION_VERSION = "1.0.1.0";

constexpr const char* SETTINGS_FILENAME = "settings.json";
constexpr const char* TASKS_FILENAME = "tasks.json";
constexpr const char* STATES_DIR = "states";
constexpr const char* LOGS_DIR = "logs";
constexpr const char* CRASHES_DIR = "crashes";
constexpr const char* UPDATES_DIRECTORY = "updates";
// Records that left "tasks.json", one file per year of their start: "history/<year>.jsonl".
constexpr const char* HISTORY_DIR = "history";
constexpr const char* STATE_FILE_PATTERN = "%1.json";
constexpr const char* IN_MEMORY_SWITCH = "--in-memory";

// Diagnostics
constexpr const char* LOG_FILENAME_PATTERN = "kestrova-%1.log";
constexpr const char* LOG_FILES_FILTER = "kestrova-*.log";
constexpr const char* LOG_TIMESTAMP_FORMAT = "ddMMyyyy-hhmmss-zzz";
constexpr const char* LOG_MESSAGE_PATTERN = "%{time hh:mm:ss.zzz} %{type} T#%{threadid} %{function} - %{message}";
constexpr const char* RUN_GUARD_PREFIX = "Kestrova_";

// Task record keys
constexpr const char* description = "description";
constexpr const char* start_time = "start_time";
constexpr const char* time_spent = "time_spent";
constexpr const char* tasks = "tasks";

// Timer state
constexpr const char* intervalMillis = "intervalMillis";

// What one task may be: the setup page, the command line and the control interface all keep to it.
constexpr int MAX_DESCRIPTION_LENGTH = 140;               // characters
constexpr int MAX_DURATION_SECONDS = 23 * 3600 + 59 * 60; // 23:59

// Settings keys ("settings.json")
constexpr const char* showTaskbarProgress = "showTaskbarProgress";
constexpr const char* showProgressNotifications = "showProgressNotifications";
constexpr const char* selectedThemeIndex = "selectedThemeIndex";
constexpr const char* selectedTaskCategory = "selectedTaskCategory";
constexpr const char* todoReminderSelectedIndex = "todoReminderSelectedIndex";
constexpr const char* showTrayIcon = "showTrayIcon";
constexpr const char* playSoundWhenTimeIsUp = "playSoundWhenTimeIsUp";
constexpr const char* startAtLogin = "startAtLogin";
constexpr const char* keepRunningInTray = "keepRunningInTray";
constexpr const char* followSystemTheme = "followSystemTheme";
constexpr const char* pauseWhileAway = "pauseWhileAway";
constexpr const char* pauseWhenIdleMinutes = "pauseWhenIdleMinutes";

// Window geometry keys (state "settings")
constexpr const char* appWindowX = "appWindowX";
constexpr const char* appWindowY = "appWindowY";
constexpr const char* appWindowWidth = "appWindowWidth";
constexpr const char* appWindowHeight = "appWindowHeight";

// Tray progress frames: %1 is the frame number, %2 the platform directory
constexpr const char* TRAY_FRAME_PATTERN = ":/assets/progress/%2/progress%1.svg";
constexpr const char* TRAY_FRAME_PLATFORM_DIR = "win";
constexpr int TRAY_FRAME_COUNT = 13;

// Web API endpoints, below the API base URL
constexpr const char* TASKS_CONFIG_ENDPOINT = "tasks_config.json";
constexpr const char* UPDATE_DOCUMENT_ENDPOINT = "update-linux.json";
constexpr const char* UPDATE_LINK_ENDPOINT = "update.json";

// Update check
constexpr const char* UPDATER_STATE = "updater";
constexpr const char* availableUpdateVersion = "availableUpdateVersion";
constexpr const char* availableUpdateFullVersion = "availableUpdateFullVersion";
constexpr const char* pathToUpdate = "pathToUpdate";
constexpr const char* major_version = "major_version";
constexpr const char* minor_version = "minor_version";
constexpr const char* fix_version = "fix_version";
constexpr const char* hotfix_version = "hotfix_version";
constexpr const char* update_link = "update_link";
} // namespace Constants
