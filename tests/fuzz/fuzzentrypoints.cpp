/*
 * Drives the program's readers of files, network bodies and command lines with arbitrary bytes and
 * reports the first broken rule as text. The file-based checks write the input into a directory
 * shared by the whole process, let the real classes load and save it, and then compare a second
 * pass with the first. The others call the parser directly and test its answer for contradictions.
 * Each check silences logging for its own duration, and byName maps a target name to the function
 * to run.
 */
#include "fuzzentrypoints.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

#include "Common/isystemenvironment.h"
#include "Common/localconfig.h"
#include "Connectivity/remoteconfig.h"
#include "Control/commandline.h"
#include "History/archivewriter.h"
#include "Models/filteredtaskslistmodel.h"
#include "Models/settingsmodel.h"
#include "Models/taskmodel.h"
#include "Models/taskslistmodel.h"
#include "Services/devnullnotificationservice.h"
#include "Services/updatescheckerworker.h"
#include "fakeclock.h"

namespace FuzzEntryPoints {

namespace {

// One directory for the whole process: a fresh one per input would cost more than the input.
const QString& workspace() {
    // Later inputs find the files of earlier ones here, so a check must overwrite its input file
    // before it reads anything.
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure too, so no check runs on a truncated input. The file is
    // flushed and closed when it goes out of scope, before the caller reads it.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A damaged input is kept aside as the program does; the next inputs must not pile them up.
void removeDamagedCopies(const QString& directory) {
    QDir dir(directory);
    for (const QString& name : dir.entryList({"*.damaged-*"}, QDir::Files)) {
        dir.remove(name);
    }
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The models log every step; millions of inputs would drown the fuzzer's own output.
class QuietLog {
public:
    // Swaps the process-wide handler and puts the former one back on destruction, so it has to
    // live as a local for the length of one check.
    QuietLog() : m_previous(qInstallMessageHandler(&QuietLog::handle)) {}
    ~QuietLog() { qInstallMessageHandler(m_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Fatal messages still get through: the model testers report a broken model with qFatal,
        // and without this line the process would abort with no reason shown.
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    }
    QtMessageHandler m_previous;
};

class WorkspaceEnvironment : public Common::ISystemEnvironment {
public:
    // mkpath creates the root along with "states", so the environment must exist before a file is
    // written directly under the root.
    explicit WorkspaceEnvironment(const QString& root) : m_root(root) { QDir().mkpath(root + "/states"); }
    QString root() const override { return m_root; }
    QString path(const QStringList& parts) override { return m_root + "/" + parts.join('/'); }
    bool ensureDirExists(const QStringList& parts) override { return QDir().mkpath(path(parts)); }
    // The checks compare what was saved to disk, so the environment must not present itself as
    // in-memory.
    bool getIsInMemoryOnly() const override { return false; }

private:
    QString m_root;
};

// Equal as the files hold them. Numbers compare as doubles: an integer beyond 2^53 comes back
// rounded after a save, a known limit of Qt 5's JSON.
bool sameJson(const QJsonValue& left, const QJsonValue& right) {
    if (left.type() != right.type()) {
        return false;
    }
    switch (left.type()) {
    case QJsonValue::Double:
        // Both sides are rounded the same way: 9007199254740993 (2^53 + 1) on the left becomes
        // 9007199254740992 and equals the value that came back from the file.
        return left.toDouble() == right.toDouble();
    case QJsonValue::Array: {
        const QJsonArray a = left.toArray();
        const QJsonArray b = right.toArray();
        if (a.size() != b.size()) {
            return false;
        }
        for (int i = 0; i < a.size(); ++i) {
            if (!sameJson(a.at(i), b.at(i))) {
                return false;
            }
        }
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject a = left.toObject();
        const QJsonObject b = right.toObject();
        // keys() is sorted, so this compares the sets of names whatever the order in the file.
        // Once they match, each lookup in b below finds its member.
        if (a.keys() != b.keys()) {
            return false;
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!sameJson(it.value(), b.value(it.key()))) {
                return false;
            }
        }
        return true;
    }
    default:
        return left == right;
    }
}

QString describe(const QJsonObject& object) {
    // Cuts at 300 bytes to keep the message short; the text is for reading only and need not
    // parse.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact).left(300));
}

// Loads the task file into a fresh list, walks every category of the filtered view, saves.
// Returns what went wrong, or an empty string; the list's saved bytes go to savedBytes.
QString loadWalkAndSave(WorkspaceEnvironment& environment, Common::IClock& clock, int& rows, QByteArray& savedBytes) {
    Services::DevNullNotificationService notifications;
    Models::SettingsModel settings(environment);
    Models::TaskModel timer(environment, notifications, settings, clock);
    History::ArchiveWriter archive(environment);
    Models::TasksListModel list(environment, timer, settings, clock, archive);
    // Attached before load(), so that the changes made while loading are checked as well. Fatal
    // mode aborts on the spot instead of returning a text.
    QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.load();
    rows = list.rowCount();

    Models::FilteredTasksListModel view(list);
    QAbstractItemModelTester viewTester(&view, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int category = 0; category <= Common::RecordCategory::Removed; ++category) {
        // The same view is switched from category to category, so rows left over from the previous
        // filter would be caught by the checks below.
        view.setCategory(category);
        int previous = -1;
        for (int row = 0; row < view.rowCount(); ++row) {
            const int listRow = view.getOriginalIndex(row);
            // Has to come before the casts to size_t below, which would turn -1 into a huge index.
            if (listRow < 0 || listRow >= list.rowCount()) {
                return QStringLiteral("view row %1 maps to list row %2 of %3").arg(row).arg(listRow).arg(rows);
            }
            if (!list.isInCategory(static_cast<size_t>(listRow),
                                   static_cast<Models::TasksListModel::CategoryID>(category))) {
                return QStringLiteral("view of category %1 shows list row %2 of another one")
                    .arg(category)
                    .arg(listRow);
            }
            // Only a row that sorts strictly before its predecessor is an error; records that
            // compare equal may stand in either order. The first row has no predecessor, which -1
            // marks.
            if (previous >= 0 && list.lessThan(static_cast<size_t>(listRow), static_cast<size_t>(previous))) {
                return QStringLiteral("view of category %1 is out of order at row %2").arg(category).arg(row);
            }
            const QModelIndex viewIndex = view.index(row, 0);
            const QModelIndex listIndex = list.index(listRow, 0);
            for (int role : {int(Models::TasksListModel::DescriptionRole), int(Models::TasksListModel::DurationRole)}) {
                // The same record is read once through the view and once directly, so a wrong
                // mapping of rows shows even if the category and the order happen to fit.
                if (view.data(viewIndex, role) != list.data(listIndex, role)) {
                    return QStringLiteral("view row %1 shows other data than list row %2").arg(row).arg(listRow);
                }
            }
            previous = listRow;
        }
    }

    list.save();
    // The saved file also stays in place and is the input of the next call.
    savedBytes = readBytes(environment.path({"tasks.json"}));
    return {};
}

bool isUsableLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
}

} // namespace

// Compares the two reads with each other and not with the input, since the input need not be JSON
// at all.
QString jsonFile(const QByteArray& input) {
    QuietLog quiet;
    const QString path = workspace() + "/settings.json";
    if (!writeBytes(path, input)) {
        return QStringLiteral("cannot write the input file");
    }
    Common::LocalConfig config(path, false);
    const QJsonObject first = config.readMap()->toJsonObject();
    // Done right after the first read, the only one that meets the raw input; the second reads
    // what writeConfig produced.
    removeDamagedCopies(workspace());
    if (!config.writeConfig(QJsonDocument(first))) {
        return QStringLiteral("writing failed");
    }
    const QJsonObject second = config.readMap()->toJsonObject();
    if (!sameJson(second, first)) {
        return QStringLiteral("read %1, wrote and read back %2").arg(describe(first), describe(second));
    }
    return {};
}

QString tasksList(const QByteArray& input) {
    QuietLog quiet;
    // Must be built before the write below, because its constructor creates the directory that the
    // file goes into.
    WorkspaceEnvironment environment(workspace() + "/taskslist");
    if (!writeBytes(environment.path({"tasks.json"}), input)) {
        return QStringLiteral("cannot write the input file");
    }
    TestSupport::FakeClock clock;

    int firstRows = 0;
    QByteArray firstSave;
    QString failure = loadWalkAndSave(environment, clock, firstRows, firstSave);
    // Comes before the failure is returned, so that failing inputs leave no copies behind either.
    removeDamagedCopies(environment.root());
    if (!failure.isEmpty()) {
        return failure;
    }
    // What the list wrote, it reads back whole and writes unchanged.
    int secondRows = 0;
    QByteArray secondSave;
    failure = loadWalkAndSave(environment, clock, secondRows, secondSave);
    if (!failure.isEmpty()) {
        return QStringLiteral("after a save: ") + failure;
    }
    if (secondRows != firstRows) {
        return QStringLiteral("loaded %1 records, after a save %2").arg(firstRows).arg(secondRows);
    }
    // The second save was made from the first one's output, so any difference means that loading
    // and saving keeps changing the file. The comparison is by bytes, which includes the order of
    // records and members.
    if (secondSave != firstSave) {
        return QStringLiteral("a second save differs: %1 / %2")
            .arg(QString::fromUtf8(firstSave.left(300)), QString::fromUtf8(secondSave.left(300)));
    }
    return {};
}

QString updateDocument(const QByteArray& input) {
    QuietLog quiet;
    // The .invalid top-level domain is reserved and never resolves. The address serves only as the
    // base passed to the evaluation.
    const QString base = QStringLiteral("https://api.kestrova.invalid/v1/");
    const Services::UpdateDocumentVerdict verdict = Services::evaluateUpdateDocument(input, base);
    // Input that does not parse, or whose top level is not an object, gives an empty object here
    // and so counts as incomplete.
    const QJsonObject document = QJsonDocument::fromJson(input).object();
    // Asks only whether the members are present, not what they hold: a document with
    // "major_version": "x" and the other three is complete and must not be called unparsable.
    const bool complete = document.contains("major_version") && document.contains("minor_version") &&
                          document.contains("fix_version") && document.contains("hotfix_version");

    switch (verdict.kind) {
    case Services::UpdateDocumentVerdict::Unparsable:
        if (complete) {
            return QStringLiteral("a document with all four version members counted as unparsable");
        }
        return {};
    case Services::UpdateDocumentVerdict::UpToDate:
        // Being up to date needs all four members, a version no newer than the running one and an
        // empty link, so that no link is handed on without an update.
        if (!complete || verdict.version > Services::CURRENT_SHORT_VERSION || !verdict.updateLink.isEmpty()) {
            return QStringLiteral("up to date with version %1 and link \"%2\"")
                .arg(verdict.version)
                .arg(verdict.updateLink);
        }
        return {};
    case Services::UpdateDocumentVerdict::UpdateAvailable:
        if (!complete || verdict.version <= Services::CURRENT_SHORT_VERSION) {
            return QStringLiteral("announced version %1").arg(verdict.version);
        }
        if (!isUsableLink(verdict.updateLink)) {
            return QStringLiteral("announced the unusable link \"%1\"").arg(verdict.updateLink);
        }
        return {};
    }
    // Reached only by a kind that none of the cases above names.
    return QStringLiteral("unknown verdict %1").arg(int(verdict.kind));
}

QString remoteConfig(const QByteArray& input) {
    QuietLog quiet;
    Connectivity::RemoteConfig config(QStringLiteral("https://api.kestrova.invalid/v1/tasks_config.json"));
    // A document kept from before must not survive a body that does not parse.
    config.setRemoteResponse("{\"previous\": true}");
    int arrivals = 0;
    // Connected after the first response was set, so that only announcements caused by the input
    // are counted.
    QObject::connect(&config, &Connectivity::RemoteConfig::configArrived, [&arrivals]() { ++arrivals; });
    config.setRemoteResponse(input);

    const QJsonDocument& kept = config.getDocument();
    if (arrivals > 1) {
        return QStringLiteral("announced %1 times").arg(arrivals);
    }
    // After the check above, arrivals is 0 or 1. The two sides are equal in just the two bad
    // cases: announced with a null document, or not announced although a document was kept.
    if ((arrivals == 1) == kept.isNull()) {
        return QStringLiteral("announced %1 time(s), kept a %2 document")
            .arg(arrivals)
            .arg(kept.isNull() ? "null" : "");
    }
    if (!kept.isNull() && QJsonDocument::fromJson(kept.toJson(QJsonDocument::Compact)) != kept) {
        return QStringLiteral("the kept document does not survive being written out");
    }
    return {};
}

QString commandLine(const QByteArray& input) {
    QuietLog quiet;
    QStringList arguments{QStringLiteral("kestrova")};
    // Splitting an empty array would give one empty word, so empty input is handled apart and
    // stands for a call without arguments. Otherwise empty words are kept: "a", NUL, NUL, "b"
    // becomes "a", "" and "b".
    if (!input.isEmpty()) {
        for (const QByteArray& word : input.split('\0')) {
            arguments << QString::fromUtf8(word);
        }
    }
    using Control::CommandLine;
    using Control::CommandLineRequest;
    const CommandLineRequest request = CommandLine::parse(arguments);
    if (request.arguments != arguments) {
        return QStringLiteral("the request keeps other arguments than it was given");
    }
    // Equal in the two contradictory cases: an invalid request without a reason, or an accepted
    // one that carries a reason.
    if ((request.kind == CommandLineRequest::Kind::Invalid) == request.error.isEmpty()) {
        return QStringLiteral("kind %1 with the reason \"%2\"").arg(int(request.kind)).arg(request.error);
    }
    if (request.kind == CommandLineRequest::Kind::Invalid && CommandLine::errorText(request) != request.error) {
        return QStringLiteral("the reason given again differs: %1").arg(CommandLine::errorText(request));
    }
    // The bounds are inclusive: 1 second and MAX_DURATION_SECONDS pass, 0 and negative durations
    // do not.
    if (request.kind == CommandLineRequest::Kind::Client && request.command == QLatin1String("start") &&
        (request.durationSeconds < 1 || request.durationSeconds > CommandLine::MAX_DURATION_SECONDS)) {
        return QStringLiteral("a start of %1 seconds").arg(request.durationSeconds);
    }
    // A second parse in the same process would reveal state that the first one left behind.
    const CommandLineRequest again = CommandLine::parse(arguments);
    if (again.kind != request.kind || again.command != request.command ||
        again.durationSeconds != request.durationSeconds || again.description != request.description ||
        again.positional != request.positional) {
        return QStringLiteral("the same arguments parse differently a second time");
    }
    return {};
}

// The match is exact and case-sensitive. An unknown name gives null, which the caller has to check
// before calling the result.
EntryPoint byName(const QString& name) {
    if (name == QLatin1String("jsonfile")) {
        return &jsonFile;
    }
    if (name == QLatin1String("taskslist")) {
        return &tasksList;
    }
    if (name == QLatin1String("updatedocument")) {
        return &updateDocument;
    }
    if (name == QLatin1String("remoteconfig")) {
        return &remoteConfig;
    }
    if (name == QLatin1String("archiveline")) {
        return &archiveLine;
    }
    if (name == QLatin1String("commandline")) {
        return &commandLine;
    }
    if (name == QLatin1String("csvexport")) {
        return &csvExport;
    }
    if (name == QLatin1String("jsonexport")) {
        return &jsonExport;
    }
    if (name == QLatin1String("icsexport")) {
        return &icsExport;
    }
    return nullptr;
}

} // namespace FuzzEntryPoints
