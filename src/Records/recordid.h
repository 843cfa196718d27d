#pragma once

#include <QHash>
#include <QString>

namespace Records {

// A record's identity, kept in the "id" key of "tasks.json" and of the year files: it stays the
// same through edits, the move to the archive, restarts and exports.
namespace RecordId {

constexpr const char* KEY = "id";

// A new record's id: a random UUID without braces.
QString create();

// The id of a record written before records had ids. It follows from what the record holds and
// from how many records with the same content came before it in its file, so that every reading
// gives the same id until the record is written back with it; two records that look alike get two.
class Legacy {
public:
    QString next(const QString& startText, const QString& description, int timeSpent);
    // Whether any record needed a derived id, so that the file is worth writing back.
    bool anyDerived() const { return !m_seen.isEmpty(); }

private:
    QHash<QString, int> m_seen;
};

} // namespace RecordId

// What a record is, said once instead of by its start or its time.
enum class RecordKind {
    Interval,   // timed work, finished or stopped
    Todo,       // planned work, not done yet
    MarkedDone, // a to-do item ticked off without timing it: no focus time
};

namespace RecordKindKey {
constexpr const char* KEY = "kind";
constexpr const char* MARKED_DONE = "marked_done";
// What a to-do item marked done stores as its time, as it always did.
constexpr int MARKED_DONE_MILLIS = 1000;

// The kind of a stored finished record: a "kind" key says it; a record written before ids existed
// (no "id" key) and holding exactly the placeholder time was marked done.
bool isMarkedDone(const QString& kind, bool hasId, int timeSpent);
} // namespace RecordKindKey

} // namespace Records
