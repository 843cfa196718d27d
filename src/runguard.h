#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Common {

// Keeps a second copy of the program from starting for the same user: the running instance holds an
// exclusive lock (flock) on a file named after the key, in a directory that only the user's account
// can write, so no other account can create that file or hold its lock. The kernel lets go of the lock
// when the process ends in any way, so a killed instance never blocks later starts.
//
// That directory is $XDG_RUNTIME_DIR when it is the account's own with mode 0700. Otherwise the guard
// locks its file in each fallback directory it can make the account's own: "kestrova-<uid>" in the
// temporary directory, which another account may have taken first, and "kestrova" in the cache home
// (runGuardDirectories()). Since the files are locked in both where both are usable, an instance that
// had to do without the first still meets the next start in the second.
class RunGuard {
public:
    explicit RunGuard(const QString& key);
    ~RunGuard();

    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    bool isAnotherRunning();
    bool tryToRun();
    void release();
    // Why the last tryToRun() or isAnotherRunning() could not check for another instance: no private
    // directory, or a lock file that would not open. Empty when they could, so also when tryToRun()
    // failed because another instance holds the guard.
    QString errorString() const;

private:
    // Opens (creating them where missing) the lock files; false with m_error set when that fails.
    bool openLockFiles(std::vector<int>& descriptors);

    const QString m_key;
    std::vector<int> m_held;
    QString m_error;
};

// Lower-case hexadecimal SHA-1 of the UTF-8 key followed by the UTF-8 suffix.
QString generateKeyHash(const QString& key, const QString& suffix);
// "Kestrova_" followed by the user name ("USER", else "USERNAME") without spaces.
QString getRunGuardName();
// The name of the guard's lock file for `key`: "kestrova-", a hash of the key, ".lock".
QString runGuardFileName(const QString& key);

// The directories the guard's lock files go to, as described at RunGuard, each made where missing and
// checked to be a directory of this account that no other can write or move away. Empty, with the
// reasons in `problems` when given, when there is none.
QStringList runGuardDirectories(QStringList* problems = nullptr);

} // namespace Common
