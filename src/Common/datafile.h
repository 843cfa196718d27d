#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace Common {

// The program's own files are read and replaced only when they are regular files (a link to one is
// followed), so that a FIFO, a device or a directory in their place can neither block the start nor
// be replaced. A file that cannot be read is kept aside before anything replaces it.
namespace DataFile {

// Upper bounds of what a user could plausibly have, with a wide margin.
constexpr qint64 MAX_SMALL_FILE_BYTES = 4LL * 1024 * 1024;    // settings, state files
constexpr qint64 MAX_RECORDS_FILE_BYTES = 96LL * 1024 * 1024; // "tasks.json", a year's archive

struct Content {
    enum class Status {
        Missing,    // nothing there: a first start
        Read,       // `bytes` holds the whole file
        NotRegular, // a FIFO, device, socket or directory: never opened
        TooLarge,   // larger than the bound: not read
        Unreadable, // the open or the read failed
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString reason; // for the log, when not Read or Missing
};

Content read(const QString& path, qint64 maxBytes);

// Writes `content` beside the file under a temporary name of our own and renames it over the file.
// A link to a regular file (or to nothing yet) is followed and stays a link; a link to anything
// else, or a path that is not a regular file, is refused. `error` gets the reason.
enum class WriteResult { Written, Refused, NotOpened, Failed };
WriteResult write(const QString& path, const QByteArray& content, QString* error = nullptr);

// Appends `content` to a regular file (made when missing), on a line of its own: a last line without
// its line break stays as it is. Synced before it returns.
bool append(const QString& path, const QByteArray& content, QString* error = nullptr);

// Keeps a copy of a file that failed to load beside it ("<name>.damaged-<UTC time>"), unless an
// identical copy is there already, and tells the listener once. Returns the copy's path, or empty
// when there was nothing to keep (a FIFO, a device) or the copy failed.
QString keepDamaged(const QString& path, const QString& reason);

// Whether `fileName` is a temporary that write() makes; nothing else carries this form.
bool isOwnTemporary(const QString& fileName);

struct Damaged {
    QString path;
    QString copyPath; // empty when nothing could be copied
    QString reason;
};
// Told of every file kept aside, on the thread that found it; reports made before a listener is set
// are handed to it when it is set. The program shows them once.
void setDamagedListener(std::function<void(const Damaged&)> listener);

} // namespace DataFile
} // namespace Common
