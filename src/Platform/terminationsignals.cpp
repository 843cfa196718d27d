#include "Platform/terminationsignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Debug/posixcrashhandler.h"

namespace Platform {

namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_requested = 0;
unsigned g_graceSeconds = TerminationSignals::GRACE_SECONDS;

void onTerminationSignal(int signal) {
    // Only async-signal-safe calls here.
    if (g_requested != 0) {
        return;
    }
    g_requested = 1;
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    ssize_t written = ::write(g_pipe[1], &byte, 1);
    (void)written;
    alarm(g_graceSeconds);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent, unsigned graceSeconds) : QObject(parent) {
    g_graceSeconds = graceSeconds;
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        qWarning() << "Cannot watch for termination signals:" << strerror(errno);
        return;
    }

    // The alarm of a shutdown that hangs is handled as a crash: backtrace and status 3.
    struct sigaction crash {};
    crash.sa_sigaction = &Debug::posixSignalHandler;
    crash.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&crash.sa_mask);
    sigaction(SIGALRM, &crash, nullptr);

    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : TERMINATION_SIGNALS) {
        sigaddset(&action.sa_mask, signal);
    }
    for (int signal : TERMINATION_SIGNALS) {
        sigaction(signal, &action, nullptr);
    }

    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
}

TerminationSignals::~TerminationSignals() {
    if (m_notifier == nullptr) {
        return;
    }
    alarm(0);
    struct sigaction noAlarm {};
    noAlarm.sa_handler = SIG_DFL;
    sigemptyset(&noAlarm.sa_mask);
    sigaction(SIGALRM, &noAlarm, nullptr);
    // Back to the crash handler for SIGTERM, the default for the others: nothing reads the pipe now.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGINT, &fallback, nullptr);
    sigaction(SIGHUP, &fallback, nullptr);
    struct sigaction crash {};
    crash.sa_sigaction = &Debug::posixSignalHandler;
    crash.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&crash.sa_mask);
    sigaction(SIGTERM, &crash, nullptr);
}

void TerminationSignals::onReadable() {
    unsigned char byte = 0;
    if (::read(g_pipe[0], &byte, 1) != 1) {
        return;
    }
    m_notifier->setEnabled(false);
    qInfo() << "Ending on signal" << static_cast<int>(byte);
    emit terminationRequested(static_cast<int>(byte));
}

} // namespace Platform
