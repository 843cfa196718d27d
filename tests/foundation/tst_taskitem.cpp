/*
 * Checks the conversion of a task record to JSON and back. The first tests build an item in code,
 * convert it and compare both the JSON members and the item read back from them. The table-driven
 * test goes the other way: it feeds hand-written elements to the reader and states for each
 * whether the record survives, which values it falls back to and whether a warning is logged.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include "Models/taskitem.h"
#include "logcapture.h"

using QMLExtensions::UICategoryID;

class TestTaskItem : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        const Models::TaskItem item;
        QVERIFY(item.description.isEmpty());
        QCOMPARE(item.timeSpent, 0);
        QCOMPARE(item.id, 0);
        QVERIFY(item.startTime.isNull());
        QCOMPARE(item.category, UICategoryID::Todo);
    }

    void todoRoundTrip() {
        Models::TaskItem todo;
        todo.description = "Write the report";
        todo.startTime = Models::todoDate();
        todo.id = 17;

        const QJsonObject json = Models::taskItemToJson(todo);
        // keys() returns the names sorted, so the expected list is alphabetical. It is also
        // complete: the id 17 set above is not written, nor is the category.
        QCOMPARE(json.keys(), (QStringList{"description", "start_time", "time_spent"}));
        QCOMPARE(json.value("start_time").toString(), QStringLiteral("9999-12-30T00:00:00"));
        // The fallback -1 tells a stored 0 from a member that is missing or not a number.
        QCOMPARE(json.value("time_spent").toInt(-1), 0);

        const auto back = Models::taskItemFromJson(json);
        QVERIFY(back);
        QCOMPARE(back->description, todo.description);
        QCOMPARE(back->startTime, Models::todoDate());
        QCOMPARE(back->timeSpent, 0);
    }

    void historyRecordIsStable() {
        Models::TaskItem done;
        done.description = "Focus";
        done.timeSpent = 1500000;
        // The 250 ms are there to be lost: the text written below ends at the full second, and the
        // item read back equals 10:15:30 exactly.
        done.startTime = QDateTime(QDate(2019, 5, 1), QTime(10, 15, 30, 250));
        done.category = UICategoryID::Today;

        // Compares the serialized bytes, so a change in member order or number format between two
        // conversions would show as well.
        const QByteArray first = QJsonDocument(Models::taskItemToJson(done)).toJson();
        const QByteArray second = QJsonDocument(Models::taskItemToJson(done)).toJson();
        QCOMPARE(first, second);

        const QJsonObject json = Models::taskItemToJson(done);
        // Milliseconds and the zone are not stored.
        QCOMPARE(json.value("start_time").toString(), QStringLiteral("2019-05-01T10:15:30"));
        const auto back = Models::taskItemFromJson(json);
        QCOMPARE(back->startTime, QDateTime(QDate(2019, 5, 1), QTime(10, 15, 30)));
        QCOMPARE(back->timeSpent, 1500000);
    }

    void invalidStartTimeIsWrittenEmpty() {
        Models::TaskItem item;
        item.description = "no date";
        // The fallback "x" would come back if the member were missing or not a string, so this
        // passes only for a start_time that is present and empty.
        QCOMPARE(Models::taskItemToJson(item).value("start_time").toString(QStringLiteral("x")), QString());
    }

    void malformedElements_data() {
        QTest::addColumn<QByteArray>("element");
        // The description alone decides whether an element is kept. A bad time becomes 0 and a bad
        // date becomes an invalid start with a warning, but neither drops the record.
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("timeSpent");
        QTest::addColumn<bool>("validStart");
        QTest::addColumn<bool>("dateWarning");

        QTest::newRow("well formed") << QByteArray(R"({"description":"a","start_time":"2019-05-01T10:15:30",)"
                                                   R"("time_spent":1500})")
                                     << true << 1500 << true << false;
        QTest::newRow("time as string") << QByteArray(R"({"description":"a","start_time":"2019-05-01T10:15:30",)"
                                                      R"("time_spent":"1500"})")
                                        << true << 0 << true << false;
        // A fraction is not cut down to 1500; the whole value is given up for 0.
        QTest::newRow("time with fraction") << QByteArray(R"({"description":"a","start_time":"2019-05-01T10:15:30",)"
                                                          R"("time_spent":1500.5})")
                                            << true << 0 << true << false;
        // 1e20 does not fit an int and has to end as 0, not as a clamped or wrapped number.
        QTest::newRow("time out of range") << QByteArray(R"({"description":"a","start_time":"2019-05-01T10:15:30",)"
                                                         R"("time_spent":1e20})")
                                           << true << 0 << true << false;
        QTest::newRow("time missing") << QByteArray(R"({"description":"a","start_time":"2019-05-01T10:15:30"})") << true
                                      << 0 << true << false;
        QTest::newRow("date not ISO") << QByteArray(R"({"description":"a","start_time":"yesterday","time_spent":5})")
                                      << true << 5 << false << true;
        QTest::newRow("date missing") << QByteArray(R"({"description":"a","time_spent":5})") << true << 5 << false
                                      << true;
        QTest::newRow("date a number") << QByteArray(R"({"description":"a","start_time":7,"time_spent":5})") << true
                                       << 5 << false << true;
        // This row and the next have no start time either, yet expect no date warning: an element
        // without a text description is dropped silently.
        QTest::newRow("description a number")
            << QByteArray(R"({"description":42,"time_spent":5})") << false << 0 << false << false;
        QTest::newRow("description missing") << QByteArray(R"({"time_spent":5})") << false << 0 << false << false;
        QTest::newRow("not an object") << QByteArray(R"(["description"])") << false << 0 << false << false;
    }

    void malformedElements() {
        QFETCH(QByteArray, element);
        QFETCH(bool, kept);
        QFETCH(int, timeSpent);
        QFETCH(bool, validStart);
        QFETCH(bool, dateWarning);

        const QJsonDocument doc = QJsonDocument::fromJson(element);
        // Catches a typing error in a row, which would otherwise reach the reader as an empty
        // array instead of the intended element.
        QVERIFY(!doc.isNull());
        const QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());

        TestSupport::LogCapture log;
        const auto item = Models::taskItemFromJson(value);
        QCOMPARE(bool(item), kept);
        // The message quotes the description, so a row that expects the warning must use the
        // description "a".
        QCOMPARE(log.contains(R"(Correcting invalid date of task: "a")"), dateWarning);
        // A dropped element leaves nothing to dereference, so the test ends here, after checking
        // that no message at all was logged.
        if (!kept) {
            QCOMPARE(log.messages(), QStringList());
            return;
        }
        QCOMPARE(item->timeSpent, timeSpent);
        QCOMPARE(item->startTime.isValid(), validStart);
    }
};

QTEST_GUILESS_MAIN(TestTaskItem)
#include "tst_taskitem.moc"
