/*
 * Runs one update check for each process() call: it waits for the start delay, fetches the version
 * document, and emits updateAvailable() if that version is newer. If the fetch fails, or the
 * document is unreadable or not newer, old update bundles are deleted instead. stopped() and
 * requestFinished() close every run, cancelled ones too. cancel() sets a flag and also ends
 * whichever wait is in progress, through pointers that are set only around that wait.
 */
#include "Services/updatescheckerworker.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <memory>

#include "Common/constants.h"
#include "Common/isystemenvironment.h"
#include "Connectivity/replywaiter.h"

namespace Services {

namespace {
constexpr qint64 MAX_DOCUMENT_BYTES = 64 * 1024 * 1024;
}

UpdateDocumentVerdict evaluateUpdateDocument(const QByteArray& body, const QString& apiBaseUrl) {
    UpdateDocumentVerdict verdict;
    // A body that is not JSON, or not an object, becomes an empty object and so fails the key
    // check below.
    const QJsonObject document = QJsonDocument::fromJson(body).object();
    for (const char* key :
         {Constants::major_version, Constants::minor_version, Constants::fix_version, Constants::hotfix_version}) {
        // Only presence counts here: a key holding null passes and is read as 0 below.
        if (!document.contains(key)) {
            verdict.kind = UpdateDocumentVerdict::Unparsable;
            return verdict;
        }
    }

    // Not a number, a fraction or out of the int range: counts as 0.
    const qint64 major = document.value(Constants::major_version).toInt(0);
    const qint64 minor = document.value(Constants::minor_version).toInt(0);
    const qint64 fix = document.value(Constants::fix_version).toInt(0);
    const qint64 hotfix = document.value(Constants::hotfix_version).toInt(0);
    // 64-bit, so that huge components cannot overflow into a small or negative version.
    verdict.version = major * 100 + minor * 10 + fix;
    // Version 2.3.1 with hotfix 4 gives version 231 and fullVersion 2314.
    verdict.fullVersion = verdict.version * 10 + hotfix;

    // The hotfix takes no part in this comparison: if the current short version is 231, a document
    // with 2.3.1 is up to date whatever its hotfix. The full version only goes to the log.
    if (verdict.version <= CURRENT_SHORT_VERSION) {
        verdict.kind = UpdateDocumentVerdict::UpToDate;
        return verdict;
    }

    verdict.kind = UpdateDocumentVerdict::UpdateAvailable;
    // The default link, kept unless the document brings a usable one.
    verdict.updateLink = apiBaseUrl + Constants::UPDATE_LINK_ENDPOINT;
    const QJsonValue link = document.value(Constants::update_link);
    // The window hands the link to the desktop to open: only a web address is followed, never a
    // local file, another scheme or something that is no URL at all.
    const QUrl url(link.toString(), QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
        !url.host().isEmpty()) {
        verdict.updateLink = link.toString();
    } else if (!link.isUndefined()) {
        // A missing link is normal and passes silently; one that is present but unusable is
        // logged. A value that is not a string reads as empty and ends here too.
        qWarning() << "Ignoring unusable update link" << link.toString();
    }
    return verdict;
}

qint64 bundleAgeInDays(const QDateTime& modified, const QDateTime& now) {
    // Counts calendar days in local time, not spans of 24 hours: from 23:50 to 00:10 the next day
    // is 1. A modification date in the future gives a negative age.
    return modified.toLocalTime().date().daysTo(now.toLocalTime().date());
}

void removeFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return;
    }
    qDebug() << "Removing file " << path;
    try {
        if (QFile::remove(path)) {
            return;
        }
    } catch (const std::exception& e) {
        qWarning() << "Exception while removing a file" << path << e.what();
    } catch (...) {
        qWarning() << "Exception while removing a file" << path;
    }
    // Reached when remove() returns false and also after a caught exception, so a file that cannot
    // be deleted does not stop the caller's loop.
    qWarning() << "Failed to delete file " << path;
}

UpdatesCheckerWorker::UpdatesCheckerWorker(Common::ISystemEnvironment& environment, const QString& apiBaseUrl,
                                           const QString& applicationDirectory, const QString& pathToUpdate,
                                           int requestTimeout)
    : m_environment(environment),
      m_apiBaseUrl(apiBaseUrl),
      m_pathToUpdate(pathToUpdate),
      m_applicationDirectory(applicationDirectory),
      m_requestTimeout(requestTimeout) {}

UpdatesCheckerWorker::~UpdatesCheckerWorker() {
    // The manager is created without a parent, so it is freed here; it may still be null if no
    // request was made.
    delete m_networkManager;
}

void UpdatesCheckerWorker::process() {
    // Must come first: it sets the updates directory that the cleanup searches.
    initWorker();
    processOneItem();
}

void UpdatesCheckerWorker::cancel() {
    // The flag covers the moments when neither wait is running; both waits look at it before they
    // start.
    m_cancelled = true;
    if (m_delayLoop != nullptr) {
        m_delayLoop->quit();
    }
    if (m_activeWaiter != nullptr) {
        m_activeWaiter->abort();
    }
}

void UpdatesCheckerWorker::initWorker() {
    const QStringList parts{Constants::UPDATES_DIRECTORY};
    m_environment.ensureDirExists(parts);
    m_updatesDirectory = m_environment.path(parts);
    // Made when the check runs: the manager loads its plugins, and a request TLS, which the
    // start-up should not wait for.
    delete m_networkManager;
    // Null makes checkForUpdates() create a new manager.
    m_networkManager = nullptr;
}

void UpdatesCheckerWorker::processOneItem() {
    qInfo() << "Sleeping before checking for updates";
    // An event loop rather than a plain sleep, so that cancel() is heard during the delay.
    {
        QEventLoop delayLoop;
        // The loop is the timer's context object, so a timer still pending after cancel() cannot
        // fire into a destroyed loop.
        QTimer::singleShot(m_startDelay, &delayLoop, &QEventLoop::quit);
        m_delayLoop = &delayLoop;
        // A quit() sent before exec() has no effect, so an earlier cancel() has to be caught by
        // the flag.
        if (!m_cancelled) {
            delayLoop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        // Cleared while the loop still exists, so that cancel() does not reach a dead object.
        m_delayLoop = nullptr;
    }

    if (m_cancelled) {
        qInfo() << "Update check cancelled";
    } else {
        qInfo() << "Checking for updates...";
        UpdateCheckResult result;
        if (checkForUpdates(result)) {
            emit updateAvailable(result.updateLink);
        }
    }

    emit stopped();
    emit requestFinished();
    qInfo() << "Updates checking loop finished";
}

bool UpdatesCheckerWorker::checkForUpdates(UpdateCheckResult& result) {
    const QUrl url(m_apiBaseUrl + Constants::UPDATE_DOCUMENT_ENDPOINT, QUrl::TolerantMode);

    if (m_networkManager == nullptr) {
        m_networkManager = new QNetworkAccessManager();
    }
    // Declared before the waiter, which holds a plain pointer to the reply and is therefore
    // destroyed first.
    std::unique_ptr<QNetworkReply> reply(m_networkManager->get(QNetworkRequest(url)));
    Connectivity::ReplyWaiter waiter(reply.get(), m_requestTimeout, MAX_DOCUMENT_BYTES);
    // A cancel() that came before m_activeWaiter was set found nothing to abort, so it is made up
    // for here.
    if (m_cancelled) {
        waiter.abort();
    }
    m_activeWaiter = &waiter;
    waiter.wait();
    m_activeWaiter = nullptr;

    if (!waiter.succeeded()) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        qWarning() << "Failed to get update json" << reason << reply->errorString();
        cleanupUpdateBundles();
        return false;
    }

    const UpdateDocumentVerdict verdict = evaluateUpdateDocument(reply->readAll(), m_apiBaseUrl);
    if (verdict.kind == UpdateDocumentVerdict::Unparsable) {
        qWarning() << "Failed to parse update json";
        cleanupUpdateBundles();
        return false;
    }

    qInfo() << "Update service: available =" << verdict.fullVersion << "current =" << CURRENT_FULL_VERSION;
    if (verdict.kind == UpdateDocumentVerdict::UpToDate) {
        qInfo() << "Current version is up to date";
        cleanupUpdateBundles();
        return false;
    }

    // Bundles are left alone on this path; cleanup runs only when no update is offered.
    result.updateLink = verdict.updateLink;
    return true;
}

void UpdatesCheckerWorker::cleanupUpdateBundles() {
    if (m_updatesDirectory.isEmpty()) {
        return;
    }
    // Taken once, so that all files are measured against the same day even if midnight passes
    // during the loop.
    const QDateTime now = QDateTime::currentDateTime();
    int count = 0;
    // Searches only this directory, not its subdirectories, and only for these file types.
    QDirIterator it(m_updatesDirectory, {"*.zip", "*.dmg", "*.AppImage"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const qint64 age = bundleAgeInDays(it.fileInfo().lastModified(), now);
        // A bundle exactly MIN_BUNDLE_AGE_DAYS old is already removed; one dated in the future is
        // kept.
        if (age < MIN_BUNDLE_AGE_DAYS) {
            qDebug() << "Skipping file" << path << age << "days old";
            continue;
        }
        removeFile(path);
        // Counts the bundles old enough to remove, whether or not the deletion worked; skipped
        // files are left out.
        ++count;
    }
    qInfo() << "Found" << count << "update bundles";
}

} // namespace Services
