// The built program started again in a time zone west of the one its records were written in, where
// those records lie later than now: it counts them as today's finished work.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "childprocess.h"
#include "fakenotificationserver.h"
#include "privatedbussession.h"
#include "temporarydataroot.h"

namespace {

// Hours east of UTC of a zone where it is now between one and two at night.
int earlyMorningOffset(const QDateTime& utc) {
    const int east = 1 - utc.time().hour();
    return east < -12 ? east + 24 : east;
}

// The tz database names fixed offsets with the sign reversed: "Etc/GMT+8" is eight hours west.
QString zoneName(int east) {
    if (east == 0) {
        return QStringLiteral("Etc/GMT");
    }
    return QStringLiteral("Etc/GMT%1%2").arg(east > 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(qAbs(east));
}

QJsonObject record(const QString& description, const QString& start, int timeSpent) {
    return QJsonObject{{"description", description}, {"start_time", start}, {"time_spent", timeSpent}};
}

} // namespace

class TestZoneChange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFileInfo(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY"))).isExecutable()); }

    void recordsLaterThanNowCountAsToday() {
        QTemporaryDir home;
        TestSupport::PrivateDBusSession bus;
        QVERIFY2(bus.isValid(), "dbus-daemon did not start");
        TestSupport::FakeNotificationServer server(bus.connect(QStringLiteral("notifications")));
        QVERIFY(server.isRegistered());

        const QString user = TestSupport::uniqueUserName();
        QProcessEnvironment environment = TestSupport::isolatedEnvironment(home.path(), user);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        const int east = earlyMorningOffset(utc);
        environment.insert(QStringLiteral("TZ"), zoneName(east));
        const QString today = utc.addSecs(east * 3600).date().toString(Qt::ISODate);

        // This morning's work from further east, at six and at seven: hours later than now here.
        const QString dataRoot = environment.value(QStringLiteral("XDG_DATA_HOME")) + "/Kestrova";
        const QJsonArray tasks{record("write report", today + "T06:00:00", 3600000),
                               record("deep work", today + "T07:10:00", 20 * 60000),
                               record("call back", "9999-12-30T00:00:00", 0)};
        QVERIFY(
            TestSupport::writeFile(dataRoot + "/tasks.json", QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson()));
        QVERIFY(TestSupport::writeFile(dataRoot + "/settings.json", R"({"dailyFocusGoalMinutes": 30})"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QString::fromLocal8Bit(qgetenv("KESTROVA_BINARY")), QStringList{});
        QVERIFY(program.waitForStarted());

        // The goal is met only if both records count as finished work of today.
        const auto announced = [&server]() {
            for (const auto& notification : server.notifications()) {
                if (notification.summary == QLatin1String("Daily focus goal reached")) {
                    return notification.body;
                }
            }
            return QString();
        };
        const bool met = QTest::qWaitFor([&]() { return !announced().isEmpty(); }, 30000);
        TestSupport::killAndWait(program);
        const QString report = TestSupport::report(program, dataRoot);
        QVERIFY2(met, qPrintable(zoneName(east) + "\n" + report));
        QCOMPARE(announced(), QStringLiteral("Today 1 h 20 min of 30 min"));

        // Nothing was rewritten: the records keep their starts and times.
        const QJsonArray stored =
            QJsonDocument::fromJson(TestSupport::readFile(dataRoot + "/tasks.json")).object().value("tasks").toArray();
        QCOMPARE(stored, tasks);
    }
};

QTEST_GUILESS_MAIN(TestZoneChange)
#include "tst_zonechange.moc"
