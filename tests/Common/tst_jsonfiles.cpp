/*
 * Runs LocalConfig and StatefulEntity against real files in temporary directories and compares the
 * bytes on disk, the values read back and the log. Damaged or missing files must read as an empty
 * map, and a failed write must return false and leave what was there. A StatefulEntity has to be
 * initialized before its values are loaded, kept or written. In-memory mode reads existing files
 * but leaves the disk unchanged.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "Common/localconfig.h"
#include "Common/statefulentity.h"
#include "Common/systemenvironment.h"
#include "logcapture.h"
#include "temporarydataroot.h"

namespace {

// For example, nested(2) gives \"[[]]\".
QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

class TestJsonFiles : public QObject {
    Q_OBJECT

private slots:
    void readMapOfMalformedFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expectedValue"); // value of "k", empty when the map must be empty

        QTest::newRow("object") << QByteArray("{\"k\": \"v\"}") << "v";
        // The explicit size is needed because the constructor would otherwise stop at the NUL: 10
        // bytes of JSON, the NUL and 7 letters make 18. The row expects the value to be read
        // despite the tail.
        QTest::newRow("NUL after valid JSON") << QByteArray("{\"k\": \"v\"}\0garbage", 18) << "v";
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("truncated") << QByteArray("{\"k\": \"v") << QString();
        QTest::newRow("top-level array") << QByteArray("[{\"k\": \"v\"}]") << QString();
        QTest::newRow("top-level scalar") << QByteArray("42") << QString();
        QTest::newRow("binary") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452ff00fe") << QString();
        QTest::newRow("UTF-8 text") << QByteArray("{\"k\": \"Gr\xc3\xbc\xc3\x9f \xe2\x9c\x93\"}")
                                    << QStringLiteral("Gr\u00fc\u00df \u2713");
        // Each of the two invalid bytes is read as one U+FFFD, so the file still counts as
        // readable and no copy is kept.
        QTest::newRow("not UTF-8") << QByteArray("{\"k\": \"\xff\xfe\"}") << QStringLiteral("\ufffd\ufffd");
        QTest::newRow("NUL first") << QByteArray("\0{\"k\": \"v\"}", 11) << QString();
        // The brackets are balanced, but Qt's parser limits nesting depth and gives up on this
        // one.
        QTest::newRow("nested 10000 levels") << ("{\"k\": " + nested(10000) + "}") << QString();
    }

    void readMapOfMalformedFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expectedValue);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        QVERIFY(TestSupport::writeFile(path, content));

        TestSupport::LogCapture log;
        Common::LocalConfig config(path, false);
        const auto map = config.readMap();
        // The map must exist even for a damaged file; callers get an empty one to fill, not null.
        QVERIFY(map);
        // A file that reads says nothing; one that does not is kept aside, and the log names the copy.
        const QStringList copies = QDir(dir.path()).entryList({"settings.json.damaged-*"}, QDir::Files);
        if (expectedValue.isEmpty()) {
            QVERIFY(map->isEmpty());
            QCOMPARE(copies.size(), 1);
            QVERIFY(log.contains(dir.filePath(copies.first())));
        } else {
            QCOMPARE(log.messages(), QStringList());
            QCOMPARE(copies, QStringList());
            QCOMPARE(map->value("k").toString(), expectedValue);
        }

        // The next write replaces whatever was there with a well-formed object.
        map->insert("written", true);
        // In the rows with damaged content the map holds only \"written\" by now, so the file can
        // be replaced without any of the old bytes surviving.
        QVERIFY(config.writeConfig(QJsonDocument(map->toJsonObject())));
        const QJsonDocument reread = QJsonDocument::fromJson(TestSupport::readFile(path));
        QVERIFY(reread.isObject());
        QCOMPARE(reread.object().value("written").toBool(), true);
    }

    void readsAVeryLargeFileWithoutTrouble() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tasks.json");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"k\": \"");
            // One hundred chunks of 1 << 20 bytes make a string of 100 MiB.
            const QByteArray chunk(1 << 20, 'a');
            for (int i = 0; i < 100; ++i) {
                file.write(chunk);
            }
            // no closing quote: the parser must scan it all and give up
        }
        // The inner block has closed the file by now, so buffered data is on disk before the read.
        Common::LocalConfig config(path, false);
        QVERIFY(config.readMap()->isEmpty());
    }

    void missingFileWarns() {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing.json");
        TestSupport::LogCapture log;
        Common::LocalConfig config(path, false);
        QVERIFY(config.readConfig().isNull());
        QVERIFY(config.readMap()->isEmpty());
        // The count is 2 because readConfig and readMap each try to open the file and each log the
        // failure.
        QCOMPARE(log.count(QStringLiteral("Opening file \"%1\" failed").arg(path)), 2);
    }

    void writeIsIndentedAndWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        // The old content is far longer than the new, so a write that did not replace the whole
        // file would leave a tail of x behind.
        QVERIFY(TestSupport::writeFile(path, QByteArray(4096, 'x')));

        Common::LocalConfig config(path, false);
        Common::JsonObjectMap map;
        map.insert("b", 1);
        map.insert("a", "text");
        config.writeMap(map);
        // The keys come out sorted although \"b\" was inserted first, and the file ends with a
        // line break.
        QCOMPARE(TestSupport::readFile(path), QByteArray("{\n    \"a\": \"text\",\n    \"b\": 1\n}\n"));
    }

    void writeFailureKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing-dir/settings.json");
        TestSupport::LogCapture log;
        Common::LocalConfig config(path, false);
        QVERIFY(!config.writeConfig(QJsonDocument(QJsonObject{{"a", 1}})));
        QVERIFY(log.contains(path));
        QVERIFY(!QFile::exists(path));

        // A directory where the file should be: the write fails and the directory is untouched.
        const QString dirPath = dir.filePath("taken");
        // The inner directory would be gone if the write had replaced its parent, which makes the
        // damage visible.
        QVERIFY(QDir().mkpath(dirPath + "/inner"));
        Common::LocalConfig blocked(dirPath, false);
        QVERIFY(!blocked.writeConfig(QJsonDocument(QJsonObject{{"a", 1}})));
        QVERIFY(QDir(dirPath + "/inner").exists());
    }

    void emptyPathIsRefused() {
        Common::LocalConfig config(QString(), false);
        QVERIFY(!config.writeConfig(QJsonDocument(QJsonObject{{"a", 1}})));
    }

    void inMemoryNeverWrites() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        QVERIFY(TestSupport::writeFile(path, "{\"old\": 1}"));

        Common::LocalConfig config(path, true);
        // In memory the write reports success although nothing reaches the disk, so callers need
        // no special case for this mode.
        QVERIFY(config.writeConfig(QJsonDocument(QJsonObject{{"new", 1}})));
        Common::JsonObjectMap map;
        map.insert("new", 2);
        config.writeMap(map);
        QCOMPARE(TestSupport::readFile(path), QByteArray("{\"old\": 1}"));
        // Reading still goes to the file: neither of the two values written as \"new\" is held
        // back for later reads.
        QCOMPARE(config.readMap()->value("old").toInt(), 1);

        Common::LocalConfig absent(dir.filePath("absent.json"), true);
        QVERIFY(absent.writeConfig(QJsonDocument(QJsonObject{{"new", 1}})));
        QVERIFY(!QFile::exists(dir.filePath("absent.json")));
    }

    void stateEntityLifecycle() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        env.ensureSystemDirectoryExists();
        const QString file = data.filePath("states/taskmodel.json");
        QVERIFY(TestSupport::writeFile(file, "{\"intervalMillis\": 60000, \"other\": \"x\"}"));

        Common::StatefulEntity state("taskmodel", env);
        TestSupport::LogCapture log;

        // Before init nothing is loaded and nothing is written.
        QVERIFY(state.value("intervalMillis").isUndefined());
        // The value is undefined before init, so toInt returns the default passed to it, not the
        // 60000 in the file.
        QCOMPARE(state.value("intervalMillis").toInt(1500000), 1500000);
        state.setValue("intervalMillis", 1);
        state.sync();
        QVERIFY(log.contains("State \"taskmodel\" is not initialized!"));
        QCOMPARE(QJsonDocument::fromJson(TestSupport::readFile(file)).object().value("intervalMillis").toInt(), 60000);

        state.init();
        // The 1 set before init has no effect; init takes the value from the file.
        QCOMPARE(state.value("intervalMillis").toInt(), 60000);

        // A second init warns and keeps values set in between.
        state.setValue("intervalMillis", 120000);
        state.init();
        QVERIFY(log.contains("Attempt to initialize state \"taskmodel\" twice"));
        QCOMPARE(state.value("intervalMillis").toInt(), 120000);

        state.sync();
        const QJsonObject written = QJsonDocument::fromJson(TestSupport::readFile(file)).object();
        QCOMPARE(written.value("intervalMillis").toInt(), 120000);
        // A sync must carry along keys that were loaded but never set here, or it would erase
        // them.
        QCOMPARE(written.value("other").toString(), QStringLiteral("x"));
    }

    void syncBeforeInitCreatesNoFile() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova"});
        env.ensureSystemDirectoryExists();
        Common::StatefulEntity state("updater", env);
        state.setValue("a", 1);
        state.sync();
        // The directory was prepared and a value was set, so the absent init is what keeps the
        // file from being created.
        QVERIFY(!QFile::exists(data.filePath("states/updater.json")));
    }

    void stateEntityInMemoryReadsButNeverWrites() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment env({"kestrova", "--in-memory"});
        env.ensureSystemDirectoryExists();
        const QString file = data.filePath("states/settings.json");
        QVERIFY(TestSupport::writeFile(file, "{\"w\": 800}"));

        Common::StatefulEntity state("settings", env);
        state.init();
        QCOMPARE(state.value("w").toInt(), 800);
        state.setValue("w", 900);
        state.sync();
        // Comparing bytes instead of parsed values also catches a rewrite that only changes the
        // layout.
        QCOMPARE(TestSupport::readFile(file), QByteArray("{\"w\": 800}"));
    }

    void stateEntityWithoutStatesDirectoryFailsToWrite() {
        TestSupport::TemporaryDataRoot data;
        // ensureSystemDirectoryExists is left out on purpose here, so sync finds no states
        // directory to write into.
        Common::SystemEnvironment env({"kestrova"});
        Common::StatefulEntity state("settings", env);
        state.init();
        state.setValue("w", 1);
        // The capture starts after init, so a message from loading the absent file can't satisfy
        // the check meant for sync.
        TestSupport::LogCapture log;
        state.sync();
        QVERIFY(log.contains("Opening file"));
        QVERIFY(!QFile::exists(data.filePath("states/settings.json")));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it for the meta-object code to see the class.
QTEST_GUILESS_MAIN(TestJsonFiles)
#include "tst_jsonfiles.moc"
