/*
 * Checks how a task item is turned into JSON and read back. The round trips go through
 * taskItemToJson and then taskItemFromJson, while the malformed elements go straight to the
 * reader, with the log captured to see what it reports. A bad description drops the whole element,
 * whereas a bad time or date only costs that one field. Start times are compared with what Qt's
 * own ISO parser makes of the same text.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include "Models/taskitem.h"
#include "logcapture.h"

using Common::RecordCategory;

class TestTaskItem : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        const Models::TaskItem item;
        QVERIFY(item.description.isEmpty());
        QCOMPARE(item.timeSpent, 0);
        QCOMPARE(item.id, 0);
        QVERIFY(item.startTime.isNull());
        QCOMPARE(item.category, RecordCategory::Todo);
    }

    void todoRoundTrip() {
        Models::TaskItem todo;
        todo.description = "Write the report";
        todo.startTime = Models::todoDate();
        todo.id = 17;

        const QJsonObject json = Models::taskItemToJson(todo);
        // QJsonObject returns its keys sorted, so the list can be compared as it is. The id 17 and
        // the category have no key and are lost on the way through JSON.
        QCOMPARE(json.keys(), (QStringList{"description", "start_time", "time_spent"}));
        QCOMPARE(json.value("start_time").toString(), QStringLiteral("9999-12-30T00:00:00"));
        // The default of -1 tells a stored 0 from a missing or non-numeric value.
        QCOMPARE(json.value("time_spent").toInt(-1), 0);

        const auto back = Models::taskItemFromJson(json);
        QVERIFY(back);
        QCOMPARE(back->description, todo.description);
        QCOMPARE(back->startTime, Models::todoDate());
        QCOMPARE(back->timeSpent, 0);
    }

    // Converting the same item twice must give the same bytes, so that an unchanged record does
    // not alter the stored text.
    void historyRecordIsStable() {
        Models::TaskItem done;
        done.description = "Focus";
        done.timeSpent = 1500000;
        // The 250 milliseconds are cut off, not rounded: the text ends in 10:15:30 and the item
        // read back has no milliseconds.
        done.startTime = QDateTime(QDate(2019, 5, 1), QTime(10, 15, 30, 250));
        done.category = RecordCategory::Today;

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
        // The fallback "x" makes the check fail if the key were missing or not a string; an empty
        // string has to be present.
        QCOMPARE(Models::taskItemToJson(item).value("start_time").toString(QStringLiteral("x")), QString());
    }

    // Each row is one element as it might stand in a file. For rows with kept = false the columns
    // timeSpent and validStart are fillers, because the test returns before it looks at them.
    void malformedElements_data() {
        QTest::addColumn<QByteArray>("element");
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
        // A fraction is not rounded to 1500; a number that is not whole counts as no time at all.
        QTest::newRow("time with fraction") << QByteArray(R"({"description":"a","start_time":"2019-05-01T10:15:30",)"
                                                          R"("time_spent":1500.5})")
                                            << true << 0 << true << false;
        // 1e20 is far above the largest int, 2147483647, and must come out as 0 and not as a
        // wrapped or clamped value.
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
        // This element has no start time either, but no date warning is expected, since the bad
        // description already drops it.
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
        // Catches a typing error in a row: text that is not JSON would give a null document and
        // say nothing about the reader.
        QVERIFY(!doc.isNull());
        // A QJsonDocument holds an object or an array at its top, so the value for the reader is
        // taken from whichever is there.
        const QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());

        // The capture has to exist before the conversion, or the warning would be missed.
        TestSupport::LogCapture log;
        const auto item = Models::taskItemFromJson(value);
        QCOMPARE(bool(item), kept);
        // The warning names the task, which is why the kept rows all use the description "a".
        QCOMPARE(log.contains(R"(Correcting invalid date of task: "a")"), dateWarning);
        if (!kept) {
            // A dropped element leaves no message of any kind in the log.
            QCOMPARE(log.messages(), QStringList());
            return;
        }
        QCOMPARE(item->timeSpent, timeSpent);
        QCOMPARE(item->startTime.isValid(), validStart);
    }

    // The start time reads as Qt's ISO parser reads it, whatever shortcut the load takes, and is
    // written back as the same text.
    void startTimeAsIsoParser_data() {
        // There is no column for the expected result: the test asks Qt for it, so a row only has
        // to supply a text worth trying, valid or not.
        QTest::addColumn<QString>("text");
        QTest::newRow("as written") << "2026-03-14T09:26:53";
        QTest::newRow("midnight") << "2026-01-01T00:00:00";
        QTest::newRow("leap day") << "2024-02-29T12:00:00";
        QTest::newRow("no leap day") << "2025-02-29T12:00:00";
        // Around the daylight-saving edges of the tests' zone (Europe/Berlin).
        QTest::newRow("before the spring edge") << "2026-03-28T23:59:59";
        // On this day the clocks jump from 02:00 to 03:00, so 02:30 does not exist in local time.
        QTest::newRow("in the spring gap") << "2026-03-29T02:30:00";
        QTest::newRow("after the spring gap") << "2026-03-29T03:00:00";
        // 02:30 comes twice on this day, first at two hours and then at one hour ahead of UTC; the
        // offset check in the test tells which one was taken.
        QTest::newRow("in the repeated hour") << "2026-10-25T02:30:00";
        QTest::newRow("after the autumn edge") << "2026-10-26T00:00:00";
        QTest::newRow("after 2037") << "2040-07-01T12:00:00";
        QTest::newRow("month 13") << "2026-13-01T10:00:00";
        QTest::newRow("hour 24") << "2026-03-14T24:00:00";
        QTest::newRow("second 60") << "2026-03-14T10:00:60";
        // The second character is a capital letter O, not a zero.
        QTest::newRow("letter in the year") << "2O26-03-14T10:00:00";
        QTest::newRow("space for T") << "2026-03-14 10:00:00";
        QTest::newRow("sign in a field") << "2026-+3-14T10:00:00";
        QTest::newRow("milliseconds") << "2026-03-14T10:00:00.250";
        QTest::newRow("UTC") << "2026-03-14T10:00:00Z";
        QTest::newRow("offset") << "2026-03-14T10:00:00+05:30";
        QTest::newRow("no seconds") << "2026-03-14T10:00";
        QTest::newRow("empty") << "";
    }

    void startTimeAsIsoParser() {
        QFETCH(QString, text);
        const QJsonObject object{{"description", "a"}, {"start_time", text}, {"time_spent", 5}};
        TestSupport::LogCapture log;
        const auto item = Models::taskItemFromJson(object);
        // An unreadable date does not drop the item; it is kept with an invalid start time.
        QVERIFY(item);
        const QDateTime expected = QDateTime::fromString(text, Qt::ISODate);
        QCOMPARE(item->startTime.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(item->startTime, expected);
            // Two QDateTime values are equal when they name the same instant, even if their
            // offsets differ. Date, time and offset are therefore compared one by one, which would
            // reveal a value converted to another zone.
            QCOMPARE(item->startTime.date(), expected.date());
            QCOMPARE(item->startTime.time(), expected.time());
            QCOMPARE(item->startTime.offsetFromUtc(), expected.offsetFromUtc());
            // Qt::ISODate writes no milliseconds, so the row with .250 is expected back without
            // them.
            QCOMPARE(Models::taskItemToJson(*item).value("start_time").toString(), expected.toString(Qt::ISODate));
        }
    }
};

QTEST_GUILESS_MAIN(TestTaskItem)
#include "tst_taskitem.moc"
