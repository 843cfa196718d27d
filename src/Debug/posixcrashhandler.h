#pragma once

#include <cstddef>
#include <functional>
#include <signal.h>
#include <string>

namespace Debug {

// Writes the stack of a crashing thread to this run's backtrace file and hands the formatted lines to a
// callback, then ends the process with status 3. All memory it needs is reserved up front, including an
// alternate signal stack so that a stack overflow can still be reported.
class PosixCrashHandler {
public:
    static PosixCrashHandler& getInstance();

    PosixCrashHandler(const PosixCrashHandler&) = delete;
    PosixCrashHandler& operator=(const PosixCrashHandler&) = delete;

    void setup(const std::string& appName, const std::string& crashDirectory);
    void teardown();

    void handleCrash();
    void backtrace();
    void walkStackTrace(char* memory, size_t size, int maxFrames);
    char* dlDemangle(void* address, char* symbolText, int frameIndex, char* memory);

    void setCrashCallback(const std::function<void()>& callback);
    void setBacktraceCallback(const std::function<void(char const*)>& callback);

    const std::string& getBacktraceFilePath() const { return m_backtraceFilePath; }

private:
    PosixCrashHandler();
    ~PosixCrashHandler();

    void installAlternateStack();

    std::function<void()> m_crashCallback;
    std::function<void(char const*)> m_backtraceCallback;
    char* m_memory;
    char* m_demangleBuffer;
    size_t m_demangleBufferSize;
    std::string m_backtraceFilePath;
    char* m_alternateStack;
    size_t m_alternateStackSize;
    bool m_alternateStackInstalled = false;
};

void posixSignalHandler(int signal, siginfo_t* info, void* context);

} // namespace Debug
