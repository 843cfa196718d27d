#include "runguard.h"

#include <QCryptographicHash>

#include "Common/constants.h"

namespace Common {

QString generateKeyHash(const QString& key, const QString& suffix) {
    QByteArray data;
    data.append(key.toUtf8());
    data.append(suffix.toUtf8());
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

QString getRunGuardName() {
    QString userName = QString::fromLocal8Bit(qgetenv("USER"));
    if (userName.isEmpty()) {
        userName = QString::fromLocal8Bit(qgetenv("USERNAME"));
    }
    userName.remove(QChar(' '));
    return QString::fromLatin1(Constants::RUN_GUARD_PREFIX) + userName;
}

RunGuard::RunGuard(const QString& key)
    : m_key(key),
      m_memLockKey(generateKeyHash(key, QStringLiteral("_memLockKey"))),
      m_sharedMemKey(generateKeyHash(key, QStringLiteral("_sharedmemKey"))),
      m_sharedMem(m_sharedMemKey),
      m_memLock(m_memLockKey, 1, QSystemSemaphore::Open) {
    // Detaching the last attachment of a segment whose owner died removes it, so a crashed instance
    // never blocks later starts. Under the lock: between another starter's create() and its attach the
    // segment has no attachment, and removing it then would let two instances run.
    m_memLock.acquire();
    {
        QSharedMemory fix(m_sharedMemKey);
        fix.attach();
    }
    m_memLock.release();
}

RunGuard::~RunGuard() {
    release();
}

bool RunGuard::isAnotherRunning() {
    if (m_sharedMem.isAttached()) {
        return false;
    }

    m_memLock.acquire();
    const bool isRunning = m_sharedMem.attach();
    if (isRunning) {
        m_sharedMem.detach();
    }
    m_memLock.release();

    return isRunning;
}

bool RunGuard::tryToRun() {
    if (isAnotherRunning()) {
        return false;
    }

    m_memLock.acquire();
    bool result = m_sharedMem.create(sizeof(quint64));
    if (!result && m_sharedMem.error() == QSharedMemory::AlreadyExists) {
        // A segment under our key that could not be attached before: its key file was gone (a cleaned
        // temporary directory) and the new one got the inode of an old one. The failed create() left
        // the key file, so an orphan can now be attached and, detached as its last user, removed.
        {
            QSharedMemory fix(m_sharedMemKey);
            fix.attach();
        }
        result = m_sharedMem.create(sizeof(quint64));
    }
    m_memLock.release();
    if (!result) {
        release();
        return false;
    }

    return true;
}

void RunGuard::release() {
    m_memLock.acquire();
    if (m_sharedMem.isAttached()) {
        m_sharedMem.detach();
    }
    m_memLock.release();
}

QString RunGuard::errorString() const {
    return m_sharedMem.errorString();
}

} // namespace Common
