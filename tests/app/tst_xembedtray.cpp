#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"

namespace {

// An X server of the test's own, on a display number derived from the process id.
class VirtualDisplay {
public:
    bool start() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            m_number = 200 + (QCoreApplication::applicationPid() + attempt * 37) % 700;
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(m_number))) {
                continue;
            }
            m_server.start("Xvfb", {name(), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
            if (!m_server.waitForStarted()) {
                return false;
            }
            for (int i = 0; i < 100 && m_server.state() == QProcess::Running; ++i) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(m_number))) {
                    return true;
                }
                QTest::qWait(50);
            }
            m_server.kill();
            m_server.waitForFinished();
        }
        return false;
    }
    ~VirtualDisplay() {
        m_server.terminate();
        m_server.waitForFinished();
    }
    QString name() const { return QStringLiteral(":%1").arg(m_number); }

private:
    int m_number = 0;
    QProcess m_server;
};

} // namespace

class TestXEmbedTray : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "trayer", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("%1 is missing; scripts/setup.sh installs it").arg(tool)));
            }
        }
    }

    // Where the tray is an XEmbed host, Qt's tray icon is a widget: the program must have built a
    // widgets application or it aborts as soon as it shows the icon.
    void showsItsIconInAnXEmbedTray() {
        VirtualDisplay display;
        QVERIFY(display.start());

        QProcess tray;
        QProcessEnvironment trayEnvironment = QProcessEnvironment::systemEnvironment();
        trayEnvironment.insert("DISPLAY", display.name());
        tray.setProcessEnvironment(trayEnvironment);
        tray.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120"});
        QVERIFY(tray.waitForStarted());
        qputenv("DISPLAY", display.name().toUtf8());
        QTRY_VERIFY_WITH_TIMEOUT(QProcess::execute("xdotool", {"search", "--classname", "trayer"}) == 0, 15000);

        QTemporaryDir home;
        const QString user = TestSupport::uniqueUserName();
        QProcessEnvironment environment = TestSupport::isolatedEnvironment(home.path(), user);
        environment.insert("DISPLAY", display.name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), {});
        QVERIFY(program.waitForStarted());

        const bool idle = TestSupport::waitUntilIdle(program);
        const QString logs = environment.value("XDG_DATA_HOME") + "/Kestrova/logs";
        QStringList lines;
        for (int i = 0; i < 100 && !TestSupport::anyLineContains(lines, "Tray icon visible:"); ++i) {
            QTest::qWait(100);
            const QStringList files = TestSupport::filesIn(logs, "kestrova-*.log");
            lines = files.isEmpty() ? QStringList() : TestSupport::readLog(files.first()).decodedLines;
        }
        QTest::qWait(500);
        const bool stillRunning = program.state() == QProcess::Running;
        const QString output = TestSupport::describe(program);

        TestSupport::killAndWait(program);
        TestSupport::releaseGuardResources(home.path(), "Kestrova_" + user);
        tray.kill();
        tray.waitForFinished();

        QVERIFY2(idle && stillRunning, qPrintable(output));
        QVERIFY2(TestSupport::anyLineContains(lines, "Tray icon visible: true"), qPrintable(lines.join('\n')));
        QVERIFY(!TestSupport::anyLineContains(lines, "System tray is not available"));
    }
};

QTEST_GUILESS_MAIN(TestXEmbedTray)
#include "tst_xembedtray.moc"
