// A probe for the crash path and the termination handling under a busy memory allocator. It starts
// diagnostics exactly as the program does (the crash handler with its termination latch, the log and
// its worker), keeps two threads allocating and freeing, and then:
//  - spends <start-up ms> allocating on its main thread, as the program's start-up does, before the
//    termination handling exists (the window in which a SIGTERM used to count as a crash);
//  - makes Platform::TerminationSignals and runs its event loop, on which the main thread keeps
//    allocating in bursts, until a termination signal ends it in order (status 0).
// It prints "ready" once the handlers are installed and "loop" once the event loop runs; the test sends
// its signal from outside (the kernel hands it to the main thread, often inside malloc). Given a signal
// and a delay, the probe sends that signal itself to one of the allocating threads after the delay.
// A crash ends it with status 3 and a backtrace file; "hang-in-crash" as the first argument makes the
// crash path itself hang (the watchdog must end it).
//
//   kestrova_signalprobe <start-up ms> [<signal> <delay ms>]
//   kestrova_signalprobe hang-in-crash
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <random>
#include <thread>
#include <unistd.h>

#include "Common/constants.h"
#include "Common/logger.h"
#include "Common/loggingworker.h"
#include "Common/systemenvironment.h"
#include "Debug/crashrecovery.h"
#include "Debug/serenex.h"
#include "Platform/terminationsignals.h"

namespace {

std::atomic<bool> g_stop{false};

void say(const char* line) {
    ssize_t written = ::write(STDOUT_FILENO, line, strlen(line));
    (void)written;
}

} // namespace

// Exported (not static), so that the stack lines can name it. Sizes above the allocator's per-thread
// cache go through the arena and its lock.
__attribute__((noinline)) void probeAllocate(unsigned seed, int rounds) {
    std::minstd_rand random(seed);
    void* blocks[64] = {};
    for (int i = 0; i < rounds; ++i) {
        const size_t slot = random() % 64;
        free(blocks[slot]);
        const size_t size = 16 + random() % 16384;
        blocks[slot] = malloc(size);
        if (blocks[slot] != nullptr) {
            static_cast<volatile char*>(blocks[slot])[size - 1] = 1;
        }
    }
    for (void* block : blocks) {
        free(block);
    }
}

int main(int argc, char** argv) {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(Constants::APPLICATION_NAME);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();

    Common::SystemEnvironment environment({arguments.first()});
    environment.ensureSystemDirectoryExists();
    Debug::initCrashRecovery(environment);
    Common::setupLogging(environment);
    Common::startLogging(environment);
    qInfo() << "Probe started";

    if (arguments.value(1) == QLatin1String("hang-in-crash")) {
        Debug::Serenex::getInstance().setCrashCallback([]() {
            Debug::Serenex::getInstance().backtrace();
            // A crash path that cannot finish, as one waiting for a lock the crashed thread holds.
            for (;;) {
                ::pause();
            }
        });
        say("ready\n");
        ::raise(SIGSEGV);
        return 1;
    }

    const int startupMs = arguments.value(1).toInt();
    const int threadSignal = arguments.value(2).toInt();
    const int threadDelayMs = arguments.value(3).toInt();

    std::thread hammers[2];
    for (unsigned i = 0; i < 2; ++i) {
        hammers[i] = std::thread([i]() {
            unsigned seed = 1000 * (i + 1);
            while (!g_stop.load()) {
                probeAllocate(seed++, 1000);
            }
        });
    }
    std::thread sender;
    if (threadSignal != 0) {
        const pthread_t target = hammers[0].native_handle();
        sender = std::thread([target, threadSignal, threadDelayMs]() {
            ::usleep(static_cast<useconds_t>(threadDelayMs) * 1000);
            pthread_kill(target, threadSignal);
        });
    }
    say("ready\n");

    // The start-up: busy with the allocator, no termination handling of its own yet.
    QElapsedTimer startup;
    startup.start();
    unsigned seed = 1;
    while (startup.elapsed() < startupMs) {
        probeAllocate(seed++, 200);
    }

    Platform::TerminationSignals terminationSignals(nullptr, 10);
    QObject::connect(&terminationSignals, &Platform::TerminationSignals::terminationRequested, &app,
                     &QCoreApplication::quit);
    QTimer busy;
    busy.setInterval(0);
    QObject::connect(&busy, &QTimer::timeout, [&seed]() { probeAllocate(seed++, 200); });
    busy.start();
    QTimer::singleShot(0, []() { say("loop\n"); });
    // A signal that got lost shows as its own status rather than as a hang.
    QTimer::singleShot(30000, [&app]() {
        qWarning() << "No termination signal came";
        app.exit(4);
    });
    const int status = app.exec();

    g_stop = true;
    if (sender.joinable()) {
        sender.join();
    }
    for (std::thread& hammer : hammers) {
        hammer.join();
    }
    qInfo() << "Probe ended in order";
    return status;
}
