#pragma once

#include <QDBusConnection>
#include <QProcessEnvironment>
#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>
#include <QVariantMap>

namespace Common {

// Keeps a second copy of the program from starting for the same user: the running instance holds a
// small named shared-memory segment, and a named system semaphore makes check-and-create atomic.
class RunGuard {
public:
    explicit RunGuard(const QString& key);
    ~RunGuard();

    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    bool isAnotherRunning();
    bool tryToRun();
    void release();
    QString errorString() const;

private:
    const QString m_key;
    const QString m_memLockKey;
    const QString m_sharedMemKey;
    QSharedMemory m_sharedMem;
    QSystemSemaphore m_memLock;
};

// Lower-case hexadecimal SHA-1 of the UTF-8 key followed by the UTF-8 suffix.
QString generateKeyHash(const QString& key, const QString& suffix);
// "Kestrova_" followed by the user name ("USER", else "USERNAME") without spaces.
QString getRunGuardName();

// What a second start hands on to the running instance so that its window may take focus: the
// launcher's activation token (Wayland) and startup id (X11), as org.freedesktop.Application platform data.
QVariantMap activationPlatformData(const QProcessEnvironment& environment);
// Calls org.freedesktop.Application.Activate on the running instance; false without a reply.
bool forwardActivation(const QDBusConnection& bus, const QString& serviceName, const QString& objectPath,
                       const QVariantMap& platformData);

} // namespace Common
