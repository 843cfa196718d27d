#include "Debug/posixcrashhandler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <iomanip>
#include <sstream>
#include <unistd.h>

namespace Debug {

namespace {

constexpr size_t SCRATCH_MEMORY_SIZE = 92160;
constexpr size_t DEMANGLE_BUFFER_SIZE = 10240;
constexpr size_t LINE_BUFFER_SIZE = 4096;
constexpr int MAX_FRAMES = 128;
constexpr int ADDRESS_WIDTH = 18;
// Room for the stack walk, the demangler and the emergency flush of the log.
constexpr size_t ALTERNATE_STACK_SIZE = 256 * 1024;
constexpr int CRASH_EXIT_CODE = 3;

constexpr int HANDLED_SIGNALS[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGPIPE, SIGTERM};

} // namespace

PosixCrashHandler& PosixCrashHandler::getInstance() {
    static PosixCrashHandler instance;
    return instance;
}

PosixCrashHandler::PosixCrashHandler()
    : m_backtraceCallback([](char const* line) {
          if (line != nullptr) {
              fputs(line, stderr);
          }
      }),
      m_memory(static_cast<char*>(calloc(SCRATCH_MEMORY_SIZE, 1))),
      m_demangleBuffer(static_cast<char*>(calloc(DEMANGLE_BUFFER_SIZE, 1))),
      m_demangleBufferSize(DEMANGLE_BUFFER_SIZE),
      m_alternateStackSize(std::max<size_t>(ALTERNATE_STACK_SIZE, SIGSTKSZ)) {
    m_alternateStack = static_cast<char*>(calloc(m_alternateStackSize, 1));

    // The first backtrace() loads the unwinder library, which allocates; do it now rather than in a crash.
    void* frames[1];
    ::backtrace(frames, 1);
}

PosixCrashHandler::~PosixCrashHandler() {
    // Handlers left installed would run on memory freed below.
    teardown();
    if (m_alternateStackInstalled) {
        stack_t disabled{};
        disabled.ss_flags = SS_DISABLE;
        sigaltstack(&disabled, nullptr);
    }
    free(m_alternateStack);
    free(m_demangleBuffer);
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

    struct sigaction action {};
    action.sa_sigaction = &posixSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : HANDLED_SIGNALS) {
        sigaction(signal, &action, nullptr);
    }

    if (crashDirectory.empty()) {
        return;
    }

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

void PosixCrashHandler::teardown() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    for (int signal : HANDLED_SIGNALS) {
        sigaction(signal, &action, nullptr);
    }
}

void PosixCrashHandler::handleCrash() {
    if (m_crashCallback) {
        m_crashCallback();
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
    char* lineArea = memory + framesSize + 1;
    const size_t lineAreaSize = size - framesSize - 1;

    const int count = ::backtrace(frames, maxFrames);

    if (!m_backtraceFilePath.empty()) {
        const int fd = ::open(m_backtraceFilePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0) {
            backtrace_symbols_fd(frames, count, fd);
            ::close(fd);
        }
    }

    char** names = backtrace_symbols(frames, count);
    if (names == nullptr) {
        return;
    }

    // Frame 0 is this function; frame 1 repeats frame 2 on some platforms.
    int first = 1;
    if (count > 2 && frames[1] == frames[2]) {
        first = 2;
    }
    for (int i = first; i < count; i++) {
        memset(lineArea, 0, lineAreaSize);
        const char* line = dlDemangle(frames[i], names[i], i, lineArea);
        if (line != nullptr) {
            m_backtraceCallback(line);
        }
    }

    if (count == maxFrames) {
        m_backtraceCallback("[truncated]\n");
    }

    free(names);
}

char* PosixCrashHandler::dlDemangle(void* address, char* symbolText, int frameIndex, char* memory) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) {
        return nullptr;
    }

    char* line = memory;
    if (info.dli_sname != nullptr && info.dli_sname[0] == '_') {
        const char* name = info.dli_sname;
        int status = -1;
        size_t length = m_demangleBufferSize;
        char* demangled = abi::__cxa_demangle(info.dli_sname, m_demangleBuffer, &length, &status);
        if (status == 0 && demangled != nullptr) {
            // The demangler may have grown the buffer; keep whatever it returned.
            m_demangleBuffer = demangled;
            m_demangleBufferSize = length;
            name = demangled;
        }
        const ssize_t offset = static_cast<char*>(address) - static_cast<char*>(info.dli_saddr);
        snprintf(line, LINE_BUFFER_SIZE, "%-3d %*p %s + %zd\n", frameIndex, ADDRESS_WIDTH, address, name, offset);
    } else {
        snprintf(line, LINE_BUFFER_SIZE, "%-3d %*p %s\n", frameIndex, ADDRESS_WIDTH, address, symbolText);
    }
    return line;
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
    PosixCrashHandler::getInstance().handleCrash();
    _Exit(CRASH_EXIT_CODE);
}

} // namespace Debug
