#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace Debug {

// The crash handler as the rest of the program sees it.
class Serenex {
public:
    static Serenex& getInstance();

    Serenex(const Serenex&) = delete;
    Serenex& operator=(const Serenex&) = delete;

    // Only the first call installs the handlers and fixes the backtrace file name.
    void init(const std::string& appName, const std::string& crashDirectory);
    void deinit();

    void setBacktraceCallback(const std::function<void(char const*)>& callback);
    void setCrashCallback(const std::function<void()>& callback);
    void backtrace();
    // Whether the stack of the last backtrace() passed through the memory allocator.
    bool stackPassesAllocator() const;

private:
    Serenex() = default;

    std::atomic_int m_initCount{0};
};

} // namespace Debug
