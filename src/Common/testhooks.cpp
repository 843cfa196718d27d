/*
 * Keeps one atomic flag, which nothing here clears again, and reads the test variables only while
 * it is set.
 */
#include "Common/testhooks.h"

#include <QtGlobal>

#include <atomic>

namespace Common {

namespace TestHooks {

namespace {
std::atomic<bool> g_enabled{false};
} // namespace

void enable() {
    g_enabled.store(true);
}

bool enabled() {
    return g_enabled.load();
}

int intValue(const char* name) {
    return enabled() ? qEnvironmentVariableIntValue(name) : 0;
}

} // namespace TestHooks

} // namespace Common
