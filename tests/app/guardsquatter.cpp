// Stands for a process of another account (tst_singleinstance starts it through setpriv) that tries to
// hold a user's run guard: it holds the shared memory segment of the guard before the lock files, for a
// guard name, and locks every file it is given, making the file and its directory where it can, open
// to everyone. It prints "held WHAT" or "failed WHAT: reason" for each, then "ready", and waits to be
// killed.
//
//   kestrova_guardsquatter [--old-guard NAME] [--lock PATH]...
#include <QByteArray>
#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "runguard.h"

namespace {

void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QSharedMemory> segment;
    std::vector<int> held;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        const QByteArray value = argv[i + 1];
        if (option == "--old-guard") {
            // As the guard did: a segment under the name's key, made while holding the name's semaphore.
            const QString name = QString::fromLocal8Bit(value);
            QSystemSemaphore lock(Common::generateKeyHash(name, QStringLiteral("_memLockKey")), 1,
                                  QSystemSemaphore::Open);
            segment = std::make_unique<QSharedMemory>(Common::generateKeyHash(name, QStringLiteral("_sharedmemKey")));
            lock.acquire();
            const bool created = segment->create(sizeof(quint64));
            lock.release();
            say(created ? "held old guard " + value
                        : "failed old guard " + value + ": " + segment->errorString().toLocal8Bit());
        } else if (option == "--lock") {
            const QByteArray directory = value.left(value.lastIndexOf('/'));
            ::mkdir(directory.constData(), 0777);
            ::chmod(directory.constData(), 0777);
            const int descriptor = ::open(value.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (descriptor < 0) {
                say("failed " + value + ": " + QByteArray(std::strerror(errno)));
                continue;
            }
            ::fchmod(descriptor, 0666);
            if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
                say("failed " + value + ": " + QByteArray(std::strerror(errno)));
                ::close(descriptor);
                continue;
            }
            held.push_back(descriptor);
            say("held " + value);
        }
    }
    say("ready");
    for (;;) {
        ::pause();
    }
}
