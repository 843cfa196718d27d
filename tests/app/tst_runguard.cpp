#include <QUuid>
#include <QtTest>

#include "runguard.h"
#include "temporarydataroot.h"

namespace {

// Sets or unsets one environment variable for the lifetime of the object.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedEnvironmentVariable() {
        if (m_wasSet) {
            qputenv(m_name, m_previous);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_previous;
};

QString uniqueGuardName() {
    return QStringLiteral("Kestrova_guardtest-") + QUuid::createUuid().toString(QUuid::Id128);
}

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

private:
    TestSupport::TemporaryDataRoot m_dataRoot;
    // The guard's key files live in the temporary directory; keep them inside this test's own.
    std::unique_ptr<ScopedEnvironmentVariable> m_tmpDir;
};

void TestRunGuard::initTestCase() {
    QVERIFY(m_dataRoot.isValid());
    QVERIFY(QDir().mkpath(m_dataRoot.dataHome() + "/tmp"));
    m_tmpDir = std::make_unique<ScopedEnvironmentVariable>("TMPDIR", QFile::encodeName(m_dataRoot.dataHome() + "/tmp"));
}

void TestRunGuard::generateKeyHash_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("hash");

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

    ScopedEnvironmentVariable userVariable("USER", user);
    ScopedEnvironmentVariable userNameVariable("USERNAME", userName);
    QCOMPARE(Common::getRunGuardName(), guardName);
}

void TestRunGuard::secondGuardIsRefusedUntilRelease() {
    const QString name = uniqueGuardName();
    Common::RunGuard first(name);
    Common::RunGuard second(name);

    QVERIFY(!first.isAnotherRunning());
    QVERIFY(first.tryToRun());
    // The holder does not see itself as another instance.
    QVERIFY(!first.isAnotherRunning());

    QVERIFY(second.isAnotherRunning());
    QVERIFY(!second.tryToRun());

    first.release();
    QVERIFY(!second.isAnotherRunning());
    QVERIFY(second.tryToRun());
    QVERIFY(first.isAnotherRunning());
}

void TestRunGuard::otherNameIsNotBlocked() {
    const QString name = uniqueGuardName();
    Common::RunGuard first(name);
    Common::RunGuard other(name + "x");

    QVERIFY(first.tryToRun());
    QVERIFY(!other.isAnotherRunning());
    QVERIFY(other.tryToRun());
}

QTEST_GUILESS_MAIN(TestRunGuard)
#include "tst_runguard.moc"
