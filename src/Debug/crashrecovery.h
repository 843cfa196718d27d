#pragma once

namespace Common {
class ISystemEnvironment;
}

namespace Debug {

// Installs the crash handler for this run and routes its report into the log file.
void initCrashRecovery(Common::ISystemEnvironment& environment);

} // namespace Debug
