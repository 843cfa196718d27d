// Edits one record of a large yearly archive file back and forth, until killed: the file is always
// either the one with "before" or the one with "after" in that record. Prints "ready" once the first
// edit is on disk.
#include <QCoreApplication>
#include <cstdio>

#include "Common/systemenvironment.h"
#include "History/archivewriter.h"
#include "History/historyentry.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    Common::SystemEnvironment environment(QCoreApplication::arguments());
    environment.ensureSystemDirectoryExists();
    History::ArchiveWriter archive(environment);

    History::HistoryEntry before{QStringLiteral("before"), QStringLiteral("2025-03-01T10:00:00"), 60000};
    History::HistoryEntry after{QStringLiteral("after"), QStringLiteral("2025-03-01T10:00:00"), 60000};
    for (int round = 0;; ++round) {
        if (!archive.editEntry(round % 2 == 0 ? before : after, round % 2 == 0 ? after : before)) {
            return 1;
        }
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
