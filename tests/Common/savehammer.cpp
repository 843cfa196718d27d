// Saves a growing document to the file named on the command line, as fast as it can, until killed.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "Common/localconfig.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    Common::LocalConfig config(QString::fromLocal8Bit(argv[1]), false);
    QJsonArray tasks;
    for (int round = 0;; ++round) {
        QJsonObject task;
        task.insert("description", QStringLiteral("task %1 ").arg(round).repeated(20));
        task.insert("time_spent", round);
        tasks.append(task);
        if (tasks.size() > 3000) {
            tasks = QJsonArray();
        }
        if (!config.writeConfig(QJsonDocument(QJsonObject{{"tasks", tasks}}))) {
            return 1;
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
