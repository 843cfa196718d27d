#include <QApplication>
#include <QDBusConnection>
#include <QDebug>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <iostream>

#include "Common/testhooks.h"
#include "Control/commandline.h"
#include "Control/controlclient.h"
#include "Platform/platformchoice.h"
#include "Platform/translation.h"
#include "program.h"
#include "runguard.h"

int main(int argc, char** argv) {
#ifdef KESTROVA_TEST_HOOKS
    // The tests' build of the program (kestrova-testhooks): the KESTROVA_TEST_* variables count here,
    // never in the program that is installed.
    Common::TestHooks::enable();
#endif
    const QString applicationId = QStringLiteral(KESTROVA_APPLICATION_ID);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }

    // Commands for a running instance, --help and the like never become an instance themselves.
    const Control::CommandLineRequest request = Control::CommandLine::parse(arguments);
    if (request.kind != Control::CommandLineRequest::Kind::RunInstance) {
        Program::prepareProcess();
        QCoreApplication client(argc, argv);
        QTranslator translator;
        Platform::installTranslation(translator, QLocale());
        QTextStream out(stdout);
        QTextStream err(stderr);
        return Control::ControlClient(QDBusConnection::sessionBus(), applicationId).run(request, out, err);
    }

    Common::RunGuard guard(Common::getRunGuardName());
    if (!guard.tryToRun()) {
        if (!guard.errorString().isEmpty()) {
            // Without the guard a second instance could overwrite this one's files: better none.
            std::cerr << "Kestrova cannot make sure that it runs only once: "
                      << guard.errorString().toLocal8Bit().constData() << std::endl;
            return 1;
        }
        std::cerr << "Kestrova is already running" << std::endl;
        // What the user meant by starting it again: to see it.
        QCoreApplication client(argc, argv);
        Control::ControlClient(QDBusConnection::sessionBus(), applicationId)
            .showRunningInstance(QProcessEnvironment::systemEnvironment());
        return -1;
    }

    // Qt aborts when no platform plugin loads; a session without one gets a reason instead.
    const Platform::PlatformChoice platform = Platform::applyPlatformChoice(argc, argv);
    if (platform.problem != Platform::PlatformChoice::Problem::None) {
        return 1;
    }
    Program::prepareProcess();
    // Qt reads its options only before ours, so that our words (a description) never become Qt's.
    int qtArgc = Control::CommandLine::qtArgumentCount(arguments); // QApplication keeps a reference
    // A widgets application: the tray icon falls back to widgets where no StatusNotifierItem host runs.
    QApplication app(qtArgc, argv);
    Program program(Program::desktopSeams(applicationId, request.startMinimized, arguments));
    qInfo().noquote() << "Platform:" << QGuiApplication::platformName() << "-" << platform.note;
    return program.start() ? app.exec() : -1;
}
