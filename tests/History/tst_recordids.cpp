// A record keeps its id through every change that is no new record: edits in the list and in the
// archive and across the boundary, removal and Undo, marking done, the move to the archive and a
// restart; and it is kept once, by its id.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

#include "History/archivereader.h"
#include "History/historysearchmodel.h"
#include "History/intervalinput.h"
#include "modelstack.h"

using History::HistorySearchModel;
using History::IntervalInput;

namespace {

// A fixed Wednesday. The records below are placed around it: 16 June is recent enough for the
// list, March is old enough for the archive.
const QDateTime NOW(QDate(2026, 6, 17), QTime(15, 0), Qt::LocalTime);

// Leaves out the id on purpose, so the ids the test finds later were given by the code under test.
// The default time is 25 minutes.
QJsonObject record(const QString& description, const QString& start, int timeSpent = 1500000) {
    return QJsonObject{{"description", description}, {"start_time", start}, {"time_spent", timeSpent}};
}

// The base class brings the data root, clock, timer, list and archive, and the constructor adds
// the files. They are written before list.load(), which would otherwise start from an empty data
// root.
struct Fixture : TestSupport::ModelStack {
    Fixture() : ModelStack(NOW), search(list, archive, clock, root.filePath("history")) {
        timer.initialize();
        // Written before records had ids, with two records that look alike in the archive.
        const QJsonObject lookAlike = record("Standup", "2026-03-02T09:00:00", 60000);
        // The archive holds one compact JSON object per line, so every object needs its own line
        // end.
        QByteArray archived;
        for (const QJsonObject& object : {record("Old report", "2026-03-01T10:00:00"), lookAlike, lookAlike}) {
            archived += QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
        }
        TestSupport::writeFile(root.filePath("history/2026.jsonl"), archived);
        // A start at the end of 9999 with no time spent is how a to-do item is stored. It has no
        // day of its own yet, which is why it outlasts the move to the archive.
        const QJsonArray tasks{record("Recent call", "2026-06-16T12:00:00"),
                               record("Buy stamps", "9999-12-30T00:00:00", 0)};
        TestSupport::writeFile(root.filePath("tasks.json"), QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson());
        list.load();
    }

    // The spy is set up before the text changes, so a result that arrives at once is not missed.
    // False means that no result came within 10 seconds.
    bool searchFor(const QString& text) {
        QSignalSpy searched(&search, &HistorySearchModel::searched);
        search.setText(text);
        return searched.wait(10000);
    }

    // Every id kept in the two files, with the description it belongs to (an edit's "!" taken off),
    // each record once per file.
    QMultiMap<QString, QString> ids() {
        // Saves first, so that the ids compared are those a restart would find and not merely
        // those in memory.
        list.flushPendingSave();
        list.save();
        return idsOnDisk();
    }

    // Reads without saving. After a second stack has worked on the same root this is the one to
    // use, because ids() would write the first stack's list out again.
    QMultiMap<QString, QString> idsOnDisk() const {
        QMultiMap<QString, QString> found;
        const QJsonArray tasks = QJsonDocument::fromJson(TestSupport::readFile(root.filePath("tasks.json")))
                                     .object()
                                     .value("tasks")
                                     .toArray();
        // A record stored without an id comes out with an empty string here, which the UUID check
        // in the test then rejects.
        for (const QJsonValue& value : tasks) {
            found.insert(value.toObject().value("description").toString().remove('!'),
                         value.toObject().value("id").toString());
        }
        History::ArchiveReader(root.filePath("history")).readAll([&found](const History::HistoryEntry& entry) {
            found.insert(QString(entry.description).remove('!'), entry.id);
        });
        return found;
    }

    // Being a member of the derived class, it is built after the list, archive and clock it is
    // given and destroyed before them.
    HistorySearchModel search;
};

} // namespace

class TestRecordIds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The stored times carry no offset, so the zone is pinned to give the same days on every
        // machine. tzset() makes the C library take up the new value.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    // The row name is also the value the test branches on. A new row needs a branch of its own,
    // since a name that matches none goes straight to the final comparison.
    void idsOutliveEveryChange_data() {
        QTest::addColumn<QString>("change");
        for (const char* change :
             {"edit within the list", "edit within the archive", "edit from the archive into the list",
              "edit from the list into the archive", "remove and undo in the list", "remove and undo in the archive",
              "remove a look-alike", "mark done", "move to the archive", "restart"}) {
            QTest::newRow(change) << QString::fromLatin1(change);
        }
    }

    void idsOutliveEveryChange() {
        QFETCH(QString, change);
        Fixture f;
        // Two records from the list and three from the archive. Taking this snapshot also saves
        // the list, so its ids are on disk before the change is made.
        const QMultiMap<QString, QString> before = f.ids();
        QCOMPARE(before.size(), 5);
        for (const QString& id : before) {
            QVERIFY2(!QUuid::fromString(id).isNull(), qPrintable(id));
        }
        // The two look-alikes are two records.
        const QStringList values = before.values();
        QCOMPARE(QSet<QString>(values.cbegin(), values.cend()).size(), 5);

        // Edits the single match for the text. An invalid day keeps the date the row shows, and
        // time and duration are handed back as shown, so only the intended field changes. The
        // lambda returns nothing because QVERIFY and QCOMPARE leave by a plain return.
        const auto edit = [&f](const QString& text, const QString& description, const QDate& day) {
            QVERIFY(f.searchFor(text));
            QCOMPARE(f.search.rowCount(), 1);
            const QModelIndex row = f.search.index(0);
            const QString date =
                day.isValid() ? IntervalInput::dateText(day) : row.data(HistorySearchModel::DateTextRole).toString();
            QVERIFY(f.search.editRecord(0, description, date, row.data(HistorySearchModel::TimeTextRole).toString(),
                                        row.data(HistorySearchModel::DurationTextRole).toString()));
        };
        QMultiMap<QString, QString> expected = before;
        if (change == "edit within the list") {
            edit("Recent call", "Recent call!", {});
        } else if (change == "edit within the archive") {
            edit("Old report", "Old report!", {});
        } else if (change == "edit from the archive into the list") {
            // 15 June is two days before NOW, so the record belongs in the list afterwards. The
            // description stays the same, which leaves the id as the one thing that could differ.
            edit("Old report", "Old report", QDate(2026, 6, 15));
        } else if (change == "edit from the list into the archive") {
            edit("Recent call", "Recent call", QDate(2026, 3, 5));
        } else if (change == "remove and undo in the list" || change == "remove and undo in the archive") {
            QVERIFY(f.searchFor(change.endsWith("list") ? "Recent call" : "Old report"));
            QVERIFY(f.search.removeRecord(0));
            QVERIFY(f.search.restoreRemovedRecord());
        } else if (change == "remove a look-alike") {
            QVERIFY(f.searchFor("Standup"));
            QCOMPARE(f.search.rowCount(), 2);
            QVERIFY(f.search.removeRecord(0));
            // The other one stays, with its own id.
            expected = f.ids();
            // Removal has to go by id: matching by content would take both look-alikes and leave a
            // count of 0.
            QCOMPARE(expected.count("Standup"), 1);
            QVERIFY(before.values("Standup").contains(expected.value("Standup")));
            return;
        } else if (change == "mark done") {
            // Looks the row up by its description, so the test does not depend on the order of the
            // list.
            for (int row = 0; row < f.list.rowCount(); ++row) {
                if (f.list.data(f.list.index(row), Models::TasksListModel::DescriptionRole) == "Buy stamps") {
                    QVERIFY(f.list.markDone(static_cast<size_t>(row)));
                }
            }
        } else if (change == "move to the archive" || change == "restart") {
            f.list.save();
            if (change == "move to the archive") {
                // 40 days are 3,456,000,000 ms, more than a 32-bit int holds, hence the LL. The
                // call of 16 June is then 41 days old.
                f.clock.tick(40LL * 24 * 3600 * 1000);
            }
            TestSupport::ModelStack::Reopened reopened(f);
            reopened.list.load();
            // Saving after the load puts on disk what the reopened list holds, including any id it
            // might have replaced.
            reopened.list.save();
            if (change == "move to the archive") {
                // Only the to-do item stays in the list.
                const QByteArray tasks = TestSupport::readFile(f.root.filePath("tasks.json"));
                QVERIFY(!tasks.contains("Recent call"));
                QVERIFY(tasks.contains("Buy stamps"));
            }
            QCOMPARE(f.idsOnDisk(), expected);
            return;
        }
        // On every path that gets here, expected is still the snapshot taken before the change.
        QCOMPARE(f.ids(), expected);
    }
};

QTEST_GUILESS_MAIN(TestRecordIds)
#include "tst_recordids.moc"
