#pragma once

#include <QDateTime>
#include <QStringList>

#include "Common/systemenvironment.h"
#include "History/archivewriter.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "fakeclock.h"
#include "recordingnotificationservice.h"
#include "temporarydataroot.h"

namespace TestSupport {

// The models as the program stacks them (settings, the timer, the archive and the task list) on a
// fresh data root and a clock the test moves. Nothing is loaded: each test initialises what it needs.
struct ModelStack {
    explicit ModelStack(const QDateTime& now = FakeClock().currentDateTime(), const QStringList& arguments = {})
        : environment(arguments),
          settings(environment),
          clock(now),
          timer(environment, notifications, settings, clock),
          archive(environment),
          list(environment, timer, settings, clock, archive) {
        environment.ensureSystemDirectoryExists();
    }

    // A second task list on the same files, as after a restart.
    struct Reopened {
        explicit Reopened(ModelStack& stack)
            : timer(stack.environment, notifications, stack.settings, stack.clock),
              list(stack.environment, timer, stack.settings, stack.clock, stack.archive) {}
        RecordingNotificationService notifications;
        Models::TaskModel timer;
        Models::TasksListModel list;
    };

    TemporaryDataRoot root;
    Common::SystemEnvironment environment;
    RecordingNotificationService notifications;
    Models::SettingsModel settings;
    FakeClock clock;
    Models::TaskModel timer;
    History::ArchiveWriter archive;
    Models::TasksListModel list;
};

} // namespace TestSupport
