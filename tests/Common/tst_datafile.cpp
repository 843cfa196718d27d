/*
 * Checks Common::DataFile, and LocalConfig and StatefulEntity on top of it, against real files in
 * temporary directories. The table-driven tests take their rows from the method of the same name
 * ending in _data, which QtTest calls first. For the table of file kinds, make() turns a path into
 * what the row asks for, and typeOf() shows afterwards whether it still is that. Other tests cover
 * appended lines, damaged files kept aside, the in-memory mode and a state file that is a FIFO.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "Common/datafile.h"
#include "Common/localconfig.h"
#include "Common/statefulentity.h"
#include "Common/systemenvironment.h"
#include "logcapture.h"
#include "temporarydataroot.h"

using Common::DataFile::Content;

namespace {

// What stands at the path a test reads or writes.
enum class Kind {
    Missing,
    Regular,
    Fifo,
    LinkToFifo,
    Directory,
    LinkToDirectory,
    LinkToZeroDevice,
    LinkToRegular,
    // The link's target does not exist; a write is expected to create it and keep the link.
    DanglingLink,
    // A length without data: on a file system with sparse files it takes hardly any space, yet
    // exceeds the limit given to read().
    Sparse200MB
};

// Makes `path` into `kind`. `elsewhere` holds link targets; the device node is made in a folder of
// the test's own, never in /dev. Empty on success, else why it could not be made (a skip).
QString make(Kind kind, const QString& path, const QString& elsewhere, const QByteArray& content) {
    const QByteArray target = QFile::encodeName(elsewhere + "/target");
    // Kinds that are links only prepare the target and break out to the symlink() at the end; the
    // others return from within the switch.
    switch (kind) {
    case Kind::Missing:
        return {};
    case Kind::Regular:
        return TestSupport::writeFile(path, content) ? QString() : QStringLiteral("cannot write");
    // Nothing opens the other end, so an ordinary blocking open for reading or for writing would
    // hang on it.
    case Kind::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? QString() : QStringLiteral("mkfifo failed");
    case Kind::LinkToFifo:
        if (::mkfifo(target.constData(), 0600) != 0) {
            return QStringLiteral("mkfifo failed");
        }
        break;
    case Kind::Directory:
        return QDir().mkpath(path) ? QString() : QStringLiteral("mkdir failed");
    case Kind::LinkToDirectory:
        if (!QDir().mkpath(QFile::decodeName(target))) {
            return QStringLiteral("mkdir failed");
        }
        break;
    case Kind::LinkToZeroDevice:
        // The zero device delivers bytes without end while its size reads as 0, so a limit on the
        // size alone would not stop a reader. Where mknod() is not permitted, the returned text
        // makes the test skip the row.
        if (::mknod(target.constData(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
            return QStringLiteral("making a device node needs root");
        }
        break;
    case Kind::LinkToRegular:
        if (!TestSupport::writeFile(QFile::decodeName(target), content)) {
            return QStringLiteral("cannot write");
        }
        break;
    case Kind::DanglingLink:
        break;
    case Kind::Sparse200MB: {
        QFile file(path);
        // Growing an empty file by resize() leaves a hole of 209715200 bytes that reads as zeros.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(200LL * 1024 * 1024)) {
            return QStringLiteral("cannot make a sparse file");
        }
        return {};
    }
    }
    return ::symlink(target.constData(), QFile::encodeName(path).constData()) == 0 ? QString()
                                                                                   : QStringLiteral("symlink failed");
}

// stat() follows links, so a link gives the type of what it leads to. The result 0 stands for
// nothing there, as with a dangling link.
mode_t typeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// For "settings.json" this finds names that begin with "settings.json.damaged-", sorted by name.
QStringList damagedCopies(const QString& directory, const QString& name) {
    return QDir(directory).entryList({name + ".damaged-*"}, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// QtTest carries the values of a table through Qt's meta-type system, so both enums have to be
// declared to it before addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Content::Status)

class TestDataFile : public QObject {
    Q_OBJECT

private slots:
    // Whatever stands at the path, reading never blocks and never reads anything but a regular file;
    // writing goes through a link to a regular file (the link stays) and refuses everything else.
    void readsAndWritesOnlyRegularFiles_data() {
        // readStatus is what read() must report, written whether write() must succeed, and
        // staysLink whether the path must be a symbolic link after the write.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Content::Status>("readStatus");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("staysLink");

        QTest::newRow("missing") << Kind::Missing << Content::Status::Missing << true << false;
        QTest::newRow("regular") << Kind::Regular << Content::Status::Read << true << false;
        QTest::newRow("FIFO") << Kind::Fifo << Content::Status::NotRegular << false << false;
        QTest::newRow("link to a FIFO") << Kind::LinkToFifo << Content::Status::NotRegular << false << true;
        QTest::newRow("directory") << Kind::Directory << Content::Status::NotRegular << false << false;
        QTest::newRow("link to a directory") << Kind::LinkToDirectory << Content::Status::NotRegular << false << true;
        QTest::newRow("link to a zero device")
            << Kind::LinkToZeroDevice << Content::Status::NotRegular << false << true;
        QTest::newRow("link to a regular file") << Kind::LinkToRegular << Content::Status::Read << true << true;
        // Reading finds nothing at the end of the link, while writing creates the target, so the
        // path counts as missing and as writable at once.
        QTest::newRow("dangling link") << Kind::DanglingLink << Content::Status::Missing << true << true;
        // A file too large to read may still be replaced, since a write does not need the old
        // content.
        QTest::newRow("200 MB") << Kind::Sparse200MB << Content::Status::TooLarge << true << false;
    }

    void readsAndWritesOnlyRegularFiles() {
        QFETCH(Kind, kind);
        QFETCH(Content::Status, readStatus);
        QFETCH(bool, written);
        QFETCH(bool, staysLink);

        QTemporaryDir dir;
        // Link targets get a directory of their own, so that leftovers beside the target can be
        // told from leftovers beside the link.
        QTemporaryDir elsewhere;
        const QString path = dir.filePath("settings.json");
        const QString problem = make(kind, path, elsewhere.path(), "{\"a\": 1}");
        if (!problem.isEmpty()) {
            QSKIP(qPrintable(problem));
        }
        // Settled before the write: if the write replaced the link by a file, asking afterwards
        // would point the checks at the wrong place.
        const QString target = QFileInfo(path).isSymLink() ? elsewhere.filePath("target") : path;
        const mode_t typeBefore = typeOf(target);

        const Content content = Common::DataFile::read(path, Common::DataFile::MAX_SMALL_FILE_BYTES);
        QCOMPARE(content.status, readStatus);
        // The bytes are compared only where a read is expected to succeed.
        if (readStatus == Content::Status::Read) {
            QCOMPARE(content.bytes, QByteArray("{\"a\": 1}"));
        }

        QString error;
        // Each result other than Written counts as a refusal here; which one it is does not matter
        // to the table.
        QCOMPARE(Common::DataFile::write(path, "{\"b\": 2}", &error) == Common::DataFile::WriteResult::Written,
                 written);
        QCOMPARE(QFileInfo(path).isSymLink(), staysLink);
        if (written) {
            QVERIFY(error.isEmpty());
            QCOMPARE(TestSupport::readFile(target), QByteArray("{\"b\": 2}"));
            QCOMPARE(typeOf(target), mode_t(S_IFREG));
        } else {
            // For a link, the message must name the file it leads to, not just the link. The type
            // has to be unchanged too, so a refused FIFO is still a FIFO.
            QVERIFY2(error.contains(target), qPrintable(error));
            QCOMPARE(typeOf(target), typeBefore);
        }
        // Nothing of the write is left beside the file or its target.
        for (const QString& place : {dir.path(), elsewhere.path()}) {
            for (const QString& name : QDir(place).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                QVERIFY2(!Common::DataFile::isOwnTemporary(name), qPrintable(name));
            }
        }
    }

    void appendsOnALineOfItsOwn_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("{\"n\":1}\n");
        QTest::newRow("whole lines") << QByteArray("{\"n\":0}\n") << QByteArray("{\"n\":0}\n{\"n\":1}\n");
        // The last line has no newline, as an interrupted append leaves it. It must be closed with
        // one first, so that the new record does not run into the torn one and only the torn line
        // is lost.
        QTest::newRow("torn last line") << QByteArray("{\"n\":0}\n{\"n\"")
                                        << QByteArray("{\"n\":0}\n{\"n\"\n{\"n\":1}\n");
    }

    void appendsOnALineOfItsOwn() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("2024.jsonl");
        // An empty value means that no file is made, so append() has to create it.
        if (!before.isEmpty()) {
            QVERIFY(TestSupport::writeFile(path, before));
        }
        QVERIFY(Common::DataFile::append(path, "{\"n\":1}\n"));
        QCOMPARE(TestSupport::readFile(path), after);
    }

    void appendRefusesWhatIsNoRegularFile() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo.jsonl");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QString error;
        // Opening a FIFO for writing without a reader normally blocks, so it is part of the check
        // that this call returns at all.
        QVERIFY(!Common::DataFile::append(fifo, "{}\n", &error));
        QVERIFY(error.contains("FIFO"));
        QCOMPARE(typeOf(fifo), mode_t(S_IFIFO));
        QVERIFY(QDir().mkpath(dir.filePath("directory.jsonl")));
        QVERIFY(!Common::DataFile::append(dir.filePath("directory.jsonl"), "{}\n"));
    }

    // A settings or state file that does not read is kept beside, byte for byte, once, and told to
    // the listener once; the defaults come back and the next save is sound.
    void damagedFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("content");
        const QByteArray sound = QJsonDocument(QJsonObject{{"selectedThemeIndex", 2},
                                                           {"todoReminderSelectedIndex", 1},
                                                           {"showTrayIcon", true},
                                                           {"pauseWhenIdleMinutes", 10}})
                                     .toJson();
        QByteArray changed = sound;
        // The first colon becomes a semicolon: the length stays the same, but the text is no
        // longer JSON.
        changed[sound.indexOf(':')] = ';';
        QTest::newRow("one byte changed") << changed;
        for (int tenth = 0; tenth < 10; ++tenth) {
            // The division rounds down: of 125 bytes, tenth 3 keeps 37. Tenth 0 gives an empty
            // file, which must count as damaged too, and the loop stops at 9 because the whole
            // text would be sound.
            QTest::addRow("cut at %d/10", tenth) << sound.left(sound.size() * tenth / 10);
        }
        // This row and the next are valid JSON without an object at the top, so parsing alone does
        // not reveal the damage.
        QTest::newRow("a top-level array") << QByteArray("[{\"selectedThemeIndex\": 2}]");
        QTest::newRow("a number") << QByteArray("42");
        QTest::newRow("binary") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452ff00fe");
    }

    void damagedFileIsKeptAside() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        QVERIFY(TestSupport::writeFile(path, content));

        QList<Common::DataFile::Damaged> told;
        // The listener writes to the local list told, so it must not stay set beyond this method.
        Common::DataFile::setDamagedListener([&told](const Common::DataFile::Damaged& d) { told.append(d); });
        TestSupport::LogCapture log;
        Common::LocalConfig config(path, false);
        QVERIFY(config.readMap()->isEmpty());
        // A second start over the same file makes no second copy and tells nobody again.
        QVERIFY(Common::LocalConfig(path, false).readMap()->isEmpty());
        Common::DataFile::setDamagedListener(nullptr);

        const QStringList copies = damagedCopies(dir.path(), "settings.json");
        // Two reads of the same damaged file have to end in one copy and one report.
        QCOMPARE(copies.size(), 1);
        QCOMPARE(TestSupport::readFile(dir.filePath(copies.first())), content);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().path, path);
        QCOMPARE(told.first().copyPath, dir.filePath(copies.first()));
        QVERIFY(log.contains(dir.filePath(copies.first())));

        Common::JsonObjectMap map;
        map.insert("showTrayIcon", false);
        config.writeMap(map);
        // Parsed from the file itself, so that it shows what is on disk and not what the config
        // object remembers.
        QCOMPARE(QJsonDocument::fromJson(TestSupport::readFile(path)).object().value("showTrayIcon"),
                 QJsonValue(false));
        // The copy is no temporary of ours: a start leaves it.
        QVERIFY(!Common::DataFile::isOwnTemporary(copies.first()));
    }

    void soundAndMissingFilesAreNotKeptAside() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        // A missing file gives an empty map just as a damaged one does; what sets them apart is
        // that no copy appears.
        QVERIFY(Common::LocalConfig(path, false).readMap()->isEmpty());
        QVERIFY(TestSupport::writeFile(path, "{\"k\": 1}"));
        // A new LocalConfig is made for each step, so this one has to load the file written just
        // before.
        QCOMPARE(Common::LocalConfig(path, false).readMap()->value("k").toInt(), 1);
        QCOMPARE(damagedCopies(dir.path(), "settings.json"), QStringList());
    }

    void inMemoryModeKeepsNoCopy() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        QVERIFY(TestSupport::writeFile(path, "{\"k\": "));
        // The second argument turns on the in-memory mode. The torn content would be kept aside
        // without it; here the listing must hold the original alone, with neither a copy nor a
        // temporary.
        QVERIFY(Common::LocalConfig(path, true).readMap()->isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.json"});
    }

    // A state file that is a FIFO gives the defaults at once and stays a FIFO through a save.
    void stateFifoNeitherBlocksNorIsReplaced() {
        TestSupport::TemporaryDataRoot data;
        Common::SystemEnvironment environment({"kestrova"});
        // The states folder has to be there before mkfifo(), which creates no parent folders.
        environment.ensureSystemDirectoryExists();
        const QString path = data.filePath("states/breaks.json");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);

        TestSupport::LogCapture log;
        Common::StatefulEntity state("breaks", environment);
        state.init();
        // Nothing could be loaded from the FIFO, so the key is undefined rather than zero.
        QVERIFY(state.value("tasksSinceLongBreak").isUndefined());
        state.setValue("tasksSinceLongBreak", 2);
        // The save is refused rather than replacing the FIFO by a file, and the log has to name
        // the FIFO as the reason.
        state.sync();
        QCOMPARE(typeOf(path), mode_t(S_IFIFO));
        QVERIFY(log.contains("FIFO"));
    }
};

// This main creates a QCoreApplication only, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
