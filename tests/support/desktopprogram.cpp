/*
 * Runs a child program in an isolated home and talks to programs over D-Bus. The constructor
 * prepares the environment, start() launches the child and waits until it idles, and the
 * destructor kills it if it still runs. The free functions need only a bus connection; the timer
 * helpers go through the general ones with fixed names.
 */
#include "desktopprogram.h"

#include "childprocess.h"

#include <QDBusVariant>

namespace TestSupport {

// Members initialise in the order the header declares them, so home and user exist before
// environment is built from them. The bus address is inserted last, to replace the one
// isolatedEnvironment() sets.
DesktopProgram::DesktopProgram(const TestDesktop& desktop, const QString& busAddress)
    : user(uniqueUserName()), environment(isolatedEnvironment(home.path(), user)) {
    desktop.addTo(environment);
    if (!busAddress.isEmpty()) {
        environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    }
}

// The child must end before the members go, since home removes its directory on destruction.
DesktopProgram::~DesktopProgram() {
    if (program.state() != QProcess::NotRunning) {
        killAndWait(program);
    }
}

bool DesktopProgram::start(const QStringList& arguments) {
    program.setProcessEnvironment(environment);
    program.start(binary, arguments);
    return program.waitForStarted() && waitUntilIdle(program);
}

// Works on a copy, so extra overrides variables for this run only. A program that cannot be
// launched also gives -1.
int DesktopProgram::startAgain(const QStringList& arguments, const QProcessEnvironment& extra) {
    QProcessEnvironment second = environment;
    second.insert(extra);
    QProcess again;
    again.setProcessEnvironment(second);
    again.start(binary, arguments);
    if (!again.waitForFinished(60000)) {
        killAndWait(again);
        return -1;
    }
    return again.exitCode();
}

QString DesktopProgram::log() const {
    const QStringList files = filesIn(dataRoot() + "/logs", "kestrova-*.log");
    // Only the first file by name is read, and stack lines are left out.
    return files.isEmpty() ? QString() : readLog(files.first()).decodedLines.join('\n');
}

namespace {

const QString kService = QStringLiteral(KESTROVA_APPLICATION_ID);
const QString kPath = QStringLiteral("/org/kestrova/Kestrova");
const QString kTimer = QStringLiteral("org.kestrova.Kestrova.Timer1");

} // namespace

QDBusMessage callOver(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Block, not BlockWithGui: Qt 5's nested loop for the latter can miss a reply from another process
    // that arrives while the loop is being set up, and then waits forever despite the time-out.
    return bus.call(message, QDBus::Block, 5000);
}

QVariant busProperty(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                     const QString& name) {
    const QDBusMessage reply =
        callOver(bus, service, path, "org.freedesktop.DBus.Properties", "Get", {interface, name});
    // Get returns the value wrapped in a D-Bus variant, which is unwrapped here.
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).value<QDBusVariant>().variant()
                                                      : QVariant();
}

QDBusMessage callTimer(const QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
    return callOver(bus, kService, kPath, kTimer, method, arguments);
}

QVariant timerProperty(const QDBusConnection& bus, const QString& name) {
    return busProperty(bus, kService, kPath, kTimer, name);
}

} // namespace TestSupport
