#include <QProcess>
#include <QScopeGuard>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QtTest>

#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "childprocess.h"
#include "runguard.h"
#include "temporarydataroot.h"

using namespace TestSupport;

namespace {

// Removes the shared memory segment and the semaphores that the run guard before the lock files kept
// for `guardName`, with their key files in `temporary`, after their owner was killed.
void removeOldGuard(const QString& temporary, const QString& guardName) {
    const QByteArray previousTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    {
        // Detaching the last attachment of a segment whose owner died removes it.
        QSharedMemory segment(Common::generateKeyHash(guardName, QStringLiteral("_sharedmemKey")));
        segment.attach();
    }
    for (const char* suffix : {"_memLockKey", "_sharedmemKey"}) {
        // Taking ownership of a semaphore removes it when the object goes.
        QSystemSemaphore semaphore(Common::generateKeyHash(guardName, QString::fromLatin1(suffix)), 1,
                                   QSystemSemaphore::Create);
    }
    qputenv("TMPDIR", previousTmpDir);
}

} // namespace

// Starts the real program as children that share one home (with the runtime directory where the run
// guard's lock files live) and differ only in their user names.
class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondStart_data();
    void secondStart();
    void simultaneousStartsLeaveOne();
    void killedInstanceDoesNotBlock();
    void anotherAccountCannotHoldTheGuard_data();
    void anotherAccountCannotHoldTheGuard();

private:
    QProcess* startProgram(const QString& user, const QByteArray& userName = QByteArray());
    QProcess* startProgram(const QProcessEnvironment& environment);
    // Shared by all children of a test, so that they meet the same run guard files.
    QString home() const { return m_dataRoot->dataHome() + "/home"; }

    std::unique_ptr<TestSupport::TemporaryDataRoot> m_dataRoot;
    std::vector<std::unique_ptr<QProcess>> m_children;
};

void TestSingleInstance::initTestCase() {
    QVERIFY(QFileInfo(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY"))).isExecutable());
}

void TestSingleInstance::init() {
    m_dataRoot = std::make_unique<TestSupport::TemporaryDataRoot>();
    QVERIFY(m_dataRoot->isValid());
}

void TestSingleInstance::cleanup() {
    for (auto& child : m_children) {
        killAndWait(*child);
    }
    m_children.clear();
    m_dataRoot.reset();
}

QProcess* TestSingleInstance::startProgram(const QString& user, const QByteArray& userName) {
    QProcessEnvironment environment = isolatedEnvironment(home(), user);
    if (!userName.isNull()) {
        environment.insert(QStringLiteral("USERNAME"), QString::fromLocal8Bit(userName));
    }
    return startProgram(environment);
}

QProcess* TestSingleInstance::startProgram(const QProcessEnvironment& environment) {
    m_children.push_back(std::make_unique<QProcess>());
    QProcess* child = m_children.back().get();
    child->setProcessEnvironment(environment);
    child->start(programBinary(), {});
    return child;
}

void TestSingleInstance::secondStart_data() {
    QTest::addColumn<QString>("firstUser"); // %1 is a name no other test uses
    QTest::addColumn<QString>("firstUserName");
    QTest::addColumn<QString>("secondUser");
    QTest::addColumn<bool>("blocked");

    QTest::newRow("same user") << "%1" << QString() << "%1" << true;
    QTest::newRow("other user") << "%1" << QString() << "%1-other" << false;
    QTest::newRow("spaces in user name") << "%1 with spaces" << QString() << "%1withspaces" << true;
    QTest::newRow("USERNAME when USER is empty") << QString("") << "%1"
                                                 << "%1" << true;
}

void TestSingleInstance::secondStart() {
    QFETCH(QString, firstUser);
    QFETCH(QString, firstUserName);
    QFETCH(QString, secondUser);
    QFETCH(bool, blocked);

    const QString id = uniqueUserName();
    const auto withId = [&id](const QString& text) { return text.contains("%1") ? text.arg(id) : text; };
    QProcess* first =
        startProgram(withId(firstUser), firstUserName.isNull() ? QByteArray() : withId(firstUserName).toLocal8Bit());
    QVERIFY2(waitUntilIdle(*first), qPrintable(describe(*first)));

    QProcess* second = startProgram(withId(secondUser));
    if (blocked) {
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 255);
        QVERIFY(second->readAllStandardError().startsWith("Kestrova is already running\n"));
    } else {
        QVERIFY2(waitUntilIdle(*second), qPrintable(describe(*second)));
    }
    QCOMPARE(first->state(), QProcess::Running);
}

void TestSingleInstance::simultaneousStartsLeaveOne() {
    constexpr int starts = 20;
    const QString user = uniqueUserName();
    QList<QProcess*> children;
    for (int i = 0; i < starts; i++) {
        children.append(startProgram(user));
    }

    const auto finishedCount = [&children]() {
        return std::count_if(children.begin(), children.end(),
                             [](QProcess* child) { return child->state() == QProcess::NotRunning; });
    };
    QVERIFY2(QTest::qWaitFor([&]() { return finishedCount() >= starts - 1; }, 60000), "more than one instance runs");

    QProcess* survivor = nullptr;
    for (QProcess* child : qAsConst(children)) {
        if (child->state() == QProcess::NotRunning) {
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 255);
        } else {
            survivor = child;
        }
    }
    QVERIFY(survivor != nullptr);
    QVERIFY2(waitUntilIdle(*survivor), qPrintable(describe(*survivor)));
    QCOMPARE(finishedCount(), starts - 1);
}

void TestSingleInstance::killedInstanceDoesNotBlock() {
    const QString user = uniqueUserName();
    QProcess* first = startProgram(user);
    QVERIFY2(waitUntilIdle(*first), qPrintable(describe(*first)));
    first->kill();
    QVERIFY(first->waitForFinished(10000));
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);

    QProcess* second = startProgram(user);
    QVERIFY2(waitUntilIdle(*second), qPrintable(describe(*second)));

    QProcess* third = startProgram(user);
    QVERIFY(third->waitForFinished(30000));
    QCOMPARE(third->exitCode(), 255);
}

void TestSingleInstance::anotherAccountCannotHoldTheGuard_data() {
    QTest::addColumn<QString>("runtime"); // the user's XDG_RUNTIME_DIR: "own", "unset" or "foreign"

    QTest::newRow("private runtime directory") << "own";
    QTest::newRow("no runtime directory") << "unset";
    QTest::newRow("runtime directory of the other account") << "foreign";
}

// A process of another account holds all it can reach of the user's run guard: the segment of the
// guard before the lock files for the user's name, and lock files of the guard's name in the shared
// temporary directory, in the fallback directory for the user's uid there (made before the user's
// program could) and in a runtime directory of its own. The user's program starts all the same, and a
// second start of it is still refused.
void TestSingleInstance::anotherAccountCannotHoldTheGuard() {
    QFETCH(QString, runtime);
    if (::geteuid() != 0) {
        QSKIP("Needs root, to start a process of another account with setpriv");
    }
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty()) {
        QSKIP("setpriv (util-linux) is missing");
    }
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) {
        QSKIP("There is no account nobody to start the other process as");
    }
    const QStringList asOther = {QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                 QStringLiteral("--regid=%1").arg(nobody->pw_gid), "--clear-groups", "--"};

    // The shared temporary directory, as /tmp: everyone may write there, only owners remove.
    QTemporaryDir shared(QDir::tempPath() + "/kestrova-shared-XXXXXX");
    QVERIFY(shared.isValid());
    QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    if (QProcess::execute(setpriv, asOther + QStringList{"test", "-w", shared.path()}) != 0) {
        QSKIP(qPrintable("The account nobody cannot write in " + shared.path()));
    }
    const QString squatter = shared.path() + "/squatter";
    QVERIFY(QFile::copy(QStringLiteral(KESTROVA_GUARDSQUATTER), squatter));
    QVERIFY(QFile::setPermissions(squatter, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther));

    const QString user = uniqueUserName();
    const QString guardName = "Kestrova_" + user;
    const QString lockName = Common::runGuardFileName(guardName);
    QProcessEnvironment environment = isolatedEnvironment(home(), user);
    environment.insert("TMPDIR", shared.path());
    const QString foreignRuntime = shared.path() + "/runtime-of-another";
    if (runtime == "unset") {
        environment.remove("XDG_RUNTIME_DIR");
    } else if (runtime == "foreign") {
        environment.insert("XDG_RUNTIME_DIR", foreignRuntime);
    }

    const QStringList reachable = {shared.path() + QStringLiteral("/kestrova-%1/").arg(::geteuid()) + lockName,
                                   foreignRuntime + "/" + lockName};
    const QStringList unreachable = {environment.value("XDG_CACHE_HOME") + "/kestrova/" + lockName,
                                     home() + "/runtime/" + lockName};
    QStringList arguments = asOther + QStringList{squatter, "--old-guard", guardName};
    for (const QString& path : reachable + unreachable) {
        arguments << "--lock" << path;
    }
    QProcess* other = m_children.emplace_back(std::make_unique<QProcess>()).get();
    QProcessEnvironment otherEnvironment = QProcessEnvironment::systemEnvironment();
    otherEnvironment.insert("TMPDIR", shared.path());
    other->setProcessEnvironment(otherEnvironment);
    other->start(setpriv, arguments);
    const auto cleanup = qScopeGuard([&]() {
        killAndWait(*other);
        removeOldGuard(shared.path(), guardName);
    });
    QString said;
    QVERIFY2(QTest::qWaitFor(
                 [&]() {
                     said += QString::fromLocal8Bit(other->readAllStandardOutput());
                     return said.contains("ready\n") || other->state() == QProcess::NotRunning;
                 },
                 20000),
             "the other account's process did not get ready");
    QVERIFY2(said.contains("ready\n"), qPrintable(said + describe(*other)));
    // It did take what it could.
    QVERIFY2(said.contains("held old guard " + guardName + "\n"), qPrintable(said));
    for (const QString& path : reachable) {
        QVERIFY2(said.contains("held " + path + "\n"), qPrintable(said));
    }
    for (const QString& path : unreachable) {
        QVERIFY2(!said.contains("held " + path + "\n"), qPrintable(said));
    }

    QProcess* first = startProgram(environment);
    QVERIFY2(waitUntilIdle(*first), qPrintable(describe(*first)));
    QProcess* second = startProgram(environment);
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 255);
    QVERIFY(second->readAllStandardError().startsWith("Kestrova is already running\n"));
    QCOMPARE(first->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
