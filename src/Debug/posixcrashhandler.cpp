#include "Debug/posixcrashhandler.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <iomanip>
#include <link.h>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

#include "Debug/terminationlatch.h"

#ifdef KESTROVA_HAVE_DEMANGLE_CALLBACK
// The demangler behind libstdc++'s __cxa_demangle, handing its output to a callback instead of building
// it on the heap; its parse tree lives on the stack. Exported by libsupc++.a (see src/CMakeLists.txt).
extern "C" int __gcclibcxx_demangle_callback(const char* mangled, void (*callback)(const char*, size_t, void*),
                                             void* opaque);
#endif

namespace Debug {

namespace {

constexpr size_t SCRATCH_MEMORY_SIZE = 92160;
constexpr size_t LINE_BUFFER_SIZE = 4096;
constexpr int MAX_FRAMES = 128;
constexpr size_t INDEX_WIDTH = 3;
constexpr size_t ADDRESS_WIDTH = 18;
// Room for the stack walk, the demangler's parse tree and the emergency flush of the log.
constexpr size_t ALTERNATE_STACK_SIZE = 512 * 1024;
// The demangler's parse tree takes about 72 bytes of stack per character of the name: longer names
// are shown mangled.
constexpr size_t MAX_DEMANGLED_NAME_LENGTH = 2048;

constexpr int CRASH_SIGNALS[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGPIPE};

// The entry points of the memory allocator, as dladdr() names their frames (glibc's aliases, the
// sanitizers' interceptors).
constexpr const char* ALLOCATOR_FUNCTIONS[] = {
    "malloc",  "free",           "calloc",        "realloc", "reallocarray", "memalign",          "valloc",
    "pvalloc", "posix_memalign", "aligned_alloc", "cfree",   "malloc_trim",  "malloc_usable_size"};
constexpr const char* ALLOCATOR_PREFIXES[] = {"__libc_", "___interceptor_", "__interceptor_"};

PosixCrashHandler* g_instance = nullptr;
// The kernel id of the thread on the crash path, 0 before any.
std::atomic<long> g_crashingThread{0};
static_assert(std::atomic<long>::is_always_lock_free, "used in signal handlers");

void writeToStandardError(const char* text) {
    size_t size = strlen(text);
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, size);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        text += written;
        size -= static_cast<size_t>(written);
    }
}

// Text put together in a fixed buffer without the heap: always NUL-terminated, cut short when full.
class Text {
public:
    Text(char* buffer, size_t size) : m_buffer(buffer), m_capacity(size > 0 ? size - 1 : 0) {
        if (size > 0) {
            m_buffer[0] = '\0';
        }
    }

    void append(const char* text, size_t length) {
        const size_t room = m_capacity - m_length;
        const size_t count = std::min(length, room);
        memcpy(m_buffer + m_length, text, count);
        m_length += count;
        if (m_capacity > 0) {
            m_buffer[m_length] = '\0';
        }
    }
    void append(const char* text) { append(text, strlen(text)); }
    void append(char c) { append(&c, 1); }
    void appendPadding(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            append(' ');
        }
    }

    size_t length() const { return m_length; }
    size_t room() const { return m_capacity - m_length; }
    char* end() { return m_buffer + m_length; }
    // After something wrote into end() directly.
    void grow(size_t count) {
        m_length += std::min(count, room());
        if (m_capacity > 0) {
            m_buffer[m_length] = '\0';
        }
    }

private:
    char* m_buffer;
    size_t m_capacity;
    size_t m_length = 0;
};

// Digits of an unsigned number in a base up to 16, into `digits` (at least 24 bytes); returns the length.
size_t formatUnsigned(uintptr_t value, unsigned base, char* digits) {
    char reversed[24];
    size_t count = 0;
    do {
        reversed[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    for (size_t i = 0; i < count; ++i) {
        digits[i] = reversed[count - 1 - i];
    }
    return count;
}

// As printf's %p: "0x" and lower-case hexadecimal digits, "(nil)" for null.
size_t formatPointer(const void* address, char* out) {
    if (address == nullptr) {
        memcpy(out, "(nil)", 5);
        return 5;
    }
    out[0] = '0';
    out[1] = 'x';
    return 2 + formatUnsigned(reinterpret_cast<uintptr_t>(address), 16, out + 2);
}

void appendSigned(Text& text, intptr_t value) {
    char digits[24];
    if (value < 0) {
        text.append('-');
    }
    const uintptr_t magnitude =
        value < 0 ? uintptr_t(0) - static_cast<uintptr_t>(value) : static_cast<uintptr_t>(value);
    text.append(digits, formatUnsigned(magnitude, 10, digits));
}

bool isAllocatorFunction(const char* name) {
    if (name == nullptr) {
        return false;
    }
    for (const char* prefix : ALLOCATOR_PREFIXES) {
        const size_t length = strlen(prefix);
        if (strncmp(name, prefix, length) == 0) {
            name += length;
            break;
        }
    }
    for (const char* function : ALLOCATOR_FUNCTIONS) {
        if (strcmp(name, function) == 0) {
            return true;
        }
    }
    return false;
}

bool passesAllocator(void* const* frames, int count) {
    for (int i = 0; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) != 0 && isAllocatorFunction(info.dli_sname)) {
            return true;
        }
    }
    return false;
}

void onWatchdog(int) {
    writeToStandardError("The crash report did not finish in time; ending the process.\n");
    _exit(CRASH_EXIT_CODE);
}

// From the first thread on the crash path on, SIGALRM is the watchdog's and runs in this thread too.
void armWatchdog() {
    struct sigaction watchdog {};
    watchdog.sa_handler = &onWatchdog;
    watchdog.sa_flags = SA_ONSTACK;
    sigemptyset(&watchdog.sa_mask);
    sigaction(SIGALRM, &watchdog, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(CRASH_WATCHDOG_SECONDS);
}

// Returns in the first thread to crash only.
void enterCrashPath() {
    const long self = syscall(SYS_gettid);
    long expected = 0;
    if (g_crashingThread.compare_exchange_strong(expected, self)) {
        armWatchdog();
        return;
    }
    if (expected == self) {
        writeToStandardError("Crashed again while reporting a crash.\n");
        _exit(CRASH_EXIT_CODE);
    }
    // Another thread writes the report and ends the process; its watchdog bounds the wait.
    for (;;) {
        ::pause();
    }
}

} // namespace

PosixCrashHandler& PosixCrashHandler::getInstance() {
    static PosixCrashHandler instance;
    return instance;
}

PosixCrashHandler::PosixCrashHandler()
    : m_backtraceCallback([](char const* line) {
          if (line != nullptr) {
              writeToStandardError(line);
          }
      }),
      m_memory(static_cast<char*>(calloc(SCRATCH_MEMORY_SIZE, 1))),
      m_alternateStackSize(std::max<size_t>(ALTERNATE_STACK_SIZE, SIGSTKSZ)) {
    m_alternateStack = static_cast<char*>(calloc(m_alternateStackSize, 1));

    // The first backtrace() loads the unwinder library, which allocates; do it now rather than in a crash.
    void* frames[1];
    ::backtrace(frames, 1);
    g_instance = this;
}

PosixCrashHandler::~PosixCrashHandler() {
    // Handlers left installed would run on memory freed below.
    teardown();
    g_instance = nullptr;
    if (m_alternateStackInstalled) {
        stack_t disabled{};
        disabled.ss_flags = SS_DISABLE;
        sigaltstack(&disabled, nullptr);
    }
    free(m_alternateStack);
    free(m_memory);
}

void PosixCrashHandler::installAlternateStack() {
    if (m_alternateStack == nullptr || m_alternateStackInstalled) {
        return;
    }
    stack_t stack{};
    stack.ss_sp = m_alternateStack;
    stack.ss_size = m_alternateStackSize;
    stack.ss_flags = 0;
    m_alternateStackInstalled = sigaltstack(&stack, nullptr) == 0;
}

void PosixCrashHandler::setup(const std::string& appName, const std::string& crashDirectory) {
    installAlternateStack();

    // The file name is fixed now: the crash path only opens it.
    if (!crashDirectory.empty()) {
        std::string directory = crashDirectory;
        while (directory.size() > 1 && directory.back() == '/') {
            directory.pop_back();
        }

        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);

        std::ostringstream path;
        path << directory << "/" << appName << "_" << std::put_time(&local, "%Y%m%d_%H%M%S") << ".bktr";
        m_backtraceFilePath = path.str();
    }

    // Termination signals are an orderly end from here on; SIGALRM is the shutdown alarm's.
    TerminationLatch::install();

    struct sigaction action {};
    action.sa_sigaction = &posixSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : CRASH_SIGNALS) {
        sigaction(signal, &action, nullptr);
    }
}

void PosixCrashHandler::teardown() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    for (int signal : CRASH_SIGNALS) {
        sigaction(signal, &action, nullptr);
    }
    sigaction(SIGALRM, &action, nullptr);
}

void PosixCrashHandler::handleCrash() {
    if (m_crashCallback) {
        m_crashCallback();
    } else {
        backtrace();
    }
}

void PosixCrashHandler::backtrace() {
    if (m_backtraceCallback && m_memory != nullptr) {
        walkStackTrace(m_memory, SCRATCH_MEMORY_SIZE, MAX_FRAMES);
    }
}

void PosixCrashHandler::walkStackTrace(char* memory, size_t size, int maxFrames) {
    const size_t framesSize = static_cast<size_t>(maxFrames) * sizeof(void*);
    if (memory == nullptr || maxFrames <= 0 || framesSize + 1 + LINE_BUFFER_SIZE > size) {
        return;
    }

    void** frames = reinterpret_cast<void**>(memory);
    memory[framesSize] = '\0';
    char* line = memory + framesSize + 1;

    const int count = ::backtrace(frames, maxFrames);
    m_stackPassesAllocator = passesAllocator(frames, count);

    if (!m_backtraceFilePath.empty()) {
        const int fd = ::open(m_backtraceFilePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0) {
            backtrace_symbols_fd(frames, count, fd);
            ::close(fd);
        }
    }

    // Frame 0 is this function; frame 1 repeats frame 2 on some platforms.
    int first = 1;
    if (count > 2 && frames[1] == frames[2]) {
        first = 2;
    }
    for (int i = first; i < count; i++) {
        if (formatFrame(frames[i], i, line, LINE_BUFFER_SIZE) > 0) {
            m_backtraceCallback(line);
        }
    }

    if (count == maxFrames) {
        m_backtraceCallback("[truncated]\n");
    }
}

size_t PosixCrashHandler::describeAddress(void* address, char* out, size_t size) {
    Text text(out, size);
    char number[32];
    Dl_info info{};
    struct link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0 && info.dli_fname != nullptr &&
        info.dli_fname[0] != '\0') {
        // Without a symbol, the offset is from the load bias of the file, as backtrace_symbols() gives it.
        const uintptr_t base = info.dli_sname != nullptr ? reinterpret_cast<uintptr_t>(info.dli_saddr)
                                                         : (map != nullptr ? static_cast<uintptr_t>(map->l_addr) : 0);
        text.append(info.dli_fname);
        text.append('(');
        if (info.dli_sname != nullptr) {
            text.append(info.dli_sname);
        }
        if (info.dli_sname != nullptr || base != 0) {
            const uintptr_t at = reinterpret_cast<uintptr_t>(address);
            text.append(at >= base ? '+' : '-');
            const uintptr_t offset = at >= base ? at - base : base - at;
            // printf's %#tx: no "0x" before a zero.
            if (offset != 0) {
                text.append("0x");
            }
            text.append(number, formatUnsigned(offset, 16, number));
        }
        text.append(") [");
    } else {
        text.append('[');
    }
    text.append(number, formatPointer(address, number));
    text.append(']');
    return text.length();
}

size_t PosixCrashHandler::demangle(const char* mangled, char* out, size_t size) {
    if (size == 0) {
        return 0;
    }
    out[0] = '\0';
#ifdef KESTROVA_HAVE_DEMANGLE_CALLBACK
    if (mangled == nullptr || strnlen(mangled, MAX_DEMANGLED_NAME_LENGTH + 1) > MAX_DEMANGLED_NAME_LENGTH) {
        return 0;
    }
    Text text(out, size);
    const auto collect = [](const char* piece, size_t length, void* opaque) {
        static_cast<Text*>(opaque)->append(piece, length);
    };
    if (__gcclibcxx_demangle_callback(mangled, collect, &text) != 0) {
        out[0] = '\0';
        return 0;
    }
    return text.length();
#else
    (void)mangled;
    return 0;
#endif
}

size_t PosixCrashHandler::formatFrame(void* address, int frameIndex, char* out, size_t size) {
    Dl_info info{};
    if (size < 2 || dladdr(address, &info) == 0) {
        return 0;
    }
    // One byte stays free for the line break, which a line cut short keeps too.
    Text line(out, size - 1);
    char number[32];

    // "%-3d %*p "
    const size_t indexLength = frameIndex < 0 ? 0 : formatUnsigned(static_cast<uintptr_t>(frameIndex), 10, number);
    line.append(number, indexLength);
    line.appendPadding(indexLength < INDEX_WIDTH ? INDEX_WIDTH - indexLength : 0);
    line.append(' ');
    const size_t addressLength = formatPointer(address, number);
    line.appendPadding(addressLength < ADDRESS_WIDTH ? ADDRESS_WIDTH - addressLength : 0);
    line.append(number, addressLength);
    line.append(' ');

    if (info.dli_sname != nullptr && info.dli_sname[0] == '_') {
        // "<name> + <offset>", demangled where the name is C++.
        const size_t demangled = demangle(info.dli_sname, line.end(), line.room() + 1);
        if (demangled > 0) {
            line.grow(demangled);
        } else {
            line.append(info.dli_sname);
        }
        line.append(" + ");
        appendSigned(line, static_cast<char*>(address) - static_cast<char*>(info.dli_saddr));
    } else {
        const size_t described = describeAddress(address, line.end(), line.room() + 1);
        line.grow(described);
    }

    const size_t length = line.length();
    out[length] = '\n';
    out[length + 1] = '\0';
    return length + 1;
}

void PosixCrashHandler::setCrashCallback(const std::function<void()>& callback) {
    m_crashCallback = callback;
}

void PosixCrashHandler::setBacktraceCallback(const std::function<void(char const*)>& callback) {
    m_backtraceCallback = callback;
}

void posixSignalHandler(int signal, siginfo_t* info, void* context) {
    (void)signal;
    (void)info;
    (void)context;
    enterCrashPath();
    // Only a handler that was set up has its memory ready; making one here would allocate.
    if (g_instance != nullptr) {
        g_instance->handleCrash();
    }
    _exit(CRASH_EXIT_CODE);
}

void posixAlarmHandler(int signal, siginfo_t* info, void* context) {
    if (crashInProgress()) {
        onWatchdog(signal);
    }
    posixSignalHandler(signal, info, context);
}

void installAlarmHandler() {
    struct sigaction action {};
    action.sa_sigaction = &posixAlarmHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
}

bool crashInProgress() {
    return g_crashingThread.load() != 0;
}

} // namespace Debug
