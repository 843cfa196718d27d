// Ages records out (named "<run> <round> #<n>", the run given as the argument) of the task list and saves it, round
// after round, until killed. Each round writes a task list with five records too old to keep and one fresh one, loads
// it and saves it: the old ones go to the archive first, then the list is written without them.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cstdio>

#include "Common/systemenvironment.h"
#include "History/archivewriter.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "Services/devnullnotificationservice.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    Common::SystemEnvironment environment(QCoreApplication::arguments());
    environment.ensureSystemDirectoryExists();
    Services::DevNullNotificationService notifications;
    Models::SettingsModel settings(environment);
    Common::SystemClock clock;
    Models::TaskModel timer(environment, notifications, settings, clock);
    History::ArchiveWriter archive(environment);
    const QString run = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("run");
    const QDateTime old = QDateTime::currentDateTime().addDays(-60);

    for (int round = 0;; ++round) {
        QJsonArray tasks;
        for (int i = 0; i < 5; ++i) {
            tasks.append(QJsonObject{{"description", QStringLiteral("%1 %2 #%3").arg(run).arg(round).arg(i)},
                                     {"start_time", old.addSecs(round * 10 + i).toString(Qt::ISODate)},
                                     {"time_spent", 60000}});
        }
        tasks.append(QJsonObject{{"description", QStringLiteral("fresh %1").arg(round)},
                                 {"start_time", QDateTime::currentDateTime().toString(Qt::ISODate)},
                                 {"time_spent", 1000}});
        QSaveFile file(environment.path({"tasks.json"}));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson()) < 0 ||
            !file.commit()) {
            return 1;
        }
        Models::TasksListModel list(environment, timer, settings, clock, archive);
        list.load();
        list.save();
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
