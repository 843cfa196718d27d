// A small program that starts diagnostics exactly as the application does, then ends in the way the
// first argument names: "fatal" (a fatal message), "overflow" (unbounded recursion) or "exit" (returns
// from main while the log worker still runs) or "hang-on-term" (its event loop hangs on the first
// SIGTERM, SIGINT or SIGHUP instead of shutting down).
#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <unistd.h>

#include "Common/constants.h"
#include "Common/logger.h"
#include "Common/loggingworker.h"
#include "Common/systemenvironment.h"
#include "Debug/crashrecovery.h"
#include "Platform/terminationsignals.h"

volatile bool probeNeverTrue = false;

// Exported (not static) so that the stack lines can name it.
__attribute__((noinline)) int probeRecurse(volatile char* previous) {
    volatile char frame[256];
    frame[0] = static_cast<char>(previous[0] + 1);
    if (probeNeverTrue) {
        return frame[0];
    }
    return probeRecurse(frame) + frame[1];
}

int main(int argc, char** argv) {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(Constants::APPLICATION_NAME);
    QCoreApplication app(argc, argv);

    const QString mode = app.arguments().value(1);
    Common::SystemEnvironment environment(app.arguments());
    environment.ensureSystemDirectoryExists();
    Debug::initCrashRecovery(environment);
    Common::setupLogging(environment);

    qInfo() << "Probe started";

    if (mode == QLatin1String("fatal")) {
        qFatal("Probe fatal message");
    } else if (mode == QLatin1String("overflow")) {
        volatile char start[1] = {0};
        return probeRecurse(start);
    } else if (mode == QLatin1String("exit")) {
        Common::startLogging(environment);
        qInfo() << "Probe leaving";
        // Long enough for the worker to write everything and wait for the next line.
        QThread::msleep(2500);
        return 0;
    } else if (mode == QLatin1String("hang-on-term")) {
        // A short grace period: the test is about the crash path taking over, not its length.
        Platform::TerminationSignals terminationSignals(nullptr, 2);
        QObject::connect(&terminationSignals, &Platform::TerminationSignals::terminationRequested, [](int) {
            qInfo() << "Probe hanging";
            // The hang under test: the main thread never returns to its event loop. pause() only
            // returns for a handled signal, and then it hangs again.
            for (;;) {
                ::pause();
            }
        });
        return app.exec();
    }
    return 1;
}
