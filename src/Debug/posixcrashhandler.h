#pragma once

#include <cstddef>
#include <functional>
#include <signal.h>
#include <string>

namespace Debug {

// Writes the stack of a crashing thread to this run's backtrace file and hands the formatted lines to a
// callback, then ends the process with status 3. The crash path allocates nothing and takes no lock of
// its own: the memory, the file name and the unwinder are all made ready when the handler is installed,
// and the lines are put together with async-signal-safe calls only (backtrace, backtrace_symbols_fd,
// dladdr, write). An alternate signal stack lets a stack overflow still be reported. A watchdog alarm,
// armed as the crash path starts, ends the process with status 3 should the path not finish (for
// example a callback that waits for a lock the crashed thread holds).
//
// Installing the handler also installs the termination latch (Debug/terminationlatch.h): SIGTERM,
// SIGINT and SIGHUP are an orderly end from that moment on, never a crash.
class PosixCrashHandler {
public:
    static PosixCrashHandler& getInstance();

    PosixCrashHandler(const PosixCrashHandler&) = delete;
    PosixCrashHandler& operator=(const PosixCrashHandler&) = delete;

    void setup(const std::string& appName, const std::string& crashDirectory);
    // Back to the default action for the crash signals and SIGALRM.
    void teardown();

    void handleCrash();
    void backtrace();
    void walkStackTrace(char* memory, size_t size, int maxFrames);

    void setCrashCallback(const std::function<void()>& callback);
    void setBacktraceCallback(const std::function<void(char const*)>& callback);

    const std::string& getBacktraceFilePath() const { return m_backtraceFilePath; }

    // Whether the last stack walked passed through the memory allocator (malloc, free and the like):
    // the crashed thread may then hold the allocator's lock, and nothing that allocates may run.
    bool stackPassesAllocator() const { return m_stackPassesAllocator; }

    // The pieces of a stack line, async-signal-safe, exposed for the tests. Each writes a
    // NUL-terminated text of at most `size` bytes (cut short if need be) and returns its length.
    //
    // What backtrace_symbols() gives for the address: "file(symbol+0x1f) [0x7f...]", "file(+0x1f)
    // [0x...]" or "[0x...]".
    static size_t describeAddress(void* address, char* out, size_t size);
    // The demangled form of an Itanium C++ ABI name, as __cxa_demangle() gives it; 0 when the name
    // is not one, is too long to demangle on a signal stack, or the build has no demangler that
    // works without the heap.
    static size_t demangle(const char* mangled, char* out, size_t size);
    // One line of the log's stack: "<index> <address> <demangled name> + <offset>\n" where the
    // address names a C++ symbol, else "<index> <address> <describeAddress() text>\n"; the index is
    // left-aligned in three columns and the address right-aligned in 18. 0 when dladdr() knows
    // nothing of the address.
    static size_t formatFrame(void* address, int frameIndex, char* out, size_t size);

private:
    PosixCrashHandler();
    ~PosixCrashHandler();

    void installAlternateStack();

    std::function<void()> m_crashCallback;
    std::function<void(char const*)> m_backtraceCallback;
    char* m_memory;
    std::string m_backtraceFilePath;
    char* m_alternateStack;
    size_t m_alternateStackSize;
    bool m_alternateStackInstalled = false;
    bool m_stackPassesAllocator = false;
};

// The handler of the crash signals (SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGPIPE).
void posixSignalHandler(int signal, siginfo_t* info, void* context);
// The handler of SIGALRM: the watchdog while the crash path runs, else the alarm of a shutdown that did
// not finish in time, which takes the crash path.
void posixAlarmHandler(int signal, siginfo_t* info, void* context);
// Installs posixAlarmHandler for SIGALRM.
void installAlarmHandler();
// True from the moment a thread enters the crash path.
bool crashInProgress();

// Seconds the crash path may take before the watchdog ends the process.
constexpr unsigned CRASH_WATCHDOG_SECONDS = 5;
// The exit status of a crashed run.
constexpr int CRASH_EXIT_CODE = 3;

} // namespace Debug
