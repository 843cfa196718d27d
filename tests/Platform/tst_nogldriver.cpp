/*
 * Checks that windows, dialog, menu and tray balloon all show under the software scene graph
 * without an OpenGL driver being loaded. The test binary starts itself again with a special
 * argument; that child opens the windows, reads its own memory map and prints the result, which
 * the parent judges. A process of its own gives each row a fresh environment and a fresh set of
 * loaded libraries. The printed lines are the contract between the two: first "windows shown",
 * then one line for each driver.
 */
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QQuickView>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextStream>

#include "Platform/scenegraphchoice.h"
#include "virtualdisplay.h"

namespace {

const char kShowWindows[] = "--show-windows";

// Libraries that only an OpenGL driver brings: Mesa's GLX and EGL vendors, its DRI drivers and the
// LLVM they compile shaders with. The glvnd dispatch libraries Qt links against are not drivers.
QStringList driversMapped() {
    // The memory map also lists libraries that plugins loaded at run time, which the link
    // dependencies of the binary would not show.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        // Returned as if it were a driver, so an unreadable map fails the parent's line count
        // instead of passing as "none found".
        return {QStringLiteral("cannot read /proc/self/maps")};
    }
    static const char* const markers[] = {"_dri.so", "libLLVM", "libGLX_mesa", "libEGL_mesa", "libgallium"};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // Keeps the path from its first slash on. A line without one gives -1, and mid(-1) returns
        // the whole line, such as the one for the heap, which holds no marker.
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        for (const char* marker : markers) {
            // A library is mapped in several segments with a line for each, so its path is taken
            // only once.
            if (path.contains(QLatin1String(marker)) && !found.contains(path)) {
                found.append(path);
            }
        }
    }
    return found;
}

// A widget has no window handle until its native window is created, so one not yet shown counts as
// not exposed.
bool exposed(QWidget& widget) {
    return widget.windowHandle() != nullptr && widget.windowHandle()->isExposed();
}

// The child's side: every kind of window the program shows, then the drivers it mapped. Prints
// "windows shown" once all of them are on screen, then one line per driver library.
int showWindows(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt Quick settles its backend with the first Quick window, so the choice must be applied
    // before the view is made.
    Platform::SceneGraphChoice::apply();
    QTextStream out(stdout);

    QQuickView view;
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick 2.0; Rectangle { width: 120; "
                                       "height: 80; color: \"steelblue\" }")));
    view.show();
    QWidget widget;
    widget.resize(100, 60);
    widget.show();
    QMessageBox box(QMessageBox::Information, QStringLiteral("Update"), QStringLiteral("A dialog"));
    box.show();
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::darkCyan);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();

    QWidget* balloon = nullptr;
    // The condition also acts: once the tray icon is visible it sends the message and looks for
    // the balloon. If none is found, the pointer stays null and the next poll sends the message
    // again.
    const bool shown = QTest::qWaitFor(
        [&]() {
            if (tray.isVisible() && balloon == nullptr) {
                // The 60 s asked for outlast the 30 s wait, so the balloon should not time out
                // while other windows are still coming up.
                tray.showMessage(QStringLiteral("Kestrova"), QStringLiteral("25 % done"), QSystemTrayIcon::Information,
                                 60000);
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    // The balloon's class is private to Qt, so it can only be told by its class
                    // name.
                    if (qstrcmp(w->metaObject()->className(), "QBalloonTip") == 0) {
                        balloon = w;
                    }
                }
            }
            return view.isExposed() && exposed(widget) && exposed(box) && balloon != nullptr && exposed(*balloon);
        },
        30000);
    // Last, as a popup closes when another window takes the focus.
    QMenu menu;
    menu.addAction(QStringLiteral("Pause"));
    menu.popup(QPoint(40, 40));
    // If the other windows did not come up, the menu is not waited for.
    const bool menuShown = shown && QTest::qWaitFor([&]() { return exposed(menu); }, 30000);
    if (!menuShown) {
        out << "not every window came up: view " << view.isExposed() << " widget " << exposed(widget) << " dialog "
            << exposed(box) << " menu " << exposed(menu) << " balloon " << (balloon != nullptr) << '\n';
        return 1;
    }
    // Let each window paint at least once.
    view.grabWindow();
    QTest::qWait(0);
    out << "windows shown\n";
    // Read only after the windows have painted, since a driver may be loaded as late as the first
    // rendering.
    for (const QString& driver : driversMapped()) {
        out << driver << '\n';
    }
    return 0;
}

} // namespace

class TestNoGlDriver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "trayer", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("%1 is missing; scripts/setup.sh installs it").arg(tool)));
            }
        }
        QVERIFY2(m_display.start(), qPrintable(m_display.errors()));
        QVERIFY2(m_display.startXEmbedTray(m_tray), qPrintable("the tray host did not come up: " + m_display.errors()));
    }

    void cleanupTestCase() {
        // The tray host is a client of the display, so it is ended while the display is still up.
        m_tray.kill();
        m_tray.waitForFinished();
    }

    void noDriverUnderTheSoftwareSceneGraph_data() {
        QTest::addColumn<QString>("userChoice");
        QTest::newRow("chosen by the user") << QStringLiteral("software");
        QTest::newRow("chosen for a machine without GPU") << QString();
    }

    void noDriverUnderTheSoftwareSceneGraph() {
        QFETCH(QString, userChoice);
        if (userChoice.isEmpty() && QFile::exists(QStringLiteral("/dev/dri"))) {
            QSKIP("this machine has a GPU device, so the choice is not software without being asked");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_display.name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // No session bus: the tray must be the XEmbed one, whose balloon is a widget window.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        // An inherited value would override the empty row, which has to test the program's own
        // choice.
        environment.remove("QT_QUICK_BACKEND");
        if (!userChoice.isEmpty()) {
            environment.insert("QT_QUICK_BACKEND", userChoice);
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {kShowWindows});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(60000), "the windows never all came up");
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
        // value(0) gives an empty string when the child printed nothing, so this check fails
        // cleanly instead of reading past the end.
        QVERIFY2(child.exitCode() == 0 && lines.value(0) == "windows shown",
                 qPrintable(output + QString::fromLocal8Bit(child.readAllStandardError())));
        QVERIFY2(lines.size() == 1, qPrintable("OpenGL drivers mapped:\n" + lines.mid(1).join('\n')));
    }

private:
    TestSupport::VirtualDisplay m_display;
    QProcess m_tray;
};

int main(int argc, char** argv) {
    // Must come before the QCoreApplication below, as showWindows() makes a QApplication and a
    // process can have only one application object. The count of 1 hides the special argument from
    // it.
    if (argc > 1 && qstrcmp(argv[1], kShowWindows) == 0) {
        return showWindows(1, argv);
    }
    QCoreApplication app(argc, argv);
    TestNoGlDriver test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nogldriver.moc"
