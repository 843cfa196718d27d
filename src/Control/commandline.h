#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "Common/constants.h"

class QTextStream;

namespace Control {

// What the command line asks for. Everything but RunInstance is handled before the run guard, by a
// process that never becomes an instance.
struct CommandLineRequest {
    enum class Kind {
        RunInstance, // no command: start the program (possibly in memory)
        Client,      // a command for the running instance, sent over D-Bus
        Standalone,  // a command that works on its own files, without an instance
        Help,
        Version,
        Invalid,
    };

    Kind kind = Kind::RunInstance;
    QString command; // Client and Standalone: the option's name, such as "start" or "status"
    int durationSeconds = 0;
    QString description;
    QString statusFormat;
    QStringList positional; // Standalone: the arguments after the option
    bool inMemory = false;
    bool startMinimized = false; // RunInstance: start hidden in the tray when there is one
    QString error;               // Invalid: the reason, one sentence, in the language installed when parsed
    QStringList arguments;       // as given to parse(), so that the reason can be given again translated
};

// One option that does its work without a running instance and without the run guard.
struct StandaloneCommand {
    QString name;
    QString valueName;       // empty for a switch
    const char* description; // untranslated, in the "Control::CommandLine" context
    int (*run)(const CommandLineRequest& request, QTextStream& out, QTextStream& err);
};

// Parses and describes the program's command line. Kept free of any running application object so
// that it is a plain function over argument lists.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(Control::CommandLine)

public:
    static constexpr int MAX_DURATION_SECONDS = Constants::MAX_DURATION_SECONDS;
    static constexpr int MAX_DESCRIPTION_LENGTH = Constants::MAX_DESCRIPTION_LENGTH;
    static constexpr const char* MINIMIZED_OPTION = "minimized";
    static constexpr const char* DEFAULT_STATUS_FORMAT = "{state} {remaining} {description}";

    // `arguments` includes the program name first, as QCoreApplication::arguments() does.
    static CommandLineRequest parse(const QStringList& arguments);
    // The reason an Invalid request was refused, in the language installed now. The command line is
    // parsed before the program has a translation to install.
    static QString errorText(const CommandLineRequest& request);
    // How many leading arguments, the program name included, are for Qt to read: those before our
    // first option (or "--"). Qt's options after it are words of ours, such as a description's.
    static int qtArgumentCount(const QStringList& arguments);
    static QString helpText();
    static QString versionText();

    // "25m", "1h30m", "90s", "1h30m15s" or a bare number of minutes; -1 when malformed.
    static qint64 parseDuration(const QString& text);
    // "12:34", or "1:02:03" from an hour on.
    static QString formatRemaining(int seconds);
    // Fills {state}, {remaining}, {duration} and {description}; idle shows no times. The values are
    // made fit for one line of a terminal (DescriptionText::forDisplay()).
    static QString formatStatus(const QString& format, const QString& state, int remainingSeconds, int durationSeconds,
                                const QString& description);
    // The same with {phase}; a running break's {state} is "break".
    static QString formatStatus(const QString& format, const QString& state, int remainingSeconds, int durationSeconds,
                                const QString& description, const QString& phase);

    // The options that run on their own. A new one is added to this list and nowhere else.
    static const QList<StandaloneCommand>& standaloneCommands();

private:
    static CommandLineRequest interpret(const QStringList& arguments);
};

} // namespace Control
