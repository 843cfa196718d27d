#pragma once

#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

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

} // namespace Common
