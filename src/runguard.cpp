/*
 * Finds out whether another process holds the run guard for a key, by way of flock() locks on
 * files in private directories. openGuardDirectories() yields open descriptors of checked
 * directories, openLockFile() opens the file relative to such a descriptor, and lockNow() tries
 * the lock without waiting. tryToRun() keeps the locked descriptors in m_held until release()
 * closes them, while isAnotherRunning() closes its own before it returns. Reasons for a failure
 * are gathered as text on the way and end up in m_error.
 */
#include "runguard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Common/constants.h"

namespace Common {

// Key and suffix are joined without a separator, so "ab" with "c" hashes like "a" with "bc". The
// 40 hexadecimal digits keep slashes and spaces of a key out of the file name.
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
    // A USER of "guest one" gives a name ending in "guestone"; with neither variable set, the
    // prefix stands alone.
    userName.remove(QChar(' '));
    return QString::fromLatin1(Constants::RUN_GUARD_PREFIX) + userName;
}

// The suffix is fixed, so instances with the same key arrive at the same file name and meet on one
// lock.
QString runGuardFileName(const QString& key) {
    return QStringLiteral("kestrova-%1.lock").arg(generateKeyHash(key, QStringLiteral("_lockFile")));
}

namespace {

// The descriptor is a bare number that nothing closes by itself: whoever receives the list from
// openGuardDirectories() closes each one.
struct PrivateDirectory {
    QString path;
    int descriptor = -1;
};

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closing a descriptor also drops the flock() lock taken through it, unless a duplicate is still
// open. The list is emptied so that a second call cannot close numbers that have been given out
// again since.
void closeAll(std::vector<int>& descriptors) {
    for (const int descriptor : descriptors) {
        ::close(descriptor);
    }
    descriptors.clear();
}

// Where no other account can move the directory away or put one of its own in its place: in a parent
// of this account's or root's that others may write only with the sticky bit, as the temporary directory.
bool parentIsSafe(const QString& path, uid_t uid, QString& problem) {
    const QString parent = QFileInfo(path).path();
    struct stat status {};
    // stat() follows symbolic links, so the checks below concern the directory the parent path
    // leads to.
    if (::stat(QFile::encodeName(parent).constData(), &status) != 0) {
        problem = QStringLiteral("%1: %2").arg(parent, errnoText(errno));
        return false;
    }
    if (status.st_uid != uid && status.st_uid != 0) {
        problem = QStringLiteral("%1 belongs to uid %2").arg(parent).arg(status.st_uid);
        return false;
    }
    // A temporary directory with mode 1777 passes through its sticky bit; the same directory with
    // mode 0777 is refused.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0) {
        problem = QStringLiteral("others may write %1").arg(parent);
        return false;
    }
    return true;
}

// Opens `path` when it is a directory (not a symbolic link) of this account without access for group
// and others; -1 with the reason otherwise. With `make`, first creates it where missing, and takes that
// access away where a directory of this account grants it.
int openPrivateDirectory(const QString& path, uid_t uid, bool make, QString& problem) {
    if (!parentIsSafe(path, uid, problem)) {
        return -1;
    }
    const QByteArray encoded = QFile::encodeName(path);
    // EEXIST is no failure: whatever stands there already is judged by the checks below.
    if (make && ::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        problem = QStringLiteral("%1: %2").arg(path, errnoText(errno));
        return -1;
    }
    // The flags make open() itself refuse a link or a plain file. The later checks go through the
    // descriptor, so they concern the very directory that is handed out, even if the name is given
    // to another meanwhile.
    const int descriptor = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        problem = error == ELOOP || error == ENOTDIR ? QStringLiteral("%1 is no directory").arg(path)
                                                     : QStringLiteral("%1: %2").arg(path, errnoText(error));
        return -1;
    }
    // The reason is built as the argument, before close() can change the errno it may quote.
    const auto refuse = [&](const QString& reason) {
        problem = reason;
        ::close(descriptor);
        return -1;
    };
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return refuse(QStringLiteral("%1: %2").arg(path, errnoText(errno)));
    }
    if (status.st_uid != uid) {
        return refuse(QStringLiteral("%1 belongs to uid %2").arg(path).arg(status.st_uid));
    }
    // The mask 077 covers all access of group and others: 0755 leaves 055 and is refused or
    // narrowed, 0700 leaves 0 and passes.
    if ((status.st_mode & 077) != 0) {
        if (!make) {
            return refuse(
                QStringLiteral("%1 has mode %2, not 0700").arg(path).arg(status.st_mode & 07777, 4, 8, QChar('0')));
        }
        if (::fchmod(descriptor, 0700) != 0) {
            return refuse(QStringLiteral("%1: %2").arg(path, errnoText(errno)));
        }
    }
    return descriptor;
}

// HOME comes before the password database. getpwuid_r() also returns 0 when the uid has no entry
// and then leaves found null, so both are tested. The strings of entry lie in buffer, so the path
// is copied into the QString before buffer goes. An empty result means that no home is known.
QString homeDirectory(uid_t uid) {
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (!home.isEmpty()) {
        return home;
    }
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return QString::fromLocal8Bit(found->pw_dir);
    }
    return QString();
}

// The directories of runGuardDirectories(), open; the reasons for those left out in `problems`.
std::vector<PrivateDirectory> openGuardDirectories(QStringList& problems) {
    const uid_t uid = ::geteuid();
    std::vector<PrivateDirectory> directories;
    QString problem;

    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty()) {
        problems << QStringLiteral("XDG_RUNTIME_DIR is not set");
    } else if (!QDir::isAbsolutePath(runtime)) {
        problems << QStringLiteral("XDG_RUNTIME_DIR is no absolute path");
    } else {
        const QString path = QDir::cleanPath(runtime);
        // Without make, a wrong owner or mode is a reason to turn to the fallbacks, not something
        // to repair here.
        const int descriptor = openPrivateDirectory(path, uid, false, problem);
        if (descriptor >= 0) {
            directories.push_back({path, descriptor});
            return directories;
        }
        problems << problem;
    }

    QStringList fallbacks;
    const QString temporary = QDir::tempPath();
    if (QDir::isAbsolutePath(temporary)) {
        // With uid 1000 and /tmp this is /tmp/kestrova-1000; the uid keeps accounts that share the
        // directory apart.
        fallbacks << QDir::cleanPath(temporary + QStringLiteral("/kestrova-%1").arg(uid));
    }
    QString cacheHome = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    // An empty string is no absolute path either, so an unset and a relative variable both lead to
    // .cache in the home. Without an absolute home this fallback drops out.
    if (!QDir::isAbsolutePath(cacheHome)) {
        const QString home = homeDirectory(uid);
        cacheHome = QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
    }
    if (!cacheHome.isEmpty()) {
        cacheHome = QDir::cleanPath(cacheHome);
        // openPrivateDirectory() creates only the last folder of its path, so the cache home has
        // to exist before. If mkpath() fails, the parent check reports it.
        if (!QFileInfo::exists(cacheHome)) {
            QDir().mkpath(cacheHome);
        }
        fallbacks << cacheHome + QStringLiteral("/kestrova");
    }
    for (const QString& path : qAsConst(fallbacks)) {
        const int descriptor = openPrivateDirectory(path, uid, true, problem);
        if (descriptor >= 0) {
            directories.push_back({path, descriptor});
        } else {
            problems << problem;
        }
    }
    return directories;
}

// Opens the lock file `name` in the directory, creating it where missing; -1 with errno otherwise. One
// that is no file of this account (left by another while the directory was open to it) is replaced.
int openLockFile(int directory, const QByteArray& name, uid_t uid) {
    // The second round is for a name just removed by the first: it creates a fresh file. If
    // something foreign stands there once more, the method gives up with EEXIST.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int descriptor =
            ::openat(directory, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        // ELOOP means that the name is a symbolic link, which O_NOFOLLOW does not open. It goes on
        // to unlinkat() like a foreign file; other errors end here.
        if (descriptor < 0 && errno != ELOOP) {
            return -1;
        }
        if (descriptor >= 0) {
            struct stat status {};
            if (::fstat(descriptor, &status) != 0) {
                // close() may change errno, which is all the caller learns about the failure, so
                // the value is kept across it.
                const int error = errno;
                ::close(descriptor);
                errno = error;
                return -1;
            }
            if (S_ISREG(status.st_mode) && status.st_uid == uid) {
                return descriptor;
            }
            ::close(descriptor);
        }
        if (::unlinkat(directory, name.constData(), 0) != 0) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// flock() without waiting: 0, or the error (EWOULDBLOCK while another open file holds the lock).
int lockNow(int descriptor) {
    // EINTR says nothing about the lock, so the call is repeated.
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

} // namespace

// With the descriptors closed, the paths are only a snapshot; RunGuard opens the directories
// afresh.
QStringList runGuardDirectories(QStringList* problems) {
    QStringList reasons;
    QStringList paths;
    for (const PrivateDirectory& directory : openGuardDirectories(reasons)) {
        paths << directory.path;
        ::close(directory.descriptor);
    }
    if (problems != nullptr) {
        *problems = reasons;
    }
    return paths;
}

RunGuard::RunGuard(const QString& key) : m_key(key) {}

RunGuard::~RunGuard() {
    release();
}

bool RunGuard::openLockFiles(std::vector<int>& descriptors) {
    QStringList problems;
    const std::vector<PrivateDirectory> directories = openGuardDirectories(problems);
    const QByteArray name = QFile::encodeName(runGuardFileName(m_key));
    for (const PrivateDirectory& directory : directories) {
        const int descriptor = openLockFile(directory.descriptor, name, ::geteuid());
        if (descriptor >= 0) {
            descriptors.push_back(descriptor);
        } else {
            const int error = errno;
            problems << QStringLiteral("%1/%2: %3").arg(directory.path, QFile::decodeName(name), errnoText(error));
        }
        ::close(directory.descriptor);
    }
    // One lock file is enough; the reasons from directories that failed are then dropped.
    if (descriptors.empty()) {
        m_error = QStringLiteral("no directory that only this account can write holds the run guard (%1)")
                      .arg(problems.join(QStringLiteral("; ")));
        return false;
    }
    return true;
}

bool RunGuard::isAnotherRunning() {
    m_error.clear();
    // The guard's own lock must not count as another instance. flock() ties a lock to the open
    // file, so opening the file anew and locking it would give EWOULDBLOCK even within this
    // process.
    if (!m_held.empty()) {
        return false;
    }
    std::vector<int> descriptors;
    // False here means unknown, not alone; errorString() tells the two apart.
    if (!openLockFiles(descriptors)) {
        return false;
    }
    // Takes the locks for a moment: a start just then would take this for another instance.
    bool running = false;
    for (const int descriptor : descriptors) {
        // Only EWOULDBLOCK shows another holder. Other errors, such as a file system without
        // locks, do not.
        if (lockNow(descriptor) == EWOULDBLOCK) {
            running = true;
            break;
        }
    }
    closeAll(descriptors);
    return running;
}

bool RunGuard::tryToRun() {
    m_error.clear();
    if (!m_held.empty()) {
        return true;
    }
    std::vector<int> descriptors;
    if (!openLockFiles(descriptors)) {
        return false;
    }
    std::vector<int> held;
    QStringList problems;
    // A single file held elsewhere ends the start, even when files before it could be locked.
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        const int error = lockNow(descriptors[i]);
        if (error == 0) {
            held.push_back(descriptors[i]);
            continue;
        }
        ::close(descriptors[i]);
        if (error == EWOULDBLOCK) {
            // Another instance. Closing lets go of the locks taken so far.
            for (std::size_t rest = i + 1; rest < descriptors.size(); ++rest) {
                ::close(descriptors[rest]);
            }
            closeAll(held);
            return false;
        }
        // A file system without locks there: the other directory, if any, has to do.
        problems << errnoText(error);
    }
    if (held.empty()) {
        m_error =
            QStringLiteral("the run guard's files cannot be locked (%1)").arg(problems.join(QStringLiteral("; ")));
        return false;
    }
    // m_held was empty on entry, so the move loses no open descriptor.
    m_held = std::move(held);
    return true;
}

// The lock files stay where they are. Were one deleted, a process that had already opened it could
// lock the nameless file while another creates and locks a new one, and both would run.
void RunGuard::release() {
    closeAll(m_held);
}

QString RunGuard::errorString() const {
    return m_error;
}

} // namespace Common
