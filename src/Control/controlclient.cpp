/*
 * Turns a parsed command line into an exit status, writing results to one stream and errors to
 * another. Help, version, invalid and standalone requests are answered without touching the bus. A
 * client command first checks that the service name is registered; "start" and "show" may launch
 * an instance and wait for the name to appear, while others give up. After that each command
 * becomes one blocking D-Bus call, except "toggle", which reads the state first to choose its
 * method. The bus's error replies are printed and mapped to exit statuses.
 */
#include "Control/controlclient.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include "Common/constants.h"
#include "Control/controlservice.h"

namespace Control {

namespace {

constexpr int CALL_TIMEOUT = 10000;    // milliseconds
constexpr int ACTIVATE_TIMEOUT = 5000; // milliseconds
constexpr int LAUNCH_TIMEOUT = 30000;  // milliseconds, to start up and take the bus name

// The default launcher. True means only that the process was started, not that it is ready for
// calls; launchAndWait() polls for that.
bool launchDetached(const QStringList& arguments) {
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(arguments);
    // The new instance must not hold on to the caller's terminal or pipes.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

ControlClient::ControlClient(const QDBusConnection& bus, const QString& serviceName)
    : m_bus(bus), m_serviceName(serviceName), m_launcher(&launchDetached) {}

bool ControlClient::isRunning() const {
    // The connection is tested first because interface() returns a null pointer when there is no
    // connection.
    return m_bus.isConnected() && m_bus.interface()->isServiceRegistered(m_serviceName).value();
}

int ControlClient::run(const CommandLineRequest& request, QTextStream& out, QTextStream& err) {
    switch (request.kind) {
    case CommandLineRequest::Kind::Help:
        out << CommandLine::helpText();
        return EXIT_OK;
    case CommandLineRequest::Kind::Version:
        out << CommandLine::versionText();
        return EXIT_OK;
    case CommandLineRequest::Kind::Invalid:
        err << CommandLine::errorText(request) << '\n' << tr("Try --help for the list of commands.") << '\n';
        return EXIT_BAD_INPUT;
    case CommandLineRequest::Kind::Standalone:
        // The first entry whose name matches runs, and its return value becomes the exit status. A
        // name that is not in the list ends as bad input.
        for (const StandaloneCommand& command : CommandLine::standaloneCommands()) {
            if (command.name == request.command) {
                return command.run(request, out, err);
            }
        }
        return EXIT_BAD_INPUT;
    case CommandLineRequest::Kind::RunInstance:
        // Starting the program is not this class's work, so such a request is turned down. Only
        // client requests get past the switch.
        return EXIT_BAD_INPUT;
    case CommandLineRequest::Kind::Client:
        break;
    }

    const QString& command = request.command;
    // Only these two commands make sense without an instance, so only they may launch one. A
    // launched "start" carries on below, sending its duration and description to the new instance.
    const bool launches = command == QLatin1String("start") || command == QLatin1String("show");
    if (!isRunning()) {
        if (!launches) {
            err << tr("Kestrova is not running.") << '\n';
            return EXIT_NOT_RUNNING;
        }
        if (!launchAndWait(request, err)) {
            return EXIT_NOT_RUNNING;
        }
        if (command == QLatin1String("show")) {
            return EXIT_OK; // a new instance shows its window by itself
        }
    }

    if (command == QLatin1String("status")) {
        return printStatus(request, out, err);
    }
    if (command == QLatin1String("start")) {
        return callInstance(QStringLiteral("Start"), {request.durationSeconds, request.description}, err);
    }
    if (command == QLatin1String("toggle")) {
        QString state;
        if (!readState(state, err)) {
            return EXIT_NOT_RUNNING;
        }
        // A running timer is paused and a paused one resumed; any other state, a break included,
        // leads to StartAgain, and the instance decides whether to accept it.
        const QString method = state == QLatin1String("running")  ? QStringLiteral("Pause")
                               : state == QLatin1String("paused") ? QStringLiteral("Resume")
                                                                  : QStringLiteral("StartAgain");
        return callInstance(method, {}, err);
    }
    if (command == QLatin1String("break")) {
        return callInstance(QStringLiteral("StartBreak"), {}, err);
    }
    if (command == QLatin1String("skip")) {
        return callInstance(QStringLiteral("SkipBreak"), {}, err);
    }
    if (command == QLatin1String("extend")) {
        // For this command durationSeconds is the amount to add, not a total length.
        return callInstance(QStringLiteral("Extend"), {request.durationSeconds}, err);
    }
    // The remaining commands are the interface's methods of the same name.
    QString method = command;
    // For example, "show" becomes "Show". This needs a non-empty command, since the first
    // character is accessed directly.
    method[0] = method[0].toUpper();
    return callInstance(method, {}, err);
}

bool ControlClient::showRunningInstance(const QProcessEnvironment& environment) {
    if (!m_bus.isConnected()) {
        return false;
    }
    QDBusMessage activate =
        QDBusMessage::createMethodCall(m_serviceName, QString::fromLatin1(ControlService::OBJECT_PATH),
                                       QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    // The map is marshalled as a{sv}, the single argument that Activate takes, and is sent even
    // when it is empty.
    activate << activationPlatformData(environment);
    // Stops the bus from launching a program to own the name: the aim is to reach an instance that
    // already runs.
    activate.setAutoStartService(false);
    // Any error, a timeout included, falls through to Show below. With 5 seconds here and 10
    // there, the caller may block for about 15 seconds before getting false.
    if (m_bus.call(activate, QDBus::Block, ACTIVATE_TIMEOUT).type() == QDBusMessage::ReplyMessage) {
        return true;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_serviceName, QString::fromLatin1(ControlService::OBJECT_PATH),
                                       QString::fromLatin1(ControlService::INTERFACE), QStringLiteral("Show"));
    call.setAutoStartService(false);
    return m_bus.call(call, QDBus::Block, CALL_TIMEOUT).type() == QDBusMessage::ReplyMessage;
}

bool ControlClient::launchAndWait(const CommandLineRequest& request, QTextStream& err) {
    // Checked before launching, because without a bus the wait below could never see the name and
    // would run to its full timeout.
    if (!m_bus.isConnected()) {
        err << tr("There is no session bus to reach Kestrova on.") << '\n';
        return false;
    }
    QStringList arguments;
    // Only the in-memory choice has to be known at startup. The other values of a "start" follow
    // in the Start call.
    if (request.inMemory) {
        arguments.append(QString::fromLatin1(Constants::IN_MEMORY_SWITCH));
    }
    if (!m_launcher(arguments)) {
        err << tr("Kestrova could not be started.") << '\n';
        return false;
    }
    // A command-line client has nothing else to do meanwhile.
    QDeadlineTimer deadline(LAUNCH_TIMEOUT);
    // The name is looked up about every 100 milliseconds for up to 30 seconds. On expiry the
    // launched process is left running, and only this client gives up.
    while (!isRunning()) {
        if (deadline.hasExpired()) {
            err << tr("Kestrova was started but did not answer in time.") << '\n';
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

int ControlClient::callInstance(const QString& method, const QVariantList& arguments, QTextStream& err) {
    QDBusMessage call = QDBusMessage::createMethodCall(m_serviceName, QString::fromLatin1(ControlService::OBJECT_PATH),
                                                       QString::fromLatin1(ControlService::INTERFACE), method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, CALL_TIMEOUT);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return EXIT_OK;
    }
    err << reply.errorMessage() << '\n';
    // The instance may go away after isRunning() saw it, or not answer within the timeout; both
    // count as not running. Other errors, such as refused arguments or a command that does not fit
    // the timer's state, are reported as bad input.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
        return EXIT_NOT_RUNNING;
    }
    return EXIT_BAD_INPUT;
}

bool ControlClient::readProperties(QVariantMap& properties, QTextStream& err) {
    // One GetAll fetches the whole set in a single round trip, rather than one call for each
    // property. On failure the map passed in is left unchanged.
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_serviceName, QString::fromLatin1(ControlService::OBJECT_PATH),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << QString::fromLatin1(ControlService::INTERFACE);
    call.setAutoStartService(false);
    const QDBusReply<QVariantMap> reply = m_bus.call(call, QDBus::Block, CALL_TIMEOUT);
    if (!reply.isValid()) {
        err << reply.error().message() << '\n';
        return false;
    }
    properties = reply.value();
    return true;
}

bool ControlClient::readState(QString& state, QTextStream& err) {
    QVariantMap properties;
    if (!readProperties(properties, err)) {
        return false;
    }
    // A missing property gives an empty string, which "toggle" treats as neither running nor
    // paused.
    state = properties.value(QStringLiteral("State")).toString();
    return true;
}

int ControlClient::printStatus(const CommandLineRequest& request, QTextStream& out, QTextStream& err) {
    QVariantMap properties;
    if (!readProperties(properties, err)) {
        return EXIT_NOT_RUNNING;
    }
    const QString state = properties.value(QStringLiteral("State")).toString();
    int remaining = properties.value(QStringLiteral("RemainingSeconds")).toInt();
    const qint64 endsAt = properties.value(QStringLiteral("EndsAt")).toLongLong();
    // EndsAt is 0 unless the timer runs, so a paused or idle timer keeps the RemainingSeconds it
    // reported.
    if (endsAt > 0) {
        // The end time is exact; the snapshot may be a second old.
        const qint64 left = endsAt - QDateTime::currentMSecsSinceEpoch();
        // Rounds up to whole seconds: 1500 ms left gives 2499 / 1000 = 2, and 1000 ms gives 1999 /
        // 1000 = 1. An end time already past is clamped to 0.
        remaining = static_cast<int>(qMax<qint64>(0, (left + 999) / 1000));
    }
    out << CommandLine::formatStatus(request.statusFormat, state, remaining,
                                     properties.value(QStringLiteral("DurationSeconds")).toInt(),
                                     properties.value(QStringLiteral("Description")).toString(),
                                     properties.value(QStringLiteral("Phase")).toString())
        << '\n';
    return EXIT_OK;
}

QVariantMap activationPlatformData(const QProcessEnvironment& environment) {
    QVariantMap data;
    const QString token = environment.value(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    // An unset variable reads as empty, so unset and empty are treated alike and the key is left
    // out. With neither variable set the map is empty.
    if (!token.isEmpty()) {
        data.insert(QStringLiteral("activation-token"), token);
    }
    const QString startupId = environment.value(QStringLiteral("DESKTOP_STARTUP_ID"));
    if (!startupId.isEmpty()) {
        data.insert(QStringLiteral("desktop-startup-id"), startupId);
    }
    return data;
}

} // namespace Control
