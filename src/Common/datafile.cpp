/*
 * Reads, replaces, appends to and sets aside files through POSIX calls, turning down whatever is
 * not a regular file. A read checks the type by path before opening and again on the descriptor,
 * and stops at a byte bound. A replacement is written to a temporary file in the target's
 * directory, synced, then renamed over the target, so the old content stays until the new one is
 * complete. A file that failed to load is copied beside itself and reported to a listener; reports
 * wait in a mutex-guarded queue until one is set.
 */
#include "Common/datafile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Common {
namespace DataFile {

namespace {

// A loop of links has no end of its own, so resolveLinks() gives up after this many steps.
constexpr int MAX_LINK_DEPTH = 40;
// isOwnTemporary() spells this mark out again in its pattern, so the two must change together.
constexpr const char* TEMPORARY_MARK = ".kestrova-save-";
// keepDamaged() finds its earlier copies by this mark; with another mark it would copy the same
// damaged file again.
constexpr const char* DAMAGED_MARK = ".damaged-";

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Meant for modes that are not S_ISREG: a regular file would fall through to the last text.
QString describeType(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a directory");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("a device");
    }
    return QStringLiteral("not a regular file");
}

// The file a path names once its links are followed; the path itself when it is no link. Fails on
// a loop of links.
bool resolveLinks(const QString& path, QString& target, QString* error) {
    QString current = path;
    for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
        struct stat st {};
        // A failing lstat() also ends the walk, so a link to a file that does not exist yet
        // resolves to that name and write() can create it.
        if (::lstat(encoded(current).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        QByteArray buffer(4096, '\0');
        const ssize_t length =
            ::readlink(encoded(current).constData(), buffer.data(), static_cast<size_t>(buffer.size()));
        // readlink() cuts a long target without an error, so a length that fills the buffer may be
        // an incomplete name and counts as a failure.
        if (length < 0 || length >= buffer.size()) {
            if (error != nullptr) {
                *error = QStringLiteral("cannot read the link %1").arg(current);
            }
            return false;
        }
        const QString next = QFile::decodeName(buffer.left(static_cast<int>(length)));
        // A relative link counts from the directory that holds it, not from the working directory:
        // "/a/b/x" holding "../y" leads to "/a/y".
        current = QDir::isAbsolutePath(next) ? next : QDir::cleanPath(QFileInfo(current).absolutePath() + '/' + next);
    }
    if (error != nullptr) {
        *error = QStringLiteral("too many links from %1").arg(path);
    }
    return false;
}

// Opens a regular file for reading without blocking on anything else that took its place.
int openRegular(const QString& path, struct stat& st, QString& reason) {
    // With O_NONBLOCK, opening a FIFO returns at once even when nobody writes to it.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = errnoText(errno);
        return -1;
    }
    // Checked on the descriptor, so it judges the very file that will be read, even if the path
    // was replaced after the caller's own stat().
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = describeType(st.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Appends to `bytes` up to the end of the file. Passing the bound also returns true, with
// `tooLarge` set and the part read so far left in `bytes`, so the caller has to look at both
// results.
bool readAllFrom(int fd, qint64 maxBytes, QByteArray& bytes, bool& tooLarge) {
    tooLarge = false;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        // Counted as the data arrives, because the file may grow after its size was checked. A
        // file of exactly `maxBytes` still passes.
        if (bytes.size() + n > maxBytes) {
            tooLarge = true;
            return true;
        }
        bytes.append(buffer, static_cast<int>(n));
    }
}

// write() may take fewer bytes than asked, so the loop goes on from `done`. Callers take the
// reason from errno right after a false return, before another call can change it.
bool writeAllTo(int fd, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

// A new name survives a crash for certain only once its directory is synced too. This is a best
// effort: a failure is not reported.
void syncDirectoryOf(const QString& path) {
    const int fd = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString randomLetters() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < 6; ++i) {
        // sizeof counts the terminating zero and bounded() excludes its limit, so the index runs
        // from 0 to 61 over the 62 characters.
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof letters - 1))]);
    }
    return text;
}

// Whether two regular files hold the same bytes.
bool sameContent(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    QString reason;
    const int fa = openRegular(a, sa, reason);
    if (fa < 0) {
        return false;
    }
    const int fb = openRegular(b, sb, reason);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    // Different sizes settle the matter without reading either file.
    bool same = sa.st_size == sb.st_size;
    char ba[65536];
    char bb[65536];
    while (same) {
        const ssize_t na = ::read(fa, ba, sizeof ba);
        // The second file is asked for as many bytes as the first gave. At the end of the first,
        // one byte is asked for, so a second file that has grown gives 1 against 0 and differs.
        // Errors and short reads count as different too, which at worst makes keepDamaged() keep
        // one copy more.
        const ssize_t nb = na > 0 ? ::read(fb, bb, static_cast<size_t>(na)) : ::read(fb, bb, 1);
        if (na < 0 || nb < 0 || na != nb) {
            same = false;
        } else if (na == 0) {
            break;
        } else {
            same = std::memcmp(ba, bb, static_cast<size_t>(na)) == 0;
        }
    }
    ::close(fa);
    ::close(fb);
    return same;
}

// Streams a regular file into a new file that must not exist yet.
bool copyRegular(const QString& from, const QString& to) {
    struct stat st {};
    QString reason;
    const int in = openRegular(from, st, reason);
    if (in < 0) {
        return false;
    }
    // O_EXCL refuses a name that is already taken, even by a link. Mode 0600 gives group and
    // others no access to the copy, whatever the original allowed.
    const int out = ::open(encoded(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!writeAllTo(out, buffer, n)) {
            ok = false;
            break;
        }
    }
    // The calls stand before `&& ok` so that they run even after a failed copy; the other way
    // round, the descriptor would stay open. An error from either one makes the copy count as
    // failed, and it is removed below.
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok) {
        ::unlink(encoded(to).constData());
    }
    return ok;
}

// The mutex guards both other fields. Reports collect in `pending` only while `callback` is empty.
struct Listener {
    std::mutex mutex;
    std::function<void(const Damaged&)> callback;
    std::vector<Damaged> pending;
};

// Built on first use, so a report can come in before anyone has set a listener.
Listener& listener() {
    static Listener instance;
    return instance;
}

void report(const Damaged& damaged) {
    std::function<void(const Damaged&)> callback;
    {
        Listener& l = listener();
        std::lock_guard<std::mutex> lock(l.mutex);
        if (!l.callback) {
            l.pending.push_back(damaged);
            return;
        }
        // Copied here and called after the lock is released, so that a listener may itself cause a
        // report or set another listener without a deadlock.
        callback = l.callback;
    }
    callback(damaged);
}

} // namespace

Content read(const QString& path, qint64 maxBytes) {
    Content content;
    struct stat st {};
    if (::stat(encoded(path).constData(), &st) != 0) {
        const int error = errno;
        // ENOTDIR means that a parent in the path is not a directory, so the file cannot be there
        // either.
        if (error == ENOENT || error == ENOTDIR) {
            content.status = Content::Status::Missing;
        } else {
            content.status = Content::Status::Unreadable;
            content.reason = errnoText(error);
        }
        return content;
    }
    if (!S_ISREG(st.st_mode)) {
        content.status = Content::Status::NotRegular;
        content.reason = describeType(st.st_mode);
        return content;
    }
    if (st.st_size > maxBytes) {
        content.status = Content::Status::TooLarge;
        content.reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        return content;
    }
    // Fills `st` anew and puts the reason straight into `content`; a file that was swapped for
    // something else since the stat() ends as Unreadable.
    const int fd = openRegular(path, st, content.reason);
    if (fd < 0) {
        content.status = Content::Status::Unreadable;
        return content;
    }
    bool tooLarge = false;
    const bool ok = readAllFrom(fd, maxBytes, content.bytes, tooLarge);
    ::close(fd);
    if (!ok) {
        content.status = Content::Status::Unreadable;
        content.reason = QStringLiteral("the read failed");
        // A failed read may have left a part behind; clearing it keeps `bytes` filled only when
        // the status is Read.
        content.bytes.clear();
    } else if (tooLarge) {
        content.status = Content::Status::TooLarge;
        content.reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        content.bytes.clear();
    } else {
        content.status = Content::Status::Read;
    }
    return content;
}

WriteResult write(const QString& path, const QByteArray& content, QString* error) {
    QString reason;
    QString target;
    // rename() would replace a link itself, so the links are followed first and the rest works on
    // the final target.
    if (!resolveLinks(path, target, &reason)) {
        if (error != nullptr) {
            *error = reason;
        }
        return WriteResult::Refused;
    }
    struct stat st {};
    const bool exists = ::stat(encoded(target).constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        if (error != nullptr) {
            *error = QStringLiteral("%1 is %2, not replaced").arg(target, describeType(st.st_mode));
        }
        return WriteResult::Refused;
    }

    const QFileInfo targetInfo(target);
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The temporary must share the target's directory, since rename() cannot cross file
        // systems. For "settings.json" it is named like ".settings.json.kestrova-save-Ab3dE9".
        temporary = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                    QLatin1String(TEMPORARY_MARK) + randomLetters();
        fd = ::open(encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try with new letters. Other errors end the loop with
        // errno still set for the message below.
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        if (error != nullptr) {
            *error = QStringLiteral("cannot create a file beside %1: %2").arg(target, errnoText(errno));
        }
        return WriteResult::NotOpened;
    }
    // The rename puts a new file in place of the old one, so the old permission bits are carried
    // over. A first file keeps 0666 less the umask.
    if (exists) {
        ::fchmod(fd, st.st_mode & 07777);
    }
    bool ok = writeAllTo(fd, content.constData(), content.size());
    // Saved at once, because the close() and unlink() that follow may overwrite errno.
    int failure = ok ? 0 : errno;
    // The data has to reach the disk before the rename; otherwise a crash could leave the final
    // name on incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(encoded(temporary).constData(), encoded(target).constData()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(encoded(temporary).constData());
        if (error != nullptr) {
            *error = QStringLiteral("writing %1 failed: %2").arg(target, errnoText(failure));
        }
        return WriteResult::Failed;
    }
    // Needed only for a new name. If a crash undoes the rename over an existing file, the old
    // content is still there and whole.
    if (!exists) {
        syncDirectoryOf(target);
    }
    return WriteResult::Written;
}

bool append(const QString& path, const QByteArray& content, QString* error) {
    struct stat before {};
    const bool isNew = ::stat(encoded(path).constData(), &before) != 0;
    // Never open anything else, not even to look: opening a device can have effects of its own.
    if (!isNew && !S_ISREG(before.st_mode)) {
        if (error != nullptr) {
            *error = QStringLiteral("%1 is %2, not written").arg(path, describeType(before.st_mode));
        }
        return false;
    }
    // O_RDWR rather than O_WRONLY, because the last byte is read back below; O_APPEND puts the
    // writes at the end of the file.
    const int fd = ::open(encoded(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error != nullptr) {
            *error = QStringLiteral("cannot open %1: %2").arg(path, errnoText(errno));
        }
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error != nullptr) {
            *error = QStringLiteral("%1 is %2, not written").arg(path, describeType(st.st_mode));
        }
        return false;
    }
    QByteArray data = content;
    char last = '\n';
    // `last` starts as a line break, so an empty file or a failed pread() adds nothing. After a
    // file ending in "abc", appending "def" writes a line break first, and "def" starts its own
    // line.
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
        data.prepend('\n');
    }
    bool ok = writeAllTo(fd, data.constData(), data.size());
    const int failure = ok ? 0 : errno;
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        if (error != nullptr) {
            *error = QStringLiteral("writing %1 failed: %2").arg(path, errnoText(failure));
        }
        return false;
    }
    if (isNew) {
        syncDirectoryOf(path);
    }
    return true;
}

// Copies the content of the resolved target but names the copy after `path` and puts it in that
// directory, so with a link the copy lies beside the link.
QString keepDamaged(const QString& path, const QString& reason) {
    QString target;
    struct stat st {};
    if (!resolveLinks(path, target, nullptr) || ::stat(encoded(target).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        qWarning().noquote() << "Could not read" << path << "(" + reason + "), and there is no file to keep aside";
        report({path, QString(), reason});
        return QString();
    }

    const QFileInfo info(path);
    const QDir directory = info.absoluteDir();
    const QString prefix = info.fileName() + QLatin1String(DAMAGED_MARK);
    const QStringList earlier = directory.entryList({prefix + '*'}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : earlier) {
        // A match returns without a report, so a file that stays damaged over several starts is
        // copied and told of once.
        if (sameContent(target, directory.filePath(name))) {
            qWarning().noquote() << "Could not read" << path << "(" + reason + "); a copy is kept as"
                                 << directory.filePath(name);
            return directory.filePath(name);
        }
    }

    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'"));
    QString copy = directory.filePath(prefix + stamp);
    // A second copy within the same second gets "-2", the next "-3". isSymLink() catches a link
    // that leads nowhere, for which exists() is false although the name is taken.
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n) {
        copy = directory.filePath(prefix + stamp + '-' + QString::number(n));
    }
    if (!copyRegular(target, copy)) {
        qWarning().noquote() << "Could not read" << path << "(" + reason + "), nor keep a copy of it as" << copy;
        // The listener still hears of the file, with an empty copy path.
        report({path, QString(), reason});
        return QString();
    }
    qWarning().noquote() << "Could not read" << path << "(" + reason + "); kept a copy as" << copy;
    report({path, copy, reason});
    return copy;
}

bool isOwnTemporary(const QString& fileName) {
    // Asks for the leading dot, at least one character of the file name, the mark and exactly the
    // six characters of randomLetters(), anchored at both ends.
    static const QRegularExpression form(QStringLiteral("^\\..+\\.kestrova-save-[A-Za-z0-9]{6}$"));
    return form.match(fileName).hasMatch();
}

void setDamagedListener(std::function<void(const Damaged&)> callback) {
    std::vector<Damaged> pending;
    {
        Listener& l = listener();
        std::lock_guard<std::mutex> lock(l.mutex);
        l.callback = callback;
        // An empty callback leaves the queue untouched for a later listener.
        if (callback) {
            pending.swap(l.pending);
        }
    }
    // Delivered on the calling thread after the lock is released, so a report from another thread
    // may reach the new listener before these.
    for (const Damaged& damaged : pending) {
        callback(damaged);
    }
}

} // namespace DataFile
} // namespace Common
