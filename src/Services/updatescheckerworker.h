#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

class QEventLoop;
class QNetworkAccessManager;

namespace Common {
class ISystemEnvironment;
}

namespace Connectivity {
class ReplyWaiter;
}

namespace Services {

struct UpdateCheckResult {
    QString updateLink;
};

// What an update document says about the running version.
struct UpdateDocumentVerdict {
    enum Kind {
        Unparsable,
        UpToDate,
        UpdateAvailable,
    };
    Kind kind = Unparsable;
    qint64 version = 0;     // major * 100 + minor * 10 + fix
    qint64 fullVersion = 0; // version * 10 + hotfix
    QString updateLink;
};

constexpr qint64 CURRENT_SHORT_VERSION = 101;
constexpr qint64 CURRENT_FULL_VERSION = 1010;

// Decides from the body of the update document whether it announces a newer version.
UpdateDocumentVerdict evaluateUpdateDocument(const QByteArray& body, const QString& apiBaseUrl);

// Age of a file in days, counted as the midnights between its modification and now.
qint64 bundleAgeInDays(const QDateTime& modified, const QDateTime& now);

void removeFile(const QString& path);

// Asks the web API once whether a newer version exists, on its own thread, then disposes of itself.
class UpdatesCheckerWorker : public QObject {
    Q_OBJECT
public:
    static constexpr int DEFAULT_REQUEST_TIMEOUT = 30000; // milliseconds
    static constexpr int START_DELAY = 2000;              // milliseconds
    static constexpr int MIN_BUNDLE_AGE_DAYS = 30;

    // `apiBaseUrl`: the web API's, ending in "/v1/".
    UpdatesCheckerWorker(Common::ISystemEnvironment& environment, const QString& apiBaseUrl,
                         const QString& applicationDirectory, const QString& pathToUpdate,
                         int requestTimeout = DEFAULT_REQUEST_TIMEOUT);
    ~UpdatesCheckerWorker() override;

    // Worker-thread operations.
    void initWorker();
    void processOneItem();
    bool checkForUpdates(UpdateCheckResult& result);
    void cleanupUpdateBundles();

    void setStartDelay(int milliseconds) { m_startDelay = milliseconds; }

public slots:
    void process();
    // Ends the pass early: interrupts the start delay or aborts the request in flight.
    void cancel();

signals:
    void stopped();
    void updateAvailable(QString updateLink);
    void requestFinished();

private:
    Common::ISystemEnvironment& m_environment;
    QNetworkAccessManager* m_networkManager = nullptr;
    QString m_apiBaseUrl;
    QString m_updatesDirectory;
    QString m_pathToUpdate;
    QString m_applicationDirectory;
    int m_requestTimeout; // milliseconds
    int m_startDelay = START_DELAY;
    bool m_cancelled = false;
    QEventLoop* m_delayLoop = nullptr;
    Connectivity::ReplyWaiter* m_activeWaiter = nullptr;
};

} // namespace Services
