#pragma once

#include <QByteArray>
#include <QString>

// The readers of outside bytes, each driven with one input and checked for what must hold whatever
// the bytes are. A fuzzer calls them with generated inputs; the corpus test replays the committed
// inputs. Each returns an empty string, or what went wrong.
namespace FuzzEntryPoints {

using EntryPoint = QString (*)(const QByteArray& input);

// A settings-style JSON file: read, written and read again gives the same object.
QString jsonFile(const QByteArray& input);
// The task list file: loaded, shown per category through the filtered view, saved; a second
// load and save of the saved file changes nothing.
QString tasksList(const QByteArray& input);
// The update document: an update is announced only for a newer version with a usable link.
QString updateDocument(const QByteArray& input);
// The remote configuration: announced exactly when a document was kept.
QString remoteConfig(const QByteArray& input);

// One archive line: the fast reader and the JSON parser read the same record, or both none.
QString archiveLine(const QByteArray& input);
// The command line, one argument per NUL-separated piece: a request is refused exactly when it
// has a reason, a start has a duration in range, and parsing again gives the same.
QString commandLine(const QByteArray& input);
// Records built from the bytes, exported: the CSV reads back as a header and one row per record
// with the descriptions unchanged and no formula; the JSON parses back the same; the iCalendar
// has CRLF lines of at most 75 octets, escaped texts and events that never end before they start.
QString csvExport(const QByteArray& input);
QString jsonExport(const QByteArray& input);
QString icsExport(const QByteArray& input);

// The entry point of a target name ("jsonfile", "taskslist", "updatedocument", "remoteconfig",
// "archiveline", "commandline", "csvexport", "jsonexport", "icsexport"), or null.
EntryPoint byName(const QString& name);

} // namespace FuzzEntryPoints
