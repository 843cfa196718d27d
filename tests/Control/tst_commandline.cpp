/*
 * Checks the command-line functions with tables of input and expected output: turning arguments
 * into a request, counting the arguments left to Qt, reading durations and filling in the status
 * line. The functions are called directly on CommandLine, with no fixture or shared state, so each
 * row stands alone. Where arguments are parsed, the test puts the program name in front, and the
 * rows list what follows it. Durations are in seconds throughout, and a bare number typed by the
 * user means minutes.
 */
#include <QTest>

#include "Control/commandline.h"

using Control::CommandLine;
using Control::CommandLineRequest;
using Kind = Control::CommandLineRequest::Kind;

// Lets the tables hold a Kind in a QVariant column.
Q_DECLARE_METATYPE(Control::CommandLineRequest::Kind)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // A refused command line expects an empty command, 0 seconds and an empty description, so
    // nothing half-read is passed on.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments"); // without the program name
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("inMemory");

        // QString treats null and empty as equal in comparisons, so this matches either.
        const QString none;
        QTest::newRow("nothing runs the program") << QStringList{} << Kind::RunInstance << none << 0 << none << false;
        QTest::newRow("in-memory in any letter case")
            << QStringList{"--IN-Memory"} << Kind::RunInstance << none << 0 << none << true;
        // "offscreen" has to be skipped as the value of -platform; taken as a loose word, it would
        // be refused like "report" further down.
        QTest::newRow("Qt's options are left to Qt")
            << QStringList{"-platform", "offscreen", "--style=Fusion", "-reverse"} << Kind::RunInstance << none << 0
            << none << false;
        QTest::newRow("Qt's options before a command")
            << QStringList{"-platform", "xcb", "--status"} << Kind::Client << "status" << 0 << none << false;
        // Position decides: once one of our options has been seen, -platform is no longer Qt's,
        // and --status accepts no words after it.
        QTest::newRow("Qt's options after a command are not Qt's")
            << QStringList{"--status", "-platform", "xcb"} << Kind::Invalid << none << 0 << none << false;
        // 25m is 25 × 60 = 1500 s. The words after the duration are joined with single blanks,
        // options of Qt included.
        QTest::newRow("description words that look like Qt's options")
            << QStringList{"--start", "25m", "Call", "-name", "Bob"} << Kind::Client << "start" << 1500
            << "Call -name Bob" << false;
        QTest::newRow("Qt's options before, a description with them after")
            << QStringList{"-style", "Fusion", "--start", "25m", "-reverse", "the", "-platform", "order"}
            << Kind::Client << "start" << 1500 << "-reverse the -platform order" << false;
        // One of our own options ends the description and still takes effect, so --in-memory is
        // not swallowed as text.
        QTest::newRow("description up to our next option")
            << QStringList{"--start", "5m", "Read", "--in-memory"} << Kind::Client << "start" << 300 << "Read" << true;
        // Inside a description an unknown option is plain text; outside one, as with --frobnicate
        // below, it is refused.
        QTest::newRow("description with an option that is not ours")
            << QStringList{"--start", "5m", "Fix", "--verbose", "flag"} << Kind::Client << "start" << 300
            << "Fix --verbose flag" << false;
        // The limit of 140 counts characters, not QChars: each of these emoji takes two QChars, so
        // this text has a size() of 280 and still passes.
        QTest::newRow("description of 140 emoji")
            << QStringList{"--start", "5m", QString::fromUtf8("\xF0\x9F\x8D\x85").repeated(140)} << Kind::Client
            << "start" << 300 << QString::fromUtf8("\xF0\x9F\x8D\x85").repeated(140) << false;
        // Control characters refuse the whole command instead of being stripped; the next two rows
        // show the same for an escape and a tab.
        QTest::newRow("description with a newline")
            << QStringList{"--start", "5m", "two\nlines"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("description with an escape sequence")
            << QStringList{"--start", "5m", "\x1b[31mred"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("description with a tab")
            << QStringList{"--start", "5m", "a\tb"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("minimized") << QStringList{"--minimized"} << Kind::RunInstance << none << 0 << none << false;
        QTest::newRow("start with quoted description")
            << QStringList{"--start", "25m", "Write the report"} << Kind::Client << "start" << 1500
            << "Write the report" << false;
        // 1h30m is 3600 + 1800 = 5400 s. Loose words give the same description as one quoted
        // argument.
        QTest::newRow("start with loose words") << QStringList{"--start", "1h30m", "Write", "the", "report"}
                                                << Kind::Client << "start" << 5400 << "Write the report" << false;
        QTest::newRow("start with equals and no description")
            << QStringList{"--start=90s"} << Kind::Client << "start" << 90 << none << false;
        // After "--" even a text with leading dashes is description. The bare 5 means minutes, so
        // 300 s.
        QTest::newRow("description after the end of options")
            << QStringList{"--start", "5", "--", "--not-an-option"} << Kind::Client << "start" << 300
            << "--not-an-option" << false;
        QTest::newRow("start in memory") << QStringList{"--start", "1", "--in-memory"} << Kind::Client << "start" << 60
                                         << none << true;
        // 23 × 3600 + 59 × 60 = 86340 s, one minute short of a day. 24h is refused in a row below.
        QTest::newRow("longest duration")
            << QStringList{"--start", "23h59m"} << Kind::Client << "start" << 86340 << none << false;
        QTest::newRow("status") << QStringList{"--status"} << Kind::Client << "status" << 0 << none << false;
        QTest::newRow("pause") << QStringList{"--pause"} << Kind::Client << "pause" << 0 << none << false;
        QTest::newRow("toggle") << QStringList{"--toggle"} << Kind::Client << "toggle" << 0 << none << false;
        QTest::newRow("stop") << QStringList{"--stop"} << Kind::Client << "stop" << 0 << none << false;
        QTest::newRow("quit") << QStringList{"--quit"} << Kind::Client << "quit" << 0 << none << false;
        QTest::newRow("help") << QStringList{"--help"} << Kind::Help << none << 0 << none << false;
        // Help is chosen although a valid command comes before it, so --stop is not carried out.
        QTest::newRow("help wins over commands")
            << QStringList{"--stop", "-h"} << Kind::Help << none << 0 << none << false;
        QTest::newRow("version") << QStringList{"--version"} << Kind::Version << none << 0 << none << false;

        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << Kind::Invalid << none << 0 << none << false;
        // Two commands are refused; neither the first nor the last one wins.
        QTest::newRow("two commands") << QStringList{"--stop", "--cancel"} << Kind::Invalid << none << 0 << none
                                      << false;
        QTest::newRow("start without a duration")
            << QStringList{"--start"} << Kind::Invalid << none << 0 << none << false;
        // parseDuration() accepts "0" and returns 0, so this refusal is a rule of the command and
        // not of the duration format.
        QTest::newRow("zero duration") << QStringList{"--start", "0"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("negative duration")
            << QStringList{"--start", "-5"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("a day is too long")
            << QStringList{"--start", "24h"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("description of 141 characters")
            << QStringList{"--start", "5m", QString(141, 'x')} << Kind::Invalid << none << 0 << none << false;
        // One above the limit, as the counterpart to the 140 emoji that pass.
        QTest::newRow("description of 141 emoji")
            << QStringList{"--start", "5m", QString::fromUtf8("\xF0\x9F\x8D\x85").repeated(141)} << Kind::Invalid
            << none << 0 << none << false;
        QTest::newRow("words without a command")
            << QStringList{"report"} << Kind::Invalid << none << 0 << none << false;
        // --format belongs to --status and is refused beside another command, not ignored.
        QTest::newRow("format without status")
            << QStringList{"--stop", "--format", "{state}"} << Kind::Invalid << none << 0 << none << false;
        // --minimized is for starting the program, so it cannot go with a command to an instance.
        QTest::newRow("minimized with a command")
            << QStringList{"--minimized", "--show"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("break") << QStringList{"--break"} << Kind::Client << "break" << 0 << none << false;
        QTest::newRow("skip") << QStringList{"--skip"} << Kind::Client << "skip" << 0 << none << false;
        QTest::newRow("extend") << QStringList{"--extend", "5m"} << Kind::Client << "extend" << 300 << none << false;
        QTest::newRow("extend by bare minutes")
            << QStringList{"--extend", "1"} << Kind::Client << "extend" << 60 << none << false;
        QTest::newRow("extend without an amount")
            << QStringList{"--extend"} << Kind::Invalid << none << 0 << none << false;
        // The amount follows the limits of --start: zero, negative values and a full day are
        // refused.
        QTest::newRow("extend by 0") << QStringList{"--extend", "0"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("extend by a negative amount")
            << QStringList{"--extend", "-5"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("extend by a day") << QStringList{"--extend", "24h"} << Kind::Invalid << none << 0 << none
                                         << false;
        // Unlike --start, --extend has no description, so a further word is an error.
        QTest::newRow("extend with words")
            << QStringList{"--extend", "5m", "more"} << Kind::Invalid << none << 0 << none << false;
        QTest::newRow("break and skip at once")
            << QStringList{"--break", "--skip"} << Kind::Invalid << none << 0 << none << false;
    }

    // QTEST compares a value with the named column of the current row.
    void parse() {
        QFETCH(QStringList, arguments);
        const CommandLineRequest request = CommandLine::parse(QStringList{"kestrova"} + arguments);
        QTEST(request.kind, "kind");
        QTEST(request.command, "command");
        QTEST(request.durationSeconds, "seconds");
        QTEST(request.description, "description");
        // A refused request makes no promise about inMemory, so it is compared for the accepted
        // ones.
        if (request.kind != Kind::Invalid) {
            QTEST(request.inMemory, "inMemory");
        }
        // Every refusal says why.
        QCOMPARE(request.error.isEmpty(), request.kind != Kind::Invalid);
    }

    // What the application object may read: Qt's options before our first one.
    void qtArgumentCount_data() {
        QTest::addColumn<QStringList>("arguments"); // without the program name
        QTest::addColumn<int>("count");             // with the program name
        // The program name counts too, so an empty command line gives 1.
        QTest::newRow("nothing") << QStringList{} << 1;
        QTest::newRow("Qt's options only") << QStringList{"-platform", "offscreen", "-reverse"} << 4;
        // Program name, -style and its value Fusion make 3. Counting ends at --start, so the -name
        // inside the description never reaches Qt.
        QTest::newRow("up to our first option")
            << QStringList{"-style", "Fusion", "--start", "25m", "Call", "-name", "Bob"} << 3;
        QTest::newRow("the in-memory switch is ours") << QStringList{"--IN-MEMORY", "-reverse"} << 1;
        // The second -reverse comes after our -h and is not counted: program name and first
        // -reverse make 2.
        QTest::newRow("a short option of ours") << QStringList{"-reverse", "-h", "-reverse"} << 2;
        QTest::newRow("the end of options") << QStringList{"--", "-reverse"} << 1;
    }

    void qtArgumentCount() {
        QFETCH(QStringList, arguments);
        QTEST(CommandLine::qtArgumentCount(QStringList{"kestrova"} + arguments), "count");
    }

    // Without --format the request carries the default format, the same text that the status
    // tables below use as their standard.
    void statusFormat() {
        const CommandLineRequest plain = CommandLine::parse({"kestrova", "--status"});
        QCOMPARE(plain.statusFormat, QStringLiteral("{state} {remaining} {description}"));
        const CommandLineRequest panel = CommandLine::parse({"kestrova", "--status", "--format", "{remaining}"});
        QCOMPARE(panel.statusFormat, QStringLiteral("{remaining}"));
    }

    // The result -1 marks text that is not a duration, which keeps it apart from a valid 0.
    void parseDuration_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");

        QTest::newRow("bare number is minutes") << "25" << qint64(1500);
        QTest::newRow("minutes") << "25m" << qint64(1500);
        QTest::newRow("hours and minutes") << "1h30m" << qint64(5400);
        QTest::newRow("seconds") << "90s" << qint64(90);
        // 3600 + 2 × 60 + 3 = 3723 s; the units are read in either letter case.
        QTest::newRow("all three, upper case") << "1H2M3S" << qint64(3723);
        QTest::newRow("surrounding blanks") << " 5m " << qint64(300);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("empty") << "" << qint64(-1);
        // Hours, minutes and seconds have to come in that order.
        QTest::newRow("units out of order") << "30m1h" << qint64(-1);
        QTest::newRow("fraction") << "1.5h" << qint64(-1);
        QTest::newRow("unit alone") << "m" << qint64(-1);
        QTest::newRow("sign") << "-5" << qint64(-1);
        QTest::newRow("words") << "soon" << qint64(-1);
        // The number does not fit in 32 bits; it is refused and does not wrap round to some other
        // duration.
        QTest::newRow("too many digits") << "99999999999" << qint64(-1);
    }

    void parseDuration() {
        QFETCH(QString, text);
        QTEST(CommandLine::parseDuration(text), "seconds");
    }

    void formatStatus_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("line");

        const QString standard = QStringLiteral("{state} {remaining} {description}");
        // 754 s is 12 × 60 + 34, so 12:34.
        QTest::newRow("running") << standard << "running" << 754 << "Write the report"
                                 << "running 12:34 Write the report";
        // From one hour up an hour field is added, without a leading zero: 3723 s gives 1:02:03.
        QTest::newRow("over an hour") << standard << "running" << 3723 << "x"
                                      << "running 1:02:03 x";
        // When idle, the time is left empty, and the blanks around the empty fields go as well,
        // leaving the bare word.
        QTest::newRow("idle shows no time") << standard << "idle" << 0 << ""
                                            << "idle";
        // The 25:00 is the duration of 1500 s that formatStatus() passes for each row. Below a
        // minute the minutes still show, as 00.
        QTest::newRow("panel format") << "[{remaining}] {duration}"
                                      << "running" << 59 << ""
                                      << "[00:59] 25:00";
        // Text that has been filled in is not searched again, so a description that looks like a
        // placeholder is printed as it is.
        QTest::newRow("a description with braces stays as written") << standard << "running" << 60 << "{state}"
                                                                    << "running 01:00 {state}";
        // The line break turns into a blank, and the two escapes and the bell each turn into a
        // replacement character, while the printable text between them stays. A terminal would
        // otherwise act on the codes. parse() refuses such a description, but this function has to
        // cope with one.
        QTest::newRow("a stored line break and escape codes print on one clean line")
            << standard << "running" << 60 << "one\ntwo\x1b]0;title\x07\x1b[31m"
            << QStringLiteral("running 01:00 one two") + QChar(QChar::ReplacementCharacter) + "]0;title" +
                   QChar(QChar::ReplacementCharacter) + QChar(QChar::ReplacementCharacter) + "[31m";
        // A mistyped placeholder stays visible in the output.
        QTest::newRow("unknown placeholders stay") << "{state} {nope}"
                                                   << "paused" << 5 << ""
                                                   << "paused {nope}";
    }

    void formatStatus() {
        QFETCH(QString, format);
        QFETCH(QString, state);
        QFETCH(int, remaining);
        QFETCH(QString, description);
        // The duration is fixed at 1500 s, and the phase argument is left at its default.
        QTEST(CommandLine::formatStatus(format, state, remaining, 1500, description), "line");
    }

    // The remaining time is 252 s in each row, 4 × 60 + 12, so 04:12 where the format shows it.
    // The description is empty, and no blank is left at the end of the line.
    void formatStatusWithPhase_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("line");

        const QString standard = QStringLiteral("{state} {remaining} {description}");
        // During a break {state} prints "break" in place of "running"; the next row shows that a
        // paused break still prints "paused".
        QTest::newRow("running break") << standard << "running"
                                       << "short-break"
                                       << "break 04:12";
        QTest::newRow("paused break") << standard << "paused"
                                      << "long-break"
                                      << "paused 04:12";
        QTest::newRow("task") << standard << "running"
                              << "focus"
                              << "running 04:12";
        // {phase} keeps the exact phase name, while {state} prints the same "break" for a short
        // and a long one.
        QTest::newRow("phase placeholder") << "{phase} {state}"
                                           << "running"
                                           << "long-break"
                                           << "long-break break";
        QTest::newRow("phase of a task") << "{phase}"
                                         << "running"
                                         << "focus"
                                         << "focus";
        QTest::newRow("phase while idle") << "{phase} {state}"
                                          << "idle"
                                          << "focus"
                                          << "focus idle";
        // An empty phase is read as focus, so {phase} is filled in and {state} stays "running".
        QTest::newRow("older instance without a phase") << "{phase} {state}"
                                                        << "running"
                                                        << ""
                                                        << "focus running";
    }

    // Uses a break-sized duration of 300 s and an empty description, so that the phase and the
    // state make the difference between rows.
    void formatStatusWithPhase() {
        QFETCH(QString, format);
        QFETCH(QString, state);
        QFETCH(QString, phase);
        QTEST(CommandLine::formatStatus(format, state, 252, 300, QString(), phase), "line");
    }
};

// A QCoreApplication is enough here, so the tests run without a display. The .moc file is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
