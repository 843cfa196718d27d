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

    // Encoded now like every message line of the log, since the crash path cannot.
    static const QByteArray droppedNote =
        Common::Logger::prepareLine(
            QStringLiteral("[buffered log messages dropped: the crash came inside the memory allocator]"))
            .toUtf8() +
        '\n';

    serenex.setBacktraceCallback([&logger](char const* line) { logger.emergencyLog(line); });
    serenex.setCrashCallback([&serenex, &logger]() {
        serenex.backtrace();
        // Writing out the buffered messages allocates. The crashed thread may hold the allocator's lock
        // when its stack passes through the allocator, and the flush would then wait forever; otherwise
        // the watchdog still ends a flush that cannot finish.
        if (serenex.stackPassesAllocator()) {
            logger.emergencyLog(droppedNote.constData());
        } else {
            logger.emergencyFlush();
        }
    });
}

} // namespace Debug
