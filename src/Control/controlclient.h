#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcessEnvironment>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "Control/commandline.h"

class QTextStream;

namespace Control {

// Runs a command line that does not start an instance: client commands are sent to the running
// instance over the session bus; help, version, bad input and standalone commands are answered here.
// Exit statuses: 0 success, 1 no instance runs, 2 bad input.
class ControlClient {
    Q_DECLARE_TR_FUNCTIONS(Control::ControlClient)

public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_NOT_RUNNING = 1;
    static constexpr int EXIT_BAD_INPUT = 2;

    ControlClient(const QDBusConnection& bus, const QString& serviceName);

    int run(const CommandLineRequest& request, QTextStream& out, QTextStream& err);

    // What a second start means: to see the running instance. Asks it to activate with the
    // launcher's token from `environment`, so that its window may take focus where the compositor
    // decides, else to show its window; false if none answered.
    bool showRunningInstance(const QProcessEnvironment& environment);

    // How --start and --show start Kestrova when none runs; the default starts this program detached.
    void setLauncher(std::function<bool(const QStringList& arguments)> launcher) { m_launcher = std::move(launcher); }

private:
    bool isRunning() const;
    bool launchAndWait(const CommandLineRequest& request, QTextStream& err);
    int callInstance(const QString& method, const QVariantList& arguments, QTextStream& err);
    bool readProperties(QVariantMap& properties, QTextStream& err);
    bool readState(QString& state, QTextStream& err);
    int printStatus(const CommandLineRequest& request, QTextStream& out, QTextStream& err);

    QDBusConnection m_bus;
    QString m_serviceName;
    std::function<bool(const QStringList& arguments)> m_launcher;
};

// What a second start hands on to the running instance so that its window may take focus: the
// launcher's activation token (Wayland) and startup id (X11), as org.freedesktop.Application platform data.
QVariantMap activationPlatformData(const QProcessEnvironment& environment);

} // namespace Control
