#include "Debug/crashrecovery.h"

#include <QDir>

#include "Common/constants.h"
#include "Common/isystemenvironment.h"
#include "Common/logger.h"
#include "Debug/serenex.h"

namespace Debug {

void initCrashRecovery(Common::ISystemEnvironment& environment) {
    Serenex& serenex = Serenex::getInstance();

    const std::string crashDirectory =
        QDir::toNativeSeparators(environment.path({Constants::CRASHES_DIR})).toUtf8().toStdString();
    serenex.init(Constants::APPLICATION_NAME, crashDirectory);

    // Constructing the logger installs the message handler; earlier messages went to standard error.
    Common::Logger& logger = Common::Logger::getInstance();

    serenex.setBacktraceCallback([&logger](char const* line) { logger.emergencyLog(line); });
    serenex.setCrashCallback([&serenex, &logger]() {
        serenex.backtrace();
        logger.emergencyFlush();
    });
}

} // namespace Debug
