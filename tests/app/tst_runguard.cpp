/*
 * Exercises the run guard inside one process: two guard objects with the same name play two starts
 * of the program, and the directories and lock files they leave are read back for mode and owner.
 * The guard finds its directories through TMPDIR, XDG_RUNTIME_DIR and XDG_CACHE_HOME, so scoped
 * setters redirect these for the whole run, and a second layer on top of them redirects them again
 * for a single fallback test. With a private runtime directory the guard uses that alone; without
 * one it is expected to lock in both the temporary directory and the cache home. Guards get names
 * with a fresh UUID, so the tests do not meet each other's locks.
 */
#include <QProcess>
#include <QUuid>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runguard.h"
#include "temporarydataroot.h"

namespace {

// Sets or unsets one environment variable for the lifetime of the object.
class ScopedEnvironmentVariable {
public:
    // A null value unsets the variable, while an empty one that is not null, such as
    // QByteArray(""), sets it to nothing. The old state is read in the initialisers, before the
    // body changes it.
    ScopedEnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedEnvironmentVariable() {
        // The flag keeps a variable that was set to an empty value apart from one that was not set
        // at all.
        if (m_wasSet) {
            qputenv(m_name, m_previous);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* m_name;
    bool m_wasSet;
    QByteArray m_previous;
};

QString uniqueGuardName() {
    return QStringLiteral("Kestrova_guardtest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// The chmod undoes the umask: with umask 022, mkdir alone would turn 0777 into 0755. An existing
// directory or a missing parent makes mkdir fail, and the result is false.
bool makeDirectory(const QString& path, mode_t mode) {
    return ::mkdir(QFile::encodeName(path).constData(), mode) == 0 &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Looks at a symbolic link itself, not at its target. A path that cannot be read gives 0, which
// differs from the modes the tests expect.
mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

uid_t ownerOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : uid_t(-1);
}

// The uid of the account nobody, for the tests that (as root) give files to another account.
uid_t otherAccount() {
    const struct passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : uid_t(65534);
}

// A fresh temporary directory and cache home, set in the environment with XDG_RUNTIME_DIR unset for as
// long as the object lives: where the guard falls back to.
class Fallbacks {
public:
    Fallbacks()
        : m_tmpDir("TMPDIR", QFile::encodeName(m_dir.path() + "/tmp")),
          m_cacheHome("XDG_CACHE_HOME", QFile::encodeName(m_dir.path() + "/cache")),
          m_runtime("XDG_RUNTIME_DIR", QByteArray()) {
        QDir().mkpath(m_dir.path() + "/tmp");
    }

    QString path() const { return m_dir.path(); }
    // "kestrova-<uid>" in the temporary directory, and "kestrova" in the cache home.
    QString temporary() const { return m_dir.path() + QStringLiteral("/tmp/kestrova-%1").arg(::geteuid()); }
    QString cache() const { return m_dir.path() + "/cache/kestrova"; }

private:
    // Declared first, so its path exists when the setters below are built from it, and destroyed
    // last, after the variables have their old values back.
    QTemporaryDir m_dir;
    ScopedEnvironmentVariable m_tmpDir;
    ScopedEnvironmentVariable m_cacheHome;
    ScopedEnvironmentVariable m_runtime;
};

} // namespace

class TestRunGuard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void generateKeyHash_data();
    void generateKeyHash();
    void getRunGuardName_data();
    void getRunGuardName();
    void secondGuardIsRefusedUntilRelease();
    void otherNameIsNotBlocked();
    void lockFileInPrivateRuntimeDirectory();
    void fallbackWithoutPrivateRuntimeDirectory_data();
    void fallbackWithoutPrivateRuntimeDirectory();
    void fallbackTakenByAnotherAccount();
    void fallbackMadePrivateAgain();
    void noPrivateDirectory();
    void childProcessesDoNotKeepTheGuard();

private:
    // The private directory that initTestCase() makes. A test with a local variable named runtime
    // has to write this->runtime() to reach it.
    QString runtime() const { return m_dataRoot.dataHome() + "/runtime"; }

    TestSupport::TemporaryDataRoot m_dataRoot;
    // The guard's lock files live in the runtime directory, or else in the temporary directory and
    // the cache home: keep them all inside this test's own.
    std::unique_ptr<ScopedEnvironmentVariable> m_tmpDir;
    // Pointers, because the values are set in initTestCase(), once the data root is known to be
    // valid. Being declared after m_dataRoot, they restore the environment before it is destroyed.
    std::unique_ptr<ScopedEnvironmentVariable> m_runtimeDir;
    std::unique_ptr<ScopedEnvironmentVariable> m_cacheHome;
};

void TestRunGuard::initTestCase() {
    QVERIFY(m_dataRoot.isValid());
    QVERIFY(QDir().mkpath(m_dataRoot.dataHome() + "/tmp"));
    // Mode 0700 makes this a directory the guard accepts. The cache home is not created here, and
    // lockFileInPrivateRuntimeDirectory() relies on finding nothing of the guard's in it.
    QVERIFY(makeDirectory(runtime(), 0700));
    m_tmpDir = std::make_unique<ScopedEnvironmentVariable>("TMPDIR", QFile::encodeName(m_dataRoot.dataHome() + "/tmp"));
    m_runtimeDir = std::make_unique<ScopedEnvironmentVariable>("XDG_RUNTIME_DIR", QFile::encodeName(runtime()));
    m_cacheHome = std::make_unique<ScopedEnvironmentVariable>("XDG_CACHE_HOME",
                                                              QFile::encodeName(m_dataRoot.dataHome() + "/cache"));
}

void TestRunGuard::generateKeyHash_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("hash");

    // The expected hashes are fixed text: tst_singleinstance.cpp builds shared memory and
    // semaphore keys with the same function and the same two suffixes, and a changed hash would no
    // longer find a segment that exists under the old key.
    QTest::newRow("semaphore key") << "Kestrova_alice"
                                   << "_memLockKey"
                                   << "ef211201af541dde7e70786a7f89bab6a6fb508c";
    QTest::newRow("shared memory key") << "Kestrova_alice"
                                       << "_sharedmemKey"
                                       << "596e8347167716a0bc948aade3a72edecc5185b5";
    QTest::newRow("non-ASCII name as UTF-8") << QString::fromUtf8("Kestrova_jürgen") << "_sharedmemKey"
                                             << "38936aac99da4dcf03bb2598c84bcbf2e2b3d7d7";
    QTest::newRow("empty") << QString() << QString() << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
}

void TestRunGuard::generateKeyHash() {
    QFETCH(QString, key);
    QFETCH(QString, suffix);
    QFETCH(QString, hash);

    QCOMPARE(Common::generateKeyHash(key, suffix), hash);
}

void TestRunGuard::getRunGuardName_data() {
    QTest::addColumn<QByteArray>("user"); // a null array leaves the variable unset
    QTest::addColumn<QByteArray>("userName");
    QTest::addColumn<QString>("guardName");

    QTest::newRow("USER") << QByteArray("alice") << QByteArray("bob") << "Kestrova_alice";
    QTest::newRow("spaces removed") << QByteArray(" a b ") << QByteArray() << "Kestrova_ab";
    // Set but empty, unlike the null array in the next row. Both must lead on to USERNAME.
    QTest::newRow("USERNAME when USER is empty") << QByteArray("") << QByteArray("bob") << "Kestrova_bob";
    QTest::newRow("USERNAME when USER is unset") << QByteArray() << QByteArray("b o b") << "Kestrova_bob";
    QTest::newRow("neither") << QByteArray() << QByteArray() << "Kestrova_";
    QTest::newRow("non-ASCII") << QString::fromUtf8("jürgen").toLocal8Bit() << QByteArray()
                               << QString::fromUtf8("Kestrova_jürgen");
}

void TestRunGuard::getRunGuardName() {
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, userName);
    QFETCH(QString, guardName);

    // Both variables are set or unset in each row, so that the values of the account running the
    // test cannot leak into the result.
    ScopedEnvironmentVariable userVariable("USER", user);
    ScopedEnvironmentVariable userNameVariable("USERNAME", userName);
    QCOMPARE(Common::getRunGuardName(), guardName);
}

void TestRunGuard::secondGuardIsRefusedUntilRelease() {
    const QString name = uniqueGuardName();
    Common::RunGuard first(name);
    Common::RunGuard second(name);

    // Asking must not take the lock: tryToRun() has to succeed right after this.
    QVERIFY(!first.isAnotherRunning());
    QVERIFY(first.tryToRun());
    // The holder does not see itself as another instance.
    QVERIFY(!first.isAnotherRunning());

    QVERIFY(second.isAnotherRunning());
    QVERIFY(!second.tryToRun());

    first.release();
    QVERIFY(!second.isAnotherRunning());
    QVERIFY(second.tryToRun());
    // The roles have changed: the guard that let go now sees the other one as the running
    // instance.
    QVERIFY(first.isAnotherRunning());
}

void TestRunGuard::otherNameIsNotBlocked() {
    // One name is the start of the other, so a comparison by prefix would wrongly block the second
    // guard.
    const QString name = uniqueGuardName();
    Common::RunGuard first(name);
    Common::RunGuard other(name + "x");

    QVERIFY(first.tryToRun());
    QVERIFY(!other.isAnotherRunning());
    QVERIFY(other.tryToRun());
}

void TestRunGuard::lockFileInPrivateRuntimeDirectory() {
    QCOMPARE(Common::runGuardDirectories(), QStringList{runtime()});
    const QString name = uniqueGuardName();
    Common::RunGuard guard(name);
    QVERIFY(guard.tryToRun());
    QVERIFY(guard.errorString().isEmpty());

    const QString lockFile = runtime() + "/" + Common::runGuardFileName(name);
    QVERIFY(QFileInfo(lockFile).isFile());
    QCOMPARE(modeOf(lockFile), mode_t(0600));
    QCOMPARE(ownerOf(lockFile), ::geteuid());
    // Nothing in the places shared with other accounts, nor in the cache home.
    QVERIFY(!QFileInfo::exists(m_dataRoot.dataHome() + QStringLiteral("/tmp/kestrova-%1").arg(::geteuid())));
    QVERIFY(!QFileInfo::exists(m_dataRoot.dataHome() + "/cache/kestrova"));
    // A guard file name is the same for the same key only.
    QCOMPARE(Common::runGuardFileName(name), Common::runGuardFileName(name));
    QVERIFY(Common::runGuardFileName(name) != Common::runGuardFileName(name + "x"));
    // A slash or ".." in a user name must not lead out of the guard's directory, so the result has
    // to be a single file name.
    QVERIFY(Common::runGuardFileName("Kestrova_a/../b").startsWith("kestrova-"));
    QVERIFY(!Common::runGuardFileName("Kestrova_a/../b").contains('/'));
}

void TestRunGuard::fallbackWithoutPrivateRuntimeDirectory_data() {
    QTest::addColumn<QString>("runtime");

    QTest::newRow("unset") << "unset";
    QTest::newRow("empty") << "empty";
    QTest::newRow("relative path") << "relative";
    QTest::newRow("missing") << "missing";
    QTest::newRow("open to the group") << "group";
    QTest::newRow("open to others") << "others";
    QTest::newRow("symbolic link to a private directory") << "link";
    QTest::newRow("a file") << "file";
    QTest::newRow("in a directory that others may write") << "open parent";
    QTest::newRow("of another account") << "another account";
}

void TestRunGuard::fallbackWithoutPrivateRuntimeDirectory() {
    QFETCH(QString, runtime);
    Fallbacks fallbacks;
    // Stays null for "unset", which makes the setter below unset the variable. The row "missing"
    // gets the path of the candidate, but nothing is created there.
    QByteArray value;
    const QString candidate = fallbacks.path() + "/runtime";
    if (runtime == "empty") {
        value = "";
    } else if (runtime == "relative") {
        value = "runtime";
    } else if (runtime != "unset") {
        value = QFile::encodeName(candidate);
    }
    if (runtime == "group") {
        // Each of these two modes opens the directory to one class only, 0750 to the group and
        // 0705 to others, so neither check can cover for the other.
        QVERIFY(makeDirectory(candidate, 0750));
    } else if (runtime == "others") {
        QVERIFY(makeDirectory(candidate, 0705));
    } else if (runtime == "link") {
        // The target is private and belongs to this account, which leaves the link itself as the
        // reason to refuse it.
        QVERIFY(QFile::link(this->runtime(), candidate));
    } else if (runtime == "file") {
        QVERIFY(TestSupport::writeFile(candidate, "x"));
    } else if (runtime == "open parent") {
        // The inner directory is private, but whoever may write in its parent, which has no sticky
        // bit, could rename it and put another in its place.
        QVERIFY(makeDirectory(fallbacks.path() + "/open", 0777));
        QVERIFY(makeDirectory(fallbacks.path() + "/open/runtime", 0700));
        value = QFile::encodeName(fallbacks.path() + "/open/runtime");
    } else if (runtime == "another account") {
        if (::geteuid() != 0) {
            QSKIP("Needs root, to give a directory to another account");
        }
        QVERIFY(makeDirectory(candidate, 0700));
        // A group of -1 leaves the group as it is; only the owner changes.
        QCOMPARE(::chown(QFile::encodeName(candidate).constData(), otherAccount(), gid_t(-1)), 0);
    }
    ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", value);

    QStringList problems;
    QCOMPARE(Common::runGuardDirectories(&problems), (QStringList{fallbacks.temporary(), fallbacks.cache()}));
    QVERIFY(!problems.isEmpty());
    for (const QString& directory : {fallbacks.temporary(), fallbacks.cache()}) {
        QVERIFY(QFileInfo(directory).isDir());
        QCOMPARE(modeOf(directory), mode_t(0700));
        QCOMPARE(ownerOf(directory), ::geteuid());
    }

    const QString name = uniqueGuardName();
    Common::RunGuard first(name);
    Common::RunGuard second(name);
    QVERIFY(first.tryToRun());
    QVERIFY(QFileInfo(fallbacks.temporary() + "/" + Common::runGuardFileName(name)).isFile());
    QVERIFY(QFileInfo(fallbacks.cache() + "/" + Common::runGuardFileName(name)).isFile());
    QVERIFY(second.isAnotherRunning());
    QVERIFY(!second.tryToRun());
    // Being refused because another instance runs is no error. The error text is for a guard that
    // has no directory to lock in, as in noPrivateDirectory().
    QVERIFY(second.errorString().isEmpty());
    first.release();
    QVERIFY(second.tryToRun());
    // A runtime directory that does not exist is passed over, not created.
    if (runtime == "missing") {
        QVERIFY(!QFileInfo::exists(candidate));
    }
}

// Another account made "kestrova-<uid>" in the temporary directory first: the guard does without it,
// with its lock file in the cache home alone. When that account gives the name up, a start that can
// use both still meets the running instance's lock in the cache home.
void TestRunGuard::fallbackTakenByAnotherAccount() {
    if (::geteuid() != 0) {
        QSKIP("Needs root, to give a directory to another account");
    }
    Fallbacks fallbacks;
    QVERIFY(makeDirectory(fallbacks.temporary(), 0777));
    QCOMPARE(::chown(QFile::encodeName(fallbacks.temporary()).constData(), otherAccount(), gid_t(-1)), 0);

    QStringList problems;
    QCOMPARE(Common::runGuardDirectories(&problems), QStringList{fallbacks.cache()});
    QVERIFY2(problems.join('\n').contains(fallbacks.temporary() + " belongs to uid"), qPrintable(problems.join('\n')));

    const QString name = uniqueGuardName();
    Common::RunGuard first(name);
    QVERIFY(first.tryToRun());
    QVERIFY(QFileInfo(fallbacks.cache() + "/" + Common::runGuardFileName(name)).isFile());
    // Left as the other account made it.
    QCOMPARE(ownerOf(fallbacks.temporary()), otherAccount());
    QCOMPARE(modeOf(fallbacks.temporary()), mode_t(0777));
    // Hidden and System are listed too, so that a dot file or a broken link left by the guard
    // would be noticed.
    QVERIFY(QDir(fallbacks.temporary()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));

    QVERIFY(QDir(fallbacks.temporary()).removeRecursively());
    Common::RunGuard second(name);
    // The lock in the temporary directory is free now, but first still holds the one in the cache
    // home, and a single held lock is enough to refuse. The attempt has nevertheless made the
    // temporary directory anew, under this account, as the owner check below shows.
    QVERIFY(!second.tryToRun());
    QVERIFY(second.errorString().isEmpty());
    QCOMPARE(ownerOf(fallbacks.temporary()), ::geteuid());
    first.release();
    QVERIFY(second.tryToRun());
}

// A "kestrova-<uid>" of this account that is open to others (made by something else running as this
// account) is closed again, and a lock file that another account left in it is replaced.
void TestRunGuard::fallbackMadePrivateAgain() {
    Fallbacks fallbacks;
    const QString name = uniqueGuardName();
    const QString lockFile = fallbacks.temporary() + "/" + Common::runGuardFileName(name);
    QVERIFY(makeDirectory(fallbacks.temporary(), 0777));
    QVERIFY(TestSupport::writeFile(lockFile, QByteArray()));
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        QCOMPARE(::chown(QFile::encodeName(lockFile).constData(), otherAccount(), gid_t(-1)), 0);
    }

    Common::RunGuard guard(name);
    QVERIFY(guard.tryToRun());
    QCOMPARE(modeOf(fallbacks.temporary()), mode_t(0700));
    QCOMPARE(ownerOf(lockFile), ::geteuid());
    // Skipped at the end, not at the start: the checks above, among them the change from 0777 back
    // to 0700, also run without root.
    if (!asRoot) {
        QSKIP("The lock file of another account needs root to be made");
    }
}

void TestRunGuard::noPrivateDirectory() {
    Fallbacks fallbacks;
    // Plain files stand where the guard would need its two directories, so neither can be made or
    // used.
    QVERIFY(TestSupport::writeFile(fallbacks.temporary(), "not a directory"));
    QVERIFY(TestSupport::writeFile(fallbacks.cache(), "not a directory"));

    QStringList problems;
    QVERIFY(Common::runGuardDirectories(&problems).isEmpty());
    // One entry for each candidate: the unset runtime directory, the temporary directory and the
    // cache home.
    QCOMPARE(problems.size(), 3);

    Common::RunGuard guard(uniqueGuardName());
    // No other instance is seen, yet this one cannot run either. A caller must therefore read
    // errorString() as well and not take false here for leave to start.
    QVERIFY(!guard.isAnotherRunning());
    QVERIFY(!guard.errorString().isEmpty());
    QVERIFY(!guard.tryToRun());
    QVERIFY2(guard.errorString().contains(fallbacks.temporary()) && guard.errorString().contains(fallbacks.cache()),
             qPrintable(guard.errorString()));
}

// A process started by the running instance does not inherit its lock: once the instance is gone, the
// next one starts although that process lives on.
void TestRunGuard::childProcessesDoNotKeepTheGuard() {
    const QString name = uniqueGuardName();
    Common::RunGuard first(name);
    QVERIFY(first.tryToRun());
    QProcess child;
    // The sleep outlives the release, so a lock it had inherited would still be held when second
    // tries.
    child.start("sleep", {"60"});
    QVERIFY(child.waitForStarted());
    first.release();

    Common::RunGuard second(name);
    // Checked only after the child is stopped and reaped, because a failing QVERIFY returns at
    // once.
    const bool started = second.tryToRun();
    child.kill();
    child.waitForFinished();
    QVERIFY(started);
}

QTEST_GUILESS_MAIN(TestRunGuard)
#include "tst_runguard.moc"
