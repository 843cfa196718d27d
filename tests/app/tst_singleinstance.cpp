#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

#include "childprocess.h"
#include "temporarydataroot.h"

using namespace TestSupport;

// Starts the real program as children that share one temporary directory (where the run guard's
// key files live) and differ only in their user names.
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

private:
    QProcess* startProgram(const QString& user, const QByteArray& userName = QByteArray());
    // Shared by all children of a test, so that they meet the same run guard files.
    QString home() const { return m_dataRoot->dataHome() + "/home"; }

    std::unique_ptr<TestSupport::TemporaryDataRoot> m_dataRoot;
    std::vector<std::unique_ptr<QProcess>> m_children;
    QStringList m_guardNames;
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
    m_guardNames.removeDuplicates();
    for (const QString& name : qAsConst(m_guardNames)) {
        releaseGuardResources(home(), name);
    }
    m_guardNames.clear();
    m_dataRoot.reset();
}

QProcess* TestSingleInstance::startProgram(const QString& user, const QByteArray& userName) {
    QProcessEnvironment environment = isolatedEnvironment(home(), user);
    if (!userName.isNull()) {
        environment.insert(QStringLiteral("USERNAME"), QString::fromLocal8Bit(userName));
    }
    const QString effectiveUser = user.isEmpty() ? QString::fromLocal8Bit(userName) : user;
    m_guardNames.append("Kestrova_" + QString(effectiveUser).remove(' '));

    m_children.push_back(std::make_unique<QProcess>());
    QProcess* child = m_children.back().get();
    child->setProcessEnvironment(environment);
    child->start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {});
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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
