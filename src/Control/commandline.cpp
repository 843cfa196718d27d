/*
 * Turns the program's arguments into a CommandLineRequest and produces the help, version and
 * status texts. Parsing runs in stages: interpret() sorts out Qt's options, the in-memory switch
 * and the words of a description by hand, gives the remaining words to QCommandLineParser, then
 * checks which options may go together and reads their values. The command tables drive the
 * parser, the recognition of options and the limit of one command alike. parse() keeps the raw
 * arguments in the request, so errorText() can interpret them again later. Client commands are
 * only described in the request, while runExport() does its work here.
 */
#include "Control/commandline.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTextStream>

#include "Common/constants.h"
#include "Common/descriptiontext.h"
#include "Common/systemenvironment.h"
#include "History/historyexport.h"

namespace Control {

namespace {

// Qt's parser writes these through Qt's own catalogue, a package of its own that the program does not
// load; our catalogue carries them so that the help and its errors come in one language.
[[maybe_unused]] const char* const QT_PARSER_TEXTS[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays version information."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

// The commands for a running instance, in the order --help lists them.
struct ClientCommand {
    // Long option without its dashes; the same text ends up in CommandLineRequest::command.
    const char* name;
    // Null for an option without a value: setUpParser() turns that into an empty string, from
    // which makeOption() builds a plain switch.
    const char* valueName; // marked for translation, as the description is
    const char* description;
};

// setUpParser(), isOwnLongOption() and interpret() read these rows, so a new one is at once a
// known option, ends the description after --start and counts towards the limit of one command. If
// it takes a value, it also needs a branch at the end of interpret(), as start and extend have.
const ClientCommand CLIENT_COMMANDS[] = {
    {"start", QT_TRANSLATE_NOOP("Control::CommandLine", "duration"),
     QT_TRANSLATE_NOOP("Control::CommandLine",
                       "Start a task of this duration (25m, 1h30m, 90s or a number of minutes); the words after it "
                       "are its description. Starts Kestrova first when it does not run.")},
    {"pause", nullptr, QT_TRANSLATE_NOOP("Control::CommandLine", "Pause the running task.")},
    {"resume", nullptr, QT_TRANSLATE_NOOP("Control::CommandLine", "Resume the paused task.")},
    {"toggle", nullptr,
     QT_TRANSLATE_NOOP("Control::CommandLine",
                       "Pause the running task, resume the paused one, or start the last task again.")},
    {"stop", nullptr, QT_TRANSLATE_NOOP("Control::CommandLine", "Stop the task and record the time spent.")},
    {"cancel", nullptr, QT_TRANSLATE_NOOP("Control::CommandLine", "Cancel the task without recording it.")},
    {"show", nullptr,
     QT_TRANSLATE_NOOP("Control::CommandLine", "Show the window. Starts Kestrova first when it does not run.")},
    {"quit", nullptr, QT_TRANSLATE_NOOP("Control::CommandLine", "End Kestrova as closing its window does.")},
    {"status", nullptr,
     QT_TRANSLATE_NOOP("Control::CommandLine", "Print the state, the time left and the description on one line.")},
    {"break", nullptr, QT_TRANSLATE_NOOP("Control::CommandLine", "Start the break offered after a task.")},
    {"skip", nullptr, QT_TRANSLATE_NOOP("Control::CommandLine", "Skip the break offered after a task.")},
    {"extend", QT_TRANSLATE_NOOP("Control::CommandLine", "duration"),
     QT_TRANSLATE_NOOP("Control::CommandLine", "Add this much time (1m, 5m or 90s) to the task or break.")},
};

// Qt's own options, which the application object takes out of the arguments later. Each is written
// with one or two dashes, and its value follows or comes after "=".
const char* const QT_OPTIONS_WITH_VALUE[] = {"platform",
                                             "platformpluginpath",
                                             "platformtheme",
                                             "plugin",
                                             "qwindowgeometry",
                                             "qwindowicon",
                                             "qwindowtitle",
                                             "session",
                                             "display",
                                             "geometry",
                                             "style",
                                             "stylesheet",
                                             "title",
                                             "name",
                                             "qmljsdebugger",
                                             "fn",
                                             "font",
                                             "bg",
                                             "background",
                                             "fg",
                                             "foreground",
                                             "btn",
                                             "button",
                                             "visual",
                                             "im",
                                             "inputstyle",
                                             "cmap"};
const char* const QT_SWITCHES[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The number of arguments at `index` that are a Qt option: 0, 1, or 2 with its value.
int qtOptionLength(const QStringList& arguments, int index) {
    QString word = arguments.at(index);
    if (!word.startsWith(QLatin1Char('-'))) {
        return 0;
    }
    word.remove(0, word.startsWith(QLatin1String("--")) ? 2 : 1);
    const int equals = word.indexOf(QLatin1Char('='));
    const QString name = equals >= 0 ? word.left(equals) : word;
    for (const char* option : QT_OPTIONS_WITH_VALUE) {
        if (name == QLatin1String(option)) {
            // "-platform xcb" counts as 2 words and "--platform=xcb" as 1. A "-platform" that ends
            // the list also counts as 1, since there is no next word to take.
            return (equals >= 0 || index + 1 >= arguments.size()) ? 1 : 2;
        }
    }
    for (const char* option : QT_SWITCHES) {
        // Compares the whole word, not the part before "=", so "-sync=1" is not taken for the
        // switch.
        if (word == QLatin1String(option)) {
            return 1;
        }
    }
    return 0;
}

const char* FORMAT_OPTION = "format";
const char* IN_MEMORY_NAME = "in-memory";

bool isInMemorySwitch(const QString& word) {
    return word.compare(QLatin1String(Constants::IN_MEMORY_SWITCH), Qt::CaseInsensitive) == 0;
}

// "--name" or "--name=value" for one of our long options.
bool isOwnLongOption(const QString& word) {
    // "--" alone is not an option but the mark after which there are none; callers test for it
    // separately.
    if (!word.startsWith(QLatin1String("--")) || word.size() == 2) {
        return false;
    }
    if (isInMemorySwitch(word)) {
        return true;
    }
    const QString name = word.mid(2).section(QLatin1Char('='), 0, 0);
    // Built once, on first use, from the fixed names and both command tables. These names are
    // matched with their letter case; the in-memory switch is matched above without it and so is
    // not in the list.
    static const QStringList own = []() {
        QStringList names{QStringLiteral("help"), QStringLiteral("help-all"), QStringLiteral("version"),
                          QString::fromLatin1(FORMAT_OPTION), QString::fromLatin1(CommandLine::MINIMIZED_OPTION)};
        for (const ClientCommand& command : CLIENT_COMMANDS) {
            names.append(QString::fromLatin1(command.name));
        }
        for (const StandaloneCommand& command : CommandLine::standaloneCommands()) {
            names.append(command.name);
        }
        return names;
    }();
    return own.contains(name);
}

// The short forms count when qtArgumentCount() looks for the end of Qt's options, but not inside a
// description, where interpret() stops at long options alone: "--start 25m fix -v output" keeps
// "-v" as a word.
bool isOwnOption(const QString& word) {
    return isOwnLongOption(word) || word == QLatin1String("-h") || word == QLatin1String("-?") ||
           word == QLatin1String("-v");
}

QCommandLineOption makeOption(const QString& name, const QString& valueName, const QString& description) {
    if (valueName.isEmpty()) {
        return QCommandLineOption(name, description);
    }
    return QCommandLineOption(name, description, valueName);
}

// Builds the parser with every option; shared by parse() and helpText() so that they never disagree.
void setUpParser(QCommandLineParser& parser) {
    parser.setApplicationDescription(CommandLine::tr("A focus timer: work on one task at a time in timed intervals."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The tables hold untranslated source texts. Calling tr() here, each time a parser is set up,
    // gives them in the language loaded at that moment.
    for (const ClientCommand& command : CLIENT_COMMANDS) {
        parser.addOption(makeOption(QString::fromLatin1(command.name),
                                    command.valueName ? CommandLine::tr(command.valueName) : QString(),
                                    CommandLine::tr(command.description)));
    }
    parser.addOption(QCommandLineOption(
        QString::fromLatin1(FORMAT_OPTION),
        CommandLine::tr("With --status: the line to print, with {state}, {remaining}, {duration} and {description}."),
        CommandLine::tr("format")));
    // Nothing here asks the parser whether this option is set, because interpret() recognises the
    // switch itself and sets inMemory. Adding it puts it in the help.
    parser.addOption(QCommandLineOption(QString::fromLatin1(IN_MEMORY_NAME),
                                        CommandLine::tr("Run without writing settings, tasks or state files.")));
    parser.addOption(
        QCommandLineOption(QString::fromLatin1(CommandLine::MINIMIZED_OPTION),
                           CommandLine::tr("Start with the window hidden in the tray, if there is a tray.")));
    // An empty valueName makes a standalone command a plain switch. For "--export json out.json"
    // the parser therefore reports "json" and "out.json" as positional arguments, which
    // runExport() passes on.
    for (const StandaloneCommand& command : CommandLine::standaloneCommands()) {
        parser.addOption(makeOption(command.name, command.valueName, CommandLine::tr(command.description)));
    }
    parser.addPositionalArgument(CommandLine::tr("description"),
                                 CommandLine::tr("With --start: the task's description."),
                                 CommandLine::tr("[description...]"));
}

// Reads the files only, so it also works while an instance runs.
int runExport(const CommandLineRequest& request, QTextStream& out, QTextStream& err) {
    // Set before the environment is created, so that its debug and info messages are silenced as
    // well; warnings still get through.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    Common::SystemEnvironment environment(QCoreApplication::arguments());
    // The export writes to stdout through a QFile of its own, past any buffer of this stream. Text
    // still waiting here could otherwise come out after the exported data.
    out.flush();
    QFile standardOutput;
    standardOutput.open(stdout, QIODevice::WriteOnly);
    QBuffer reasons;
    reasons.open(QIODevice::WriteOnly);
    // Rebuilds the arguments in a fixed shape, whatever else was on the command line: "--in-memory
    // --export json" becomes "kestrova --export json".
    const QStringList arguments =
        QStringList{QStringLiteral("kestrova"), QStringLiteral("--export")} + request.positional;
    const int status = History::HistoryExport::run(arguments, environment.root(), standardOutput, reasons);
    standardOutput.flush();
    // Reasons are gathered in memory and written only after the data has been flushed, so the two
    // do not mix when both streams lead to the same terminal.
    err << QString::fromUtf8(reasons.data());
    return status;
}

// The other fields keep their defaults; parse() adds the arguments afterwards.
CommandLineRequest invalid(const QString& reason) {
    CommandLineRequest request;
    request.kind = CommandLineRequest::Kind::Invalid;
    request.error = reason;
    return request;
}

} // namespace

const QList<StandaloneCommand>& CommandLine::standaloneCommands() {
    // A static inside the function is built at the first call, so isOwnLongOption() and
    // setUpParser() can use it whenever they run, and the returned reference stays valid. Each row
    // carries the function that runs the command.
    static const QList<StandaloneCommand> commands{
        {QStringLiteral("export"), QString(),
         QT_TRANSLATE_NOOP("Control::CommandLine",
                           "Write the whole history as csv, json or ics to the file named after the format, or to "
                           "the standard output: --export FORMAT [FILE]."),
         &runExport},
    };
    return commands;
}

// Keeps the raw arguments beside the result, for Invalid requests too, because errorText() needs
// them to work the reason out again.
CommandLineRequest CommandLine::parse(const QStringList& arguments) {
    CommandLineRequest request = interpret(arguments);
    request.arguments = arguments;
    return request;
}

// The stored error is in the language that was loaded during parse(). Interpreting the same
// arguments again runs tr() with the translators installed now. A request without arguments has
// nothing to repeat and returns its stored text.
QString CommandLine::errorText(const CommandLineRequest& request) {
    return request.arguments.isEmpty() ? request.error : interpret(request.arguments).error;
}

// Starts at 1 because index 0 is the program name. For "kestrova -style fusion --start 25m" it
// returns 3, the index of --start. Without an option of ours or "--", the whole list may hold Qt
// options.
int CommandLine::qtArgumentCount(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--") || isOwnOption(arguments.at(i))) {
            return i;
        }
    }
    return arguments.size();
}

CommandLineRequest CommandLine::interpret(const QStringList& arguments) {
    // The in-memory switch has always been accepted in any letter case. Qt's options count only
    // before our first one, so that a description may hold words such as "-name".
    QStringList rest;
    // Kept apart from rest so that Qt's parser does not see them: a description word such as
    // "-name" would be read there as an option and refused.
    QStringList descriptionWords;
    bool inMemory = false;
    const int qtEnd = qtArgumentCount(arguments);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (i == 0) {
            rest.append(word);
        } else if (word == QLatin1String("--")) {
            // "--" is copied along with what follows it, so the parser treats those words as
            // positional. The loop ends here, and an in-memory switch after "--" stays an ordinary
            // word.
            rest.append(arguments.mid(i));
            break;
        } else if (isInMemorySwitch(word)) {
            inMemory = true;
        } else if (const int length = i < qtEnd ? qtOptionLength(arguments, i) : 0) {
            // The loop's own ++i steps over one word, so i moves by one more only when the
            // option's value is a word of its own.
            i += length - 1; // the application object reads these
        } else if (word == QLatin1String("--start") || word.startsWith(QLatin1String("--start="))) {
            // The duration, then every word up to our next option is the description.
            rest.append(word);
            // With "--start=25m" the duration is already in the word, so the next one belongs to
            // the description. With a bare "--start" the next word goes to the parser as its
            // value, unless it is "--" or one of our long options.
            if (word == QLatin1String("--start") && i + 1 < arguments.size() &&
                arguments.at(i + 1) != QLatin1String("--") && !isOwnLongOption(arguments.at(i + 1))) {
                rest.append(arguments.at(++i));
            }
            // Short options do not end the description, only "--" and our long ones do. "--start
            // 25m tidy -name list --in-memory" collects "tidy", "-name" and "list", then the main
            // loop goes on with --in-memory.
            while (i + 1 < arguments.size() && arguments.at(i + 1) != QLatin1String("--") &&
                   !isOwnLongOption(arguments.at(i + 1))) {
                descriptionWords.append(arguments.at(++i));
            }
        } else {
            rest.append(word);
        }
    }
    if (rest.isEmpty()) {
        rest.append(QString::fromLatin1(Constants::APPLICATION_NAME).toLower());
    }

    QCommandLineParser parser;
    setUpParser(parser);
    // parse() only reports a failure, such as an unknown option or a missing value, whereas
    // process() would print the message and end the program.
    if (!parser.parse(rest)) {
        CommandLineRequest request = invalid(parser.errorText());
        request.inMemory = inMemory;
        return request;
    }

    CommandLineRequest request;
    request.inMemory = inMemory;
    // Help, then version, win over the checks below: "--help --stop --pause" shows the help
    // instead of complaining about two commands. A failure of the parser above still comes first.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        request.kind = CommandLineRequest::Kind::Help;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.kind = CommandLineRequest::Kind::Version;
        return request;
    }

    QStringList commands;
    for (const ClientCommand& command : CLIENT_COMMANDS) {
        if (parser.isSet(QString::fromLatin1(command.name))) {
            commands.append(QString::fromLatin1(command.name));
        }
    }
    QStringList standalone;
    for (const StandaloneCommand& command : standaloneCommands()) {
        if (parser.isSet(command.name)) {
            standalone.append(command.name);
        }
    }
    // The names come in table order, client commands before standalone ones, not as typed: "--stop
    // --pause" is answered with "not --pause and --stop". An option given twice counts once, since
    // isSet() is asked once for each name.
    if (commands.size() + standalone.size() > 1) {
        QStringList given = commands + standalone;
        const QString last = given.takeLast();
        return invalid(
            tr("Give one command at a time, not --%1 and --%2.").arg(given.join(QLatin1String(", --")), last));
    }

    const QStringList positional = parser.positionalArguments();
    // Standalone commands leave before the checks on positional arguments below, since theirs are
    // handed over for the command's own function to judge.
    if (!standalone.isEmpty()) {
        request.kind = CommandLineRequest::Kind::Standalone;
        request.command = standalone.first();
        request.positional = positional;
        return request;
    }

    // value(0) gives an empty string when no command was given, which from here on means starting
    // the program itself.
    const QString command = commands.value(0);
    if (parser.isSet(QString::fromLatin1(FORMAT_OPTION)) && command != QLatin1String("status")) {
        return invalid(tr("--format only goes with --status."));
    }
    // Applies without a command too, so a stray word does not start the program. For --extend it
    // means that the duration can be followed by nothing more.
    if (!positional.isEmpty() && command != QLatin1String("start")) {
        return invalid(tr("Unexpected argument \"%1\".").arg(positional.first()));
    }
    const bool minimized = parser.isSet(QString::fromLatin1(MINIMIZED_OPTION));
    if (minimized && !command.isEmpty()) {
        return invalid(tr("--minimized only goes with starting Kestrova, not with --%1.").arg(command));
    }
    // kind is left at the default of CommandLineRequest here; only the minimized and in-memory
    // settings are carried along.
    if (command.isEmpty()) {
        request.startMinimized = minimized;
        return request;
    }

    request.kind = CommandLineRequest::Kind::Client;
    request.command = command;
    if (command == QLatin1String("status")) {
        request.statusFormat = parser.isSet(QString::fromLatin1(FORMAT_OPTION))
                                   ? parser.value(QString::fromLatin1(FORMAT_OPTION))
                                   : QString::fromLatin1(DEFAULT_STATUS_FORMAT);
    } else if (command == QLatin1String("start")) {
        const QString durationText = parser.value(QStringLiteral("start"));
        // Text that is no duration and a duration out of range get different messages: "abc" gives
        // -1, while "0m" parses to 0 and fails the range check. That check runs on the qint64,
        // before the cast, because "999999999h" is 3,599,999,996,400 seconds and would not fit an
        // int.
        const qint64 seconds = parseDuration(durationText);
        if (seconds < 0) {
            return invalid(tr("\"%1\" is not a duration; write it like 25m, 1h30m, 90s or 25.").arg(durationText));
        }
        if (seconds < 1 || seconds > MAX_DURATION_SECONDS) {
            return invalid(tr("The duration must be between 1 second and 23 hours 59 minutes."));
        }
        request.durationSeconds = static_cast<int>(seconds);
        // Words the loop did not collect come back from the parser as positional arguments and are
        // added at the end. "--start 25m fix --in-memory bug" collects "fix", finds "bug" as
        // positional and gives "fix bug"; words after "--" join in the same way.
        request.description = (descriptionWords + positional).join(QLatin1Char(' '));
        // check() returns the reason for refusing the text, and an empty string means that it is
        // accepted.
        const QString refusal = Common::DescriptionText::check(request.description);
        if (!refusal.isEmpty()) {
            return invalid(refusal);
        }
    } else if (command == QLatin1String("extend")) {
        const QString durationText = parser.value(QStringLiteral("extend"));
        // Same two-step check as for start: below 0 the text could not be read, otherwise the
        // range decides.
        const qint64 seconds = parseDuration(durationText);
        if (seconds < 0) {
            return invalid(tr("\"%1\" is not a duration; write it like 25m, 1h30m, 90s or 25.").arg(durationText));
        }
        if (seconds < 1 || seconds > MAX_DURATION_SECONDS) {
            return invalid(tr("The time added must be between 1 second and 23 hours 59 minutes."));
        }
        request.durationSeconds = static_cast<int>(seconds);
    }
    return request;
}

// Sets up a new parser on each call, so the texts follow the language loaded now rather than that
// of an earlier parse().
QString CommandLine::helpText() {
    QCommandLineParser parser;
    setUpParser(parser);
    return parser.helpText();
}

QString CommandLine::versionText() {
    return QStringLiteral("%1 %2\n").arg(QString::fromLatin1(Constants::APPLICATION_NAME).toLower(),
                                         QString::fromLatin1(Constants::APPLICATION_VERSION));
}

// Returns seconds, or -1 for text that is no duration. A bare number means minutes, so "25" gives
// 1500. Units must come in the order h, m, s, each at most once: "1h30m" gives 3600 + 1800 = 5400,
// while "30m1h" gives -1. At most nine digits per number keep the sum far within qint64.
qint64 CommandLine::parseDuration(const QString& text) {
    static const QRegularExpression minutesOnly(QStringLiteral("^\\d{1,9}$"));
    static const QRegularExpression units(QStringLiteral("^(?:(\\d{1,9})h)?(?:(\\d{1,9})m)?(?:(\\d{1,9})s)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    // The units pattern has only optional parts and would match an empty string as 0 seconds, so
    // blank text is turned away first.
    if (trimmed.isEmpty()) {
        return -1;
    }
    if (minutesOnly.match(trimmed).hasMatch()) {
        return trimmed.toLongLong() * 60;
    }
    const QRegularExpressionMatch match = units.match(trimmed);
    if (!match.hasMatch()) {
        return -1;
    }
    // A unit that was not written has an empty capture, which toLongLong() turns into 0.
    return match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
}

QString CommandLine::formatRemaining(int seconds) {
    // Negative time is shown as 00:00. Hours appear only when there are some, without padding:
    // 5400 gives "1:30:00", 1500 gives "25:00" and 59 gives "00:59".
    seconds = qMax(0, seconds);
    const int hours = seconds / 3600;
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    if (hours > 0) {
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

QString CommandLine::formatStatus(const QString& format, const QString& state, int remainingSeconds,
                                  int durationSeconds, const QString& description) {
    // With the phase fixed to "focus", a running timer stays "running" and is not shown as
    // "break".
    return formatStatus(format, state, remainingSeconds, durationSeconds, description, QStringLiteral("focus"));
}

QString CommandLine::formatStatus(const QString& format, const QString& timerState, int remainingSeconds,
                                  int durationSeconds, const QString& description, const QString& phase) {
    // A running break reads "break"; a paused one stays "paused".
    const bool onBreak = phase != QLatin1String("focus") && !phase.isEmpty();
    // Only "running" is replaced, so "idle" passes through as it is, whatever the phase.
    const QString state = onBreak && timerState == QLatin1String("running") ? QStringLiteral("break") : timerState;
    const bool idle = state == QLatin1String("idle");
    QString line = format;
    // Replaced in one pass, so a description that contains "{state}" stays as written.
    static const QRegularExpression placeholder(QStringLiteral("\\{(state|remaining|duration|description|phase)\\}"));
    QString result;
    int last = 0;
    auto it = placeholder.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous placeholder and this one. Names in braces that the
        // pattern does not know, such as "{foo}", are never matched and so stay in the line as
        // written.
        result += line.midRef(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name == QLatin1String("state")) {
            result += Common::DescriptionText::forDisplay(state);
        } else if (name == QLatin1String("remaining")) {
            // An idle timer has no times to show, so this and the duration become empty; the
            // description and phase are still filled in.
            result += idle ? QString() : formatRemaining(remainingSeconds);
        } else if (name == QLatin1String("duration")) {
            result += idle ? QString() : formatRemaining(durationSeconds);
        } else if (name == QLatin1String("phase")) {
            result += onBreak ? phase : QStringLiteral("focus");
        } else {
            // Files written before descriptions were checked may hold line breaks or escape codes.
            result += Common::DescriptionText::forDisplay(description);
        }
        last = match.capturedEnd();
    }
    result += line.midRef(last);
    // Fields left empty at either end would leave their spaces behind. With "{state} {remaining}
    // {description}", an idle timer and no description, the line is just "idle".
    return result.trimmed();
}

} // namespace Control
