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

// The entry point of a target name ("jsonfile", "taskslist", "updatedocument", "remoteconfig"),
// or null.
EntryPoint byName(const QString& name);

} // namespace FuzzEntryPoints
