#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include "Common/statefulentity.h"
#include "Services/updatescheckerworker.h"

namespace Common {
class ISystemEnvironment;
}

namespace Services {

// Starts the once-per-start update check on its own thread and relays its announcement.
class UpdateService : public QObject {
    Q_OBJECT
public:
    // `apiBaseUrl`: the web API's, ending in "/v1/".
    UpdateService(Common::ISystemEnvironment& environment, const QString& apiBaseUrl, QObject* parent = nullptr);
    ~UpdateService() override;

    void initialize();
    void startChecking(const QString& applicationDirPath);
    // Ends a check that is still running (aborting its request) and waits until its thread has
    // finished, so that it cannot outlive the program's shutdown.
    void stopChecking();

    // Apply to checks started afterwards.
    void setRequestTimeout(int milliseconds) { m_requestTimeout = milliseconds; }
    void setStartDelay(int milliseconds) { m_startDelay = milliseconds; }

signals:
    void updateAvailable(QString updateLink);
    void cancelChecking();

private:
    void doStartChecking(const QString& pathToUpdate, const QString& applicationDirPath);
    void updateSettings();

    Common::ISystemEnvironment& m_environment;
    QString m_apiBaseUrl;
    UpdatesCheckerWorker* m_worker = nullptr;
    QList<QPointer<QThread>> m_threads; // every check started, finished ones included
    Common::StatefulEntity m_state;
    int m_requestTimeout = UpdatesCheckerWorker::DEFAULT_REQUEST_TIMEOUT; // milliseconds
    int m_startDelay = UpdatesCheckerWorker::START_DELAY;                 // milliseconds
};

} // namespace Services
