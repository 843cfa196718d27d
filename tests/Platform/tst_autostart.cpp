/*
 * Drives the autostart entry by switching it on and off in a temporary directory, checking the
 * quoting of the program path, and blocking the directory so that writing must fail. The first and
 * last tests go through apply() and the disk, while the quoting test only reads the text from
 * entry(). Each test builds its own object, so they can run in any order.
 */
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "Platform/autostart.h"

class TestAutostart : public QObject {
    Q_OBJECT

private slots:
    void onAndOff() {
        QTemporaryDir config;
        const Platform::Autostart autostart(config.path(), "org.kestrova.Kestrova", "/usr/bin/kestrova");
        QCOMPARE(autostart.entryPath(), config.path() + "/autostart/org.kestrova.Kestrova.desktop");

        // Off with no entry is not an error.
        QVERIFY(autostart.apply(false));
        QVERIFY(autostart.apply(true));
        // Read back as INI rather than compared as text, so the order of the keys in the file does
        // not matter.
        QSettings entry(autostart.entryPath(), QSettings::IniFormat);
        entry.beginGroup("Desktop Entry");
        QCOMPARE(entry.value("Exec").toString(), QStringLiteral("/usr/bin/kestrova --minimized"));
        QCOMPARE(entry.value("Type").toString(), QStringLiteral("Application"));
        QCOMPARE(entry.value("Icon").toString(), QStringLiteral("org.kestrova.Kestrova"));

        QVERIFY(autostart.apply(false));
        QVERIFY(!QFile::exists(autostart.entryPath()));
    }

    // A program path with reserved characters is quoted as the desktop entry format asks.
    void execQuoting_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");

        QTest::newRow("plain") << "/opt/k/kestrova"
                               << "Exec=/opt/k/kestrova --minimized";
        QTest::newRow("space") << "/home/a b/kestrova"
                               << "Exec=\"/home/a b/kestrova\" --minimized";
        // In the file this is "/tmp/\\$x\\"y/kestrova": quoting puts one backslash before $ and
        // one before ", and the string rules of the format then double each backslash.
        QTest::newRow("dollar and quote") << "/tmp/$x\"y/kestrova"
                                          << "Exec=\"/tmp/\\\\$x\\\\\"y/kestrova\" --minimized";
        // A percent sign starts a field code in Exec, so a literal one is doubled; by itself it
        // needs no quotes.
        QTest::newRow("percent") << "/tmp/100%/kestrova"
                                 << "Exec=/tmp/100%%/kestrova --minimized";
    }

    void execQuoting() {
        QFETCH(QString, program);
        const Platform::Autostart autostart("/nonexistent", "id", program);
        QFETCH(QString, exec);
        // Whole lines are compared, so a stray quote or a lost argument fails where a substring
        // search might pass.
        QVERIFY2(autostart.entry().split('\n').contains(exec), qPrintable(autostart.entry()));
    }

    void unwritableDirectoryIsReported() {
        QTemporaryDir config;
        // A file where the autostart directory should be.
        QFile blocker(config.path() + "/autostart");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Platform::Autostart autostart(config.path(), "id", "/usr/bin/kestrova");
        QVERIFY(!autostart.apply(true));
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
