#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

namespace Common {

class ISystemEnvironment;

// The background half of the logger: moves buffered lines to the file about every 0.7 s on its own
// thread, and once per run removes log files of runs 30 days old or older.
class LoggingWorker : public QObject {
    Q_OBJECT
public:
    explicit LoggingWorker(ISystemEnvironment& environment, QObject* parent = nullptr);

    void deleteOldLogs(const QString& directory, const QStringList& nameFilters, const QSet<QString>& excluded);
    // The same pass seen from a given moment.
    void deleteOldLogs(const QString& directory, const QStringList& nameFilters, const QSet<QString>& excluded,
                       const QDateTime& now);

public slots:
    void process();
    // Thread-safe; may be called directly from any thread.
    void cancel();

signals:
    void stopped();

private:
    QString m_logsDirectory;
    std::atomic_bool m_cancel{false};
};

// The run's date from the stamp in a log file name, invalid when the name carries none.
QDateTime getDateFromName(const QString& fileName);
void removeFile(const QString& path);
void removeFiles(const QStringList& paths);

// Starts the worker on its own low-priority thread. The returned pointer is not owned and is valid
// until stopLogging().
LoggingWorker* startLogging(ISystemEnvironment& environment);
// Stops the worker started by startLogging(), waits for its thread to end and deletes both; does
// nothing when none runs.
void stopLogging();

} // namespace Common
