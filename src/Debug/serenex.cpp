/*
 * Gives the rest of the program one object through which to reach the crash handler: calls go on
 * to the PosixCrashHandler singleton, and the only state kept here is the count of init() calls.
 */
#include "Debug/serenex.h"

#include "Debug/posixcrashhandler.h"

namespace Debug {

Serenex& Serenex::getInstance() {
    static Serenex instance;
    return instance;
}

void Serenex::init(const std::string& appName, const std::string& crashDirectory) {
    // fetch_add() returns the old count, so even among concurrent callers just one sees 0 and runs
    // setup().
    if (m_initCount.fetch_add(1) == 0) {
        PosixCrashHandler::getInstance().setup(appName, crashDirectory);
    }
}

void Serenex::deinit() {
    PosixCrashHandler::getInstance().teardown();
}

void Serenex::setBacktraceCallback(const std::function<void(char const*)>& callback) {
    PosixCrashHandler::getInstance().setBacktraceCallback(callback);
}

void Serenex::setCrashCallback(const std::function<void()>& callback) {
    PosixCrashHandler::getInstance().setCrashCallback(callback);
}

void Serenex::backtrace() {
    PosixCrashHandler::getInstance().backtrace();
}

bool Serenex::stackPassesAllocator() const {
    return PosixCrashHandler::getInstance().stackPassesAllocator();
}

} // namespace Debug
