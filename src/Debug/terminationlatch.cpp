#include "Debug/terminationlatch.h"

#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include "Debug/posixcrashhandler.h"

namespace Debug {
namespace TerminationLatch {

namespace {

// Made once and kept: a signal may come at any time, so the handler never sees them change.
int g_pipe[2] = {-1, -1};
std::atomic<int> g_signal{0};
std::atomic<unsigned> g_graceSeconds{DEFAULT_GRACE_SECONDS};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
              "used in a signal handler");

// Only async-signal-safe calls here.
void onTerminationSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    // Only the first signal counts; the crash path, once it runs, owns the alarm and the end.
    if (g_signal.compare_exchange_strong(none, signal) && !crashInProgress()) {
        if (g_pipe[1] >= 0) {
            const unsigned char byte = static_cast<unsigned char>(signal);
            ssize_t written = ::write(g_pipe[1], &byte, 1);
            (void)written;
        }
        alarm(g_graceSeconds.load());
        // A crash that started meanwhile armed its watchdog, which the line above replaced.
        if (crashInProgress()) {
            alarm(CRASH_WATCHDOG_SECONDS);
        }
    }
    errno = savedErrno;
}

} // namespace

bool install() {
    if (g_pipe[0] < 0) {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) == 0) {
            g_pipe[1] = ends[1];
            g_pipe[0] = ends[0];
        }
    }

    // The alarm of a start-up or shutdown that hangs is handled as a crash: backtrace and status 3.
    installAlarmHandler();

    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : SIGNALS) {
        sigaddset(&action.sa_mask, signal);
    }
    for (int signal : SIGNALS) {
        sigaction(signal, &action, nullptr);
    }
    return g_pipe[0] >= 0;
}

void setGraceSeconds(unsigned seconds) {
    g_graceSeconds = seconds;
    if (g_signal.load() != 0 && !crashInProgress()) {
        // The alarm of a signal that came earlier runs on, cut to the new period.
        const unsigned remaining = alarm(0);
        alarm(remaining == 0 || remaining > seconds ? seconds : remaining);
    }
}

int readDescriptor() {
    return g_pipe[0];
}

int recordedSignal() {
    return g_signal.load();
}

void release() {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int signal : SIGNALS) {
        sigaction(signal, &fallback, nullptr);
    }
    if (!crashInProgress()) {
        alarm(0);
    }
    if (g_pipe[0] >= 0) {
        unsigned char bytes[16];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
    }
    g_signal = 0;
    g_graceSeconds = DEFAULT_GRACE_SECONDS;
}

} // namespace TerminationLatch
} // namespace Debug
